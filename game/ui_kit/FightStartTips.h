#pragma once
// The older curtain transition and the two short panels that introduce a fight: the tip for a
// surprise attack either way, and the list of effects waiting for this fight. The panels run on
// the game clock and stop no time, so they hold the fight's start only as long as they show.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng
class NextFightEffectRuntime;
class UIGameCanvas;

// A background that grows or shrinks vertically over the screen.
class UIFightSceneSwitcher : public eng::Component {
public:
    enum class ECurtainType { Fight = 0, Map = 1 };

    eng::Ref<eng::Image> ImgBG;
    eng::Ref<eng::Image> ImgIconFight;
    eng::Ref<eng::Image> ImgIconMap;
    float DurationAnim = 1;
    float IconAlpha = 0.24f;

    // Covers the screen from nothing; onRiseComplete runs once it is covered.
    void RiseCurtain(std::function<void()> onRiseComplete, ECurtainType type);
    // Uncovers the screen, hides the switcher, then runs the callback.
    void LowerCurtain(std::function<void()> onRiseComplete, ECurtainType type);
    // Covered at once, no animation.
    void JustCloseCurtain();
    void CloseMe();

private:
    eng::Image* IconOf(ECurtainType type) const;
    void StartIconFade(ECurtainType type, float from, float to, float duration);
};

class UIPanelFightStartSituationTips : public UIPanel {
public:
    eng::Ref<eng::CanvasGroup> CGStageTip;
    eng::Ref<eng::Text> TxtTitle;
    eng::Ref<eng::Text> TxtDesc;
    float TipFadeInDuration = 0.5f;
    float TipStayDuration = 1;
    float TipFadeOutDuration = 0.5f;

    // Fades the tip in, holds it and fades it out on the game clock, then runs onShowEndDo.
    void ShowTip(std::function<void()> onShowEndDo);
};

class UINextFightEffectsTip : public eng::Component {
public:
    eng::Ref<eng::Text> Txt;
    // "<trend> : <name>"; nothing without an effect.
    void SetTip(const NextFightEffectRuntime* effr);
};

class UIPanelNextFightEffectsTips : public UIPanel {
public:
    eng::Ref<UINextFightEffectsTip> TipTemplate;
    eng::Ref<eng::GameObject> TipParent;
    eng::Ref<eng::CanvasGroup> CG;
    std::function<void()> onEndDo;

    // Shows the run's waiting effects for a moment, then runs onEndDo; with none at once.
    void ShowTips(std::function<void()> onEndDo);
    // The shown effect lines, in order.
    std::vector<UINextFightEffectsTip*> Tips() const;

    void Awake() override;
    void OnDisable() override;

private:
    eng::Ref<eng::Tween> seq_;
};

// Builds the curtain, the two tip panels and the interface input blocker on the canvas unless
// its template has them.
void BuildFightTransitionScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
