/*
 * Keeps the player's hand during a fight: slots laid out in a row, the card widgets standing on
 * them, and the state machine that draws, plays and discards them. ResetBeforePlay must run before
 * the draw, insert and selection methods have any states to work with; it clears the hand, resets
 * the piles, builds the machine and preloads widgets and pictures. From then on Update drives the
 * current state each frame, and many public methods simply forward to the state that owns the
 * work. CardSlots is the source for what is in the hand, and HandChanged copies it to the
 * FightDeck, which holds the piles. Update also watches the destroyed pile and runs the exhaust
 * effects of cards that have just joined it.
 */
#include "game/cards/FightDeck.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/HandPlayerJoin.h"
#include "game/ui_fight/hand/UICardInputTipCtrl.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"

namespace {
// Finds a state by its class, whether or not it is the current one. Before ResetBeforePlay has
// built the machine the result is null, which is why callers test it before use.
template <class T>
T* StateOf(const UICardPlayCtrlV3& c) {
    return c.FSM ? c.FSM->GetStateObjByClass<T>() : nullptr;
}
}  // namespace

// The running fight's deck wins; ownDeck_ stands in when there is none. The choice is made afresh
// at each call, so a reference kept across the start or end of a fight may name the wrong deck.
FightDeck& UICardPlayCtrlV3::Deck() {
    FightDeck* deck = FightDeck::Current();
    return deck ? *deck : ownDeck_;
}

// Rebuilds the deck's Hand from the slots rather than patching it, so it must follow every change
// to CardSlots. Slots without a card add nothing.
void UICardPlayCtrlV3::HandChanged() { Deck().Hand = GetAllHandCardDefine(); }

void UICardPlayCtrlV3::OnDrawCardAnimEnd() {
    if (auto* draw = StateOf<CardCtrlV3ST_Draw>(*this)) draw->OnDrawCardAnimEnd();
}

void UICardPlayCtrlV3::SetHoldAfterDraw() {
    if (auto* draw = StateOf<CardCtrlV3ST_Draw>(*this)) draw->SetHoldAfterDraw();
}

void UICardPlayCtrlV3::BindAllCardsEvents() {
    if (auto* play = StateOf<CardCtrlV3ST_Play>(*this)) play->BindAllCardsEvents();
}

// The end of an insertion of the rules' own: no draw end, the hand's state stays where it is.
void UICardPlayCtrlV3::SetCardAnimFinish() {
    // The flag is cleared before the events are bound, so the faces have been refreshed by the
    // time the cards take input again. In another state nothing is bound here.
    if (!FSM) return;
    SetIsInCardAnim(false);
    if (FSM->GetCurrentStateName() == "CardCtrlV3ST_Play") BindAllCardsEvents();
}

void UICardPlayCtrlV3::OnDestroy() {
    // The deck that was given this view at the last reset may be the fight's or the own one, so
    // both are checked. A deck that already points to another view is left alone.
    for (FightDeck* deck : {FightDeck::Current(), &ownDeck_})
        if (deck && deck->view == this) deck->view = nullptr;
}

void UICardPlayCtrlV3::InsertCardsToHand(CardList cards, std::function<void()> endDo) {
    auto* draw = StateOf<CardCtrlV3ST_Draw>(*this);
    if (!draw) return;
    draw->InsertCardsToHand(std::move(cards), std::move(endDo), false);
}

void UICardPlayCtrlV3::FlySelectedCards(::Crdnt at, std::function<void()> onEnd) {
    auto* play = StateOf<CardCtrlV3ST_Play>(*this);
    // With no play state there is nothing to fly, yet onEnd still runs at once, so a caller
    // waiting on it can go on.
    if (!play) {
        if (onEnd) onEnd();
        return;
    }
    play->FlySelectedCards(at, std::move(onEnd));
    if (BtnUnselectCards) BtnUnselectCards->SetActive(false);
}

Player* UICardPlayCtrlV3::CurrPlayer() {
    StageCtrl* s = StageCtrl::Current();
    // Gives null both without a stage and when the stage's PlayerRuntime is not a Player, so
    // callers need a single test.
    return s ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
}

