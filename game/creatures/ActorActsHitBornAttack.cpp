/*
 * Animates a thing being hit, an enemy arriving on the floor and a thing striking at a target.
 * Each RunAct calls the base first and ends early without a usable executor; otherwise it builds
 * tweens whose completion calls EndRun. The hit and attack acts first check which other acts are
 * running, since two acts moving the same object would fight over its position. Travel is applied
 * to the thing's own object, while squash and hops go to the sprite's parent, so both can play at
 * once. The EndRun overrides put the thing in its resting place, also when no animation ran to its
 * end.
 */
#include "game/creatures/ActorActsHitBornAttack.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/SPDebutCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

// Direction of length one: from (0,0) to (3,4) the length is 5 and the result is (0.6, 0.8).
// Points that practically coincide give (0,0), which avoids dividing by zero and makes the
// callers' moves stay in place.
eng::Vec2 UnitTo(eng::Vec2 from, eng::Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.00001f) return {0, 0};
    return {dx / len, dy / len};
}

// Null when there is no thing, no sprite or no parent, so callers test the result before tweening
// it.
eng::GameObject* SpriteParent(OnFloorThing* t) {
    if (!t || !t->SR) return nullptr;
    return t->SR->gameObject()->parent();
}

// Attributes without a case of their own fall back to the melee sound.
const char* HitSound(EAttackAttribute a) {
    switch (a) {
    case EAttackAttribute::Force:
    case EAttackAttribute::Lightning:
    case EAttackAttribute::Explosion: return "AttHitSounds/HitByForce";
    case EAttackAttribute::Fire: return "AttHitSounds/HitByFire";
    case EAttackAttribute::Poison: return "AttHitSounds/HitByPoison";
    case EAttackAttribute::Bleed: return "AttHitSounds/HitByBleed";
    case EAttackAttribute::Acid: return "AttHitSounds/HitByAcid";
    case EAttackAttribute::Ice: return "AttHitSounds/HitByIce";
    default: return "AttHitSounds/MeleeHitBody";
    }
}

bool IsPlayer(OnFloorThing* t) { return dynamic_cast<Player*>(t) != nullptr; }

}  // namespace

