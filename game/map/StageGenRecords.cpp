/*
 * Names the fields of three stage records for JSON; ProduceResult lists four of its six, so
 * EnemyNameKeyList and ExeCardList are lost in a save.
 */
#include "game/map/StageGenRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "game/core/JsonRecords.h"

CG_RECORD(ProduceResult, SoulOrbs, Money, EQPCardList, NoneEQPCardList)
CG_RECORD(StageGenParamDefine, ChapterNo, Difficulty, IsContainChest, IsContainNPC, IsBossStage, IsTutorialStage,
          IsMumate, StartSituation, StageType, SpecifyConfName)
CG_RECORD(MapGenTileData, Crdnt, FloorName, FloorAttachmentTag, OnFloorThingPath, DoNotPutObstacle, ContainThing,
          IsFixedGenPos)
