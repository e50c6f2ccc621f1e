/*
 * Runs the rest stop of the path map and its small discovery screen. UIPanelRest decides at each
 * opening which actions to offer, from the nodes passed since the last visit, the talents and the
 * chapter. Healing, card removal, the healing item and the discovery end in FinishAndLeave, which
 * marks the node as used and closes the panel; OnDisable then ends the visit and brings the map's
 * HUD back. The discovery draws its result first and hands it out only when it is taken. Choices
 * made on the canvas's shared screens come back through callbacks that test their panel before
 * using it.
 */
#include "game/ui_run/UIPanelRest.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/LocTextUtil.h"
#include "game/core/RandomUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/logic_effects/LE_RunResources.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIShopPanelV3.h"

namespace {
void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
bool IsShown(const eng::GameObject* go) { return go && go->activeSelf(); }
void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}
GameSessionData* Sess() { return PathMapRun::Session(); }
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }

void ShowPathMapHud(bool on) {
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->OnPathMap) canvas->OnPathMap->gameObject()->SetActive(on);
}

// An absent or empty prize pool, or a draw without options, gives an empty list; TakeResult then
// closes without opening the picker.
std::vector<UIDiscoverInRest::CardPtr> DrawCards(int n) {
    const auto pool = CardPoolV3::GenPrizePool(nullptr);
    auto picked = pool && !pool->empty() ? CardPoolV3::GetPickOptions(&*pool, n) : std::nullopt;
    return picked ? std::move(*picked) : std::vector<UIDiscoverInRest::CardPtr>{};
}

// A negative index means that no slot is free. A missing session or backpack also answers false.
bool HasFreeItemSlot() {
    GameSessionData* s = Sess();
    return s && s->ItemBackpack && s->ItemBackpack->GetFreeSlotIdx() >= 0;
}
}  // namespace

// ---- the discovery ----

UIDiscoverInRest::DiscoverResult::ECategory UIDiscoverInRest::CategoryOf(int r) {
    using C = DiscoverResult::ECategory;
    // For r drawn evenly from 0 to 99 this gives 12% upgraded cards, 25% normal cards, 28% an item
    // and 35% money. For example 36 is still normal cards and 37 is an item. LAFrag is never
    // chosen here, though TakeResult can pay it out.
    if (r < 12) return C::UpgradedCards;
    if (r < 37) return C::NormalCards;
    if (r < 65) return C::RareItem;
    return C::Money;
}

// Gives 46, 66 and 86 for chapters 1 to 3, and 0 for any other chapter.
int UIDiscoverInRest::MoneyOfChapter(int chapter) { return chapter >= 1 && chapter <= 3 ? chapter * 20 + 26 : 0; }

// Clears what an earlier discovery left behind. Resetting closed matters most: while it is set,
// CloseMe returns at once and TakeTheCard adds nothing.
void UIDiscoverInRest::StartDiscover() {
    gameObject()->SetActive(true);
    closed = false;
    result.reset();
    SetShown(GODiscovering.Get(), true);
    SetShown(GOResult.Get(), false);
    SetText(TxtDots.Get(), "");
    nextDotAt = eng::Time::unscaledTime() + DotInterval;
}

void UIDiscoverInRest::Update() {
    // A dot due within a millisecond is reached: the float clock adds whole frames and lands a hair
    // short of a time a whole number of frames away, which would cost a frame per dot.
    constexpr float kSlack = 0.001f;
    // Unscaled time keeps the dots coming when the game's time is slowed or stopped. A nextDotAt
    // of zero or less means that no dot is awaited.
    if (!IsShown(GODiscovering.Get()) || nextDotAt <= 0 || eng::Time::unscaledTime() + kSlack < nextDotAt) return;
    nextDotAt = eng::Time::unscaledTime() + DotInterval;
    // Ten intervals write ten dots and the eleventh brings the result, so the search lasts eleven
    // times DotInterval.
    if (TxtDots && TxtDots->text.size() >= 10) return GenAndShowResult();
    if (TxtDots) TxtDots->text += ".";
}

