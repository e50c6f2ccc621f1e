/*
 * Drives three burrowing behaviours on the grid: attack and sink, travel underground and play a
 * card, and burst out of a marked cell. A run checks its executor and the stage, calls the base
 * RunActSeries, then passes from step to step through callbacks registered with an ActMgr until
 * EndSeries. Time passes between steps, so the later ones look up executor and grid afresh, and
 * callbacks that use the series are wrapped in Guard. Cards go through CardV3Actuator as placeable
 * cells, then a preview, then execution.
 */
#include "game/behaviour_series/AAS_Burrowing.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/BehaviourSeriesServices.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
// The stage, its grid and its player all exist.
Map64Ctrl* ReadyGrid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->MapCtrl && stage->PlayerRuntime ? stage->MapCtrl.Get() : nullptr;
}
// Can be null, but after a non-null ReadyGrid() the player is known to exist, which is why some
// callers use the result unchecked.
OnFloorThing* ThePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->PlayerRuntime.Get() : nullptr;
}
void Effect(const std::string& path, eng::Vec2 at) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    if (auto* fx = PoolFactory::Instance()->Spawn(
            path, stage->FXRuntimeParent ? stage->FXRuntimeParent.Get() : stage->gameObject()))
        fx->transform().SetPosition(at);
}
void Wait(OnFloorThing* exe, float secs, std::function<void()> then) {
    // Without an ActMgr nothing is registered and the callback is dropped, so a step placed behind
    // it does not run.
    if (exe && exe->ActMgr) exe->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(secs), exe, std::move(then));
}
// Plays `card` from `exe`'s cell at `place` `times` times, 0.2 s apart; answers whether it ran.
bool PlayCard(Creature* exe, const std::shared_ptr<CardV3Define>& card, Crdnt place, int times) {
    const std::vector<std::shared_ptr<CardV3Define>> cards{card};
    const auto placeable = CardV3Actuator::GetPlaceableHLTilesUtil(exe, exe->Crdnt, &cards, nullptr, nullptr);
    bool inZone = false;
    for (const auto& t : placeable) inZone = inZone || t.Crdnt == place;
    if (!inZone || times < 1) return false;
    const auto preview =
        CardV3Actuator::GetActReleasePreview(exe, exe->Crdnt, place, &cards, nullptr, placeable, nullptr, nullptr);
    // The later runs reuse this preview; a user gone meanwhile plays nothing.
    eng::Ref<Creature> user = exe;
    // Captures the user and the preview by value but not the series, so later runs still work
    // after RunCard has ended the series.
    auto run = [user, preview] {
        if (user) CardV3Actuator::ExecuteCards(preview);
    };
    run();
    // For 3 times, one run happens now and waits of 0.2 s and 0.4 s are registered together, both
    // measured from this moment.
    for (int i = 1; i < times; ++i) Wait(exe, static_cast<float>(i) * 0.2f, run);
    return true;
}
}  // namespace

void AAS_AttAndGoUnderground::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    Param.GridsRadius = ActParams::ReadInt(strParams).value_or(Param.GridsRadius);
}

void AAS_AttAndGoUnderground::RunActSeries() {
    if (IsExecutorDead()) return;
    auto* exe = dynamic_cast<Enemy*>(IsExecutorGone() ? nullptr : Executor.Get());
    if (isRunning || !ReadyGrid() || !exe) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    OnFloorThing* player = ThePlayer();
    // Out of reach means going under at once, without the attack or the 1.5 s wait: with radius 2,
    // distance 3 skips it and distance 2 still attacks.
    if (GridMapUtils::GetBlockCntDistance(player->Crdnt, exe->Crdnt) > Param.GridsRadius) {
        HideGoUnderground();
        return;
    }
    auto card = GameAPPGlobal::CardV3Loader
                    ? GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey("ec_tremorg_attRangeDo")
                    : nullptr;
    if (!card) {
        EndSeries();
        return;
    }
    const std::vector<std::shared_ptr<CardV3Define>> cards{card};
    const auto placeable = CardV3Actuator::GetPlaceableHLTilesUtil(exe, exe->Crdnt, &cards, nullptr, nullptr);
    const auto preview = CardV3Actuator::GetActReleasePreview(exe, exe->Crdnt, player->Crdnt, &cards, nullptr,
                                                              placeable, nullptr, nullptr);
    // A player outside the card's placeable cells is not attacked, yet the wait and the burrowing
    // still follow.
    if (preview.IsInPlaceableZone) CardV3Actuator::ExecuteCards(preview);
    Wait(exe, 1.5f, Guard([this] { HideGoUnderground(); }));
}

