#pragma once
// The run's answers a test gives: each function a test sets answers in place of the run (unset:
// the run owns nothing, has no class, nothing flashes). TestRunQueries() puts the tap in use each
// time it is asked for, so the setting and the use stay together.
#include <functional>
#include <optional>
#include <string>

#include "game/creatures/RunQueries.h"

struct RunQueriesTap : RunQueries {
    std::function<bool(const std::string&)> HasThisLAHook;
    std::function<std::string()> CharactorCategoryKeyHook;
    std::function<std::optional<int>(const std::string&)> LAHoldingIntParamHook;
    std::function<std::optional<std::string>(const std::string&)> LAHoldingStrParamHook;
    std::function<void(const std::string&)> PlayLAEffectAnim;
    std::function<bool(const std::string&)> LACounterCountOKHook;
    std::function<void(const std::string&)> LACounterAddCountHook;

    bool OwnsLA(const std::string& key) override { return HasThisLAHook && HasThisLAHook(key); }
    std::optional<int> LAIntParam(const std::string& key) override {
        return LAHoldingIntParamHook ? LAHoldingIntParamHook(key) : std::nullopt;
    }
    std::optional<std::string> LAStrParam(const std::string& key) override {
        return LAHoldingStrParamHook ? LAHoldingStrParamHook(key) : std::nullopt;
    }
    std::string ClassKey() override { return CharactorCategoryKeyHook ? CharactorCategoryKeyHook() : ""; }
    void PlayLAAnim(const std::string& key) override {
        if (PlayLAEffectAnim) PlayLAEffectAnim(key);
    }
    bool LACounterCountOK(const std::string& key) override { return LACounterCountOKHook && LACounterCountOKHook(key); }
    void LACounterAddCount(const std::string& key) override {
        if (LACounterAddCountHook) LACounterAddCountHook(key);
    }
};

inline RunQueriesTap& TestRunQueries() {
    static RunQueriesTap tap;
    RunQueries::Use(&tap);
    return tap;
}
