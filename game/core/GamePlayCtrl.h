#pragma once
// The game-wide controller: start-up of the main scene, the play clock, and the access path to
// the current run, fight, profile, statistics and achievements.
#include <memory>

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

class GamePlayCtrl : public SceneSingleton<GamePlayCtrl> {
public:
    enum class EGameMode { Normal = 0 };
    enum class EDifficulty { Normal = 0, Hard = 1 };

    ModeDev* Dev = nullptr;
    eng::AudioMixerGroup* MixerGroup = nullptr;
    bool IsGamePlaying = false;
    bool IsReadyToPlay = false;
    EGameMode GameMode = EGameMode::Normal;
    EDifficulty Difficulty = EDifficulty::Normal;
    Warehouse* WH = nullptr;
    WeightBearingSpace* WBS = nullptr;
    int ChatIntervalSec = 720;
    std::shared_ptr<GameStatCollectorGLB> StatGLB;
    float focusDuration = 0;

    // The main-scene start, at creation.
    void Awake() override;
    // The play clock.
    void Update() override;

    eng::RoutineHandle StartCoroutineOut(eng::Routine routine) { return StartRoutine(std::move(routine)); }
    float FocusDuraion() const { return focusDuration; }

private:
    void InitGlobalThings();
    eng::Routine IEnmRunConfigEffectInit();
    eng::Routine PreloadResources();
    void StartGame();
};
