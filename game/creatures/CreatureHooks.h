#pragma once
// What a creature's life and settling hand to subsystems that are built later, as hooks: the
// fight screen (HUD, damage numbers, the holding-state display), the hit act, the artifacts' damage-preview filters and the player step's damage
// total. The composition root wires them; unwired, each does nothing (tests record them).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/core/HoldingStateOp.h"
#include "game/creatures/CreatureRecords.h"

class Creature;
class HoldingState;
class ActorActAndSeriesContextUtil;

struct CreatureHooks {
    // A damage number at a thing (the fight screen's damage tip).
    struct DamageTip {
        enum class EDamageType { HP = 0, DefenseVal = 1 };
        EDamageType DamageType = EDamageType::HP;
        int DamageVal = 0;
        float DamagePercentOfMax = 0;
        eng::Vec2 BodyCenterPos{};
        eng::Vec2 FlyToDirection{};
    };
    static inline std::function<void(Creature*, const DamageTip&)> PlayDamageTip;
    // The HUD shows the properties and hides them again after 2 s.
    static inline std::function<void(Creature*)> ShowPropsAndDelayHide;
    // The HUD's holding-state display hears a change.
    static inline std::function<void(Creature*, const std::shared_ptr<HoldingState>&, EHoldingStateOp)> HSChangeToHUD;

    // The run's artifacts, in the order gained, filter a damage preview (each owned artifact's
    // damage-preview dealer may change it in place). The artifacts wire it.
    static inline std::function<void(CreatureDamageEffectPreview&, Creature*, const CreatureToReceiveActEffect*)>
        FilterDamagePreviewByArtifacts;

    // The round loop: true while the player step runs, and its damage total.
    static inline std::function<bool()> IsInPlayerStep;
    static inline std::function<void(int)> AddTotalDmgMade;

    static void Reset() {
        PlayDamageTip = nullptr;
        ShowPropsAndDelayHide = nullptr;
        HSChangeToHUD = nullptr;
        FilterDamagePreviewByArtifacts = nullptr;
        IsInPlayerStep = nullptr;
        AddTotalDmgMade = nullptr;
    }
};
