/*
 * Holds what each behaviour does on its first tick: start tweens, queue hits on other things,
 * launch an attack or restore a value. The finish is reported through SetEndNow, and the
 * controller removes the behaviour and runs its callback on a later tick. Tween completions hold
 * only weak pointers, so one that fires after its behaviour was removed does nothing. Walks and
 * swaps slide the object first and change the map's cells only on arrival.
 */
#include "game/behaviour_series/ActorBehaviors.h"

#include <cmath>

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/BehaviorFX.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"

namespace {
Map64Ctrl* Grid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

eng::GameObject* SpriteOf(OnFloorThing* t) { return t && t->SR ? t->SR->gameObject() : nullptr; }

// Turns a thing that turns when it moves toward a cell it is not on.
void FaceToward(OnFloorThing* t, Crdnt target) {
    Map64Ctrl* map = Grid();
    if (!map || t->Crdnt == target || !t->ShouldChangeFacingWhenMove) return;
    t->ChangeFacing(map->FacingTargetCrdnt(t->Crdnt, target));
}

void BackToNormal(OnFloorThing* t) {
    if (auto* c = dynamic_cast<Creature*>(t); c && c->StateFSM)
        c->StateFSM->CheckAndChangeState("ActorStateNormal", true);
}

bool IsDeadCreature(OnFloorThing* t) {
    auto* c = dynamic_cast<Creature*>(t);
    return c && c->HasDead();
}

void Punch(OnFloorThing* t, float amount, float secs, std::function<void()> done) {
    eng::GameObject* sprite = SpriteOf(t);
    // Without a sprite done is dropped, never called, so the caller must be able to end by time
    // alone.
    if (!sprite) return;
    eng::Tweens::DOPunchScale(sprite, {amount, amount}, secs, 10, 1)->OnComplete(std::move(done));
}

// The one look at the next cell of the blown-away and dash behaviours: Stop (ended already or
// a dead creature), End (no steps or off the map), Free (the creature is set back to normal) or
// Blocked.
enum class ELook { Stop, End, Free, Blocked };
ELook LookAtNext(ActorBehavior& b, ECrossDirection dir, int stepAmt, Crdnt& next) {
    OnFloorThing* exe = b.Executor.Get();
    // The controller runs an action before asking whether it has ended, so one whose time ran out
    // in the queue is caught here. On Stop, next is left unset.
    if (!exe || b.HasEnd() || IsDeadCreature(exe)) return ELook::Stop;
    next = BSHelper::GetNextCrdntInCrossDir(exe->Crdnt, dir);
    Map64Ctrl* map = Grid();
    // A missing map counts as End, which lets callers use Grid() unchecked after Blocked.
    // Likewise, any result but Stop means the executor exists.
    if (stepAmt <= 0 || !GridMapUtils::IsInMap(next) || !map) return ELook::End;
    if (map->CanStepInto(next)) {
        BackToNormal(exe);
        return ELook::Free;
    }
    return ELook::Blocked;
}

// Ends a behaviour from an animation's completion, if it is still there.
template <class B>
std::function<void()> EndLater(B* b) {
    // The tween can outlast the behaviour, for example when its duration is shorter, so it must
    // not keep or assume a live object. This is a template because weak_from_this comes from
    // ABAction and ABAddition, not from their base.
    std::weak_ptr<ActorBehavior> weak = b->weak_from_this();
    return [weak] {
        if (auto s = weak.lock()) s->SetEndNow();
    };
}
}  // namespace

void ABAttack::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    if (!exe || !SpriteOf(exe)) return;
    // Turning comes before the punch, and the punch's completion ends the action after 0.15 s
    // unless its duration is shorter.
    FaceToward(exe, Param.TargetCrdnt);
    Punch(exe, 0.15f, 0.15f, EndLater(this));
}

void ABBeHit::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    if (!exe || !SpriteOf(exe)) return;
    exe->ChangeFacing(exe->Facing);
    Punch(exe, -0.2f, 0.25f, EndLater(this));
}

void ABSpawnNew::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    if (!exe || !exe->SR) return;
    eng::SpriteRenderer* sr = exe->SR.Get();
    eng::Color c = sr->color;
    c.a = 0;
    // Made invisible first, so the fade runs from 0 to 1 whatever the sprite's alpha was.
    sr->color = c;
    // The tween's two functions hold this reference and test it, since the renderer may be
    // destroyed during the one-second fade.
    eng::Ref<eng::SpriteRenderer> ref = sr;
    eng::Tweens::DOFade(
        sr->gameObject(), [ref] { return ref ? ref->color : eng::Color::White(); },
        [ref](eng::Color col) {
            if (ref) ref->color = col;
        },
        1.0f, 1.0f)
        ->OnComplete(EndLater(this));
}

ABTransposition::ABTransposition(float duration, std::function<void()> endDo, std::string group, OnFloorThing* toTrans)
    : ABAction(duration, std::move(endDo), std::move(group)), ToTrans(toTrans) {}

