/*
 * Flies a thing along a path and straight through whatever stands in it, giving creatures on the
 * way the hit effects of the card. A blocked step goes from DealMeetObstacle to a flight or a
 * lunge, then to OnMoveToObstacleEnd, which applies the hit, and then to GoOn, which resumes the
 * path. The effects are read from the carrier in ContextUtil when a creature is hit. In the
 * non-player swoops, each destroyed obstacle raises hitSelfCnt, which weakens later hits through a
 * private copy of the effects; the player's swoop uses the card's effects unchanged.
 */
#include "game/behaviour_series/AAS_Swoops.h"

#include <cmath>

#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/cards/ActionEffectContainer.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolItems.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LET_BlackGas.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
Map64Ctrl* Grid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

// Gives null for a null thing or one that is not a creature, so callers test the result before
// using it.
HoldingStateMgr* ActStates(OnFloorThing* t) {
    auto* c = dynamic_cast<Creature*>(t);
    return c ? c->ActBuffDebuffHSMgr.get() : nullptr;
}

float WalkTime(OnFloorThing* t) {
    auto* c = dynamic_cast<Creature*>(t);
    return c ? c->WalkTileDuration : 0.3f;
}

// With copy set, each effect is deep-cloned, so later changes to its damage stay out of the card.
// Without it the group shares the card's own records, which must then not be changed. Null entries
// stay null.
std::shared_ptr<TriggerAndEffectsOnActor> GroupOf(const SharedRecordList<EffectsUtilToActor>& effs, bool copy) {
    auto g = std::make_shared<TriggerAndEffectsOnActor>();
    if (!copy) {
        g->EffList = effs;
        return g;
    }
    for (const auto& e : effs)
        g->EffList.push_back(e ? std::make_shared<EffectsUtilToActor>(ObjectMaker::DeepClone(*e)) : e);
    return g;
}
}  // namespace

// Collects the card groups that act on the target when it is hit, then the extra target effects as
// one last group. The own copy is made once and handed out again on later calls, which is what
// lets the weakening carry from one hit to the next. Without a carrier the result is empty, and
// for the own copy that empty result is kept too.
std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> AAS_MvAP_SwoopBase::GatherGroups(bool ownCopy) {
    if (ownCopy && hasCopied) return copied;
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> groups;
    auto* carrier =
        ContextUtil ? dynamic_cast<ActionEffectContainer*>(ContextUtil->HoldingActionEffectContainer.Get()) : nullptr;
    if (carrier) {
        const ActionEffectContainer::ParamsDefine cp = carrier->GetParam();
        for (const auto& card : cp.ReleasePosPreview.ToRunCards) {
            if (!card) continue;
            for (const auto& tr : card->TriggerAndRunList)
                if (tr && tr->TriggerCategory == CardV3Def_TriggerAndRun::ETriggerCategory::TargetActor &&
                    tr->TriggersOfActorTarget == ETriggersOfActorTarget::OnHitTarget &&
                    tr->TriggerForWho == ETriggerForWho::TargetActor)
                    groups.push_back(GroupOf(tr->EffectsToActor, ownCopy));
        }
        if (!cp.ReleasePosPreview.ExtraToTargetEffects.empty()) {
            SharedRecordList<EffectsUtilToActor> extra;
            for (const auto& e : cp.ReleasePosPreview.ExtraToTargetEffects) extra.push_back(e);
            groups.push_back(GroupOf(extra, ownCopy));
        }
    }
    if (ownCopy) {
        copied = groups;
        hasCopied = true;
    }
    return groups;
}

// Moves into the next cell of the path although it is occupied, and calls onEnd on arrival in
// place of the usual step end. onEnd must therefore lead to GoOn, or the path would not continue.
void AAS_MvAP_SwoopBase::FlyInto(std::function<void()> onEnd) {
    OnFloorThing* exe = Executor.Get();
    if (!exe || !exe->ActMgr || !param || !param->PathNodes || nextIdx >= static_cast<int>(param->PathNodes->size())) {
        EndSeries();
        return;
    }
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::None;
    p.ToGoCrdnt = (*param->PathNodes)[static_cast<size_t>(nextIdx)];
    p.MoveDuration = param->OneTileMoveDuration;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = true;
    p.ShouldPlayBodyMoveSound = true;
    exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), Giver.Get(), Guard(std::move(onEnd)));
    DealOnMoveAfterStepStart();
}

// A pause of 0.06 seconds follows each obstacle before OnMoveOneStepEnd takes the series to its
// next step.
void AAS_MvAP_SwoopBase::GoOn() {
    OnFloorThing* exe = Executor.Get();
    if (!exe || !exe->ActMgr) {
        EndSeries();
        return;
    }
    exe->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.06f), exe, Guard([this] { OnMoveOneStepEnd(); }));
}