// The draw is kept apart from ShowResultOf, which gives the category for a known number.
void UIDiscoverInRest::GenAndShowResult() { ShowResultOf(RandomUtil::RandomIdx(100, false)); }

// Prepares and shows the find without giving anything; the session changes only when TakeResult
// runs. What is drawn here is stored, so the text shown and the reward paid are the same.
void UIDiscoverInRest::ShowResultOf(int r) {
    using C = DiscoverResult::ECategory;
    DiscoverResult res;
    res.Category = CategoryOf(r);
    std::string text;
    switch (res.Category) {
    case C::UpgradedCards:
        res.CardsList = DrawCards(2);
        // Fewer cards than a normal find, two against three, but already upgraded when they are
        // shown.
        for (auto& c : res.CardsList) c->RunUpgrade();
        text = Tr("pmn_rest_discoveredUpCards");
        break;
    case C::NormalCards:
        res.CardsList = DrawCards(3);
        text = Tr("pmn_rest_discoveredCards");
        break;
    case C::RareItem: {
        const auto items = ItemV3Producer::ProduceOnShop(1);
        if (!items.empty() && items.front()) res.Key = items.front()->Key;
        if (res.Key.empty()) eng::Log::Warning("rest discovery: no item can be produced for a shop; nothing found");
        text = Tr("pmn_rest_discoveredItem");
        LocTextUtil::ReplaceAll(text, "{{val}}", Tr(res.Key));
        break;
    }
    default:
        res.Amount = MoneyOfChapter(PathMapRun::Chapter());
        text = Tr("pmn_rest_discoveredMoney");
        LocTextUtil::ReplaceAll(text, "{{val}}", std::to_string(res.Amount));
        break;
    }
    result = std::move(res);
    ShopUI::PlaySound("UI/RestPMN/DiscoverResult");
    SetText(TxtResult.Get(), text);
    SetShown(GODiscovering.Get(), false);
    SetShown(GOResult.Get(), true);
    // Stops the dot timer, which Update had just set again before it called for the result.
    nextDotAt = -1;
    RumbleMgr::RunRumble("Event_SearchInRest");
}

void UIDiscoverInRest::TakeResult() {
    using C = DiscoverResult::ECategory;
    // With nothing drawn the visit is still finished, as CloseMe leads to FinishAndLeave.
    if (!result) return CloseMe();
    switch (result->Category) {
    case C::Money: {
        LE_Money money;
        money.Amt = result->Amount;
        money.RunEffect();
        return CloseMe();
    }
    case C::LAFrag:
        if (GameSessionData* s = Sess()) s->AddLAFrags(result->Amount);
        return CloseMe();
    case C::RareItem: {
        const auto item = GameAPPGlobal::ItemV3Loader ? GameAPPGlobal::ItemV3Loader->GetDefine(result->Key, false)
                                                       : nullptr;
        UIGameCanvas* canvas = Canvas();
        // The removal screen is needed only for a known item and a full backpack. In the other
        // cases the item goes straight to GetItemAndLeave, which adds it if it has a key and a
        // backpack to go to.
        if (!item || HasFreeItemSlot() || !canvas || !canvas->ItemRmvSelection) return GetItemAndLeave();
        eng::Ref<UIDiscoverInRest> self(this);
        // The first callback takes the item once the selection is done; the second leaves without
        // it. Both finish the rest.
        canvas->ItemRmvSelection->ShowSelection(
            item,
            [self] {
                if (self) self->GetItemAndLeave();
            },
            true,
            [self] {
                if (self) self->CloseMe();
            });
        return;
    }
    // Both card categories land here; the cards were already upgraded, or not, when they were
    // drawn.
    default: {
        UIGameCanvas* canvas = Canvas();
        UICardAwardPickV3Ctrl* pick = canvas ? canvas->CardAwardPickV3Ctrl.Get() : nullptr;
        if (!pick || result->CardsList.empty()) return CloseMe();
        eng::Ref<UIDiscoverInRest> self(this);
        // The list is handed over by address, so result must not be replaced while the picker is
        // open. It stays until the next StartDiscover or ShowResultOf.
        pick->ShowCardAwardsToPick(
            &result->CardsList,
            [self](const CardPtr& card) {
                if (self) self->TakeTheCard(card);
            },
            [self] {
                if (self) self->CloseMe();
            },
            true, nullptr, Tr("ui_giveup"));
        return;
    }
    }
}

