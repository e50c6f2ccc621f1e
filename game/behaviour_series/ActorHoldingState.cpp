/*
 * Gives a live buff or debuff its values, display texts, start presentation and effect. Loading
 * looks up an information record by the virtual key and copies its defaults; the display, start
 * and removal steps then read that record and cope with its absence. Owner has to be set before
 * the start and effect steps run, because they reach the grid thing by casting it and skip their
 * work on the owner when the cast gives null. Damaging kinds turn their value into a be-hit action
 * on the owner's behaviour controller, and registration ties class names to the kinds.
 */
#include "game/behaviour_series/ActorHoldingState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/behaviour_series/BehaviorFX.h"
#include "game/core/Followers.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/TweenUtilAnim.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/map/FightTips.h"
#include "game/map/OFTCanBeHit.h"

namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not expanded again. The placeholder must not be empty, as an empty string matches at
    // every position.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

ActorHoldingState::ActorHoldingState(std::string nameKey, int effectVal, int countdownVal) {
    if (nameKey.empty()) return;
    outSetNameKey = std::move(nameKey);
    LoadInfo();
    // These come after LoadInfo because it overwrites both values with the record's defaults. With
    // a default effect of 2, passing 5 gives 5 and passing 0 leaves 2.
    if (effectVal > 0) RuntimeEffectVal = effectVal;
    if (countdownVal > 0) RuntimeCountdownVal = countdownVal;
}

// The key comes from a virtual call, and during construction that call stops at the class being
// constructed. Each named kind therefore calls LoadInfo from its own constructor, where its own
// key is already in force. A missing configuration ends like an unknown key: Info is null and the
// runtime values stay as they were.
void ActorHoldingState::LoadInfo() {
    const std::string key = GetInfoNameKey();
    const auto& conf = GameAPPGlobal::Conf_AHSInfo;
    Info = conf ? conf->GetInfoByNameKey(key) : nullptr;
    if (!Info) {
        eng::Log::Error("Can not get info : " + key);
        return;
    }
    RuntimeEffectVal = Info->DefaultEffectVal;
    RuntimeCountdownVal = Info->DefaultCountdown;
}

std::string ActorHoldingState::GetEffectValDisp() const {
    const std::string v = std::to_string(GetEffectVal());
    if (!Info) return v;
    std::string out = Info->EffectValSimpleDispTmplt;
    ReplaceAll(out, "{{v}}", v);
    return out;
}

// The simple text is put in first with its own value already filled. With value 3, a simple
// template "x{{v}}" and a translated detail "Lose {{sdisp}}", the result is "Lose x3".
std::string ActorHoldingState::GetEffectValDetailDisp() const {
    const std::string v = std::to_string(GetEffectVal());
    if (!Info) return v;
    std::string out = eng::Localization::Translate(Info->EffectValDetailDispTmplt);
    ReplaceAll(out, "{{sdisp}}", GetEffectValDisp());
    ReplaceAll(out, "{{v}}", v);
    return out;
}

// A cast across from the owner interface to the grid class; a null owner, or one that is no grid
// thing, gives null.
OnFloorThing* ActorHoldingState::OwnerThing() const { return dynamic_cast<OnFloorThing*>(Owner); }

void ActorHoldingState::BeforeDisabledRun() {
    OnFloorThing* owner = OwnerThing();
    if (owner && Info && !Info->OnEnableBodyDispEffName.empty()) owner->RemoveDispEffect(Info->OnEnableBodyDispEffName);
}

// Each step depends on its own field of the record, so an empty sound or text skips that step
// alone. The icon pop comes last because its checks leave the method early.
void ActorHoldingState::OnEnableInit() {
    OnFloorThing* owner = OwnerThing();
    if (!owner || !Info) return;
    if (!Info->OnEnableSound.empty())
        if (auto* lib = GameSoundFXLib::Instance()) lib->FetchAudioSource(Info->OnEnableSound, true, true, false);
    if (!Info->OnEnableTipTxt.empty())
        FightTips::Get().TextTip(eng::Localization::Translate(Info->OnEnableTipTxt), owner->transform().position(),
                                 eng::Color::White());
    if (!Info->OnEnableBodyDispEffName.empty())
        owner->AddDispEffect(Info->OnEnableBodyDispEffName, static_cast<EBodyPos>(Info->OnEnableBodyDispPos));
    // The break concerns creatures with a state machine, and one already in the normal state is
    // not sent there again.
    if (Info->IsBreakActorState)
        if (auto* c = dynamic_cast<Creature*>(owner);
            c && c->StateFSM && c->StateFSM->GetCurrentStateName() != "ActorStateNormal")
            c->StateFSM->ChangeState("ActorStateNormal", true);
    if (Info->IconName.empty()) return;
    const std::string iconPath = "Sprites/OnHeadTips/" + Info->IconName;
    auto icon = eng::Sprite::Load(iconPath);
    // A placeholder sprite counts as no icon, so the effect object is not created for it.
    if (!icon || icon->isPlaceholder()) return;
    FightContext* fight = FightContext::Current();
    eng::GameObject* fx =
        eng::Templates::Instantiate("Prefabs/BuffDebuffDispEff/AHS_OnEnableEff1", fight ? fight->FXParent() : nullptr);
    if (!fx) return;
    if (auto sr = fx->GetComponentsInChildren<eng::SpriteRenderer>(true); !sr.empty()) sr.front()->sprite = icon;
    auto* follower = fx->GetComponent<PositionFollower>();
    if (!follower) return;
    auto* hittable = dynamic_cast<OFTCanBeHit*>(owner);
    // The icon follows the first anchor available: the body centre, then a point 0.5 below the
    // health bar position, then a point 1.2 above the owner's object itself.
    if (owner->BodyCenterPos) {
        follower->ToFollow = owner->BodyCenterPos.Get();
    } else if (hittable && hittable->HPBarDispPos) {
        follower->ToFollow = hittable->HPBarDispPos.Get();
        follower->Offset = {0, -0.5f};
    } else {
        follower->ToFollow = owner->gameObject();
        follower->Offset = {0, 1.2f};
    }
    // Called once target and offset are both set, so the position is worked out from the final
    // pair.
    follower->RefreshToFollowPos();
}

