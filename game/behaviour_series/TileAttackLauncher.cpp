/*
 * Spawns attack objects on the fight grid and lets them hit what stands on a cell. A launcher call
 * makes the object from its style's template, and PlayAtCrdnt stores the attacker and parameters
 * and starts it. A target-position attack then runs DoAttEffect from its animation's frame calls
 * or at once, while a projectile tweens from cell to cell and runs it at each arrival until
 * something takes the hit, the range is used up or the floor ends. PlayAtCrdnt can finish the
 * whole attack and destroy the object, so parameters go in before it and later callbacks hold an
 * eng::Ref that they test first.
 */
#include "game/behaviour_series/TileAttackLauncher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/BehaviorFX.h"
#include "game/behaviour_series/TileSup.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/PoolFactory.h"
#include "game/core/Simple2DAnimator.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"

namespace {
// The current stage's map wins, and the attacker's own grid is the fallback. With neither the
// result is null, which callers test.
Map64Ctrl* Board(OnFloorThing* attacker) {
    if (Map64Ctrl* m = StageCtrl::CurrentMap()) return m;
    return attacker ? attacker->OnGrid.Get() : nullptr;
}

// The template's sprite and animator: the first among its children.
void FindLooks(eng::GameObject* go, eng::Ref<eng::SpriteRenderer>& sr, eng::Ref<Simple2DAnimator>& anim) {
    // References that are already set are kept. The animator is looked for only once a sprite is
    // found, so a template without a sprite plays no animation and gets no frame calls.
    if (!sr) sr = go->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (sr && !anim) anim = go->GetComponentInChildren<Simple2DAnimator>(true);
}

template <class T, class Style>
T* Spawn(Style style, const char* folder, const char* componentName) {
    StageCtrl* stage = StageCtrl::Current();
    eng::GameObject* parent = stage ? stage->BulletRuntimeParent.Get() : nullptr;
    eng::GameObject* go = PoolFactory::Instance()->Spawn(std::string(folder) + StyleName(style), parent);
    if (!go) {
        eng::Log::Error(std::string("Can not find the ") + componentName + " component on GO:" + StyleName(style));
        return nullptr;
    }
    // The component must sit on the spawned root itself, as children are not searched. A root
    // without it is destroyed, or it would stay under the bullet parent with nothing to drive it.
    T* t = go->GetComponent<T>();
    if (!t) {
        eng::Log::Error(std::string("Can not find the ") + componentName + " component on GO:" + StyleName(style));
        eng::Destroy(go);
    }
    return t;
}

// Only reports that the parameters name a self behaviour; it does not start one. The launchers
// then return null, so a null from them is not always a failure.
bool RunsAsSelfBehavior(const ParamAttExeDefine& exe) {
    if (!exe.SelfBehaviorParam) return false;
    eng::Log::Info("Run as SelfBehavior:" + exe.SelfBehaviorParam->BehaviorClassName);
    return true;
}
}  // namespace

const char* StyleName(ETargetPosAttDispStyle style) {
    static const char* const kNames[] = {"SwordSlash", "Claw",      "NoAct", "Empty",     "BeSuckedEnergy", "Arcane",
                                         "Explosion",  "Stonefall", "Arrow", "Lightning", "Bite"};
    const int i = static_cast<int>(style);
    // The names are indexed by enum value, so table, enum and this bound change together. A value
    // such as -1 or 11 falls back to "Empty".
    return i >= 0 && i < 11 ? kNames[i] : "Empty";
}

const char* StyleName(EProjectileDispStyle style) {
    static const char* const kNames[] = {"BlowAir", "FireBall", "FlyingKnife", "IceBall", "Arrow"};
    const int i = static_cast<int>(style);
    return i >= 0 && i < 5 ? kNames[i] : "BlowAir";
}

