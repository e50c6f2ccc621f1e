/*
 * Answers the requests that players, effects, holding states and class controllers make of the
 * fight screen, through small adapter objects returned by the accessor functions at the end. The
 * adapters hold no data: each call looks up the canvas, panel, hand and state again, so a missing
 * screen turns a request into nothing, false, none or a fixed default. Requests that animate take
 * a callback instead of waiting. A card flight first removes the card's slot from the hand, then
 * moves the widget, and on landing runs the callback before the slot goes back to its pool.
 */
#include "game/ui_fight/hand/HandPlayerJoin.h"

#include <algorithm>

#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LAStayDealersCount.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/ClassFightTable.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/PlayPreviews.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterThreatStart.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEA_PlantTimebomb.h"
#include "game/logic_effects/MakeByName.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/UICardInputTipCtrl.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/ChargePileUpgrade.h"
#include "game/ui_fight/panel/TricksterEditMenus.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"

namespace {
// Uses the canvas only if one exists already, so asking for the panel never creates UI. The result
// is null without a canvas, without a panel, or when the panel there is of another type; callers
// have to test it.
UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

// The component of a part of the fight panel held as a scene object, or none.
template <class T>
T* PanelPart(eng::Ref<eng::GameObject> UIPanelGamePlay::*part) {
    // The part is chosen by a pointer to member, such as &UIPanelGamePlay::TricksterEditTrapPanel,
    // so one lookup serves several menus. Panel, object and component are tested in turn, and the
    // first one missing gives null.
    UIPanelGamePlay* panel = FightPanel();
    eng::GameObject* go = panel ? (panel->*part).Get() : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

// A hand whose state machine is not there yet counts as no hand. That is why callers use hand->FSM
// after testing only the hand; dropping the FSM test here would break them.
UICardPlayCtrlV3* FightHand() {
    UIPanelGamePlay* panel = FightPanel();
    UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
    return hand && hand->FSM ? hand : nullptr;
}
// Returns the state object whether or not it is the current state. A caller that needs the hand to
// be in Play has to compare the current state's name as well, as RefreshPlayerTodoAct below does.
CardCtrlV3ST_Play* PlayState() {
    UICardPlayCtrlV3* hand = FightHand();
    return hand ? hand->FSM->GetStateObjByClass<CardCtrlV3ST_Play>() : nullptr;
}
CardCtrlV3ST_Draw* DrawState() {
    UICardPlayCtrlV3* hand = FightHand();
    return hand ? hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>() : nullptr;
}
// Null when there is no stage, or when the stage's player object is not a Player.
Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}
void ShowTip(const std::string& key, float seconds) {
    if (UICardPlayCtrlV3* hand = FightHand()) hand->ShowTipKey(key, seconds);
}

// Declared ahead because ScreenHandStates forwards to it, while its body stands after the
// adapters.
bool PrepareHoldCardSlot(const std::shared_ptr<CardV3Define>& card, float seconds);

// The holding-state dealers' and the logic effects' asks of the hand.
class ScreenHSHand final : public HSHand {
public:
    void RefreshHandCards() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->RefreshAllHandCardsDisp();
    }
    void DrawDefAuxCard() override {
        CardCtrlV3ST_Draw* draw = DrawState();
        // Asks for one card. A missing Draw state and a refused draw both end as none, and the
        // next line treats an empty list the same way, so nothing is inserted or bound unless a
        // card was really drawn.
        auto got = draw ? draw->DrawSPTypeCardFromToDrawList(1, ECardTypePickMethod::DefAux) : std::nullopt;
        if (!got || got->empty()) return;
        draw->InsertCardsToHand(
            std::move(*got),
            [] {
                // The state is looked up again instead of captured, because this runs when the
                // insert animation ends and the hand may be gone by then.
                if (CardCtrlV3ST_Draw* d = DrawState()) d->OnDrawCardAnimEnd();
            },
            false);
        // Binding follows the insertion so that the new card is among the cards that get their
        // handlers.
        if (CardCtrlV3ST_Play* play = PlayState()) play->BindAllCardsEvents();
    }
    void FreeVineEntangledCards() override {
        if (UICardPlayCtrlV3* hand = FightHand())
            for (UIPlayerCardV3* w : hand->GetAllHandCard())
                if (w->IsVineEntangled()) w->SetVineEntangled(false);
    }
    // Display only: the cards are shown flying from the given cell to the draw pile's position,
    // and no card list is changed here.
    void ShowCardsFlyToDrawPile(const std::vector<std::shared_ptr<CardV3Define>>& cards, ::Crdnt from) override {
        if (UICardInputTipCtrl* tip = UICardInputTipCtrl::OfFightPanel())
            tip->ShowCardInputTip(cards, from, UICardInputTipCtrl::DrawPilePos());
    }
};