namespace {
// A hit of that kind for the state's value on its owner: a be-hit behaviour without attacker.
void HitOwner(const ActorHoldingState& hs, EAttackType type) {
    OnFloorThing* owner = hs.OwnerThing();
    if (!owner || !owner->BehaviorCtrlr) return;
    // The virtual getter applies each kind's own limits: bleeding hits for 3 whatever the runtime
    // value, burning for at least 5, poison for at most 5.
    ParamAttExeDefine att(hs.GetEffectVal(), true);
    att.StartingPos = owner->Crdnt;
    att.AttackType = type;
    owner->BehaviorCtrlr->AddAction(
        std::make_shared<ABBeHit>(3.0f, nullptr, "", ABBeHit::DamageParamDefine{nullptr, std::move(att)}));
}

// The owner's sprite at that grey, alpha kept, and a short wait on it.
void TintOwner(const ActorHoldingState& hs, float grey) {
    OnFloorThing* owner = hs.OwnerThing();
    if (!owner) return;
    // The grey replaces red, green and blue outright instead of scaling them, so applying 0.5
    // twice still gives 0.5.
    if (eng::SpriteRenderer* sr = owner->SR.Get()) sr->color = {grey, grey, grey, sr->color.a};
    if (owner->BehaviorCtrlr) owner->BehaviorCtrlr->AddAddition(std::make_shared<ABAJustWait>(0.2f, nullptr, ""));
}
}  // namespace

// The effect comes from the pool, and the owner is passed for both ends of it. A failed spawn or
// an object without the component leaves the state without a start effect.
void BuffShieldEQDefense::OnEnableRun() {
    OnFloorThing* owner = OwnerThing();
    if (!owner) return;
    FightContext* fight = FightContext::Current();
    eng::GameObject* go =
        PoolFactory::Instance()->Spawn("Prefabs/BehaviorFXs/BuffShieldEnable", fight ? fight->FXParent() : nullptr);
    if (auto* fx = go ? go->GetComponent<BehaviorFX>() : nullptr) fx->StartPlay(owner, owner);
}

void DebuffBleed::RunEffect() { HitOwner(*this, EAttackType::Bleed); }

// Movement is a creature's property, so for other owners the cast gives null and nothing changes.
void DebuffNoMove::OnEnableRun() {
    if (auto* c = dynamic_cast<Creature*>(OwnerThing())) c->CanDoMove = false;
}

void DebuffOnFire::OnEnableRun() {
    // Replaces whatever countdown the record or a caller had set before the state was enabled.
    RuntimeCountdownVal = 2;
    TintOwner(*this, 0.5f);
}
void DebuffOnFire::RunEffect() { HitOwner(*this, EAttackType::Burn); }
void DebuffOnFire::OnDisabledRun() { TintOwner(*this, 1.0f); }

void DebuffPoison::RunEffect() { HitOwner(*this, EAttackType::Poison); }

void AHSOnEnableEff1::Start() {
    // A renderer assigned beforehand is kept; the search through the children is a fallback.
    if (!SR)
        if (auto srs = gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true); !srs.empty()) SR = srs.front();
    if (!SR) return;
    const auto anims = SR->gameObject()->GetComponents<TweenUtilAnim>();
    if (anims.empty()) return;
    // The scale is set before the tweens play, so the pop begins at this size. A sprite without
    // tweens has already left the method with its own scale.
    SR->transform().SetLocalScale({InitSRScale, InitSRScale});
    for (TweenUtilAnim* a : anims) a->Play();
}

std::string ActorHoldingState::GetDispName() const {
    const std::string key = GetInfoNameKey();
    return Info ? eng::Localization::Translate(Info->NameKey) : key;
}

std::string ActorHoldingState::GetIconName() const { return Info ? Info->IconName : std::string(); }

// Has to run before a state is made by name. Each string must match the class name that callers
// pass, while the record's key carries the extra "hs_" prefix.
void ActorHoldingStates::Register() {
    ObjectMaker::Register<ActorHoldingState, BuffShieldEQDefense>("BuffShieldEQDefense");
    ObjectMaker::Register<ActorHoldingState, DebuffBleed>("DebuffBleed");
    ObjectMaker::Register<ActorHoldingState, DebuffNoMove>("DebuffNoMove");
    ObjectMaker::Register<ActorHoldingState, DebuffOnFire>("DebuffOnFire");
    ObjectMaker::Register<ActorHoldingState, DebuffPoison>("DebuffPoison");
    eng::ComponentRegistry::Register<AHSOnEnableEff1>("AHSOnEnableEff1", [](AHSOnEnableEff1& c, const nlohmann::json& j) {
        eng::ReadField(j, "AHSOnEnableEff1", "InitSRScale", c.InitSRScale);
    });
}