void AAS_AttAndGoUnderground::HideGoUnderground() {
    auto* exe = dynamic_cast<Enemy*>(IsExecutorGone() ? nullptr : Executor.Get());
    // Checked again because things may have changed during the wait: an enemy made dizzy meanwhile
    // does not go under, and the series just ends.
    if (!ReadyGrid() || !exe ||
        (exe->ActBuffDebuffHSMgr && exe->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_dizzy"))) {
        EndSeries();
        return;
    }
    Effect("Prefabs/FXEffectInStage/PS_SandDig", exe->transform().position());
    MapFeedbackHooks::NewSound("AttMoveSounds/SandDig");
    eng::GameObject* go = exe->gameObject();
    eng::Tweens::DOLocalMoveY(go, go->transform().localPosition().y - 0.3f, 1.0f);
    BehaviourSeriesServices::Get().HideMe(exe, true);
    if (exe->ActBuffDebuffHSMgr) exe->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_onFire");
    // Longer than the 1 s sinking tween, so the movement is finished before the series ends.
    Wait(exe, 1.2f, Guard([this] { EndSeries(); }));
}

void AAS_BurrowOutUseCard::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    // Anything but two fields keeps both defaults; with two, an unreadable distance keeps its
    // default while the card key is still taken.
    if (f.size() != 2) return;
    betterGridDistance = ActParams::ReadInt(f[0]).value_or(betterGridDistance);
    useCard = f[1];
}

void AAS_BurrowOutUseCard::RunActSeries() {
    if (IsExecutorDead()) return;
    auto* exe = dynamic_cast<Creature*>(IsExecutorGone() ? nullptr : Executor.Get());
    if (isRunning || !exe) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    Map64Ctrl* map = ReadyGrid();
    if (!map) {
        EndSeries();
        return;
    }
    if (!exe->CanDoMove) {
        eng::Log::Info("AAS_BurrowOutUseCard can not move");
        RunCard();
        return;
    }
    const Crdnt pc = ThePlayer()->Crdnt;
    std::vector<Crdnt> best, near;
    // Reaches one ring beyond the wanted distance to include the fallback cells: for 3 the search
    // goes to 4, cells at 3 are best, cells at 2 or 4 are near, and closer ones are ignored.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(pc, betterGridDistance + 1, true)) {
        if (!GridMapUtils::IsInMap(c) || !map->CanStepInto(c)) continue;
        const int d = GridMapUtils::GetBlockCntDistance(c, pc);
        if (d == betterGridDistance)
            best.push_back(c);
        else if (d == betterGridDistance + 1 || d == betterGridDistance - 1)
            near.push_back(c);
    }
    const std::vector<Crdnt>& pool = best.empty() ? near : best;
    // With no cell to go to, or no ActMgr to move it, the creature plays its card in place; the
    // random pick below thus has at least one cell.
    if (pool.empty() || !exe->ActMgr) {
        RunCard();
        return;
    }
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::Burrow;
    p.ToGoCrdnt = RandomUtil::RandomOneFromList(pool);
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = false;
    p.ShouldPlayBodyMoveSound = false;
    // The card waits for the move's callback, so PlayCard works out the placeable cells from the
    // position reached.
    exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), exe, Guard([this] { RunCard(); }));
}

