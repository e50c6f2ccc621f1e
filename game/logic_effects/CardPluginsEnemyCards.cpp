/*
 * Moves cards between the player's piles, gives the player a state or starts the player's walk
 * towards the enemy when an enemy card is played. ParseStrParams runs first and leaves its result
 * in fields; DealCardPlay reads them later and returns early when the piles or the player it needs
 * are absent. Pile changes are made directly on the lists behind hand::Piles, with the pile counts
 * refreshed last.
 */
#include "game/logic_effects/CardPluginsEnemyCards.h"

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HSHand.h"
#include "game/logic_effects/CardPluginSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"

namespace hand = lea::hand;

void CardPlayEXDlr_E_CardFromDiscardToDestroyPile::ParseStrParams(const std::string& s) {
    auto v = plugin::Integer(typeid(*this), s);
    // A failed read leaves pick as it was and sets bad, which DealCardPlay tests. Values below 2
    // become 1, so 0 or -3 picks one card and 4 picks four.
    bad = !v;
    if (v) pick = *v < 2 ? 1 : *v;
}

void CardPlayEXDlr_E_CardFromDiscardToDestroyPile::DealCardPlay(const std::shared_ptr<CardV3Define>&,
                                                                Creature* owner) {
    auto piles = hand::Piles();
    if (bad || !piles || piles->Discard->empty()) return;
    // The choice is held in its own list, so the discard pile can be changed while looping over
    // it.
    plugin::CardList chosen = RandomUtil::PickNFromList(pick, *piles->Discard);
    for (const auto& c : chosen) plugin::RemoveFrom(*piles->Discard, c);
    piles->Destroyed->insert(piles->Destroyed->end(), chosen.begin(), chosen.end());
    // The hand's per-frame look at the destroyed pile runs their on-destroyed dealers.
    eng::Vec2 stay = owner ? owner->transform().position() + eng::Vec2{0, 0.8f} : eng::Vec2{};
    EffectsHand::Get().ShowDiscardToDestroyedTip(chosen, stay);
    hand::RefreshPileCounts();
}

void CardPlayEXDlr_E_CardToDrawStack::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    auto piles = hand::Piles();
    if (cardKey.empty() || !piles) return;
    plugin::CardPtr fresh = plugin::FreshCardOrLog(typeid(*this), cardKey);
    if (!fresh) return;
    if (owner) HSHand::Get().ShowCardsFlyToDrawPile({fresh}, owner->Crdnt);
    auto& toDraw = *piles->ToDraw;
    // Index 0 is the top. An insert goes before the card at the chosen index, so with three cards
    // an index from 0 to 2 leaves the bottom card last. An empty pile takes this branch, so no
    // random index is asked of size 0.
    if (OnTop() || toDraw.empty())
        toDraw.insert(toDraw.begin(), fresh);
    else
        toDraw.insert(toDraw.begin() + RandomUtil::RandomIdx(static_cast<int>(toDraw.size()), false), fresh);
    hand::RefreshPileCounts();
}

void CardPlayEXDlr_E_DirectBuffDebuffForPlayer::ParseStrParams(const std::string& s) {
    const auto items = EffectParams::SplitList(s);
    if (items.size() != 3) {
        eng::Log::Warning("CardPlayEXDlr_E_DirectBuffDebuffForPlayer: \"" + s +
                          "\" is not key;value;countdown; no state is given");
        return;
    }
    auto v = EffectParams::ReadInt(items[1]);
    auto cd = EffectParams::ReadInt(items[2]);
    // Both numbers are checked before a field is written, so a bad string leaves hsClassName empty
    // on a new dealer, and DealCardPlay takes that as nothing to give.
    if (!v || !cd) {
        EffectParams::MalformedParam(typeid(*this), s);
        return;
    }
    hsClassName = items[0];
    effVal = *v;
    countdown = *cd;
}

void CardPlayEXDlr_E_DirectBuffDebuffForPlayer::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    Player* p = lea::StagePlayer();
    if (!p || hsClassName.empty()) return;
    // StateEff takes the countdown before the value, the reverse of the parameter string:
    // "key;2;3" is passed on as key, 3, 2.
    lea::Record(p, owner, EEffectFrom::Card, lea::StateEff(hsClassName, countdown, effVal));
}

void CardPlayEXDlr_E_RunToMe::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    Player* p = lea::StagePlayer();
    if (!p || !p->ActSeriesMgr) return;
    p->ActSeriesMgr->RegisterAndRun("AAS_MvAP_BewitchingMove", strParams, owner, nullptr, nullptr);
}