// The player's and the round steps' asks of the hand.
class ScreenHandStates final : public HandStates {
public:
    bool Present() const override { return true; }
    void ToDrawState() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->FSM->CheckAndChangeState("CardCtrlV3ST_Draw", true);
    }
    void HoldAfterDraw() override {
        if (UICardPlayCtrlV3* hand = FightHand())
            if (auto* draw = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>()) draw->SetHoldAfterDraw();
    }
    void ToPlayState() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->FSM->CheckAndChangeState("CardCtrlV3ST_Play", true);
    }
    // Goes through ChangeState, while the Draw and Play requests above go through
    // CheckAndChangeState; keep that difference in mind before merging the three into one helper.
    void ToDiscardState() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    }
    void SaveInterruptCards() override {
        if (UICardPlayCtrlV3* hand = FightHand())
            if (auto* draw = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>()) draw->SaveInterruptCards();
    }
    // True only with a hand, in Play, with nothing selected; no hand gives false. The state is
    // compared as text, so a string that no longer equals the state's name still compiles and
    // simply answers false.
    bool InPlayStateWithNoSelection() const override {
        UICardPlayCtrlV3* hand = FightHand();
        return hand && hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play" && hand->IsNoCardSelected();
    }
    void UnbindAllCardsEvents() override {
        if (CardCtrlV3ST_Play* play = PlayState()) play->UnbindAllCardsEvents();
    }
    void FinishDiscardAnim() override {
        UICardPlayCtrlV3* hand = FightHand();
        // Outside a card animation the finish step is not run, so a caller may ask for it without
        // knowing whether the discard has already ended.
        if (!hand || !hand->IsInCardAnim()) return;
        if (auto* discard = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Discard>()) discard->OnDiscardCardsAnimFinish();
    }
    void MarkSlotLocksUsed() override {
        if (UICardPlayCtrlV3* hand = FightHand()) {
            // The locks are marked as used before the hide call, so the hide decides from the
            // updated state.
            hand->SetLockAsUsed();
            hand->HideAllCardSlotLocksIfNotUsing();
        }
    }
    bool PrepareHoldCardSlot(const std::shared_ptr<CardV3Define>& card, float seconds) override {
        // The leading :: picks the free function. Without it the name would resolve to this
        // method, which would call itself without end.
        return ::PrepareHoldCardSlot(card, seconds);
    }
    // Does nothing outside Play. RefreshSelectedTotalEffect below has no such test and reaches the
    // Play object in any state.
    void RefreshPlayerTodoAct() override {
        UICardPlayCtrlV3* hand = FightHand();
        if (hand && hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play")
            if (CardCtrlV3ST_Play* play = PlayState()) play->RefreshPlayerTodoAct();
    }
    void UnselectAllCardsAndItem() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->UnselectAllCards();
        // Outside the hand test on purpose of effect: the item selection is cleared even when
        // there is no hand on screen.
        FightItemBar::Get().UnselectCurrItem(false);
    }
    void HideAllCardSlotLocksIfNotUsing() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->HideAllCardSlotLocksIfNotUsing();
    }
    void ShowHandTip(const std::string& key, float seconds) override { ShowTip(key, seconds); }
    void RefreshAllHandCardsDisp() override {
        if (UICardPlayCtrlV3* hand = FightHand()) hand->RefreshAllHandCardsDisp();
    }
    void RefreshSelectedTotalEffect() override {
        UICardPlayCtrlV3* hand = FightHand();
        if (auto* play = hand ? hand->FSM->GetStateObjByClass<CardCtrlV3ST_Play>() : nullptr)
            play->RefreshTotalEffectBySelectedCards();
    }
};


// ---- The class controllers ----------------------------------------------------------------
// The joins read the starshield and trickster controllers only here, so the class mechanics'
// own controllers replace them at these few lines.

std::optional<CardFightQueries::Starshield> StarshieldOf(Creature* c) {
    // None means the creature is not a player or has no starshield controller, which callers can
    // tell apart from a controller whose counts are 0. The result is a copy of three values, so it
    // does not follow later changes and has to be asked for again.
    auto* p = dynamic_cast<Player*>(c);
    if (!p || !p->StarshieldCtrl) return std::nullopt;
    const StarshieldPlayerCtrl& s = *p->StarshieldCtrl;
    CardFightQueries::Starshield out;
    out.currCombo = s.CurrCombo();
    out.MaxCombo = s.MaxCombo;
    out.starEatCnt = s.StarEatCnt();
    return out;
}

