#pragma once
// Developer switches for testing runs and fights, and the community links of the title screen.
// With the shipped values every switch is off and the game plays normally; the developer panel
// changes some of them in memory only.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class DevConfSO {
public:
    struct DebugCard {
        std::string Key;
        int Amt = 1;
        bool IsUpgrade = false;
    };

    std::string VersionTag;
    std::string QQGroupLink;
    std::string DiscordLink;
    std::string TwitterLink;
    bool IgnoreInterruptSave = false;
    bool FastBootInEditor = true;
    bool IsDebugStoryPPT = false;
    bool IsFreeDifficultyLevel = false;
    std::string DevCharactorKey = "Warrior_Hero";
    bool IsEveryCardUpgraded = false;
    int SessMoney = 0;
    int ExtraMaxAP = 0;
    int DevChapterNo = 0;
    std::string DevPathMapV3Node;
    bool SkipStepNode = false;
    std::string DevEncounterKey;
    bool SkipFight = false;
    std::string DebugEnemyPrefabName;
    int DebugEnemyPreferAmt = 1;
    bool AlwaysProduceSoulOrbs = false;
    bool AllEnemyNotMovable = false;
    bool AlwaysMumateEnemy = false;
    std::string DebugEliteConfName;
    std::string DebugBossConfName;
    std::string DebugManualStageConfName;
    bool DebugBeSupiresedAttack = false;
    bool IsDebugWeather = false;
    // A StageCtrl::EWeather value (None is 0); the fight owns the enumeration.
    int DebugWeather = 0;
    std::string DebugInteractivePrefabName;
    // Template paths of traps carrying placement settings; nothing reads them.
    std::vector<std::string> DebugTraps;
    std::vector<DebugCard> DebugCards;
    std::vector<std::string> DebugItems;
    std::vector<std::string> DebugLegendArtifacts;
    std::vector<std::string> DebugChaos;
};

void from_json(const nlohmann::json& j, DevConfSO::DebugCard& c);
void from_json(const nlohmann::json& j, DevConfSO& c);
