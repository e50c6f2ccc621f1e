/*
 * Drives the player's hand through a turn as states of the hand controller's machine: the draw
 * pile is built, cards are drawn and inserted, selected and flown to a target, and the rest
 * discarded. The card piles live in the controller's FightDeck, while slots and widgets only show
 * the part in hand, so pile changes and widget changes have to be made together. Most steps end in
 * a tween whose completion callback starts the next step; Later ties such callbacks to one machine
 * so that stale ones do nothing. The played cards are the Play state's SelectedCards, and
 * SelectionChanged copies them to the deck after each change. A saved first-round opening can
 * replace the random first draw.
 */
#include "engine/ui/Canvas.h"
#include "game/cards/FightDeck.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Layout.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardUsableFilters.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/combatants/PlayerHooks.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;
using SaveObj = CardBackpackV3::CardSaveLoadObj;

GameSessionData* Session() { return GameCtrlQueries::Get().Session(); }
// Null when there is no canvas yet or its gameplay panel is of another class, so callers test the
// result before use.
UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}
UIItemV3UsageCtrl* ItemBar() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->ItemUsageCtrl.Get() : nullptr;
}
// The fight panel's item bar has an item selected.
bool IsAnyItemUsing() {
    UIItemV3UsageCtrl* bar = ItemBar();
    return bar && bar->IsAnyItemUsing();
}
void UnselectItem() {
    if (UIItemV3UsageCtrl* bar = ItemBar()) bar->UnselectCurrItem(false);
}
// A right press that plays the selection: the player hovers and clicks the auto-play tile, or
// else the last clicked cell's tile. False when there is no tile to play on.
bool RightClickPlay(Player* p) {
    // The cell in LastCoreActPlacableAt is tried first. If it has no slice, the zone is used only
    // when it holds exactly one: with one slice the target is unambiguous, with none or with two
    // or more the answer is false and nothing is played.
    HSV3ZoneCtrl* zone = p->CoreActionPlacableHLZoneCtrl.Get();
    if (!zone) return false;
    HighlightSliceV3* slice = zone->GetHLSliceByCrdnt(p->LastCoreActPlacableAt);
    if (!slice) {
        const auto all = zone->GetAllInfoInSlices();
        if (all.size() != 1) return false;
        slice = zone->GetHLSliceByCrdnt(all.front().Crdnt);
    }
    if (!slice) return false;
    // Hover runs before the click, the order in which a pointer would reach the tile and then
    // press it.
    p->OnHoverCoreActPlacableDo(slice);
    p->OnClickCoreActPlacableDo(slice);
    return true;
}
// The usable filter of that class asked CanUseThisCard, with the refusal text in err; none when
// the class makes nothing.
std::optional<bool> CanUseByFilter(const std::string& cls, CardV3Define* card, Player* p,
                                   const std::vector<CardPtr>& hand, std::string& err) {
    // An empty optional means that the filter could not be made, which differs from a filter that
    // answered no. OnSomeCardSelect lets the card through in the first case and refuses it in the
    // second.
    auto filter = MakeByName::Make<CardUsableFilter>(cls, "CanUseByFilter", "CardUsableFilter");
    if (!filter) return std::nullopt;
    CardUsableFilter::ContextParams ctx;
    ctx.CardOwner = p;
    ctx.AllCardsInHand = hand;
    const bool ok = filter->CanUseThisCard(card, ctx);
    err = ctx.RefErrInfo;
    return ok;
}
// Counts as round 1 while there is no stage or no round controller, so the first-round branches of
// the draw apply then.
int RoundNum() {
    StageCtrl* s = StageCtrl::Current();
    return s && s->RoundCtrl ? s->RoundCtrl->RoundNum : 1;
}
void NotifyLA(LegendArtifactInventory::ETrigger at) {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->NTFAndRunEffect(at);
}
void PlayUISoundFresh(const std::string& path) {
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource(path, true, true, true);
}

// A call on a state of the machine current when it was made; nothing once the hand has a new
// machine or is gone (tween callbacks can outlive both).
template <class S>
std::function<void()> Later(UICardPlayCtrlV3* c, void (S::*fn)()) {
    eng::Ref<UICardPlayCtrlV3> ref(c);
    // The number is copied now and compared when the callback runs. If it was 3 at the call and
    // the hand stands at 4 when the tween ends, the callback returns without touching the new
    // machine. For a null controller the reference is empty and the callback does nothing.
    const int gen = c ? c->FsmGeneration : -1;
    return [ref, gen, fn] {
        UICardPlayCtrlV3* h = ref.Get();
        if (!h || h->FsmGeneration != gen || !h->FSM) return;
        if (S* s = h->FSM->GetStateObjByClass<S>()) (s->*fn)();
    };
}

eng::RectTransform* RT(UIPlayerCardV3* w) { return eng::RectTransform::Of(w->gameObject()); }
// Moves only the anchored height, so the horizontal place in the hand is kept. The widget's object
// is set as the target, by which Tweens::Kill on that object finds the tween, as
// OnCardDestroyTwEnd needs.
eng::Tween* TweenAnchoredY(UIPlayerCardV3* w, float to, float duration) {
    eng::RectTransform* rt = RT(w);
    return eng::Tweens::To([rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, to,
                           duration)
        ->SetTarget(w->gameObject());
}
eng::Tween* TweenUIPos(UIPlayerCardV3* w, eng::Vec2 to, float duration) {
    eng::GameObject* go = w->gameObject();
    return eng::Tweens::To([go] { return UIPosOf(go); }, [go](eng::Vec2 v) { SetUIPos(go, v); }, to, duration)
        ->SetTarget(go);
}
// The group is added on first use and found again by later calls, so a widget gets one from here
// at most once.
eng::CanvasGroup* GroupOf(UIPlayerCardV3* w) {
    auto* g = w->GetComponent<eng::CanvasGroup>();
    return g ? g : w->gameObject()->AddComponent<eng::CanvasGroup>();
}
eng::Tween* TweenAlpha(UIPlayerCardV3* w, float to, float duration) {
    eng::CanvasGroup* g = GroupOf(w);
    return eng::Tweens::To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration)
        ->SetTarget(w->gameObject());
}
// The layout is computed at once instead of at the next layout pass, because InsertCardsToHand
// reads the slot positions right after this call.
void RebuildSlots(UICardPlayCtrlV3* c) {
    if (c->SlotsParent) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(c->SlotsParent.Get()));
}
}  // namespace

// ---- Init ----

void CardCtrlV3ST_Init::Execute(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    if (!c) return;
    GameSessionData* sess = Session();
    // Loaded only to learn whether a saved opening exists, which BuildDrawPile is told through the
    // empty test. The cards themselves are restored later by the Draw state's Execute. Without a
    // session or backpack the pile is built from an empty list.
    const auto savedHand = GameInterruptSaveLoad::Load<std::vector<SaveObj>>(CardCtrlV3ST_Draw::kSaveHand, {});
    // The artifacts see the whole pile, before the must-draw-first cards leave it.
    c->Deck().BuildDrawPile(
        sess && sess->CardBackpack ? sess->CardBackpack->MakeListForFTStage() : std::vector<CardPtr>{},
        savedHand.empty(), [] { NotifyLA(LegendArtifactInventory::ETrigger::StagePlayerStart); });
}

// ---- Draw ----

int CardCtrlV3ST_Draw::SortGroupOf(const CardV3Define& card) {
    // The result indexes the five groups in InsertCardsToHand, so it has to stay within 0 to 4. It
    // is also the order from left to right: tactics, model attacks, other attacks, abilities, then
    // the remaining types. A new group needs a larger array there.
    switch (card.Base.MainType) {
    case ECardMainType::Tactics: return 0;
    case ECardMainType::Attack: return card.Base.SubType == ECardSubType::Model ? 1 : 2;
    case ECardMainType::Ability: return 3;
    default: return 4;
    }
}

void CardCtrlV3ST_Draw::Enter(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    // A hold lasts for one draw only. Whoever wants it sets the flag after this point, and
    // OnDrawCardAnimEnd reads it when the cards have risen.
    isHoldAfterDraw = false;
    // Before Execute works the number out, so an extra draw given here counts in this draw.
    NotifyLA(LegendArtifactInventory::ETrigger::OnEnterCardDrawMode);
}

// A missing save and a saved empty list both give an empty optional, since an empty list is the
// default of the load. Execute then draws normally.
std::optional<std::vector<SaveObj>> CardCtrlV3ST_Draw::LoadSaved(const char* key) {
    auto list = GameInterruptSaveLoad::Load<std::vector<SaveObj>>(key, {});
    if (list.empty()) return std::nullopt;
    return list;
}

