/*
 * Small helpers for cell effects that look up the running fight and answer with null, an empty
 * list or no action when there is none, so callers needn't repeat those checks.
 */
#include "game/logic_effects/LETCells.h"

#include <memory>

#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/Map64Ctrl.h"

namespace let_cell {

std::string Text(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::vector<OnFloorThing*> ThingsOn(::Crdnt cell) {
    std::vector<OnFloorThing*> out;
    Map64Ctrl* map = FightContext::CurrentMap();
    // The list pointer may be null for a cell as well as for an absent map; both give an empty
    // result.
    if (auto* list = map ? map->GetOnFloorThingsByCrdnt(cell) : nullptr)
        for (OnFloorThing* t : *list)
            if (t) out.push_back(t);
    return out;
}

Creature* FightPlayer() {
    FightContext* stage = FightContext::Current();
    return stage ? dynamic_cast<Creature*>(stage->PlayerThing()) : nullptr;
}

void PlayerWait(float seconds, std::function<void()> onEnd) {
    Creature* p = FightPlayer();
    // Without a player or an act manager onEnd is dropped, not called at once, so work placed in
    // it doesn't happen at all.
    if (p && p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, std::move(onEnd));
}

void SpawnEffect(const std::string& path, eng::GameObject* parent, eng::Vec2 at) {
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* go = pools ? pools->Spawn(path, parent) : nullptr;
    if (go) go->transform().SetPosition(at);
}

// Null is allowed: the cast then gives null and the answer is false.
bool IsHiddenPop(OnFloorThing* t) {
    auto* pop = dynamic_cast<TrapPop*>(t);
    return pop && pop->state == TrapPop::EState::Hide;
}

}  // namespace let_cell
