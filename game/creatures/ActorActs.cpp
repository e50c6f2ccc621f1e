/*
 * Plays the basic acts of things on the grid: moving to a cell, lunging at an obstacle, waiting,
 * shaking and watching for objects to go. RunAct sets up tweens whose callbacks lead to EndRun,
 * while the waiting and watching kinds are ended from DealOnUpdate. A move changes the picture
 * first and the grid only in its EndRun; an impact never changes the cell and deals its damage
 * midway through its sequence. End callbacks can remove the thing, so code that runs after the
 * base EndRun checks for it again.
 */
#include "game/creatures/ActorActs.h"

#include "game/creatures/ActorActsHitBornAttack.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/core/SelfActingBehaviours.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTAppleTree.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/TrapRuneStonePillar.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/floor_things/TrapPopTriggered.h"
#include "game/map/FightContext.h"
#include "game/map/FloorTile.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
// Null when there is no current fight; callers test it and then end early or count the cell as
// closed.
Map64Ctrl* Grid() {
    FightContext* s = FightContext::Current();
    return s ? s->Board() : nullptr;
}

bool CanStepInto(Crdnt c) {
    Map64Ctrl* map = Grid();
    return map && map->CanStepInto(c);
}

// Draws the thing as at the target when the target's line is drawn in front of its own.
void DrawInFrontWhenNeeded(OnFloorThing& thing, Crdnt target) {
    // A thing moving to a line in front is raised at the start, or it would be hidden on the way.
    // One moving to a line behind keeps its present layer, and the layer is put right later.
    if (InStageDispUtil::GetDispLineInStage(thing.Crdnt) < InStageDispUtil::GetDispLineInStage(target))
        thing.RefreshDispLayerAsAt(target);
}

void Tip(const std::string& key, eng::Vec2 at) { MapFeedbackHooks::TextTip(eng::Localization::Translate(key), at); }

void SpawnFX(const std::string& path, eng::Vec2 at) {
    FightContext* stage = FightContext::Current();
    if (!stage) return;
    eng::GameObject* parent = stage->FXParentOrStage();
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(path, parent)) fx->transform().SetPosition(at);
}

eng::Tween* FadeSprite(eng::SpriteRenderer* sr, float alpha, float duration) {
    // Getter and setter hold sr as a plain pointer, so the sprite must outlive the tween.
    return eng::Tweens::DOFade(
        sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, alpha, duration);
}

void WarnNoForm(const std::string& cls, const std::string& str) {
    eng::Log::Warning(cls + ": the parameter string \"" + str + "\" matches no form");
}
}  // namespace

// ---- AAMoveTo

AAMoveTo::ParamsDefine& AAMoveTo::ParamOrNew(bool& made) {
    // Tells the caller whether the record is new. The flag defaults of a form are applied only
    // then, so flags given beforehand survive the parsing, while style, duration and target are
    // set anew.
    made = !param;
    if (made) param = ParamsDefine{};
    return *param;
}