void AABeHit::RunAct() {
    ActorAct::RunAct();
    if (IsExecutorGone()) {
        EndRun();
        return;
    }
    OnFloorThing* exe = Executor.Get();
    // The requested shake survives only if a player is the one hit or the giver, and it is dropped
    // for a boss that is already dead.
    bool shake = param.ShouldShakeCamera;
    if (!IsPlayer(exe) && !IsPlayer(Giver.Get())) shake = false;
    if (auto* e = dynamic_cast<Enemy*>(exe); e && e->IsBoss && e->HasDead()) shake = false;
    if (shake)
        if (eng::Camera* cam = eng::Camera::main()) {
            shookCamera = true;
            // The camera may be gone when the shake completes, so the callback holds a Ref and
            // tests it. It sets the position to (0,0) so no leftover offset stays.
            eng::Ref<eng::GameObject> camGO(cam->gameObject());
            eng::Tweens::DOShakePosition(cam->gameObject(), 0.22f, {0.24f, 0.24f}, 24, 90, true)->OnComplete([camGO] {
                if (eng::GameObject* g = camGO.Get()) g->transform().SetPosition({0, 0});
            });
        }
    // Null when there is no context or no damage preview; the hit then plays without a damage
    // sound or red tint.
    const auto* dmg = ContextUtil && ContextUtil->DmgEffPreview ? &*ContextUtil->DmgEffPreview : nullptr;
    if (auto* c = dynamic_cast<Creature*>(exe)) {
        // A dead creature gets only the death sound and the act ends here, before any tint, squash
        // or slide. A camera shake started above still plays.
        if (c->HasDead()) {
            MapFeedbackHooks::NewSound("AttHitSounds/HitToDie");
            EndRun();
            return;
        }
        if (dmg) {
            // Damage taken wholly by defense sounds like a shield hit; any HP loss picks the sound
            // by attribute, even if defense is lost too. With neither, no sound plays.
            if (dmg->WillLoseDefenseVal() && !dmg->WillLoseHP()) {
                MapFeedbackHooks::NewSound("AttHitSounds/HitShield");
            } else if (dmg->WillLoseHP()) {
                MapFeedbackHooks::NewSound(HitSound(dmg->AttackAttribute));
                eng::Log::Info("AABeHit AttackAttribute = " + std::to_string(static_cast<int>(dmg->AttackAttribute)));
            }
        }
    }
    // The slide needs a movable thing, a hit from another cell (the same cell gives no direction)
    // and no other act or series that moves it. The count may be one but not more, so overlapping
    // hits don't stack slides. Without the slide, the squash alone times the act.
    withPosMoveAnim = exe->IsMovableReal() && !(exe->Crdnt == param.AttackFromCrdnt) && exe->ActMgr &&
                      !exe->ActMgr->IsRunningThis("AAMoveTo") &&
                      !exe->ActMgr->IsRunningThis("AAAttackWithActContainer") &&
                      !exe->ActMgr->IsRunningThis("AAImpactTo") && exe->ActMgr->GetRunningActAmt("AABeHit") <= 1 &&
                      !(exe->ActSeriesMgr && (exe->ActSeriesMgr->IsRunningThis("AAS_MvAP_ChargeMoveAttack") ||
                                              exe->ActSeriesMgr->IsRunningThis("AAS_BePushedStrong")));
    eng::GameObject* parent = SpriteParent(exe);
    if (parent) {
        // An earlier squash may have been cut short. The yoyo returns to the scale it starts from,
        // so starting at anything but 1 would leave the sprite deformed.
        parent->transform().SetLocalScale({1, 1});
        if (dmg && dmg->WillLoseHP()) {
            eng::SpriteRenderer* sr = exe->SR.Get();
            sr->color = eng::Color{1, 0.5f, 0.5f, 1};
            eng::Tweens::DOColor(
                sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, eng::Color::White(), 0.25f)
                ->SetDelay(param.PosMoveDelay * 0.7f);
        }
        auto* squash = eng::Tweens::DOScale(parent, eng::Vec2{0.8f, 1.2f}, 0.125f)
                           ->SetLoops(2, eng::LoopType::Yoyo)
                           ->SetEase(eng::Ease::OutQuad)
                           ->SetDelay(param.PosMoveDelay * 0.8f);
        // Exactly one tween ends the act: the squash here, or the slide sequence below when there
        // is one.
        if (!withPosMoveAnim) squash->OnComplete(Guard([this] { EndRun(); }));
    }
    if (withPosMoveAnim) {
        Map64Ctrl* map = FightContext::CurrentMap();
        // Without a map the origin is the thing's own position, so the direction is zero: the
        // thing stays put but the sequence still runs and ends the act.
        const eng::Vec2 from =
            map ? map->GetPosOnTile(param.AttackFromCrdnt, false) : exe->gameObject()->transform().position();
        const eng::Vec2 d = UnitTo(from, exe->gameObject()->transform().position());
        // A hit with HP damage pushes 0.2 units and holds 0.3 s; others push 0.1 and hold 0.2 s.
        // After PosMoveDelay the slide thus takes 0.09 + 0.3 + 0.1 = 0.49 s, or 0.39 s.
        const float dist = param.HPDmg > 0 ? 0.2f : 0.1f;
        const float hold = param.HPDmg > 0 ? 0.3f : 0.2f;
        eng::Sequence* s = eng::Tweens::NewSequence();
        s->AppendInterval(param.PosMoveDelay);
        s->Append(eng::Tweens::DOMove(exe->gameObject(), exe->gameObject()->transform().position() + d * dist, 0.09f));
        s->AppendInterval(hold);
        // This position is read while the sequence is being built, before anything moves, so it is
        // the starting point and not the pushed one.
        s->Append(eng::Tweens::DOMove(exe->gameObject(), exe->gameObject()->transform().position(), 0.1f));
        s->OnComplete(Guard([this] { EndRun(); }));
        KeepSequence(s, true);
    } else if (!parent) {
        // With neither slide nor sprite parent no tween exists to end the act, so it ends
        // directly.
        EndRun();
    }
}

