/*
 * Lets the player pick, delete or switch between save slots. BuildProfilePanel makes the panel
 * once, switched off, with its options as children; enabling the panel marks the slot in use, and
 * an option reads its own slot whenever it is enabled. Pressing an option only moves the
 * selection: the game changes slot when the use button stores the index and reloads the profile,
 * after which the panel closes to the title. Deleting runs from the option through the canvas's
 * confirm dialog and ends in a fresh read of the slot.
 */
#include "game/ui_menus/UIProfilePanel.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"

// Positions are centres relative to the parent, with y growing upwards. With these defaults
// options 250 high stand 280 apart, which leaves 30 between them, and ButtonGap is a button's
// distance from the middle, so the two buttons' centres lie 280 apart.
struct UIProfilePanelLooks {
    eng::Color BackColor = UIMenuLooks::Get().BackColor;
    eng::Color OptionColor = UIPalette::Get().Panel;
    eng::Color HoverColor = UIPalette::Get().Accent;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color ConfirmColor = UIPalette::Get().Confirm;
    eng::Color NoneColor{0.5f, 0.52f, 0.58f, 1};
    float FontSize = 26;
    float TitleY = 520;
    eng::Vec2 OptionSize{640, 250};
    float FirstOptionY = 300;
    float OptionGap = 280;
    float TextX = -60;
    eng::Vec2 TextSize{440, 40};
    float TextGap = 44;
    eng::Vec2 DeleteSize{140, 56};
    eng::Vec2 DeletePos{230, -80};
    eng::Vec2 ButtonSize{240, 70};
    float ButtonY = -540;
    float ButtonGap = 140;
};
CG_RECORD_READ(UIProfilePanelLooks, BackColor, OptionColor, HoverColor, ButtonColor, ConfirmColor, NoneColor, FontSize,
               TitleY, OptionSize, FirstOptionY, OptionGap, TextX, TextSize, TextGap, DeleteSize, DeletePos, ButtonSize,
               ButtonY, ButtonGap)

namespace {

// Sets how many options are built and bounds the index that can be confirmed. Raising it needs a
// new layout too: a fourth option would be centred at -540, right on the buttons.
constexpr int kSlots = 3;
constexpr const char* kClickSound = "UI/Click/Base";

const UIProfilePanelLooks& Looks() { return LooksAsset<UIProfilePanelLooks>("UIProfilePanelLooks"); }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Levels held over levels available, over the talent tree's nodes.
std::string TalentText(const GameProfileData& profile) {
    // The levels held come from the slot's profile, the total from the live shop tree. Two nodes
    // with 3 and 5 levels, the first held at 2, give "2/8"; without a canvas or shop the text is
    // "0/0".
    int held = 0, available = 0;
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->SoulOrbsShop)
        for (const auto& [key, node] : canvas->SoulOrbsShop->FullNodeDict())
            if (const UpgradeItem* item = node ? node->DataInfo() : nullptr) {
                held += profile.GetTalentLevel(item->NameKey);
                available += static_cast<int>(item->ParamForLevels.size());
            }
    return std::to_string(held) + "/" + std::to_string(available);
}

}  // namespace

// ---- one slot ----

std::string UIProfileOption::DurationText(int seconds) {
    // Whole minutes only, rounded down: 3725 seconds give 1 hour and 2 minutes, while 59 seconds
    // or a negative value give "--".
    const int hours = seconds > 0 ? seconds / 3600 : 0;
    const int minutes = seconds > 0 ? (seconds % 3600) / 60 : 0;
    if (hours == 0 && minutes == 0) return "--";
    std::string text = eng::Localization::Translate("ui_profileTotalDuration");
    LocTextUtil::ReplaceAll(text, "{{h}}", std::to_string(hours));
    LocTextUtil::ReplaceAll(text, "{{m}}", std::to_string(minutes));
    return text;
}

