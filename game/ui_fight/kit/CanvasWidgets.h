#pragma once
// Small components of the canvas layer: a layer opened and closed as a whole, the resolution
// read-out, an edge decoration shown only on screens narrower than LeastAspect to 1, the fixer
// of "\n" in translated texts, and the picture viewer that fades the interface away.
#include "engine/core/GameObject.h"

namespace eng {
class Text;
class CanvasGroup;
class Tween;
}  // namespace eng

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
