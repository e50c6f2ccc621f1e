#include "game/core/DevConfSO.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(DevConfSO::DebugCard, Key, Amt, IsUpgrade)

CG_FROM_JSON_FIELDS(DevConfSO, VersionTag, QQGroupLink, DiscordLink, TwitterLink, IgnoreInterruptSave, FastBootInEditor,
                    IsDebugStoryPPT, IsFreeDifficultyLevel, DevCharactorKey, IsEveryCardUpgraded, SessMoney, ExtraMaxAP,
                    DevChapterNo, DevPathMapV3Node, SkipStepNode, DevEncounterKey, SkipFight, DebugEnemyPrefabName,
                    DebugEnemyPreferAmt, AlwaysProduceSoulOrbs, AllEnemyNotMovable, AlwaysMumateEnemy,
                    DebugEliteConfName, DebugBossConfName, DebugManualStageConfName, DebugBeSupiresedAttack,
                    IsDebugWeather, DebugWeather, DebugInteractivePrefabName, DebugTraps, DebugCards, DebugItems,
                    DebugLegendArtifacts, DebugChaos)
