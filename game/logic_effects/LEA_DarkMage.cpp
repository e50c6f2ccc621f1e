/*
 * Serves the dark mage fight with three separate effects: a signal to the stage's script, a summon
 * around the player, and a lasting damage rise on the mage's own cards. The summon is the involved
 * one: it collects cells by ring and walking distance, picks at random among them and creates the
 * enemies one by one. Each effect checks the objects it needs first and quietly does nothing when
 * one is missing.
 */
#include "game/logic_effects/LEA_DarkMage.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/Player.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/fight/EnemyInFighting.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"

namespace {
// The cells of the ring that can be stepped into and, where the player's walk reaches him from
// them, lie at most `limit` steps away (a cell he cannot walk from is kept); last cell first.
std::vector<Crdnt> SummonCells(Map64Ctrl& map, Player& player, int inner, int outer, int limit) {
    const Crdnt p = player.Crdnt;
    const std::vector<Crdnt> ring = GridMapUtils::GetCircleGridsRadius(p, inner, outer);
    // Handed to the finder by pointer; it stays alive until the function returns, through all the
    // searches below.
    const std::vector<Crdnt> wht{p};
    auto finder = player.GetWalkStepPathFinder(&wht, nullptr);
    std::vector<Crdnt> out;
    for (auto it = ring.rbegin(); it != ring.rend(); ++it) {
        if (!map.CanStepInto(*it)) continue;
        std::vector<Crdnt> path = AStarPathfindUtil::StartFinding(*finder, *it, p);
        // The start cell is not a step. A path of cell, a, b, player has four entries and becomes
        // three steps, which a limit of 3 keeps; five entries become four steps and the cell is
        // dropped.
        if (!path.empty() && path.front() == *it) path.erase(path.begin());
        if (!path.empty() && static_cast<int>(path.size()) > limit) continue;
        out.push_back(*it);
    }
    return out;
}

void Summon(Map64Ctrl& map, const char* path, Crdnt at) {
    if (!eng::Templates::Exists(path)) {
        eng::Log::Error(std::string("LEA_DarkMageP1Summon: no template ") + path);
        return;
    }
    // Anything created that is not an Enemy stays on the map without the plan being hidden.
    if (auto* e = dynamic_cast<Enemy*>(CreateEnemyInFighting(map, path, at))) EnemyDisplays::Get().HideEnemyPlan(e);
}
}  // namespace

void LEA_DarkMageNTFGoPhase2::RunEffect() {
    StageCtrl* stage = StageCtrl::Current();
    if (auto* script = stage ? dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get()) : nullptr)
        script->NTFToGoPortalAndServantPhase();
}

void LEA_DarkMageP1Summon::RunEffect() {
    Player* player = lea::StagePlayer();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!player || player->HasDead() || !map) return;
    const std::vector<Crdnt> wolves = SummonCells(*map, *player, 1, 3, 3);
    // This gate also guards the dragon, and it makes sure the pick below has a cell for each wolf.
    if (wolves.size() < 2) return;
    for (Crdnt c : RandomUtil::PickNFromList(2, wolves)) Summon(*map, kWolfTemplate, c);
    // Collected after the wolves are created, so the step check runs on the map as they left it.
    const std::vector<Crdnt> dragons = SummonCells(*map, *player, 2, 4, player->MageCtrl ? 3 : 4);
    if (!dragons.empty()) Summon(*map, kDragonTemplate, RandomUtil::RandomOneFromList(dragons));
}

void LEA_DarkMageStyleBPowUp::RunEffect() {
    auto* mage = dynamic_cast<Boss_DarkMage*>(TargetC.Get());
    if (!mage || !mage->gameObject()) return;
    for (const auto& card : mage->runtimeAICards) {
        if (!card) continue;
        const std::string& key = card->Base.LocNameKey;
        const int add = key == "ec_boss_dm_p3stlB_fullMap"                                         ? 5
                        : key == "ec_boss_dm_p3stlB_meteor" || key == "ec_boss_dm_p3stlB_dropCard" ? 4
                                                                                                   : 0;
        // A card with another key adds 0 and is skipped. For the rest, the first effect of the
        // first trigger group is the one changed, so the order inside the card's data matters.
        if (add == 0 || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) continue;
        auto& effs = card->TriggerAndRunList.front()->EffectsToActor;
        if (effs.empty() || !effs.front() || !effs.front()->AttPreview) continue;
        // A reference, so the sums are written into the card itself. Both bounds move together and
        // the spread stays: 10 to 14 becomes 15 to 19 with +5, and 20 to 24 after a second run.
        Crdnt& range = effs.front()->AttPreview->RndConstDmgBeforeUse;
        range.x += add;
        range.y += add;
    }
}