void UIDiscoverInRest::GetItemAndLeave() {
    GameSessionData* s = Sess();
    if (s && s->ItemBackpack && result && !result->Key.empty()) s->ItemBackpack->AddItemToFreeSlot(result->Key, true);
    CloseMe();
}

void UIDiscoverInRest::TakeTheCard(const CardPtr& card) {
    GameSessionData* s = Sess();
    // The test of closed keeps a late second report from adding another card after the discovery
    // has ended.
    if (s && s->CardBackpack && card && !closed) s->CardBackpack->AddNewCard(card);
    CloseMe();
}

void UIDiscoverInRest::CloseMe() {
    // The picker or the selection reports its closing after the take: the rest is finished once.
    if (closed) return;
    // Set before the steps below, because finishing the rest closes the panel and may bring
    // further close reports back here.
    closed = true;
    gameObject()->SetActive(false);
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->PanelRest) canvas->PanelRest->FinishAndLeave();
}

// ---- the panel ----

PMN_Rest* UIPanelRest::Node() const { return ShopUI::CurrNodeAs<PMN_Rest>(); }

int UIPanelRest::GetRegenPercent() const {
    PMN_Rest* node = Node();
    // With no rest node being visited, a fresh node supplies its default percentage.
    return node ? node->GetHPRegenPercent() : PMN_Rest().GetHPRegenPercent();
}

int UIPanelRest::GetRmvCardHPPercentPrice() const {
    GameSessionData* s = Sess();
    // The price moves by HPMaxLoseDelta for each removal already paid in this session. The sign is
    // kept for the effect in RmvCardForHPMax; the texts show the absolute value.
    return HPMaxLosePercent - (s ? s->InSessStat.RestRmvCardCount : 0) * HPMaxLoseDelta;
}

// Reads the buttons and not the rules behind them, so it is right only after OnEnable has set
// them. Healing and upgrading do not count as other actions.
bool UIPanelRest::IsAnyOtherActions() const {
    return IsShown(GOBtnDiscover.Get()) || IsShown(GOBtnHPMaxRmvCard.Get()) || IsShown(GOBtnMeat.Get());
}

