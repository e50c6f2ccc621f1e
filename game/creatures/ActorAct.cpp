/*
 * Holds the shared life cycle of acts and the helpers around it. hasRunOnce and isRunning together
 * give the state: both false is waiting, both true is running, and only hasRunOnce is ended.
 * KeepSequence enters a tween in the stage's set of running ids and EndRun takes it out again. An
 * effect carrier in the shared context is either released during the act or destroyed when the act
 * ends.
 */
#include "game/creatures/ActorAct.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/core/FiniteStateMachine.h"
#include "game/creatures/CarrierRelease.h"
#include "game/map/FightContext.h"
#include "game/map/OnFloorThing.h"

CG_RECORD_READ(ActWaitBounds, OutsideEndBound)

const ActWaitBounds& ActWaitBounds::Get() {
    static const ActWaitBounds bounds = [] {
        ActWaitBounds b;
        const std::string path = "Conf_Acts/ActWaitBounds";
        if (auto j = eng::Resources::LoadJson(path)) {
            eng::FieldScope scope(path);
            from_json(*j, b);
        } else {
            eng::Log::Warning("no " + path + ": acts that end from outside are ended after " +
                              std::to_string(b.OutsideEndBound) + " s");
        }
        // The configured bound is raised to MAX_DURATION if it is lower: 5 becomes 10, so acts
        // ended from outside never get less time than those that end by themselves.
        if (b.OutsideEndBound < ActorAct::MAX_DURATION) b.OutsideEndBound = ActorAct::MAX_DURATION;
        return b;
    }();
    return bounds;
}

void AddSequenceToStage(eng::Tween* s) {
    static int next = 1;
    if (!s) return;
    // An id already present is kept; DropSequenceFromStage finds the entry by this same id, so it
    // must not change in between.
    if (s->id().empty()) s->SetId("ActSeq_" + std::to_string(next++));
    if (FightContext* stage = FightContext::Current()) stage->RunningSeqIDs().insert(s->id());
}

void DropSequenceFromStage(eng::Tween* s) {
    if (!s) return;
    if (FightContext* stage = FightContext::Current()) stage->RunningSeqIDs().erase(s->id());
}

std::string ActorAct::ClassName() const { return PlainClassName(typeid(*this)); }

// Overrides need this base call: hasRunOnce keeps the runner from starting the act again, and
// startedAt is where its time bound counts from.
void ActorAct::RunAct() {
    hasRunOnce = true;
    isRunning = true;
    startedAt = eng::Time::time();
}

void ActorAct::EndRun() {
    eng::Log::Info((Executor ? Executor->name() : std::string()) + "'s act " + ClassName() + " end run");
    if (seq) DropSequenceFromStage(seq.Get());
    // An act ended before its first tick counts as run and ended, so the runner drops it
    // instead of starting it.
    hasRunOnce = true;
    isRunning = false;
    if (OnEndActDo) {
        // Moved out and cleared before the call, so a callback that ends the act again cannot run
        // itself twice.
        auto fn = std::move(OnEndActDo);
        OnEndActDo = nullptr;
        fn();
    }
    // Comes after the callback, which can therefore still release the carrier; one that is still
    // held here is destroyed, even if other acts share the context.
    DestroyActionEffectContainer();
}

bool ActorAct::HasThisTag(EActorActTag tag) {
    auto tags = GetTags();
    return tags && std::find(tags->begin(), tags->end(), tag) != tags->end();
}

void ActorActAndSeriesContextUtil::ReleaseHeld() {
    eng::Component* container = HoldingActionEffectContainer.Get();
    if (!container) return;
    // Forgotten before the handover, so a nested call through the shared context finds nothing
    // left to release.
    HoldingActionEffectContainer = nullptr;
    CarrierRelease::Get().Release(container);
}

void ActorActAndSeriesContextUtil::DestroyHeld(const std::string& who) {
    eng::Component* container = HoldingActionEffectContainer.Get();
    if (!container) return;
    eng::Log::Info(who + " Destroyed ActionEffectContainer " + container->name());
    HoldingActionEffectContainer = nullptr;
    eng::Destroy(container->gameObject());
}

void ActorAct::ReleaseActionEffectContainer() {
    if (ContextUtil) ContextUtil->ReleaseHeld();
}

void ActorAct::DestroyActionEffectContainer() {
    if (ContextUtil) ContextUtil->DestroyHeld((Executor ? Executor->name() : std::string()) + "'s act " + ClassName());
}

std::function<void()> ActorAct::Guard(std::function<void()> fn) {
    // Needs an act owned by a shared_ptr; otherwise the weak pointer is empty and fn never runs.
    // The lock inside the callback keeps the act alive until fn returns, even if fn makes the
    // runner drop it.
    std::weak_ptr<ActorAct> weak = weak_from_this();
    return [weak, fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && !self->HasEndRun() && fn) fn();
    };
}

void ActorAct::KeepSequence(eng::Sequence* s, bool onExecutorToo) {
    seq = s;
    AddSequenceToStage(s);
    if (onExecutorToo && Executor) Executor->RunningTweenSeqIDSet.push_back(eng::Ref<eng::Tween>(s));
}

std::vector<std::string> ActParams::Split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(';', start);
        // Empty fields are kept, which matters to callers that check the field count: "" gives one
        // field, "a;" two and "a;;b" three.
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

namespace {
// The whole string as a number, '.' as the decimal point whatever the locale.
template <class T>
std::optional<T> ReadNumber(const std::string& s) {
    T v{};
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // Trailing characters fail the read, so "1.5" is no int and "3x" no number. A leading space or
    // plus sign and a value out of range give nullopt too.
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}
}  // namespace

std::optional<float> ActParams::ReadFloat(const std::string& s) { return ReadNumber<float>(s); }
std::optional<int> ActParams::ReadInt(const std::string& s) { return ReadNumber<int>(s); }
