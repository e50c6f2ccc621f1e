#pragma once
// The game-wide controller's answers and the stores' screens a test gives. Each function a test
// sets answers in place of the implementation that was in use when the tap took over (the
// game-wide controller's, or none); an unset one passes the call through to it, so a test with
// a real controller can change one answer. TestGameCtrl() puts the tap in use each time it is
// asked for, so the setting and the use stay together; ClearAll() unsets every function and
// leaves no implementation in use (every answer "nothing there", no screen).
#include <functional>
#include <string>
#include <vector>

#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/PersistenceScreens.h"

struct GameCtrlTap : GameCtrlQueries, PersistenceScreens {
    std::function<GameProfileData*()> GetProfileData;
    std::function<GameSessionData*()> GetSessionData;
    std::function<GameSessionData*()> GetLastSessionData;
    std::function<bool()> HasFightStage;
    std::function<int()> GetChapterNo;
    std::function<bool()> HasRunController;
    std::function<float()> GetPlayClock;
    std::function<AchievementMgr*()> GetAchGLB;
    std::function<GameStatCollectorGLB*()> GetStatGLB;
    std::function<void(const std::string&)> OpenPanelHook;
    std::function<void(int from, int to, int max)> ShowLAFragProgressHook;
    // Set: the pick list is there and the offer goes here.
    std::function<void(const std::vector<LAPtr>&, std::function<void(LAPtr)>)> ShowLAAwardsToPickHook;
    std::function<void(const std::string& key, const std::string& keyDesc)> ShowAchievementUnlockHook;

    GameProfileData* Profile() override { return GetProfileData ? GetProfileData() : Queries().Profile(); }
    GameSessionData* Session() override { return GetSessionData ? GetSessionData() : Queries().Session(); }
    GameSessionData* LastSession() override {
        return GetLastSessionData ? GetLastSessionData() : Queries().LastSession();
    }
    bool InFightStage() override { return HasFightStage ? HasFightStage() : Queries().InFightStage(); }
    int ChapterNo() override { return GetChapterNo ? GetChapterNo() : Queries().ChapterNo(); }
    bool HasRunCtrl() override { return HasRunController ? HasRunController() : Queries().HasRunCtrl(); }
    float PlayClock() override { return GetPlayClock ? GetPlayClock() : Queries().PlayClock(); }
    AchievementMgr* AchGLB() override { return GetAchGLB ? GetAchGLB() : Queries().AchGLB(); }
    GameStatCollectorGLB* StatGLB() override { return GetStatGLB ? GetStatGLB() : Queries().StatGLB(); }

    void OpenPanel(const std::string& name) override {
        if (OpenPanelHook)
            OpenPanelHook(name);
        else
            Screens().OpenPanel(name);
    }
    void ShowLAFragProgress(int from, int to, int max) override {
        if (ShowLAFragProgressHook)
            ShowLAFragProgressHook(from, to, max);
        else
            Screens().ShowLAFragProgress(from, to, max);
    }
    bool HasLAPickList() override { return ShowLAAwardsToPickHook ? true : Screens().HasLAPickList(); }
    void ShowLAAwardsToPick(const std::vector<LAPtr>& laList, std::function<void(LAPtr)> onConfirmed) override {
        if (ShowLAAwardsToPickHook)
            ShowLAAwardsToPickHook(laList, std::move(onConfirmed));
        else
            Screens().ShowLAAwardsToPick(laList, std::move(onConfirmed));
    }
    void ShowAchievementUnlock(const std::string& key, const std::string& keyDesc) override {
        if (ShowAchievementUnlockHook)
            ShowAchievementUnlockHook(key, keyDesc);
        else
            Screens().ShowAchievementUnlock(key, keyDesc);
    }

    // Puts the tap in use; the implementations it displaces answer what the tap is not told.
    void TakeOver() {
        if (GameCtrlQueries* before = GameCtrlQueries::Use(this); before != static_cast<GameCtrlQueries*>(this))
            queriesBefore = before;
        if (PersistenceScreens* before = PersistenceScreens::Use(this);
            before != static_cast<PersistenceScreens*>(this))
            screensBefore = before;
    }
    void ClearAll() {
        *this = GameCtrlTap();
        GameCtrlQueries::Use(nullptr);
        PersistenceScreens::Use(nullptr);
    }

private:
    GameCtrlQueries& Queries() {
        static GameCtrlQueries none;
        return queriesBefore ? *queriesBefore : none;
    }
    PersistenceScreens& Screens() {
        static PersistenceScreens none;
        return screensBefore ? *screensBefore : none;
    }
    GameCtrlQueries* queriesBefore = nullptr;
    PersistenceScreens* screensBefore = nullptr;
};

inline GameCtrlTap& TestGameCtrl() {
    static GameCtrlTap tap;
    tap.TakeOver();
    return tap;
}
