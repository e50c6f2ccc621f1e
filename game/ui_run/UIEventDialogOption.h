#pragma once
// One numbered option row of the encounter dialog and its preview icon. The row keeps its own
// deep copy of the option (a run-time dealer may rewrite it), greys itself by the option's
// validity rules, runs the option's results when tapped and previews its card, item or artifact
// while the pointer is on its icon.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/run/EncounterEventConfDefine.h"

namespace eng {
class Text;
}
class UIPanelEventDialog;
class UIEventDialogOption;

class UIEventOptionTip : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<UIEventDialogOption> BelongTo;
    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
};

class UIEventDialogOption : public eng::Component {
public:
    eng::Ref<eng::Text> TxtOption, TxtOptionCopy;
    eng::Ref<UIEventOptionTip> EventOptionTip;
    EncounterEventOptionConfDefine Data;
    eng::Ref<UIPanelEventDialog> BelongTo;
    std::unique_ptr<EncounterOptionRuntimeDealer> RuntimeDealer;
    int Index = 0;

    static constexpr const char* kInvalidMark = "<color=#909095FF>";

    void SetDataAndShow(const EncounterEventOptionConfDefine& option, UIPanelEventDialog* panel, int idx);
    bool IsValid() const;
    bool IsAnyInfoAboutToShow() const;
    void SelectThisOption();
    // The run's numbers an option may change, and the text that says how they changed.
    struct RunNumbers {
        int hp = 0, maxHP = 0, money = 0, frags = 0;
        static RunNumbers Now();
        std::string ChangeSince(const RunNumbers& before) const;
    };
    // The icon's place, in canvas units of the panel's canvas.
    void ShowInfoAbout(eng::Vec2 at);
    void HideInfoAbout();
    void SetTextColor(eng::Color c);

    // The option's rules on the run state and the current fight.
    static bool IsValidOption(const EncounterEventOptionConfDefine& option);
    // A row under parent in the dialog's looks: its button, texts and preview icon.
    static UIEventDialogOption* Create(eng::GameObject* parent);
};
