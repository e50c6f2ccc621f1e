#pragma once
// What the persistence classes need of the game-wide controller and of the screens and audio
// built later. The game-wide controller fills these at start; each one left unset reads as
// "nothing there" (no profile, no run, no fight) or does nothing, so the classes also work
// alone in tests and tools. Engine::Reset does not clear them: whoever sets one clears it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AppFeedback.h"

class GameProfileData;
class GameSessionData;
class AchievementMgr;
class GameStatCollectorGLB;
class LegendArtifactDefine;

class PersistenceHooks {
public:
    PersistenceHooks() = delete;

    // The current profile (GamePlayCtrl::GetProfileData).
    static inline std::function<GameProfileData*()> GetProfileData;
    // The run state of the running run, null without a run controller (GamePlayCtrl::GetSessionData).
    static inline std::function<GameSessionData*()> GetSessionData;
    // The run state kept after a run ended, for the end screens and the history record.
    static inline std::function<GameSessionData*()> GetLastSessionData;
    // True while a fight stage exists (GamePlayCtrl::FTStage is set).
    static inline std::function<bool()> HasFightStage;
    // The run controller's chapter number; 0 without a run controller.
    static inline std::function<int()> GetChapterNo;
    // True while a run controller exists (GamePlayCtrl::ModeNormalCtrl is set).
    static inline std::function<bool()> HasRunController;
    // The game-wide play clock in seconds (GamePlayCtrl focusDuration).
    static inline std::function<float()> GetPlayClock;
    // The achievement manager and the global statistics (GamePlayCtrl AchGLB and StatGLB).
    static inline std::function<AchievementMgr*()> GetAchGLB;
    static inline std::function<GameStatCollectorGLB*()> GetStatGLB;

    // A panel by object name (UIGameCanvas::OpenPanelByGOName).
    static inline std::function<void(const std::string&)> OpenPanel;
    // The fragment progress bar (UILAFragProgress::ShowProgress) from `from` to `to` of `max`.
    static inline std::function<void(int from, int to, int max)> ShowLAFragProgress;
    // The artifact pick list (UILAPickListCtrl::ShowLAAwardsToPick) without close or cancel;
    // the picked artifact goes to onConfirmed.
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    static inline std::function<void(const std::vector<LAPtr>& laList, std::function<void(LAPtr)> onConfirmed)>
        ShowLAAwardsToPick;
    // The in-game achievement popup (UIInGameAchTipCtrl::ShowAchievementUnlock).
    static inline std::function<void(const std::string& key, const std::string& keyDesc)> ShowAchievementUnlock;

    // Unset hooks give these.
    static GameProfileData* Profile() { return GetProfileData ? GetProfileData() : nullptr; }
    static GameSessionData* Session() { return GetSessionData ? GetSessionData() : nullptr; }
    static GameSessionData* LastSession() { return GetLastSessionData ? GetLastSessionData() : nullptr; }
    static bool InFightStage() { return HasFightStage && HasFightStage(); }
    static int ChapterNo() { return GetChapterNo ? GetChapterNo() : 0; }
    static bool HasRunCtrl() { return HasRunController && HasRunController(); }
    static float PlayClock() { return GetPlayClock ? GetPlayClock() : 0.0f; }
    static AchievementMgr* AchGLB() { return GetAchGLB ? GetAchGLB() : nullptr; }
    static GameStatCollectorGLB* StatGLB() { return GetStatGLB ? GetStatGLB() : nullptr; }
    // A sound by slash-separated path on a new source (AppFeedback).
    static void Sound(const std::string& path) { AppFeedback::Get().PlaySound(path); }
    static void Panel(const std::string& name) {
        if (OpenPanel) OpenPanel(name);
    }

    // Unsets every hook (for tests).
    static void ClearAll() {
        GetProfileData = {};
        GetSessionData = {};
        GetLastSessionData = {};
        HasFightStage = {};
        GetChapterNo = {};
        HasRunController = {};
        GetPlayClock = {};
        GetAchGLB = {};
        GetStatGLB = {};
        OpenPanel = {};
        ShowLAFragProgress = {};
        ShowLAAwardsToPick = {};
        ShowAchievementUnlock = {};
    }
};
