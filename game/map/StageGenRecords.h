#pragma once
// The plain records a fight stage is described by on its way from the stage generator to the
// fight grid: the generation input, one record per generated cell, and the small records other
// parts use to describe things to create, drop or show. The field names of StageGenParamDefine
// and MapGenTileData (and of StageGenerator::StageGenerateData) are the interrupted-run format.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Crdnt.h"
#include "game/map/StageKinds.h"

class CardV3Define;

// A loot roll's result: the grid hands it to containers and chests; a broken container pays out
// the money and describes the cards (UtilProduceDealer::DealOFTDropResult).
struct ProduceResult {
    int SoulOrbs = 0;
    int Money = 0;
    std::vector<std::string> EQPCardList{};
    std::vector<std::string> NoneEQPCardList{};
    // Drawn by the loot roll only; not part of what a container saves.
    std::vector<std::string> EnemyNameKeyList{};
    std::vector<std::string> ExeCardList{};
    // The equipment card keys, then the other card keys.
    std::vector<std::string> GetAllCardToGet() const {
        std::vector<std::string> all = EQPCardList;
        all.insert(all.end(), NoneEQPCardList.begin(), NoneEQPCardList.end());
        return all;
    }
};

struct StageGenParamDefine {
    int ChapterNo = 1;
    int Difficulty = 1;
    bool IsContainChest = false;
    bool IsContainNPC = false;
    bool IsBossStage = false;
    bool IsTutorialStage = false;
    bool IsMumate = false;
    StageKinds::EStartSituation StartSituation = StageKinds::EStartSituation::Normal;
    StageKinds::EStageType StageType = StageKinds::EStageType::Normal;
    // A specific elite or boss configuration; on saving, the one actually used.
    std::string SpecifyConfName;
};

struct MapGenTileData {
    ::Crdnt Crdnt{0, 0};
    // Floor template name under "Prefabs/FloorTiles/".
    std::string FloorName;
    std::string FloorAttachmentTag;
    // Resource path of the thing on the cell, or the marker "Player"; empty for nothing.
    std::string OnFloorThingPath;
    // Generation only: no obstacle may be put here.
    bool DoNotPutObstacle = false;
    std::optional<ProduceResult> ContainThing;
    bool IsFixedGenPos = false;

    bool HasAnyOFT() const { return !OnFloorThingPath.empty(); }
};

// A card to create.
struct GenCardInfo {
    enum class ECardType { ATT = 0, SUP = 1, MOVE = 2 };
    std::string CardKey;
    GenCardInfo CloneMe() const { return *this; }
};

// A card dropped on the map, waiting for confirmation.
struct DropCardInfo : GenCardInfo {
    std::string DropBy;
    eng::Vec2 DropAtPos{0, 0};
    DropCardInfo() = default;
    explicit DropCardInfo(const GenCardInfo& genCardInfo) { CardKey = genCardInfo.CardKey; }
};

struct ContainThingInfo {
    enum class EType { Empty = 0, Money = 1, CardAtt = 2, CardSup = 3, CardMove = 4, Enemy = 5, TrapBSCard = 6 };
    EType Type = EType::Empty;
    std::string NameKey;
    int Amount = 1;
};

// What a pick-up or container yields.
struct ContainThingInfoV3 {
    enum class EType { Empty = 0, Money = 1, Card = 2, SoulObs = 3, Item = 4 };
    enum class ECardV3PickTo { ToDrawStack = 0, HandCards = 1 };
    EType Type = EType::Empty;
    std::string NameKey;
    int Amount = 1;
    std::shared_ptr<CardV3Define> RelOrgCard;
    bool HoverShowRelCards = true;
    ECardV3PickTo CardV3PickTo = ECardV3PickTo::ToDrawStack;
    int CardLv = 1;
};

// Obstacle density settings no generator step reads.
struct MapObstacleBuildExeConf {
    float Density = 0.5f;
    float DestructibleRate = 0.2f;
    float EnvStyleRate = 0;
};

struct NamedColor {
    std::string Name;
    eng::Color UseColor{1, 1, 1, 1};
};

void from_json(const nlohmann::json& j, ProduceResult& c);
void to_json(nlohmann::json& j, const ProduceResult& c);
void from_json(const nlohmann::json& j, StageGenParamDefine& c);
void to_json(nlohmann::json& j, const StageGenParamDefine& c);
void from_json(const nlohmann::json& j, MapGenTileData& c);
void to_json(nlohmann::json& j, const MapGenTileData& c);
