/*
 * Makes and runs one choice row of the encounter dialog. Create builds the widgets once, and
 * SetDataAndShow fills them from a private copy of an option, helped by a runtime dealer when the
 * option names one. A click goes to SelectThisOption, which checks the rules again, runs the
 * results and reports what changed, while the pointer on the tip goes through ShowInfoAbout to the
 * panel that displays the details. Rows depend on their panel's choiceClosing and currDispKey: the
 * first blocks further choices while a close is pending, the second tells whether the results
 * changed the page.
 */
#include "game/ui_run/UIEventDialogOption.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/cards/CardBackpackV3.h"
#include "game/core/LocTextUtil.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/EncounterValiableFilters.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_EncounterKinds.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/UIEventDialogLooks.h"
#include "game/ui_run/UIPanelEventDialog.h"

namespace {
using ERuleProp = EEOptionValidRules::ERuleProp;

Creature* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
}

// floor(curr / max * 100) - 1 in single precision; an infinite product is the largest int.
int PercentLessOne(int curr, int max) {
    // Half health, 30 of 60, gives 50 and then 49, so a rule asking for at least 50 fails at
    // exactly half. A max of 0 gives infinity, or NaN when curr is 0 too; both are caught below
    // because converting them to int is undefined.
    const float p = static_cast<float>(curr) / static_cast<float>(max) * 100.0f;
    if (std::isinf(p)) return p > 0 ? INT_MAX : INT_MIN;
    if (std::isnan(p)) return -1;
    return static_cast<int>(std::floor(p)) - 1;
}

// Gives the number a rule's AtLeastVal is compared with. A missing session or fighter measures as
// 0, so rules asking for more than 0 fail then.
int MeasuredValue(ERuleProp prop) {
    GameSessionData* sess = AwardRunAccess::Sess();
    Creature* fighter = FightPlayer();
    switch (prop) {
    // One point is held back so that paying the rule's amount cannot kill: with 10 HP a rule of 10
    // measures 9 and fails, while 11 HP passes and leaves 1.
    case ERuleProp::HP: return sess ? sess->PlayerCurrHP - 1 : 0;
    case ERuleProp::Money: return sess ? sess->Money : 0;
    case ERuleProp::InStageAP: return fighter ? fighter->ActionPointCurr : 0;
    case ERuleProp::InStageHP: return fighter ? fighter->HPCurr - 1 : 0;
    case ERuleProp::HPPercent: return sess ? PercentLessOne(sess->PlayerCurrHP, sess->PlayerMaxHP) : 0;
    case ERuleProp::InStageHPPercent: return fighter ? PercentLessOne(fighter->HPCurr, fighter->HPMax) : 0;
    case ERuleProp::ItemAmt: return sess && sess->ItemBackpack ? sess->ItemBackpack->GetItemCount() : 0;
    case ERuleProp::CardAmt: {
        if (!sess || !sess->CardBackpack) return 0;
        int n = 0;
        // Null entries in the backpack are not counted.
        for (const auto& c : sess->CardBackpack->allCards)
            if (c) ++n;
        return n;
    }
    case ERuleProp::LAFragAmt: return sess ? sess->LAFragAmount : 0;
    default: return 0;
    }
}

void CountVisit(GameStatCollectorORV::ECategory category, const std::string& key) {
    GameProfileData* profile = AwardRunAccess::Profile();
    if (profile && profile->ProfileStat) profile->ProfileStat->AddVisitedCount(category, key);
}

std::string First(const std::string& own, EncounterOptionRuntimeDealer* dealer,
                  std::string (EncounterOptionRuntimeDealer::*rt)()) {
    // The key written in the option wins; the dealer is asked only when that is empty.
    if (!own.empty()) return own;
    return dealer ? (dealer->*rt)() : std::string();
}
}  // namespace

void UIEventOptionTip::OnPointerEnter(eng::PointerEventData&) {
    if (!BelongTo) return;
    // The tip's centre on the canvas is the point the info box is placed from.
    const eng::Rect r = eng::RectTransform::Of(gameObject())->canvasRect();
    BelongTo->ShowInfoAbout({r.x + r.w / 2, r.y + r.h / 2});
}

void UIEventOptionTip::OnPointerExit(eng::PointerEventData&) {
    if (BelongTo) BelongTo->HideInfoAbout();
}

// Numeric rules must all hold, and an option without rules is valid. The two string rules handled
// here give the final answer themselves, so rules listed after one are not read and the order of
// ValidRules matters.
bool UIEventDialogOption::IsValidOption(const EncounterEventOptionConfDefine& option) {
    for (const EEOptionValidRules& rule : option.ValidRules) {
        if (rule.StrVal.empty()) {
            if (MeasuredValue(rule.RuleProp) < rule.AtLeastVal) return false;
            continue;
        }
        if (rule.RuleProp == ERuleProp::Str_HasTheLA) return PathMapRun::HasLA(rule.StrVal);
        if (rule.RuleProp == ERuleProp::Str_NotAllThisPMNVisible)
            return EncounterValiableFilter::CountHiddenUnvisitedNodes(rule.StrVal) > 0;
    }
    return true;
}

