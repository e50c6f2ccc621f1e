#include "game/map/ChapterStageMapEnvConfSO.h"

#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"
#include "game/core/RandomUtil.h"

std::string PerlinNoiseFloorConfDef::GetFloorNameByHeight(float h) const {
    for (size_t i = 0; i < RegionList.size(); ++i) {
        if (h > RegionList[i].ToHeight) continue;
        if (i > 0 && h <= RegionList[i - 1].ToHeight) continue;
        return RandomUtil::RandomItemUseWeightList(RegionList[i].PossibleFloorNames).FloorName;
    }
    return {};
}

std::vector<const TerrainHeightSegDef*> ChapterStageTerrainBuildDef::GetAllSegsByHeight(int height) const {
    return ConfListUtil::AllWith(HeightGroupDefList, &TerrainHeightSegDef::TerrainHeightDef, height);
}

ChapterStageTerrainBuildDef::EMapForm ChapterStageTerrainBuildDef::GetRandomMapForm() const {
    if (IsFixedMapForm) return FixedMapForm;
    switch (RandomUtil::RandomIdxUseWeight({MapFormRateSingle, MapFormRateTwoPieces, MapFormRateSubjectOverlay})) {
    case 1: return EMapForm::TwoPieces;
    case 2: return EMapForm::SubjectOverlay;
    default: return EMapForm::Single;
    }
}

const TerrainHeightSegDef* ChapterStageTerrainBuildDef::PickRandomHeightSeg() const {
    const int idx = RandomUtil::RandomIdxUseWeightList(HeightGroupDefList);
    return idx >= 0 ? &HeightGroupDefList[static_cast<size_t>(idx)] : nullptr;
}

const ChapterStageTerrainBuildDef* ChapterStageMapEnvConfSO::GetTerrainBuildDef(int chapterNo) const {
    return ConfListUtil::FirstWith(ChapterStageTerrainBuildDefines, &ChapterStageTerrainBuildDef::ChapterNo, chapterNo);
}

CG_FROM_JSON_FIELDS(IntPair, x, y)

CG_FROM_JSON_FIELDS(FloatPair, x, y)

CG_FROM_JSON_FIELDS(OverlayFloor, FloorName, Weight)

CG_FROM_JSON_FIELDS(TerrainFloorUseDef, FloorName, UseWeightRng, AtMostIfPick)

CG_FROM_JSON_FIELDS(TerrainFloorSmearDef, TotalAmountRng, FloorName, AmountPerGroupRng, SubFloorName, SubFloorPercent,
                    Weight)

CG_FROM_JSON_FIELDS(TerrainFloorThemeDef, FloorThemeNameKey, AttachmentDispPercentRng, Weight)

CG_FROM_JSON_FIELDS(TerrainFloorThemePickRule, PickAmt, Weight)

CG_FROM_JSON_FIELDS(TerrainBuildDef, OFTPath, Weight)

CG_FROM_JSON_FIELDS(TerrainBuildGroupDef, UseRate, PickAmtRng, BuildDefines)

CG_FROM_JSON_FIELDS(BadOFTCombine, OFTPaths)

CG_FROM_JSON_FIELDS(OverlayFloorConfDef, Weight, OverlayPercentRng, Floors)

CG_FROM_JSON_FIELDS(PerlinNoiseFloorHRegionDef, TagName, ToHeight, PossibleFloorNames)

CG_FROM_JSON_FIELDS(PerlinNoiseFloorConfDef, ScaleRng, Octaves, Persistance, Lacunarity, RegionList)

CG_FROM_JSON_FIELDS(TerrainHeightSegDef, Name, Weight, TerrainHeightDef, HeightSubVal, FloorMethod, FloorsToUse,
                    FloorSmearChancePercent, FloorSmearDefList, OFTBuildGroups, OvObstacleDensityRng,
                    GroupObsOFTBuildConfs, GroupObsOFTBuildPercent)

CG_FROM_JSON_FIELDS(ChapterStageTerrainBuildDef, ChapterNo, HeightGroupDefList, BadOFTCombinations,
                    UseOverlayFloorPercent, OverlayFloorDefines, PerlinNoiseFloorConf, IsFixedMapForm, FixedMapForm,
                    MapFormRateSingle, MapFormRateTwoPieces, MapFormRateSubjectOverlay, MainZoneObstacleDensityRng,
                    SubZoneObstacleDensityRng, FloorThemeDefList, FloorThemePickRules, InteractiveGenPercent,
                    InteractivePutConfList, TrapAmtRange, TrapPutConfList)

CG_FROM_JSON_FIELDS(ChapterStageMapEnvConfSO, ChapterStageTerrainBuildDefines)