// Works out how many cards to draw and puts them into the hand. With 5 hand slots, 2 extra draws
// and 1 locked card the plan is 5 + 2 - 1 = 6 cards. Tutorial steps and a saved opening take their
// cards from elsewhere and ignore that number.
void CardCtrlV3ST_Draw::Execute(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    if (!c) return;
    GameSessionData* sess = Session();
    Player* player = UICardPlayCtrlV3::CurrPlayer();
    int n = sess ? sess->StageHandCardSlotAmt : 0;
    if (player) {
        n += player->ExtraToDrawCardAmt();
        // Cleared as soon as it is read, so that an extra draw counts for one turn and not for the
        // following ones.
        player->SetExtraToDrawCardAmt(0);
    }
    // A locked card stays in the hand over the turn's end and takes up one of the places.
    for (auto* s : c->LiveSlots())
        if (s->IsLocked()) --n;
    // More locked cards than places would make the number negative: 5 places with 6 locked cards
    // gives -1, which becomes 0.
    n = std::max(0, n);
    eng::Log::Info("Planned draw: " + std::to_string(n));

    if (TutorialDraw(c)) return;
    // Only the fight's first draw can restore a saved opening.
    const auto savedHand = RoundNum() == 1 ? LoadSaved(kSaveHand) : std::nullopt;
    FightDeck& deck = c->Deck();
    if (RoundNum() != 1 || !savedHand) {
        // Fixed cards count against the planned number, the cards of ExtraCardsDrawState come on
        // top of it. With 5 planned, 2 fixed and 1 extra, 5 - 2 = 3 are drawn from the pile and 6
        // cards enter. Both lists are emptied here so that the next draw does not give them again.
        CardList picked = std::move(deck.FixedFirstToDrawList);
        n -= static_cast<int>(picked.size());
        deck.FixedFirstToDrawList = {};
        picked.insert(picked.end(), deck.ExtraCardsDrawState.begin(), deck.ExtraCardsDrawState.end());
        deck.ExtraCardsDrawState = {};
        // With more fixed cards than planned draws the rest is zero or negative. The fixed cards
        // still all go on, only the pile is not drawn from.
        if (n > 0) {
            CardList drawn = DrawCardFromToDrawList(n);
            picked.insert(picked.end(), drawn.begin(), drawn.end());
        }
        eng::Log::Info("Drawn: " + std::to_string(picked.size()));
        PlayTableStackAnim(CardStackOnDesktop::EStackType::ToDrawStack, false, static_cast<int>(picked.size()), 0);
        InsertCardsToHand(std::move(picked), Later(c, &CardCtrlV3ST_Draw::OnDrawCardAnimEndSTExe), false);
        // InsertCardsToHand has put the cards into their slots by now and leaves only the
        // animation running, so the saved hand is the full opening.
        if (RoundNum() == 1) {
            // Saved first: a resumed fight restores this opening and tells the artifacts again.
            SaveInterruptCards();
            NotifyLA(LegendArtifactInventory::ETrigger::AfterRound1DrawCard);
        }
        return;
    }
    // Keeps the order of the records, which is the order of the pile. A record whose card cannot
    // be made is left out and the others still load.
    auto restore = [](const std::vector<SaveObj>& recs) {
        CardList out;
        for (const SaveObj& r : recs)
            if (CardPtr card = MakeCardV3DefineFromSavedCardObj(r)) out.push_back(card);
        return out;
    };
    CardList hand = restore(*savedHand);
    // Replaces the pile that Init built from the backpack. Keeping both would give the cards of
    // the saved hand and discard pile a second time.
    deck.ToDrawList = restore(GameInterruptSaveLoad::Load<std::vector<SaveObj>>(kSaveDraw, {}));
    deck.DiscardList = restore(GameInterruptSaveLoad::Load<std::vector<SaveObj>>(kSaveDiscard, {}));
    PlayTableStackAnim(CardStackOnDesktop::EStackType::ToDrawStack, false, static_cast<int>(hand.size()), 0);
    // The last argument marks the cards as restored, which keeps the SP draw triggers from running
    // again for cards that had already set them off when first drawn.
    InsertCardsToHand(std::move(hand), Later(c, &CardCtrlV3ST_Draw::OnDrawCardAnimEndSTExe), true);
    NotifyLA(LegendArtifactInventory::ETrigger::AfterRound1DrawCard);
}

namespace {
// The tutorial steps at which TutorialDraw deals a fixed set of cards. They have to match the
// numbering of the tutorial's own steps.
constexpr int kTutRound1Draw = 11, kTutRound2Draw = 31, kTutRound3Draw = 39;
constexpr int kTutUnselectKept[] = {23, 26, 34, 35, 36};

// Takes up to amt cards of the key (any Attack card for an empty key) out of the draw pile,
// scanning from its last card to its first.
void TakeFromDrawPile(FightDeck& deck, const std::string& key, int amt, CardCtrlV3ST_Draw::CardList& out) {
    // Going backwards lets the erase below leave the indexes still to be visited unchanged. When
    // the pile has fewer fitting cards than asked for, fewer are taken and nothing is reported.
    for (int i = static_cast<int>(deck.ToDrawList.size()) - 1; i >= 0 && amt > 0; --i) {
        const CardPtr& card = deck.ToDrawList[i];
        if (!card) continue;
        const bool fits = key.empty() ? card->Base.MainType == ECardMainType::Attack : card->Base.LocNameKey == key;
        if (!fits) continue;
        // Copied to the result before the erase, because card refers to the pile's own element and
        // is no longer valid after it.
        out.push_back(card);
        deck.ToDrawList.erase(deck.ToDrawList.begin() + i);
        --amt;
    }
}
}  // namespace

// True only in a running tutorial and at one of the listed steps; in a normal fight the answer is
// false without asking for the step.
bool UICardPlayCtrlV3::TutorialKeepsSelection() {
    if (!StageCtrl::IsTutorialRunning()) return false;
    const int step = PlayerRunServices::Get().TutorialCurrentStep();
    return std::find(std::begin(kTutUnselectKept), std::end(kTutUnselectKept), step) != std::end(kTutUnselectKept);
}

// Answers true when the tutorial has dealt the hand, and the caller then skips its own draw.
// Outside the tutorial, or at a step without a fixed deal, it answers false and the normal draw
// goes on.
bool CardCtrlV3ST_Draw::TutorialDraw(UICardPlayCtrlV3* c) {
    if (!StageCtrl::IsTutorialRunning()) return false;
    const int step = PlayerRunServices::Get().TutorialCurrentStep();
    FightDeck& deck = c->Deck();
    CardList picked;
    std::function<void()> end;
    if (step == kTutRound3Draw) {
        // The discard pile is put back and shuffled in before the picking, so that the five attack
        // cards can also come from cards played earlier. The empty key below stands for any attack
        // card.
        deck.ToDrawList.insert(deck.ToDrawList.end(), deck.DiscardList.begin(), deck.DiscardList.end());
        deck.DiscardList = {};
        c->ShuffleToDrawCards();
        TakeFromDrawPile(deck, "", 5, picked);
        end = Later(c, &CardCtrlV3ST_Draw::OnDrawCardAnimEnd);
    } else if (step == kTutRound2Draw) {
        TakeFromDrawPile(deck, "pc_c1_attMid", 3, picked);
        TakeFromDrawPile(deck, "pc_c1_strikesFirstX", 1, picked);
        TakeFromDrawPile(deck, "pc_c1_defenseBase", 1, picked);
        TakeFromDrawPile(deck, "pc_c1_stabbingAction", 1, picked);
        end = Later(c, &CardCtrlV3ST_Draw::OnDrawCardAnimEndTutDraw2);
    } else if (step == kTutRound1Draw) {
        TakeFromDrawPile(deck, "pc_c1_attMid", 1, picked);
        TakeFromDrawPile(deck, "pc_c1_attLight", 1, picked);
        TakeFromDrawPile(deck, "pc_c1_defenseBase", 3, picked);
        end = Later(c, &CardCtrlV3ST_Draw::OnDrawCardAnimEndTutDraw1);
    }
    if (StageCtrl* s = StageCtrl::Current()) s->RefreshAllCardStackAmt();
    // The callback is set only in the three branches above, so an empty one means that no step
    // matched.
    if (!end) return false;
    InsertCardsToHand(std::move(picked), std::move(end), false);
    return true;
}

void CardCtrlV3ST_Draw::TutDrawEnd() {
    UICardPlayCtrlV3* c = Ctrl();
    if (!c) return;
    // Does for the tutorial's first two deals what the Play state would otherwise do. Cards
    // inserted after the player's start-up came in unusable, so they are made usable here, and
    // their slots take hold of them again.
    for (UIPlayerCardV3* w : c->GetAllHandCardSeq()) {
        if (auto* s = c->GetSlotOfCard(w)) s->StartAdsorption();
        w->SetUsable(true);
    }
    if (StageCtrl* s = StageCtrl::Current()) s->RefreshAllCardStackAmt();
}