std::optional<CardFightQueries::Trickster> TricksterOf(Creature* c) {
    auto* p = dynamic_cast<Player*>(c);
    if (!p || !p->TricksterCtrl) return std::nullopt;
    // Pairs the current threat with the value TricksterEffStartVal gives for the same controller,
    // both read in one call so that they belong together.
    return CardFightQueries::Trickster{p->TricksterCtrl->GetThreat(), TricksterEffStartVal(*p->TricksterCtrl)};
}

// The result says whether there was a controller to take the threat, not whether the value
// changed; a null player or one of another class gives false.
bool AddTricksterThreat(Player* p, int add) {
    if (!p || !p->TricksterCtrl) return false;
    p->TricksterCtrl->AddThreat(add);
    return true;
}

// ---- What the card refreshers, filters and pool ask of the hand and the player -------------

class ScreenCardFightQueries final : public CardFightQueries {
public:
    void RebuildTotalEffect() override {
        if (CardCtrlV3ST_Play* play = PlayState()) play->RefreshTotalEffectBySelectedCards();
    }
    // False without a hand or preview control, the same answer as for a preview that is present
    // but shows no target.
    bool IsTargetPreviewShown() override {
        UICardPlayCtrlV3* hand = FightHand();
        UITotalEffectPreviewCtrl* total = hand ? hand->TotalEffectPreviewCtrl.Get() : nullptr;
        return total && total->IsTargetShown();
    }
    std::optional<Starshield> StarshieldOf(Creature* c) override { return ::StarshieldOf(c); }
    std::optional<Trickster> TricksterOf(Creature* c) override { return ::TricksterOf(c); }
    // Looks the round number up among the recorded rounds. With rounds 2 and 4 recorded, asking
    // for 4 gives true and asking for 3 gives false. A creature that is not a player gives false.
    bool PlayedAttCardsInRound(Creature* c, int round) override {
        auto* p = dynamic_cast<Player*>(c);
        return p && p->RoundThatAttCardsPlay.count(round) > 0;
    }
    bool PlayedMultiAttCardsInRound(Creature* c, int round) override {
        auto* p = dynamic_cast<Player*>(c);
        return p && p->RoundThatMultiAttCardsPlay.count(round) > 0;
    }
    bool IsOffensivePlan(Enemy* e) override { return e && e->IsOffensivePlan(); }
};

// ---- What the holding states' dealers ask of the hand, the player and the enemies ----------

class ScreenHSFight final : public HSFight {
public:
    void RefreshEnemyPlan(Enemy* e) override {
        if (e) e->RefreshDispPlan();
    }
    bool AddTricksterThreat(Player* p, int add) override { return ::AddTricksterThreat(p, add); }
    // No card is involved here, so the dealer is run with a null card and must not depend on one.
    // The true or false answer is dropped, and the :: avoids calling this method again.
    void RunCardPlayExtraDealer(const std::string& cls, const std::string& params, Creature* owner) override {
        ::RunCardPlayExtraDealer(cls, params, nullptr, owner, "RunCardPlayExtraDealer", "holding-state dealer");
    }
    void SpawnLightningSpirit(::Crdnt at, int damage) override { OFTLightningSpirit::PlantAt(at, damage, false); }
};

// ---- What the creature effects ask of the hand ---------------------------------------------

// The widget flies down to the discard pile; it lands once, whether its tween ends or is killed
// with the widget, so the hand's animation flag always comes back.
// The slot of the card's widget leaves the hand's slots, the widget stops taking input and
// snapping; null (and nothing done) when the card has no widget in the hand.
UIPlayerCardV3* TakeOutForFlight(const std::shared_ptr<CardV3Define>& card, UICardPlayCtrlV3*& hand,
                                 UIPlayerCardV3Slot_PlayUI*& slot) {
    // Both out parameters are written before the widget is known to exist, so on a null return the
    // hand may be set and the slot may be set or null. Callers use them only after a non-null
    // return.
    hand = FightHand();
    slot = hand ? hand->GetSlotOfCardDefine(card.get()) : nullptr;
    UIPlayerCardV3* w = slot ? slot->PlayerCardV3.Get() : nullptr;
    if (!w) return nullptr;
    auto& slots = hand->CardSlots;
    UIPlayerCardV3Slot_PlayUI* s = slot;
    // Removal compares slot pointers, so other slots stay in their order. The slot is not returned
    // to its pool here: whoever starts the flight takes over that duty and fulfils it on landing.
    slots.erase(std::remove_if(slots.begin(), slots.end(), [s](const auto& r) { return r.Get() == s; }), slots.end());
    w->UnbindAllEvents();
    // A slot that kept pulling its widget would work against the flight tween, so the pull stops
    // before the caller starts one.
    slot->StopAdsorption();
    return w;
}

