#pragma once
// The single acts: AAMoveTo carries a thing to a cell and commits the move on the grid at its
// end; AAImpactTo lunges three quarters of the way toward a cell, settles the impact damage and
// comes back; and the small kinds that wait, shake, hold or watch scene objects. Configuration
// makes them by these class names (RegisterActorActs).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/creatures/ActorAct.h"
#include "game/map/BornParam.h"

class Creature;
struct EffectsUtilToActor;

class AAMoveTo : public ActorAct {
public:
    enum class ESRMoveAnimStyle { None = 0, ChessWalk = 1, Transport = 2, HighJump = 3, MidJump = 4, Burrow = 5 };
    struct ParamsDefine {
        ESRMoveAnimStyle SRMoveAnimStyle = ESRMoveAnimStyle::None;
        Crdnt ToGoCrdnt{0, 0};
        float MoveDuration = 0.1f;
        bool ShouldCostStepPoint = true;
        bool ShouldFacingMoveDir = true;
        bool ShouldPlayBodyMoveSound = true;
        bool ShouldTakeSnapshotOnEnd = false;
        bool IsForceRefreshToMove = false;
        bool ShouldResetSRParentPos = true;

        // A move that is not a walk: no sprite style, no step cost, no facing turn, no body
        // sound, no snapshot at the end.
        static ParamsDefine Glide(Crdnt to, float duration) {
            ParamsDefine p;
            p.ToGoCrdnt = to;
            p.MoveDuration = duration;
            p.ShouldCostStepPoint = false;
            p.ShouldFacingMoveDir = false;
            p.ShouldPlayBodyMoveSound = false;
            return p;
        }
    };

    AAMoveTo() = default;
    explicit AAMoveTo(ParamsDefine p) : param(p) {}
    // Parses at once: the string forms read the giver and the executor, so set them first.
    explicit AAMoveTo(const std::string& strParams) { ParseStrParams(strParams); }

    const std::optional<ParamsDefine>& GetParam() const { return param; }

    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::Moving};
    }
    // "ThrowBack", "MoveCross" or "FrogJump;<seconds>;<radius>".
    void ParseStrParams(const std::string& strParams) override;
    void RunAct() override;
    void EndRun() override;

private:
    bool IsJump() const;
    bool StandsOnTarget() const;
    ParamsDefine& ParamOrNew(bool& made);
    std::optional<ParamsDefine> param;
};

class AAImpactTo : public ActorAct {
public:
    enum class EOnImpactObstacleDoType { Nothing = 0, BeHit = 1, HitObstacle = 2, HitEachOther = 3 };
    struct ParamDefine {
        Crdnt ImpactToCrdnt{0, 0};  // may lie off the map
        EOnImpactObstacleDoType OnImpactObstacleDo = EOnImpactObstacleDoType::Nothing;
        float MoveDuration = 0.1f;
        bool IsProactive = false;
        int DamageValToMe = 0;
        int DamageValToObstacle = 0;
        std::function<void()> OnImpactHitDo;
    };

    AAImpactTo() = default;
    explicit AAImpactTo(ParamDefine p) : param(std::move(p)) {}

    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{param.IsProactive ? EActorActTag::Proactive : EActorActTag::Passive, EActorActTag::Moving};
    }
    void RunAct() override;
    void EndRun() override;
    const ParamDefine& GetParam() const { return param; }
    // The trap extras of an impact effect from a trap (a rolling snowball, the alive ice): the
    // trickster's trap hit mark, and the poison of "la_c3_trapAddPoison" when the run owns it.
    static void ApplyTrapExtras(EffectsUtilToActor& eff);

private:
    void Impact();
    ParamDefine param;
};

// Waits until its end time (now + duration from creation or parsing).
class AAJustWait : public ActorAct {
public:
    AAJustWait() : AAJustWait(0.0f) {}
    explicit AAJustWait(float duration);
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::Wait};
    }
    // A decimal number of seconds.
    void ParseStrParams(const std::string& strParams) override;
    void RunAct() override;
    void DealOnUpdate() override;
    bool ShouldEndNow() override;

protected:
    float duration = 0;
    float endAt = 0;
};

// Shakes the sprite for the duration, then puts it back; a thing without a sprite just waits.
class AAJustShake : public AAJustWait {
public:
    using AAJustWait::AAJustWait;
    void RunAct() override;
    void DealOnUpdate() override;
};

// Keeps its thing busy until a caller ends it.
class AAJustHold : public ActorAct {
public:
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::Wait};
    }
    bool EndsOnlyFromOutside() const override { return true; }
};

// Observes scene objects; ended from outside (ShouldEndNow tells when all are gone).
class AAObserveGODestroyed : public ActorAct {
public:
    AAObserveGODestroyed() = default;
    explicit AAObserveGODestroyed(std::vector<eng::Ref<eng::GameObject>> gos) : observed(std::move(gos)) {}
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::Observed};
    }
    bool ShouldEndNow() override { return observed.empty(); }
    bool EndsOnlyFromOutside() const override { return true; }
    std::vector<eng::Ref<eng::GameObject>> observed;
};

class AASwapPosition : public ActorAct {
public:
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::Moving};
    }
    bool EndsOnlyFromOutside() const override { return true; }
};

// Ends on the first tick that starts with every watched object gone.
class AAWatchForGODestroy : public ActorAct {
public:
    AAWatchForGODestroy() = default;
    explicit AAWatchForGODestroy(eng::GameObject* go) { watched.emplace_back(go); }
    explicit AAWatchForGODestroy(std::vector<eng::Ref<eng::GameObject>> gos) : watched(std::move(gos)) {}
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Passive, EActorActTag::Observed};
    }
    void DealOnUpdate() override;
    std::vector<eng::Ref<eng::GameObject>> watched;
};

// The acts configuration may name, by class name.
void RegisterActorActs();
