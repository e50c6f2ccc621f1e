/*
 * Flies an enemy to a chosen cell and lets its attack go off when the flight ends. RunActSeries
 * drops the card's own carrier and scores the cells within reach, using the subclass's
 * AttackPattern to find those that can hit the target. Only when such a cell exists does
 * MakeOwnCarrier put a new carrier in ContextUtil; otherwise the flight is an approach with no
 * attack. The base path walk then moves the enemy, DealMeetObstacle covers flying to its own cell,
 * and EndSeries releases whatever carrier is held.
 */
#include "game/behaviour_series/AAS_EnemyFlyAttacks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/ActionEffectContainer.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

namespace {
// A candidate landing cell and its scores.
struct FlyLandingCell {
    Crdnt StandPos{0, 0};
    // Used only when the enemy can attack; the highest total wins, which keeps it away from its
    // mates.
    int TotalStepPointCostToTeammates = 0;
    // Used only when no cell allows an attack; the lowest cost wins.
    int CostStepPointToTarget = 0;
};

// The first effect of the card's first trigger group, if any.
EffectsUtilToActor* FirstEffect(const std::shared_ptr<CardV3Define>& card) {
    // The returned pointer is owned by the card, so it is valid only while the card is alive. A
    // null group or an empty effect list gives null.
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) return nullptr;
    auto& effs = card->TriggerAndRunList.front()->EffectsToActor;
    return effs.empty() ? nullptr : effs.front().get();
}
}  // namespace

void AAS_MvAP_EnemyFlyAttackBase::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    // Text that yields no integer keeps the distance already set.
    distance = ActParams::ReadInt(strParams).value_or(distance);
}

void AAS_MvAP_EnemyFlyAttackBase::RunActSeries() {
    if (!ContextUtil) {
        EndSeries();
        return;
    }
    // Done before the checks, because EndSeries releases a held carrier: without this, a refused
    // or non-attacking flight would set off the card's own effect.
    ContextUtil->DestroyHeld(ClassName());
    const ActReleasePosPreview* rp = Preview();
    auto* enemy = dynamic_cast<Enemy*>(IsExecutorGone() ? nullptr : Executor.Get());
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (isRunning || !rp || rp->ToRunCards.empty() || !enemy || !map) {
        EndSeries();
        return;
    }
    const Crdnt own = enemy->Crdnt;
    // The cell the enemy's AI wants to attack: the player's, or its own without a player.
    const Crdnt t = enemy->GetBestToAttackCrdnt();
    std::vector<Crdnt> candidates = GridMapUtils::GetAllGridsRadius(own, distance, false);
    candidates.push_back(own);
    std::vector<FlyLandingCell> stands;
    for (Crdnt c : candidates) {
        // The enemy's own cell is exempt from the entry test because the enemy itself occupies it.
        if (c != own && !map->CanStepInto(c)) continue;
        const auto reach = AttackPattern(c);
        // A cell qualifies when the target lies in the pattern drawn from it, so the attack is
        // tested from the landing cell and not from the present one.
        if (std::find(reach.begin(), reach.end(), t) != reach.end()) stands.push_back({c});
    }
    const bool attackCase = !stands.empty();
    if (!attackCase)
        for (Crdnt c : candidates)
            if (map->CanStepInto(c)) stands.push_back({c});
    if (stands.empty()) {
        EndSeries();
        return;
    }
    // Points into stands, so the vector must not grow from here on.
    const FlyLandingCell* chosen = &stands.front();
    if (attackCase) {
        for (auto& s : stands)
            for (Enemy* mate : stage->GetAllEnemiesExceptThis(enemy)) {
                // The mate's cell is passed as allowed because the path has to end on a cell the
                // mate occupies.
                const std::vector<Crdnt> allowed{mate->Crdnt};
                auto path = enemy->GetWalkStepPath(s.StandPos, mate->Crdnt, &allowed, nullptr, nullptr);
                // A mate that cannot be reached counts as 99, so costs of 3 and unreachable total
                // 102 and rank as far away. Without mates all totals stay 0 and the first cell is
                // kept.
                s.TotalStepPointCostToTeammates += path.empty() ? 99 : enemy->GetTotalStepPointCostOfPath(&path);
            }
        for (auto& s : stands)
            if (s.TotalStepPointCostToTeammates > chosen->TotalStepPointCostToTeammates) chosen = &s;
        MakeOwnCarrier(enemy, t);
    } else {
        std::vector<Crdnt> allowed{t};
        for (Enemy* e : stage->GetAllEnemies(true)) allowed.push_back(e->Crdnt);
        int best = 9999;
        for (auto& s : stands) {
            if (GridMapUtils::GetBlockCntDistance(s.StandPos, own) > best) {
                // Marks the cell as skipped; the continue also keeps this value out of best.
                s.CostStepPointToTarget = -1;
                continue;
            }
            auto path = enemy->GetWalkStepPath(s.StandPos, t, &allowed, nullptr, nullptr);
            s.CostStepPointToTarget =
                !path.empty() ? enemy->GetTotalStepPointCostOfPath(&path) : (s.StandPos == own ? 0 : 9999);
            best = std::min(best, s.CostStepPointToTarget);
        }
        // Takes the first cell with the best cost: among 7, 4 and 4 it is the first 4. If every
        // cell scored 9999, best is still 9999 and the first one is used, so a cell is always
        // chosen.
        for (auto& s : stands)
            if (s.CostStepPointToTarget == best) {
                chosen = &s;
                break;
            }
    }
    // A single node, so the flight is one step however far the cell is, lasting 1.5 times the
    // walking time of a tile.
    StartPath({chosen->StandPos}, enemy->WalkTileDuration * 1.5f);
}

