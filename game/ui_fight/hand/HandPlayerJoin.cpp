#include "game/ui_fight/hand/HandPlayerJoin.h"

#include "game/combatants/Enemy.h"
#include "game/combatants/PlayerHooks.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"

namespace {
UICardPlayCtrlV3* FightHand() {
    auto* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
    return hand && hand->FSM ? hand : nullptr;
}
}  // namespace

void JoinHandToPlayer() {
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