void UIPanelRest::OnEnable() {
    UIPanel::OnEnable();
    PMN_Rest* node = Node();
    // Kept so that OnDisable ends the visit of the node that opened the panel, whichever node is
    // current by then.
    openedBy = node;
    ShowPathMapHud(false);
    GameSessionData* s = Sess();
    const int maxHP = s ? s->PlayerMaxHP : 0;
    const int p = GetRegenPercent();
    std::string caption = Tr("ui_pmn_rest_btn");
    LocTextUtil::ReplaceAll(caption, "{{percent}}", std::to_string(p));
    const float val = static_cast<float>(p) / 100.0f * static_cast<float>(maxHP);
    // The healing shown is rounded up: 30% of 75 maximum HP is 22.5 and reads 23.
    LocTextUtil::ReplaceAll(caption, "{{val}}", std::to_string(static_cast<int>(std::ceil(val))));
    SetText(TxtRestoreBtn.Get(), caption);
    SetText(TxtPlayerHP.Get(), Tr("ui_currHP") + ": " + std::to_string(s ? s->PlayerCurrHP : 0) + " / " +
                                   std::to_string(maxHP));
    SetText(TxtRegenPercent.Get(), "+" + std::to_string(p) + "%" + Tr("w_prop_hp"));
    // Done before the story marks at the end are saved, so a chat they unlock appears at a later
    // opening.
    RefreshChatBtn();

    const int passed = node ? node->nodePassedAfterLeave : 0;
    // Only a stop with no node passed since it was left offers the full choice. After that the
    // special actions and the upgrade are hidden, and the percentage lost is shown instead.
    if (passed < 1) {
        SetShown(GOLoseRegenArea.Get(), false);
        SetShown(GOBtnDiscover.Get(), PathMapRun::TalentUpgraded("talV3_restAdventure"));
        const bool rmv = PathMapRun::Chapter() > 1 && PathMapRun::TalentUpgraded("talV3_restDelCard");
        SetShown(GOBtnHPMaxRmvCard.Get(), rmv);
        if (rmv) {
            std::string t = Tr("ui_pmn_rest_btn_hpmxForCardDel");
            LocTextUtil::ReplaceAll(t, "{{val}}", std::to_string(std::abs(GetRmvCardHPPercentPrice())));
            SetText(TxtBtnHPMaxRmvCard.Get(), t);
        }
        NormalModeCtrl* run = PathMapRun::Run();
        // The limit of two per chapter holds only while the difficulty setting's sum is above
        // zero: with one already taken the button stays, with two it goes. DoGetMeatAndLeave
        // raises the count read here.
        const bool meatSpent = PathMapRun::LadderSum("dfv2_item_bonfireJituiChance") > 0 && run &&
                               run->GetStatChapter(NormalModeCtrl::EStatChapter::RestKaoRouCnt) >= 2;
        SetShown(GOBtnMeat.Get(), PathMapRun::TalentUpgraded("talV3_restOrMeat") && !meatSpent);
        SetShown(GOBtnUpgrade.Get(), true);
    } else {
        const bool lose = !PathMapRun::HasLA("la_noPriceIncrease");
        SetShown(GOLoseRegenArea.Get(), lose);
        // The loss grows with each node passed: 3 nodes at 5 percent each read as -15%. With the
        // la_noPriceIncrease artifact the whole area stays hidden.
        if (lose && node)
            SetText(TxtLoseRegenInfo.Get(), Tr("ui_bonfireLose") + ": -" +
                                                std::to_string(passed * node->GetRegenPercentTimes()) + "%");
        SetShown(GOBtnDiscover.Get(), false);
        SetShown(GOBtnHPMaxRmvCard.Get(), false);
        SetShown(GOBtnMeat.Get(), false);
        SetShown(GOBtnUpgrade.Get(), false);
    }
    if (DiscoverInRest) DiscoverInRest->gameObject()->SetActive(false);
    SetShown(GOBonfireEff.Get(), false);

    if (GameProfileData* profile = PathMapRun::Profile()) {
        // The first opening only marks the joke as played. A later one starts the second dialogue,
        // which is saved when it ends, so one cut short is offered again. Once both marks are set,
        // nothing starts here.
        if (!profile->IsThisStoryPlayed("BonefireJoke")) {
            profile->SaveStoryPlayed("BonefireJoke");
        } else if (!profile->IsThisStoryPlayed("Bonefire2")) {
            PathMapRun::StartDialogueBunch("Bonefire2", [] {
                if (GameProfileData* p = PathMapRun::Profile()) p->SaveStoryPlayed("Bonefire2");
            });
        }
    }
}

void UIPanelRest::OnDisable() {
    UIPanel::OnDisable();
    ShopUI::EndVisitOf(openedBy, false);
    ShowPathMapHud(true);
}

void UIPanelRest::Update() { ShopUI::HoldMapStill(); }