// A slot back in its pool may already hold another card: a landing acts only on the use it
// took the card out of.
UIPlayerCardV3Slot_PlayUI* SlotStillInUse(const eng::Ref<UIPlayerCardV3Slot_PlayUI>& slot, uint32_t use) {
    // Two tests are needed: the reference covers a slot that has been destroyed, the use number
    // one that has been recycled. A slot taken at use 4 that reads 5 on landing gives null, so the
    // card it now holds is left alone.
    UIPlayerCardV3Slot_PlayUI* s = slot.Get();
    return s && s->Use() == use ? s : nullptr;
}

void FlyHandCardToDiscard(const std::shared_ptr<CardV3Define>& card, std::function<void()> onLanded,
                          float endScale = 1.0f) {
    UICardPlayCtrlV3* hand = nullptr;
    UIPlayerCardV3Slot_PlayUI* slot = nullptr;
    UIPlayerCardV3* w = TakeOutForFlight(card, hand, slot);
    // With no widget there is nothing to animate, and the callback runs at once, before this
    // function returns. Callers must therefore have their own state ready before the call.
    if (!w) {
        if (onLanded) onLanded();
        return;
    }
    eng::RectTransform* rt = eng::RectTransform::Of(w->gameObject());
    eng::Ref<UIPlayerCardV3Slot_PlayUI> slotRef = slot;
    // The number is read at take-off and stored in the landing, where SlotStillInUse compares it
    // with the slot's number at that time.
    const uint32_t use = slot->Use();
    // Shared on purpose of the copies: the landing is handed to both OnComplete and OnKill, and
    // each copy must see that the other has already emptied the callback.
    auto landed = std::make_shared<std::function<void()>>(std::move(onLanded));
    auto land = [landed, slotRef, use] {
        if (!*landed) return;
        // The callback is moved out and the shared one set to null before it is run. A moved-from
        // std::function has no guaranteed state, so the explicit null is what makes a second
        // landing, even one started from inside the callback, return at the test above.
        auto done = std::move(*landed);
        *landed = nullptr;
        // Runs while the widget is still in its slot. Since the callback may itself cause the slot
        // to be reused, the use number is checked after it and not before.
        done();
        if (UIPlayerCardV3Slot_PlayUI* s = SlotStillInUse(slotRef, use)) {
            s->ReleasePlayerCardV3();
            s->ReturnToPool();
        }
    };
    // Only the vertical anchor position is tweened; the card keeps its horizontal place while it
    // sinks.
    eng::Tween* tw =
        eng::Tweens::To([rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; },
                        hand->CardDiscardAnchorY, hand->CardDiscardAnimDuration);
    // The tween is tied to the widget's object because its functions hold a raw pointer to that
    // object's transform.
    tw->SetTarget(w->gameObject());
    tw->OnComplete(land);
    // Needed beside OnComplete: a flight cut short still has to run the callback and give back the
    // slot.
    tw->OnKill(land);
    // An exact comparison works here because the default 1.0 arrives unchanged; the plain flight
    // then creates no scale tween at all.
    if (endScale != 1.0f) {
        eng::Transform* t = &w->transform();
        // Shrinking ends 0.05 before the move does, so the final size is reached before the
        // landing releases the widget. A move of 0.4 gives a shrink of 0.35, and a move of 0.03
        // gives 0 instead of a negative time.
        const float shrinkTime = std::max(0.0f, hand->CardDiscardAnimDuration - 0.05f);
        eng::Tween* sc = eng::Tweens::To([t] { return t->localScale().x; },
                                         [t](float v) { t->SetLocalScale({v, v}); }, endScale, shrinkTime);
        sc->SetTarget(w->gameObject());
    }
}

