#pragma once
// A run on its map (past the tutorial) whose chapter drop configurations of phase 0 (chest, shop, stage win and
// the common layer) come from tests/data/path_map/drops.json, with the legacy components
// registered and the behaviour-series definitions loaded.
#include <nlohmann/json.hpp>
#include <string>

#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/legacy/PathMapData.h"
#include "game/legacy/UIHelper.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/RunFixture.h"

class LegacyRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        RegisterLegacyComponents();
        FinishTutorialInProfile();  // the run goes to its map, not into the tutorial's fight
        StartRunOnMap();
        ASSERT_NE(Run(), nullptr);
        ASSERT_NE(Run()->ConfMGR.Get(), nullptr);
        if (!GameAPPGlobal::Conf_AttBS)
            for (const ConfAssetEntry& e : BehaviourSeriesConfAssets()) e.Load(e.Path);
        const nlohmann::json drops = PathMapDataJson("drops.json");
        for (const char* cat : {"Chest", "Businessman", "StageWin", "Comm"}) {
            UtilProduceConfMB* conf = Conf(cat);
            ASSERT_NE(conf, nullptr) << cat;
            const nlohmann::json& j = drops.at(cat);
            if (j.contains("ProduceCategoryDefines")) from_json(j["ProduceCategoryDefines"], conf->ProduceCategoryDefines);
            if (j.contains("CategoryProcModeConf")) from_json(j["CategoryProcModeConf"], conf->CategoryProcModeConf);
            from_json(j["OverrideResourceConf"], conf->OverrideResourceConf);
        }
    }
    UtilProduceConfMB* Conf(const std::string& category) const {
        eng::GameObject* go = Run()->ConfMGR->gameObject()->Find("Chapter_" + std::to_string(Run()->ChapterNo) +
                                                                 "/StepPhase_CardDrop_" + category + "/StepPhase_0");
        return go ? go->GetComponent<UtilProduceConfMB>() : nullptr;
    }
};
