/*
 * Runs the player's hand of cards during a stage as a state machine: waiting, draw, using, folding
 * and back to waiting. Cards go from FetchList into unlocked hand slots and to FoldList when the
 * round ends, and FoldList refills FetchList once that is empty; a used hand card leaves both this
 * cycle and the backpack. OnStagePlayStartInit has to run first, since it builds the states and
 * slots and schedules InitCards. Draw, fold and card use hold IsInCardAnim while widgets move,
 * which blocks selection, and go on when the last tween completes. A slot destroys the widget it
 * holds, so a widget must be released from one slot before another takes it.
 */
#include "game/legacy/UIPlayCardCtrlV2.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/behaviour_series/ActorBehaviorMGR.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/legacy/LegacyBSStores.h"
#include "game/legacy/UIHelper.h"
#include "game/legacy/UIInPlayEqpChange.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_kit/KitSound.h"

namespace {
GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }
// Without a session both amounts are 0, so the hand gets no slots and the lock counter starts from
// nothing.
int HandSlotAmt() { return Sess() ? Sess()->StageHandCardSlotAmt : 0; }
int HandLockAmt() { return Sess() ? Sess()->StageHandCardLockAmt : 0; }

// Null when no stage runs or when its player thing is not a Creature, so callers have to test the
// result.
Creature* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Creature*>(stage->PlayerThing()) : nullptr;
}

eng::RectTransform* RectOf(UIPlayerBSCardObj* card) { return card ? eng::RectTransform::Of(card->gameObject()) : nullptr; }

void Destroy(UIPlayerBSCardObj* card) {
    // Accepts null and skips an object already being destroyed, so a slot and its card can go down
    // in the same teardown without a second destroy.
    if (card && !card->gameObject()->IsDestroying()) eng::Destroy(card->gameObject());
}

// done when the last started move completes, or at once when nothing moved.
void WhenLastEnds(eng::Tween* last, std::function<void()> done) {
    if (last)
        last->OnComplete(std::move(done));
    else
        done();
}

void SetText(const eng::Ref<eng::Text>& txt, int v) {
    if (txt) txt->text = std::to_string(v);
}

// A move of the widget's anchored height, ending at y.
eng::Tween* TweenY(UIPlayerBSCardObj* card, float y, float duration) {
    // The callbacks hold the bare transform, so the widget has to outlive the tween. Setting the
    // widget's object as target is what lets MoveCardY stop this move later by that object.
    eng::RectTransform* rt = RectOf(card);
    return eng::Tweens::To([rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, y,
                           duration)
        ->SetTarget(card->gameObject());
}
}  // namespace

// ---- slots ----