void TileAttack::Awake() {
    FindLooks(gameObject(), SR, SAnim);
    if (!SAnim) return;
    // Both loops go by reference because BindFrameCall fills RunEvent in place; on copies the
    // bindings would be lost. The call is virtual, and the base version binds nothing.
    for (auto& a : SAnim->AnimDefList)
        for (auto& e : a.OnFrameEventList)
            if (!e.Call.empty()) BindFrameCall(e.Call, e.RunEvent);
}

void TileAttack::PlayAtCrdnt(Crdnt crdnt, OnFloorThing* attacker, ParamAttExeDefine exe) {
    Attacker = attacker;
    AttExe = std::move(exe);
    // The template's attack type replaces the one the caller passed.
    AttExe.AttackType = AttackType;
    // StartCrdnt stays at the launch cell, while CurrCrdnt follows a projectile and is the cell
    // that DoAttEffect looks at.
    StartCrdnt = CurrCrdnt = crdnt;
    if (attacker && attacker->BehaviorCtrlr)
        attacker->BehaviorCtrlr->AddAddition(std::make_shared<ABATileAttack>(10.0f, nullptr, "", this));
}

bool TileAttack::DealHitCanBeHitThing(OnFloorThing* thing) {
    // With Att 0 no hit is queued, yet the thing still counts as having taken the attack: it stops
    // a projectile and brings up the hit effect.
    if (AttExe.Att > 0 && thing->BehaviorCtrlr) {
        // The hit reports the launch cell, not the cell it lands on: a projectile that strikes
        // three cells away still gives the place it came from.
        AttExe.StartingPos = StartCrdnt;
        thing->BehaviorCtrlr->AddAction(
            std::make_shared<ABBeHit>(3.0f, nullptr, "", ABBeHit::DamageParamDefine{Attacker, AttExe}));
    }
    return true;
}

bool TileAttack::DealNoStepIntoThing(OnFloorThing* thing) {
    if (AttExe.BuffDebuffExeParam && AttExe.BuffDebuffExeParam->ClassName == "DebuffOnFire" && thing->CanBeOnFire)
        thing->SetOnFire();
    // True whether or not it caught fire, so an obstacle stops a projectile either way.
    return true;
}

bool TileAttack::DealCanStepIntoButCanNotThrough(OnFloorThing* thing) { return DealNoStepIntoThing(thing); }

bool TileAttack::MakeBehaviorToTarget(OnFloorThing* thing) {
    // Only creatures with a behaviour controller can be swapped or pushed; for the rest, what the
    // hit itself did decides the result.
    if (!AttExe.BehaviorExeParam || !dynamic_cast<Creature*>(thing) || !thing->BehaviorCtrlr) return false;
    const BehaviorExeParamDefine& b = *AttExe.BehaviorExeParam;
    if (b.BehaviorClassName == "ABTransposition") {
        thing->BehaviorCtrlr->AddAction(std::make_shared<ABTransposition>(5.0f, nullptr, "Transposition", Attacker.Get()));
        return true;
    }
    // Directions from Z1 upward are the diagonals, and they are not pushed. A projectile writes
    // its flight direction into RuntimeDir on each arrival; a target-position attack uses what its
    // caller set.
    if (b.BehaviorClassName == "ABBeBlownAway" && thing->ActSeriesMgr &&
        static_cast<int>(b.RuntimeDir) < static_cast<int>(ECrossDirection::Z1)) {
        // The push the dash hands on: its length along the direction it was given, as the
        // grid's forced move drives a thing (crashing into whatever stops it).
        const int len = std::max(1, b.BehaviorParam.IntParam);
        // The push is described by a semicolon-separated string. IntParam 3 with a direction of
        // value 2 gives "BlowByTrap;3;0.2;2", and an IntParam of 0 or less is raised to a length
        // of 1.
        thing->ActSeriesMgr->RegisterAndRun(
            "AAS_MvAP_BeBlowAway",
            "BlowByTrap;" + std::to_string(len) + ";0.2;" + std::to_string(static_cast<int>(b.RuntimeDir)),
            Attacker.Get(), nullptr, nullptr);
        return true;
    }
    return false;
}

