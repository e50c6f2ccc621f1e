#pragma once
// The three profile slots: each option reads its own slot's files afresh, independent of the
// profile in use; a slot can be deleted (profile, statistics, play history and interrupted run)
// and the game switched to another slot. Opened from the title, back to it when closed.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
}
class UIProfilePanel;
class UIGameCanvas;

class UIProfileOption : public eng::Component, public eng::IPointerDownHandler {
public:
    int SlotIdx = 0;
    eng::Ref<eng::Text> TxtSlotIdx, TxtLastPlayDate, TxtTotalDuration, TxtTotalPlayCount, TxtTalentUnlocked;
    eng::Ref<eng::GameObject> GOHover, GOProfileReady, GOProfileNone;
    eng::Ref<UIProfilePanel> Panel;

    // "--" when both are 0, else "ui_profileTotalDuration" with "{{h}}" and "{{m}}".
    static std::string DurationText(int seconds);
    void RefreshInfo();
    void AskDeleteMe();
    void DoDelete();

    void OnEnable() override { RefreshInfo(); }
    void OnPointerDown(eng::PointerEventData&) override;
};

class UIProfilePanel : public UIPanel {
public:
    std::vector<eng::Ref<UIProfileOption>> ProfileOptions;
    eng::Ref<UIProfileOption> currSelected;

    void SelectTheOption(UIProfileOption* option);
    void ConfirmUseThisProfileSlot();
    void ClosePanel() override;

    void OnEnable() override;
};

// The panel under the canvas, closed; nothing when one is there already.
UIProfilePanel* BuildProfilePanel(eng::GameObject* canvasGo);
