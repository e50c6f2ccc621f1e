#include "game/run/TutorialCtrl.h"

#include "engine/core/Log.h"
#include "game/map/StageGenHooks.h"
#include "game/run/NormalModeCtrl.h"

void TutorialCtrl::Init() {
    stepIdx = 0;
    StepList = {ESteps::NotStart, ESteps::Finish};
}

TutorialCtrl::ESteps TutorialCtrl::GetCurrStep() const {
    return stepIdx >= 0 && stepIdx < static_cast<int>(StepList.size()) ? StepList[stepIdx] : ESteps::NotStart;
}

void TutorialCtrl::GoNextStep() {
    if (hasStartedMap) return;
    hasStartedMap = true;
    hasChangeStepThisFrame = true;
    NormalModeCtrl* run = gameObject() ? gameObject()->GetComponent<NormalModeCtrl>() : nullptr;
    if (!run) run = StageGenHooks::RunCtrl();
    eng::Log::Info("the tutorial is not built yet; the run goes straight to the path map");
    if (run) {
        if (run->TutCtrl.Get() == this) run->TutCtrl = nullptr;
        run->StartGenPathMap();
    }
    eng::Destroy(this);
}
