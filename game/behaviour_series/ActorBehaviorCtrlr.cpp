/*
 * Keeps a queue of actions and a set of parallel additions for one thing and moves both on by one
 * tick per call. The front action is the running one exactly while isActionRunning is set, so code
 * that erases from the queue has to spare index 0 then.
 */
#include "game/behaviour_series/ActorBehaviorCtrlr.h"

#include "game/behaviour_series/ActorBehavior.h"
#include "game/map/OnFloorThing.h"

ActorBehaviorCtrlr::ActorBehaviorCtrlr(OnFloorThing* exe) : executor(exe) {}
ActorBehaviorCtrlr::~ActorBehaviorCtrlr() = default;

void ActorBehaviorCtrlr::AddAction(std::shared_ptr<ABAction> action) {
    if (!action) return;
    action->Executor = executor;
    if (action->IsInterrupted()) {
        // Waiting actions that interrupt are kept: with a walk running and a walk and a hit
        // waiting, a new hit leaves the running walk, the old hit and the new one.
        for (int i = static_cast<int>(actionList.size()) - 1; i >= 0; --i) {
            if (i == 0 && isActionRunning) break;
            if (!actionList[static_cast<size_t>(i)]->IsInterrupted()) actionList.erase(actionList.begin() + i);
        }
    }
    actionList.push_back(std::move(action));
}

void ActorBehaviorCtrlr::AddAddition(std::shared_ptr<ABAddition> addition) {
    if (!addition) return;
    addition->Executor = executor;
    additionList.push_back(std::move(addition));
}

void ActorBehaviorCtrlr::StopAllAction() {
    for (int i = static_cast<int>(actionList.size()) - 1; i >= 0; --i) {
        if (i == 0 && isActionRunning) {
            // The running action stays in front so that the next tick removes it and runs its
            // callback; the erased ones never get theirs.
            actionList.front()->SetEndNow();
            break;
        }
        actionList.erase(actionList.begin() + i);
    }
}

void ActorBehaviorCtrlr::RefreshActionOnExecutorUpdate() {
    if (!actionList.empty()) {
        if (!isActionRunning) {
            isActionRunning = true;
            std::shared_ptr<ABAction> first = actionList.front();
            first->RunBehavior();
        } else if (actionList.front()->HasEnd()) {
            // Cleared before the callback, so an action the callback adds counts as waiting and
            // starts on the next tick.
            isActionRunning = false;
            std::shared_ptr<ABAction> first = actionList.front();
            actionList.erase(actionList.begin());
            // Called once: the behaviour is already out of the list.
            auto endDo = std::move(first->OnBehaviorEndDo);
            first->OnBehaviorEndDo = nullptr;
            if (endDo) endDo();
        }
    }
    // Additions appended by a callback during this walk start on the next frame.
    for (int i = static_cast<int>(additionList.size()) - 1; i >= 0; --i) {
        // A callback run earlier in this walk may have changed the list, so the index is checked
        // again.
        if (i >= static_cast<int>(additionList.size())) continue;
        std::shared_ptr<ABAddition> a = additionList[static_cast<size_t>(i)];
        if (!a->IsRunning()) {
            a->RunBehavior();
        } else if (a->HasEnd()) {
            additionList.erase(additionList.begin() + i);
            auto endDo = std::move(a->OnBehaviorEndDo);
            a->OnBehaviorEndDo = nullptr;
            if (endDo) endDo();
        }
    }
}