// The widget flies to the table's destroyed pile, shrinking on the way. The landing runs once,
// at the end of the move or when the widget goes first; it kills the widget's tweens, clears the
// hand's animation flag and destroys the slot.
void FlyHandCardToDestroyed(const std::shared_ptr<CardV3Define>& card, std::function<void()> onLanded) {
    UICardPlayCtrlV3* hand = nullptr;
    UIPlayerCardV3Slot_PlayUI* slot = nullptr;
    UIPlayerCardV3* w = TakeOutForFlight(card, hand, slot);
    if (!w) {
        if (onLanded) onLanded();
        return;
    }
    eng::GameObject* go = w->gameObject();
    // The widget's own position is the fallback target. If neither pile below is found the card
    // stays where it is, but the tween still runs and the landing still happens.
    eng::Vec2 to = UIPosOf(go);
    // The pile on the table comes first, with its world position converted to UI space; the hand's
    // PileDestroyed child is used only when that pile is absent and is already in UI space.
    if (CardStackOnDesktop* pile = TableStack(CardStackOnDesktop::EStackType::DestroyedStack))
        to = WorldToUIPos(pile->transform().position());
    else if (eng::GameObject* pileUI = hand->gameObject()->Find("PileDestroyed"))
        to = UIPosOf(pileUI);
    eng::Ref<UIPlayerCardV3Slot_PlayUI> slotRef = slot;
    const uint32_t use = slot->Use();
    // The landing can come after the hand or the widget has gone, so it holds references that it
    // tests and not raw pointers.
    eng::Ref<UICardPlayCtrlV3> handRef = hand;
    eng::Ref<eng::GameObject> goRef = go;
    auto landed = std::make_shared<std::function<void()>>(std::move(onLanded));
    auto land = [landed, slotRef, use, handRef, goRef] {
        if (!*landed) return;
        // Emptying the shared callback first matters more here than in the discard flight, because
        // the Kill below can set off the move's OnKill and enter this landing again; the second
        // entry finds null and returns.
        auto done = std::move(*landed);
        *landed = nullptr;
        done();
        // Also stops the shrink tween, which has its own duration and may still be running when
        // the move ends.
        if (eng::GameObject* g = goRef.Get()) eng::Tweens::Kill(g);
        // Cleared after the callback, so code run by the callback still finds the hand marked as
        // animating.
        if (UICardPlayCtrlV3* h = handRef.Get()) h->SetIsInCardAnim(false);
        if (UIPlayerCardV3Slot_PlayUI* s = SlotStillInUse(slotRef, use)) {
            s->DestroyPlayerCardV3();
            s->ReturnToPool();
        }
    };
    // Only this tween carries the landing. The shrink below has none, so the two durations can
    // differ without the card landing twice or early.
    eng::Tween* move = eng::Tweens::To([go] { return UIPosOf(go); }, [go](eng::Vec2 v) { SetUIPos(go, v); }, to,
                                       hand->CardDestroyFlyDuration);
    move->SetTarget(go);
    move->OnComplete(land);
    move->OnKill(land);
    eng::Transform* t = &w->transform();
    // Width and height get the same value, so the card keeps its proportions down to 0.3. The
    // target is the same object as the move's, which lets the one Kill in the landing stop both.
    eng::Tweens::To([t] { return t->localScale().x; }, [t](float v) { t->SetLocalScale({v, v}); }, 0.3f,
                    hand->CardDestroyShrinkDuration)
        ->SetTarget(go);
}

