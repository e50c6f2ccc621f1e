/*
 * Takes random cards out of the draw and discard piles and lays them as pick-ups on free cells
 * around the player; the derived effect also puts a floor thing on each such cell. The work has
 * three steps with waits on the player's act manager between them: RunEffect, RunDropCards,
 * PlaceDrops. Each wait holds a clone of the effect, so the amount and dropParam travel with it.
 * Between the last two steps the cards lie in no pile, just in dropParam, and any that cannot be
 * laid down return to the discard pile.
 */
#include "game/logic_effects/LEA_DropCards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTPickable.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/Map64Ctrl.h"

namespace {
constexpr float kFirstWait = 0.3f;
constexpr int kFirstRadius = 2;
constexpr int kLastRadius = 8;

// Null for a creature that is no player as well as for a dead one, so callers need one test.
Player* LivingPlayer(Creature* target) {
    auto* p = dynamic_cast<Player*>(lea::Alive(target));
    return p && !p->HasDead() ? p : nullptr;
}

// The amount item: an integer, below 2 becoming 1; nothing (and one error line) otherwise.
std::optional<int> Amount(const std::type_info& cls, const std::string& item, const std::string& whole) {
    auto v = EffectParams::ReadInt(item);
    if (!v) {
        EffectParams::MalformedParam(cls, whole);
        return std::nullopt;
    }
    return *v < 2 ? 1 : *v;
}

// A free cell at the smallest radius from `centre` with room, none within 8.
std::optional<Crdnt> FreeCellNear(Map64Ctrl& map, Crdnt centre, const std::vector<Crdnt>& chosen) {
    // The radius grows only while no cell fits. Cells already chosen in this drop must be passed
    // in, because their pick-ups are not on the map until PlaceDrops and the map check cannot see
    // them.
    for (int r = kFirstRadius; r <= kLastRadius; ++r) {
        std::vector<Crdnt> candidates;
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(centre, r, false))
            if (!map.GetOnFloorThingTypeHere<OFTPickable>(c) && map.CanStepInto(c) &&
                std::find(chosen.begin(), chosen.end(), c) == chosen.end())
                candidates.push_back(c);
        if (!candidates.empty()) return RandomUtil::RandomOneFromList(candidates);
    }
    return std::nullopt;
}

// The cards go back to the discard pile, with one line naming them.
void BackToDiscard(const EffectsHand::CardList& cards, const char* why) {
    // Does not refresh the shown counts; the callers do that once they are done.
    auto piles = lea::hand::Piles();
    if (!piles || cards.empty()) return;
    std::string names;
    for (const auto& c : cards) {
        piles->Discard->push_back(c);
        names += (names.empty() ? "" : ", ") + c->Base.LocNameKey;
    }
    eng::Log::Warning(std::string("LEA_DropCardsToFloor: ") + names + " " + why + "; back to the discard pile");
}
}  // namespace

void LEA_DropCardsToFloor::ParseParam(const std::string& s) {
    strParam = s;
    auto v = Amount(typeid(*this), s, s);
    malformed = !v;
    if (v) amt = *v;
}

void LEA_DropCardsToFloorAndPutAThing::ParseParam(const std::string& s) {
    strParam = s;
    const auto items = EffectParams::SplitList(s);
    std::optional<int> v;
    // Both items are needed: "2;path" gives 2 and that path, while "2" alone or "2;" is malformed.
    // Amount also receives the whole text, for its error line.
    if (items.size() >= 2 && !items[1].empty())
        v = Amount(typeid(*this), items[0], s);
    else
        EffectParams::MalformedParam(typeid(*this), s);
    malformed = !v;
    if (!v) return;
    amt = *v;
    oftPath = items[1];
}

void LEA_DropCardsToFloor::RunEffect() {
    Player* p = LivingPlayer(TargetC.Get());
    if (malformed || !p || !p->ActMgr) return;
    // The waits hold a copy of this effect; the caller drops this one.
    std::shared_ptr<LEA_DropCardsToFloor> self = Clone();
    p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(kFirstWait), p, [self] { self->RunDropCards(); });
}

