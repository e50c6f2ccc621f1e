#pragma once
// The scene's one behaviour session: a named stretch that the earlier layer's cards and enemies
// open, which ends, with its callback once, 0.05 s after no thing under the fight stage has a
// behaviour left. While it exists the enemy step waits and the stage counts as busy. A second
// session is refused while one exists; a session left when the stage goes is dropped without
// its callback.
#include <functional>
#include <memory>
#include <string>

#include "game/core/SceneSingleton.h"

class ActorBehaviorSession {
public:
    static inline int GSessionID = 0;

    ActorBehaviorSession(std::string sessName, std::function<void()> onSessionEndDo, float endDelay);

    int ID = 0;
    std::string SessionName;
    std::function<void()> OnSessionEndDo;
    float EndSessionDelay = 0.05f;
    float killSessionAt = -1;

    bool IsWaitingEnd() const { return killSessionAt >= 0; }
    bool CheckSessionEnd() const;
    void CheckSessionFinish();
};

class ActorBehaviorMGR : public SceneSingleton<ActorBehaviorMGR> {
public:
    std::shared_ptr<ActorBehaviorSession> CurrentSession;

    // The new session's id, or -1 while one exists.
    int StartNewABSession(const std::string& sessionName, std::function<void()> onSessionEndDo);
    void Update() override;
    // Whether a session exists, without making the singleton.
    static bool HasSession();
};