// Fills in only the references that are still empty, so anything wired beforehand is kept. The
// effect preview is looked up first and built under the hand only if the lookup finds none.
void UICardPlayCtrlV3::Awake() {
    eng::GameObject* go = gameObject();
    if (!SlotsParent) SlotsParent = go->Find("Slots");
    if (!CardsParent) CardsParent = go->Find("Cards");
    if (!FullCardDispParent) FullCardDispParent = go->Find("FullCards");
    if (!SlotHoriLayoutGroup && SlotsParent)
        SlotHoriLayoutGroup = SlotsParent->GetComponent<eng::HorizontalLayoutGroup>();
    if (!CardPlayTip) CardPlayTip = go->FindComponent<UICardPlayTip>("CardPlayTip");
    if (!BtnUnselectCards) BtnUnselectCards = go->Find("BtnUnselectCards");
    if (!TotalEffectPreviewCtrl)
        TotalEffectPreviewCtrl = go->FindComponent<UITotalEffectPreviewCtrl>("TotalEffectPreview");
    if (!TotalEffectPreviewCtrl) TotalEffectPreviewCtrl = UITotalEffectPreviewCtrl::BuildUnder(go);
    if (SlotsParent && !SlotHoriLayoutGroup) {
        // Forced expansion is off so that the row does not stretch the slots over the free width;
        // the gaps then come from the spacing that Update sets.
        auto* row = SlotsParent->AddComponent<eng::HorizontalLayoutGroup>();
        row->childAlignment = eng::TextAnchor::MiddleCenter;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        SlotHoriLayoutGroup = row;
    }
    if (auto* btn = BtnUnselectCards ? BtnUnselectCards->GetComponent<eng::Button>() : nullptr) {
        // The listener holds a Ref instead of a bare pointer, so a click that comes after this
        // component is gone finds null and does nothing.
        eng::Ref<UICardPlayCtrlV3> self(this);
        btn->onClick.AddListener([self] {
            if (auto* h = self.Get()) h->UnselectAllCards();
        });
    }
}

void UICardPlayCtrlV3::OnEnable() {
    if (GameCameraCtrl* cam = GameCameraCtrl::Existing()) {
        eng::GameObject* c = cam->gameObject();
        c->transform().SetPosition({0, 0});
    }
}

void UICardPlayCtrlV3::SetIsInCardAnim(bool v) {
    eng::Log::Info(std::string("IsInCardAnim = ") + (v ? "true" : "false"));
    // Refreshes the faces only when an animation really ends, that is on the change from true to
    // false; a repeated false costs nothing. The refresh runs while isInCardAnim is still true, as
    // the flag is written on the next line.
    if (!v && isInCardAnim) RefreshAllHandCardsDisp();
    isInCardAnim = v;
    if (StageCtrl* s = StageCtrl::Current()) s->IsHandInCardAnim = v;
}

// Leaves out references whose slot no longer exists. The result is a separate list, so callers can
// release slots or change CardSlots while walking it.
std::vector<UIPlayerCardV3Slot_PlayUI*> UICardPlayCtrlV3::LiveSlots() const {
    std::vector<UIPlayerCardV3Slot_PlayUI*> out;
    out.reserve(CardSlots.size());
    for (const auto& s : CardSlots)
        if (s) out.push_back(s.Get());
    return out;
}

// Runs a relayout and then puts each card back at the same distance from its slot, so cards that
// are raised or in mid-move keep their offset. The distance is stored in the hand's own units
// because the canvas scale may change: a card 30 above its slot at scale 2 is stored as 15, and at
// a new scale of 3 it is placed 45 above. The relayout must not destroy slots, since bare pointers
// to them are held across it.
void UICardPlayCtrlV3::KeepCardsOnSlotsThrough(const std::function<void()>& relayout) {
    struct Stood {
        UIPlayerCardV3Slot_PlayUI* slot;
        eng::Vec2 offset;  // from the slot, in the hand's own units
    };
    auto handScale = [this] { return eng::RectTransform::Of(gameObject())->toCanvas().scale; };
    // Layout may still be pending, so it is settled before measuring, and again after the
    // relayout; otherwise the positions read would be those of the earlier layout.
    eng::Canvas::ForceUpdateCanvases();
    const eng::Vec2 before = handScale();
    std::vector<Stood> stood;
    for (UIPlayerCardV3Slot_PlayUI* s : LiveSlots())
        if (UIPlayerCardV3* card = s->PlayerCardV3.Get()) {
            const eng::Vec2 d = UIPosOf(card->gameObject()) - UIPosOf(s->gameObject());
            // A scale of zero on an axis would divide by zero, so the offset on that axis becomes
            // 0 and the card lands level with its slot there.
            stood.push_back({s, {before.x != 0 ? d.x / before.x : 0, before.y != 0 ? d.y / before.y : 0}});
        }
    relayout();
    eng::Canvas::ForceUpdateCanvases();
    const eng::Vec2 after = handScale();
    for (const Stood& st : stood)
        if (UIPlayerCardV3* card = st.slot->PlayerCardV3.Get())
            SetUIPos(card->gameObject(),
                     UIPosOf(st.slot->gameObject()) + eng::Vec2{st.offset.x * after.x, st.offset.y * after.y});
    if (auto* play = StateOf<CardCtrlV3ST_Play>(*this)) {
        // The rest height of an unselected card.
        for (UIPlayerCardV3* card : GetAllHandCard())
            if (!play->IsInSelectedList(card)) {
                // One card is enough, as the unselected ones share a rest height. If every card is
                // selected, nothing is measured and the earlier height stays.
                play->MeasureRest(card);
                break;
            }
    }
}