void ABTransposition::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    OnFloorThing* other = ToTrans.Get();
    if (!exe || !other) {
        // With either partner gone there is nothing to swap; the controller still runs the
        // callback when it removes the action.
        SetEndNow();
        return;
    }
    // Both positions are read before any tween starts, because each thing travels to where the
    // other stood.
    const eng::Vec2 a = exe->transform().position();
    const eng::Vec2 b = other->transform().position();
    for (OnFloorThing* t : {exe, other})
        if (eng::GameObject* sprite = SpriteOf(t))
            eng::Tweens::DOLocalMoveY(sprite, 3.0f, 5.0f / 11.0f)->SetLoops(2, eng::LoopType::Yoyo);
    BackToNormal(exe);
    BackToNormal(other);
    eng::Tweens::DOMove(other->gameObject(), a, 1.0f);
    std::weak_ptr<ActorBehavior> weak = weak_from_this();
    // Only this tween has a completion, so the cells are exchanged once. The action needs a
    // duration above 1 s: if it is removed earlier, the objects have slid but the map keeps their
    // old cells.
    eng::Tweens::DOMove(exe->gameObject(), b, 1.0f)->OnComplete([weak] {
        auto self = std::static_pointer_cast<ABTransposition>(std::static_pointer_cast<ABAction>(weak.lock()));
        if (!self) return;
        OnFloorThing* e = self->Executor.Get();
        OnFloorThing* o = self->ToTrans.Get();
        Map64Ctrl* map = Grid();
        if (e && o && map) {
            // Both cells are saved before the first transfer, which puts e on a new cell; reading
            // e's cell afterwards would send o back to its own.
            const Crdnt ce = e->Crdnt;
            const Crdnt co = o->Crdnt;
            map->TransOnFloorThing(e, co);
            map->TransOnFloorThing(o, ce);
        }
        self->SetEndNow();
    });
}

void ABWalkStep::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    Map64Ctrl* map = Grid();
    if (!exe || !map || !SpriteOf(exe)) return;
    eng::GameObject* sprite = SpriteOf(exe);
    // The style animates only the sprite, while the travel below moves the thing's own object, so
    // the two tweens do not compete for one position.
    switch (Param.WalkStepAnimStyle) {
    case EWalkStepAnimStyle::Transport: {
        eng::Ref<eng::SpriteRenderer> ref = exe->SR;
        auto get = [ref] { return ref ? ref->color : eng::Color::White(); };
        auto set = [ref](eng::Color col) {
            if (ref) ref->color = col;
        };
        auto* seq = eng::Tweens::NewSequence();
        // Fade out 0.1 s, hidden 0.8 s, fade in 0.1 s: 1.0 s in total, the same as the travel.
        seq->Append(eng::Tweens::DOFade(sprite, get, set, 0.0f, 0.1f));
        seq->AppendInterval(0.8f);
        seq->Append(eng::Tweens::DOFade(sprite, get, set, 1.0f, 0.1f));
        break;
    }
    case EWalkStepAnimStyle::HighJump:
        // Half a second up and half a second back match the one-second travel; the Chessman style
        // does the same with a height of 0.1 instead of 5.
        eng::Tweens::DOLocalMoveY(sprite, 5.0f, 0.5f)->SetLoops(2, eng::LoopType::Yoyo);
        break;
    case EWalkStepAnimStyle::Chessman:
        eng::Tweens::DOLocalMoveY(sprite, 0.1f, 0.5f)->SetLoops(2, eng::LoopType::Yoyo);
        break;
    case EWalkStepAnimStyle::Slide: break;
    }
    FaceToward(exe, Param.ToGoCrdnt);
    exe->PlayMoveSound();
    std::weak_ptr<ActorBehavior> weak = weak_from_this();
    // Until this completes the map still has the thing on its old cell. A duration under 1 s can
    // remove the step first, and then OnArrive never runs.
    eng::Tweens::DOMove(exe->gameObject(), map->GetPosOnTile(Param.ToGoCrdnt, false), 1.0f)->OnComplete([weak] {
        if (auto self = std::static_pointer_cast<ABWalkStep>(std::static_pointer_cast<ABAction>(weak.lock())))
            self->OnArrive();
    });
}

void ABWalkStep::OnArrive() {
    OnFloorThing* exe = Executor.Get();
    Map64Ctrl* map = Grid();
    if (exe && map) {
        // The transfer comes first, so the action point cost is taken with the creature already on
        // its new cell.
        map->TransOnFloorThing(exe, Param.ToGoCrdnt);
        if (auto* c = dynamic_cast<Creature*>(exe); c && Param.CostAPByFloor) c->CostActionPointOnStandCrdnt();
        exe->PlayLandStepSound();
    }
    // Outside the check, so the step also ends when the thing or the map has gone.
    SetEndNow();
}

