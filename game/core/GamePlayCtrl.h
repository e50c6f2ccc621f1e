#pragma once
// The game-wide controller: start-up of the main scene, the play clock, and the access path to
// the current run, fight, profile, statistics and achievements.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"

namespace eng {
class AudioMixerGroup;
}
class ModeDev;
class Warehouse;
class WeightBearingSpace;
class GameStatCollectorGLB;
class GameProfileData;
class GameSessionData;
class NormalModeCtrl;
class AchievementMgr;
class StageCtrl;

class GamePlayCtrl : public SceneSingleton<GamePlayCtrl> {
public:
    enum class EGameMode { Normal = 0 };
    enum class EDifficulty { Normal = 0, Hard = 1 };

    ModeDev* Dev = nullptr;
    eng::AudioMixerGroup* MixerGroup = nullptr;
    std::shared_ptr<GameProfileData> profileData;
    bool IsGamePlaying = false;
    bool IsReadyToPlay = false;
    EGameMode GameMode = EGameMode::Normal;
    eng::Ref<NormalModeCtrl> ModeNormalCtrl;
    EDifficulty Difficulty = EDifficulty::Normal;
    eng::Ref<StageCtrl> FTStage;
    Warehouse* WH = nullptr;
    WeightBearingSpace* WBS = nullptr;
    int ChatIntervalSec = 720;
    std::shared_ptr<GameStatCollectorGLB> StatGLB;
    std::shared_ptr<AchievementMgr> AchGLB;
    std::shared_ptr<GameSessionData> lastPlaySessData;
    float focusDuration = 0;

    // The main-scene start, at creation.
    void Awake() override;
    // The play clock.
    void Update() override;

    eng::RoutineHandle StartCoroutineOut(eng::Routine routine) { return StartRoutine(std::move(routine)); }
    float FocusDuraion() const { return focusDuration; }

    // The running run's state; null without a run controller.
    GameSessionData* GetSessionData() const;
    // The profile of the current slot, reloaded when the slot changed.
    GameProfileData* GetProfileData();
    void ReloadProfileData();
    // Loads the global statistics and the achievements again from their files.
    void ReloadGlobalStores();
    GameSessionData* GetLastPlaySessData() const { return lastPlaySessData.get(); }

    // Runs.
    void StartNewGamePlay(EGameMode gameMode, const std::string& charactorName);
    void LoadGamePlay(EGameMode gameMode);
    void EndFightStage();
    void RunGameOver(bool isNormalOver, bool isPassed, bool isForReset);
    // RunGameOver's records (soul orbs, profile and global statistics, legacy, history) of the
    // run in lastPlaySessData; also finishes at start an end a kill cut short.
    void RecordRunEnd(bool isNormalOver, bool isPassed, bool isForReset, int chapterNo);
    // The canvas's tutorial overlay, with its tips, hidden (the last step of every run end).
    static void HideTutorialMonitor();
    int CalculateSoulOrbsToGet() const;
    void ReceiveOrbs();
    void LetCurrSessAsLastOne();
    void StartNextChapter() {}

private:
    void InitGlobalThings();
    eng::Routine IEnmRunConfigEffectInit();
    eng::Routine PreloadResources();
    void StartGame();
    void RecreateRunController(EGameMode gameMode);
    void DealAchAndStatAtWin();
    void WireHooks();
};
