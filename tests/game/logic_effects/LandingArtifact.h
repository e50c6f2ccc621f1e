#pragma once
// A run that owns "la_c2A_landingAreaAddFireEX" (its dealer gives "hs_actDebuff_onFire" for 2
// rounds) for the landing effects' tests; the artifact icon's animations are recorded.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"
#include "support/RunQueriesTap.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"

// The caller's fixture lists the artifact as owned (its `artifacts`) and clears the hooks.
inline std::shared_ptr<GameSessionData> OwnLandingArtifact(std::vector<std::string>& anims) {
    auto session = std::make_shared<GameSessionData>();
    session->LAInventory = std::make_shared<LegendArtifactInventory>();
    auto la = std::make_shared<LegendArtifactDefine>();
    la->Key = "la_c2A_landingAreaAddFireEX";
    LegendArtifactDefine::DealerDefineStruct entry;
    entry.Dealer.Param = {"hs_actDebuff_onFire", 2, 0};
    la->DealerList.push_back(entry);
    session->LAInventory->LAList.push_back(la);
    TestGameCtrl().GetSessionData = [session] { return session.get(); };
    TestRunQueries().PlayLAEffectAnim = [&anims](const std::string& k) { anims.push_back(k); };
    return session;
}