void AAS_BurrowOutUseCard::RunCard() {
    auto* exe = dynamic_cast<Creature*>(IsExecutorGone() ? nullptr : Executor.Get());
    OnFloorThing* player = ThePlayer();
    if (exe && player && !useCard.empty() && GameAPPGlobal::CardV3Loader) {
        // Enemy cards take precedence over general ones of the same key. The second lookup can
        // throw for an unknown key, and catching that here lets the series still reach EndSeries.
        std::shared_ptr<CardV3Define> card = GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey(useCard);
        if (!card) {
            try {
                card = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(useCard, true);
            } catch (const CardKeyNotFoundError& e) {
                eng::Log::Error(std::string("AAS_BurrowOutUseCard: ") + e.what());
            }
        }
        // Attack cards aim at the player's cell as it is now, others at the creature's own. If
        // PlayCard refuses the cell, or ExecuteTimes is below 1, nothing is played and the series
        // still ends.
        if (card)
            PlayCard(exe, card, card->Base.MainType == ECardMainType::Attack ? player->Crdnt : exe->Crdnt,
                     card->Base.ExecuteTimes);
    }
    EndSeries();
}

void AAS_DrillOutAttack::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    if (f.size() != 2) return;
    Param.GridsRadius = ActParams::ReadInt(f[0]).value_or(Param.GridsRadius);
    Param.Damage = ActParams::ReadInt(f[1]).value_or(Param.Damage);
}

void AAS_DrillOutAttack::RunActSeries() {
    if (IsExecutorDead()) return;
    auto* exe = dynamic_cast<Enemy*>(IsExecutorGone() ? nullptr : Executor.Get());
    Map64Ctrl* map = ReadyGrid();
    // The first slice of this zone decides where to come out; without it there is no target cell,
    // and the series ends with the enemy unmoved.
    HSV3ZoneCtrl* zone = exe ? BehaviourSeriesServices::Get().EarlyHLZone(exe) : nullptr;
    if (isRunning || !map || !zone || zone->HLSlices.empty() || !zone->HLSlices.front() ||
        !zone->HLSlices.front()->Info) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    // Stored for the later steps: CheckAndEndSeries unregisters the zone and still needs the cell
    // afterwards.
    drillOutCrdnt = zone->HLSlices.front()->Info->Crdnt;
    map->SetThingToOnFloorPos(drillOutCrdnt, exe->gameObject(), {0, 0});
    if (exe->SR) {
        // Held as a Ref and tested in the lambdas, as the sprite may be destroyed during the 0.3 s
        // fade.
        eng::Ref<eng::SpriteRenderer> sr = exe->SR;
        eng::Tweens::DOFade(
            sr->gameObject(), [sr] { return sr ? sr->color : eng::Color::White(); },
            [sr](eng::Color c) {
                if (sr) sr->color = c;
            },
            1.0f, 0.3f);
    }
    Effect("Prefabs/FXEffectInStage/PS_SandPopOut", exe->transform().position());
    MapFeedbackHooks::NewSound("AttMoveSounds/SandDug");
    if (exe->SR && exe->SR->gameObject()->parent()) {
        eng::GameObject* node = exe->SR->gameObject()->parent();
        node->transform().SetLocalPosition({0, -0.2f});
        auto* s = eng::Tweens::NewSequence();
        s->Append(eng::Tweens::DOLocalMoveY(node, 0.5f, 0.3f)->SetEase(eng::Ease::InQuad));
        s->Append(eng::Tweens::DOLocalMoveY(node, 0.0f, 0.25f)->SetEase(eng::Ease::OutQuad));
        seq = s;
        AddSequenceToStage(s);
    }
    DoAttack();
}