// The viewer set on this component comes first, then the one on the canvas; the result can be null
// when neither exists.
UICardListDispV3* UICardPlayCtrlV3::ListDisp() const {
    return CardListDisp ? CardListDisp.Get() : CanvasCardListDisp();
}

// Starts the hand afresh for a fight. Locked slots and cards with HoldInHand survive through
// ResetCardAndSlot, while the piles and the state machine are renewed.
void UICardPlayCtrlV3::ResetBeforePlay() {
    if (UICardListDispV3* viewer = ListDisp()) viewer->CloseMe();
    ResetCardAndSlot();
    if (TotalEffectPreviewCtrl) TotalEffectPreviewCtrl->HideAll();
    FightDeck& deck = Deck();
    deck.ResetPiles();
    deck.view = this;
    // ResetCardAndSlot has already written Hand, but ResetPiles ran after it, so Hand is written
    // again to match the slots that were kept.
    HandChanged();
    // The assignment destroys the former machine along with its states, so a state pointer
    // obtained earlier is dead from here on. FsmGeneration goes up with each rebuild, which lets a
    // rebuild be noticed by comparing numbers.
    FSM = std::make_unique<CardCtrlV3FSM>(this);
    ++FsmGeneration;
    FSM->Register(std::make_unique<CardCtrlV3ST_Init>());
    FSM->Register(std::make_unique<CardCtrlV3ST_Draw>());
    FSM->Register(std::make_unique<CardCtrlV3ST_Play>());
    FSM->Register(std::make_unique<CardCtrlV3ST_Discard>());
    FSM->Register(std::make_unique<CardCtrlV3ST_Wait>());
    // Their entry points serve the whole system before each state is first entered.
    FSM->GetStateObjByClass<CardCtrlV3ST_Draw>()->lastUseEntity = this;
    FSM->GetStateObjByClass<CardCtrlV3ST_Play>()->lastUseEntity = this;
    FSM->GetStateObjByClass<CardCtrlV3ST_Discard>()->lastUseEntity = this;
    FSM->ChangeState("CardCtrlV3ST_Init", true);
    // Comes last because it reads the deck's cards, which are settled only after ResetPiles and
    // HandChanged.
    ReadyDrawsOfFight();
}

void UICardPlayCtrlV3::ReadyDrawsOfFight() {
    // Lets go of the pictures held for the previous fight. This happens even when there is no pool
    // and the method stops on the next lines.
    heldFaces_.clear();
    PoolFactory* pools = PoolFactory::Instance();
    if (!pools) return;
    // A turn's draw of widgets, fetched under the hand and put back at once, before the frame is
    // drawn: a widget made now wakes and takes its look as new here, where a turn's draw would
    // have done both. No more than a draw's: a full hand's more copies show in the run's peak.
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (sess && CardsParent && CardsParent->activeInHierarchy()) {
        std::vector<UIPlayerCardV3*> ready;
        // All the widgets are taken before any is returned. Returning each one at once would let
        // the pool hand out the same widget again and again, and only one would be ready.
        for (int i = 0; i < std::min(sess->StageHandCardSlotAmt, kHandLimit); ++i)
            if (auto* w = pools->Spawn<UIPlayerCardV3>(kCardPrefab, CardsParent.Get())) ready.push_back(w);
        for (UIPlayerCardV3* w : ready) w->ReturnToPoolNow();
    }
    GamePlayObjPool* pool = pools->FindPoolDef(kCardPrefab);
    eng::GameObject* tmpl = pool ? pool->Template.Get() : nullptr;
    if (!tmpl) return;
    // The base face and the full one may name their pictures apart: each loads its own.
    for (auto* face : tmpl->GetComponentsInChildren<UIPlayerCardV3_BaseDisp>(true))
        for (const CardPtr& card : Deck().GetAllMyCards(false)) {
            if (!card) continue;
            // Each picture is held once, however many cards share it: two cards with the same
            // background add one entry. An empty picture is skipped.
            for (auto sprite : {face->BGSprite(*card), face->IconSprite(*card)})
                if (sprite && std::find(heldFaces_.begin(), heldFaces_.end(), sprite) == heldFaces_.end())
                    heldFaces_.push_back(std::move(sprite));
        }
}

