/*
 * Defines the JSON readers of the chapter records, the inner records before their holders.
 */
#include "game/map/ChapterConfigs.h"

#include "engine/core/Fields.h"

CG_RECORD_READ(StageCompleteCardAwardConf, AwardName, BSLocNameKey, Weight)
CG_RECORD_READ(StageConf, DifficultyDegree, EnemyConfs, CompleteCardAwardConfs)
CG_RECORD_READ(ChapterConf, StageConfs)
CG_RECORD_READ(ChapterConfigs, Confs)