void CardCtrlV3ST_Draw::OnDrawCardAnimEndTutDraw1() {
    TutDrawEnd();
    PlayerRunServices::Get().TutorialDelayAndGoNextStep(1);
}

void CardCtrlV3ST_Draw::OnDrawCardAnimEndTutDraw2() {
    TutDrawEnd();
    if (UICardPlayCtrlV3* c = Ctrl()) {
        // The animation flag is cleared before the change to the Play state. Unlike
        // OnDrawCardAnimEnd, this does not look at the round's current step first.
        c->SetIsInCardAnim(false);
        if (c->FSM) c->FSM->CheckAndChangeState("CardCtrlV3ST_Play", true);
    }
    PlayerRunServices::Get().TutorialDelayAndGoNextStep(1);
}

void CardCtrlV3ST_Draw::ExecuteInUpdate(UICardPlayCtrlV3* c) {
    if (!c) return;
    // Keeps the shown card values up to date while the cards are still coming in and the Play
    // state's own update is not running yet.
    CardCtrlV3ST_Play::RefreshHandCardValues(c, UICardPlayCtrlV3::CurrPlayer());
}

CardCtrlV3ST_Draw::CardList CardCtrlV3ST_Draw::DrawCardFromToDrawList(int toPickAmt) {
    return Ctrl() ? Ctrl()->Deck().DrawCardFromToDrawList(toPickAmt) : CardList{};
}

CardCtrlV3ST_Draw::CardList CardCtrlV3ST_Draw::GetAllValidSPTypeCardFromDrawStack(ECardTypePickMethod pickType) {
    return Ctrl() ? Ctrl()->Deck().GetAllValidSPTypeCardFromDrawStack(pickType) : CardList{};
}

bool CardCtrlV3ST_Draw::CheckIfEnoughSPTypeToRandomDraw(int toPickAmt, ECardTypePickMethod pickType) {
    // Any type counts as enough whatever the pile holds, and DrawSPTypeCardFromToDrawList treats
    // it as a plain draw too.
    if (pickType == ECardTypePickMethod::Any) return true;
    return Ctrl() && Ctrl()->Deck().CheckIfEnoughSPTypeToRandomDraw(toPickAmt, pickType);
}

std::optional<CardCtrlV3ST_Draw::CardList> CardCtrlV3ST_Draw::DrawSPTypeCardFromToDrawList(
    int toPickAmt, ECardTypePickMethod pickType) {
    if (pickType == ECardTypePickMethod::Any) return DrawCardFromToDrawList(toPickAmt);
    if (!Ctrl()) return std::nullopt;
    return Ctrl()->Deck().DrawSPTypeCardFromToDrawList(toPickAmt, pickType);
}

// Puts cards into the hand in stages: surplus to the discard pile, a slot and widget for each
// card, sorting, layout, and the rise. The deck, slots and order are final when this returns, only
// the animation and endDo come later. When no card enters, endDo runs at once, so a draw step that
// waits for it still ends.
void CardCtrlV3ST_Draw::InsertCardsToHand(CardList newPicked, std::function<void()> endDo, bool isFromInterruptSave) {
    UICardPlayCtrlV3* c = Ctrl();
    if (newPicked.empty() || !c) {
        if (endDo) endDo();
        return;
    }
    // The hand holds at most 10: the earliest cards enter, the rest go to the discard pile.
    FightDeck& deck = c->Deck();
    // The call shortens newPicked and returns how many cards it moved. With 8 cards in the hand
    // and 4 new ones, the first 2 stay in the list and 2 are discarded.
    const int moved = deck.SendSurplusToDiscard(newPicked, static_cast<int>(c->GetAllHandCard().size()));
    if (moved > 0) {
        PlayTableStackAnim(CardStackOnDesktop::EStackType::DiscardStack, true, moved, 0);
        if (StageCtrl* stage = StageCtrl::Current()) stage->RefreshAllCardStackAmt();
        c->ShowTipKey("ui_handCardsFull", 3);
    }
    if (newPicked.empty()) {
        if (endDo) endDo();
        return;
    }

    CardSortingGroup groups[5];
    // Groups the cards already held, so that new ones can be placed among them. Only slots with a
    // widget and a card are taken, which is why the search below can follow those pointers
    // untested.
    for (auto* s : c->LiveSlots())
        if (s->PlayerCardV3 && s->PlayerCardV3->CardDefine)
            groups[SortGroupOf(*s->PlayerCardV3->CardDefine)].CardSlots.push_back(s);

    // The SP cards are counted with or without a profile: the draw's triggers need them.
    std::vector<CardPtr> spCards;
    for (const CardPtr& card : newPicked)
        if (card && card->Base.MainType == ECardMainType::SP) spCards.push_back(card);
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->ProfileStat) {
        using Cat = GameStatCollectorORV::ECategory;
        for (const CardPtr& card : newPicked) {
            if (!card) continue;
            const bool sp = card->Base.MainType == ECardMainType::SP;
            if (sp || (card->CardPoolConf.AmtInPool == 0 && card->CardPoolConf.ShowInLibIfAmt0)) {
                profile->ProfileStat->AddVisitedCount(Cat::Card, card->Base.LocNameKey);
                profile->ProfileStat->AddReceivedCount(Cat::Card, card->Base.LocNameKey);
            }
        }
    }

    Player* player = UICardPlayCtrlV3::CurrPlayer();
    PoolFactory* pool = PoolFactory::Instance();
    std::vector<UIPlayerCardV3*> newWidgets;
    // The widget's destroy callback can run after the hand is gone, so it holds a reference it can
    // test and not the plain pointer.
    eng::Ref<UICardPlayCtrlV3> hand(c);
    for (const CardPtr& card : newPicked) {
        if (!card) continue;
        auto* slot =
            pool ? pool->Spawn<UIPlayerCardV3Slot_PlayUI>(c->HandCardSlotTmplt, c->SlotsParent.Get()) : nullptr;
        auto* w = pool ? pool->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, c->CardsParent.Get()) : nullptr;
        if (!slot || !w) {
            eng::Log::Error("UICardPlayCtrlV3: the hand slot or card widget template cannot be made; " +
                            card->Base.LocNameKey + " goes to the discard pile");
            // A slot without a widget, or the reverse, is of no use, so whichever half was made is
            // destroyed. The card goes to the discard pile and stays in the deck for later draws.
            if (slot) eng::Destroy(slot->gameObject());
            if (w) eng::Destroy(w->gameObject());
            deck.DiscardList.push_back(card);
            continue;
        }
        slot->Hand = c;
        if (slot->HandCardLock) {
            slot->HandCardLock->Hand = c;
            slot->HandCardLock->gameObject()->SetActive(false);
        }
        c->CardSlots.emplace_back(slot);
        w->Init(card);
        w->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
        w->FullDispAtParent = c->FullCardDispParent;
        w->OnDestroyDo = [hand](UIPlayerCardV3* gone) {
            if (auto* h = hand.Get()) h->ForgetCard(gone);
        };
        // Once the player is set up, a new card starts unusable, so it cannot be tapped during the
        // rise. The Play state's update or TutDrawEnd makes it usable.
        if (player && player->HasInitOnPlayStart()) w->SetUsable(false);
        slot->SetPlayerCardV3(w, false);

        // Same-name cards stand together, upgraded ones first; the rest by ascending cost, a new
        // card before older ones of equal cost.
        auto& list = groups[SortGroupOf(*card)].CardSlots;
        // Finds the place next to cards of the same name. With A upgraded, A and B in the group, a
        // new plain A passes the upgraded one and stops at index 1, before the older A. A new
        // upgraded A stops at index 0. If only upgraded copies exist, the new plain one goes right
        // after them.
        const bool upgraded = card->RuntimeThings && card->RuntimeThings->UpgradeLv != 0;
        size_t at = list.size();
        bool sameName = false, passedUpgraded = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const CardV3Define& o = *list[i]->PlayerCardV3->CardDefine;
            if (o.Base.LocNameKey == card->Base.LocNameKey) {
                sameName = true;
                const bool oUp = o.RuntimeThings && o.RuntimeThings->UpgradeLv >= 1;
                if (upgraded || !oUp) {
                    at = i;
                    break;
                }
                passedUpgraded = true;
            } else if (passedUpgraded) {
                at = i;
                break;
            }
        }
        // Without a namesake the cost decides. In a group with costs 1, 2 and 3 a new card of cost
        // 2 stops at index 1, since the test also accepts equal cost. If no card costs as much, it
        // goes to the end.
        if (!sameName) {
            at = list.size();
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i]->PlayerCardV3->CardDefine->Base.APCostVal >= card->Base.APCostVal) {
                    at = i;
                    break;
                }
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), slot);

        card->DealOvCardRefresh(player);
        card->DealMageCardRefresh(player);
        card->DealOvCardRefreshOnDrawMe(player);
        // A slot that pulls its card into place would work against the rise tween.
        // AllSlotStartAdsorption switches the pull on again when the rise is over.
        slot->StopAdsorption();
        if (card->RuntimeThings) {
            ++card->RuntimeThings->DrawToHandTimes;
            // At each draw the flag drops by a fixed rule: 2 or 3 becomes 1, anything else becomes
            // 0. So a flag of 3 reads 1 after this draw and 0 after the next one, unless something
            // raises it in between.
            int& f = card->RuntimeThings->PlayedAfterDrawnLastTimeFlag;
            f = (f == 2 || f == 3) ? 1 : 0;
        }
        newWidgets.push_back(w);
    }
    // Called once after all slots are added, so that whatever depends on the hand sees the
    // complete change.
    c->HandChanged();

    // The index runs on through all five groups, so the child order under the slots' parent equals
    // the sorted order from left to right.
    int sibling = 0;
    for (auto& g : groups)
        for (auto* s : g.CardSlots) s->gameObject()->SetSiblingIndex(sibling++);
    // The layout has to follow the new child order before the widgets are moved onto their slots;
    // the other way round they would take the old positions.
    RebuildSlots(c);
    for (auto* s : c->LiveSlots()) s->SetCardPosToSlotPos();

    // The rise, left to right, each card a little after its left neighbour.
    eng::Tween* last = nullptr;
    if (!newWidgets.empty()) {
        // The resting height is read from the last new card before the loop lowers it. All new
        // cards share it as the end of their rise.
        const float h = RT(newWidgets.back())->anchoredPosition.y;
        c->SetIsInCardAnim(true);
        int k = 0;
        // Walks the whole hand in its shown order but counts only new cards in k, so old cards
        // between them cause no gap. With an interval of 0.1 the third new card starts after 0.2
        // seconds.
        for (UIPlayerCardV3* w : c->GetAllHandCardSeq()) {
            if (std::find(newWidgets.begin(), newWidgets.end(), w) == newWidgets.end()) continue;
            RT(w)->anchoredPosition.y = h - c->CardFadeYOffset;
            // All rises take equally long and each starts no sooner than the one before, so the
            // last tween made is also the last to end and can stand for the whole animation.
            last = TweenAnchoredY(w, h, c->DrawOneAnimDuration)
                       ->SetDelay(c->CardAnimInterval * static_cast<float>(k))
                       ->OnStart([] { PlayDrawCardSound(); });
            ++k;
        }
    }
    c->RefreshCardIdxAsSlots();
    // The slots take hold of their cards before endDo runs, because endDo may already change the
    // state of the hand.
    auto finish = [self = Later(c, &CardCtrlV3ST_Draw::AllSlotStartAdsorption), endDo = std::move(endDo)] {
        self();
        if (endDo) endDo();
    };
    // No tween exists when no widget could be made. The ending then runs directly, or the draw
    // would wait for an animation that does not come.
    if (last)
        last->OnComplete(std::move(finish));
    else
        finish();

    // Runs once for each SP card, so two of them set the triggers off twice. Cards sent off as
    // surplus had left newPicked before the counting and do not take part. This happens while the
    // cards are still rising.
    if (!isFromInterruptSave && player && !spCards.empty()) {
        eng::Log::Info("OnDrawSPCard x " + std::to_string(spCards.size()));
        for (size_t i = 0; i < spCards.size(); ++i) {
            player->TriggerForHSMgrs("OnDrawSPCard");
            NotifyLA(LegendArtifactInventory::ETrigger::OnDrawSPCard);
        }
    }
    EventManager::TriggerEvent("CardsInsertedToHand");
}