void AAS_MvAP_Swooping::RunActSeries() {
    if (!CommonStart()) return;
    SpendAllStepPoints();
    std::vector<Crdnt> path = GroupPath();
    OnFloorThing* exe = Executor.Get();
    // The fly state is given only for paths of two or more cells, as it is taken off again one
    // cell before the last.
    if (!IsBoss() && path.size() > 1)
        if (HoldingStateMgr* hs = ActStates(exe)) hs->AddState(exe, "hs_actBuff_fly", -1, 1);
    StartPath(std::move(path), WalkTime(exe) * StepFactor());
}

void AAS_MvAP_Swooping::DealMeetObstacle(OnFloorThing* theObstacle) {
    OnFloorThing* exe = Executor.Get();
    Map64Ctrl* map = Grid();
    if (!HasCarrier() || !exe || !map) {
        EndSeries();
        return;
    }
    const auto& path = *param->PathNodes;
    const Crdnt n = path[static_cast<size_t>(nextIdx)];
    Creature* c = map->GetOnFloorThingTypeHere<Creature>(n);
    // A creature on the last cell is not flown into: the thing lunges at it and returns to its own
    // place. Creatures met earlier on the path are flown through.
    if (nextIdx == static_cast<int>(path.size()) - 1 && c) {
        stopBeforeEnd = true;
        meetObstacle = c;
        const eng::Vec2 p = exe->transform().position();
        const eng::Vec2 q = c->transform().position();
        exe->FaceToTransformPos(q);
        auto* s = eng::Tweens::NewSequence();
        // The lunge covers 0.7 of the way and the hit is applied as it ends; then come a hold and
        // the way back. That makes 0.08 + 0.2 + 0.15 = 0.43 seconds, or 0.1 + 0.1 + 0.15 = 0.35
        // for the boss.
        s->Append(eng::Tweens::DOMove(exe->gameObject(), p + (q - p) * 0.7f, IsBoss() ? 0.1f : 0.08f)
                      ->OnComplete(Guard([this] { OnMoveToObstacleEnd(); })));
        s->AppendInterval(IsBoss() ? 0.1f : 0.2f);
        s->Append(eng::Tweens::DOMove(exe->gameObject(), p, 0.15f));
        seq = s;
        AddSequenceToStage(s);
        if (exe->ActMgr) exe->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.3f), exe, nullptr);
        return;
    }
    meetObstacle = theObstacle;
    FlyInto([this] { OnMoveToObstacleEnd(); });
}

void AAS_MvAP_Swooping::OnMoveToObstacleEnd() {
    OnFloorThing* exe = Executor.Get();
    OnFloorThing* met = meetObstacle.Get();
    auto* user = dynamic_cast<Creature*>(exe);
    if (auto* c = dynamic_cast<Creature*>(met)) {
        auto groups = GatherGroups(true);
        if (hitSelfCnt > 0 && !groups.empty()) {
            // This swoop's own copies: the weakening adds up over its hits, the card keeps its values.
            bool zeroRest = false;
            for (auto& g : groups)
                for (auto& e : g->EffList) {
                    if (!e || !e->AttPreview) continue;
                    if (zeroRest) {
                        e->AttPreview->DamageConstVal = 0;
                        continue;
                    }
                    // The copy keeps its lowered value between hits. With a loss of 3 per obstacle
                    // and a base of 10, one obstacle makes the next creature take 7 and the one
                    // after it 4; after a second obstacle, 4 - 6 falls below 1 and becomes 1.
                    e->AttPreview->DamageConstVal -= hitSelfCnt * meetObstacleLoseAttDmg;
                    if (e->AttPreview->DamageConstVal <= 1) {
                        e->AttPreview->DamageConstVal = 1;
                        // Once one effect is down to 1, the effects after it in this and later
                        // groups deal 0, so the floor of 1 is not paid out several times.
                        zeroRest = true;
                    }
                }
        }
        auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(exe);
        rec->TriggerAndEffects = groups;
        c->RecordActEffToRcvThisFrame(rec);
        if (!IsBoss())
            if (HoldingStateMgr* hs = ActStates(exe)) hs->AddState(exe, "hs_actBuff_blueFireCharge", 1, -1);
    } else if (met) {
        // The swooping creature is hurt by the obstacle it breaks, unless it is the boss. With
        // hitByImpackObs at 5 and DmgToImpactor at 3 it takes 8; a DmgToImpactor of 0 or less adds
        // nothing.
        if (!IsBoss() && user) {
            const int dmg = hitByImpackObs + (met->DmgToImpactor > 0 ? met->DmgToImpactor : 0);
            auto rec = SeriesEffectUtil::MakeRecord(met, SeriesEffectUtil::DamageEffect(dmg, EAttackAttribute::Force));
            rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Env;
            user->RecordActEffToRcvThisFrame(rec);
        }
        if (exe)
            MapFeedbackHooks::TextTip(eng::Localization::Translate("stage_impact"), exe->transform().position(),
                                      eng::Color::White());
        met->ImpactDestroy();
        // Counted for the boss as well, so its later hits weaken although it takes no damage
        // itself.
        ++hitSelfCnt;
    }
    // If the obstacle vanished during the flight, neither branch above ran, and the path still
    // goes on from here.
    meetObstacle = nullptr;
    GoOn();
}