// Understands the forms ThrowBack, MoveCross and FrogJump. Each first sets the target to the
// thing's own cell, so when no free cell is found the act ends at once in RunAct unless a refresh
// is forced. Any other string leaves the parameters alone and logs a warning.
void AAMoveTo::ParseStrParams(const std::string& strParams) {
    const auto fields = ActParams::Split(strParams);
    OnFloorThing* exe = Executor.Get();
    bool made = false;
    if (strParams == "ThrowBack") {
        ParamsDefine& p = ParamOrNew(made);
        if (made) {
            p.ShouldCostStepPoint = false;
            p.ShouldFacingMoveDir = false;
            p.ShouldPlayBodyMoveSound = false;
            p.ShouldTakeSnapshotOnEnd = true;
        }
        p.SRMoveAnimStyle = ESRMoveAnimStyle::HighJump;
        p.MoveDuration = 0.4f;
        p.ToGoCrdnt = exe ? exe->Crdnt : Crdnt{};
        EAxisDirection dir = EAxisDirection::X_Positive;
        // Lands on the cell next to the giver along the axis from the thing to the giver, hence on
        // its far side. Without a shared axis, or with that cell closed, the target stays the own
        // cell.
        if (exe && Giver && ActorActHelper::GetAxisDir(exe->Crdnt, Giver->Crdnt, dir)) {
            const Crdnt beyond = ActorActHelper::GetNextCrdntInAxisDir(Giver->Crdnt, dir);
            if (CanStepInto(beyond)) p.ToGoCrdnt = beyond;
        }
    } else if (strParams == "MoveCross") {
        ParamsDefine& p = ParamOrNew(made);
        if (made) {
            p.ShouldCostStepPoint = false;
            p.ShouldTakeSnapshotOnEnd = true;
        }
        p.SRMoveAnimStyle = ESRMoveAnimStyle::ChessWalk;
        p.MoveDuration = 0.35f;
        p.ToGoCrdnt = exe ? exe->Crdnt : Crdnt{};
        auto* c = dynamic_cast<Creature*>(exe);
        EAxisDirection dir = EAxisDirection::X_Positive;
        const Crdnt released = c && c->lastReleasePosPreview ? c->lastReleasePosPreview->ReleaseAtCrdnt : Crdnt{};
        // Crosses over the cell of the last release preview. If the cell behind it is closed, the
        // first open neighbour of the released cell is taken, in the order GetNB4Grid gives them.
        if (c && ActorActHelper::GetAxisDir(c->Crdnt, released, dir)) {
            const Crdnt pivot = released;
            const Crdnt beyond = ActorActHelper::GetNextCrdntInAxisDir(pivot, dir);
            if (CanStepInto(beyond)) {
                p.ToGoCrdnt = beyond;
            } else {
                bool found = false;
                for (Crdnt n : GridMapUtils::GetNB4Grid(pivot, false)) {
                    if (n == c->Crdnt || n == beyond || !CanStepInto(n)) continue;
                    p.ToGoCrdnt = n;
                    found = true;
                    break;
                }
                // With no way round, the creature bumps into the released cell instead. The bump
                // is registered here, during parsing, as an act of its own with no damage set,
                // while this move stays on the spot.
                if (!found && c->ActMgr) {
                    AAImpactTo::ParamDefine bump;
                    bump.ImpactToCrdnt = pivot;
                    bump.IsProactive = true;
                    c->ActMgr->RegisterAndRun(std::make_shared<AAImpactTo>(bump), c, nullptr);
                }
            }
        }
    } else if (fields.size() == 3 && fields[0] == "FrogJump") {
        ParamsDefine& p = ParamOrNew(made);
        if (made) {
            p.ShouldCostStepPoint = false;
            p.ShouldPlayBodyMoveSound = false;
            p.ShouldTakeSnapshotOnEnd = true;
        }
        p.SRMoveAnimStyle = ESRMoveAnimStyle::MidJump;
        // The second field is the duration, the third the radius. An unreadable duration keeps the
        // value already held and an unreadable radius counts as 0. Durations are capped at 1
        // further down, so 3 becomes 1 while 0.6 stays.
        p.MoveDuration = ActParams::ReadFloat(fields[1]).value_or(p.MoveDuration);
        const int radius = ActParams::ReadInt(fields[2]).value_or(0);
        p.ToGoCrdnt = exe ? exe->Crdnt : Crdnt{};
        if (exe) {
            std::vector<Crdnt> free;
            // Closed cells are dropped before the draw, so the random pick is always one that can
            // be stepped into at this moment.
            for (Crdnt n : GridMapUtils::GetAllGridsRadius(exe->Crdnt, radius, true))
                if (CanStepInto(n)) free.push_back(n);
            if (!free.empty()) p.ToGoCrdnt = free[RandomUtil::RandomIdx(static_cast<int>(free.size()), false)];
        }
        if (p.MoveDuration > 1) p.MoveDuration = 1;
    } else {
        WarnNoForm("AAMoveTo", strParams);
    }
}

