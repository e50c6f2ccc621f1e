#include "game/combatants/EnemyDifficultyConf.h"

#include <algorithm>
#include <string>

#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2Utils.h"
#include "game/run/GameSessionData.h"

namespace {
int ProfileLevel(const std::string& key) {
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile ? profile->GetDifficultyLevel(key) : 0;
}

// The setting's value at lv (>= 1), or the template's own entry for lv when that is 0 or more.
int FirstGenPercent(const std::string& key, int lv, const std::vector<int>& overrides) {
    if (lv <= static_cast<int>(overrides.size()) && overrides[lv - 1] >= 0) return overrides[lv - 1];
    const DifficultyDefineItem* item =
        GameAPPGlobal::Conf_Difficulty ? GameAPPGlobal::Conf_Difficulty->GetDefineByKey(key) : nullptr;
    return item ? item->GetValOfLevel(lv) : 0;
}

// The ladder keys of one stat: the general item and the per-chapter items of each fight kind.
struct LadderKeys {
    const char* all;
    const char* boss;
    const char* elite;
    const char* normal;
};

// The ladder sum of the general item plus, on an enemy, the chapter item of its fight kind;
// elites and their followers also get the chaos option's value when the run carries it.
int LadderPercent(const EnemyDifficultyConf& conf, const LadderKeys& keys, int ChaosOption::*chaosVal) {
    int p = DifficultyV2Utils::GetSumIntByDiffLvInSess(keys.all);
    const Enemy* e = conf.GetComponent<Enemy>();
    if (!e) return p;
    const std::string ch = std::to_string(GameCtrlQueries::Get().ChapterNo());
    if (e->IsBoss || e->IsBossFollower) return p + DifficultyV2Utils::GetSumIntByDiffLvInSess(keys.boss + ch);
    if (e->IsElite || e->IsEliteFollower) {
        p += DifficultyV2Utils::GetSumIntByDiffLvInSess(keys.elite + ch);
        const GameSessionData* sess = GameCtrlQueries::Get().Session();
        if (const ChaosOption* chaos = sess ? sess->GetUsingChaos("chaos_moreElite") : nullptr) p += chaos->*chaosVal;
        return p;
    }
    return p + DifficultyV2Utils::GetSumIntByDiffLvInSess(keys.normal + ch);
}

// Attack and defence share the first-generation damage setting and its override list.
int DmgPercent(const EnemyDifficultyConf& conf, const LadderKeys& keys) {
    if (const int lv = ProfileLevel("dif_enemyDmg"); lv >= 1)
        return FirstGenPercent("dif_enemyDmg", lv, conf.OvDmgAddPercentList);
    return LadderPercent(conf, keys, &ChaosOption::IntVal2);
}
}  // namespace

int EnemyDifficultyConf::GetHPAddPercent() const {
    if (const int lv = ProfileLevel("dif_enemyHP"); lv >= 1) {
        const int p = FirstGenPercent("dif_enemyHP", lv, OvHPAddPercentList);
        // Chapter one stays gentle however high the setting.
        return GameCtrlQueries::Get().ChapterNo() == 1 && GetComponent<Enemy>() ? std::min(p, 30) : p;
    }
    return LadderPercent(*this,
                         {"dfv2_item_enemyHPPrcnt", "dfv2_item_bossHPPrcntChap", "dfv2_item_eliteHPPrcntChap",
                          "dfv2_item_normalFTHPPrcntChap"},
                         &ChaosOption::IntVal1);
}

int EnemyDifficultyConf::GetAtkAddPercent() const {
    return DmgPercent(*this, {"dfv2_item_enemyAttPrcnt", "dfv2_item_bossAtkPrcntChap", "dfv2_item_eliteAtkPrcntChap",
                              "dfv2_item_normalFTAtkPrcntChap"});
}

int EnemyDifficultyConf::GetDefAddPercent() const {
    return DmgPercent(*this, {"dfv2_item_enemyDefPrcnt", "dfv2_item_bossDefPrcntChap", "dfv2_item_eliteDefPrcntChap",
                              "dfv2_item_normalFTDefPrcntChap"});
}
