#include "game/ui_fight/hand/HandPlayerJoin.h"

#include "game/ui_fight/hand/HandClassCtrlJoin.h"

#include "game/cards/CardPlayHooks.h"
#include "game/cards/CardUsableFilters.h"
#include "game/cards/CardV3Actuator.h"
#include "game/combatants/ClassCtrlHooks.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/HighlightTiles.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/HandHooks.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"

namespace {
UICardPlayCtrlV3* FightHand() {
    auto* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
    return hand && hand->FSM ? hand : nullptr;
}
CardCtrlV3ST_Play* PlayState() {
    UICardPlayCtrlV3* hand = FightHand();
    return hand ? hand->FSM->GetStateObjByClass<CardCtrlV3ST_Play>() : nullptr;
}
CardCtrlV3ST_Draw* DrawState() {
    UICardPlayCtrlV3* hand = FightHand();
    return hand ? hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>() : nullptr;
}
Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}
void ShowTip(const std::string& key, float seconds) {
    if (UICardPlayCtrlV3* hand = FightHand()) hand->ShowTipKey(key, seconds);
}

// What a card play asks of the hand: the flight, the tip, the locks, the draw pile.
void JoinPlayToHand() {
    PlayerHooks::FlySelectedCards = [](int x, int y, std::function<void()> onEnd) {
        CardCtrlV3ST_Play* play = PlayState();
        if (!play) {
            if (onEnd) onEnd();
            return;
        }
        play->FlySelectedCards({x, y}, std::move(onEnd));
        if (UICardPlayCtrlV3* hand = FightHand(); hand && hand->BtnUnselectCards)
            hand->BtnUnselectCards->SetActive(false);
    };
    PlayerHooks::HideAllCardSlotLocksIfNotUsing = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->HideAllCardSlotLocksIfNotUsing();
    };
    PlayerHooks::ShowHandTip = ShowTip;
    CardPluginHooks::ShowTip = ShowTip;
    PlayerHooks::CanRandomDrawType = [](int amt, int type) {
        CardCtrlV3ST_Draw* draw = DrawState();
        return !draw || draw->CheckIfEnoughSPTypeToRandomDraw(amt, static_cast<ECardTypePickMethod>(type));
    };
    PlayerHooks::ExecuteCards = [](ActReleasePosPreview& p) { CardV3Actuator::ExecuteCards(p); };
    PlayerHooks::RefreshPlayerTodoAct = [] {
        UICardPlayCtrlV3* hand = FightHand();
        if (hand && hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play")
            if (CardCtrlV3ST_Play* play = PlayState()) play->RefreshPlayerTodoAct();
    };
    PlayerHooks::UnselectAllCardsAndItem = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->UnselectAllCards();
        if (PlayerHooks::ItemBarUnselectCurrItem) PlayerHooks::ItemBarUnselectCurrItem(false);
    };
    PlayerHooks::HandUnbindAllCardsEvents = [] {
        if (CardCtrlV3ST_Play* play = PlayState()) play->UnbindAllCardsEvents();
    };
    PlayerHooks::HandMarkSlotLocksUsed = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) {
            hand->SetLockAsUsed();
            hand->HideAllCardSlotLocksIfNotUsing();
        }
    };
    CardPlayHooks::InsertCardsToHand = [](CardPlayHooks::CardList cards, std::function<void()> onEnd) {
        if (CardCtrlV3ST_Draw* draw = DrawState()) draw->InsertCardsToHand(std::move(cards), std::move(onEnd), false);
    };
    CardPlayHooks::DrawSPTypeCardFromToDrawList = [](int amt, ECardTypePickMethod type) {
        CardCtrlV3ST_Draw* draw = DrawState();
        auto got = draw ? draw->DrawSPTypeCardFromToDrawList(amt, type) : std::nullopt;
        return got ? *got : CardPlayHooks::CardList{};
    };
    CardPlayHooks::OnDrawCardAnimEnd = [] {
        if (CardCtrlV3ST_Draw* draw = DrawState()) draw->OnDrawCardAnimEnd();
    };
    CardPlayHooks::SetHoldAfterDraw = [] {
        if (CardCtrlV3ST_Draw* draw = DrawState()) draw->SetHoldAfterDraw();
    };
    CardPlayHooks::BindAllCardsEvents = [] {
        if (CardCtrlV3ST_Play* play = PlayState()) play->BindAllCardsEvents();
    };
}