bool AAMoveTo::IsJump() const {
    return param && (param->SRMoveAnimStyle == ESRMoveAnimStyle::HighJump ||
                     param->SRMoveAnimStyle == ESRMoveAnimStyle::MidJump);
}

// Tested at the start and again at the end of the move. IsForceRefreshToMove lets a move to the
// own cell run in full, with its costs and its placing on the grid.
bool AAMoveTo::StandsOnTarget() const {
    return Executor && param && Executor->Crdnt == param->ToGoCrdnt && !param->IsForceRefreshToMove;
}

void AAMoveTo::RunAct() {
    ActorAct::RunAct();
    if (!param) {
        EndRun();
        return;
    }
    OnFloorThing* exe = Executor.Get();
    // Set even when the act ends right below. Crdnt keeps the old cell until EndRun.
    if (exe) exe->SetToGoCrdnt(param->ToGoCrdnt);
    Map64Ctrl* map = Grid();
    if (StandsOnTarget() || IsExecutorGone() || !map) {
        EndRun();
        return;
    }
    const Crdnt target = param->ToGoCrdnt;
    // Marks the thing as moving for as long as the tween runs; EndRun takes the mark back.
    exe->IsInMovingAct = true;
    exe->MovingTo = target;
    DrawInFrontWhenNeeded(*exe, target);
    const eng::Vec2 P = map->GetPosOnTile(target, false);
    eng::GameObject* go = exe->gameObject();
    eng::Sequence* s = nullptr;
    if (exe->SR) {
        eng::SpriteRenderer* sr = exe->SR.Get();
        eng::GameObject* node = exe->SpriteNode();
        if (!node->GetComponent<TweenSafeKeeper>()) node->AddComponent<TweenSafeKeeper>();
        // The hop is one tween played up and back by the yoyo loop, so each way takes half the
        // time: a move of 0.4 s rises for 0.2 and falls for 0.2. Only the sprite node hops, while
        // the thing itself travels in the move tween below.
        const float half = param->MoveDuration / 2;
        switch (param->SRMoveAnimStyle) {
        case ESRMoveAnimStyle::ChessWalk:
        case ESRMoveAnimStyle::HighJump:
        case ESRMoveAnimStyle::MidJump: {
            // Peak height of the hop by style: 0.1 for a chess walk, 5 for a high jump and 2.6 for
            // the remaining one, the mid jump.
            const float h = param->SRMoveAnimStyle == ESRMoveAnimStyle::ChessWalk  ? 0.1f
                            : param->SRMoveAnimStyle == ESRMoveAnimStyle::HighJump ? 5.0f
                                                                                   : 2.6f;
            eng::Tweens::DOLocalMoveY(node, h, half)->SetLoops(2, eng::LoopType::Yoyo);
            break;
        }
        // Fades out, jumps to the target while invisible, waits and fades in. MoveDuration is only
        // the wait, so the whole takes 0.3 s more: 0.4 gives 0.7.
        case ESRMoveAnimStyle::Transport: {
            s = eng::Tweens::NewSequence();
            std::weak_ptr<ActorAct> weak = weak_from_this();
            s->Append(FadeSprite(sr, 0, 0.15f));
            s->Join(eng::Tweens::DOLocalMoveY(node, 0.2f, 0.15f)->OnComplete(Guard([this, target] {
                if (IsExecutorGone()) return;
                if (Map64Ctrl* m = Grid())
                    m->SetThingToOnFloorPos(target, Executor->gameObject(), Executor->DispPutOffset);
                Executor->RefreshDispLayerAsAt(target);
            })));
            s->AppendInterval(param->MoveDuration);
            s->Append(FadeSprite(sr, 1, 0.15f));
            s->Join(eng::Tweens::DOLocalMoveY(node, 0, 0.15f));
            break;
        }
        // Ignores MoveDuration: 1 s sinking, 0.4 s travelling below ground and 1 s rising make 2.4
        // s. The layer changes when the rise starts, while the sprite is still faded out.
        case ESRMoveAnimStyle::Burrow: {
            SpawnFX("Prefabs/FXEffectInStage/PS_SandDig", go->transform().position());
            MapFeedbackHooks::SharedSound("AttMoveSounds/SandDig");
            s = eng::Tweens::NewSequence();
            s->Append(eng::Tweens::DOMoveY(go, go->transform().position().y - 0.3f, 1));
            s->Join(FadeSprite(sr, 0, 1));
            s->Append(eng::Tweens::DOMove(go, {P.x, P.y - 0.3f}, 0.4f));
            s->Append(eng::Tweens::DOMove(go, P, 1)->OnStart(Guard([this, target, sr] {
                if (IsExecutorGone()) return;
                Executor->RefreshDispLayerAsAt(target);
                FadeSprite(sr, 1, 0.5f);
                SpawnFX("Prefabs/FXEffectInStage/PS_SandPopOut", Executor->transform().position());
                MapFeedbackHooks::SharedSound("AttMoveSounds/SandDug");
            })));
            break;
        }
        case ESRMoveAnimStyle::None: break;
        }
    }
    // Worked out from Crdnt, which still holds the cell being left.
    const OnFloorThing::EFacing facing = map->FacingTargetCrdnt(exe->Crdnt, target);
    if (exe->SAnim) {
        const char* anim = facing == OnFloorThing::EFacing::Right ? "RunToRight" : "RunToLeft";
        if (exe->SAnim->HasThisAnim(anim)) exe->SAnim->PlayAnimByName(anim, false);
    }
    if (param->ShouldFacingMoveDir) exe->ChangeFacing(facing);
    if (param->ShouldPlayBodyMoveSound) exe->PlayMoveSound();
    // Used for both completion and kill, so a tween cut short ends the act as well and the thing
    // still reaches its cell.
    auto end = Guard([this] { EndRun(); });
    // Transport and Burrow move the thing within their own sequence. The other styles, and a thing
    // without a sprite, use the plain move tween, which takes MoveDuration; None runs at even
    // speed.
    if (s) {
        s->SetTarget(go)->OnComplete(end)->OnKill(end);
        KeepSequence(s, true);
    } else {
        eng::Tweens::DOMove(go, P, param->MoveDuration)
            ->SetEase(param->SRMoveAnimStyle == ESRMoveAnimStyle::None ? eng::Ease::Linear : eng::kDefaultEase)
            ->OnComplete(end)
            ->OnKill(end);
    }
}