void CardCtrlV3ST_Draw::AllSlotStartAdsorption() {
    if (UICardPlayCtrlV3* c = Ctrl())
        for (UIPlayerCardV3* w : c->GetAllHandCardSeq())
            if (auto* s = c->GetSlotOfCard(w)) s->StartAdsorption();
}

void CardCtrlV3ST_Draw::PlayDrawCardSound() { PlayUISoundFresh("UI/Card/Draw"); }

// The normal draw tells the artifacts before the Play state can be entered. The tutorial's third
// deal uses OnDrawCardAnimEnd directly and leaves this notice out.
void CardCtrlV3ST_Draw::OnDrawCardAnimEndSTExe() {
    NotifyLA(LegendArtifactInventory::ETrigger::OnRoundCardDrawAnimEnd);
    OnDrawCardAnimEnd();
}

void CardCtrlV3ST_Draw::OnDrawCardAnimEnd() {
    UICardPlayCtrlV3* c = Ctrl();
    if (!c) return;
    c->SetIsInCardAnim(false);
    if (isHoldAfterDraw) {
        eng::Log::Info("isHoldAfterDraw");
        if (c->CardSlots.empty()) return;
        // A held hand can be looked at and tapped without the machine entering the Play state.
        // What that state's Enter and Execute would prepare is done here by hand: an empty
        // selection, usable marks, the resting height and the bindings. Right clicks are not bound
        // in this mode.
        if (auto* play = c->FSM ? c->FSM->GetStateObjByClass<CardCtrlV3ST_Play>() : nullptr) {
            play->SelectedCards = {};
            play->SelectionChanged();
            play->lastUseEntity = c;
            play->ExecuteInUpdate(c);
            for (UIPlayerCardV3* w : c->GetAllHandCard()) {
                play->MeasureRest(w);
                play->BindHoverAndTap(w);
            }
        }
    } else {
        // Cards can also be drawn outside the player's part of the round. Play starts only in the
        // step before the player's or in the player's own step; in another step the state stays as
        // it is.
        StageCtrl* s = StageCtrl::Current();
        if (s && s->RoundCtrl && s->RoundCtrl->StepFSM && c->FSM) {
            const std::string step = s->RoundCtrl->CurrentStepName();
            if (step == "FTRoundStepBeforePlayerStep" || step == "FTRoundStepPlayerStep")
                c->FSM->CheckAndChangeState("CardCtrlV3ST_Play", true);
        }
    }
    isHoldAfterDraw = false;
    AllSlotStartAdsorption();
}

void CardCtrlV3ST_Draw::SaveInterruptCards() {
    UICardPlayCtrlV3* c = Ctrl();
    if (!c) return;
    // A card for which no record can be made is left out. The order is kept, because the draw pile
    // is restored in the order it was saved.
    auto records = [](const CardList& cards) {
        std::vector<SaveObj> out;
        for (const CardPtr& card : cards)
            if (auto r = MakeSaveCardObjFromDefine(card.get())) out.push_back(*r);
        return out;
    };
    GameInterruptSaveLoad::Save(kSaveHand, records(c->GetAllHandCardDefineSeq()));
    GameInterruptSaveLoad::Save(kSaveDraw, records(c->Deck().ToDrawList));
    GameInterruptSaveLoad::Save(kSaveDiscard, records(c->Deck().DiscardList));
    // Written to the file at once, so the opening survives a game that ends before the next
    // ordinary save.
    GameInterruptSaveLoad::SaveToFileNow();
}

std::optional<SaveObj> CardCtrlV3ST_Draw::MakeSaveCardObjFromDefine(const CardV3Define* card) {
    if (!card) return std::nullopt;
    return SaveObj::From(*card);
}

CardPtr CardCtrlV3ST_Draw::MakeCardV3DefineFromSavedCardObj(const SaveObj& rec) {
    if (!GameAPPGlobal::CardV3Loader) return nullptr;
    CardPtr card;
    // A save can name a card that the tables do not have. Only that card is dropped, with a
    // warning, and the rest of the pile still loads.
    try {
        card = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(rec.CardKey, true);
    } catch (const CardKeyNotFoundError& e) {
        eng::Log::Warning(std::string("The saved hand names an unknown card, skipped: ") + e.what());
        return nullptr;
    }
    if (!card) return nullptr;
    // The saved values are laid over the card made from the tables. The link to the backpack card
    // comes after that and is looked up by key and id, as a record cannot keep a pointer. Without
    // a match the link is left as it is.
    rec.ApplyTo(*card);
    GameSessionData* sess = Session();
    if (sess && sess->CardBackpack)
        if (CardPtr deck = sess->CardBackpack->GetCardByID(rec.CardKey, rec.IDInBackpack))
            card->RuntimeThings->CopyFrom = deck;
    return card;
}

// ---- Play ----

