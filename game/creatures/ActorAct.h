#pragma once
// One short animated action of one thing on the grid (a move, a bump, a wait), run by that
// thing's act runner (ActorActMgr), and the context record that the acts and act series one
// effect sets off share.
//
// Promises: an act ends once; its end callback runs once and is then cleared. Nothing waits for
// an act without a bound: a kind that ends by itself is ended by its runner after MAX_DURATION of
// game clock (with a warning naming it), a kind that only ends from outside after the longer
// bound of "Conf_Acts/ActWaitBounds" (with an error line), and every act ends when its thing
// goes. Tween callbacks go through Guard(), so none reaches an act that was dropped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/creatures/CreatureRecords.h"

class OnFloorThing;
struct ActReleasePosPreview;

enum class EActorActTag { Proactive = 0, Passive = 1, FullBody = 2, Moving = 3, Observed = 4, Wait = 5 };

// Shared by reference between the acts and series that one effect starts.
class ActorActAndSeriesContextUtil {
public:
    // The damage the receiving creature takes from the effect that started the act.
    std::optional<CreatureDamageEffectPreview> DmgEffPreview;
    // An effect carrier held back, inactive, until an act or series releases it.
    eng::Ref<eng::Component> HoldingActionEffectContainer;
    // A copy of the release preview of the card play behind the act (none when no play is).
    std::shared_ptr<ActReleasePosPreview> ActReleasePreview;

    // Hands a held carrier to CarrierRelease and forgets it.
    void ReleaseHeld();
    // Destroys a carrier still held; `who` opens the log line.
    void DestroyHeld(const std::string& who);
};

// The bounds of waiting, from "Conf_Acts/ActWaitBounds" (read once).
struct ActWaitBounds {
    // Seconds after which an act or series that only ends from outside is ended anyway.
    float OutsideEndBound = 60.0f;
    static const ActWaitBounds& Get();
};

class ActorAct : public std::enable_shared_from_this<ActorAct> {
public:
    static constexpr float MAX_DURATION = 10.0f;

    virtual ~ActorAct() = default;

    bool hasRunOnce = false;
    bool isRunning = false;
    eng::Ref<OnFloorThing> Giver;
    eng::Ref<OnFloorThing> Executor;
    std::shared_ptr<ActorActAndSeriesContextUtil> ContextUtil;
    std::function<void()> OnEndActDo;
    eng::Ref<eng::Tween> seq;

    bool HasRunOnce() const { return hasRunOnce; }

    virtual std::optional<std::vector<EActorActTag>> GetTags() { return std::nullopt; }
    virtual void ParseStrParams(const std::string& strParams) { (void)strParams; }
    virtual void RunAct();
    virtual void DealOnUpdate() {}
    virtual void EndRun();
    virtual bool HasEndRun() const { return hasRunOnce && !isRunning; }
    virtual bool ShouldEndNow() { return false; }
    virtual bool IsCreatureOnlyAct() { return false; }
    // True for kinds that end only when someone ends them (they get the long bound).
    virtual bool EndsOnlyFromOutside() const { return false; }

    bool HasThisTag(EActorActTag tag);
    void ReleaseActionEffectContainer();
    void DestroyActionEffectContainer();
    std::string ClassName() const;

    // Set by the runner when its thing goes: the act ends without touching the thing.
    bool executorGone = false;
    // Game time at which RunAct ran, for the bound.
    float startedAt = 0;

protected:
    bool IsExecutorGone() const { return executorGone || !Executor; }
    // fn, run only while this act still exists and has not ended.
    std::function<void()> Guard(std::function<void()> fn);
    // Adds the sequence to the stage's and (when asked) the executor's sets of running sequences.
    void KeepSequence(eng::Sequence* s, bool onExecutorToo);
};

// Removes the sequence from the current stage's set of running sequences.
void DropSequenceFromStage(eng::Tween* s);
// Adds the sequence to the current stage's set of running sequences, under a fresh id.
void AddSequenceToStage(eng::Tween* s);

// Parameter strings of acts and series: ';'-separated fields; numbers read with '.' as the
// decimal point whatever the device's language.
struct ActParams {
    static std::vector<std::string> Split(const std::string& s);
    static std::optional<float> ReadFloat(const std::string& s);
    static std::optional<int> ReadInt(const std::string& s);
};
