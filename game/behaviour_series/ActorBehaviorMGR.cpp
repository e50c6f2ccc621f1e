/*
 * Follows one session through three stages: open while any thing still has a behaviour, waiting
 * once its end time is stamped, then removed with its callback. Update drives all of it, and
 * killSessionAt alone tells the first two stages apart.
 */
#include "game/behaviour_series/ActorBehaviorMGR.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/behaviour_series/ActorBehavior.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OnFloorThing.h"

ActorBehaviorSession::ActorBehaviorSession(std::string sessName, std::function<void()> onSessionEndDo, float endDelay)
    : ID(ActorBehavior::NextId(GSessionID)),
      SessionName(std::move(sessName)),
      OnSessionEndDo(std::move(onSessionEndDo)),
      EndSessionDelay(endDelay) {}

bool ActorBehaviorSession::CheckSessionEnd() const { return killSessionAt <= eng::Time::time(); }

void ActorBehaviorSession::CheckSessionFinish() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) {
        // Zero is already past, so the end check succeeds without the delay.
        killSessionAt = 0;
        return;
    }
    for (OnFloorThing* t : stage->gameObject()->GetComponentsInChildren<OnFloorThing>())
        if (t->BehaviorCtrlr && !t->BehaviorCtrlr->IsAllBehaviorFinished()) return;
    // Once this is set the things are not looked at again: idle at 12.00 means an end at 12.05,
    // even if a behaviour is added in between.
    killSessionAt = eng::Time::time() + EndSessionDelay;
}

int ActorBehaviorMGR::StartNewABSession(const std::string& sessionName, std::function<void()> onSessionEndDo) {
    if (CurrentSession) {
        eng::Log::Error("CurrentSession is still running:" + CurrentSession->SessionName + ", new Session Name is " +
                        sessionName);
        // The refused session's callback is neither kept nor run.
        return -1;
    }
    // Behaviours should be queued before the next Update, which otherwise finds everything idle
    // and starts the countdown.
    CurrentSession = std::make_shared<ActorBehaviorSession>(sessionName, std::move(onSessionEndDo), 0.05f);
    eng::Log::Info("[AB] Session Start - " + sessionName);
    return CurrentSession->ID;
}

void ActorBehaviorMGR::Update() {
    if (!CurrentSession) return;
    if (!StageCtrl::Current()) {
        eng::Log::Info("[AB] Kill Session When Stage End :" + CurrentSession->SessionName);
        CurrentSession = nullptr;
        return;
    }
    if (CurrentSession->killSessionAt < 0) CurrentSession->CheckSessionFinish();
    if (CurrentSession->IsWaitingEnd() && CurrentSession->CheckSessionEnd()) {
        // The slot is emptied before the callback runs, so the callback can open the next session
        // without being refused.
        std::shared_ptr<ActorBehaviorSession> ended = std::move(CurrentSession);
        CurrentSession = nullptr;
        eng::Log::Info("[AB] Session End :" + ended->SessionName);
        auto endDo = std::move(ended->OnSessionEndDo);
        ended->OnSessionEndDo = nullptr;
        if (endDo) endDo();
    }
}

bool ActorBehaviorMGR::HasSession() {
    ActorBehaviorMGR* m = Existing();
    return m && m->CurrentSession;
}