void UIProfileOption::RefreshInfo() {
    // A fresh profile object of this slot, only read: showing a slot recovers, writes and
    // deletes nothing, and a slot whose file cannot be read shows as empty.
    GameProfileData profile;
    // Must be set before anything is asked of the object, because it ties the fresh profile to
    // this slot.
    profile.ProfileSlotIdx = SlotIdx;
    // Slots count from 0 inside and from 1 on screen, so slot 0 reads FILE1.
    if (TxtSlotIdx) TxtSlotIdx->text = "FILE" + std::to_string(SlotIdx + 1);
    const bool exists = profile.IsProfileReadable();
    Show(GOProfileNone, !exists);
    Show(GOProfileReady, exists);
    // The texts below keep their old values for an empty slot; in the built layout they lie under
    // GOProfileReady, which is now off.
    if (!exists) return;
    if (TxtLastPlayDate) {
        // The minimum date stands for no recorded play.
        const LocalDateTime played = profile.GetLastPlayDate();
        TxtLastPlayDate->text = played == LocalDateTime::MinValue() ? "--" : played.ToString();
    }
    if (TxtTotalDuration) TxtTotalDuration->text = DurationText(profile.GetGamePlayDuration());
    if (TxtTotalPlayCount) TxtTotalPlayCount->text = std::to_string(profile.GetGamePlayCount());
    if (TxtTalentUnlocked) TxtTalentUnlocked->text = TalentText(profile);
}

// Deletes nothing itself. Without a canvas or its confirm dialog the request is dropped, so this
// path does not delete unasked.
void UIProfileOption::AskDeleteMe() {
    auto* canvas = UIGameCanvas::Existing();
    if (!canvas || !canvas->Confirm) return;
    std::string text = eng::Localization::Translate("ui_confirmDelProfile");
    LocTextUtil::ReplaceAll(text, "{{n}}", std::to_string(SlotIdx + 1));
    // The answer can come after this method has returned, so the callback holds a Ref and checks
    // it before use.
    eng::Ref<UIProfileOption> self = this;
    canvas->Confirm->ShowConfirm(text, [self] {
        if (self) self->DoDelete();
    });
}

void UIProfileOption::DoDelete() {
    GameProfileData profile;
    profile.Init(SlotIdx);
    profile.CleanProfileDataFiles();
    // The interrupted run is removed by its own call; left behind, it would belong to a profile
    // that is gone.
    GameInterruptSaveLoad::JustDeleteSaveFile(SlotIdx);
    eng::Log::Info("profile slot " + std::to_string(SlotIdx) + " deleted");
    // The slot in use is read again, now empty, so nothing writes the deleted data back.
    if (auto* gpc = GamePlayCtrl::Existing(); gpc && SlotIdx == GameAppData::Instance()->GetProfileSaveIdx())
        gpc->ReloadProfileData();
    // Comes last, so that it reads the slot after the files are gone.
    RefreshInfo();
}

void UIProfileOption::OnPointerDown(eng::PointerEventData&) {
    if (Panel) Panel->SelectTheOption(this);
}

// ---- the panel ----

void UIProfilePanel::OnEnable() {
    UIPanel::OnEnable();
    const int current = GameAppData::Instance()->GetProfileSaveIdx();
    // An unconfirmed choice from an earlier opening is dropped. If no option has the index in use,
    // the selection stays null and the use button does nothing.
    currSelected = nullptr;
    for (auto& option : ProfileOptions) {
        if (!option) continue;
        const bool isCurrent = option->SlotIdx == current;
        Show(option->GOHover, isCurrent);
        if (isCurrent) currSelected = option;
    }
    PlayKitUISound(kClickSound);
}

// Keeps at most one highlight on, since the loop also switches off the others. Null clears both
// the selection and the highlight.
void UIProfilePanel::SelectTheOption(UIProfileOption* option) {
    currSelected = option;
    for (auto& o : ProfileOptions)
        if (o) Show(o->GOHover, o.Get() == option);
}

void UIProfilePanel::ConfirmUseThisProfileSlot() {
    if (!currSelected || currSelected->SlotIdx < 0 || currSelected->SlotIdx >= kSlots) return;
    // The index goes first: the reload is given no slot, so the new one has to be stored already.
    // An empty slot can be chosen too, and confirming the slot in use reloads it.
    GameAppData::Instance()->SetProfileIdx(currSelected->SlotIdx);
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->ReloadProfileData();
    ClosePanel();
}

void UIProfilePanel::ClosePanel() {
    // The canvas closes every panel as it starts: only a panel that was open goes back to the title.
    const bool wasOpen = gameObject()->activeSelf();
    UIPanel::ClosePanel();
    if (!wasOpen) return;
    auto* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->PanelCover) canvas->PanelCover->RefreshProfileSlotName();
    if (canvas) canvas->OpenPanelByGOName("UIPanelCover");
    PlayKitUISound(kClickSound);
}

// ---- building ----