void UIPlayCardSlot::SetPlayerBSCard(UIPlayerBSCardObj* card, bool withSetPos) {
    // Setting the card already held keeps its widget, so a card can be placed again; a different
    // card or null destroys the old widget first.
    if (PlayerBSCardObj.Get() != card) DestroyPlayerBSCard();
    PlayerBSCardObj = card;
    // CloseHandGap passes false because it slides the widget over itself; placing it here would
    // make the card jump.
    if (!withSetPos || !card) return;
    SetUIPos(card->gameObject(), UIPosOf(gameObject()));
    const eng::Vec2 lay = eng::RectTransform::Of(gameObject())->anchoredPosition;
    const eng::Vec2 at = UIPosOf(gameObject());
    eng::Log::Info(name() + " resttrans POS:(" + std::to_string(lay.x) + ", " + std::to_string(lay.y) +
                   "), trans pos:(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
}

void UIPlayCardSlot::DestroyPlayerBSCard() {
    Destroy(PlayerBSCardObj.Get());
    PlayerBSCardObj = nullptr;
}

// Card widgets hang under CardsParent when that is set, not under the slot, so destroying the slot
// alone would leave its card on screen.
void UIPlayCardSlot::OnDestroy() { DestroyPlayerBSCard(); }

void UIPlayCardSlotEQP::SetPlayerBSCard(UIPlayerBSCardObj* card, bool withSetPos) {
    UIPlayCardSlot::SetPlayerBSCard(card, withSetPos);
    // The placeholder shows just while there is no equipment; InitCards passes null for an empty
    // kind to bring it up.
    if (NoEqpDispGO) NoEqpDispGO->SetActive(card == nullptr);
}

bool UIPlayCardSlotHandCard::IsLocked() const { return CardLock && CardLock->IsLocked(); }

void UIPlayCardSlotHandCard::SetLocked(bool locked) {
    // Returning on an unchanged state keeps the lock's sound from playing when CloseHandGap or a
    // card use sets a slot to the state it already has.
    if (!CardLock || CardLock->Locked == locked) return;
    if (locked)
        CardLock->SetLock();
    else
        CardLock->SetUnlock();
}

void UIPlayCardSlotHandCard::Update() {
    // The lock follows the slot's content each frame, so code that fills or empties a slot need
    // not touch its visibility.
    if (CardLock) CardLock->gameObject()->SetActive(PlayerBSCardObj.Get() != nullptr);
}

// ---- states ----

void CardCtrlSTDraw::Execute(UIPlayCardCtrlV2* entity) {
    lastRunEntity = entity;
    if (entity) entity->RunDraw();
}

void CardCtrlSTUsing::Execute(UIPlayCardCtrlV2* entity) {
    if (!entity) return;
    // Entering this state brings the unusable marks, both pile counters and the free lock count up
    // to date after a draw.
    entity->RefreshAllCardUsable();
    entity->RefreshFetchFoldCardCnt();
    entity->RefreshHandCardLockAmt();
}

void CardCtrlSTFolding::Execute(UIPlayCardCtrlV2* entity) {
    lastRunEntity = entity;
    if (entity) entity->RunFold();
}

// ---- the hand ----

std::function<void()> UIPlayCardCtrlV2::Later(std::function<void(UIPlayCardCtrlV2&)> fn) {
    // Wraps a delayed step so that it runs only if the hand still exists and no new stage has
    // started since. The generation is captured now: a callback made in generation 3 does nothing
    // once OnStagePlayStartInit has raised the counter to 4.
    eng::Ref<UIPlayCardCtrlV2> self(this);
    const int gen = fsmGeneration;
    return [self, gen, fn = std::move(fn)] {
        if (UIPlayCardCtrlV2* h = self.Get(); h && h->FSM && h->fsmGeneration == gen) fn(*h);
    };
}

void UIPlayCardCtrlV2::ChangeTo(const char* name) {
    if (FSM) FSM->ChangeState(name, true);
}

void UIPlayCardCtrlV2::OnStagePlayStartInit() {
    FSM = std::make_unique<CardCtrlFSM>(this);
    // Raised before the Later call below, so that InitCards carries the new number while callbacks
    // left from the previous stage are dropped.
    ++fsmGeneration;
    FSM->Register(std::make_unique<CardCtrlSTWaiting>());
    FSM->Register(std::make_unique<CardCtrlSTDraw>());
    FSM->Register(std::make_unique<CardCtrlSTUsing>());
    FSM->Register(std::make_unique<CardCtrlSTFolding>());
    // The slots come before the lock counter, because RefreshHandCardLockAmt counts locks over
    // CardSlots.
    ResetCardSlots();
    RefreshHandCardLockAmt();
    OnCardAnimEndRun = nullptr;
    if (InPlayEqpChangePanel) {
        // The panel keeps this callback, so it holds a Ref and tests it rather than relying on the
        // hand still being there.
        eng::Ref<UIPlayCardCtrlV2> self(this);
        InPlayEqpChangePanel->OnConfirmRun = [self](std::shared_ptr<PlayerBSCard> card) {
            if (self) self->OnChangeEQPCardConfirm(std::move(card));
        };
    }
    // A start repeated within the 0.05 delay replaces the pending call, so the cards are set up
    // once.
    CancelInvoke("InitCards");
    Invoke("InitCards", 0.05f, Later([](UIPlayCardCtrlV2& h) { h.InitCards(); }));
}

void UIPlayCardCtrlV2::ResetCardSlots() {
    // Equipment slots are fixed parts of the panel and lose just their card; hand slots are clones
    // and are destroyed whole, which takes their card through OnDestroy.
    for (auto& s : CardSlots) {
        if (!s) continue;
        if (dynamic_cast<UIPlayCardSlotEQP*>(s.Get()))
            s->DestroyPlayerBSCard();
        else
            eng::Destroy(s->gameObject());
    }
    CardSlots.clear();
    // The equipment slots come first and the hand slots follow from left to right by index. With
    // three equipment slots and a hand of 5, CardSlots ends up with 8 entries; code that needs
    // hand slots filters by type rather than by index.
    for (auto* s : {ShoeSlot.Get(), WeaponSlot.Get(), ArmorSlot.Get()})
        if (s) CardSlots.emplace_back(s);
    // The hand slots share the shoe slot's parent, so without a shoe slot or a template the hand
    // stays without slots.
    eng::GameObject* parent = ShoeSlot ? ShoeSlot->gameObject()->parent() : nullptr;
    if (!HandCardSlotTmplt || !parent) return;
    for (int i = 0; i < HandSlotAmt(); ++i) {
        eng::GameObject* go = eng::GameObject::Clone(HandCardSlotTmplt->gameObject(), parent);
        if (!go) continue;
        go->SetName("HandCardSlot_" + std::to_string(i));
        go->SetActive(true);
        if (auto* slot = go->GetComponent<UIPlayCardSlotHandCard>()) CardSlots.emplace_back(slot);
    }
    // The slots' places are read right after this.
    if (auto* layout = parent->GetComponent<eng::LayoutGroup>()) layout->Arrange();
}

void UIPlayCardCtrlV2::InitCards() {
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    EquipmentMGR* eqp = wbs ? wbs->EQP.get() : nullptr;
    // Null is passed for a kind that is not equipped, which clears the slot and shows its
    // placeholder.
    if (ShoeSlot) ShoeSlot->SetPlayerBSCard(eqp && eqp->EquipedShoe ? LoadPlayerBSCard(eqp->EquipedShoe) : nullptr, true);
    if (WeaponSlot)
        WeaponSlot->SetPlayerBSCard(eqp && eqp->EquipedWeapon ? LoadPlayerBSCard(eqp->EquipedWeapon) : nullptr, true);
    if (ArmorSlot)
        ArmorSlot->SetPlayerBSCard(eqp && eqp->EquipedArmor ? LoadPlayerBSCard(eqp->EquipedArmor) : nullptr, true);
    // Taken after the equipment cards are loaded, so that there is normally a child to measure.
    // Every later rise, drop and return is computed from this resting height, which is 0 when
    // CardsParent has no child.
    cardAnchorY = CardsParent && CardsParent->childCount() > 0
                      ? eng::RectTransform::Of(CardsParent->GetChild(0))->anchoredPosition.y
                      : 0;
    // Each stage starts with all non-equipment cards of the backpack in the fetch pile and an
    // empty fold pile.
    FetchList = wbs && wbs->BP ? wbs->BP->GetAllNoneEQPCards() : CardList{};
    FoldList.clear();
    RefreshFetchFoldCardCnt();
    if (!FetchList.empty()) {
        ChangeTo(kDraw);
        return;
    }
    // RunDraw would bind the events itself; with nothing to draw, the equipment cards have to be
    // bound here.
    BindAllCardEvent();
    ChangeTo(kUsing);
}

// Picks the cards first, then fills the unlocked slots and slides the widgets up. The using state
// is entered only when the last slide ends.
void UIPlayCardCtrlV2::RunDraw() {
    if (FetchList.empty() && FoldList.empty()) {
        ChangeTo(kUsing);
        return;
    }
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    const int backpackCards = wbs && wbs->BP ? static_cast<int>(wbs->BP->GetAllNoneEQPCards().size()) : 0;
    // Locked slots keep their cards, so only the others are filled. With 10 backpack cards, 5
    // slots and 2 locked, 3 are drawn; a count of 0 or less skips the loop.
    const int count = std::min(backpackCards, HandSlotAmt() - GetLockedAmt());
    CardList drawn;
    StageCtrl* stage = StageCtrl::Current();
    for (int i = 0; i < count; ++i) {
        // The refill happens in the middle of a draw if needed. With 2 cards to fetch, 4 folded
        // and a count of 3, two come from the old pile, then the 4 folded ones become the pile and
        // one of them is taken, leaving 3.
        if (FetchList.empty()) {
            FetchList = std::move(FoldList);
            FoldList = CardList{};
        }
        // Locked slots keep cards of the backpack out of both piles: the piles can run dry.
        if (FetchList.empty()) break;
        // The random pick stands unless a card listed by the stage is in the pile.
        int idx = RandomUtil::RandomIdx(static_cast<int>(FetchList.size()), false);
        if (stage) {
            auto& must = stage->MustGetInFirstDraw;
            // Each draw takes at most one listed card, the first one found in the pile, and
            // strikes it off the list so it is not forced again. Entries not in the pile stay for
            // a later draw. The break is needed because erase invalidates the iterator.
            for (auto m = must.begin(); m != must.end(); ++m) {
                auto at = std::find(FetchList.begin(), FetchList.end(), *m);
                if (at == FetchList.end()) continue;
                idx = static_cast<int>(at - FetchList.begin());
                must.erase(m);
                break;
            }
        }
        drawn.push_back(FetchList[idx]);
        FetchList.erase(FetchList.begin() + idx);
    }
    // Clears just the unlocked slots; a locked card keeps its widget and its place.
    DestroyAllNoneEQPCards(true);
    const auto free = GetAllHandCardSlots(true);
    for (size_t i = 0; i < drawn.size() && i < free.size(); ++i)
        free[i]->SetPlayerBSCard(LoadPlayerBSCard(drawn[i]), true);
    IsInCardAnim = true;
    eng::Tween* last = nullptr;
    for (size_t i = 0; i < free.size(); ++i) {
        UIPlayerBSCardObj* card = free[i]->PlayerBSCardObj.Get();
        if (!card) continue;
        // The card starts FadeYOffset below its resting height and rises to it. Delays grow with
        // the slot index and durations are equal, so the tween stored last is also the one that
        // ends last.
        RectOf(card)->anchoredPosition.y = cardAnchorY - FadeYOffset;
        last = TweenY(card, cardAnchorY, DrawDuration)
                   ->SetDelay(CardAnimInterval * static_cast<float>(i))
                   ->OnStart([] { PlayKitUISound("UI/Card/Draw"); });
    }
    BindAllCardEvent();
    RefreshFetchFoldCardCnt();
    // Input is released and the state changed together, in a callback that a new stage start
    // invalidates.
    auto done = Later([](UIPlayCardCtrlV2& h) {
        h.IsInCardAnim = false;
        h.ChangeTo(kUsing);
    });
    WhenLastEnds(last, std::move(done));
}

void UIPlayCardCtrlV2::RunFold() {
    // Done while the card is still in its slot, so its CleanSelectRun is called before the widget
    // goes.
    UnselectCurrCard();
    IsInCardAnim = true;
    eng::Tween* last = nullptr;
    // Locked slots are left out, so their cards stay in the hand for the next round and enter
    // neither pile.
    const auto slots = GetAllHandCardSlots(true);
    for (size_t i = 0; i < slots.size(); ++i) {
        UIPlayerBSCardObj* card = slots[i]->PlayerBSCardObj.Get();
        if (!card) continue;
        card->CanChangeDisp = false;
        last = TweenY(card, cardAnchorY - FadeYOffset, FoldDuration)
                   ->SetDelay(CardAnimInterval * static_cast<float>(i))
                   ->OnStart([] { PlayKitUISound("UI/Card/Fold"); });
    }
    auto done = Later([](UIPlayCardCtrlV2& h) {
        h.IsInCardAnim = false;
        // The cards enter the fold pile only after the animation. Each is pushed before its slot
        // destroys the widget, because the card is read through that widget.
        for (UIPlayCardSlotHandCard* s : h.GetAllHandCardSlots(true)) {
            UIPlayerBSCardObj* card = s->PlayerBSCardObj.Get();
            if (!card) continue;
            if (card->BasicDisp && card->BasicDisp->BSCard) h.FoldList.push_back(card->BasicDisp->BSCard);
            s->DestroyPlayerBSCard();
        }
        h.RefreshFetchFoldCardCnt();
        if (!h.InState(kWaiting)) h.ChangeTo(kWaiting);
    });
    WhenLastEnds(last, std::move(done));
}

// A round may start while the last hand is still sliding out. The flag then lets Update begin the
// draw as soon as the waiting state is reached; in any other state the call is only logged.
void UIPlayCardCtrlV2::OnPlayerRoundStartDo() {
    if (!gameObject()->activeInHierarchy()) return;
    waitingFoldingEnd = false;
    if (InState(kWaiting))
        ChangeTo(kDraw);
    else if (InState(kFolding))
        waitingFoldingEnd = true;
    else
        eng::Log::Info("Curr State Not Right:" + (FSM ? FSM->GetCurrentStateName() : std::string()));
}

void UIPlayCardCtrlV2::OnPlayerRoundEndDo() {
    if (gameObject()->activeInHierarchy() && FSM) ChangeTo(kFolding);
}

void UIPlayCardCtrlV2::Update() {
    StageCtrl* stage = StageCtrl::Current();
    if (InState(kUsing) && !ActorBehaviorMGR::HasSession() && !(stage && stage->hasStageEnd)) {
        // The stored action is moved out and cleared before it runs, so it runs once and may
        // itself store a new one for a later frame. It waits until no behaviour session is active
        // and the stage has not ended.
        auto run = std::move(OnCardAnimEndRun);
        OnCardAnimEndRun = nullptr;
        if (run) run();
        RefreshAllCardUsable();
    }
    if (waitingFoldingEnd && InState(kWaiting)) ChangeTo(kDraw);
}

// Adds a card gained during the stage. False means a null card, no backpack or a full one, and
// only the full one shows an alert; nothing has been changed in those cases.
bool UIPlayCardCtrlV2::PutNewToFetchListAndBackpack(std::shared_ptr<PlayerBSCard> bsCard) {
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    Backpack* bp = wbs ? wbs->BP.get() : nullptr;
    if (!bsCard || !bp) return false;
    if (!bp->CanPutIn(bsCard.get())) {
        ShowBSCardAlert("alert_tooHeavy");
        return false;
    }
    // Equipment goes to the backpack alone, since the fetch pile holds hand cards. The push comes
    // before AddCard because the move below empties bsCard.
    if (!dynamic_cast<PC_EQPCard*>(bsCard.get())) {
        FetchList.push_back(bsCard);
        RefreshFetchFoldCardCnt();
    }
    bp->AddCard(std::move(bsCard));
    return true;
}

bool UIPlayCardCtrlV2::IsPlayerRoundStep() const {
    StageCtrl* stage = StageCtrl::Current();
    // The step is recognised by its name, so renaming that step would leave every card
    // unselectable and the equipment panel closed.
    return stage && stage->RoundCtrl && stage->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep";
}

bool UIPlayCardCtrlV2::CanSelectAndUse(UIPlayerBSCardObj* card) const {
    // The one gate for hovering, clicking and SelectCardByBS: no animation, the using state, the
    // player's step, a card that reports itself usable and no running behaviour session.
    if (IsInCardAnim || !InState(kUsing) || !IsPlayerRoundStep()) return false;
    PlayerBSCard* bs = card && card->BasicDisp ? card->BasicDisp->BSCard.get() : nullptr;
    return bs && bs->CanUse() && !ActorBehaviorMGR::HasSession();
}

void UIPlayCardCtrlV2::MoveCardY(UIPlayerBSCardObj* card, float y, float duration) {
    if (!card) return;
    // Stops a move still under way first; otherwise two tweens would write the same height, for
    // instance when the pointer leaves during the rise.
    eng::Tweens::Kill(card->gameObject());
    TweenY(card, y, duration);
}

void UIPlayCardCtrlV2::OnSomeCardHovering(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    if (!card || card == CurrSelect.Get() || card == CurrHover.Get()) return;
    // The former card is lowered even if the new one cannot be used, so at most one card is
    // tracked as hovered.
    LeaveCurrentHover();
    if (!CanSelectAndUse(card)) return;
    if (card->BasicDisp) card->BasicDisp->ShowOutline();
    // A hovered card rises by 20 and a selected one by 50: at a resting height of -100 they stand
    // at -80 and -50.
    MoveCardY(card, cardAnchorY + 20, 0.1f);
    CurrHover = card;
}

void UIPlayCardCtrlV2::OnSomeCardLeaveHover(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    // A selected card stays raised when the pointer leaves it.
    if (card == CurrSelect.Get()) return;
    LeaveCurrentHover();
}

void UIPlayCardCtrlV2::LeaveThisHover(UIPlayerBSCardObj* card) {
    // A null card passes this test and still clears the current hover.
    if (card && card == CurrSelect.Get()) return;
    LeaveCurrentHover();
}

void UIPlayCardCtrlV2::LeaveCurrentHover() {
    UIPlayerBSCardObj* hover = CurrHover.Get();
    if (!hover) {
        CurrHover = nullptr;
        return;
    }
    MoveCardY(hover, cardAnchorY, 0.1f);
    if (hover->BasicDisp) hover->BasicDisp->HideOutline();
    CurrHover = nullptr;
}

void UIPlayCardCtrlV2::OnSomeCardSelect(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    if (!CanSelectAndUse(card)) return;
    // Read before UnselectCurrCard clears CurrSelect. A second click on the selected card
    // therefore only puts it back, while a click on another card moves the selection.
    const bool again = card == CurrSelect.Get();
    UnselectCurrCard();
    if (again) return;
    CurrSelect = card;
    if (card->BasicDisp) card->BasicDisp->ShowOutline();
    MoveCardY(card, cardAnchorY + 50, 0.3f);
    if (card->BasicDisp && card->BasicDisp->BSCard) card->BasicDisp->BSCard->OnSelectRun();
}

void UIPlayCardCtrlV2::UnselectCurrCard() {
    UIPlayerBSCardObj* sel = CurrSelect.Get();
    // Cleared before CleanSelectRun, so a nested call from there finds no selection and returns at
    // once.
    CurrSelect = nullptr;
    if (!sel) return;
    MoveCardY(sel, cardAnchorY, 0.3f);
    if (sel->BasicDisp && sel->BasicDisp->BSCard) sel->BasicDisp->BSCard->CleanSelectRun();
    // The outline remains while the card is still the hovered one.
    if (sel != CurrHover.Get() && sel->BasicDisp) sel->BasicDisp->HideOutline();
}

// Finds the card by identity, not by equal content, and goes through the click handler. The same
// gate applies, and calling it for the card already selected unselects it.
void UIPlayCardCtrlV2::SelectCardByBS(const PlayerBSCard* bsCard) {
    for (auto& s : CardSlots) {
        UIPlayerBSCardObj* card = s ? s->PlayerBSCardObj.Get() : nullptr;
        if (!card || !card->BasicDisp || card->BasicDisp->BSCard.get() != bsCard) continue;
        eng::PointerEventData e;
        OnSomeCardSelect(card, e);
        return;
    }
}

UIPlayCardSlotHandCard* UIPlayCardCtrlV2::HandSlotOf(const UIPlayerBSCardObj* card) const {
    // Looks through locked slots too and returns null for an equipment card. A null argument would
    // match the first empty slot, so pass a live card.
    for (UIPlayCardSlotHandCard* s : GetAllHandCardSlots(false))
        if (s->PlayerBSCardObj.Get() == card) return s;
    return nullptr;
}

// Finishes the use of the selected card. Equipment stays in its slot and only the closing steps
// run; a hand card leaves the backpack and its slot, fades out while rising, and CloseHandGap then
// destroys it.
void UIPlayCardCtrlV2::CheckAndKillCurrCard() {
    UIPlayerBSCardObj* sel = CurrSelect.Get();
    if (!sel) return;
    std::shared_ptr<PlayerBSCard> bs = sel->BasicDisp ? sel->BasicDisp->BSCard : nullptr;
    if (dynamic_cast<PC_EQPCard*>(bs.get())) {
        DealAfterCardUse();
        return;
    }
    // The widget stays on screen for the length of the animation and must not react to the pointer
    // any more.
    sel->OnHovering = nullptr;
    sel->OnLeaveHover = nullptr;
    sel->OnLeftClick = nullptr;
    sel->OnRightClick = nullptr;
    if (UIPlayCardSlotHandCard* slot = HandSlotOf(sel)) {
        WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
        if (wbs && wbs->BP) wbs->BP->Delete(bs.get());
        slot->SetLocked(false);
        // Released rather than destroyed, because the widget is still needed for the animation.
        // The card is not added to FoldList, so it does not come back in a later draw.
        slot->ReleasePlayerBSCard();
    }
    auto* group = sel->gameObject()->GetComponent<eng::CanvasGroup>();
    if (!group) group = sel->gameObject()->AddComponent<eng::CanvasGroup>();
    // Has to come before both tweens below: they share this target, so a later kill would stop the
    // fade as well.
    eng::Tweens::Kill(sel->gameObject());
    eng::Ref<eng::CanvasGroup> g(group);
    eng::Tweens::To([g] { return g ? g->alpha : 0.0f; },
                    [g](float a) {
                        if (g) g->alpha = a;
                    },
                    0.0f, 0.3f)
        ->SetTarget(sel->gameObject());
    const float y = RectOf(sel)->anchoredPosition.y;
    eng::Ref<UIPlayerBSCardObj> used(sel);
    // Stays set through CloseHandGap until DealAfterCardUse, so nothing can be selected while
    // slots change owners.
    IsInCardAnim = true;
    TweenY(sel, y + 150, 0.3f)->OnComplete([self = eng::Ref<UIPlayCardCtrlV2>(this), used] {
        if (self) self->CloseHandGap(used);
    });
}

// Moves each card behind the gap one slot to the left. From A, empty, B, C, card B goes to slot 1
// and C to slot 2, and slot 3 ends up empty.
void UIPlayCardCtrlV2::CloseHandGap(eng::Ref<UIPlayerBSCardObj> used) {
    const auto slots = GetAllHandCardSlots(false);
    bool passedEmpty = false;
    int k = 0;
    eng::Tween* last = nullptr;
    for (size_t i = 0; i < slots.size(); ++i) {
        UIPlayCardSlotHandCard* s = slots[i];
        UIPlayerBSCardObj* card = s->PlayerBSCardObj.Get();
        if (!card) {
            passedEmpty = true;
            continue;
        }
        if (!passedEmpty || i == 0) continue;
        UIPlayCardSlotHandCard* before = slots[i - 1];
        const bool locked = s->CardLock && s->CardLock->Locked;
        // Without this release, the next card moved into this slot would make SetPlayerBSCard
        // destroy the card that has just left it.
        s->ReleasePlayerBSCard();
        before->SetPlayerBSCard(card, false);
        // The lock travels with the card, and the slot it left is unlocked so that it counts as
        // free in the next draw.
        before->SetLocked(locked);
        s->SetLocked(false);
        eng::GameObject* go = card->gameObject();
        // Across to the slot; the height stays the cards' resting height.
        const eng::Vec2 to = UIPosOf(before->gameObject());
        last = eng::Tweens::To([go] { return UIPosOf(go); }, [go](eng::Vec2 v) { SetUIPos(go, v); },
                               eng::Vec2{to.x, UIPosOf(go).y}, 0.3f)
                   ->SetDelay(CardAnimInterval * static_cast<float>(k))
                   ->SetTarget(go);
        // Counts moved cards, not slots, so the first one starts without delay wherever the gap
        // was.
        ++k;
    }
    Destroy(used.Get());
    // The used widget is gone, so DealAfterCardUse finds no selection left to clean up.
    CurrSelect = nullptr;
    auto done = [self = eng::Ref<UIPlayCardCtrlV2>(this)] {
        if (self) self->DealAfterCardUse();
    };
    WhenLastEnds(last, std::move(done));
}

void UIPlayCardCtrlV2::DealAfterCardUse() {
    RefreshAllCardUsable();
    // For a used equipment card this is what lowers it again, as it is still selected at this
    // point.
    UnselectCurrCard();
    IsInCardAnim = false;
    RefreshHandCardLockAmt();
}

void UIPlayCardCtrlV2::CheckThisLockSwitch(UIPlayHandCardLock* cardLock) {
    if (!cardLock) return;
    if (cardLock->IsLocked()) {
        // SetUnlock plays "UI/Lock/Unlock".
        cardLock->SetUnlock();
        RefreshHandCardLockAmt();
        return;
    }
    if (CardSlots.empty()) return;
    if (GetLockedAmt() < HandLockAmt()) PlayKitUISound("UI/Lock/Lock");
    RefreshHandCardLockAmt();
}

// Returns the hand slots in order, leaving out equipment slots by type; CloseHandGap relies on
// that order to find the left neighbour.
std::vector<UIPlayCardSlotHandCard*> UIPlayCardCtrlV2::GetAllHandCardSlots(bool skipLocked) const {
    std::vector<UIPlayCardSlotHandCard*> out;
    for (auto& s : CardSlots) {
        auto* h = dynamic_cast<UIPlayCardSlotHandCard*>(s.Get());
        if (h && !(skipLocked && h->IsLocked())) out.push_back(h);
    }
    return out;
}

int UIPlayCardCtrlV2::GetLockedAmt() const {
    int n = 0;
    for (UIPlayCardSlotHandCard* s : GetAllHandCardSlots(false)) n += s->IsLocked();
    return n;
}

void UIPlayCardCtrlV2::DestroyAllNoneEQPCards(bool skipLocked) {
    for (UIPlayCardSlotHandCard* s : GetAllHandCardSlots(skipLocked)) s->DestroyPlayerBSCard();
}

UIPlayerBSCardObj* UIPlayCardCtrlV2::LoadPlayerBSCard(std::shared_ptr<PlayerBSCard> bsCard) {
    return UIHelper::LoadBSCardObj(std::move(bsCard), CardsParent ? CardsParent.Get() : gameObject());
}

// Has to run again whenever new widgets were loaded, as they come without these handlers. Handlers
// are assigned, so widgets already bound do not react twice, but InitBeforeUse is called again for
// every card in a slot.
void UIPlayCardCtrlV2::BindAllCardEvent() {
    eng::Ref<UIPlayCardCtrlV2> self(this);
    for (auto& s : CardSlots) {
        UIPlayerBSCardObj* card = s ? s->PlayerBSCardObj.Get() : nullptr;
        if (!card) continue;
        card->OnHovering = [self](UIPlayerBSCardObj* c, eng::PointerEventData& e) {
            if (self) self->OnSomeCardHovering(c, e);
        };
        card->OnLeaveHover = [self](UIPlayerBSCardObj* c, eng::PointerEventData& e) {
            if (self) self->OnSomeCardLeaveHover(c, e);
        };
        card->OnLeftClick = [self](UIPlayerBSCardObj* c, eng::PointerEventData& e) {
            if (self) self->OnSomeCardSelect(c, e);
        };
        card->OnShowDetailStart = [self](UIPlayerBSCardObj* c) {
            if (self) self->LeaveThisHover(c);
        };
        if (card->BasicDisp && card->BasicDisp->BSCard) card->BasicDisp->BSCard->InitBeforeUse();
    }
}

void UIPlayCardCtrlV2::RefreshAllCardUsable() {
    for (auto& s : CardSlots) {
        UIPlayerBSCardObj* card = s ? s->PlayerBSCardObj.Get() : nullptr;
        if (!card || !card->BasicDisp) continue;
        PlayerBSCard* bs = card->BasicDisp->BSCard.get();
        // Covers equipment as well as hand cards. A widget without a card counts as unusable, and
        // a card that turns unusable loses its hover and its selection here.
        if (bs && bs->CanUse()) {
            card->BasicDisp->HideUnusable();
            continue;
        }
        card->BasicDisp->ShowUnusable();
        if (card == CurrHover.Get()) LeaveCurrentHover();
        if (card == CurrSelect.Get()) UnselectCurrCard();
    }
}

void UIPlayCardCtrlV2::RefreshFetchFoldCardCnt() {
    SetText(TxtFetchCardCnt, static_cast<int>(FetchList.size()));
    SetText(TxtFoldCardCnt, static_cast<int>(FoldList.size()));
}

// Shows how many locks are still free, not how many are set: with a limit of 2 and one locked slot
// it reads 1.
void UIPlayCardCtrlV2::RefreshHandCardLockAmt() { SetText(TxtHandCardLockAmt, HandLockAmt() - GetLockedAmt()); }

// ---- the equipment change in play ----

bool UIPlayCardCtrlV2::CanOpenEQPChangePanel() const {
    if (IsInCardAnim || !InState(kUsing) || !IsPlayerRoundStep() || ActorBehaviorMGR::HasSession()) return false;
    Creature* player = FightPlayer();
    // At least one action point is required because a confirmed change costs one.
    return player && player->ActionPointCurr > 0;
}

void UIPlayCardCtrlV2::OpenEQPChange(E_BSCardType type) {
    if (!CanOpenEQPChangePanel()) return;
    UnselectCurrCard();
    if (InPlayEqpChangePanel) InPlayEqpChangePanel->ShowChangePanel(type);
}

void UIPlayCardCtrlV2::OnChangeEQPCardConfirm(std::shared_ptr<PlayerBSCard> card) {
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    if (!wbs || !card) return;
    UIPlayCardSlotEQP* slot = nullptr;
    if (auto shoe = std::dynamic_pointer_cast<PC_EQPShoeCard>(card)) {
        // The slot is chosen only if the switch succeeds, so a refused change returns below
        // without costing an action point or touching the widget.
        if (wbs->SwitchShoeInStage(shoe)) slot = ShoeSlot.Get();
    } else if (auto weapon = std::dynamic_pointer_cast<PC_EQPWeaponCard>(card)) {
        if (wbs->SwitchWeaponInStage(weapon)) slot = WeaponSlot.Get();
    } else if (auto armor = std::dynamic_pointer_cast<PC_EQPArmorCard>(card)) {
        if (wbs->SwitchArmorInStage(armor)) slot = ArmorSlot.Get();
    }
    if (!slot) return;
    if (Creature* player = FightPlayer()) player->CostActionPoint(1);
    // Replaces the old equipment's widget, and the new one then needs its handlers bound.
    slot->SetPlayerBSCard(LoadPlayerBSCard(card), true);
    BindAllCardEvent();
}

// Puts equipment on directly, without the checks of the change panel and without spending an
// action point, then updates the matching slot. A card of another kind changes nothing.
void UIPlayCardCtrlV2::ChangeEQPOutEvent(std::shared_ptr<PlayerBSCard> card) {
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    if (!wbs || !wbs->EQP || !card) return;
    UIPlayCardSlotEQP* slot = nullptr;
    if (auto shoe = std::dynamic_pointer_cast<PC_EQPShoeCard>(card)) {
        wbs->EQP->Equip(shoe);
        slot = ShoeSlot.Get();
    } else if (auto weapon = std::dynamic_pointer_cast<PC_EQPWeaponCard>(card)) {
        wbs->EQP->Equip(weapon);
        slot = WeaponSlot.Get();
    } else if (auto armor = std::dynamic_pointer_cast<PC_EQPArmorCard>(card)) {
        wbs->EQP->Equip(armor);
        slot = ArmorSlot.Get();
    }
    if (!slot) return;
    slot->SetPlayerBSCard(LoadPlayerBSCard(card), true);
    BindAllCardEvent();
}

void RegisterBSHandComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIPlayCardSlot>("UIPlayCardSlot");
    ComponentRegistry::Register<UIPlayCardSlotEQP>("UIPlayCardSlotEQP");
    ComponentRegistry::Register<UIPlayCardSlotHandCard>("UIPlayCardSlotHandCard");
    ComponentRegistry::Register<UIPlayCardCtrlV2>("UIPlayCardCtrlV2");
}