void ABBeBlownAway::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    if (exe) orgIsFloating = exe->IsFloating;
    Crdnt next;
    const ELook look = LookAtNext(*this, Param.Direction, Param.StepAmt, next);
    if (look == ELook::End) SetEndNow();
    // Past this point the next cell is on the map but cannot be entered, and the collision is
    // worked out.
    if (look != ELook::Blocked) return;
    Map64Ctrl* map = Grid();
    OnFloorThing* blocker = nullptr;
    for (OnFloorThing* o : map->GetAllOnFloorThingTypeHere<OnFloorThing>(next)) {
        if (auto* hittable = dynamic_cast<OFTCanBeHit*>(o); hittable && hittable->BehaviorCtrlr)
            hittable->BehaviorCtrlr->AddAction(std::make_shared<ABBeHit>(
                3.0f, nullptr, "",
                ABBeHit::DamageParamDefine{exe, ParamAttExeDefine(next, EAttackType::Force, 5, false)}));
        // When several occupants bar the way, the last one in the list becomes the attacker of the
        // hit this thing takes.
        if (!o->CanStepInto()) blocker = o;
    }
    if (blocker && exe->BehaviorCtrlr)
        exe->BehaviorCtrlr->AddAction(std::make_shared<ABBeHit>(
            3.0f, nullptr, "",
            ABBeHit::DamageParamDefine{blocker, ParamAttExeDefine(exe->Crdnt, EAttackType::Force, 5, false)}));
    SetEndNow();
}

void ABDash::ExeParamDefine::ParseStrParams(const std::string& s) {
    const auto f = ActParams::Split(s);
    // "12;3;1;50" sets Att 12, StepAmt 3, PushLength 1 and DizzPercent 50. A field that does not
    // read as a number keeps its present value.
    if (f.size() != 4) return;
    Att = ActParams::ReadInt(f[0]).value_or(Att);
    StepAmt = ActParams::ReadInt(f[1]).value_or(StepAmt);
    PushLength = ActParams::ReadInt(f[2]).value_or(PushLength);
    DizzPercent = ActParams::ReadInt(f[3]).value_or(DizzPercent);
}

void ABDash::RunBehavior() {
    ABAction::RunBehavior();
    OnFloorThing* exe = Executor.Get();
    Crdnt next;
    const ELook look = LookAtNext(*this, Param.Direction, Param.StepAmt, next);
    if (look == ELook::End) {
        // The dash itself is removed on the next tick; this addition keeps the thing's controller
        // unfinished for 0.7 s more, and with it an open session.
        if (exe->BehaviorCtrlr) exe->BehaviorCtrlr->AddAddition(std::make_shared<ABAJustWait>(0.7f, nullptr, ""));
        SetEndNow();
    }
    if (look != ELook::Blocked) return;
    Map64Ctrl* map = Grid();
    for (OnFloorThing* o : map->GetAllOnFloorThingTypeHere<OnFloorThing>(next)) {
        if (!dynamic_cast<OFTCanBeHit*>(o)) continue;
        ParamAttExeDefine att(next, EAttackType::Force, Param.Att, false);
        // Rolled separately for each thing hit; at 0 percent no roll is made.
        if (Param.DizzPercent > 0 && RandomUtil::RandomIdx(100, false) < Param.DizzPercent)
            att.BuffDebuffExeParam = BuffDebuffExeParamDefine("DebuffNoAct", 1, -1);
        if (Param.PushLength >= 1) {
            UniversalParam up;
            up.IntParam = Param.PushLength;
            BehaviorExeParamDefine b("ABBeBlownAway", up);
            // The push points from the dasher's cell to the blocked one, so away from the dasher.
            b.RuntimeDir = GridMapUtils::GetRelDirection(exe->Crdnt, next);
            att.BehaviorExeParam = b;
        }
        TileAttackLauncher::LaunchTargetPosAttack(ETargetPosAttDispStyle::Empty, next, exe, att);
    }
    SetEndNow();
}

void ABARegenProp::RunBehavior() {
    ABAddition::RunBehavior();
    // A target given in the parameters wins over the thing whose controller runs this addition; a
    // target that is not a creature gets nothing.
    auto* c = dynamic_cast<Creature*>(Param.Executor ? Param.Executor.Get() : Executor.Get());
    const auto& r = Param.RegenParam;
    if (c) {
        if (r.RegenValProp == SupRegenPropParamsDefine::ERegenValProp::HP) {
            // Rounded up, so 25 percent of a maximum of 30 is 7.5 and restores 8, and a small
            // percentage still restores at least 1.
            const int amt = r.IsPercentVal ? static_cast<int>(std::ceil(static_cast<float>(r.RegenVal) / 100.0f *
                                                                        static_cast<float>(c->GetHPMax())))
                                           : r.RegenVal;
            c->RegenerateHP(amt);
        } else {
            // Action points take RegenVal as a plain amount, whatever IsPercentVal says.
            c->RegenerateActionPoint(r.RegenVal);
        }
        StageCtrl* stage = StageCtrl::Current();
        const std::string prop = r.RegenValProp == SupRegenPropParamsDefine::ERegenValProp::HP ? "HP" : "AP";
        // The effect is optional: the value has already been restored when the stage, its effect
        // parent or the prefab is missing.
        if (stage && stage->FXRuntimeParent)
            if (auto* fx =
                    PoolFactory::Instance()->Spawn("Prefabs/BehaviorFXs/Regen" + prop, stage->FXRuntimeParent.Get()))
                fx->transform().SetPosition(c->transform().position());
    }
    SetEndNow();
}
