#pragma once
// The quick manual: a few steps side by side, each with a short looping video (an
// eng::FrameSequencePlayer) and a caption; the previous and next buttons or the step dots slide
// from step to step over animDuration seconds, and the last step offers the close button. Only
// the current step's video plays; the others are dimmed. While it is open during a fight the grid
// takes no input and the desk's stacks cannot be viewed; closing gives back what it found.
// The help manual lists the keyboard and mouse controls and only closes itself.
// The tips page opens both ("Quick manual" and "Keys").
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace eng {
class RectTransform;
class FrameSequencePlayer;
}  // namespace eng

class UIFastManual : public eng::Component {
public:
    eng::Ref<eng::RectTransform> StepContentParent, StepTipParent;
    eng::Ref<eng::GameObject> BtnNext, BtnPrev, BtnClose;
    float animDuration = 0.4f;
    std::vector<eng::Ref<eng::RectTransform>> stepContentList;
    std::vector<eng::Ref<eng::FrameSequencePlayer>> videoPlayerList;
    int maxStepIdx = 2;
    float deltaX = 1100;
    int currStepIdx = 0;
    eng::Ref<eng::Tween> tw;
    bool canInput = false, canView = false;

    void ShowNext();
    void ShowPrev();
    void GoTheOne(int idx);
    void ResetToShow();
    void SetVideoToPlay(int idx);
    void RefreshStepTip();
    void AnimShowCurrOne();
    void CloseMe() { gameObject()->SetActive(false); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void StopSlide();
    bool heldGrid_ = false;
};

class UIHelpManual : public eng::Component {
public:
    void CloseMe() { gameObject()->SetActive(false); }
};

// Both manuals under the canvas, hidden, and the canvas's HelpManual; nothing made twice.
void BuildManuals(eng::GameObject* canvasGo);