void LEA_DropCardsToFloor::RunDropCards() {
    // Time has passed since RunEffect, so player, piles and map are all checked anew.
    Player* p = LivingPlayer(TargetC.Get());
    auto piles = lea::hand::Piles();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!p || !piles || !map || !p->ActMgr) return;
    EffectsHand::CardList pool = *piles->ToDraw;
    pool.insert(pool.end(), piles->Discard->begin(), piles->Discard->end());
    if (pool.size() < 2) return;
    // At least one card stays behind: an amount of 5 with 3 cards in the pool becomes 2. The size
    // check above keeps the result from falling to 0.
    amt = std::min<int>(amt, static_cast<int>(pool.size()) - 1);
    const EffectsHand::CardList picked = RandomUtil::PickNFromList(amt, pool);
    for (const auto& c : picked)
        for (EffectsHand::CardList* pile : {piles->ToDraw, piles->Discard})
            if (auto it = std::find(pile->begin(), pile->end(), c); it != pile->end()) {
                // Leaving the pile loop right after the erase removes each card once and never
                // touches the invalidated iterator.
                pile->erase(it);
                break;
            }
    std::vector<Crdnt> chosen;
    EffectsHand::CardList homeless;
    // The clone may carry entries from the effect it was copied from; they must not be placed
    // again.
    dropParam.clear();
    for (const auto& card : picked) {
        auto cell = FreeCellNear(*map, p->Crdnt, chosen);
        if (!cell) {
            homeless.push_back(card);
            continue;
        }
        chosen.push_back(*cell);
        dropParam.push_back({card, *cell});
    }
    BackToDiscard(homeless, "found no free cell within 8");
    // With nothing to place there is no second wait, so PlaceDrops will not run and the counts are
    // refreshed here.
    if (dropParam.empty()) {
        lea::hand::RefreshPileCounts();
        return;
    }
    // The tip's own length sets the wait, so the pick-ups appear when it is over.
    const float seconds = EffectsHand::Get().ShowCardDropToFloorTip(dropParam, p->transform().position());
    // The second wait holds its own copy: the first one's may go when its callback ends.
    std::shared_ptr<LEA_DropCardsToFloor> self = Clone();
    // The clone was made after dropParam was filled; made earlier, it would place nothing.
    p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), p, [self] { self->PlaceDrops(); });
}

void LEA_DropCardsToFloor::PlaceDrops() {
    EffectsHand::CardList unplaced;
    for (const auto& d : dropParam) {
        // A card that gets no pick-up goes back to the discard pile, and OnCardPlaced is not
        // called for its cell.
        if (!OFTPickable::CreatePickableCardOnMap(d.To, d.Card)) {
            unplaced.push_back(d.Card);
            continue;
        }
        OnCardPlaced(d.To);
    }
    BackToDiscard(unplaced, "found no card pick-up to lie in");
    lea::hand::RefreshPileCounts();
}

void LEA_DropCardsToFloorAndPutAThing::OnCardPlaced(::Crdnt cell) {
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Without a path or a parent on the stage the card simply lies there alone.
    if (oftPath.empty() || !stage || !map || !stage->OnFloorThingRuntimeParent) return;
    eng::GameObject* go = PoolFactory::Instance()->Spawn(oftPath, stage->OnFloorThingRuntimeParent.Get(), true);
    auto* thing = go ? go->GetComponent<OnFloorThing>() : nullptr;
    if (!thing) {
        // A spawned object without the floor thing component cannot be registered on the map, so
        // it is destroyed instead of being left on the stage.
        if (go) eng::Destroy(go);
        return;
    }
    go->transform().SetPosition(map->GetPosOnTile(cell, false));
    thing->PrefabFrom = oftPath;
    map->AddOnFloorThing(cell, thing);
    // The cell now holds the card's pick-up and this thing, so their positions are worked out
    // again after the thing is added.
    map->RefreshOnFloorThingsPos(cell);
    thing->RefreshOnPlayStart();
    // Occlusion, walkable area and hover come after the thing is on the map, so that they take it
    // into account.
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    if (Player* p = lea::StagePlayer()) p->RedetectWalkableAreaOnCardPlayST();
    map->RefreshMouseHover(true);
}
