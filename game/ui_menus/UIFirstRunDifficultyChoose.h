#pragma once
// The first-run difficulty choice over the path map of the run after the tutorial: easy or
// normal for the run in progress, written into the run state and the interrupted-run file at
// once. The map cannot move while it shows. Both marks start hidden, so a choice must be made.
// Looks from the configuration asset "UIFirstRunDifficultyLooks".
#include "engine/core/GameObject.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class UIFirstRunDifficultyOption : public eng::Component {
public:
    eng::Ref<eng::GameObject> GOSelect;
};

class UIFirstRunDifficultyChoose : public eng::Component {
public:
    eng::Ref<UIFirstRunDifficultyOption> OptionEasy, OptionNormal;
    eng::Ref<eng::Text> TxtEasyDesc;
    float FadeInDuration = 0.5f;
    eng::Ref<eng::CanvasGroup> CG;

    // Shows the panel, fading in from clear (the path map shows it by name, with the same fade).
    void OpenAndFade();
    void SelectEasy();
    void SelectNormal();
    void ConfirmRun();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// The panel under the canvas, hidden; nothing made twice.
UIFirstRunDifficultyChoose* BuildFirstRunDifficultyChoose(eng::GameObject* canvasGo);
