#pragma once
// Every thing's runner of timed behaviours, ticked once a frame after its act runner: actions run
// one at a time in order, each starting on the frame after the previous one was removed;
// additions run side by side. An action that interrupts drops the waiting ones (the running one
// stays). Each ended behaviour's callback runs once, when the controller removes it.
#include <memory>
#include <vector>

class OnFloorThing;
class ABAction;
class ABAddition;

class ActorBehaviorCtrlr {
public:
    explicit ActorBehaviorCtrlr(OnFloorThing* executor);
    ~ActorBehaviorCtrlr();

    void AddAction(std::shared_ptr<ABAction> action);
    void AddAddition(std::shared_ptr<ABAddition> addition);
    void StopAllAction();
    void RefreshActionOnExecutorUpdate();
    bool IsAllBehaviorFinished() const { return actionList.empty() && additionList.empty(); }

    const std::vector<std::shared_ptr<ABAction>>& ActionList() const { return actionList; }
    const std::vector<std::shared_ptr<ABAddition>>& AdditionList() const { return additionList; }
    OnFloorThing* Executor() const { return executor; }

private:
    OnFloorThing* executor;
    bool isActionRunning = false;
    std::vector<std::shared_ptr<ABAction>> actionList;
    std::vector<std::shared_ptr<ABAddition>> additionList;
};