bool TileAttack::DoAttEffect() {
    Map64Ctrl* map = Board(Attacker.Get());
    Map64Ctrl::OFTList* l = map ? map->GetOnFloorThingsByCrdnt(CurrCrdnt) : nullptr;
    if (!l) return false;
    const Map64Ctrl::OFTList things = *l;  // the behaviours queued below may move things
    bool any = false;
    for (OnFloorThing* o : things) {
        if (!o) continue;
        bool took = false;
        // The order of the tests matters: a hittable thing is hit even if it also blocks the way.
        // A thing that can be both stepped into and blown through gets no hit, though a behaviour
        // may still reach it.
        if (dynamic_cast<OFTCanBeHit*>(o))
            took = DealHitCanBeHitThing(o);
        else if (!o->CanStepInto())
            took = DealNoStepIntoThing(o);
        else if (!o->CanBeBlownThrough())
            took = DealCanStepIntoButCanNotThrough(o);
        // The behaviour call stands on the left so that it runs even after a hit. With the
        // operands swapped, || would skip it and a creature that was hit would not be pushed.
        took = MakeBehaviorToTarget(o) || took;
        any = any || took;
    }
    // False when nothing took the attack: no hit effect is shown, and a projectile flies on.
    if (!any) return false;
    if (!OnHitEffectPath.empty()) {
        StageCtrl* stage = StageCtrl::Current();
        eng::GameObject* parent = stage ? stage->FXRuntimeParent.Get() : nullptr;
        // The effect is an object of its own under the FX parent, so it can play on after the
        // attack is destroyed.
        if (auto* fx = PoolFactory::Instance()->Spawn<AttOnHitEffect>(OnHitEffectPath, parent))
            fx->StartPlay(transform().position());
    }
    return true;
}

void TileAttack::DestoryMe() { eng::Destroy(gameObject()); }

void TileAttack::PlayLaunchSound(const std::string& path) {
    if (path.empty()) return;
    if (auto* lib = GameSoundFXLib::Instance()) lib->FetchAudioSource(path, false, true, false);
}

void TAProjectile::PlayAtCrdnt(Crdnt crdnt, OnFloorThing* attacker, ParamAttExeDefine exe) {
    // Runs first, because the board lookup below uses Attacker and the flight starts from
    // CurrCrdnt.
    TileAttack::PlayAtCrdnt(crdnt, attacker, std::move(exe));
    if (SR) {
        const bool back = MoveDir == ECrossDirection::D3 || MoveDir == ECrossDirection::D4;
        // Mirrors the sprite's object for D3 and D4, overwriting whatever scale the template gave
        // it.
        SR->gameObject()->transform().SetLocalScale({back ? -1.0f : 1.0f, 1.0f});
    }
    if (Map64Ctrl* map = Board(Attacker.Get())) transform().SetPosition(map->GetPosOnTile(crdnt, true));
    PlayLaunchSound(SoundOnLaunch);
    // The launch cell itself is not attacked; the first check comes on arrival at the next one.
    RunToNextTilePos();
}

void TAProjectile::RunToNextTilePos() {
    const Crdnt next = BSHelper::GetNextCrdntInCrossDir(CurrCrdnt, MoveDir);
    Map64Ctrl* map = Board(Attacker.Get());
    // Where there is no floor ahead, the projectile ends without a hit.
    if (!map || !map->GetFloorGOByCrdnt(next)) {
        DestoryMe();
        return;
    }
    nextCrdnt = next;
    eng::Ref<TAProjectile> self = this;
    // Linear easing keeps the speed even across cell borders: at 0.1 per cell, three cells take
    // 0.3. CurrCrdnt stays on the old cell until the tween completes.
    eng::Tweens::DOMove(gameObject(), map->GetPosOnTile(next, true), SpdDurationPerTile)
        ->SetEase(eng::Ease::Linear)
        ->OnComplete([self] {
            if (self) self->OnRunToTargetTile();
        });
}