bool UIEventDialogOption::IsValid() const { return IsValidOption(Data); }

bool UIEventDialogOption::IsAnyInfoAboutToShow() const {
    auto* d = RuntimeDealer.get();
    // These are the same six sources that ShowInfoAbout reads. A new kind of info has to be added
    // in both places, or its tip stays hidden.
    return !Data.CardToShow.empty() || (d && !d->GetRTCardToShow().empty()) || !Data.ItemToShow.empty() ||
           (d && !d->GetRTItemToShow().empty()) || !Data.LAToShow.empty() || (d && !d->GetRTLAToShow().empty());
}

void UIEventDialogOption::SetDataAndShow(const EncounterEventOptionConfDefine& option, UIPanelEventDialog* panel,
                                         int idx) {
    // The dealer below gets a pointer to Data, so the clone keeps whatever it changes away from
    // the shared configuration.
    Data = ObjectMaker::DeepClone(option);
    BelongTo = panel;
    Index = idx;
    RuntimeDealer.reset();
    if (!Data.RuntimeDealerClass.empty()) {
        RuntimeDealer = ObjectMaker::MakeObjectByName<EncounterOptionRuntimeDealer>(Data.RuntimeDealerClass);
        if (RuntimeDealer) {
            // The dealer has to be initialised and run before the validity check, the text and the
            // tip below, since all three can depend on what it dealt.
            RuntimeDealer->Init(&Data, Data.RuntimeDealerParam);
            RuntimeDealer->DealAtRuntime();
        }
    }
    // An invalid option is still shown, with the mark between its number and its text; a click on
    // it is ignored by SelectThisOption.
    const std::string mark =
        IsValid() ? std::string()
                  : std::string(kInvalidMark) + eng::Localization::Translate("ecnt_ui_opInvalid") + "</color>";
    std::string text = std::to_string(idx + 1) + ". " + mark + eng::Localization::Translate(Data.OptionKey);
    // The dealer receives the whole line, number and mark included, and what it returns replaces
    // all of it.
    if (RuntimeDealer) text = RuntimeDealer->DealOptionDispText(text);
    if (TxtOption) TxtOption->text = text;
    if (TxtOptionCopy) TxtOptionCopy->text = text;
    if (EventOptionTip) EventOptionTip->gameObject()->SetActive(IsAnyInfoAboutToShow());
    gameObject()->SetActive(true);
}

void UIEventDialogOption::SelectThisOption() {
    UIPanelEventDialog* panel = BelongTo.Get();
    // Validity is tested again because health or money may have changed since the row was filled.
    // The flag stops a second choice during the delay before the panel closes.
    if (!IsValid() || (panel && panel->choiceClosing)) return;
    // The results may show another encounter on this panel, which replaces this row: they run
    // from a copy of the option.
    const EncounterEventOptionConfDefine option = Data;
    // Taken before the results run, to be compared afterwards: a different key means that they led
    // to another page.
    const std::string page = panel ? panel->currDispKey : std::string();
    if (option.ShouldCloseDialog && panel) {
        panel->choiceClosing = true;
        panel->DelayClose(UIPanelEventDialog::kCloseDelay);
    }
    // The snapshot has to come before the first result, or that result's change would be missing
    // from the message.
    const RunNumbers before = RunNumbers::Now();
    // From the first result on, the row itself may be gone, so the code below works from locals
    // and must not read members.
    for (const auto& res : option.FixedToRunResults) res.Run();
    if (!option.RandomRunResults.empty()) {
        // One group is drawn and all its results run; an index out of range runs none.
        const int idx = RandomUtil::RandomIdxUseWeightList(option.RandomRunResults);
        if (idx >= 0 && idx < static_cast<int>(option.RandomRunResults.size()))
            for (const auto& res : option.RandomRunResults[static_cast<size_t>(idx)].ToRunResults) res.Run();
    }
    // A choice left on its page waits on a screen of its own (a pick, an offer), which ends the
    // encounter: the run is stored then.
    if (panel && (panel->choiceClosing || !panel->IsOpen() || panel->currDispKey != page))
        PMN_EncounterKinds::StoreChoiceMade();
    // What the choice changed of the run's numbers, said on the screen (cards, artifacts and
    // items have screens of their own).
    const std::string said = RunNumbers::Now().ChangeSince(before);
    if (!said.empty()) PathMapRun::ShowAlert(nullptr, said, 1.8f, nullptr);
}

UIEventDialogOption::RunNumbers UIEventDialogOption::RunNumbers::Now() {
    RunNumbers n;
    if (GameSessionData* sess = PathMapRun::Session()) {
        n.hp = sess->PlayerCurrHP;
        n.maxHP = sess->PlayerMaxHP;
        n.money = sess->Money;
        n.frags = sess->LAFragAmount;
    }
    return n;
}