// Clears the hand but keeps slots that are locked or whose card has HoldInHand. If none is kept,
// the full clean runs instead, which also removes stray objects under the card parents.
void UICardPlayCtrlV3::ResetCardAndSlot() {
    bool anyKept = false;
    auto kept = [](UIPlayerCardV3Slot_PlayUI* s) {
        UIPlayerCardV3* w = s->PlayerCardV3.Get();
        return s->IsLocked() || (w && w->CardDefine && w->CardDefine->Base.HoldInHand);
    };
    for (auto* s : LiveSlots()) anyKept = anyKept || kept(s);
    if (!anyKept) {
        ForceCleanHandCardSlots();
        return;
    }
    // Walks from the back, so erasing an entry does not shift those still to be visited.
    // References to slots that are gone are dropped here as well.
    for (int i = static_cast<int>(CardSlots.size()) - 1; i >= 0; --i) {
        UIPlayerCardV3Slot_PlayUI* s = CardSlots[i].Get();
        if (s && kept(s)) continue;
        if (s) {
            s->ReleasePlayerCardV3();
            s->ReturnToPool();
            s->gameObject()->SetActive(false);
        }
        CardSlots.erase(CardSlots.begin() + i);
    }
    HandChanged();
}

void UICardPlayCtrlV3::ForceCleanHandCardSlots() {
    // The widgets are noted before their slots release them, because afterwards the slot may no
    // longer name its card. The loop below uses this list to tell pooled widgets from leftovers
    // that have to be destroyed.
    std::vector<eng::GameObject*> released;
    for (auto* s : LiveSlots()) {
        if (UIPlayerCardV3* w = s->PlayerCardV3.Get()) released.push_back(w->gameObject());
        s->ReleasePlayerCardV3();
        s->gameObject()->SetActive(false);
        s->ReturnToPool();
    }
    for (eng::GameObject* parent : {CardsParent.Get(), FullCardDispParent.Get()}) {
        if (!parent) continue;
        for (int i = 0; i < parent->childCount(); ++i) {
            // The cards just released go back to their pool at the frame's end, not to the bin.
            eng::GameObject* child = parent->GetChild(i);
            if (std::find(released.begin(), released.end(), child) != released.end()) continue;
            eng::Destroy(child);
        }
    }
    CardSlots.clear();
    HandChanged();
}

// Removes the slots holding the given cards and returns them to the pool; cards that are not in
// the hand are ignored. The backward walk keeps the remaining indices valid across each erase.
void UICardPlayCtrlV3::DestroySlotsWithTheCards(const std::vector<UIPlayerCardV3*>& cards) {
    for (int i = static_cast<int>(CardSlots.size()) - 1; i >= 0; --i) {
        UIPlayerCardV3Slot_PlayUI* s = CardSlots[i].Get();
        if (!s || std::find(cards.begin(), cards.end(), s->PlayerCardV3.Get()) == cards.end()) continue;
        s->ReleasePlayerCardV3();
        s->gameObject()->SetActive(false);  // out of the layout at once
        s->ReturnToPool();
        CardSlots.erase(CardSlots.begin() + i);
    }
    HandChanged();
}