namespace {
// Under "hs_actDebuff_entangled" its effect value of hand cards (at least one, at most the hand)
// are bound by vines for this turn; the state's end frees them.
void EntangleHandCards(UICardPlayCtrlV3& c, Player& player) {
    HoldingStateMgr* m = player.ActBuffDebuffHSMgr.get();
    auto entangled = m ? m->GetHSByKey("hs_actDebuff_entangled") : nullptr;
    const auto cards = c.GetAllHandCard();
    if (!entangled || cards.empty()) return;
    // Limited at both ends: an effect value of 3 with 2 cards in the hand binds 2, and a value of
    // 0 still binds 1.
    const int n = std::max(1, std::min(entangled->GetEffectValue(), static_cast<int>(cards.size())));
    for (UIPlayerCardV3* w : RandomUtil::PickNFromList(n, cards)) w->SetVineEntangled(true);
}
}  // namespace

// Stores the resting height in two coordinate systems: the anchored one, to which UnselectCard
// lowers a card, and the UI one, from which OnSomeCardSelect raises it. Call it only for a card at
// rest; measuring a raised card would shift both movements for the whole hand.
void CardCtrlV3ST_Play::MeasureRest(UIPlayerCardV3* w) {
    if (!w) return;
    SetCardInitAnchorY(RT(w)->anchoredPosition.y);
    SetCardInitY(UIPosOf(w->gameObject()).y);
}

void CardCtrlV3ST_Play::BindHoverAndTap(UIPlayerCardV3* w) {
    if (!w || !lastUseEntity) return;
    eng::Ref<UICardPlayCtrlV3> ref(lastUseEntity);
    const int gen = lastUseEntity->FsmGeneration;
    // Makes a handler that finds the Play state anew at each event. It does nothing once the hand
    // is gone or has another machine, so a widget that outlives either can keep its handler.
    auto call = [ref, gen](void (CardCtrlV3ST_Play::*fn)(UIPlayerCardV3*)) {
        return [ref, gen, fn](UIPlayerCardV3* card, eng::PointerEventData*) {
            UICardPlayCtrlV3* h = ref.Get();
            if (!h || h->FsmGeneration != gen || !h->FSM) return;
            if (auto* s = h->FSM->GetStateObjByClass<CardCtrlV3ST_Play>()) (s->*fn)(card);
        };
    };
    w->OnPointerEnterDealOut = call(&CardCtrlV3ST_Play::OnSomeCardHoveringV2);
    w->OnPointerExitDealOut = call(&CardCtrlV3ST_Play::OnSomeCardLeaveHoverV2);
    w->OnTapDealOut = call(&CardCtrlV3ST_Play::OnSomeCardSelect);
}

// Adds the right click to the hover and tap bindings, which the held hand uses alone. It does
// nothing before lastUseEntity is set, so Enter or Execute has to run first.
void CardCtrlV3ST_Play::BindCardEvent(UIPlayerCardV3* w) {
    if (!w || !lastUseEntity) return;
    BindHoverAndTap(w);
    eng::Ref<UICardPlayCtrlV3> ref(lastUseEntity);
    const int gen = lastUseEntity->FsmGeneration;
    w->OnRightClickDealOut = [ref, gen](UIPlayerCardV3* card, eng::PointerEventData*) {
        UICardPlayCtrlV3* h = ref.Get();
        if (!h || h->FsmGeneration != gen || !h->FSM) return;
        if (auto* s = h->FSM->GetStateObjByClass<CardCtrlV3ST_Play>()) s->OnSomeCardRightClick(card);
    };
    w->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    w->AnimToFullDuration = 0.1f;
}

void CardCtrlV3ST_Play::BindAllCardsEvents() {
    if (!Ctrl()) return;
    for (UIPlayerCardV3* w : Ctrl()->GetAllHandCard()) BindCardEvent(w);
}

void CardCtrlV3ST_Play::UnbindAllCardsEvents() {
    if (!Ctrl()) return;
    for (UIPlayerCardV3* w : Ctrl()->GetAllHandCard()) {
        w->OnRightClickDealOut = nullptr;
        w->OnTapDealOut = nullptr;
        w->OnPointerExitDealOut = nullptr;
        w->OnLeftClickDealOut = nullptr;
        w->OnPointerEnterDealOut = nullptr;
    }
}

void CardCtrlV3ST_Play::Enter(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    Player* player = UICardPlayCtrlV3::CurrPlayer();
    if (!StageCtrl::Current() || !player || !c) return;
    CurrHover = nullptr;
    // Goes through UnselectCard for each card, which also lowers the card and resets its slot.
    // Emptying the list alone would leave cards standing raised.
    UnselectAllCards(true);
    UnbindAllCardsEvents();
    SelectedCards = {};
    SelectionChanged();
    if (c->BtnUnselectCards) c->BtnUnselectCards->SetActive(false);
    // Runs once per entry, after the selection has been cleared, so no chosen card gets bound
    // while it stands in the selection.
    EntangleHandCards(*c, *player);
    player->TriggerForHSMgrs("BeforeUseCards");
    EventManager::TriggerEvent("EnterPlayerCardPlayState");
}

void CardCtrlV3ST_Play::Execute(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    if (!StageCtrl::Current() || !c) return;
    BindAllCardsEvents();
    // Values below -1000 mean that nothing was measured yet. The first hand with a card sets them,
    // and later turns keep them because the test then fails.
    if (cardInitAnchorY < -1000 || cardInitY < -1000) {
        auto cards = c->GetAllHandCard();
        if (!cards.empty()) MeasureRest(cards.front());
    }
    RefreshPlayerTodoAct();
    if (auto* inventory = LegendArtifactInventory::OfRun()) {
        inventory->NTFAndRunEffect(LegendArtifactInventory::ETrigger::OnEnterCardPlayMode);
        inventory->NTFAndRunEffect(LegendArtifactInventory::ETrigger::OnEnterCardPlayMode2);
    }
    if (Player* player = UICardPlayCtrlV3::CurrPlayer()) player->TriggerForHSMgrs("OnEnterCardPlayMode");
}

// Marks in each update which hand cards can be played. A card needs an idle stage, enough step
// points, enough action points beside those the selection takes, and the right mage mode if it is
// limited to one.
void CardCtrlV3ST_Play::ExecuteInUpdate(UICardPlayCtrlV3* c) {
    if (!c || c->CardSlots.empty()) return;
    StageCtrl* stage = StageCtrl::Current();
    Player* p = UICardPlayCtrlV3::CurrPlayer();
    if (!p) return;
    const bool idle = stage && stage->IsNothingRunningByAction(true);
    // A selected burn-all card holds only its least cost here: it burns what the others leave.
    int committed = 0;
    for (UIPlayerCardV3* w : SelectedCards)
        if (w && w->CardDefine)
            committed += w->CardDefine->Base.APCostType == CardV3Def_Base::EAPCostType::BurnX
                             ? w->CardDefine->GetLeastAPCostRuntime()
                             : w->CardDefine->GetAPCostRuntime(p->ActionPointCurr);
    const bool trickster = p->TricksterCtrl != nullptr;
    for (UIPlayerCardV3* w : c->GetAllHandCard()) {
        if (!w->CardDefine) continue;
        CardV3Define& card = *w->CardDefine;
        // Counts what the selection leaves over. With 3 action points and a chosen card of cost 2,
        // one point is left, so a card with a least cost of 2 turns unusable. With a TricksterCtrl
        // the action points are not a condition.
        bool usable = idle && p->walkStepPointRuntime >= card.GetStepPointCostConstVal() &&
                      (std::max(0, p->ActionPointCurr - committed) >= card.GetLeastAPCostRuntime() || trickster);
        // A card limited to a mage mode is unusable for a player without a mage controller as
        // well.
        if (card.Base.IsMageOffensiveModeLimited)
            usable = usable && p->MageCtrl && p->MageCtrl->mageOffensiveMode == card.Base.VallidMageOffensiveMode;
        // A selected card is not switched off, because its own cost is already in the committed
        // sum. With 3 points and a chosen card of cost 2 it would fail its own test, and
        // OnSomeCardSelect ignores taps on unusable cards, so it could not be deselected.
        if (usable)
            w->SetUsable(true);
        else if (!IsInSelectedList(w))
            w->SetUsable(false);
    }
    RefreshHandCardValues(c, p);
}

void CardCtrlV3ST_Play::RefreshHandCardValues(UICardPlayCtrlV3* c, Player* p) {
    if (!c) return;
    for (UIPlayerCardV3* w : c->GetAllHandCard()) {
        if (!w->CardDefine) continue;
        // Both results are stored first so that both refreshes run. Joined in one condition, a
        // true first call would skip the second. The widget is redrawn only when one of them
        // reports a change.
        const bool a = w->CardDefine->DealOvCardRefresh(p);
        const bool b = w->CardDefine->DealMageCardRefresh(p);
        if (a || b) w->RefreshDisp();
    }
}

void CardCtrlV3ST_Play::OnSomeCardHoveringV2(UIPlayerCardV3* card) {
    if (auto* s = Ctrl() ? Ctrl()->GetSlotOfCard(card) : nullptr) s->SetOnHover(true);
}