// The creature effects' and the card plug-ins' asks of the hand, its pick overlay and the player.
class ScreenEffectsHand final : public EffectsHand {
public:
    // Slots without a widget, or whose widget has no card, are left out, so the list can be
    // shorter than the hand's slots and an index in it is not a slot index.
    std::vector<Slot> HandSlots() override {
        std::vector<Slot> out;
        if (UICardPlayCtrlV3* hand = FightHand())
            for (UIPlayerCardV3Slot_PlayUI* s : hand->LiveSlots())
                if (UIPlayerCardV3* w = s->PlayerCardV3.Get(); w && w->CardDefine)
                    out.push_back({w->CardDefine, s->IsLocked()});
        return out;
    }
    CardList HandCardsOnScreen() override {
        UICardPlayCtrlV3* hand = FightHand();
        return hand ? hand->GetAllHandCardDefineSeq() : CardList{};
    }
    void FlyHandCardToDiscard(const CardPtr& card, std::function<void()> onLanded) override {
        ::FlyHandCardToDiscard(card, std::move(onLanded));
    }
    // The same flight as above with an end scale of 0.3, which is what turns on the extra scale
    // tween.
    void ShrinkHandCardToDiscard(const CardPtr& card, std::function<void()> onLanded) override {
        ::FlyHandCardToDiscard(card, std::move(onLanded), 0.3f);
    }
    void FlyHandCardToDestroyed(const CardPtr& card, std::function<void()> onLanded) override {
        ::FlyHandCardToDestroyed(card, std::move(onLanded));
    }
    void PlayDiscardPutAnim(int cardAmt, float delay) override {
        PlayTableStackAnim(CardStackOnDesktop::EStackType::DiscardStack, true, cardAmt, delay);
    }
    void DestroySlotsWithTheCards(const CardList& cards) override {
        UICardPlayCtrlV3* hand = FightHand();
        if (!hand) return;
        // The caller knows cards while the hand destroys by widget, so the cards are first matched
        // to widgets. The match is on the card object itself, so an equal copy finds nothing, and
        // cards not in the hand are skipped.
        std::vector<UIPlayerCardV3*> widgets;
        for (UIPlayerCardV3* w : hand->GetAllHandCard())
            if (std::find(cards.begin(), cards.end(), w->CardDefine) != cards.end()) widgets.push_back(w);
        hand->DestroySlotsWithTheCards(widgets);
    }
    bool IsInPlayState() override {
        UICardPlayCtrlV3* hand = FightHand();
        return hand && hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play";
    }
    void StartPick(const std::string& title, int amt, CardList cards, std::function<void(CardList)> onConfirm,
                   bool canLess, bool canCancel) override {
        UIPanelGamePlay* panel = FightPanel();
        // Without a panel or pick control the callback is dropped and the caller is not told.
        if (UICardPickCtrlUtil* pick = panel ? panel->CardPickCtrlUtil.Get() : nullptr)
            pick->StartPick(title, amt, cards, std::move(onConfirm), canLess, canCancel);
    }
    bool IsPickOpen() override {
        UIPanelGamePlay* panel = FightPanel();
        UICardPickCtrlUtil* pick = panel ? panel->CardPickCtrlUtil.Get() : nullptr;
        // Open means that the overlay's object is active; no control counts as closed.
        return pick && pick->gameObject()->activeSelf();
    }
    void HidePick() override {
        UIPanelGamePlay* panel = FightPanel();
        if (UICardPickCtrlUtil* pick = panel ? panel->CardPickCtrlUtil.Get() : nullptr) pick->HideCG();
    }
    void ShowTip(const std::string& key, float seconds) override { ::ShowTip(key, seconds); }
    void HideTip() override {
        UICardPlayCtrlV3* hand = FightHand();
        if (UICardPlayTip* tip = hand ? hand->CardPlayTip.Get() : nullptr) tip->HideTip();
    }
    // Does nothing unless the panel, its upgrade object and the picker component on that object
    // are all there.
    void ShowChargePileUpgrade(::Crdnt at, const Param3Types& param) override {
        UIPanelGamePlay* panel = FightPanel();
        eng::GameObject* go = panel ? panel->ChargePileUpgradeCtrl.Get() : nullptr;
        if (auto* picker = go ? go->GetComponent<UIChargePileUpgradeCtrl>() : nullptr) picker->ShowUpgradeAt(at, param);
    }
    void RunCoreAct() override {
        if (Player* p = StagePlayer()) p->RunCoreAct();
    }
    bool AskItemReplacement(std::shared_ptr<ItemsV3Define> item, std::function<void()> onConfirm) override {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        UIItemRmvSelection* replace = canvas ? canvas->ItemRmvSelection.Get() : nullptr;
        // False tells the caller that no question was shown and onConfirm will not run, so it has
        // to go on by itself. True means only that the question is open, not that it was answered.
        if (!replace) return false;
        replace->ShowSelection(std::move(item), std::move(onConfirm), true, nullptr);
        return true;
    }
    bool ChooseDirection(OnFloorThing* at, std::function<void(std::optional<EAxisDirection>)> onChosen) override {
        auto* picker = PanelPart<UITricksterTriggerDirectional>(&UIPanelGamePlay::TricksterTriggerDirectional);
        if (!picker) return false;
        // Adapts the picker's callback to the caller's: the floor thing is dropped and the
        // direction passed on, so an answer given from here always holds a direction. An empty
        // callback is tolerated.
        picker->OpenAndChooseDirection(at, [answer = std::move(onChosen)](OnFloorThing*, EAxisDirection dir) {
            if (answer) answer(dir);
        });
        return true;
    }
    bool ShowTricksterEditMenu(TricksterEditConf* tec, std::function<void()> onConfirm,
                               std::function<void()> onCancel) override {
        auto* menu = PanelPart<UITricksterEditTrapPanel>(&UIPanelGamePlay::TricksterEditTrapPanel);
        // As with the other menus, false means that neither callback will be called; after true
        // the outcome comes through one of the callbacks handed to the menu.
        if (!menu) return false;
        menu->ShowEditMenu(tec, std::move(onConfirm), std::move(onCancel));
        return true;
    }
    bool ShowTricksterNaturePwrMenu(TricksterNaturePwrConf* tnpc, int extra, std::function<void()> onConfirm,
                                    std::function<void()> onCancel) override {
        auto* menu = PanelPart<UITricksterNaturePwr>(&UIPanelGamePlay::TricksterNaturePwr);
        if (!menu) return false;
        menu->ShowMenu(tnpc, extra, std::move(onConfirm), std::move(onCancel));
        return true;
    }
    void RefreshItemSlots() override {
        UIPanelGamePlay* panel = FightPanel();
        if (panel && panel->ItemUsageCtrl) panel->ItemUsageCtrl->RefreshSlots();
    }
    bool ShowListPicker(const std::string& title, const std::string& confirmTxt, const CardList& cards,
                        std::function<void(const CardPtr&)> onConfirm, bool canCancel,
                        bool canRClickViewUpgrade) override {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        UICardV3ListPicker* picker = canvas ? canvas->CardV3ListPicker.Get() : nullptr;
        if (!picker) return false;
        // The choices are gathered in a parameter object that is moved into the picker, while the
        // cards travel separately as a pointer to the caller's list.
        UICardV3ListPicker::PickMethodParams params;
        params.TxtTitle = title;
        params.CanRClickViewUpgrade = canRClickViewUpgrade;
        params.TxtOnConfirm = confirmTxt;
        params.OnConfirmCardDo = std::move(onConfirm);
        params.CanCancel = canCancel;
        picker->ShowToPick(std::move(params), &cards);
        return true;
    }
    void ShowBlockingAlert(const std::string& text, float stay, float fadeIn, float fadeOut) override {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        if (UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr)
            alerts->ShowAlert(text, true, stay, fadeIn, fadeOut);
    }
    float ShowCardDropToFloorTip(const std::vector<CardDrop>& drops, eng::Vec2 from) override {
        UICardInputTipCtrl* tip = UICardInputTipCtrl::OfFightPanel();
        // With no tip display nothing is shown and the answer is 0.1, not zero.
        if (!tip) return 0.1f;
        std::vector<UICardInputTipCtrl::CardDropParam> params;
        for (const CardDrop& d : drops) params.push_back({d.Card, d.To});
        // The third argument is the start point raised by 0.8 in y: a start of (2, 1) gives (2,
        // 1.8).
        return tip->ShowCardDropToFloorTip(params, from, from + eng::Vec2{0, 0.8f});
    }
    void ShowDiscardToDestroyedTip(const CardList& cards, eng::Vec2 stay) override {
        UICardInputTipCtrl* tip = UICardInputTipCtrl::OfFightPanel();
        CardStackOnDesktop* from = TableStack(CardStackOnDesktop::EStackType::DiscardStack);
        CardStackOnDesktop* to = TableStack(CardStackOnDesktop::EStackType::DestroyedStack);
        // All three are needed, the display and both table piles, since the piles' positions are
        // the two ends of the path; if one is missing nothing is shown.
        if (tip && from && to)
            tip->ShowCardMigrateTip(cards, from->gameObject()->transform().position(), stay,
                                    to->gameObject()->transform().position());
    }
};