void AAS_DrillOutAttack::DoAttack() {
    auto* exe = dynamic_cast<Enemy*>(Executor.Get());
    Map64Ctrl* map = ReadyGrid();
    if (!exe || !map) {
        EndSeries();
        return;
    }
    std::vector<Crdnt> landing;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(drillOutCrdnt, Param.GridsRadius, true))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c)) landing.push_back(c);
    // Keeps the list non-empty for the random pick; a creature may then land where it was hit.
    if (landing.empty()) landing.push_back(drillOutCrdnt);
    std::vector<OnFloorThing*> here;
    // Copied first, because throwing creatures and destroying traps below can change the grid's
    // own list.
    if (auto* list = map->GetOnFloorThingsByCrdnt(drillOutCrdnt)) here.assign(list->begin(), list->end());
    for (OnFloorThing* t : here) {
        if (auto* c = dynamic_cast<Creature*>(t); c && c != exe) {
            AAMoveTo::ParamsDefine p;
            p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::MidJump;
            p.ToGoCrdnt = RandomUtil::RandomOneFromList(landing);
            // Shorter than the 0.8 s wait that ends DoAttack, so a thrown creature has time to
            // land before the cell is tested.
            p.MoveDuration = 0.5f;
            p.ShouldCostStepPoint = false;
            p.ShouldFacingMoveDir = false;
            p.ShouldPlayBodyMoveSound = false;
            p.ShouldTakeSnapshotOnEnd = dynamic_cast<Player*>(c) != nullptr;
            if (c->ActMgr) c->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), exe, nullptr);
            auto rec = SeriesEffectUtil::MakeRecord(exe, SeriesEffectUtil::DamageEffect(Param.Damage));
            rec->SpriteTag = exe->SR && exe->SR->sprite ? exe->SR->sprite->path() : std::string();
            rec->KeyTag = exe->NameKey;
            rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Trap;
            c->RecordActEffToRcvThisFrame(rec);
        } else if (auto* box = dynamic_cast<OFTContainer*>(t)) {
            box->HitByAtt(Param.Damage, EAttackAttribute::Physical, nullptr, {0, 0}, "");
        } else if (auto* trap = dynamic_cast<OFTTrap*>(t);
                   trap && ((trap->CanBeDestroyed && trap->CanBeDestroyedByDrill) || dynamic_cast<OFTStarWall*>(t))) {
            // An ordinary trap needs both flags to be destroyed, while one that is a star wall
            // goes regardless of them.
            t->DestroyMe();
        }
    }
    Wait(exe, 0.8f, Guard([this] { CheckAndEndSeries(); }));
}

void AAS_DrillOutAttack::CheckAndEndSeries() {
    auto* exe = dynamic_cast<Enemy*>(IsExecutorGone() ? nullptr : Executor.Get());
    Map64Ctrl* map = ReadyGrid();
    if (!exe || !map) {
        EndSeries();
        return;
    }
    // Released before the outcome is known, so both branches below leave the zone unregistered.
    if (HSV3ZoneCtrl* zone = BehaviourSeriesServices::Get().EarlyHLZone(exe))
        map->UnregisterHLSliceV3Ctrl(zone, true);
    auto* blocker = map->GetOnFloorThingTypeHere<OFTCanBeHit>(drillOutCrdnt);
    // A cell that cannot be entered refuses the enemy unless the hittable thing found there is
    // already dead; with no such thing in it, it refuses as well. The enemy is then hidden again
    // and AfterFailedDrillOut is called.
    if (!map->CanStepInto(drillOutCrdnt) && (!blocker || !blocker->HasDead())) {
        BehaviourSeriesServices::Get().HideMe(exe, false);
        BehaviourSeriesServices::Get().AfterFailedDrillOut(exe);
        EndSeries();
        return;
    }
    BehaviourSeriesServices::Get().ComeOutMe(exe, true);
    // The enemy takes the cell on the grid only now; until this point just its object was placed
    // there.
    map->TransOnFloorThing(exe, drillOutCrdnt);
    EndSeries();
}
