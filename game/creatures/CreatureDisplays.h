#pragma once
// What a creature's life and settling show on the fight screen: a damage number at the creature,
// its HUD showing the properties and hiding them again after 2 s, and the HUD's holding-state
// display hearing a change. The fight screen implements it and game/boot sets it; with none set
// each call does nothing (tests record what they need).
#include <memory>

#include "engine/core/Math.h"
#include "game/core/HoldingStateOp.h"
#include "game/core/WiredInterface.h"

class Creature;
class HoldingState;

class CreatureDisplays : public WiredInterface<CreatureDisplays> {
public:
    // A damage number at a thing (the fight screen's damage tip).
    struct DamageTip {
        enum class EDamageType { HP = 0, DefenseVal = 1 };
        EDamageType DamageType = EDamageType::HP;
        int DamageVal = 0;
        float DamagePercentOfMax = 0;
        eng::Vec2 BodyCenterPos{};
        eng::Vec2 FlyToDirection{};
    };

    virtual ~CreatureDisplays() = default;
    virtual void PlayDamageTip(Creature*, const DamageTip&) {}
    virtual void ShowPropsAndDelayHide(Creature*) {}
    virtual void HSChangeToHUD(Creature*, const std::shared_ptr<HoldingState>&, EHoldingStateOp) {}
};