// Only an Enemy is animated; other executors end at once. The enemy starts transparent and fades
// in along a path chosen by the born style, and EndRun then settles its place, colour and layer.
void AABorn::RunAct() {
    ActorAct::RunAct();
    auto* enemy = dynamic_cast<Enemy*>(Executor.Get());
    if (!enemy) {
        EndRun();
        return;
    }
    enemy->RefreshDispLayer();
    enemy->IsBornOnFighting = true;
    eng::SpriteRenderer* sr = enemy->SR.Get();
    eng::GameObject* parent = SpriteParent(enemy);
    using Style = DelayToBornOFTInfo::EBornPosStyle;
    // With this style the entrance is left to the SPDebutCtrl component, if there is one, and this
    // act ends immediately. A missing sprite or parent also ends it, as there is nothing to
    // animate.
    if (!sr || !parent || (bornParam && bornParam->BornPosStyle == Style::SPDebut)) {
        if (bornParam && bornParam->BornPosStyle == Style::SPDebut)
            if (auto* debut = enemy->GetComponent<SPDebutCtrl>()) debut->DealOnBorn();
        EndRun();
        return;
    }
    // Without parameters the enemy just drops 0.2 units onto its place. The fade is shorter than
    // the fall, so the fall ends the act.
    if (!bornParam) {
        parent->transform().SetLocalPosition({0, 0.2f});
        sr->color = eng::Color{1, 1, 1, 0};
        eng::Tweens::DOFade(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 1, 0.15f);
        eng::Tweens::DOLocalMoveY(parent, 0, 0.25f)->OnComplete(Guard([this] { EndRun(); }));
        return;
    }
    sr->color = eng::Color{1, 1, 1, 0};
    Map64Ctrl* map = FightContext::CurrentMap();
    eng::GameObject* go = enemy->gameObject();
    // The landing point comes from the enemy's cell, read before the object is moved to its
    // animation start.
    const eng::Vec2 floor = map ? map->GetPosOnTile(enemy->Crdnt, false) : go->transform().position();
    auto fade = [sr](float d) {
        return eng::Tweens::DOFade(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 1, d);
    };
    eng::Sequence* s = eng::Tweens::NewSequence();
    switch (bornParam->BornPosStyle) {
    case Style::MapEdge:
        // The changed display layer is temporary; EndRun calls RefreshDispLayer to restore it.
        if (InStageDispUtil::GetDispLineInStage(enemy->Crdnt) > 6) enemy->RefreshDispLayerAsAtLine(15);
        go->transform().SetPosition(bornParam->AnimStartPos);
        s->Append(fade(0.5f));
        s->AppendInterval(eng::Random::Range(0.0f, 0.15f));
        s->Append(eng::Tweens::DOMove(go, floor, 0.35f)->SetEase(eng::Ease::Linear));
        // The hop rises for 0.175 s and falls for 0.175 s, matching the 0.35 s travel it is joined
        // to. Change these durations together, or the sprite lands early or late.
        s->Join(eng::Tweens::DOLocalMoveY(parent, 0.8f, 0.175f)->SetLoops(2, eng::LoopType::Yoyo));
        break;
    case Style::HideoutOFT: {
        go->transform().SetPosition(bornParam->AnimStartPos);
        s->AppendInterval(eng::Random::Range(0.0f, 0.1f));
        s->Append(eng::Tweens::DOMove(go, floor, 0.4f)->SetEase(eng::Ease::Linear));
        s->Join(fade(0.1f));
        // Joined to the same step as the move: 0.2 s up and 0.2 s down fill its 0.4 s.
        s->Join(eng::Tweens::DOLocalMoveY(parent, 1, 0.2f)->SetLoops(2, eng::LoopType::Yoyo));
        FightContext* stage = FightContext::Current();
        if (PoolFactory* pools = PoolFactory::Instance())
            if (eng::GameObject* fx = pools->Spawn("Prefabs/FXEffectInStage/PS_TreeLeafOut",
                                                   stage ? stage->FXParent() : nullptr, true))
                fx->transform().SetPosition(bornParam->AnimStartPos);
        MapFeedbackHooks::SharedSound("EnvInteractives/TreeComeOut");
        break;
    }
    default: break;
    }
    s->OnComplete(Guard([this] { EndRun(); }));
    KeepSequence(s, false);
}

