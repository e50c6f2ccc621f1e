/*
 * Answers the lookups and random draws on the chapters' terrain recipes and defines the JSON
 * readers of the whole recipe tree. A caller finds the recipe by chapter number, then asks it for
 * a map form, a height segment or, through its noise settings, a floor name.
 */
#include "game/map/ChapterStageMapEnvConfSO.h"

#include "engine/core/Fields.h"
#include "game/core/ConfListUtil.h"
#include "game/core/RandomUtil.h"

std::string PerlinNoiseFloorConfDef::GetFloorNameByHeight(float h) const {
    // With bands up to 0.3 and 0.7, a height of 0.3 draws from the first, 0.31 from the second,
    // and 0.8 falls through to the empty name.
    for (size_t i = 0; i < RegionList.size(); ++i) {
        if (h > RegionList[i].ToHeight) continue;
        if (i > 0 && h <= RegionList[i - 1].ToHeight) continue;
        return RandomUtil::RandomItemUseWeightList(RegionList[i].PossibleFloorNames).FloorName;
    }
    return {};
}

// Compares TerrainHeightDef alone; segments that differ only in HeightSubVal all come back.
std::vector<const TerrainHeightSegDef*> ChapterStageTerrainBuildDef::GetAllSegsByHeight(int height) const {
    return ConfListUtil::AllWith(HeightGroupDefList, &TerrainHeightSegDef::TerrainHeightDef, height);
}

ChapterStageTerrainBuildDef::EMapForm ChapterStageTerrainBuildDef::GetRandomMapForm() const {
    // A fixed form returns before the draw, so it takes nothing from the shared random source.
    if (IsFixedMapForm) return FixedMapForm;
    // The index follows the order of the rates in this list, so the cases below must change with
    // it; index 0 falls to the default, Single.
    switch (RandomUtil::RandomIdxUseWeight({MapFormRateSingle, MapFormRateTwoPieces, MapFormRateSubjectOverlay})) {
    case 1: return EMapForm::TwoPieces;
    case 2: return EMapForm::SubjectOverlay;
    default: return EMapForm::Single;
    }
}

const TerrainHeightSegDef* ChapterStageTerrainBuildDef::PickRandomHeightSeg() const {
    const int idx = RandomUtil::RandomIdxUseWeightList(HeightGroupDefList);
    // A negative index means nothing was drawn. The pointer leads into HeightGroupDefList and is
    // lost when that list is changed.
    return idx >= 0 ? &HeightGroupDefList[static_cast<size_t>(idx)] : nullptr;
}

const ChapterStageTerrainBuildDef* ChapterStageMapEnvConfSO::GetTerrainBuildDef(int chapterNo) const {
    return ConfListUtil::FirstWith(ChapterStageTerrainBuildDefines, &ChapterStageTerrainBuildDef::ChapterNo, chapterNo);
}

// A member is read only if its name stands in its record's list here, so a new field in the header
// needs an entry too.
CG_RECORD_READ(IntPair, x, y)

CG_RECORD_READ(FloatPair, x, y)

CG_RECORD_READ(OverlayFloor, FloorName, Weight)

CG_RECORD_READ(TerrainFloorUseDef, FloorName, UseWeightRng, AtMostIfPick)

CG_RECORD_READ(TerrainFloorSmearDef, TotalAmountRng, FloorName, AmountPerGroupRng, SubFloorName, SubFloorPercent,
               Weight)

CG_RECORD_READ(TerrainFloorThemeDef, FloorThemeNameKey, AttachmentDispPercentRng, Weight)

CG_RECORD_READ(TerrainFloorThemePickRule, PickAmt, Weight)

CG_RECORD_READ(TerrainBuildDef, OFTPath, Weight)

CG_RECORD_READ(TerrainBuildGroupDef, UseRate, PickAmtRng, BuildDefines)

CG_RECORD_READ(BadOFTCombine, OFTPaths)

CG_RECORD_READ(OverlayFloorConfDef, Weight, OverlayPercentRng, Floors)

CG_RECORD_READ(PerlinNoiseFloorHRegionDef, TagName, ToHeight, PossibleFloorNames)

CG_RECORD_READ(PerlinNoiseFloorConfDef, ScaleRng, Octaves, Persistance, Lacunarity, RegionList)

CG_RECORD_READ(TerrainHeightSegDef, Name, Weight, TerrainHeightDef, HeightSubVal, FloorMethod, FloorsToUse,
               FloorSmearChancePercent, FloorSmearDefList, OFTBuildGroups, OvObstacleDensityRng, GroupObsOFTBuildConfs,
               GroupObsOFTBuildPercent)

CG_RECORD_READ(ChapterStageTerrainBuildDef, ChapterNo, HeightGroupDefList, BadOFTCombinations, UseOverlayFloorPercent,
               OverlayFloorDefines, PerlinNoiseFloorConf, IsFixedMapForm, FixedMapForm, MapFormRateSingle,
               MapFormRateTwoPieces, MapFormRateSubjectOverlay, MainZoneObstacleDensityRng, SubZoneObstacleDensityRng,
               FloorThemeDefList, FloorThemePickRules, InteractiveGenPercent, InteractivePutConfList, TrapAmtRange,
               TrapPutConfList)

CG_RECORD_READ(ChapterStageMapEnvConfSO, ChapterStageTerrainBuildDefines)
