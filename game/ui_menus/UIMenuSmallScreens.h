#pragma once
// Five small screens of the UI root: the chapter banner, the chapter choice, the credits roll,
// the ending screen that plays the ending dialogue once per profile, and the game-play tips page.
// Their texts and looks come from the configuration asset "UIMenuSmallScreensLooks".
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng
class UIGameCanvas;

// The chapter number and name fade in, stay and fade out on the game clock.
class UIPanelChapterTips : public UIPanel {
public:
    eng::Ref<eng::CanvasGroup> CGStageTip;
    eng::Ref<eng::Text> TxtChapterNo, TxtChapterName;
    float TipFadeInDuration = 0.5f;
    float TipStayDuration = 1;
    float TipFadeOutDuration = 0.5f;

    void ShowTip(std::function<void()> onShowEndDo);
};

// Its start button only hides it.
class UIPanelChooseChapter : public UIPanel {
public:
    void StartChapter() { gameObject()->SetActive(false); }
};

// The credits: the content rests FirstStayDelay seconds of real time, then moves up ScrollSpeed
// units a frame until its bottom has passed the top, and the roll closes.
class UICreditInfo : public eng::Component {
public:
    static constexpr float kCloseAbove = 544;
    eng::Ref<eng::RectTransform> ToScrollThings;
    float FirstStayDelay = 2;
    float ScrollSpeed = 1;
    float startYOffset = -9999;
    float scrollAt = -1;

    // Shows the roll; onCloseDo (replacing any earlier one) runs once, when it next hides.
    void OpenAndShow(std::function<void()> onCloseDo);
    void CloseMe() { gameObject()->SetActive(false); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::function<void()> onCloseDo_;
};

// Plays "EAEndingDialog" once per profile, after the music has stopped and Delay seconds of real
// time, then opens the title; a profile that has seen it goes to the title at once.
class UIEAEndingSpace : public eng::Component {
public:
    static constexpr const char* kStoryKey = "EAEndingDialog";
    float Delay = 1.5f;
    float startDialogAt = -1;

    void OnEnable() override;
    void Update() override;

private:
    void ToTitle();
};

// The tips page also opens the quick manual and the help manual (the keys).
class UIGamePlayTips : public eng::Component {
public:
    eng::Ref<eng::ScrollRect> ScrollView;
    void CloseMe() { gameObject()->SetActive(false); }
    void OpenFastManual();
    void OpenHelpManual();
    // Counts one guidance read and shows the page from its top.
    void OnEnable() override;
};

// The five screens under the canvas, hidden, and the canvas's fields; nothing made twice.
void BuildMenuSmallScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