// Builds the attack from the card named by AttackCardKey, with the damage of the card actually
// played. A missing card or no placeable cell leaves the preview at its defaults, and the carrier
// is still made.
void AAS_MvAP_EnemyFlyAttackBase::MakeOwnCarrier(Enemy* enemy, Crdnt target) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    auto card =
        GameAPPGlobal::CardV3Loader ? GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey(AttackCardKey()) : nullptr;
    ActReleasePosPreview preview;
    if (card) {
        EffectsUtilToActor* mine = FirstEffect(card);
        // Preview and ToRunCards are used unchecked here; RunActSeries has already refused a null
        // preview or an empty list.
        EffectsUtilToActor* played = FirstEffect(Preview()->ToRunCards.front());
        if (!mine || !played || !mine->AttPreview || !played->AttPreview) {
            eng::Log::Warning(std::string(AttackCardKey()) + " or the played card has no first attack: damage kept");
        } else {
            mine->AttPreview->DamageConstVal = played->AttPreview->DamageConstVal;
        }
        const std::vector<std::shared_ptr<CardV3Define>> cards{card};
        const auto placeable = CardV3Actuator::GetPlaceableHLTilesUtil(enemy, enemy->Crdnt, &cards, nullptr, nullptr);
        if (!placeable.empty())
            preview = CardV3Actuator::GetActReleasePreview(enemy, enemy->Crdnt, target, &cards, nullptr, placeable,
                                                           nullptr, nullptr);
    }
    auto* go = PoolFactory::Instance()->Spawn("Prefabs/ActionEffectContainers/EmptyActContainer",
                                              stage->ActAnimEffectOnTileRuntimeParent.Get());
    auto* carrier = go ? go->GetComponent<ActionEffectContainer>() : nullptr;
    if (!carrier) return;
    // Kept inactive while it waits in the context during the flight.
    go->SetActive(false);
    go->SetName("EnemyFlyAttack_ActContainer");
    ActionEffectContainer::ParamsDefine p;
    p.ReleasePosPreview = std::move(preview);
    p.ActAnimEffectOnTilePath = TileAnimPath();
    carrier->SetParam(p);
    // Holding it here hands it to EndSeries, which releases it at the end of the flight.
    ContextUtil->HoldingActionEffectContainer = carrier;
}

// Handles one case, where the chosen cell is the enemy's own and it therefore meets itself.
// Anything else ends the series, and a held carrier is still released by EndSeries.
void AAS_MvAP_EnemyFlyAttackBase::DealMeetObstacle(OnFloorThing* theObstacle) {
    OnFloorThing* exe = Executor.Get();
    if (!exe || theObstacle != exe || !exe->ActMgr) {
        EndSeries();
        return;
    }
    if (auto* c = dynamic_cast<Creature*>(exe); c && c->StateFSM)
        c->StateFSM->CheckAndChangeState("ActorStateNormal", true);
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::MidJump;
    p.ToGoCrdnt = exe->Crdnt;
    p.MoveDuration = param->OneTileMoveDuration;
    p.ShouldCostStepPoint = false;
    // The destination equals the current cell, so the move is forced to make the enemy jump on the
    // spot.
    p.IsForceRefreshToMove = true;
    exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), Giver.Get(), Guard([this] { OnMoveOneStepEnd(); }));
    // This step replaces the path's own one, so its after-start hook is called by hand; the step
    // end comes through the move's callback.
    DealOnMoveAfterStepStart();
}

void AAS_MvAP_EnemyFlyAttackBase::EndSeries() {
    // Makes a second call harmless, so the carrier is not released again.
    if (hasEndSeries) return;
    // Released before the base end, which would destroy a carrier still held.
    ReleaseActionEffectContainer();
    AAS_MoveAlongPath::EndSeries();
}

std::vector<Crdnt> AAS_MvAP_DarkKnightFlyAttack::AttackPattern(Crdnt stand) const {
    return GridMapUtils::GetCrossLines(stand, 2, 1);
}

// The enemy must land directly beside its target: for a target at (3,3) that means (2,3), (4,3),
// (3,2) or (3,4).
std::vector<Crdnt> AAS_MvAP_EnemyFlyAttack::AttackPattern(Crdnt stand) const {
    return GridMapUtils::GetNB4Grid(stand, false);
}
