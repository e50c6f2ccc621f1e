#pragma once
// One live buff, debuff, ability or logic state held by a creature: its shared definition, its
// own value and countdown, and the dealer that gives it behaviour. Only its manager makes,
// merges, counts down and removes states; the operations here are the state's own small steps.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/creatures/IHoldingStateOwnerV2.h"
#include "game/holding_states/HoldingStateDefine.h"

class HoldingStateMgr;
class HSEvntDealer;
class OnFloorThing;

class HoldingState {
public:
    HoldingState();
    ~HoldingState();
    HoldingState(const HoldingState&) = delete;
    HoldingState& operator=(const HoldingState&) = delete;

    // Set when the state is accepted by a manager. A state can outlive its owner (a head display
    // keeps it, a queued step holds it), so the owner reads as none once it is destroyed.
    eng::Ref<IHoldingStateOwnerV2> Owner;
    // The thing that gave the state; may be none, and reads as none once destroyed.
    eng::Ref<OnFloorThing> OFTGiver;
    // The manager holding the state; none once it leaves (a panel may keep the state longer).
    HoldingStateMgr* BelongToMgr = nullptr;
    std::shared_ptr<HoldingStateDefine> Define;
    // None when the definition names no dealer class or no registered class has that name.
    std::unique_ptr<HSEvntDealer> EvntDealer;
    // Tags handed over by the giver (a floor passes its kind, "Floor_Water"); may be none.
    std::optional<std::vector<std::string>> TagList;
    int RuntimeEffectValue = 0;
    // 0 when the giver passed none.
    int RuntimeCountdownInt = 0;

    // Makes and parses the dealer named by the definition.
    void InitEvntDealer();
    // The countdown when the definition uses it as the value, else the state's own value.
    int GetEffectValue() const;
    // The definition's template with every "{{v}}" replaced by the effect value.
    std::string GetEffectValDisp() const;
    // The translation of NameKey + "_desc" with "{{EffectVal}}" filled; empty when missing.
    std::string GetDesc() const;
    int GetCountdownInt() const { return RuntimeCountdownInt; }
    // On the definition's countdown key: one less (or 0 when the key cleans) and true; else false
    // (always false for a definition without a countdown key).
    bool DoCountdownInt(const std::string& triggerKey);
    std::string GetIconPath() const;
    // The gain sound as an in-fight sound on its shared source; silent without one.
    void PlaySoundOnEnable() const;
    void OnEnableRun();
    void OnEndRun();
    // True when the dealer's trigger key equals key (and its trigger has run).
    bool OnTriggerRun(const std::string& key);
    // True when the owner is a hittable thing that has died.
    bool HasOwnerDead() const;
    // The definition's key, or "" without one.
    const std::string& GetKey() const;
};
