/*
 * Spreads black gas over cells in several patterns and can trade all of it for one enemy. Planting
 * goes through let_gas::Plant, which hands back the gas on the cell so that callers can set its
 * CountToDestroy; Burst adds only the visual. The random patterns spare the player's cell, and the
 * classes become available by name once RegisterBlackGasEffects has run.
 */
#include "game/logic_effects/LET_BlackGas.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/EnemyInFighting.h"
#include "game/map/FightContext.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/logic_effects/LETCells.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/Map64Ctrl.h"

namespace {
using let_cell::FightPlayer;

Creature* LivingPlayer() {
    Creature* p = FightPlayer();
    return p && !p->HasDead() ? p : nullptr;
}

// A cell can list several gases, and one already being destroyed must not be taken for a lasting
// one.
TrapBlackGas* GasOn(Map64Ctrl* map, ::Crdnt cell) {
    for (TrapBlackGas* g : map->GetAllOnFloorThingTypeHere<TrapBlackGas>(cell))
        if (!g->IsDestroying()) return g;
    return nullptr;
}
}  // namespace

namespace let_gas {

TrapBlackGas* Plant(::Crdnt cell) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return nullptr;
    LET_PlantTrap plant;
    plant.crdnt = cell;
    plant.ParseParams(Param3Types{"Trap_BlackGas", 99, 0});
    plant.RunEffect();
    // The plant effect returns nothing, so the gas is read back from the cell. It may be one that
    // lay there before, or null when the cell holds none.
    return GasOn(map, cell);
}

void Burst(::Crdnt cell) {
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!stage || !map) return;
    let_cell::SpawnEffect("Prefabs/FXEffectInStage/BlackGasPop", stage->FXParent(),
                          map->GetPosOnTile(cell, false));
}

}  // namespace let_gas

void LET_BlackGasCross::RunEffect() {
    if (!FightContext::Current()) return;
    for (::Crdnt c : GridMapUtils::GetCrossLines(crdnt, param.IntParam, 0)) {
        let_gas::Plant(c);
        let_gas::Burst(c);
    }
}

void LET_BlackGasFullmapRandom::RunEffect() {
    if (!FightContext::Current() || !LivingPlayer()) return;
    // The wait outlives this call, so its callback owns a copy of the effect with the parameters.
    auto later = std::make_shared<LET_BlackGasFullmapRandom>(*this);
    let_cell::PlayerWait(0.7f, [later] { later->MakeBlackGas(); });
}

void LET_BlackGasFullmapRandom::MakeBlackGas() {
    // The player is looked up again because 0.7 seconds have passed: a dead one cancels the gas,
    // and one who moved is spared on the new cell.
    Creature* player = LivingPlayer();
    if (!player) return;
    std::vector<::Crdnt> cells = GridMapUtils::GetFullMapCrdnts();
    cells.erase(std::remove(cells.begin(), cells.end(), player->Crdnt), cells.end());
    for (::Crdnt c : RandomUtil::PickNFromList(param.IntParam, cells)) let_gas::Plant(c);
}

void LET_BlackGasMi::RunEffect() {
    if (!FightContext::Current() || !FightPlayer()) return;
    // The count is set only where a gas was found; the burst below covers just the centre and its
    // neighbours, not the whole lines.
    for (::Crdnt c : GridMapUtils::GetMiStyleLines(crdnt, 8, false))
        if (TrapBlackGas* gas = let_gas::Plant(c)) gas->CountToDestroy = param.IntParam;
    for (::Crdnt c : GridMapUtils::GetNB8Grid(crdnt, true)) let_gas::Burst(c);
}

void LET_BlackGasSputtering::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    Creature* player = FightPlayer();
    if (!map || !player) return;
    std::vector<::Crdnt> cells = GridMapUtils::GetAllGridsRadius(crdnt, 2, false);
    cells.erase(std::remove(cells.begin(), cells.end(), player->Crdnt), cells.end());
    // IntParam is a percentage of the cells, raised to at least 5 and then capped by their number.
    // With 24 cells, 30 gives 7.2 and so 7, 10 gives 2.4 and is raised to 5, and 200 gives 48 and
    // is cut to 24. With 3 cells the cap wins over the minimum.
    int n = RoundUtil::HalfToEven(static_cast<double>(param.IntParam) * static_cast<double>(cells.size()) / 100.0);
    n = std::min(std::max(n, 5), static_cast<int>(cells.size()));
    if (n < 1) return;
    for (::Crdnt c : RandomUtil::PickNFromList(n, cells)) {
        // A gas whose count is negative or above 4 is left alone, since planting here would
        // overwrite it with 4. One at 3 is renewed to 4.
        if (TrapBlackGas* old = GasOn(map, c); old && (old->CountToDestroy < 0 || old->CountToDestroy > 4)) continue;
        if (TrapBlackGas* gas = let_gas::Plant(c)) gas->CountToDestroy = 4;
    }
}

void LET_BlkGasToBlkShadow::RunEffect() {
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    Creature* player = FightPlayer();
    if (!stage || !map || !player) return;
    TrapBlackGas* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (TrapBlackGas* g : stage->GetAllOFTByType<TrapBlackGas>()) {
        // The enemy will stand on the gas's cell, so a gas on a cell that can't be entered is no
        // candidate.
        if (g->IsDestroying() || !map->CanStepInto(g->Crdnt)) continue;
        const int d = GridMapUtils::GetBlockCntDistance(g->Crdnt, player->Crdnt);
        // The strict comparison keeps the first gas found when several are equally near.
        if (d < best) {
            best = d;
            nearest = g;
        }
    }
    // With no usable gas nothing is created and the existing gas stays.
    if (!nearest) return;
    // The cell is copied because the gas itself is destroyed further down.
    const ::Crdnt cell = nearest->Crdnt;
    CreateEnemyInFighting(*map, "Prefabs/Enemies/Enemy_Servitor_BlackShadow", cell);
    let_gas::Burst(cell);
    // This clears every gas on the stage, including those passed over in the search.
    for (TrapBlackGas* g : stage->GetAllOFTByType<TrapBlackGas>()) g->DestroyMe();
    let_cell::PlayerWait(1.5f, nullptr);
}

void RegisterBlackGasEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlackGasCross>("LET_BlackGasCross");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlackGasFullmapRandom>("LET_BlackGasFullmapRandom");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlackGasMi>("LET_BlackGasMi");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlackGasSputtering>("LET_BlackGasSputtering");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlkGasToBlkShadow>("LET_BlkGasToBlkShadow");
}
