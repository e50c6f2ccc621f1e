/*
 * Gives callers static counters that discard their arguments and a read that gives 0, so code
 * using them runs without storing anything; only SaveData and LoadData are virtual, for a derived
 * class to override.
 */
#pragma once
// The first statistics interface, kept for its callers: every operation does nothing.
#include <string>

class GameStat {
public:
    enum class EPrefix : int { STORYMODE_CH_STG_START_ = 0, STORYMODE_CH_STG_CMPLT_ = 1, STORYMODE_CH_STG_DIE_ = 2 };
    enum class EKeyAppRec : int { AppOpen = 0 };

    virtual ~GameStat() = default;

    static void StatAddToGameSaveField(const std::string&, int) {}
    static void StatAddToAppRec(const std::string&) {}
    static void StatAddToAppRec(EKeyAppRec) {}
    static void StatAdd(const std::string&, int) {}
    static int GetIntStatInGameSaveField(const std::string&) { return 0; }

    virtual void SaveData() {}
    virtual void LoadData() {}
};
