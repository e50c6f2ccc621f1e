#pragma once
// Small components of the canvas layer: a layer opened and closed as a whole, the resolution
// read-out, an edge decoration shown only on screens narrower than LeastAspect to 1, the fixer
// of "\n" in translated texts, the picture viewer that fades the interface away, and the
// flash an icon plays when it acts.
#include "engine/core/GameObject.h"

namespace eng {
class Text;
class CanvasGroup;
class Tween;
class Image;
}  // namespace eng

// The image (shown, opaque white, at scale 1, its running tweens stopped) grows to three times
// its size and fades out over duration seconds.
void PlayIconFlash(eng::Image* img, float duration);
// Stops a flash under way; the image stays as the flash left it.
void StopIconFlash(eng::Image* img);

class UIModelLayer : public eng::Component {
public:
    void Open() { gameObject()->SetActive(true); }
    void Close() { gameObject()->SetActive(false); }
};

class UIShortcutKeys : public eng::Component {};

class UIResolutionDetector : public eng::Component {
public:
    eng::Ref<eng::Text> TxtVal;
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

class ScreenSupportCanvasEdge : public eng::Component {
public:
    float LeastAspect = 2;
    void Start() override;
};

class UILocalizationUtil : public eng::Component {
public:
    // Every backslash followed by n becomes a line break.
    static void DealNewLines(eng::Text* text);
};

class UICGHider : public eng::Component {
public:
    eng::Ref<eng::GameObject> GOBtnEye, GOBtnFull;
    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<eng::Tween> cgTw;

    void OnEnable() override;
    void ShowCG();
    void HideCG();

private:
    void FadeTo(float alpha, float duration);
};
