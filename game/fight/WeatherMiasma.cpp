/*
 * Sets up the miasma once, when the weather is enabled: a fog object goes under the stage, the 8
 * by 8 board is filtered down to free cells, and a random number of those each get a pooled cloud.
 * Both miasma kinds run this code and differ in the amount range and the cloud path they supply.
 */
#include "game/fight/WeatherMiasma.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"

void WeatherCtrl_ForestMiasma::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    if (eng::Templates::Exists(kFogTemplate)) {
        goFogPS = eng::Templates::Instantiate(kFogTemplate, stage->gameObject());
        if (goFogPS) goFogPS->SetActive(true);
    } else {
        eng::Log::Error(std::string("miasma: no fog template ") + kFogTemplate + "; the clouds come without it");
    }
    Map64Ctrl* map = stage->MapCtrl.Get();
    if (!map) return;
    std::vector<Crdnt> cells;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const Crdnt c{x, y};
            FloorTile* floor = map->GetFloorGOByCrdnt(c);
            // The tile is tested for null before its NameKey is read, so a cell without a floor is
            // skipped like water.
            if (!map->CanStepInto(c) || !floor || floor->NameKey == "flr_water") continue;
            if (map->GetOnFloorThingTypeHere<OFTShrub>(c) || map->GetOnFloorThingTypeHere<OFTTrap>(c)) continue;
            cells.push_back(c);
        }
    if (cells.empty()) return;
    // Both ends count: {7, 8} gives 7 or 8 clouds, {9, 10} gives 9 or 10.
    const int amt = RandomUtil::RangeInclude(AmtRng);
    const std::string path = CloudTemplate();
    // The picks are indices into cells, not coordinates.
    for (int idx : RandomUtil::PickNInM(amt, static_cast<int>(cells.size()))) {
        auto* cloud = PoolFactory::Instance()->Spawn<OFTMiasma>(path, stage->OnFloorThingRuntimeParent.Get());
        if (!cloud) {
            eng::Log::Error("miasma: no cloud template " + path);
            return;
        }
        cloud->PrefabFrom = path;
        // The map holds the cloud before its position is refreshed and its play start runs.
        map->AddOnFloorThing(cells[idx], cloud);
        map->RefreshOnFloorThingsPos(cells[idx]);
        cloud->RefreshOnPlayStart();
    }
}