// Completes the move on the grid. The moving mark is cleared first, on every path where the thing
// still exists. Without parameters or grid, or when already on the target, only the base end
// follows: no cost, no sound and no step counted.
void AAMoveTo::EndRun() {
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (exe) {
        exe->IsInMovingAct = false;
        // Must come before TransOnFloorThing, so that it records the cell being left.
        exe->SetLastStandingCrdnt(exe->Crdnt);
    }
    Map64Ctrl* map = Grid();
    if (!exe || !param || StandsOnTarget() || !map) {
        ActorAct::EndRun();
        return;
    }
    const Crdnt target = param->ToGoCrdnt;
    // A running impact moves the same sprite node and resets it itself, so it is left alone. The
    // node must differ from the thing's own object, or the reset would shift the whole thing.
    if (param->ShouldResetSRParentPos && exe->SR && !(exe->ActMgr && exe->ActMgr->IsRunningThis("AAImpactTo")))
        if (eng::GameObject* node = exe->SpriteNode(); node && node != exe->gameObject())
            node->transform().SetLocalPosition({0, 0});
    if (exe->SAnim) exe->SAnim->PlayAnimByName(exe->SAnim->StartAtName, true);
    auto* creature = dynamic_cast<Creature*>(exe);
    auto* player = dynamic_cast<Player*>(exe);
    if (param->ShouldCostStepPoint && creature) {
        // Floating creatures, holders of the named buff and a player with the named LA pay a flat
        // 1. Others pay the target tile's StepCost, or 0 without a tile: on a tile costing 3 a
        // walker pays 3 and a floating creature 1.
        int cost = 1;
        if (!creature->IsFloating && !creature->IsHoldingActBuffDebuff("hs_actBuff_darkKing") &&
            !(player && RunQueries::HasThisLA("la_c3_allFloorCost1"))) {
            FloorTile* ft = map->GetFloorGOByCrdnt(target);
            cost = ft ? ft->StepCost : 0;
        }
        creature->CostWalkStepPoint(cost);
    }
    map->TransOnFloorThing(exe, target);
    eng::Log::Info("AAMoveTo " + exe->name() + "移动到了(" + std::to_string(target.x) + ", " +
                   std::to_string(target.y) + ")");
    if (!exe->IsFloating) exe->PlayLandStepSound();
    // Only the chess walk counts as a step; jumps and the other styles do not. The snapshot comes
    // after the grid move and the step count, so it is taken with both done.
    if (player) {
        if (param->SRMoveAnimStyle == ESRMoveAnimStyle::ChessWalk) {
            player->AddStepCnt();
            player->OnOneStepEndDo();
        }
        if (param->ShouldTakeSnapshotOnEnd) player->TakeWalkSnapshot();
    }
    // The end callback, run by the base EndRun, may destroy the thing. The style is therefore read
    // beforehand, and the Ref shows afterwards whether anything is left to act on.
    const bool jump = IsJump();
    eng::Ref<OnFloorThing> keep(exe);
    ActorAct::EndRun();
    if (!keep) return;
    // Things that can be hit go through Die, others are simply destroyed. Only the two jump styles
    // trigger this.
    if (keep->IsDestroySelfAfterJump && jump) {
        if (auto* hittable = dynamic_cast<OFTCanBeHit*>(keep.Get()))
            hittable->Die();
        else
            keep->DestroyMe();
    }
    if (jump && player) EventManager::TriggerEvent("PlayerJumpLanding");
}

