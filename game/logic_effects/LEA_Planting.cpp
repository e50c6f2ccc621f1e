/*
 * Puts traps, walls, dust and cages on cells chosen around the target, around the player or over
 * the whole board. The usual path is to check the target and map, gather candidate cells, draw
 * some of them at random where the effect calls for it, and pass each to RunTileEffect, which runs
 * one cell effect there. Star walls and tree cages skip that helper and test the cell themselves.
 * The wait actions at the end of some effects go to the target's own action queue, and only after
 * something was picked.
 */
#include "game/logic_effects/LEA_Planting.h"

#include <algorithm>
#include <memory>

#include "engine/core/Template.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/combatants/Player.h"
#include "game/creatures/Creature.h"
#include "game/fight/EnemyInFighting.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/TemplateProtoCache.h"

namespace {

// A cell effect given its record and cells, then run.
template <class Let>
void RunTileEffect(const Param3Types& p, Crdnt at, Crdnt executorAt) {
    // A new cell effect for each call, so nothing carries over from one cell to the next. The
    // record and both cells must be set before RunEffect, which takes no arguments.
    Let let;
    let.ParseParams(p);
    let.crdnt = at;
    let.executorCrdnt = executorAt;
    let.RunEffect();
}

}  // namespace

void LEA_PlantDarkFireAround::ParseParam(const std::string& s) {
    strParam = s;
    auto items = EffectParams::SplitList(s);
    // A wrong number of items does not count as malformed: the effect still runs, with 1 percent
    // and 4 rounds. With two items the low limits apply, so "30;1" becomes 30 percent and 2
    // rounds.
    if (items.size() != 2) return;
    auto v = lea::Ints(typeid(*this), s, 2);
    malformed = !v;
    if (!v) return;
    percent = std::max((*v)[0], 1);
    aliveRound = std::max((*v)[1], 2);
}

void LEA_PlantDarkFireAround::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t) return;
    const Crdnt centre = t->Crdnt;
    // Each cell is rolled on its own, so the number of fires varies from run to run and can be
    // zero.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(centre, 2, true))
        if (RandomUtil::RandomPercent(percent)) RunTileEffect<LET_PlantTrapDarkFire>({"", aliveRound, 0}, c, centre);
}

void LEA_PlantSmallFireAround::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Map64Ctrl* map = FightContext::CurrentMap();
    if (malformed || !t || !map) return;
    const Crdnt centre = t->Crdnt;
    // Only cells without a fire get one, so a burning neighbour keeps the fire it has, whatever
    // damage this effect carries.
    for (Crdnt c : GridMapUtils::GetNB4Grid(centre, false))
        if (!map->GetOnFloorThingTypeHere<TrapFire>(c))
            RunTileEffect<LET_PlantTrapSmallFireWithDmg>({"forcePlant", value, 0}, c, centre);
}

void LEA_PlantBlackHoleNearPlayer::RunEffect() {
    Creature* player = lea::StagePlayer();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!player || player->HasDead() || !map) return;
    std::vector<Crdnt> cands;
    for (Crdnt c : GridMapUtils::GetCircleGridsRadius(player->Crdnt, 1, 3))
        if (map->CanStepInto(c)) cands.push_back(c);
    // The random pick needs at least one cell; when no cell in the ring can be entered, no black
    // hole appears. The hole is planted with a default executor cell, as no creature on the board
    // stands for its origin here.
    if (cands.empty()) return;
    RunTileEffect<LET_PlantTrap>({"TrapPopDarkMageBlackHole", 99, 0}, RandomUtil::RandomOneFromList(cands), Crdnt{});
}

void LEA_PlantDarkMines::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (malformed || !map) return;
    std::vector<Crdnt> cands;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (map->CanStepInto({x, y}) && !map->GetOnFloorThingTypeHere<TrapPop_DarkMageMine>({x, y}) &&
                !map->GetOnFloorThingTypeHere<TrapPop_DarkMageBlackHole>({x, y}))
                cands.push_back({x, y});
    if (cands.empty()) return;
    // The cut is written back to value, so Add() returns the reduced number from here on: 5 mines
    // asked for with 3 free cells become 3. It also keeps the pick below from asking for more
    // cells than the list holds.
    value = std::min(value, static_cast<int>(cands.size()));
    for (Crdnt c : RandomUtil::PickNFromList(value, cands)) RunTileEffect<LET_PlantTrap>({"Trap_DarkMine", 99, 0}, c, Crdnt{});
}

void LEA_PlantStarWallAround::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !map) return;
    auto* wall = TemplateProtoCache::Load<OFTStarWall>(OFTStarWall::kTemplate);
    // Checked before the loop destroys anything, so a missing template leaves the standing walls
    // as they are.
    if (!wall) return;
    const Crdnt centre = t->Crdnt;
    for (Crdnt c : GridMapUtils::GetNB8Grid(centre, false)) {
        // Old walls go before the cell is tested for entry. A cell that still cannot be entered
        // therefore ends up with no star wall at all. Walls already being destroyed are skipped so
        // that they are not destroyed twice.
        for (OFTStarWall* old : map->GetAllOnFloorThingTypeHere<OFTStarWall>(c))
            if (!old->IsDestroying()) old->DestroyMe();
        if (!map->CanStepInto(c)) continue;
        let_plant::PutOnCell(let_plant::CopyOfTemplate(wall, OFTStarWall::kTemplate), c);
    }
}

