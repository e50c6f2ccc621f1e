#include "game/ui_fight/panel/UIStageActorHUDCtrl.h"

#include <algorithm>

#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

bool UIStageActorHUDCtrl::IsPlayerStep() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->RoundCtrl && stage->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep";
}

ActorHUDCtrl* UIStageActorHUDCtrl::CreateHUDForActor(OFTCanBeHit* owner) {
    ActorHUDCtrl* hud = ActorHUDCtrl::CreateHUDForActor(owner);
    if (hud) made.push_back({hud, false});
    return hud;
}

void UIStageActorHUDCtrl::Update() {
    std::erase_if(made, [](const Made& m) { return !m.Hud; });
    const bool playerStep = IsPlayerStep();
    for (Made& m : made) {
        if (m.HoldsStepReq == playerStep) continue;
        m.HoldsStepReq = playerStep;
        playerStep ? m.Hud->ReqShowProps() : m.Hud->ReqHideProps();
    }
}