// ---- AAImpactTo

void AAImpactTo::RunAct() {
    ActorAct::RunAct();
    Map64Ctrl* map = Grid();
    // A thing that is already on the cell or cannot be moved ends here without an impact: no tip,
    // no damage, no OnImpactHitDo.
    if (IsExecutorGone() || !map || Executor->Crdnt == param.ImpactToCrdnt || !Executor->IsMovableReal()) {
        EndRun();
        return;
    }
    OnFloorThing* exe = Executor.Get();
    const Crdnt cell = param.ImpactToCrdnt;
    if (param.IsProactive) exe->ChangeFacing(map->FacingTargetCrdnt(exe->Crdnt, cell));
    DrawInFrontWhenNeeded(*exe, cell);
    eng::GameObject* go = exe->gameObject();
    const eng::Vec2 S = go->transform().position();
    eng::Vec2 B;
    if (GridMapUtils::IsInMap(cell)) {
        B = map->GetPosOnTile(cell, false);
    } else {
        // A cell off the map has no tile to aim at, so the direction is taken from the cells, y
        // before x, and turned into a fixed screen offset.
        eng::Vec2 off;
        if (cell.y < exe->Crdnt.y)
            off = {0.4f, -0.28f};
        else if (cell.y > exe->Crdnt.y)
            off = {-0.4f, 0.28f};
        else if (cell.x < exe->Crdnt.x)
            off = {-0.4f, -0.28f};
        else
            off = {0.4f, 0.28f};
        B = {S.x + off.x, S.y + off.y};
    }
    // Goes three quarters of the way. From (0, 0) towards the offset (0.4, -0.28) the lunge stops
    // at (0.3, -0.21).
    const eng::Vec2 lunge{S.x + (B.x - S.x) * 0.75f, S.y + (B.y - S.y) * 0.75f};
    // Lunge, impact, 0.4 s pause, then 0.2 s back to the start with a small hop. With a
    // MoveDuration of 0.1 the impact falls at 0.1 s and the act ends at 0.7 s.
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->Append(eng::Tweens::DOMove(go, lunge, param.MoveDuration)->SetEase(eng::Ease::Linear));
    s->AppendCallback(Guard([this] { Impact(); }));
    s->AppendInterval(0.4f);
    s->Append(eng::Tweens::DOMove(go, S, 0.2f)->SetEase(eng::Ease::OutCubic));
    if (eng::GameObject* node = exe->SpriteNode(); node && node != go)
        s->Join(eng::Tweens::DOLocalMoveY(node, 0.2f, 0.1f)->SetLoops(2, eng::LoopType::Yoyo));
    auto end = Guard([this] { EndRun(); });
    s->SetTarget(go)->OnComplete(end)->OnKill(end);
    KeepSequence(s, true);
}