void CardCtrlV3ST_Play::OnSomeCardLeaveHoverV2(UIPlayerCardV3* card) {
    if (auto* s = Ctrl() ? Ctrl()->GetSlotOfCard(card) : nullptr) s->SetOnHover(false);
}

bool CardCtrlV3ST_Play::IsInSelectedList(const UIPlayerCardV3* card) const {
    return !SelectedCards.empty() && std::find(SelectedCards.begin(), SelectedCards.end(), card) != SelectedCards.end();
}

// Toggles a card. The refusals come first and change nothing. Then conflicting cards leave the
// selection, the card joins it and rises, and at the end the action mode, outlines and previews
// are rebuilt for either outcome.
void CardCtrlV3ST_Play::OnSomeCardSelect(UIPlayerCardV3* card) {
    UICardPlayCtrlV3* c = Ctrl();
    if (!card || !c || !card->CardDefine) return;
    CardV3Define& def = *card->CardDefine;
    eng::Log::Info("OnSomeCardSelect " + def.Base.LocNameKey);
    StageCtrl* stage = StageCtrl::Current();
    if (!card->IsUsable()) return;
    if (stage && stage->ActionPhaseMonitor && stage->ActionPhaseMonitor->IsAnyActRunning()) return;
    if (card->IsVineEntangled()) {
        c->ShowTipKey("ui_tip_cardEntangled", 1);
        return;
    }
    Player* p = UICardPlayCtrlV3::CurrPlayer();
    using Mode = MagePlayerCtrl::EMageOffensiveMode;
    if (def.Base.IsMageOffensiveModeLimited && p && p->MageCtrl &&
        p->MageCtrl->mageOffensiveMode != def.Base.VallidMageOffensiveMode) {
        if (def.Base.VallidMageOffensiveMode == Mode::GridTarget) c->ShowTipKey("tip_onlyMageAttMode_targeted", 1);
        if (def.Base.VallidMageOffensiveMode == Mode::Projectile) c->ShowTipKey("tip_onlyMageAttMode_prjctl", 1);
        return;
    }
    // Checked before the filter and the movement rule, so a card that has become forbidden can
    // still be taken out of the selection.
    if (IsInSelectedList(card)) {
        UnselectCard(card);
    } else {
        if (def.OvCardUsable.IsOverrideCardUsableRules && !def.OvCardUsable.CardUsableFilter.empty()) {
            std::string err;
            const std::optional<bool> ok =
                CanUseByFilter(def.OvCardUsable.CardUsableFilter, &def, p, c->GetAllHandCardDefine(), err);
            // A filter that cannot be made does not block the card; it is logged and the remaining
            // checks go on.
            if (!ok) {
                eng::Log::Warning("CardCtrlV3ST_Play: usable filter " + def.OvCardUsable.CardUsableFilter +
                                  " cannot be made; skipped");
            } else if (!*ok) {
                c->ShowTipText(err, 1.5f);
                return;
            }
        }
        if (p && def.OvCardUsable.IsWithAnyMapMoveForSelf && p->IsHoldingActBuffDebuff("hs_actDebuff_noMove")) {
            c->ShowTipText(eng::Localization::Translate("hs_actDebuff_noMove") + " (" +
                               eng::Localization::Translate("hs_actDebuff_noMove_desc") + ")",
                           1.5f);
            return;
        }
        // The first selected card decides what may join. Another main type replaces the selection,
        // a tactics card stands alone, and SP cards combine only under the same name. Other cards
        // of the same type add up, except that an attack holds one model card.
        if (!SelectedCards.empty() && SelectedCards.front() && SelectedCards.front()->CardDefine) {
            const CardV3Define& first = *SelectedCards.front()->CardDefine;
            const ECardMainType m = first.Base.MainType;
            if (def.Base.MainType != m) {
                UnselectAllCards(false);
            } else if (m == ECardMainType::Tactics) {
                UnselectAllCards(false);
            } else if (m == ECardMainType::SP) {
                if (def.Base.LocNameKey != first.Base.LocNameKey) UnselectAllCards(false);
            } else if (m == ECardMainType::Attack && def.Base.SubType == ECardSubType::Model) {
                for (UIPlayerCardV3* s : SelectedCards)
                    if (s && s->CardDefine && s->CardDefine->IsAttMdlCard()) {
                        // With an action card and model A selected, tapping model B removes A and
                        // leaves the action card and B. The loop has to stop here, because
                        // UnselectCard erases from the list it runs over.
                        UnselectCard(s);
                        break;
                    }
            }
        }
        SelectedCards.push_back(card);
        SelectionChanged();
        // Counted from the resting height and not from the present one, so a card tapped while it
        // is still sinking ends at the same level as the others.
        const float risenY = cardInitY + 0.6f * UIWorldUnit();
        eng::GameObject* go = card->gameObject();
        eng::Tweens::To([go] { return UIPosOf(go).y; },
                        [go](float v) {
                            // The horizontal position is read again at each step, so the rise does
                            // not undo a sideways move made meanwhile.
                            const eng::Vec2 now = UIPosOf(go);
                            MoveUIPos(go, now, {now.x, v});
                        },
                        risenY, 0.1f)
            ->SetTarget(go);
        if (c->BtnUnselectCards) c->BtnUnselectCards->SetActive(true);
        card->HideOutline2();
        if (auto* slot = c->GetSlotOfCard(card)) slot->SetSelectStatus(true);
        // A card and an item are never chosen together: the card takes over.
        UnselectItem();
        PlayUISoundFresh("UI/Card/Tap");
    }
    // The highlighted zones and previews were made for the earlier selection. When the player is
    // already in this mode they are removed first and then built again for the new one.
    if (p && p->ActionModeFSM && p->ActionModeFSM->GetCurrentStateName() == "PlrActMdST_CoreAction") {
        p->UnregistAndDestroyAllHLZone();
        p->CancelAllCorePropPreview();
        p->GetReadyToDoCoreAct();
    }
    RefreshCardsCombination();
    RefreshPlayerTodoAct();
    if (p) p->RefreshAPCostPreview();
    if (stage && stage->MapCtrl) stage->MapCtrl->SetLastClickCrdnt({-100, -100});
}

void CardCtrlV3ST_Play::UnselectCard(UIPlayerCardV3* card) {
    // A null argument removes all empty entries at once. UnselectAllCards passes the first entry
    // until the list is empty, so a null entry has to shrink the list too or that loop would not
    // end.
    if (!card) {
        SelectedCards.erase(std::remove(SelectedCards.begin(), SelectedCards.end(), nullptr), SelectedCards.end());
        SelectionChanged();
        return;
    }
    auto it = std::find(SelectedCards.begin(), SelectedCards.end(), card);
    if (it == SelectedCards.end()) return;
    SelectedCards.erase(it);
    SelectionChanged();
    // Without a measured resting height the card is left where it is, as there is no valid level
    // to lower it to.
    if (cardInitAnchorY >= -1000) TweenAnchoredY(card, cardInitAnchorY, 0.1f);
    if (auto* slot = Ctrl() ? Ctrl()->GetSlotOfCard(card) : nullptr) slot->SetSelectStatus(false);
    PlayUISoundFresh("UI/Card/Deselect");
    if (card->CardDefine) eng::Log::Info("UnselectCard " + card->CardDefine->Base.LocNameKey);
}

// Has to follow every change of SelectedCards. The deck's Selection is a separate list of card
// definitions, and card values that depend on the selection would otherwise be worked out from the
// old one.
void CardCtrlV3ST_Play::SelectionChanged() {
    UICardPlayCtrlV3* c = Ctrl();
    if (!c) return;
    FightDeck::CardList defs;
    for (UIPlayerCardV3* w : SelectedCards)
        if (w && w->CardDefine) defs.push_back(w->CardDefine);
    c->Deck().Selection = std::move(defs);
    // Before the previews of the new selection are made, which read these values.
    RefreshHandCardValues(c, UICardPlayCtrlV3::CurrPlayer());
}

void CardCtrlV3ST_Play::UnselectAllCards(bool withRefresh) {
    while (!SelectedCards.empty()) UnselectCard(SelectedCards.front());
    // OnSomeCardSelect passes false, because it adds a card right afterwards and then makes the
    // same refreshes once for the final selection.
    if (!withRefresh) return;
    RefreshCardsCombination();
    RefreshPlayerTodoAct();
    if (Player* p = UICardPlayCtrlV3::CurrPlayer()) p->RefreshAPCostPreview();
}