void UIPanelRest::PlayBonfireJoke() {
    // The callback holds the effect alone, so it can be switched off even if the panel has gone
    // before the dialogue ends.
    eng::Ref<eng::GameObject> eff(GOBonfireEff.Get());
    PathMapRun::StartDialogueBunch("BonefireJoke", [eff] {
        if (GameProfileData* p = PathMapRun::Profile()) p->SaveStoryPlayed("BonefireJoke");
        if (eff) eff->SetActive(false);
    });
}

void UIPanelRest::RestoreHP() {
    LE_SessHPPercent regen;
    // Asked again at the press, by the same method that filled the caption.
    regen.Percent = GetRegenPercent();
    regen.RunEffect();
    FinishAndLeave();
}

void UIPanelRest::FinishAndLeave() {
    // Must be set before closing, since closing leads to OnDisable, where the visit ends.
    if (PMN_Rest* node = Node()) node->ShouldSetVisitedOnFinish = true;
    if (GameSessionData* s = Sess()) ++s->InSessStat.RestPMNUsedCnt;
    UIPanel::ClosePanel();
}

// Leaving without using the stop. The warning about unused actions goes before the one about the
// shrinking healing. With no other action shown and the la_noPriceIncrease artifact held, nothing
// would be lost, so the panel closes unasked.
void UIPanelRest::JustLeave() {
    std::string key;
    if (IsAnyOtherActions())
        key = "tip_leaveBonfire2";
    else if (!PathMapRun::HasLA("la_noPriceIncrease"))
        key = "tip_leaveBonfire";
    if (key.empty()) return UIPanel::ClosePanel();
    eng::Ref<UIPanelRest> self(this);
    ShopUI::Confirm(Tr(key), [self] {
        if (self) self->UIPanel::ClosePanel();
    });
}

void UIPanelRest::OpenBackpack() {
    if (UIGameCanvas* canvas = Canvas()) canvas->OpenBackpack();
}

void UIPanelRest::OpenUpgradePanel() {
    UIGameCanvas* canvas = Canvas();
    // Without the upgrade screen the press does nothing and the rest stays open for another
    // choice.
    if (!canvas || !canvas->CardV3Upgrade) return;
    eng::Ref<UIPanelRest> self(this);
    canvas->CardV3Upgrade->ShowCards(
        [self] {
            if (self) self->ClosePanel();
        },
        nullptr);
}

// ---- maximum HP for a card removal ----

void UIPanelRest::ConfirmHPMaxRmvCard() {
    GameSessionData* s = Sess();
    if (!s) return;
    const size_t deck = s->CardBackpack ? s->CardBackpack->AllCards().size() : 0;
    const size_t floor = s->CharactorCategoryKey == "Wizard" ? 6 : 5;
    // The deck must be larger than the floor before the removal: a Wizard needs at least 7 cards,
    // others at least 6. A missing card backpack counts as 0 cards and is refused too.
    if (deck <= floor) return ShopUI::Alert("ui_alertTooFewCards");
    // With no removable card the HP would be paid for a list with nothing to choose.
    if (UICardV3Remove::Candidates(UICardV3Remove::ESearchRules::AllCards).empty())
        return ShopUI::Alert("ui_alertTooFewCards");
    std::string text = Tr("pmn_rest_confirm_hpmxForCardDel");
    LocTextUtil::ReplaceAll(text, "{{val}}", std::to_string(std::abs(GetRmvCardHPPercentPrice())));
    eng::Ref<UIPanelRest> self(this);
    ShopUI::Confirm(text, [self] {
        if (self) self->RmvCardForHPMax();
    });
}