void UICardPlayCtrlV3::RefreshCardIdxAsSlots() {
    if (CardSlots.empty() || !SlotsParent || !CardsParent) return;
    // Order is taken from the slots' place under SlotsParent, not from CardSlots, because it is
    // the former that the layout shows from left to right.
    std::vector<UIPlayerCardV3Slot_PlayUI*> bySibling;
    for (int i = 0; i < SlotsParent->childCount(); ++i)
        if (auto* s = SlotsParent->GetChild(i)->GetComponent<UIPlayerCardV3Slot_PlayUI>()) bySibling.push_back(s);
    // The cards lead CardsParent's children in their slots' order, the rest keep theirs behind;
    // only a card out of its place moves, each move a walk of the live index.
    int at = 0;
    for (UIPlayerCardV3Slot_PlayUI* s : bySibling) {
        UIPlayerCardV3* w = s->PlayerCardV3.Get();
        // Empty slots, cards in full display and cards under another parent use up no index. With
        // slots A, B, C and B in full display, A goes to 0 and C to 1.
        if (!w || w->IsFullDisp() || w->gameObject()->parent() != CardsParent.Get()) continue;
        w->gameObject()->SetSiblingIndex(at++);
    }
}

void UICardPlayCtrlV3::RefreshAllHandCardsDisp() {
    for (UIPlayerCardV3* w : GetAllHandCard()) w->RefreshDisp();
}

// Lists cards in CardSlots order, which can differ from the order on screen; GetAllHandCardSeq
// gives the latter.
std::vector<UIPlayerCardV3*> UICardPlayCtrlV3::GetAllHandCard() const {
    // Asked many times a frame: one list, no copy of the live slots.
    std::vector<UIPlayerCardV3*> out;
    out.reserve(CardSlots.size());
    for (const auto& r : CardSlots)
        if (UIPlayerCardV3Slot_PlayUI* s = r.Get())
            if (UIPlayerCardV3* w = s->PlayerCardV3.Get()) out.push_back(w);
    return out;
}

std::vector<UIPlayerCardV3*> UICardPlayCtrlV3::GetAllHandCardSeq() const {
    std::vector<UIPlayerCardV3*> out;
    if (!SlotsParent) return out;
    for (int i = 0; i < SlotsParent->childCount(); ++i) {
        auto* s = SlotsParent->GetChild(i)->GetComponent<UIPlayerCardV3Slot_PlayUI>();
        if (!s || s->IsDestroying()) continue;
        // SlotsParent can have slot children that are not part of the hand, so a slot counts only
        // if CardSlots lists it too.
        bool listed = std::any_of(CardSlots.begin(), CardSlots.end(), [s](const auto& r) { return r.Get() == s; });
        if (listed && s->PlayerCardV3) out.push_back(s->PlayerCardV3.Get());
    }
    return out;
}

UICardPlayCtrlV3::CardList UICardPlayCtrlV3::GetAllHandCardDefine() const {
    CardList out;
    out.reserve(CardSlots.size());
    for (UIPlayerCardV3* w : GetAllHandCard())
        if (w->CardDefine) out.push_back(w->CardDefine);
    return out;
}

UICardPlayCtrlV3::CardList UICardPlayCtrlV3::GetAllHandCardDefineSeq() const {
    CardList out;
    for (UIPlayerCardV3* w : GetAllHandCardSeq())
        if (w->CardDefine) out.push_back(w->CardDefine);
    return out;
}

UICardPlayCtrlV3::CardList UICardPlayCtrlV3::GetAllMyCards(bool withDestroyed) const {
    return Deck().GetAllMyCards(withDestroyed);
}

UIPlayerCardV3Slot_PlayUI* UICardPlayCtrlV3::GetSlotOfCard(const UIPlayerCardV3* card) const {
    // Without this test a null card would match the first empty slot, whose own card is null as
    // well.
    if (!card) return nullptr;
    for (const auto& r : CardSlots)
        if (UIPlayerCardV3Slot_PlayUI* s = r.Get(); s && s->PlayerCardV3.Get() == card) return s;
    return nullptr;
}

UIPlayerCardV3Slot_PlayUI* UICardPlayCtrlV3::GetSlotOfCardDefine(const CardV3Define* card) const {
    // A null card would otherwise match a widget that has no CardDefine yet.
    if (!card) return nullptr;
    for (const auto& r : CardSlots)
        if (UIPlayerCardV3Slot_PlayUI* s = r.Get(); s && s->PlayerCardV3 && s->PlayerCardV3->CardDefine.get() == card)
            return s;
    return nullptr;
}