void TAProjectile::OnRunToTargetTile() {
    CurrCrdnt = nextCrdnt;
    ++hasPassedTileCnt;
    // Written before DoAttEffect, whose push reads it.
    if (AttExe.BehaviorExeParam) AttExe.BehaviorExeParam->RuntimeDir = MoveDir;
    // The hit is tried before the range is checked, so the last cell is attacked too. With
    // MaxTileLen 3 it flies on after cells 1 and 2 and is destroyed at the third. A value below 1
    // means no limit.
    if (!DoAttEffect() && (MaxTileLen < 1 || hasPassedTileCnt < MaxTileLen))
        RunToNextTilePos();
    else
        DestoryMe();
}

void TATargetPos::PlayAtCrdnt(Crdnt crdnt, OnFloorThing* attacker, ParamAttExeDefine exe) {
    TileAttack::PlayAtCrdnt(crdnt, attacker, std::move(exe));
    // Placed before any hit, since the hit effect appears at this object's position.
    if (Map64Ctrl* map = Board(Attacker.Get())) map->SetThingToOnFloorPos(crdnt, gameObject(), {0, 0});
    if (SAnim) SAnim->PlayAnimByName("Attack", true);
    PlayLaunchSound(SoundOnLaunch);
    // The effect does not wait for a frame call here, and the object is destroyed before
    // PlayAtCrdnt returns.
    if (JustRunEffOnPlay) {
        DoAttEffect();
        DestoryMe();
    }
}

void TATargetPos::DoAttEffAndDestroyMe() {
    DoAttEffect();
    DestoryMe();
}

// Leaves the object in place, so one animation can strike on several frames and end with a
// separate "DestoryMe" call.
void TATargetPos::DoAttEffectAndHitEffect() { DoAttEffect(); }

void TATargetPos::BindFrameCall(const std::string& call, std::vector<std::function<void()>>& run) {
    eng::Ref<TATargetPos> self = this;
    // The names come from the template's animation data and must match it letter for letter; an
    // unknown one leaves run as it was. assign replaces the list, so binding again does not make
    // the call fire twice.
    if (call == "DoAttEffAndDestroyMe")
        run.assign(1, [self] {
            if (self) self->DoAttEffAndDestroyMe();
        });
    else if (call == "DoAttEffectAndHitEffect")
        run.assign(1, [self] {
            if (self) self->DoAttEffectAndHitEffect();
        });
    else if (call == "DestoryMe")
        run.assign(1, [self] {
            if (self) self->DestoryMe();
        });
}

void AttOnHitEffect::Awake() { FindLooks(gameObject(), SR, SAnim); }

void AttOnHitEffect::StartPlay(eng::Vec2 position) {
    transform().SetPosition(position);
    // The animator takes precedence: where there is one, the tween settings are not used.
    if (SAnim) {
        SAnim->PlayAnimByName("Play", true);
        return;
    }
    if (!UseTween || !SR) return;
    eng::Ref<AttOnHitEffect> self = this;
    PlayScaleAndFade(SR.Get(), TweenScaleStart, TweenScaleEnd, TweenFadeStart, TweenFadeEnd, TweenDuration, [self] {
        if (self) self->DestoryMe();
    });
}

void AttOnHitEffect::DestoryMe() { eng::Destroy(gameObject()); }

void TileSup::Awake() { FindLooks(gameObject(), SR, SAnim); }

bool TileSup::DoSupEffect() {
    Map64Ctrl* map = Board(SupExecutor.Get());
    if (map) map->GetOnFloorThingsByCrdnt(CurrCrdnt);
    return false;
}

void TileSup::DestoryMe() { eng::Destroy(gameObject()); }