// The second outline marks cards that can join the present selection. Without a selection it is
// hidden on the whole hand, and cards already selected are skipped.
void CardCtrlV3ST_Play::RefreshCardsCombination() {
    UICardPlayCtrlV3* c = Ctrl();
    if (!c || c->CardSlots.empty()) return;
    const auto cards = c->GetAllHandCard();
    if (SelectedCards.empty() || !SelectedCards.front() || !SelectedCards.front()->CardDefine) {
        for (UIPlayerCardV3* w : cards) w->HideOutline2();
        return;
    }
    const ECardMainType m = SelectedCards.front()->CardDefine->Base.MainType;
    const bool modelTaken = std::any_of(SelectedCards.begin(), SelectedCards.end(), [](UIPlayerCardV3* w) {
        return w && w->CardDefine && w->CardDefine->IsAttMdlCard();
    });
    for (UIPlayerCardV3* w : cards) {
        if (IsInSelectedList(w) || !w->CardDefine) continue;
        const CardV3Define& d = *w->CardDefine;
        if (d.Base.MainType != m) {
            w->HideOutline2();
        } else if (m == ECardMainType::DefRegenImprove) {
            w->ShowOutline2();
        } else if (m == ECardMainType::Tactics) {
            w->HideOutline2();
        } else if (m == ECardMainType::Attack) {
            // Once a model card is chosen, only attack cards that are not model cards are marked.
            // Another model card can still be tapped, but it would replace the chosen one and not
            // join it.
            if (!d.IsAttMdlCard() || !modelTaken)
                w->ShowOutline2();
            else
                w->HideOutline2();
        }
    }
}

void CardCtrlV3ST_Play::RefreshPlayerTodoAct() {
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->hasStageEnd) return;
    eng::Log::Info("RefreshPlayerTodoAct");
    Player* p = UICardPlayCtrlV3::CurrPlayer();
    const bool itemInUse = IsAnyItemUsing();
    // Cards and an item must not be chosen together. If that happens, it is logged and the action
    // mode stays unchanged, while the effect preview is refreshed all the same.
    if (!SelectedCards.empty() && itemInUse) {
        eng::Log::Error("异常，又有卡选择了又有道具选择了");
    } else if (p) {
        p->ChooseActionMode(!SelectedCards.empty(), itemInUse);
    }
    RefreshTotalEffectBySelectedCards();
}

void CardCtrlV3ST_Play::RefreshTotalEffectBySelectedCards() {
    UICardPlayCtrlV3* c = Ctrl();
    if (!StageCtrl::Current() || !c || !c->TotalEffectPreviewCtrl) return;
    if (SelectedCards.empty()) {
        c->TotalEffectPreviewCtrl->HideAll();
        return;
    }
    if (Player* p = UICardPlayCtrlV3::CurrPlayer())
        c->TotalEffectPreviewCtrl->RefreshDisp(
            UITotalEffectPreviewCtrl::MakePreviewRichText(p->GetTotalToShowEffectForActor()), "");
}

// Collects the reasons instead of returning at the first, so the tip about the core action is
// shown even when another rule already forbids the play. One SP card that cannot be played blocks
// the whole selection.
bool CardCtrlV3ST_Play::IsRightClickPlayForbidden() {
    bool forbidden = StageCtrl::IsTutorialRunning();
    GameSessionData* sess = Session();
    if (sess && sess->GetNextFightEffectIfHad("nfe_n_round1NoCardPlay") && RoundNum() == 1) forbidden = true;
    Player* p = UICardPlayCtrlV3::CurrPlayer();
    if (p && !p->CanDoCoreAct) {
        forbidden = true;
        if (Ctrl()) Ctrl()->ShowTipKey("ui_tips_canNotDoCoreAct", 1);
    }
    for (UIPlayerCardV3* w : SelectedCards)
        if (w && w->CardDefine && w->CardDefine->Base.MainType == ECardMainType::SP &&
            !w->CardDefine->Base.CanPlayThisSPCard)
            forbidden = true;
    return forbidden;
}

// Acts on the selection, whichever hand card was clicked. Any setting other than play makes the
// right click a deselect.
void CardCtrlV3ST_Play::OnSomeCardRightClick(UIPlayerCardV3*) {
    UICardPlayCtrlV3* c = Ctrl();
    if (!c || SelectedCards.empty()) return;
    if (GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_RClickCard) != "play") {
        c->UnselectAllCards();
        return;
    }
    if (IsRightClickPlayForbidden()) return;
    Player* p = UICardPlayCtrlV3::CurrPlayer();
    if (!p || !RightClickPlay(p)) {
        PlayUISoundFresh("UI/Alert/Pop");
        c->ShowTipKey("ui_tips_canNotSliceUseCard", 1.5f);
    }
}

// Sends the selected cards to their piles and animates them. The deck is changed during this call;
// callback runs only when the flight has ended.
void CardCtrlV3ST_Play::FlySelectedCards(Crdnt exeAt, std::function<void()> callback) {
    eng::Log::Info("Fly Selected Cards");
    UICardPlayCtrlV3* c = Ctrl();
    if (!c || SelectedCards.empty()) return;
    c->SetIsInCardAnim(true);
    const float F = c->CardFlyDuration;
    eng::Tween* lastExhaust = nullptr;
    eng::Tween* lastOther = nullptr;
    StageCtrl* stage = StageCtrl::Current();
    int toDiscard = 0, toExhaust = 0;
    for (UIPlayerCardV3* w : SelectedCards) {
        UIPlayerCardV3Slot_PlayUI* slot = w ? c->GetSlotOfCard(w) : nullptr;
        if (!slot || !w->CardDefine) continue;
        w->UnbindAllEvents();
        w->OnTapDealOut = nullptr;  // a flying card takes no more taps
        w->CanAnimToFull = false;
        slot->SetSelectStatus(false);
        slot->StopAdsorption();
        // Keeps a reference of its own to the card, independent of the widget.
        const CardPtr def = w->CardDefine;
        eng::GameObject* go = w->gameObject();
        // Takes the slot out of the hand's list before it goes back to the pool, since a pooled
        // slot can be handed out again. The widget is detached first, because it goes on flying
        // without its slot.
        auto dropSlot = [c, slot] {
            slot->PlayerCardV3 = nullptr;
            auto& list = c->CardSlots;
            list.erase(std::remove_if(list.begin(), list.end(), [slot](const auto& r) { return r.Get() == slot; }),
                       list.end());
            slot->gameObject()->SetActive(false);
            slot->ReturnToPool();
            c->HandChanged();
        };
        // The call both moves the card to its pile and tells which one it was, so it must run
        // exactly once per card. The animation follows the answer.
        const FightDeck::EPlayedPile pile = c->Deck().PutPlayedCardToPile(def);
        if (pile == FightDeck::EPlayedPile::Destroyed) ++toExhaust;
        if (pile == FightDeck::EPlayedPile::Discard) ++toDiscard;
        if (pile == FightDeck::EPlayedPile::Destroyed) {
            w->SetUsable(false);
            // With F at 0.4 the shrinking takes 1.0 second, the fade runs from 0.5 to 1.0, and the
            // widget returns to the pool at 1.15, shortly after its last tween.
            lastExhaust = eng::Tweens::DOScale(go, 0.3f, 2.5f * F);
            GroupOf(w)->alpha = 0.5f;
            TweenAlpha(w, 0.2f, 1.25f * F)->SetDelay(1.25f * F);
            if (eng::GameObject* pile = c->gameObject()->Find("PileDestroyed"))
                TweenUIPos(w, UIPosOf(pile), 1.25f * F)->SetEase(eng::Ease::InQuad);
            w->ReturnToPool(2.5f * F + 0.15f);
            dropSlot();
        } else if (pile == FightDeck::EPlayedPile::Ability) {
            w->SetUsable(false);
            // The delay and the duration add up to 2.5 times F, the same total as for a destroyed
            // card.
            lastOther = eng::Tweens::DOScale(go, 0.2f, 1.25f * F)->SetDelay(1.25f * F);
            TweenAlpha(w, 0.4f, 1.25f * F)->SetDelay(1.25f * F);
            auto reached = [] {
                if (UIPanelGamePlay* panel = FightPanel()) panel->RefreshAbilityAmt();
            };
            if (eng::GameObject* pile = c->gameObject()->Find("PileAbility"))
                TweenUIPos(w, UIPosOf(pile), 1.25f * F)->SetEase(eng::Ease::InQuad)->OnComplete(reached);
            w->ReturnToPool(2.5f * F + 0.15f);
            dropSlot();
            if (!c->gameObject()->Find("PileAbility")) reached();
        } else {
            // With F at 0.4 the shrinking runs from 0.18 to 0.38 and the fade from 0.34 to 0.38,
            // so the card has vanished just before the move ends at 0.4. These cards keep their
            // slots until OnFlyCardsFinish removes both.
            eng::Tweens::DOScale(go, 0.3f, 0.5f * F)->SetDelay(0.5f * F - 0.02f);
            TweenAlpha(w, 0, F / 10)->SetDelay(9 * F / 10 - 0.02f);
            eng::Vec2 to = UIPosOf(go);
            if (stage && stage->MapCtrl) to = WorldToUIPos(stage->MapCtrl->GetPosOnTile(exeAt, false));
            lastOther = TweenUIPos(w, to, F)->SetEase(eng::Ease::InQuad);
        }
    }
    // Stored before the end is arranged, because OnFlyCardsFinish may be called directly below and
    // takes the callback from this member.
    callbackOnFlyCardFinished = std::move(callback);
    if (toDiscard > 0) PlayTableStackAnim(CardStackOnDesktop::EStackType::DiscardStack, true, toDiscard, 0);
    if (toExhaust > 0) PlayTableStackAnim(CardStackOnDesktop::EStackType::DestroyedStack, true, toExhaust, 2 * F);
    // A destroyed card takes 2.5 times F and a discarded one only F, so the destroyed card's tween
    // is preferred as the end of the whole flight. If no card could fly, the finish runs at once.
    eng::Tween* done = lastExhaust ? lastExhaust : lastOther;
    if (done)
        done->OnComplete(Later(c, &CardCtrlV3ST_Play::OnFlyCardsFinish));
    else
        OnFlyCardsFinish();
    PlayUISoundFresh("UI/Card/Fly");
}

