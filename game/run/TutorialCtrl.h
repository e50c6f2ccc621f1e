#pragma once
// STAND-IN for the tutorial until it lands. The run controller adds it to its own object for a
// profile that never finished the tutorial; its first step builds the chapter's path map at
// once. It then removes itself and clears the run controller's TutCtrl, so the map-ready step
// never takes the run for one coming back from the tutorial fight (no "TutorialFinish", no
// first-run difficulty choice, no extra soul orbs), and it does not mark the tutorial finished,
// so the profile still gets the real one once it lands. The tutorial replaces all of this.
#include <vector>

#include "engine/core/GameObject.h"

class TutorialCtrl : public eng::Component {
public:
    enum class ESteps { NotStart = 0, Finish = 45 };

    int stepIdx = 0;
    std::vector<ESteps> StepList;
    bool hasChangeStepThisFrame = false;

    void Init();
    // The first call starts the path map and ends the stand-in; later calls do nothing.
    void GoNextStep();
    ESteps GetCurrStep() const;

private:
    bool hasStartedMap = false;
};