namespace {
using namespace MenuWidgets;


UIProfileOption* BuildOption(UIProfilePanel& panel, eng::GameObject* parent, int slot, float y) {
    const UIProfilePanelLooks& l = Looks();
    eng::GameObject* go = Node("UIProfileOption" + std::to_string(slot), parent, l.OptionSize, {0, y});
    auto* option = go->AddComponent<UIProfileOption>();
    option->SlotIdx = slot;
    option->Panel = &panel;
    // Made before the backdrop and 10 larger, so it lies behind it and only a rim of 5 shows on
    // each side.
    auto* hover = Box("GOHover", go, l.OptionSize + eng::Vec2{10, 10}, {}, l.HoverColor, false);
    hover->gameObject()->SetActive(false);
    option->GOHover = hover->gameObject();
    // The option's backdrop takes the pointer for the whole slot.
    Box("ImgBack", go, l.OptionSize, {}, l.OptionColor, true);
    // With an option 250 high this is 95; the four lines below then stand at 51, 7, -37 and -81.
    const float top = l.OptionSize.y / 2 - 30;
    option->TxtSlotIdx = Label("TxtSlotIdx", go, l.TextSize, {l.TextX, top}, l.FontSize * 1.1f);
    eng::GameObject* ready = Node("GOProfileReady", go, l.OptionSize, {});
    option->GOProfileReady = ready;
    // Ties a line's object name and label key to the member that receives its text, so one loop
    // builds them all. A new line needs a row in the table and its text set in RefreshInfo.
    struct Line {
        const char* name;
        const char* labelKey;
        eng::Ref<eng::Text> UIProfileOption::*field;
    };
    const Line lines[] = {{"TxtLastPlayDate", "ui_profileLastPlay", &UIProfileOption::TxtLastPlayDate},
                          {"TxtTotalDuration", "ui_profileDuration", &UIProfileOption::TxtTotalDuration},
                          {"TxtTotalPlayCount", "ui_profilePlayCount", &UIProfileOption::TxtTotalPlayCount},
                          {"TxtTalentUnlocked", "ui_profileTalents", &UIProfileOption::TxtTalentUnlocked}};
    float ty = top - l.TextGap;
    for (const Line& line : lines) {
        // The text area is split in two: with width 440 and TextX -60, labels are centred at -170
        // and values at 50.
        const eng::Vec2 half{l.TextSize.x / 2, l.TextSize.y};
        Localized(Label("TxtLabel", ready, half, {l.TextX - half.x / 2, ty}, l.FontSize * 0.8f), line.labelKey);
        option->*line.field = Label(line.name, ready, half, {l.TextX + half.x / 2, ty}, l.FontSize * 0.8f);
        ty -= l.TextGap;
    }
    eng::Ref<UIProfileOption> self = option;
    // A child of the ready node, so an empty slot offers no delete button.
    Localized(Button("BtnDelete", ready, l.DeleteSize, l.DeletePos, l.ButtonColor,
                     [self] {
                         if (self) self->AskDeleteMe();
                     }),
              "ui_delete");
    auto* none = Localized(Label("GOProfileNone", go, l.TextSize, {l.TextX, 0}, l.FontSize), "ui_profileEmpty");
    none->color = l.NoneColor;
    option->GOProfileNone = none->gameObject();
    return option;
}

}  // namespace

UIProfilePanel* BuildProfilePanel(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (auto* existing = canvasGo->FindComponent<UIProfilePanel>("UIProfilePanel")) return existing;
    const UIProfilePanelLooks& l = Looks();
    eng::GameObject* root = Stretched("UIProfilePanel", canvasGo);
    // Off before the panel component and its options are added, so the panel is handed back closed
    // and a later activation finds its options in place.
    root->SetActive(false);
    // The size is left empty because Stretch sets it. The backdrop takes the pointer, so presses
    // do not fall through to what lies beneath.
    Box("ImgBG", root, {}, {}, l.BackColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", root, {600, 80}, {0, l.TitleY}, l.FontSize * 1.4f), "ui_profiles");
    auto* panel = root->AddComponent<UIProfilePanel>();
    for (int slot = 0; slot < kSlots; ++slot)
        panel->ProfileOptions.emplace_back(BuildOption(*panel, root, slot, l.FirstOptionY - slot * l.OptionGap));
    eng::Ref<UIProfilePanel> self = panel;
    // Leaves without applying the selection.
    Localized(Button("BtnBack", root, l.ButtonSize, {-l.ButtonGap, l.ButtonY}, l.ButtonColor,
                     [self] {
                         if (self) self->ClosePanel();
                     }),
              "ui_back");
    Localized(Button("BtnUse", root, l.ButtonSize, {l.ButtonGap, l.ButtonY}, l.ConfirmColor,
                     [self] {
                         if (self) self->ConfirmUseThisProfileSlot();
                     }),
              "ui_profileUse");
    return panel;
}
