#pragma once
// STAND-IN for the per-thing behaviour controller of the timed behaviours: the thing ticks it
// after its act runner. The timed behaviours replace it.
class OnFloorThing;

class ActorBehaviorCtrlr {
public:
    explicit ActorBehaviorCtrlr(OnFloorThing* executor) : executor_(executor) {}
    void RefreshActionOnExecutorUpdate() {}

private:
    [[maybe_unused]] OnFloorThing* executor_;
};
