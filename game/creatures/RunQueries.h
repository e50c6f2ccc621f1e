#pragma once
// What the grid, creatures, acts and the folders above them ask of the run: whether it owns an
// artifact and what that artifact holds, the run's class key, and the artifact list's effect
// animation. The game-wide controller sets the implementation (the run's artifact inventory and
// run state, game/boot); with none set the run owns nothing, has no class and nothing flashes.
// Callers use the static forms below.
#include <optional>
#include <string>

#include "game/core/WiredInterface.h"

class RunQueries : public WiredInterface<RunQueries> {
public:
    virtual ~RunQueries() = default;
    // The run owns the artifact of that key.
    virtual bool OwnsLA(const std::string& /*key*/) { return false; }
    // The held number (HoldingParam.IntParam) of an owned artifact; none when it is not owned.
    virtual std::optional<int> LAIntParam(const std::string& /*key*/) { return std::nullopt; }
    // Its held text (HoldingParam.StrParam); none when it is not owned.
    virtual std::optional<std::string> LAStrParam(const std::string& /*key*/) { return std::nullopt; }
    // The run's class key (GameSessionData::CharactorCategoryKey); empty without a run.
    virtual std::string ClassKey() { return {}; }
    // The fight screen's artifact list plays the effect animation of an artifact's widgets.
    virtual void PlayLAAnim(const std::string& /*key*/) {}
    // The fight-long counter of an owned artifact (its LASD_JustCounter stay dealer): whether it
    // may still act (false without one), and counting one use with the icon's flash.
    virtual bool LACounterCountOK(const std::string& /*key*/) { return false; }
    virtual void LACounterAddCount(const std::string& /*key*/) {}

    static bool HasThisLA(const std::string& key) { return Get().OwnsLA(key); }
    static std::optional<int> LAHoldingIntParam(const std::string& key) { return Get().LAIntParam(key); }
    static std::optional<std::string> LAHoldingStrParam(const std::string& key) { return Get().LAStrParam(key); }
    static std::string CharactorCategoryKey() { return Get().ClassKey(); }
    static void PlayLAEffectAnim(const std::string& key) { Get().PlayLAAnim(key); }
};
