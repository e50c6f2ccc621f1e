#pragma once
// The terrain recipes of the chapters: what a random fight map of each chapter looks like.
// The draws here are on the shared random source; the rest belong to the stage generator.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>
#include "game/core/IWeight.h"

// An inclusive integer range (x low, y high), as {"x": .., "y": ..}.
struct IntPair {
    int x = 0, y = 0;
};
// A float range drawn by the float random, as {"x": .., "y": ..}.
struct FloatPair {
    float x = 0, y = 0;
};

// Weighted by Weight.
class OverlayFloor : public IWeight {
public:
    std::string FloorName;
    int Weight = 100;
    int GetWeight() const override { return Weight; }
};

class TerrainFloorUseDef {
public:
    std::string FloorName;
    IntPair UseWeightRng{0, 100};
    int AtMostIfPick = -1;
};

// Weighted by Weight.
class TerrainFloorSmearDef : public IWeight {
public:
    IntPair TotalAmountRng;
    std::string FloorName;
    IntPair AmountPerGroupRng;
    std::string SubFloorName;
    IntPair SubFloorPercent;
    int Weight = 100;
    int GetWeight() const override { return Weight; }
};

// Weighted by Weight.
class TerrainFloorThemeDef : public IWeight {
public:
    std::string FloorThemeNameKey;
    IntPair AttachmentDispPercentRng;
    int Weight = 100;
    int GetWeight() const override { return Weight; }
};

// Weighted by Weight.
class TerrainFloorThemePickRule : public IWeight {
public:
    int PickAmt = 0;
    int Weight = 100;
    int GetWeight() const override { return Weight; }
};

// Weighted by Weight.
class TerrainBuildDef : public IWeight {
public:
    std::string OFTPath;
    int Weight = 100;
    int GetWeight() const override { return Weight; }
};

// Weighted by UseRate.
class TerrainBuildGroupDef : public IWeight {
public:
    int UseRate = 50;
    IntPair PickAmtRng{1, 3};
    std::vector<TerrainBuildDef> BuildDefines;
    int GetWeight() const override { return UseRate; }
};

class BadOFTCombine {
public:
    std::vector<std::string> OFTPaths;
};

class OverlayFloorConfDef {
public:
    int Weight = 100;
    IntPair OverlayPercentRng{5, 20};
    std::vector<OverlayFloor> Floors;
};

class PerlinNoiseFloorHRegionDef {
public:
    std::string TagName;
    float ToHeight = 0;
    std::vector<OverlayFloor> PossibleFloorNames;
};

class PerlinNoiseFloorConfDef {
public:
    FloatPair ScaleRng{1, 10};
    int Octaves = 1;
    float Persistance = 1;
    float Lacunarity = 1;
    std::vector<PerlinNoiseFloorHRegionDef> RegionList;  // by rising ToHeight

    // A floor drawn by weight from the first band holding h (at most its ToHeight, above the
    // band before); empty when no band holds h or that band lists no floor.
    std::string GetFloorNameByHeight(float h) const;
};

// Weighted by Weight.
class TerrainHeightSegDef : public IWeight {
public:
    enum class EFloorMethod { UseDefList = 1, UseNoiseFloor = 2 };

    std::string Name;
    int Weight = 100;
    int TerrainHeightDef = 0;  // a StageCtrl::EZoneTerrainHeight: LowZone 0, MediumZone 1, HighZone 2
    int HeightSubVal = 0;
    EFloorMethod FloorMethod = EFloorMethod::UseDefList;
    std::vector<TerrainFloorUseDef> FloorsToUse;
    int FloorSmearChancePercent = 0;
    std::vector<TerrainFloorSmearDef> FloorSmearDefList;
    std::vector<TerrainBuildGroupDef> OFTBuildGroups;
    FloatPair OvObstacleDensityRng{-1, -1};
    std::vector<TerrainBuildGroupDef> GroupObsOFTBuildConfs;
    int GroupObsOFTBuildPercent = 0;
    int GetWeight() const override { return Weight; }
};

class ChapterStageTerrainBuildDef {
public:
    enum class EMapForm { Single = 0, TwoPieces = 1, SubjectOverlay = 2 };

    int ChapterNo = 0;
    std::vector<TerrainHeightSegDef> HeightGroupDefList;
    std::vector<BadOFTCombine> BadOFTCombinations;
    int UseOverlayFloorPercent = 10;
    std::vector<OverlayFloorConfDef> OverlayFloorDefines;
    PerlinNoiseFloorConfDef PerlinNoiseFloorConf;
    bool IsFixedMapForm = false;
    EMapForm FixedMapForm = EMapForm::Single;
    int MapFormRateSingle = 100;
    int MapFormRateTwoPieces = 100;
    int MapFormRateSubjectOverlay = 100;
    FloatPair MainZoneObstacleDensityRng{0.1f, 0.25f};
    FloatPair SubZoneObstacleDensityRng{0.2f, 0.5f};
    std::vector<TerrainFloorThemeDef> FloorThemeDefList;
    std::vector<TerrainFloorThemePickRule> FloorThemePickRules;
    int InteractiveGenPercent = 10;
    // Names of templates under "Prefabs/OnMapThings/Interactive/" carrying their placement settings.
    std::vector<std::string> InteractivePutConfList;
    IntPair TrapAmtRange;
    // Names of templates under "Prefabs/OnMapThings/Comm/Traps" carrying their placement settings.
    std::vector<std::string> TrapPutConfList;

    // The segments of that zone height, in list order.
    std::vector<const TerrainHeightSegDef*> GetAllSegsByHeight(int height) const;
    // FixedMapForm when fixed; else drawn by the three rates (all 0: SubjectOverlay).
    EMapForm GetRandomMapForm() const;
    // A segment drawn by Weight; null, without a draw, for an empty list.
    const TerrainHeightSegDef* PickRandomHeightSeg() const;
};

class ChapterStageMapEnvConfSO {
public:
    std::vector<ChapterStageTerrainBuildDef> ChapterStageTerrainBuildDefines;

    // The first recipe of that chapter, or null.
    const ChapterStageTerrainBuildDef* GetTerrainBuildDef(int chapterNo) const;
};

void from_json(const nlohmann::json& j, IntPair& c);
void from_json(const nlohmann::json& j, FloatPair& c);
void from_json(const nlohmann::json& j, OverlayFloor& c);
void from_json(const nlohmann::json& j, TerrainFloorUseDef& c);
void from_json(const nlohmann::json& j, TerrainFloorSmearDef& c);
void from_json(const nlohmann::json& j, TerrainFloorThemeDef& c);
void from_json(const nlohmann::json& j, TerrainFloorThemePickRule& c);
void from_json(const nlohmann::json& j, TerrainBuildDef& c);
void from_json(const nlohmann::json& j, TerrainBuildGroupDef& c);
void from_json(const nlohmann::json& j, BadOFTCombine& c);
void from_json(const nlohmann::json& j, OverlayFloorConfDef& c);
void from_json(const nlohmann::json& j, PerlinNoiseFloorHRegionDef& c);
void from_json(const nlohmann::json& j, PerlinNoiseFloorConfDef& c);
void from_json(const nlohmann::json& j, TerrainHeightSegDef& c);
void from_json(const nlohmann::json& j, ChapterStageTerrainBuildDef& c);
void from_json(const nlohmann::json& j, ChapterStageMapEnvConfSO& c);