// Gives the play state's live list, so changes made through the reference alter the selection
// itself. Before the machine exists it gives an empty scratch list that is cleared at each call,
// so whatever is added there is lost.
std::vector<UIPlayerCardV3*>& UICardPlayCtrlV3::GetAllSelectedCards() {
    if (auto* play = StateOf<CardCtrlV3ST_Play>(*this)) return play->SelectedCards;
    noSelection_.clear();
    return noSelection_;
}

UICardPlayCtrlV3::CardList UICardPlayCtrlV3::GetAllSelectedCardDefines() const {
    CardList out;
    if (auto* play = StateOf<CardCtrlV3ST_Play>(*this))
        for (UIPlayerCardV3* w : play->SelectedCards)
            if (w && w->CardDefine) out.push_back(w->CardDefine);
    return out;
}

bool UICardPlayCtrlV3::IsNoCardSelected() const {
    auto* play = StateOf<CardCtrlV3ST_Play>(*this);
    return !play || play->SelectedCards.empty();
}

bool UICardPlayCtrlV3::IsAnyCardFullDisp() const {
    for (UIPlayerCardV3* w : GetAllHandCard())
        if (w->IsFullDisp()) return true;
    return false;
}

void UICardPlayCtrlV3::UnselectAllCards() {
    // While the tutorial holds the selection, both the cards and the unselect button stay as they
    // are.
    if (TutorialKeepsSelection()) return;
    if (auto* play = StateOf<CardCtrlV3ST_Play>(*this)) play->UnselectAllCards(true);
    if (BtnUnselectCards) BtnUnselectCards->SetActive(false);
}

void UICardPlayCtrlV3::ShuffleToDrawCards() { Deck().ShuffleToDrawCards(); }

void UICardPlayCtrlV3::LetThisDiscardCardToDrawTop(const CardPtr& card) { Deck().LetThisDiscardCardToDrawTop(card); }

// Moves one card from the discard pile to the hand. The search compares pointers, so it needs this
// very card, and another copy with equal values does not match. A null card or one not in the pile
// gives false and changes nothing.
bool UICardPlayCtrlV3::LetThisDiscardCardToHandCard(const CardPtr& card) {
    if (!card) return false;
    CardList& discard = Deck().DiscardList;
    auto it = std::find(discard.begin(), discard.end(), card);
    if (it == discard.end()) return false;
    // Taken out of the pile before the insertion starts, so the card is not counted in both the
    // discard pile and the hand.
    discard.erase(it);
    if (auto* draw = StateOf<CardCtrlV3ST_Draw>(*this))
        draw->InsertCardsToHand(
            {card}, [draw] { draw->OnDrawCardAnimEnd(); }, false);
    if (auto* play = StateOf<CardCtrlV3ST_Play>(*this)) play->BindAllCardsEvents();
    return true;
}

void UICardPlayCtrlV3::ShowAllCardLocks() {
    for (auto* s : LiveSlots()) s->ShowCardLock();
}

void UICardPlayCtrlV3::HideAllCardSlotLocksIfNotUsing() {
    for (auto* s : LiveSlots()) s->HideCardLockIfNotUsing();
}

// Turns the locks now in place into used ones and charges the session for them. Locks already used
// are passed over: with three locked slots, one of them used before, the count is 2.
void UICardPlayCtrlV3::SetLockAsUsed() {
    if (CardSlots.empty()) return;
    int cnt = 0;
    for (auto* s : LiveSlots()) {
        UIPlayHandCardLock* lock = s->HandCardLock.Get();
        if (lock && !lock->IsUsed() && lock->IsLocked()) {
            lock->MarkAsUsed();
            ++cnt;
        }
    }
    eng::Log::Info("SetLockAsUsed: " + std::to_string(cnt));
    if (GameSessionData* sess = GameCtrlQueries::Get().Session())
        sess->CostCardLock(cnt);
    // The stage's lock display is refreshed after the cost has been taken, so it shows the new
    // amount.
    if (StageCtrl* stage = StageCtrl::Current(); stage && stage->CardLock) stage->CardLock->RefreshDisp();
}

// Drops a card from the selection without the unselecting steps of the play state. SelectedCards
// holds bare pointers, so a widget about to go away has to be taken out of it.
void UICardPlayCtrlV3::ForgetCard(UIPlayerCardV3* card) {
    auto* play = StateOf<CardCtrlV3ST_Play>(*this);
    if (!play) return;
    auto& sel = play->SelectedCards;
    sel.erase(std::remove(sel.begin(), sel.end(), card), sel.end());
    play->SelectionChanged();
}

