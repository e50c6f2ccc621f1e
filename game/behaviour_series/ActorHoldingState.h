#pragma once
// The earlier model's live buff or debuff: a key with an effect value and a countdown, described
// by the information asset's entry for that key. Kinds made by name derive from it, each keyed
// "hs_" followed by its class name.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
}
class ActorHoldingStateInfo;
class OnFloorThing;
class BuffDebuffManager;

class IHoldingStateOwner {
public:
    virtual ~IHoldingStateOwner() = default;
    virtual BuffDebuffManager* GetBuffDebuffMgr() = 0;
};

class ActorHoldingState {
public:
    ActorHoldingState() = default;
    // An empty key leaves the state without information; values of 0 or less keep the defaults.
    ActorHoldingState(std::string nameKey, int effectVal, int countdownVal);
    virtual ~ActorHoldingState() = default;

    IHoldingStateOwner* Owner = nullptr;
    // Owned by the information asset; null when the key is in neither list.
    const ActorHoldingStateInfo* Info = nullptr;
    std::string outSetNameKey;
    int RuntimeEffectVal = 1;
    int RuntimeCountdownVal = 1;
    float RuntimeEndAt = -1;

    virtual void LoadInfo();
    virtual std::string GetInfoNameKey() const { return outSetNameKey; }
    virtual int GetEffectVal() const { return RuntimeEffectVal; }
    // Without information both displays are the bare value.
    virtual std::string GetEffectValDisp() const;
    virtual std::string GetEffectValDetailDisp() const;
    virtual std::string GetCountdownValDisp() const { return std::to_string(RuntimeCountdownVal); }
    virtual void OnEnableRun() {}
    virtual void RunEffect() {}
    // Takes the body effect of the information off the owner.
    virtual void BeforeDisabledRun();
    virtual void OnDisabledRun() {}

    int GetCountdown() const { return RuntimeCountdownVal; }
    // The start presentation the manager runs when it admits the state: sound, text, body
    // effect, the break to the normal state, the icon pop over the owner.
    void OnEnableInit();
    // The owner as a thing on the grid, or null.
    OnFloorThing* OwnerThing() const;
    // The name a widget shows: the translated key, or the key itself without information.
    std::string GetDispName() const;
    // Empty without information: no icon.
    std::string GetIconName() const;
};

class BuffState : public ActorHoldingState {};
class DebuffState : public ActorHoldingState {};

// Its shield does nothing beyond its start effect.
class BuffShieldEQDefense : public BuffState {
public:
    BuffShieldEQDefense() { LoadInfo(); }
    std::string GetInfoNameKey() const override { return "hs_BuffShieldEQDefense"; }
    void OnEnableRun() override;
};

class DebuffBleed : public DebuffState {
public:
    DebuffBleed() { LoadInfo(); }
    std::string GetInfoNameKey() const override { return "hs_DebuffBleed"; }
    int GetEffectVal() const override { return 3; }
    void OnEnableRun() override { RuntimeCountdownVal = 2; }
    void RunEffect() override;
};

class DebuffNoMove : public DebuffState {
public:
    DebuffNoMove() { LoadInfo(); }
    std::string GetInfoNameKey() const override { return "hs_DebuffNoMove"; }
    void OnEnableRun() override;
};

class DebuffOnFire : public DebuffState {
public:
    DebuffOnFire() { LoadInfo(); }
    std::string GetInfoNameKey() const override { return "hs_DebuffOnFire"; }
    int GetEffectVal() const override { return RuntimeEffectVal < 5 ? 5 : RuntimeEffectVal; }
    // Greys the owner and gives it back its colour, each with a short wait.
    void OnEnableRun() override;
    void RunEffect() override;
    void OnDisabledRun() override;
};

class DebuffPoison : public DebuffState {
public:
    DebuffPoison() { LoadInfo(); }
    std::string GetInfoNameKey() const override { return "hs_DebuffPoison"; }
    int GetEffectVal() const override { return RuntimeEffectVal > 5 ? 5 : RuntimeEffectVal; }
    void OnEnableRun() override { RuntimeCountdownVal = 3; }
    void RunEffect() override;
};

// The start effect's icon pop: at creation its sprite starts at InitSRScale when it has tween
// animations, which then play by themselves.
class AHSOnEnableEff1 : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    float InitSRScale = 1;
    void Start() override;
};

namespace ActorHoldingStates {
// The kinds GenByExeParam makes by class name, and the start effect's component.
void Register();
}  // namespace ActorHoldingStates