void AAS_MvAP_Swooping::DealMustOnMoveOnStepEnd() {
    if (!param || !param->PathNodes) return;
    // Matches one cell before the end: for a path of four cells, when nextIdx is 2.
    if (nextIdx == static_cast<int>(param->PathNodes->size()) - 2)
        if (HoldingStateMgr* hs = ActStates(Executor.Get())) hs->RemoveAllHSByKey("hs_actBuff_fly");
}

void AAS_MvAP_Swooping::EndSeries() {
    // A second call does nothing, so the clean-up below runs once.
    if (hasEndSeries) return;
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    // Removes the fly state here too, for a swoop that stops before reaching the next-to-last
    // cell.
    if (!IsBoss())
        if (HoldingStateMgr* hs = ActStates(exe)) hs->RemoveAllHSByKey("hs_actBuff_fly");
    // The lunge tween shifts the thing's transform, so it is placed on its own cell again even if
    // the way back was not finished.
    if (stopBeforeEnd && exe)
        if (Map64Ctrl* map = Grid()) map->TransOnFloorThing(exe, exe->Crdnt);
    AAS_MoveAlongPath::EndSeries();
}

void AAS_MvAP_SwoopingBoss::DealMeetObstacle(OnFloorThing* theObstacle) {
    // The cell must be noted before the base call, because FlyInto runs DealOnMoveAfterStepStart
    // within it, and that looks the cell up.
    if (theObstacle) obstacleCrdnts.push_back(theObstacle->Crdnt);
    AAS_MvAP_Swooping::DealMeetObstacle(theObstacle);
}

void AAS_MvAP_SwoopingBoss::DealOnMoveAfterStepStart() {
    OnFloorThing* exe = Executor.Get();
    if (!exe) return;
    const Crdnt cell = exe->Crdnt;
    // Black gas is left behind along the flight, but not on a cell where an obstacle was met or
    // where gas already lies.
    if (std::find(obstacleCrdnts.begin(), obstacleCrdnts.end(), cell) != obstacleCrdnts.end()) return;
    Map64Ctrl* map = Grid();
    if (!map || map->GetOnFloorThingTypeHere<TrapBlackGas>(cell)) return;
    if (TrapBlackGas* gas = let_gas::Plant(cell)) gas->CountToDestroy = 3;
}

void AAS_MvAP_SwoopingPlayer::RunActSeries() {
    const ActReleasePosPreview* p = CommonStart();
    if (!p) return;
    const Crdnt u = Executor->Crdnt;
    const auto rel = static_cast<int>(GridMapUtils::GetRelDirection(u, p->PlaceAtCrdnt));
    // Only the four straight relations can be flown; any other target cell ends the series at
    // once.
    if (rel >= 4) {
        EndSeries();
        return;
    }
    const float dx = static_cast<float>(p->PlaceAtCrdnt.x - u.x);
    const float dy = static_cast<float>(p->PlaceAtCrdnt.y - u.y);
    // On a straight line one of the two differences is 0, so the root is the plain cell count:
    // from (2, 3) to (2, 6) it is 3.
    const int len = RoundUtil::HalfToEven(std::sqrt(dx * dx + dy * dy));
    StartPath(GridMapUtils::GetCrdntsAlongALineOfCross(static_cast<EAxisDirection>(rel), u, len, true),
              WalkTime(Executor.Get()) * 0.2f);
}

void AAS_MvAP_SwoopingPlayer::DealMeetObstacle(OnFloorThing* theObstacle) {
    if (!HasCarrier()) {
        EndSeries();
        return;
    }
    lastMetObstacle = theObstacle;
    // Unlike the other swoops, this one also flies into a creature on the last cell and does not
    // lunge.
    FlyInto([this] { OnMoveToObstacleEnd(); });
}

void AAS_MvAP_SwoopingPlayer::OnMoveToObstacleEnd() {
    if (auto* c = dynamic_cast<Creature*>(lastMetObstacle.Get())) {
        // Recorded with the creature itself as executor, as the player's swoop always was.
        auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(c);
        // The card's own records are shared here without a copy, which holds only as long as
        // nothing on this path changes their damage.
        rec->TriggerAndEffects = GatherGroups(false);
        c->RecordActEffToRcvThisFrame(rec);
        StageCtrl* stage = StageCtrl::Current();
        if (stage)
            if (auto* fx = SpawnTimedEffect("Prefabs/FXEffectInStage/CrossingSlash", stage->gameObject()))
                fx->transform().SetPosition(c->transform().position());
    }
    // Obstacles that are not creatures are passed without damage to either side, and the flight
    // goes on.
    lastMetObstacle = nullptr;
    GoOn();
}