TileAttack* TileAttackLauncher::LaunchTargetPosAttack(ETargetPosAttDispStyle style, Crdnt crdnt, OnFloorThing* attacker,
                                                      ParamAttExeDefine exe) {
    // Tested before Spawn, so no object is made for a self behaviour.
    if (RunsAsSelfBehavior(exe)) return nullptr;
    auto* ta = Spawn<TATargetPos>(style, "Prefabs/Attacks/TargetPos/", "TATargetPos");
    if (!ta) return nullptr;
    exe.StartingPos = crdnt;
    // PlayAtCrdnt may destroy the object before it returns, so the result is read back through the
    // Ref and not from the raw pointer.
    eng::Ref<TileAttack> alive = ta;
    ta->PlayAtCrdnt(crdnt, attacker, std::move(exe));
    return alive.Get();
}

TileAttack* TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle style, Crdnt crdnt, OnFloorThing* attacker,
                                                       ParamAttExeDefine exe, ECrossDirection dir, int maxTileLen) {
    if (RunsAsSelfBehavior(exe)) return nullptr;
    if (static_cast<int>(dir) >= static_cast<int>(ECrossDirection::Z1)) {
        eng::Log::Error(std::string("A projectile flies along an axis only, not ") + BSHelper::DirName(dir) + ": " +
                        StyleName(style) + " not launched");
        return nullptr;
    }
    auto* ta = Spawn<TAProjectile>(style, "Prefabs/Attacks/Projectiles/", "TAProjectile");
    if (!ta) return nullptr;
    exe.StartingPos = crdnt;
    // Must come before PlayAtCrdnt, which reads the direction for the mirroring and starts the
    // flight in the same call.
    ta->SetParams(dir, maxTileLen);
    eng::Ref<TileAttack> alive = ta;
    ta->PlayAtCrdnt(crdnt, attacker, std::move(exe));
    return alive.Get();
}

void TileAttackLauncher::RegisterComponents() {
    using eng::ReadField;
    using json = nlohmann::json;
    // Reads the fields that both attack kinds share; r is the component name to read under. The
    // readers capture it by value because they are used after this function has returned.
    auto base = [](TileAttack& c, const json& j, const char* r) {
        ReadField(j, r, "AttackType", c.AttackType);
        ReadField(j, r, "OnHitEffectPath", c.OnHitEffectPath);
    };
    eng::ComponentRegistry::Register<TATargetPos>("TATargetPos", [base](TATargetPos& c, const json& j) {
        base(c, j, "TATargetPos");
        ReadField(j, "TATargetPos", "IsMelee", c.IsMelee);
        ReadField(j, "TATargetPos", "JustRunEffOnPlay", c.JustRunEffOnPlay);
        ReadField(j, "TATargetPos", "SoundOnLaunch", c.SoundOnLaunch);
    });
    // Direction and range are not read from the template; they come from SetParams at each launch.
    eng::ComponentRegistry::Register<TAProjectile>("TAProjectile", [base](TAProjectile& c, const json& j) {
        base(c, j, "TAProjectile");
        ReadField(j, "TAProjectile", "SpdDurationPerTile", c.SpdDurationPerTile);
        ReadField(j, "TAProjectile", "SoundOnLaunch", c.SoundOnLaunch);
    });
    eng::ComponentRegistry::Register<AttOnHitEffect>("AttOnHitEffect", [](AttOnHitEffect& c, const json& j) {
        ReadField(j, "AttOnHitEffect", "UseTween", c.UseTween);
        ReadField(j, "AttOnHitEffect", "TweenDuration", c.TweenDuration);
        ReadField(j, "AttOnHitEffect", "TweenScaleStart", c.TweenScaleStart);
        ReadField(j, "AttOnHitEffect", "TweenScaleEnd", c.TweenScaleEnd);
        ReadField(j, "AttOnHitEffect", "TweenFadeStart", c.TweenFadeStart);
        ReadField(j, "AttOnHitEffect", "TweenFadeEnd", c.TweenFadeEnd);
    });
    eng::ComponentRegistry::Register<TileSup>("TileSup");
}