// What the hand asks of the player and of the card plug-ins.
void JoinHandToPlayerMembers() {
    HandHooks::TakeExtraToDrawCardAmt = [](Player* p) {
        const int n = p->ExtraToDrawCardAmt();
        p->SetExtraToDrawCardAmt(0);
        return n;
    };
    HandHooks::HasInitOnPlayStart = [](Player* p) { return p->HasInitOnPlayStart(); };
    HandHooks::HasTricksterCtrl = [](Player* p) { return p->TricksterCtrl != nullptr; };
    HandHooks::CurrentActMode = [](Player* p) {
        return p->ActionModeFSM ? p->ActionModeFSM->GetCurrentStateName() : std::string();
    };
    HandHooks::ChangeActMode = [](Player* p, const std::string& mode) {
        p->ChooseActionMode(mode == "PlrActMdST_CoreAction", mode == "PlrActMdST_UseItem");
    };
    HandHooks::PrepareCoreActAnew = [](Player* p) {
        p->UnregistAndDestroyAllHLZone();
        p->CancelAllCorePropPreview();
        p->GetReadyToDoCoreAct();
    };
    HandHooks::RightClickPlay = [](Player* p) {
        HSV3ZoneCtrl* zone = p->CoreActionPlacableHLZoneCtrl.Get();
        if (!zone) return false;
        HighlightSliceV3* slice = zone->GetHLSliceByCrdnt(p->LastCoreActPlacableAt);
        if (!slice) {
            const auto all = zone->GetAllInfoInSlices();
            if (all.size() != 1) return false;
            slice = zone->GetHLSliceByCrdnt(all.front().Crdnt);
        }
        if (!slice) return false;
        p->OnHoverCoreActPlacableDo(slice);
        p->OnClickCoreActPlacableDo(slice);
        return true;
    };
    HandHooks::CanUseByFilter = [](const std::string& cls, CardV3Define* card, Player* p,
                                   const std::vector<HandHooks::CardPtr>& hand,
                                   std::string& err) -> std::optional<bool> {
        auto filter = MakeByName::Make<CardUsableFilter>(cls, "CanUseByFilter", "CardUsableFilter");
        if (!filter) return std::nullopt;
        CardUsableFilter::ContextParams ctx;
        ctx.CardOwner = p;
        ctx.AllCardsInHand = hand;
        const bool ok = filter->CanUseThisCard(card, ctx);
        err = ctx.RefErrInfo;
        return ok;
    };
    HandHooks::RunExhaustDealer = [](const std::string& cls, const std::string& params, CardV3Define* card, Player* p) {
        auto dealer = MakeByName::Make<ICardV3PlayExtraDealer>(cls, "RunExhaustDealer", "TriggerEffectOnExhausted");
        if (!dealer) return false;
        dealer->ParseStrParams(params);
        // The dealer reads the card; it is not kept.
        dealer->DealCardPlay(std::shared_ptr<CardV3Define>(std::shared_ptr<CardV3Define>{}, card), p);
        return true;
    };
    CardPluginHooks::RunCoreAct = [] {
        if (Player* p = StagePlayer()) p->RunCoreAct();
    };
}
}  // namespace

void JoinHandToPlayer() {
    JoinPlayToHand();
    JoinHandToPlayerMembers();
    PlayerHooks::HandToDrawState = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->FSM->CheckAndChangeState("CardCtrlV3ST_Draw", true);
    };
    PlayerHooks::HandHoldAfterDraw = [] {
        if (UICardPlayCtrlV3* hand = FightHand())
            if (auto* draw = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>()) draw->SetHoldAfterDraw();
    };
    PlayerHooks::HandToPlayState = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->FSM->CheckAndChangeState("CardCtrlV3ST_Play", true);
    };
    PlayerHooks::HandToDiscardState = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    };
    PlayerHooks::HandSaveInterruptCards = [] {
        if (UICardPlayCtrlV3* hand = FightHand())
            if (auto* draw = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>()) draw->SaveInterruptCards();
    };
    PlayerHooks::HandFinishDiscardAnim = [] {
        UICardPlayCtrlV3* hand = FightHand();
        if (!hand || !hand->IsInCardAnim()) return;
        if (auto* discard = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Discard>()) discard->OnDiscardCardsAnimFinish();
    };
    PlayerHooks::HandInPlayStateWithNoSelection = [] {
        UICardPlayCtrlV3* hand = FightHand();
        return hand && hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play" && hand->IsNoCardSelected();
    };
    PlayerHooks::SelectedCardDefines = []() -> PlayerHooks::CardList {
        UICardPlayCtrlV3* hand = FightHand();
        return hand ? hand->GetAllSelectedCardDefines() : PlayerHooks::CardList{};
    };
    PlayerHooks::HandCards = []() -> PlayerHooks::CardList {
        UICardPlayCtrlV3* hand = FightHand();
        return hand ? hand->GetAllHandCardDefine() : PlayerHooks::CardList{};
    };
    PlayerHooks::AllMyCards = []() -> PlayerHooks::CardList {
        UICardPlayCtrlV3* hand = FightHand();
        return hand ? hand->GetAllMyCards(false) : PlayerHooks::CardList{};
    };
}

// The class controllers reach the piles and the hand through their own hooks.
void JoinHandToClassCtrls() {
    ClassCtrlHooks::DrawPile = []() -> ClassCtrlHooks::CardList* {
        UICardPlayCtrlV3* hand = FightHand();
        return hand ? &hand->ToDrawList : nullptr;
    };
    ClassCtrlHooks::DiscardPile = []() -> ClassCtrlHooks::CardList* {
        UICardPlayCtrlV3* hand = FightHand();
        return hand ? &hand->DiscardList : nullptr;
    };
    ClassCtrlHooks::RefreshAllHandCardsDisp = [] {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->RefreshAllHandCardsDisp();
    };
    ClassCtrlHooks::RefreshSelectedTotalEffect = [] {
        UICardPlayCtrlV3* hand = FightHand();
        if (auto* play = hand ? hand->FSM->GetStateObjByClass<CardCtrlV3ST_Play>() : nullptr)
            play->RefreshTotalEffectBySelectedCards();
    };
}
