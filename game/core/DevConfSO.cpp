/*
 * Defines the JSON readers of DevConfSO and its DebugCard from lists of member names, so a member
 * added to either class must also be named here to be read.
 */
#include "game/core/DevConfSO.h"

#include "engine/core/Fields.h"

// Reading the DebugCards list uses this reader for its elements.
CG_RECORD_READ(DevConfSO::DebugCard, Key, Amt, IsUpgrade)

CG_RECORD_READ(DevConfSO, VersionTag, QQGroupLink, DiscordLink, TwitterLink, IgnoreInterruptSave, FastBootInEditor,
               IsDebugStoryPPT, IsFreeDifficultyLevel, DevCharactorKey, IsEveryCardUpgraded, SessMoney, ExtraMaxAP,
               DevChapterNo, DevPathMapV3Node, SkipStepNode, DevEncounterKey, SkipFight, DebugEnemyPrefabName,
               DebugEnemyPreferAmt, AlwaysProduceSoulOrbs, AllEnemyNotMovable, AlwaysMumateEnemy, DebugEliteConfName,
               DebugBossConfName, DebugManualStageConfName, DebugBeSupiresedAttack, IsDebugWeather, DebugWeather,
               DebugInteractivePrefabName, DebugTraps, DebugCards, DebugItems, DebugLegendArtifacts, DebugChaos)