void AAImpactTo::EndRun() {
    // The base end may run a callback that removes the thing, hence the checks after it. The rest
    // undoes what the lunge left behind: the raised layer, the node's offset and its scale.
    ActorAct::EndRun();
    if (IsExecutorGone() || Executor->IsDestroying()) return;
    Executor->RefreshDispLayer();
    if (!Executor->SR) return;
    if (eng::GameObject* node = Executor->SpriteNode(); node && node != Executor->gameObject())
        node->transform().SetLocalPosition({0, 0});
    Executor->SR->gameObject()->transform().SetLocalScale({1, 1});
}

namespace {
// The impact damage record a creature gives itself: Force damage, and fire when it caught fire.
// A trap's impact (a rolling snowball, the alive ice) comes from a trap, with the run's trap extras.
std::shared_ptr<Creature::ToReceiveActEffect> ImpactRecord(Creature& to, int damage, bool withFire,
                                                           const std::string& tag, bool fromTrap = false) {
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(&to);
    rec->KeyTag = tag;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->AttPreview->AttAttribute = EAttackAttribute::Force;
    eff->AttPreview->DamageConstVal = damage;
    if (withFire) eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_onFire", 1, -1};
    if (fromTrap) {
        rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Trap;
        AAImpactTo::ApplyTrapExtras(*eff);
    }
    // Relies on CreateEmptyRec having put a first entry into TriggerAndEffects.
    rec->TriggerAndEffects.front()->EffList.push_back(eff);
    return rec;
}
// The impacts whose damage comes from a trap: a rolling snowball and the alive ice.
bool IsTrapImpactor(OnFloorThing* oft) {
    return dynamic_cast<OFTC_BigSnowBall*>(oft) != nullptr || dynamic_cast<TrapPop_AliveIce*>(oft) != nullptr;
}
}  // namespace

// The two extras use separate slots, so both can apply to one hit. Each emplace replaces whatever
// the slot held before.
void AAImpactTo::ApplyTrapExtras(EffectsUtilToActor& eff) {
    if (RunQueries::CharactorCategoryKey() == "Trickster") {
        eff.LogicEffOnActor.emplace();
        eff.LogicEffOnActor->ClassName = "LEA_TricksterTrapHitMark";
    }
    if (RunQueries::HasThisLA("la_c3_trapAddPoison")) {
        eff.LogicEffOnActorFirst.emplace();
        eff.LogicEffOnActorFirst->ClassName = "LEA_PoisonIfIsEnemy";
        eff.LogicEffOnActorFirst->StrParams =
            std::to_string(RunQueries::LAHoldingIntParam("la_c3_trapAddPoison").value_or(0));
    }
}

