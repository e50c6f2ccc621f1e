#pragma once
// STAND-IN for the scripted boss-fight controller of a chapter-3 boss stage: the interactive
// round step gives it its per-round call. The scripted boss fights replace it.
class FightSP_Ctrl {
public:
    virtual ~FightSP_Ctrl() = default;
    virtual void RunOnRoundStep() {}
};