void UIPanelRest::RmvCardForHPMax() {
    GameSessionData* s = Sess();
    UIGameCanvas* canvas = Canvas();
    // Tested before paying, so no maximum HP is taken when there is no screen to remove a card on.
    if (!s || !canvas || !canvas->CardV3Remove) return;
    LE_SessMaxHPPercent pay;
    // Read before the counter goes up, so the player pays the price named in the question; the
    // next removal gets the changed one. Payment comes before the card is chosen, and the stop
    // counts as used when the removal screen reports back.
    pay.Percent = GetRmvCardHPPercentPrice();
    pay.RunEffect();
    ++s->InSessStat.RestRmvCardCount;
    eng::Ref<UIPanelRest> self(this);
    canvas->CardV3Remove->ShowRemove(
        [self] {
            if (self) self->FinishAndLeave();
        },
        false, "", UICardV3Remove::ESearchRules::AllCards);
}

// ---- the healing item ----

void UIPanelRest::ConfirmGetMeat() {
    eng::Ref<UIPanelRest> self(this);
    ShopUI::Confirm(Tr("pmn_rest_confirm_meat"), [self] {
        if (self) self->GetMeatAndLeave();
    });
}

void UIPanelRest::GetMeatAndLeave() {
    const auto item =
        GameAPPGlobal::ItemV3Loader ? GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegenMid", false) : nullptr;
    UIGameCanvas* canvas = Canvas();
    if (!item) eng::Log::Warning("rest: no item \"item_hpRegenMid\"; the healing item is not given");
    // The same choice as for a discovered item: only a full backpack opens the removal screen.
    // Here no callback is given for declining, so the item and its count come only with the first
    // one.
    if (!item || HasFreeItemSlot() || !canvas || !canvas->ItemRmvSelection) return DoGetMeatAndLeave();
    eng::Ref<UIPanelRest> self(this);
    canvas->ItemRmvSelection->ShowSelection(
        item,
        [self] {
            if (self) self->DoGetMeatAndLeave();
        },
        false, nullptr);
}

void UIPanelRest::DoGetMeatAndLeave() {
    GameSessionData* s = Sess();
    if (s && s->ItemBackpack) s->ItemBackpack->AddItemToFreeSlot("item_hpRegenMid", true);
    // Counts toward the chapter limit that OnEnable tests when it decides on the button.
    if (NormalModeCtrl* run = PathMapRun::Run()) run->AddStatChapter(NormalModeCtrl::EStatChapter::RestKaoRouCnt, 1);
    FinishAndLeave();
}

// ---- the discovery ----

void UIPanelRest::ConfirmDiscover() {
    eng::Ref<UIPanelRest> self(this);
    ShopUI::Confirm(Tr("pmn_rest_confirm_discover"), [self] {
        if (self) self->DiscoverAndLeave();
    });
}

// Only opens the discovery; the leaving happens when its CloseMe calls FinishAndLeave on this
// panel.
void UIPanelRest::DiscoverAndLeave() {
    if (DiscoverInRest) DiscoverInRest->StartDiscover();
}

// ---- the hooded man's chat ----

std::string UIPanelRest::GetNextChatKey() const {
    GameProfileData* profile = PathMapRun::Profile();
    if (!profile) return {};
    // An empty key means no chat. The talk ends for good once the profile has met this boss, and
    // it does not begin until both bonfire stories have been played.
    if (profile->ProfileStat && profile->ProfileStat->HaveMetThisEnemy("e_boss_darkMage")) return {};
    if (!profile->IsThisStoryPlayed("BonefireJoke") || !profile->IsThisStoryPlayed("Bonefire2")) return {};
    return ShopUI::GetNextChatKey(keyBase, chatIdxSaveKey);
}

void UIPanelRest::RefreshChatBtn() {
    if (!GOChatBtn) return;
    PMN_Rest* node = Node();
    // A node visited more than once offers no chat. Without a node only the key decides.
    GOChatBtn->SetActive(!(node && node->visitCnt > 1) && !GetNextChatKey().empty());
}

void UIPanelRest::Chat() {
    // The key is worked out again at the press, as the profile may have changed since the button
    // was shown.
    if (GetNextChatKey().empty()) return;
    ShopUI::Chat(GOChatBtn.Get(), keyBase, chatIdxSaveKey);
}
