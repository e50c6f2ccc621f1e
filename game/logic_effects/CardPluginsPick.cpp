/*
 * Takes the cards a player picked before a play and turns them into a cost or a boost.
 * PickFromHandCard offers the candidates; DealResult works on the chosen ones and then passes them
 * to the base DealResult. The exhausting dealers take cards out of the hand and push them to the
 * Destroyed pile, either at once or after keeping them in delayDestroyCardDefList, where the
 * dealer is their only route to that pile. The boosting dealers change damage or cost on the card
 * objects and redisplay the hand. The last two dealers override StartPick instead and open a menu
 * for a thing lying on the placement cell.
 */
#include "game/logic_effects/CardPluginsPick.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LETCells.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"

namespace hand = lea::hand;
using plugin::CardPtr;

namespace {

// The boosting members with nothing to work on: back to tile choice, as a cancel.
bool NothingToBoost(const CardV3PickBeforeUseDealer::CardList& cards) {
    // Both conditions must hold to go on: cards were picked and the hand has slots. A caller that
    // gets true returns without the base DealResult, so the play is not resumed.
    if (!cards.empty() && !EffectsHand::Get().HandSlots().empty()) return false;
    if (Player* p = plugin::FightPlayer()) p->GetReadyToDoCoreAct();
    return true;
}


// The end-of-draw notice is handed to Insert as its callback. Events are bound after the
// insertion, so the cards that have just arrived are in the hand by then.
void PutIntoHand(const CardV3PickBeforeUseDealer::CardList& cards) {
    hand::Insert(cards, [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    hand::BindAllCardsEvents();
    hand::RefreshHandDisplay();
}

// The picked cards get the turn's extra damage, leave the draw pile (and the discard pile) and
// enter the hand.
void DrawBoosted(const CardV3PickBeforeUseDealer::CardList& cards, int dmg, bool alsoDiscard) {
    if (auto piles = hand::Piles())
        for (const auto& c : cards) {
            // The bonus goes on the card object itself, so it travels with the card from pile to
            // hand. The removal comes before PutIntoHand, so that no card is listed in a pile and
            // in the hand at once.
            plugin::GiveTurnBonus(c, dmg);
            plugin::RemoveFrom(*piles->ToDraw, c);
            // The picked list does not record which pile a card came from, so a caller that offers
            // both piles has both searched.
            if (alsoDiscard) plugin::RemoveFrom(*piles->Discard, c);
        }
    PutIntoHand(cards);
}

// Keeps the order of the input and drops null entries. The pointers are copied, not the cards, so
// a change made through the result reaches the original card.
CardV3PickBeforeUseDealer::CardList ModelsOf(const CardV3PickBeforeUseDealer::CardList& list) {
    CardV3PickBeforeUseDealer::CardList out;
    for (const auto& c : list)
        if (c && c->IsAttMdlCard()) out.push_back(c);
    return out;
}

// "key;amount;flag" of the two card-making members.
bool ParseCardsParam(const std::type_info& cls, const std::string& s, std::string& key, int& amt, bool& upgraded) {
    // With "k;2;true" the key is "k", the amount 2 and the flag true. The outputs are written only
    // once every check has passed, so a failure leaves the caller's values as they were.
    auto items = EffectParams::SplitList(s);
    if (items.size() != 3 || items[0].empty()) {
        EffectParams::MalformedParam(cls, s);
        return false;
    }
    auto v = lea::Int(cls, items[1]);
    if (!v) return false;
    key = items[0];
    amt = *v;
    // Any text other than exactly "true" counts as false and raises no error.
    upgraded = items[2] == "true";
    return true;
}

}  // namespace

std::optional<CardV3PickBeforeUseDealer::CardList> CPickDlr_ExhaustBase::PickFromHandCard() {
    CardList out;
    // The played card is left out by pointer, so another copy of the same card stays a candidate.
    for (const auto& c : EffectsHand::Get().HandCardsOnScreen())
        if (c && c != selfCard) out.push_back(c);
    return out;
}

void CPickDlr_ExhaustForBuff::ParseParams(const Param3Types& p) {
    orgParams = p;
    auto items = EffectParams::SplitList(p.StrParam);
    // Items 1 and 2 are the numbers: "k;3;2" gives buffKey "k", effVal 3 and countdown 2.
    auto v = lea::IntsAt(typeid(*this), p.StrParam, items, {1, 2}, 3);
    bad = !v || items.size() != 3 || items[0].empty();
    if (bad) {
        // This error line is for a wrong item count or an empty key when the numbers themselves
        // could be read.
        if (v) EffectParams::MalformedParam(typeid(*this), p.StrParam);
        return;
    }
    buffKey = items[0];
    effVal = (*v)[0];
    countdown = (*v)[1];
}

// The buff is added once, however many cards were picked: three exhausted cards still give a
// single AddState. An empty pick costs nothing and gives nothing, but the base call still follows.
void CPickDlr_ExhaustForBuff::DealResult(CardList cards) {
    // A parameter it could not read: nothing is taken, the play still goes on.
    if (!bad && !cards.empty()) {
        auto piles = hand::Piles();
        for (const auto& c : plugin::TakeOutOfHand(cards))
            if (piles) piles->Destroyed->push_back(c);
        Player* p = plugin::FightPlayer();
        if (p && p->ActBuffDebuffHSMgr) p->ActBuffDebuffHSMgr->AddState(p, buffKey, effVal, countdown);
        hand::RefreshPileCounts();
    }
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

void CPickDlr_ExhaustForCards::ParseParams(const Param3Types& p) {
    orgParams = p;
    // After a failure newCardAmt still holds its default of 1, so the other methods must test bad
    // and cannot tell from the amount.
    bad = !ParseCardsParam(typeid(*this), p.StrParam, cardKey, newCardAmt, isNewCardUpgraded);
}

// Each pass asks for a new card, so an upgrade touches that one only, and it is done before the
// card enters the pile. The key is the same in every pass, so the first failure ends the loop. An
// amount of zero or less adds nothing.
void CPickDlr_ExhaustForCards::AddNewCards() {
    auto piles = hand::Piles();
    if (bad || !piles) return;
    for (int i = 0; i < newCardAmt; ++i) {
        CardPtr fresh = plugin::FreshCardOrLog(typeid(*this), cardKey);
        if (!fresh) break;
        if (isNewCardUpgraded) fresh->RunUpgrade();
        plugin::InsertAboveBottom(*piles->ToDraw, fresh);
    }
}

// The number of new cards comes from the parameter alone: with an amount of 2, exhausting one card
// or three adds two.
void CPickDlr_ExhaustForCards::DealResult(CardList cards) {
    if (!bad && !cards.empty()) {
        auto piles = hand::Piles();
        for (const auto& c : plugin::TakeOutOfHand(cards))
            if (piles) piles->Destroyed->push_back(c);
        AddNewCards();
        hand::RefreshPileCounts();
    }
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

CPickDlr_ExhaustForCardsDelay::~CPickDlr_ExhaustForCardsDelay() = default;

// Works like the parent, except that the removed cards wait in delayDestroyCardDefList instead of
// going straight to Destroyed. The new cards are added at once; only the destruction is put off.
void CPickDlr_ExhaustForCardsDelay::DealResult(CardList cards) {
    if (bad) {
        CardV3PickBeforeUseDealer::DealResult(std::move(cards));
        return;
    }
    if (!cards.empty()) {
        delayDestroyCardDefList = plugin::TakeOutOfHand(cards);
        AddNewCards();
        hand::RefreshPileCounts();
    }
    // The listener holds this dealer until the event; it releases the held cards only into the
    // fight they were taken from.
    auto self = std::static_pointer_cast<CPickDlr_ExhaustForCardsDelay>(weak_from_this().lock());
    if (self) {
        // The deck pointer is captured for comparison only and is never dereferenced in the
        // callback.
        FightDeck* deck = FightDeck::Current();
        // Listening starts before the base call resumes the play, so an event raised during that
        // play is not missed. It also starts after an empty pick; DestroyCards then has no cards
        // to push and just ends the listening.
        EventManager::StartListening("AfterPlayerUseCard",
                                     EventCallback(this, "CPickDlr_ExhaustForCardsDelay", [self, deck] {
                                         if (FightDeck::Current() == deck) self->DestroyCards();
                                     }));
        listening = true;
    } else {
        DestroyCards();  // nothing would hold it until the event
    }
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

void CPickDlr_ExhaustForCardsDelay::DestroyCards() {
    // The flag is false when DealResult calls this directly, and then there is no registration to
    // undo.
    if (listening) {
        listening = false;
        // The registration is named by the same owner and label as in DealResult; no function is
        // needed to end it.
        EventManager::StopListening("AfterPlayerUseCard",
                                    EventCallback(this, "CPickDlr_ExhaustForCardsDelay", nullptr));
    }
    auto piles = hand::Piles();
    if (delayDestroyCardDefList && piles)
        for (const auto& c : *delayDestroyCardDefList)
            if (c) piles->Destroyed->push_back(c);
    // Emptying the list keeps a second call from pushing the same cards again.
    delayDestroyCardDefList.reset();
    hand::RefreshPileCounts();
}

void CPickDlr_ExhaustForDamage::ParseParams(const Param3Types& p) {
    orgParams = p;
    damage = p.IntParam;
}

// The number of distinct enemy cells within distance 5 decides the route. One cell is attacked at
// once, several open a zone for the player to tap, and none sends the held cards straight to
// Destroyed. Enemies that share a cell count as one target, so two of them on one cell need no
// tap.
void CPickDlr_ExhaustForDamage::DealResult(CardList cards) {
    if (!cards.empty()) {
        delayDestroyCardDefList = plugin::TakeOutOfHand(cards);
        std::vector<::Crdnt> targets;
        Player* p = plugin::FightPlayer();
        if (StageCtrl* s = lea::Stage(); s && p)
            for (Enemy* e : s->GetAllEnemies(true))
                if (e && GridMapUtils::GetBlockCntDistance(e->Crdnt, p->Crdnt) <= 5 &&
                    std::find(targets.begin(), targets.end(), e->Crdnt) == targets.end())
                    targets.push_back(e->Crdnt);
        std::vector<HighlightTileInfo> infos;
        for (::Crdnt c : targets) infos.emplace_back("AttPlacable", c);
        if (targets.size() == 1) {
            AttackAtHere(targets.front());
        } else if (auto self = std::static_pointer_cast<CPickDlr_ExhaustForDamage>(weak_from_this().lock());
                   targets.size() > 1 && !self) {
            AttackAtHere(targets.front());  // nothing would hold it until the tap
        } else if (targets.size() > 1) {
            // Targets are gathered only when p is set, so p is not null in this branch. The
            // callback captures self, which keeps the dealer and its held cards alive for as long
            // as the callback exists.
            attackHSZone = HSV3ZoneCtrl::CreateNew(
                "FlyCardTarget", p, &infos, nullptr, nullptr,
                [self](HighlightSliceV3* slice) {
                    if (self) self->ConfirmAttackIt(slice);
                },
                true);
            // The player holds (the fight is busy) until a target is tapped; with no zone to tap
            // the first target is attacked.
            if (!attackHSZone)
                AttackAtHere(targets.front());
            else if (p->ActMgr)
                p->ActMgr->RegisterAndRun(std::make_shared<AAJustHold>(), nullptr, nullptr);
        } else {
            // No target: nothing would ever release them, so they are destroyed now.
            auto piles = hand::Piles();
            if (piles)
                for (const auto& c : *delayDestroyCardDefList)
                    if (c) piles->Destroyed->push_back(c);
            delayDestroyCardDefList.reset();
        }
        hand::RefreshPileCounts();
    }
    // The base call also runs while a tap is still awaited; the held cards are then released later
    // by AttackAtHere.
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

void CPickDlr_ExhaustForDamage::ConfirmAttackIt(HighlightSliceV3* slice) {
    // A tap without a slice or its info is ignored, so the zone and the hold stay in place.
    if (slice && slice->Info) AttackAtHere(slice->Info->Crdnt);
}

// Reached directly from DealResult or through a tap. It ends the hold, runs the attack, releases
// the held cards and closes the zone. On the direct route this dealer has registered no hold, so
// the lookup may find nothing.
void CPickDlr_ExhaustForDamage::AttackAtHere(::Crdnt cell) {
    Player* p = plugin::FightPlayer();
    if (p && p->ActMgr)
        if (auto hold = p->ActMgr->GetOneRunningAct("AAJustHold")) hold->EndRun();
    const auto& loader = GameAPPGlobal::CardV3Loader;
    auto att = loader ? loader->GetEnemyCardDefineByKey(kAttackCard) : nullptr;
    if (!att) eng::Log::Error(std::string("CPickDlr_ExhaustForDamage: the card index has no ") + kAttackCard);
    if (att && p) {
        // The parameter replaces the first effect's constant damage and is not added to it: with
        // damage 4 the value becomes 4, whatever it was. This must come before
        // GetActReleasePreview, which is given this card.
        if (!att->TriggerAndRunList.empty() && att->TriggerAndRunList.front() &&
            !att->TriggerAndRunList.front()->EffectsToActor.empty() &&
            att->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview)
            att->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview->DamageConstVal = damage;
        att->OvActContainerAndZones.IsOverrideActEffectContainer = true;
        att->OvActContainerAndZones.ContainerPrafabName = kCarrier;
        CardV3Actuator::CardList cards{att};
        const ::Crdnt start = p->Crdnt;
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(p, start, &cards, nullptr, nullptr);
        CardV3Actuator::ExecuteCards(
            CardV3Actuator::GetActReleasePreview(p, start, cell, &cards, nullptr, tiles, nullptr, nullptr));
    }
    // This stands outside the attack's condition, so the cards still reach Destroyed when the
    // attack card or the player is missing.
    if (delayDestroyCardDefList)
        if (auto piles = hand::Piles())
            for (const auto& c : *delayDestroyCardDefList)
                if (c) piles->Destroyed->push_back(c);
    delayDestroyCardDefList.reset();
    hand::RefreshPileCounts();
    if (attackHSZone) {
        if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->UnregisterHLSliceV3Ctrl(attackHSZone.Get(), true);
        // The reference is dropped even without a current map, so a later call does not try to
        // unregister the zone again.
        attackHSZone = nullptr;
    }
}

void CPickDlr_ExhaustForUpgrade::DealResult(CardList cards) {
    if (!cards.empty()) {
        auto piles = hand::Piles();
        for (const auto& c : plugin::TakeOutOfHand(cards))
            if (piles) piles->Destroyed->push_back(c);
        // The hand is read after the exhausted cards have left it, so an upgrade cannot land on a
        // card that was just paid.
        const CardList left = plugin::HandWidgets();
        CardList upgradable;
        for (const auto& c : left)
            if (c != selfCard && CardBackpackV3::CanUpgrade(c.get())) upgradable.push_back(c);
        if (!upgradable.empty()) {
            CardList chosen = RandomUtil::PickNFromList(orgParams.IntParam, upgradable);
            for (const auto& c : chosen) c->RunUpgrade();
            // The three numbers are the cards upgraded, the cards that could be upgraded and the
            // cards left in the hand, the last counted before selfCard is filtered out.
            eng::Log::Info("CPickDlr_ExhaustForUpgrade " + std::to_string(chosen.size()) + " / " +
                           std::to_string(upgradable.size()) + " / " + std::to_string(left.size()));
        }
        hand::RefreshHandDisplay();
        hand::RefreshPileCounts();
    }
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

// ---- Boosts ----

std::optional<CardV3PickBeforeUseDealer::CardList> CPickDlr_DrawAttCardAddDmg::PickFromHandCard() {
    auto piles = hand::Piles();
    // No piles gives nullopt, which differs from the empty list returned when the draw pile holds
    // no attack card.
    if (!piles) return std::nullopt;
    CardList out;
    for (const auto& c : *piles->ToDraw)
        if (c && c->Base.MainType == ECardMainType::Attack) out.push_back(c);
    return out;
}

void CPickDlr_DrawAttCardAddDmg::DealResult(CardList cards) {
    if (NothingToBoost(cards)) return;
    // The candidates came from the draw pile alone, so the discard pile need not be searched.
    DrawBoosted(cards, orgParams.IntParam, false);
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

std::optional<CardV3PickBeforeUseDealer::CardList> CPickDlr_DrawMovesCardAddDmg::PickFromHandCard() {
    auto piles = hand::Piles();
    if (!piles) return std::nullopt;
    CardList out = ModelsOf(*piles->ToDraw);
    // Cards of the draw pile come first in the offer, followed by those of the discard pile.
    for (const auto& c : ModelsOf(*piles->Discard)) out.push_back(c);
    return out;
}

void CPickDlr_DrawMovesCardAddDmg::DealResult(CardList cards) {
    if (NothingToBoost(cards)) return;
    DrawBoosted(cards, orgParams.IntParam, true);
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

std::optional<CardV3PickBeforeUseDealer::CardList> CPickDlr_GoDiscardAndAddDmg::PickFromHandCard() {
    return ModelsOf(EffectsHand::Get().HandCardsOnScreen());
}

// The damage is written into the card's own effects and not given through GiveTurnBonus. With
// IntParam 3, an effect of 5 becomes 8 while one of 0 stays 0, so effects that deal no constant
// damage do not gain any.
void CPickDlr_GoDiscardAndAddDmg::DealResult(CardList cards) {
    if (NothingToBoost(cards)) return;
    auto piles = hand::Piles();
    Player* p = plugin::FightPlayer();
    for (const auto& c : cards) {
        if (!c) continue;
        for (const auto& g : c->TriggerAndRunList)
            if (g)
                for (const auto& e : g->EffectsToActor)
                    if (e && e->AttPreview && e->AttPreview->DamageConstVal > 0)
                        e->AttPreview->DamageConstVal += orgParams.IntParam;
        // Only a card still found in the hand is moved to the discard pile; the added damage does
        // not depend on this.
        for (const auto& w : plugin::HandWidgets()) {
            if (w != c) continue;
            c->DealOvCardRefreshOnDiscardMe(p);
            if (piles) piles->Discard->push_back(c);
            // The flag is raised before the flight starts, because the flight's callback is what
            // lowers it.
            hand::SetInCardAnim(true);
            EffectsHand::Get().FlyHandCardToDiscard(c, [] {
                if (!hand::Piles()) return;
                hand::RefreshPileCounts();
                hand::SetInCardAnim(false);
            });
            if (FightDeck* deck = FightDeck::Current()) deck->RemoveFromHand(c);
        }
    }
    hand::RefreshHandDisplay();
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

std::optional<CardV3PickBeforeUseDealer::CardList> CPickDlr_ReduceAttModelAPCost::PickFromHandCard() {
    return ModelsOf(EffectsHand::Get().HandCardsOnScreen());
}

void CPickDlr_ReduceAttModelAPCost::DealResult(CardList cards) {
    if (NothingToBoost(cards)) return;
    // A cost of 2 becomes 1 and a cost of 0 stays 0, so the reduction never makes a cost negative.
    for (const auto& c : cards)
        if (c && c->Base.APCostVal > 0) --c->Base.APCostVal;
    hand::RefreshHandDisplay();
    // Raised after the costs have changed, so listeners that read them see the new values.
    EventManager::TriggerEvent("CardsAPChanged");
    CardV3PickBeforeUseDealer::DealResult(std::move(cards));
}

// ---- The trickster's edit picks ----

namespace {
// The things on the cell the player placed the card at, in order, without hidden pop-up traps.
std::vector<OnFloorThing*> PickableThingsAtPlacement() {
    std::vector<OnFloorThing*> out;
    Player* p = plugin::FightPlayer();
    if (!p) return out;
    for (OnFloorThing* t : let_cell::ThingsOn(p->LastCoreActPlacableAt))
        if (!let_cell::IsHiddenPop(t)) out.push_back(t);
    return out;
}

// The player is looked up when the menu is cancelled, not when it opens, so no pointer is kept in
// between.
void BackToTileChoice() {
    if (Player* p = plugin::FightPlayer()) p->GetReadyToDoCoreAct();
}
}  // namespace

// The first matching thing decides: if the second and third things both carry the component, the
// second one's menu opens. The result is then whatever the menu call returns; false here means
// that no thing matched. The menu callbacks capture nothing from the dealer.
bool CPickDlr_EditTrap::StartPick() {
    for (OnFloorThing* t : PickableThingsAtPlacement()) {
        auto* tec = t->GetComponent<TricksterEditConf>();
        if (!tec) continue;
        currtec = tec;
        return EffectsHand::Get().ShowTricksterEditMenu(tec, [] { EffectsHand::Get().RunCoreAct(); },
                                                        BackToTileChoice);
    }
    return false;
}

bool CPickDlr_NaturePwr::StartPick() {
    for (OnFloorThing* t : PickableThingsAtPlacement()) {
        auto* tnpc = t->GetComponent<TricksterNaturePwrConf>();
        if (!tnpc) continue;
        currTnpc = tnpc;
        int extra = 0;
        // The conditional yields a temporary string, and binding it to a const reference keeps it
        // alive to the end of the scope.
        const std::string& text = selfCard ? selfCard->TriggerEffectOnMapTile.Param.StrParam : std::string();
        if (!text.empty()) {
            // "3" gives an extra of 3. Text that is not a whole number is logged, extra stays 0
            // and the menu still opens.
            if (auto v = EffectParams::ReadInt(text))
                extra = *v;
            else
                EffectParams::MalformedParam(typeid(CPickDlr_NaturePwr), text);
        }
        return EffectsHand::Get().ShowTricksterNaturePwrMenu(
            tnpc, extra, [] { EffectsHand::Get().RunCoreAct(); }, BackToTileChoice);
    }
    return false;
}