// The player step's hold-on-end-turn card: its slot stops pulling and the card shakes.
bool PrepareHoldCardSlot(const std::shared_ptr<CardV3Define>& card, float seconds) {
    UICardPlayCtrlV3* hand = FightHand();
    UIPlayerCardV3Slot_PlayUI* slot = hand && card ? hand->GetSlotOfCardDefine(card.get()) : nullptr;
    // False for no hand, a null card or a card that has no slot in the hand.
    if (!slot) return false;
    slot->StopAdsorption();
    if (UIPlayerCardV3* w = slot->PlayerCardV3.Get())
        eng::Tweens::DOShakePosition(w->gameObject(), seconds, {60, 60}, 20, 90, false);
    // True means that the slot was found and stopped. It is returned even when the slot has no
    // widget to shake, so it does not promise a visible animation.
    return true;
}
// ---- The previews of a card play on the fight screen ----------------------------------------

ActorHUDCtrl* HUDOf(Creature* c) { return c ? c->ActorHUD.Get() : nullptr; }

class FightScreenPlayPreviews : public PlayPreviews {
public:
    void RequestHUDProps(Creature* c, bool show) override {
        // A null creature and a creature without a HUD are both skipped through HUDOf, so callers
        // need not test for either.
        if (ActorHUDCtrl* hud = HUDOf(c)) show ? hud->ReqShowProps() : hud->ReqHideProps();
    }
    void ShowPropPreview(Creature* c, int hp, int def, bool willDie) override {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->ShowPropChangePreview(hp, def, willDie);
    }
    void HidePropPreview(Creature* c) override {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->HideAllPreview();
    }
    void PreviewAPCost(int cost) override {
        UIPanelGamePlay* panel = FightPanel();
        if (UIAPDispCtrl* bar = panel ? panel->PlayerAPBar.Get() : nullptr) bar->PreviewCost(cost);
    }
    void PreviewThreat(int threat, bool takesEffect, int change, bool changeTakesEffect) override {
        UIPanelGamePlay* panel = FightPanel();
        UIThreatDispCtrl* disp = panel ? panel->PlayerThreatDisp.Get() : nullptr;
        if (!disp) return;
        // The current amount is set before the change is previewed, so the preview is laid over
        // up-to-date numbers.
        disp->RefreshAmt(threat, takesEffect);
        disp->PreviewChange(change, changeTakesEffect);
    }
    void HideTotalEffectPreview() override {
        UICardPlayCtrlV3* hand = FightHand();
        if (UITotalEffectPreviewCtrl* total = hand ? hand->TotalEffectPreviewCtrl.Get() : nullptr) total->HideAll();
    }
};

}  // namespace