void LEA_SandDustAroundMe::ParseParam(const std::string& s) {
    strParam = s;
    // Empty text is valid and keeps the defaults of 2 cells and 60 percent; it must not reach the
    // parser, which expects two numbers.
    if (s.empty()) return;
    auto v = lea::Ints(typeid(*this), s, 2);
    malformed = !v;
    if (!v) return;
    gridRange = (*v)[0];
    percent = (*v)[1];
}

void LEA_SandDustAroundMe::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Map64Ctrl* map = FightContext::CurrentMap();
    if (malformed || !t || !map) return;
    const Crdnt centre = t->Crdnt;
    std::vector<Crdnt> candidates;
    // A cell holding something that can be hit counts too, even when it cannot be entered, so dust
    // can also settle on occupied cells.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(centre, gridRange, false))
        if (map->CanStepInto(c) || map->GetOnFloorThingTypeHere<OFTCanBeHit>(c)) candidates.push_back(c);
    if (candidates.empty()) return;
    // The share is taken of this count: 60 percent of 12 cells is 7.2, so 7 are drawn, while 10
    // percent is 1.2, rounded to 1 and raised to 2.
    const int count = static_cast<int>(candidates.size());
    // At least two, but never more than there are (one candidate gives one).
    const int n = std::min(std::max(RoundUtil::HalfToEven(static_cast<float>(percent) * count / 100.0f), 2), count);
    for (int i : RandomUtil::PickNInM(n, count)) {
        const Crdnt c = candidates[i];
        // A drawn cell that already has dust uses up its draw and no other cell takes its place,
        // so fewer than n new clouds may appear.
        if (!map->GetOnFloorThingTypeHere<OFTSandDust>(c))
            RunTileEffect<LET_PlantTrap>({"Prefabs/OnMapThings/Env/OFT_SandDust", 0, 0}, c, centre);
    }
    if (t->ActMgr) t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), t, nullptr);
    MapFeedbackHooks::NewSound("ActorSounds/LizardTyrant/SandDust");
}

void LEA_PlantVoidSpikeOnMe::RunEffect() {
    Creature* t = TargetC.Get();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !map) return;
    // The old spikes are removed first; planting before this loop would let it find and destroy
    // the new spike as well.
    for (TrapVoidSpike* old : map->GetAllOnFloorThingTypeHere<TrapVoidSpike>(t->Crdnt))
        if (!old->IsDestroying()) old->DestroyMe();
    RunTileEffect<LET_PlantTrap>({"Trap_VoidSpike", 99, 0}, t->Crdnt, t->Crdnt);
}

void LEA_SpawnCurseMark::RunEffect() {
    Creature* t = TargetC.Get();
    Player* player = lea::StagePlayer();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (malformed || !t || !map || !player || player->HasDead()) return;
    const Crdnt at = player->Crdnt;
    // The inner 6 by 6 cells of the 8 by 8 board, whose coordinates run from 0 to 7.
    const auto inner = [](Crdnt c) { return c.x >= 1 && c.x <= 6 && c.y >= 1 && c.y <= 6; };
    // With the player at (0,4) border cells are candidates as well; at (3,3) a cell such as (0,3)
    // is dropped although it is in reach.
    const bool onBorder = !inner(at);
    std::vector<Crdnt> candidates;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(at, 3, true))
        if ((onBorder || inner(c)) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<TrapWitchCurse>(c))
            candidates.push_back(c);
    if (candidates.empty()) return;
    const int count = static_cast<int>(candidates.size());
    // The parse lets zero and negative amounts through, and they are raised here: 0 draws one
    // mark, and 5 with three candidates draws three.
    const int n = std::min(std::max(value, 1), count);
    for (int i : RandomUtil::PickNInM(n, count)) RunTileEffect<LET_PlantTrap>({"Trap_WitchCurse", 0, 0}, candidates[i], at);
    if (t->ActMgr) t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.7f), t, nullptr);
}

void LEA_TreeCage::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    FightContext* s = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !s || !map) return;
    // Set once a cage has really been created, so the sound plays once for the whole ring and not
    // at all when no cage came up.
    bool made = false;
    for (Crdnt c : GridMapUtils::GetNB4Grid(t->Crdnt, false)) {
        if (!map->CanStepInto(c)) continue;
        if (CreateEnemyInFighting(*map, kCageTemplate, c)) made = true;
        // The leaves do not depend on the cage: they show on each enterable neighbour, even if
        // creating the cage there failed.
        if (eng::GameObject* fx = eng::Templates::Instantiate("Prefabs/FXEffectInStage/PS_TreeLeafOutCage",
                                                              s->FXParent())) {
            fx->SetActive(true);
            fx->transform().SetPosition(map->GetPosOnTile(c, false));
        }
    }
    if (made) MapFeedbackHooks::NewSound("EnvInteractives/WoodBreak");
}
