#pragma once
// The stage generator's entry: finds the fight configuration of a stage and generates its stage
// data, hand-made (from a stage file) or random. The generated record is what the grid builds
// itself from and what the interrupted-run store keeps of a fight in progress.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/StageGenRecords.h"

class ConfStageFight;

class StageGenerator {
public:
    StageGenerator() = delete;

    struct StageGenerateData {
        // One entry per cell of the 8 by 8 board in a finished stage.
        std::vector<MapGenTileData> TileDataList;
        // Picked enemies that arrive later.
        std::vector<FTEnemyPickInfo> HoldingEnemies;
        StageKinds::EStageType StageType = StageKinds::EStageType::Normal;
        // Not saved: looked up again on loading.
        eng::Ref<ConfStageFight> UsingFightConf;
        // Hand-made stages only: the cells of the dynamic enemy blocks.
        std::optional<std::vector<Crdnt>> ManualEnemyZoneInit;
        StageKinds::EWeather Weather = StageKinds::EWeather::None;
        int Difficulty = 1;
        std::string AwardType;
        bool IsMumated = false;
        // Not filled by the generators, and not saved.
        std::vector<TerrainFloorThemeDef> FloorThemeTags;
        bool IsTutorialStage = false;
    };

    // The stage's fight configuration by its type: boss, elite, else normal by difficulty. A
    // new elite or boss fight records the configuration in the run's met lists; a restored one
    // (isRestoring) is only looked up, so it is not counted twice.
    static ConfStageFight* GetConfStageFight(const StageGenParamDefine& stageGenParam, bool isRestoring = false);
    // Nothing without a configuration (with the error line) or when a hand-made stage cannot be
    // built.
    static std::optional<StageGenerateData> GenStageDataV2(const StageGenParamDefine& stageGenParam,
                                                           ConfStageFight* ftConf);
    static std::optional<StageGenerateData> GenRandomStageData(const StageGenParamDefine& stageGenParam,
                                                               ConfStageFight* ftConf);

    // STAND-IN for the hand-made stage generator: records the call and builds nothing (the
    // caller enters no fight). The hand-made stage issue replaces it.
    struct ManualGenCall {
        StageGenParamDefine Params;
        eng::Ref<ConfStageFight> Conf;
    };
    static inline std::vector<ManualGenCall> ManualGenCalls;
    static std::optional<StageGenerateData> GenManualStageData(const StageGenParamDefine& stageGenParam,
                                                               ConfStageFight* ftConf);
};

void from_json(const nlohmann::json& j, StageGenerator::StageGenerateData& c);
void to_json(nlohmann::json& j, const StageGenerator::StageGenerateData& c);
