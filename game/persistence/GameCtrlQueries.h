#pragma once
// What the stores, the rules and the screens ask of the game-wide controller: the profile, the
// run's state, whether a fight or a run controller exists, the play clock, the achievements and
// the global statistics. game/boot sets the implementation (the game-wide controller); with none
// set every answer reads as "nothing there" (no profile, no run, no fight), so the classes also
// work alone in tests and tools (tests/support/GameCtrlTap.h answers in its place).
#include "game/core/WiredInterface.h"

class GameProfileData;
class GameSessionData;
class AchievementMgr;
class GameStatCollectorGLB;

class GameCtrlQueries : public WiredInterface<GameCtrlQueries> {
public:
    virtual ~GameCtrlQueries() = default;
    // The current profile.
    virtual GameProfileData* Profile() { return nullptr; }
    // The run state of the running run, null without a run controller.
    virtual GameSessionData* Session() { return nullptr; }
    // The run state kept after a run ended, for the end screens and the history record.
    virtual GameSessionData* LastSession() { return nullptr; }
    // True while a fight stage exists.
    virtual bool InFightStage() { return false; }
    // The run controller's chapter number; 0 without a run controller.
    virtual int ChapterNo() { return 0; }
    // True while a run controller exists.
    virtual bool HasRunCtrl() { return false; }
    // The game-wide play clock in seconds.
    virtual float PlayClock() { return 0.0f; }
    // The achievement manager and the global statistics.
    virtual AchievementMgr* AchGLB() { return nullptr; }
    virtual GameStatCollectorGLB* StatGLB() { return nullptr; }
};
