/*
 * Picks the fight configuration of a stage and turns it into stage data through the hand-made or
 * the random generator. GetConfStageFight yields the pointer that GenStageDataV2 takes; a null one
 * ends there with an error line and no data. A hand-made attempt that returns nothing falls
 * through to the random generator. The lookup also writes the session's met lists, so it is not a
 * pure query unless isRestoring is set.
 */
#include "game/map/StageGenerator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"

CG_RECORD(StageGenerator::StageGenerateData, TileDataList, HoldingEnemies, StageType, ManualEnemyZoneInit, Weather,
          Difficulty, AwardType, IsMumated, IsTutorialStage)

namespace {
const char* StageTypeName(StageKinds::EStageType t) {
    switch (t) {
    case StageKinds::EStageType::Normal: return "Normal";
    case StageKinds::EStageType::Elite: return "Elite";
    case StageKinds::EStageType::Boss: return "Boss";
    case StageKinds::EStageType::Tutorial: return "Tutorial";
    }
    return "?";
}
}  // namespace

ConfStageFight* StageGenerator::GetConfStageFight(const StageGenParamDefine& p, bool isRestoring) {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    NormalModeConfMGR* mgr = run ? run->ConfMGR.Get() : nullptr;
    if (!mgr) return nullptr;
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    switch (p.StageType) {
    case StageKinds::EStageType::Boss: {
        ConfStageFight* c = mgr->GetBossStageFightConf(p.ChapterNo, p.SpecifyConfName);
        // Without a session only the recording is skipped; the configuration is still returned.
        if (c && sess && !isRestoring) sess->InSessStat.MetBossConfGONames.push_back(c->ConfName());
        return c;
    }
    case StageKinds::EStageType::Elite: {
        ConfStageFight* c = mgr->GetEliteStageFightConf(p.ChapterNo, p.SpecifyConfName);
        if (c && sess && !isRestoring) sess->InSessStat.MetEliteConfGONames.push_back(c->ConfName());
        return c;
    }
    // Tutorial stages land here together with normal ones. SpecifyConfName plays no part in this
    // branch.
    default: return mgr->GetStageFightConf(p.ChapterNo, p.Difficulty);
    }
}

std::optional<StageGenerator::StageGenerateData> StageGenerator::GenStageDataV2(const StageGenParamDefine& p,
                                                                                ConfStageFight* ftConf) {
    if (!ftConf) {
        eng::Log::Error(std::string("找不到战斗配置错误！") + StageTypeName(p.StageType) + ", " +
                        std::to_string(p.Difficulty));
        return std::nullopt;
    }
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    // The tests run left to right, so the percent roll is drawn only when neither the debug name
    // nor the tutorial type has decided. The roll lies in 0 to 99: with ManualStagePercent 30,
    // rolls 0 to 29 give a hand-made stage.
    const bool manual = (dev && !dev->DebugManualStageConfName.empty()) ||
                        p.StageType == StageKinds::EStageType::Tutorial ||
                        (ftConf->ManualStagePercent > 0 && !ftConf->ManualStageKeys.empty() &&
                         RandomUtil::RandomIdx(100, false) < ftConf->ManualStagePercent);
    if (!manual) return GenRandomStageData(p, ftConf);
    if (auto data = GenManualStageData(p, ftConf)) return data;
    // The hand-made stage logged why it cannot be used; the fight is played all the same.
    eng::Log::Info("人工关卡不可用，改用随机关卡");
    return GenRandomStageData(p, ftConf);
}