void UICardPlayCtrlV3::ShowTipKey(const std::string& key, float duration) {
    ShowTipText(eng::Localization::Translate(key), duration);
}

// Without a tip widget the text is silently dropped, so callers need not check for one.
void UICardPlayCtrlV3::ShowTipText(const std::string& text, float duration) {
    if (CardPlayTip) CardPlayTip->ShowTip(text, duration);
}

void UICardPlayCtrlV3::Update() {
    if (FSM && FSM->CurrentState) FSM->CurrentState->ExecuteInUpdate(this);
    if (SlotHoriLayoutGroup && SlotsParent) {
        const int n = SlotsParent->childCount();
        // Up to 8 slots stand 10 apart; beyond that each further slot takes 20 off the spacing.
        // Nine slots give 180 - 180 = 0 and ten give -20, so the cards overlap and the row stays
        // within bounds as it grows.
        if (n >= 1) SlotHoriLayoutGroup->spacing = n <= 8 ? 10.0f : 180.0f - 20.0f * static_cast<float>(n);
    }
    // Exhaust hooks: by card, so a card leaving the pile in the frame another joins it still
    // counts the new one, and each card runs once for each time it joins.
    FightDeck& deck = Deck();
    CardList& DestroyedList = deck.DestroyedList;
    CardList& lastDestroyedList = deck.lastDestroyedList;
    // Sizes alone would miss a swap: if the pile goes from A, B to B, C, both hold two cards, but
    // the comparison sees the change and only C is new.
    if (DestroyedList.size() != lastDestroyedList.size() ||
        !std::equal(DestroyedList.begin(), DestroyedList.end(), lastDestroyedList.begin(), lastDestroyedList.end())) {
        // An exhaust effect may itself change the piles, so the loop runs over copies. The last
        // list is updated before any effect runs, so a card destroyed by an effect is found as new
        // on the next frame and none is run twice for one joining.
        const CardList joined = DestroyedList;
        const CardList before = lastDestroyedList;
        lastDestroyedList = DestroyedList;
        for (const CardPtr& c : joined) {
            if (!c || std::find(before.begin(), before.end(), c) != before.end()) continue;
            const std::string& cls = c->TriggerEffectOnExhausted.ClassName;
            if (cls.empty()) continue;
            Player* player = CurrPlayer();
            if (!player) continue;
            RunCardPlayExtraDealer(cls, c->TriggerEffectOnExhausted.StrParams, c.get(), player, "RunExhaustDealer",
                                   "TriggerEffectOnExhausted");
        }
    }
}

// Makes the hand's components known to the registry by name, so that data can create them. The
// groups with registration functions of their own are called first.
void RegisterHandComponents() {
    using json = nlohmann::json;
    using eng::ComponentRegistry;
    RegisterCardWidgetComponents();
    RegisterHandSlotComponents();
    RegisterFightTableComponents();
    RegisterCardInputTipComponents();
    ComponentRegistry::Register<UICardPlayTip>("UICardPlayTip");
    ComponentRegistry::Register<UITotalEffectPreviewCtrl>("UITotalEffectPreviewCtrl");
    ComponentRegistry::Register<UICardPlayCtrlV3>("UICardPlayCtrlV3", [](UICardPlayCtrlV3& c, const json& j) {
        const char* rec = "UICardPlayCtrlV3";
        // The keys are the names used in the data, so renaming a field here must leave its key as
        // it is, or the data must change with it.
        eng::ReadField(j, rec, "HandCardSlotTmplt", c.HandCardSlotTmplt);
        eng::ReadField(j, rec, "DrawOneAnimDuration", c.DrawOneAnimDuration);
        eng::ReadField(j, rec, "CardAnimInterval", c.CardAnimInterval);
        eng::ReadField(j, rec, "CardFadeYOffset", c.CardFadeYOffset);
        eng::ReadField(j, rec, "CardDiscardAnchorY", c.CardDiscardAnchorY);
        eng::ReadField(j, rec, "CardFlyDuration", c.CardFlyDuration);
        eng::ReadField(j, rec, "CardDiscardAnimDuration", c.CardDiscardAnimDuration);
    });
}
