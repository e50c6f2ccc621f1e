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
    shouldRefreshHUDLayer = true;
    return hud;
}

int UIStageActorHUDCtrl::LayerKeyOf(const ActorHUDCtrl& hud) {
    const OFTCanBeHit* owner = hud.Owner.Get();
    return owner ? owner->Crdnt.x + 100 * owner->Crdnt.y : 0;
}

void UIStageActorHUDCtrl::RefreshHUDLayer() {
    std::vector<ActorHUDCtrl*> huds;
    for (const Made& m : made)
        if (m.Hud && m.Hud->gameObject()->activeInHierarchy()) huds.push_back(m.Hud.Get());
    if (huds.empty()) return;
    std::stable_sort(huds.begin(), huds.end(),
                     [](ActorHUDCtrl* a, ActorHUDCtrl* b) { return LayerKeyOf(*a) > LayerKeyOf(*b); });
    for (size_t i = 0; i < huds.size(); ++i) huds[i]->SetDrawRank(static_cast<int>(i));
}

void UIStageActorHUDCtrl::Update() {
    std::erase_if(made, [](const Made& m) { return !m.Hud; });
    std::vector<int> keys;
    keys.reserve(made.size());
    for (const Made& m : made) keys.push_back(LayerKeyOf(*m.Hud));
    if (keys != lastKeys) shouldRefreshHUDLayer = true;
    if (shouldRefreshHUDLayer) {
        shouldRefreshHUDLayer = false;
        lastKeys = std::move(keys);
        RefreshHUDLayer();
    }
    const bool playerStep = IsPlayerStep();
    for (Made& m : made) {
        if (m.HoldsStepReq == playerStep) continue;
        m.HoldsStepReq = playerStep;
        playerStep ? m.Hud->ReqShowProps() : m.Hud->ReqHideProps();
    }
}
