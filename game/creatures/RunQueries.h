#pragma once
// What creatures and acts ask of the run: whether it owns an artifact, the run's class key, and
// the artifact list's effect animation. The game-wide controller wires them to the run's
// artifact inventory and run state (a test sets its own); unset, the run owns nothing and has no
// class.
#include <functional>
#include <optional>
#include <string>

struct RunQueries {
    static inline std::function<bool(const std::string&)> HasThisLAHook;
    static inline std::function<std::string()> CharactorCategoryKeyHook;
    // The held number (HoldingParam.IntParam) of an owned artifact; none when it is not owned.
    static inline std::function<std::optional<int>(const std::string&)> LAHoldingIntParamHook;
    // Its held text (HoldingParam.StrParam); none when it is not owned.
    static inline std::function<std::optional<std::string>(const std::string&)> LAHoldingStrParamHook;
    // The fight screen's artifact list plays the effect animation of an artifact's widgets.
    static inline std::function<void(const std::string&)> PlayLAEffectAnim;

    static bool HasThisLA(const std::string& key) { return HasThisLAHook && HasThisLAHook(key); }
    static std::optional<int> LAHoldingIntParam(const std::string& key) {
        return LAHoldingIntParamHook ? LAHoldingIntParamHook(key) : std::nullopt;
    }
    static std::optional<std::string> LAHoldingStrParam(const std::string& key) {
        return LAHoldingStrParamHook ? LAHoldingStrParamHook(key) : std::nullopt;
    }
    static std::string CharactorCategoryKey() { return CharactorCategoryKeyHook ? CharactorCategoryKeyHook() : ""; }
};