void CardCtrlV3ST_Play::OnFlyCardsFinish() {
    eng::Log::Info("Fly Card Finish");
    UICardPlayCtrlV3* c = Ctrl();
    if (!c) return;
    c->SetIsInCardAnim(false);
    c->DestroySlotsWithTheCards(SelectedCards);
    RebuildSlots(c);
    // Moved out and cleared before the call, so that a callback which stores a new one does not
    // have it wiped afterwards.
    if (auto cb = std::move(callbackOnFlyCardFinished)) {
        callbackOnFlyCardFinished = nullptr;
        cb();
    }
    // Emptied only after the callback, which can therefore still read the played cards from the
    // selection.
    SelectedCards = {};
    SelectionChanged();
}

void CardCtrlV3ST_Play::Exit(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    UnbindAllCardsEvents();
    if (!c || c->CardSlots.empty()) return;
    delayDestroyCard = {};
    eng::Tween* last = nullptr;
    // Runs from the end because slots are erased on the way; going forwards, the card after an
    // erased one would be skipped.
    for (int i = static_cast<int>(c->CardSlots.size()) - 1; i >= 0; --i) {
        UIPlayerCardV3Slot_PlayUI* slot = c->CardSlots[i].Get();
        UIPlayerCardV3* w = slot ? slot->PlayerCardV3.Get() : nullptr;
        if (!w || !w->CardDefine || !w->CardDefine->Base.DestroyAfterTurnEnd) continue;
        c->Deck().DestroyedList.push_back(w->CardDefine);
        w->SetUsable(false);
        // Kept as references, since a widget can be gone by the time the animation ends.
        delayDestroyCard.emplace_back(w);
        // The widget leaves the cards' parent but keeps its place on screen. Its slot is dropped
        // at once, so the Discard state does not find the card and put it in the discard pile as
        // well.
        ReparentKeepUIPos(w->gameObject(), c->gameObject());
        TweenAlpha(w, 0, 0.9f);
        const eng::Vec2 at = UIPosOf(w->gameObject());
        last = TweenUIPos(w, {at.x, at.y + 6 * UIWorldUnit()}, 1)->SetEase(eng::Ease::InQuad);
        slot->PlayerCardV3 = nullptr;
        c->CardSlots.erase(c->CardSlots.begin() + i);
        slot->gameObject()->SetActive(false);
        slot->ReturnToPool();
    }
    c->HandChanged();
    // All these moves start in the same call and last 1 second, so the end of any one marks the
    // end of all. The fade takes 0.9, so the cards are invisible by then.
    if (last) last->OnComplete(Later(c, &CardCtrlV3ST_Play::OnCardDestroyTwEnd));
    if (c->BtnUnselectCards) c->BtnUnselectCards->SetActive(false);
}

void CardCtrlV3ST_Play::OnCardDestroyTwEnd() {
    eng::Log::Info("CardCtrlV3ST_Play OnCardDestroyTwEnd");
    if (delayDestroyCard.empty()) return;
    for (auto& r : delayDestroyCard) {
        UIPlayerCardV3* w = r.Get();
        if (!w) continue;
        // Ends whatever tweens are left on the widget before it returns to the pool, or they could
        // go on changing it after it is used again.
        eng::Tweens::Kill(w->gameObject());
        if (!w->IsOnDestroy()) w->ReturnToPool();
    }
    delayDestroyCard = {};
}

// ---- Discard ----

void CardCtrlV3ST_Discard::Execute(UICardPlayCtrlV3* c) {
    lastUseEntity = c;
    if (!c) return;
    KillTmpInRoundEff();
    UnbindAllCardsEvents();
    DiscardAllCards();
}

// Removes the additions that last for one round, from the cards GetAllMyCards returns and not just
// from those in the hand.
void CardCtrlV3ST_Discard::KillTmpInRoundEff() {
    if (!lastUseEntity) return;
    for (const CardPtr& card : lastUseEntity->GetAllMyCards(true)) {
        if (!card) continue;
        if (card->RuntimeThings)
            for (const char* key : {"MdlsRndRdcAP", "FirstMdlsRdcAP", "RoundTemp"})
                card->RuntimeThings->RemoveAPAdditionByKey(key);
        if (card->Base.MainType != ECardMainType::Attack) continue;
        using TR = CardV3Def_TriggerAndRun;
        // Attack cards can also carry an addition in their preview effect. Only entries that
        // affect the target on a hit are looked at, and within each one only the first valid
        // attack effect is cleared.
        for (const auto& tr : card->TriggerAndRunList) {
            if (!tr || tr->TriggerCategory != TR::ETriggerCategory::TargetActor ||
                tr->TriggersOfActorTarget != ETriggersOfActorTarget::OnHitTarget ||
                tr->TriggerForWho != ETriggerForWho::TargetActor || tr->EffectsToActor.empty())
                continue;
            for (const auto& eff : tr->EffectsToActor)
                if (eff && eff->AttPreview && eff->AttPreview->IsValidAttEff()) {
                    eff->AttPreview->RemoveRuntimeAddition("TmpInRoundAddition");
                    break;
                }
        }
    }
}

void CardCtrlV3ST_Discard::UnbindAllCardsEvents() {
    if (!lastUseEntity) return;
    for (UIPlayerCardV3* w : lastUseEntity->GetAllHandCard()) w->UnbindAllEvents();
}

void CardCtrlV3ST_Discard::DiscardAllCards() {
    lastDiscardCards = {};
    UICardPlayCtrlV3* c = lastUseEntity;
    if (!c) return;
    // An empty hand goes straight to the end, so the cleaning up there still runs.
    if (c->CardSlots.empty()) {
        OnDiscardCardsAnimFinish();
        return;
    }
    c->SetIsInCardAnim(true);
    Player* p = UICardPlayCtrlV3::CurrPlayer();
    eng::Tween* last = nullptr;
    for (auto* slot : c->LiveSlots()) {
        UIPlayerCardV3* w = slot->PlayerCardV3.Get();
        // Locked cards and cards marked to be held are left in their slots and not put on the
        // pile.
        if (!w || !w->CardDefine || slot->IsLocked() || w->CardDefine->Base.HoldInHand) continue;
        w->CardDefine->DealOvCardRefreshOnDiscardMe(p);
        slot->StopAdsorption();
        lastDiscardCards.push_back(w->CardDefine);
        // The card is on the pile at once, while its widget is still sliding out. Until
        // OnDiscardCardsAnimFinish has run, a slot in the hand can therefore show a card that
        // already counts as discarded.
        c->Deck().DiscardList.push_back(w->CardDefine);
        last = TweenAnchoredY(w, c->CardDiscardAnchorY, c->CardDiscardAnimDuration);
    }
    if (!lastDiscardCards.empty())
        PlayTableStackAnim(CardStackOnDesktop::EStackType::DiscardStack, true, static_cast<int>(lastDiscardCards.size()),
                           0);
    // When every card is held back there is no tween. The finish is then called directly, which
    // also clears the animation flag set above.
    if (last)
        last->OnComplete(Later(c, &CardCtrlV3ST_Discard::OnDiscardCardsAnimFinish));
    else
        OnDiscardCardsAnimFinish();
}

void CardCtrlV3ST_Discard::OnDiscardCardsAnimFinish() {
    UICardPlayCtrlV3* c = lastUseEntity;
    if (!c) return;
    c->SetIsInCardAnim(false);
    // Widgets and slots are reset only after the slide has ended; doing it in DiscardAllCards
    // would cut the animation short.
    c->ResetCardAndSlot();
}
