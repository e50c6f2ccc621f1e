/*
 * Spawns a thing from the pool by template path, puts it on the grid in the way its birth
 * parameters ask for, and logs the arrival. An enemy also queues a short wait and its birth act,
 * which gets the same parameters.
 */
#include "game/fight/EnemyInFighting.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/ActorActsHitBornAttack.h"
#include "game/fight/StageCtrl.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"

OnFloorThing* CreateEnemyInFighting(Map64Ctrl& map, const std::string& fullPath, Crdnt crdnt,
                                    const std::optional<BornParam>& bp) {
    StageCtrl* stage = StageCtrl::Current();
    eng::GameObject* parent =
        stage && stage->OnFloorThingRuntimeParent ? stage->OnFloorThingRuntimeParent.Get() : nullptr;
    eng::GameObject* go = PoolFactory::Instance()->Spawn(fullPath, parent, true);
    OnFloorThing* thing = go ? go->GetComponent<OnFloorThing>() : nullptr;
    if (!thing) {
        if (go) eng::Log::Error("CreateEnemyInFighting: " + fullPath + " has no OnFloorThing");
        return nullptr;
    }
    thing->PrefabFrom = fullPath;
    auto* enemy = dynamic_cast<Enemy*>(thing);
    // Raised before RefreshOnPlayStart, so the flag already stands when the thing initialises.
    if (enemy) enemy->IsBornOnFighting = true;
    thing->RefreshOnPlayStart();
    // Only alpha goes to zero; the object stays active, so its acts can still run and reveal it.
    auto hide = [thing] {
        if (thing->SR) thing->SR->color = {1, 1, 1, 0};
    };
    if (!bp) {
        map.SetOFTBorn(crdnt, thing);
    } else if (bp->IsSetPosAfterBorn) {
        // On its cell at once, without trampling anything: the birth act shows it.
        map.PutOnFloorThingQuietly(crdnt, thing);
        hide();
    } else if (bp->BornPosStyle != DelayToBornOFTInfo::EBornPosStyle::SPDebut) {
        map.SetOFTBorn(crdnt, thing);
    } else {
        hide();
        // The map is not told here: the thing knows its cell, but no map call places it.
        thing->Crdnt = crdnt;
    }
    thing->RefreshDispLayer();
    if (enemy) {
        // An enemy hidden until its birth act ends chooses no card here; the other arrivals choose
        // at once.
        if (!(bp && bp->IsSetPosAfterBorn)) enemy->DecideToUseCard();
        enemy->ActMgr->RegisterAndRun(std::make_unique<AAJustWait>(1.5f), nullptr, nullptr);
        enemy->ActMgr->RegisterAndRun(std::make_unique<AABorn>(bp.value_or(BornParam{})), nullptr, nullptr);
    }
    eng::Log::Info("中途出现了敌人：" + go->name() + " at " + CrdntText(crdnt));
    return thing;
}