// The object is a function-local static: it is built on the first call, and each later call
// returns the same one. The accessors below work the same way.
PlayPreviews& FightScreenPreviews() {
    static FightScreenPlayPreviews previews;
    return previews;
}

// Makes a card-play extra dealer by class name and runs it with its parameters; false when the
// class makes nothing (one warning, once per name and hook).
bool RunCardPlayExtraDealer(const std::string& cls, const std::string& params, CardV3Define* card, Creature* owner,
                    const char* hook, const char* field) {
    auto dealer = MakeByName::Make<ICardV3PlayExtraDealer>(cls, hook, field);
    // Leaves before any parameter is parsed, so a class that cannot be made has no effect beyond
    // the warning.
    if (!dealer) return false;
    // Parameters are parsed before the deal, which may depend on them. The card is then wrapped in
    // a shared_ptr that shares ownership with nothing, so releasing it never deletes the card. The
    // caller must keep the card alive during the call, and a dealer must not store the pointer for
    // later. A null card arrives as a null pointer.
    dealer->ParseStrParams(params);
    // The dealer reads the card; it is not kept.
    dealer->DealCardPlay(std::shared_ptr<CardV3Define>(std::shared_ptr<CardV3Define>{}, card), owner);
    return true;
}

void JoinHandToPlayer() {
}

// The class controllers' asks of the fight table: the trickster's compass display.
class ScreenClassTable final : public ClassFightTable {
public:
    // Skipped without a stage or when the stage has no compass.
    void RefreshLuopanDisp() override {
        if (StageCtrl* stage = StageCtrl::Current(); stage && stage->Luopan) stage->Luopan->RefreshDisp();
    }
    // The combo lives in the compass artifact's stay dealer for the fight.
    int LuopanComboExtraDamage() override {
        const auto* combo = StayDealerOfRun<LASD_LuopanCombo>(kLuopanCombo);
        // Without the compass artifact's dealer in the run the extra damage is 0, so callers can
        // add the result unconditionally.
        return combo ? combo->GetExtraDamage() : 0;
    }
    void LuopanComboCount(bool hit) override {
        auto* combo = StayDealerOfRun<LASD_LuopanCombo>(kLuopanCombo);
        if (!combo) return;
        // A hit extends the combo and a miss clears it; without the dealer neither is recorded.
        if (hit)
            combo->AddCombo();
        else
            combo->CleanCombo();
    }

private:
    // One key for both the damage query and the counting, so that they reach the same dealer; it
    // has to equal the name the dealer is registered under.
    static constexpr const char* kLuopanCombo = "la_c3_boss_luopanCombo";
};

ClassFightTable& FightScreenClassTable() {
    static ScreenClassTable table;
    return table;
}

HSHand& FightScreenHSHand() {
    static ScreenHSHand hand;
    return hand;
}

HSFight& FightScreenHSFight() {
    static ScreenHSFight fight;
    return fight;
}

CardFightQueries& FightScreenCardQueries() {
    static ScreenCardFightQueries queries;
    return queries;
}

EffectsHand& FightScreenEffectsHand() {
    static ScreenEffectsHand hand;
    return hand;
}

// The reference can be kept from one fight to the next: the object stores no pointer to a hand and
// finds the present one on each call.
HandStates& FightScreenHandStates() {
    static ScreenHandStates states;
    return states;
}