void AAImpactTo::Impact() {
    if (IsExecutorGone()) return;
    OnFloorThing* mover = Executor.Get();
    Tip("stage_impact", mover->transform().position());
    using T = EOnImpactObstacleDoType;
    // Nothing means the tip alone: no damage, no shaken trees and no OnImpactHitDo.
    if (param.OnImpactObstacleDo == T::Nothing) return;
    const T kind = param.OnImpactObstacleDo;
    // BeHit hurts the mover, HitObstacle the obstacle and HitEachOther both; the side not meant
    // starts at 0 whatever value the parameters hold.
    int toMe = kind == T::BeHit || kind == T::HitEachOther ? param.DamageValToMe : 0;
    int toObstacle = kind == T::HitObstacle || kind == T::HitEachOther ? param.DamageValToObstacle : 0;
    Map64Ctrl* map = Grid();
    OnFloorThing* obstacle = map ? map->GetCanNotStepIntoOFTHere(param.ImpactToCrdnt) : nullptr;

    auto* moverC = dynamic_cast<Creature*>(mover);
    auto* obstacleC = dynamic_cast<Creature*>(obstacle);
    bool fireToMover = false, fireToObstacle = false;
    if (moverC && obstacleC && moverC->ActBuffDebuffHSMgr && obstacleC->ActBuffDebuffHSMgr) {
        const bool moverBurns = moverC->IsHoldingActBuffDebuff("hs_actDebuff_onFire");
        const bool obstacleBurns = obstacleC->IsHoldingActBuffDebuff("hs_actDebuff_onFire");
        // Fire passes only when exactly one of the two burns. Both answers are taken before any
        // damage is recorded, so one side's hit cannot alter the other's.
        fireToMover = obstacleBurns && !moverBurns;
        fireToObstacle = moverBurns && !obstacleBurns;
    }
    std::string tag;
    // A star wall never hurts a player. For an enemy its extra is added even to 0: with an extra
    // of 2, BeHit for 3 makes 5, and HitObstacle, which spares the mover, still makes 2.
    if (auto* wall = dynamic_cast<OFTStarWall*>(obstacle)) {
        if (dynamic_cast<Player*>(mover)) {
            toMe = 0;
        } else if (dynamic_cast<Enemy*>(mover)) {
            toMe += wall->ExtraImpactDmgToEnemy;
            tag = wall->NameKey;
        }
    }
    if (toMe > 0) {
        // Raises a hit that already exists and never starts one, unlike the star wall's extra
        // above.
        if (obstacle && obstacle->DmgToImpactor > 0) {
            toMe += obstacle->DmgToImpactor;
            tag = obstacle->NameKey;
        }
        // A creature gets a record to receive this frame, while a container is hit directly. A
        // container only takes its hit when there is an obstacle to name as the source.
        if (moverC)
            moverC->RecordActEffToRcvThisFrame(ImpactRecord(*moverC, toMe, fireToMover, tag, IsTrapImpactor(obstacle)));
        if (auto* box = dynamic_cast<OFTContainer*>(mover); box && obstacle)
            box->HitByAtt(toMe, EAttackAttribute::Force, obstacle, obstacle->Crdnt, "ImpactToOther");
    }
    // The mover's own impact bonus is added only when the obstacle is to be hurt at all. Creature,
    // container and pillar are tried in turn; the pillar collapses whatever the amount.
    if (toObstacle > 0 && obstacle) {
        if (mover->DmgFromMyImpact >= 0) toObstacle += mover->DmgFromMyImpact;
        if (obstacleC) {
            obstacleC->RecordActEffToRcvThisFrame(
                ImpactRecord(*obstacleC, toObstacle, fireToObstacle, tag, IsTrapImpactor(mover)));
        } else if (auto* box = dynamic_cast<OFTContainer*>(obstacle)) {
            OnFloorThing* by = IsExecutorGone() ? obstacle : mover;
            box->HitByAtt(toObstacle, EAttackAttribute::Force, by, by->Crdnt, "BeImpactedFromOther");
        } else if (auto* pillar = dynamic_cast<TrapUnstablePillar*>(obstacle)) {
            pillar->Collapse();
        }
    }
    // Outside the damage branches, so trees shake even when neither side takes damage.
    if (auto* tree = dynamic_cast<OFTSnowyTree*>(obstacle)) tree->ShakeSnowDown(true);
    if (auto* tree = dynamic_cast<OFTAppleTree*>(obstacle)) tree->ShakeDropApple(true);
    // Comes last, with damage recorded or dealt, and runs even if no obstacle was found on the
    // cell.
    if (param.OnImpactHitDo) param.OnImpactHitDo();
}

