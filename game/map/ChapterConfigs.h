#pragma once
// The chapter and stage records of the earlier run mode, kept as a configuration asset: per
// chapter its stages, each with a difficulty degree, its enemy entries and the cards offered when
// it is completed. No step of the game reads them; the fight configuration tree
// (NormalModeConfMGR) took their place.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/map/NormalModeConfMGR.h"

struct StageCompleteCardAwardConf {
    std::string AwardName;
    std::string BSLocNameKey;
    int Weight = 10000;
};

struct StageConf {
    int DifficultyDegree = 100;
    std::vector<StageEnemyConf> EnemyConfs;
    std::vector<StageCompleteCardAwardConf> CompleteCardAwardConfs;
};

struct ChapterConf {
    std::vector<StageConf> StageConfs;
};

class ChapterConfigs {
public:
    std::vector<ChapterConf> Confs;
};

void from_json(const nlohmann::json& j, StageCompleteCardAwardConf& c);
void from_json(const nlohmann::json& j, StageConf& c);
void from_json(const nlohmann::json& j, ChapterConf& c);
void from_json(const nlohmann::json& j, ChapterConfigs& c);
