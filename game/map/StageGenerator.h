#pragma once
// The stage generator's entry: finds the fight configuration of a stage and generates its stage
// data, hand-made (from a stage file) or random. The generated record is what the grid builds
// itself from and what the interrupted-run store keeps of a fight in progress.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/StageGenRecords.h"

class ConfStageFight;
class OFTGroupObstacle;

// One zone of the board during generation.
struct GenMapZone {
    std::vector<Crdnt> CrdntList;
    const TerrainHeightSegDef* UsingTerrainHeightSeg = nullptr;
    float ObstacleDensityPercent = 0.2f;
};

// Water or swamp shapes laid over a map before its zones are floored.
class RandomMapSubjectGenerator {
public:
    enum class ESideStyle { Angle = 0, LStyle = 1 };
    enum class ESideContent { Water = 0, Swampt = 1 };
    RandomMapSubjectGenerator() = delete;
    // A water river across the board, turned by a random quarter.
    static std::vector<MapGenTileData> GenARiverCross();
    // Water or swamp along one corner or two sides, turned by a random quarter.
    static std::vector<MapGenTileData> GenRiverOrSwamptSides();
};

// A generated stage: the generators' result, the board and the fight start from it. At namespace
// scope so that the board and the stage name it in their headers without this one.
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

class StageGenerator {
public:
    StageGenerator() = delete;

    using StageGenerateData = ::StageGenerateData;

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

    // Tiles of the full map, by pointer so marks set through a filtered list reach the map.
    using TileList = std::vector<MapGenTileData*>;
    using TileDict = std::unordered_map<Crdnt, MapGenTileData*>;

    struct SmearTileInfo {
        enum class ETag { Unknown = 0, Smeared = 1, SmearToGroup = 2, SmearAsNew = 3, InvalidSmear = 4 };
        ::Crdnt Crdnt{0, 0};
        ETag Tag = ETag::Unknown;
        int DetectGroupNo = -1;
        int GroupNo = -1;
        bool IsRefreshedTag = false;
        std::string SubSmearFloorName;
    };
    // The smear state of zone 0's cells, in the zone's order.
    struct SmearDict {
        std::vector<::Crdnt> order;
        std::unordered_map<::Crdnt, SmearTileInfo> info;
        SmearTileInfo* Find(::Crdnt c) {
            auto it = info.find(c);
            return it == info.end() ? nullptr : &it->second;
        }
    };

    // How many times a stage that fails its final check is made again before the plain stage.
    static constexpr int kMaxGenAttempts = 5;
    // How often the last generations fell back to the plain stage (for the seeded sweeps).
    static inline int PlainStageCount = 0;

    // Terrain and floors; nothing (with a log line) for a recipe the floor steps cannot use.
    static std::optional<std::vector<MapGenTileData>> GenMapEnvRandom(const StageGenParamDefine& stageGenParam,
                                                                      const ChapterStageTerrainBuildDef& recipe,
                                                                      std::vector<GenMapZone>& zones);

    static TileList FilterBlackListFloors(const TileList& fullMap, const std::vector<std::string>& blackListNames);
    static TileList FilterOutBorderFloors(const TileList& fullMap);
    static TileList CutOffEdgeTileData(const TileList& fullMap) { return FilterOutBorderFloors(fullMap); }
    static TileList CutOffEdgeC2TileData(const TileList& fullMap);
    static TileList FilterAllNoneOFTTileData(const TileList& fullMap);
    static TileList FilterAllCanPutObastacleFloors(const TileList& fullMap);
    static TileList FilterTileThatCanPutStapableTrap(const TileList& fullMap);
    static TileList AllTiles(std::vector<MapGenTileData>& fullMap);
    static TileDict GetFullMapDict(const TileList& fullMap);
    static void GetWalkableTilesFromHere(Crdnt crdnt, std::unordered_map<Crdnt, bool>& resultDict,
                                         const TileDict& fullMapDict,
                                         const std::unordered_map<Crdnt, bool>& canStepIntoOFTPosDict);
    static void RefreshObstaclePutable(const TileList& fullMap);
    // Cells whose whole 2 by 2 block lies in the usable land.
    static std::vector<Crdnt> DetectGroupObsOFTBuildablePos(int groupStyle, const TileList& okLands);
    static void BuildGroupObsOFTAt(Crdnt buildAt, const std::string& OFTPath, TileDict& tileDataMap);

    static SmearDict InitSmearDict(const std::vector<Crdnt>& crdnts);
    static std::vector<Crdnt> MakeNewSmearGroupRandom(int groupNo, int gridAmount, SmearDict& smearInfoDict);
    static std::vector<std::vector<SmearTileInfo*>> GetAllSmearAsNewGroups(SmearDict& smearInfoDict);
    static void CleanAllDetectGroupNo(SmearDict& smearInfoDict);
    static void DetectPossibleNewGroups(Crdnt nextCrdnt, SmearDict& smearInfoDict, int& nextGroupNo);

    // Trap placement, shared with the hand-made generator: `amount` slots from the put
    // configurations named in putList (templates under "Prefabs/OnMapThings/Comm/Traps/").
    static int PutTraps(std::vector<std::string> putList, int amount, const TileList& candidates);

    // The final check of a generated stage: one floor per cell, the free land in one 4-connected
    // piece, the player on free land of zone 0, no enemy on the outer ring or on water. The
    // reason of the first failure, or empty.
    static std::string CheckFinishedStage(const StageGenerateData& data, const StageGenParamDefine& stageGenParam,
                                          const std::vector<Crdnt>& zone0);
    // One zone of the recipe's first floor ("GrassLand" without a recipe or for a water floor), no
    // obstacles or traps,
    // the player and the enemies by the usual rules.
    static StageGenerateData GenPlainStageData(const StageGenParamDefine& stageGenParam, ConfStageFight* ftConf,
                                               const ChapterStageTerrainBuildDef* recipe,
                                               std::vector<std::string>& metEnemies);

    // A stage from a hand-made stage file (the tutorial's, a developer's debug stage or one of
    // the configuration's keys); nothing, with an error line, when the file is missing or cannot
    // make a stage.
    static std::optional<StageGenerateData> GenManualStageData(const StageGenParamDefine& stageGenParam,
                                                               ConfStageFight* ftConf);
};

void from_json(const nlohmann::json& j, StageGenerator::StageGenerateData& c);
void to_json(nlohmann::json& j, const StageGenerator::StageGenerateData& c);