// ---- The small kinds

AAJustWait::AAJustWait(float d) : duration(d), endAt(eng::Time::time() + d) {}

void AAJustWait::ParseStrParams(const std::string& strParams) {
    if (auto d = ActParams::ReadFloat(strParams)) {
        // The end time counts from parsing, not from the first run. Parsed at 10.0 with 0.5, the
        // wait ends on the first tick at or after 10.5, even if it only started at 10.2. An
        // unreadable string leaves both values as they were.
        duration = *d;
        endAt = eng::Time::time() + *d;
    } else {
        WarnNoForm(ClassName(), strParams);
    }
}

void AAJustWait::RunAct() {
    ActorAct::RunAct();
    // The time may have run out while the act was waiting to start, in which case it ends within
    // its first tick.
    if (ShouldEndNow()) EndRun();
}

void AAJustWait::DealOnUpdate() {
    if (ShouldEndNow()) EndRun();
}

bool AAJustWait::ShouldEndNow() { return eng::Time::time() >= endAt; }

void AAJustShake::RunAct() {
    ActorAct::RunAct();
    auto* c = dynamic_cast<Creature*>(Executor.Get());
    if (IsExecutorGone() || (c && c->HasDead())) {
        EndRun();
        return;
    }
    // Without a sprite there is nothing to shake, so no tween is made and DealOnUpdate ends the
    // act when its time is up.
    if (!Executor->SR) return;  // ends by time
    eng::GameObject* srGo = Executor->SR->gameObject();
    // Puts the sprite back in place, since a killed shake can stop at any offset. srGo is a plain
    // pointer and is touched only while the thing still exists.
    auto end = Guard([this, srGo] {
        if (!IsExecutorGone()) srGo->transform().SetLocalPosition({0, 0});
        EndRun();
    });
    eng::Tweens::DOShakePosition(srGo, duration, {0.05f, 0.05f}, 12, 90, false)->OnComplete(end)->OnKill(end);
}

void AAJustShake::DealOnUpdate() {
    // With a sprite the shake tween decides the end, so the clock is left out here.
    if (Executor && !Executor->SR) AAJustWait::DealOnUpdate();
}

void AAWatchForGODestroy::DealOnUpdate() {
    // Tested before the list is thinned out, so the act ends one tick after the last watched
    // object is found gone. A list empty from the start ends on the first update.
    if (watched.empty()) {
        EndRun();
        return;
    }
    // Goes from the back, so that an erase does not shift entries still to be looked at.
    for (int i = static_cast<int>(watched.size()) - 1; i >= 0; --i)
        if (!watched[static_cast<size_t>(i)]) watched.erase(watched.begin() + i);
}

// Makes these kinds available by class name to ObjectMaker. A new kind that is to be made by name
// needs an entry here or in RegisterHitBornAttackActs, under its exact class name.
void RegisterActorActs() {
    ObjectMaker::Register<ActorAct, AAMoveTo>("AAMoveTo");
    ObjectMaker::Register<ActorAct, AAImpactTo>("AAImpactTo");
    ObjectMaker::Register<ActorAct, AAJustWait>("AAJustWait");
    ObjectMaker::Register<ActorAct, AAJustShake>("AAJustShake");
    ObjectMaker::Register<ActorAct, AAJustHold>("AAJustHold");
    ObjectMaker::Register<ActorAct, AAObserveGODestroyed>("AAObserveGODestroyed");
    ObjectMaker::Register<ActorAct, AASwapPosition>("AASwapPosition");
    ObjectMaker::Register<ActorAct, AAWatchForGODestroy>("AAWatchForGODestroy");
    RegisterHitBornAttackActs();
}
