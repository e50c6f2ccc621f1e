#pragma once
// STAND-IN for what creatures and acts ask of the run: whether it owns an artifact and the
// run's class key. Until the artifacts land the answers come through these hooks (the run flow
// or a test sets them); unset, the run owns nothing and has no class.
#include <functional>
#include <string>

struct RunQueries {
    static inline std::function<bool(const std::string&)> HasThisLAHook;
    static inline std::function<std::string()> CharactorCategoryKeyHook;

    static bool HasThisLA(const std::string& key) { return HasThisLAHook && HasThisLAHook(key); }
    static std::string CharactorCategoryKey() { return CharactorCategoryKeyHook ? CharactorCategoryKeyHook() : ""; }
};