void AABorn::EndRun() {
    auto* enemy = dynamic_cast<Enemy*>(Executor.Get());
    // The enemy is put on the map before it decides on a card, and both happen before the base
    // ends the act.
    if (enemy && !IsExecutorGone() && bornParam && bornParam->IsSetPosAfterBorn) {
        if (Map64Ctrl* map = FightContext::CurrentMap()) map->SetOFTBorn(enemy->Crdnt, enemy);
        enemy->DecideToUseCard();
    }
    ActorAct::EndRun();
    // The executor is checked again because the steps above may have changed its state.
    if (!enemy || IsExecutorGone()) return;
    if (!enemy->IsFloating && !enemy->IsHidingSomewhere) enemy->PlayLandStepSound();
    // Forces the end state, so an entrance that was cut short doesn't leave the sprite raised or
    // transparent.
    if (enemy->SR && !enemy->IsHidingSomewhere) {
        if (eng::GameObject* parent = SpriteParent(enemy)) parent->transform().SetLocalPosition({0, 0});
        enemy->SR->color = eng::Color::White();
    }
    enemy->RefreshDispLayer();
    if (Map64Ctrl* map = FightContext::CurrentMap()) map->RefreshMouseHover(true);
}

// A short jab of fixed length, whatever the distance: from (0,0) toward (0,5) it reaches (0,0.2).
// It takes 0.08 s out, 0.35 s hold and 0.2 s back, 0.63 s in all. The callback fires when the
// forward move is done, not at the end. The executor must exist, which the callers check first.
void AAAttack::Lunge(std::function<void()> onForward) {
    OnFloorThing* exe = Executor.Get();
    eng::GameObject* go = exe->gameObject();
    const eng::Vec2 start = go->transform().position();
    const eng::Vec2 d = UnitTo(start, targetExePos);
    eng::Sequence* s = eng::Tweens::NewSequence();
    auto* forward = eng::Tweens::DOMove(go, start + d * 0.2f, 0.08f);
    if (onForward) forward->OnComplete(Guard(std::move(onForward)));
    s->Append(forward);
    s->AppendInterval(0.35f);
    s->Append(eng::Tweens::DOMove(go, start, 0.2f));
    s->OnComplete(Guard([this] { EndRun(); }));
    KeepSequence(s, true);
}

void AAAttack::RunAct() {
    ActorAct::RunAct();
    if (IsExecutorGone()) {
        EndRun();
        return;
    }
    OnFloorThing* exe = Executor.Get();
    withPosMoveAnim = exe->IsMovableReal() && exe->ActMgr && !exe->ActMgr->IsRunningThis("AAMoveTo") &&
                      !exe->ActMgr->IsRunningThis("AAImpactTo");
    // Facing comes before the early exit, so a thing that can't lunge still turns to its target.
    exe->FaceToTransformPos(targetExePos);
    if (!withPosMoveAnim) {
        EndRun();
        return;
    }
    Lunge(nullptr);
}

void AAAttack::EndRun() {
    ActorAct::EndRun();
    // Snaps the thing back to its cell in case the lunge was cut short. Without a lunge this is
    // skipped, since another act may be moving the thing.
    if (withPosMoveAnim && !IsExecutorGone())
        if (Map64Ctrl* map = FightContext::CurrentMap())
            map->SetThingToOnFloorPos(Executor->Crdnt, Executor->gameObject(), Executor->DispPutOffset);
}

void AAAttackWithActContainer::RunAct() {
    ActorAct::RunAct();
    if (IsExecutorGone()) {
        ReleaseActionEffectContainer();
        EndRun();
        return;
    }
    OnFloorThing* exe = Executor.Get();
    // Exactly one running act of this kind is required, so overlapping attacks don't lunge on top
    // of each other; the extra one releases its container at once and ends.
    withPosMoveAnim = !SkipPosMove && exe->IsMovableReal() && exe->ActMgr && !exe->ActMgr->IsRunningThis("AAMoveTo") &&
                      !exe->ActMgr->IsRunningThis("AAImpactTo") &&
                      exe->ActMgr->GetRunningActAmt("AAAttackWithActContainer") == 1;
    exe->FaceToTransformPos(targetExePos);
    if (!withPosMoveAnim) {
        ReleaseActionEffectContainer();
        EndRun();
        return;
    }
    // The container is released at the furthest point of the jab, 0.08 s in, so the effects
    // coincide with the strike.
    Lunge([this] { ReleaseActionEffectContainer(); });
}

// AABeHit and AAAttackWithActContainer also appear as literals in the running-act checks above, so
// a rename has to reach both places.
void RegisterHitBornAttackActs() {
    ObjectMaker::Register<ActorAct, AABeHit>("AABeHit");
    ObjectMaker::Register<ActorAct, AABorn>("AABorn");
    ObjectMaker::Register<ActorAct, AAAttack>("AAAttack");
    ObjectMaker::Register<ActorAct, AAAttackWithActContainer>("AAAttackWithActContainer");
}