// Only numbers that differ are named, joined by three spaces. Health from 40 to 35 and money from
// 100 to 120 give parts with "-5" and "+20"; the minus comes from to_string, so only the plus is
// added by hand.
std::string UIEventDialogOption::RunNumbers::ChangeSince(const RunNumbers& before) const {
    std::string out;
    auto add = [&out](const char* key, int change) {
        if (change == 0) return;
        std::string part = eng::Localization::Translate(key);
        LocTextUtil::ReplaceAll(part, "{{v}}", (change > 0 ? "+" : "") + std::to_string(change));
        out += (out.empty() ? "" : "   ") + part;
    };
    add("ui_resultMaxHP", maxHP - before.maxHP);
    add("ui_resultHP", hp - before.hp);
    add("ui_resultMoney", money - before.money);
    add("ui_resultLAFrag", frags - before.frags);
    return out;
}

void UIEventDialogOption::ShowInfoAbout(eng::Vec2 at) {
    UIPanelEventDialog* panel = BelongTo.Get();
    if (!panel) return;
    panel->HoverOption(this);
    auto* d = RuntimeDealer.get();
    using Cat = GameStatCollectorORV::ECategory;
    // Card, item and LA are tested separately, so one option can show several at once. A visit is
    // counted each time the pointer enters, not once per option.
    if (const std::string card = First(Data.CardToShow, d, &EncounterOptionRuntimeDealer::GetRTCardToShow);
        !card.empty()) {
        panel->ShowCard(card);
        CountVisit(Cat::Card, card);
    }
    if (const std::string item = First(Data.ItemToShow, d, &EncounterOptionRuntimeDealer::GetRTItemToShow);
        !item.empty()) {
        panel->ShowItemInfo(item);
        CountVisit(Cat::Item, item);
    }
    if (const std::string la = First(Data.LAToShow, d, &EncounterOptionRuntimeDealer::GetRTLAToShow); !la.empty()) {
        panel->ShowLAInfo(la);
        CountVisit(Cat::LA, la);
    }
    panel->MoveItemLAInfoParentTo(at);
}

void UIEventDialogOption::HideInfoAbout() {
    if (UIPanelEventDialog* panel = BelongTo.Get()) {
        // Both are hidden without checking which was shown.
        panel->HideCard();
        panel->HideItemLAInfo();
    }
}

void UIEventDialogOption::SetTextColor(eng::Color c) {
    if (TxtOption) TxtOption->color = c;
}

UIEventDialogOption* UIEventDialogOption::Create(eng::GameObject* parent) {
    using namespace MenuWidgets;
    if (!parent) return nullptr;
    const UIEventDialogLooks& looks = UIEventDialogLooks::Get();
    // The width comes from sizeDelta, so the parent needs a fixed size; with stretched anchors
    // this would not be its real width.
    const float w = eng::RectTransform::Of(parent)->sizeDelta.x;
    auto* back = Box("UIEventDialogOption", parent, {w, looks.OptionHeight}, {}, looks.OptionBackColor, true);
    eng::GameObject* go = back->gameObject();
    go->AddComponent<eng::LayoutElement>()->preferredHeight = looks.OptionHeight;
    auto* row = go->AddComponent<UIEventDialogOption>();
    eng::Ref<UIEventDialogOption> self = row;
    go->AddComponent<eng::Button>()->onClick.AddListener([self] {
        if (self) self->SelectThisOption();
    });
    // For a parent 640 wide and a tip of 44, the text is 556 wide and centred at -27, so it ends
    // at 251, and the tip starts at 264: they never overlap.
    const float textW = w - looks.TipSize - 40;
    const eng::Vec2 textPos{-(looks.TipSize + 10) / 2, 0};
    // Created before TxtOption so that it lies beneath it, two units right and down, as the text's
    // shadow.
    row->TxtOptionCopy =
        Label("TxtOptionCopy", go, {textW, looks.OptionHeight}, textPos + eng::Vec2{2, -2}, looks.OptionFontSize);
    row->TxtOptionCopy->color = looks.OptionCopyColor;
    row->TxtOption = Label("TxtOption", go, {textW, looks.OptionHeight}, textPos, looks.OptionFontSize);
    for (eng::Text* t : {row->TxtOptionCopy.Get(), row->TxtOption.Get()})
        t->style.alignment = eng::TextAnchor::MiddleLeft;
    auto* tip = Box("EventOptionTip", go, {looks.TipSize, looks.TipSize}, {w / 2 - looks.TipSize / 2 - 12, 0},
                    looks.TipColor, true);
    Label("Txt", tip->gameObject(), {looks.TipSize, looks.TipSize}, {}, looks.OptionFontSize)->text = "?";
    row->EventOptionTip = tip->gameObject()->AddComponent<UIEventOptionTip>();
    row->EventOptionTip->BelongTo = row;
    // Hidden until SetDataAndShow finds something for it to show.
    tip->gameObject()->SetActive(false);
    return row;
}
