/*
 * Finds run configurations by path beneath the manager's own object, and picks which elite or boss
 * fight a stage gets. Paths are built from the chapter plus a difficulty, category or step phase,
 * so the names of the template's objects are part of the contract with this code. The elite and
 * boss picks prefer fights the profile has not met, and otherwise draw by weight with the last
 * play's fight made less likely. Drop lookups step down through earlier phases until one is found.
 * The soul orb producers work in two steps, first rolling an amount and then spawning it.
 */
#include "game/map/NormalModeConfMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/JsonRecords.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/floor_things/DropThingOnStage.h"
#include "game/map/ModeDev.h"
#include "game/map/StageDropConfs.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/DifficultyV2Utils.h"
#include "game/run/GameSessionData.h"

CG_RECORD(StageEnemyConf, EnemyName, IsHoldingEnemy, Weight, AtLeastAmt, AtMostAmt, IfChosenAtLeastAmt,
          AtLeastInStageInitAmt)

CG_RECORD_READ(PathMapV3NodeGenConf::StAmtRange, Weight, AmtRange)
CG_RECORD_READ(PathMapV3NodeGenConf, NodeType, Priority, AmtRangeDefList, DistanceRng, DoNotBlock,
               EvenlyDstrbtByDistance)

namespace {
CG_RECORD_READ(ConfStageFight, PickMeWeight, TotalFTPowOnStage, TotalFTPowThisFight, EnemyTypePickRng, EnemyConfs,
               BonusEnemyRate, BonusEnemyConfs, ManualStagePercent, ManualStageKeys, NoneMoney_MoneyAwardRng, MoneyBase,
               MoneyAwardRng, NoneLA_LAFragAwardRng, LAFragAwardRng, ItemDropCalTimes, ItemDropPercent,
               BlacklistTrapPrefabNames)
CG_RECORD_READ(ConfStageFightNormal, FightCountToPass)

// The numbers of a fight configuration within what the rules can use: the counts the picker and
// the drop rolls loop over, the percents and the budgets. A number outside keeps its default
// with one warning naming the asset and the field.
constexpr int kMaxWeight = 1'000'000, kMaxFightValue = 100'000, kMaxEnemies = 64;
// Fallbacks come from a freshly built record, so a bad number in one entry does not affect its
// other fields or its neighbours.
void KeepEnemyConfInRange(StageEnemyConf& e) {
    const StageEnemyConf d;
    eng::KeepFieldIn("StageEnemyConf", "Weight", e.Weight, d.Weight, 0, kMaxWeight);
    eng::KeepFieldIn("StageEnemyConf", "AtLeastAmt", e.AtLeastAmt, d.AtLeastAmt, 0, kMaxEnemies);
    // The ceiling is the field's own default, so a template can lower this amount but not raise
    // it.
    eng::KeepFieldIn("StageEnemyConf", "AtMostAmt", e.AtMostAmt, d.AtMostAmt, 0, d.AtMostAmt);
    eng::KeepFieldIn("StageEnemyConf", "IfChosenAtLeastAmt", e.IfChosenAtLeastAmt, d.IfChosenAtLeastAmt, 0,
                     kMaxEnemies);
    eng::KeepFieldIn("StageEnemyConf", "AtLeastInStageInitAmt", e.AtLeastInStageInitAmt, d.AtLeastInStageInitAmt, 0,
                     kMaxEnemies);
}
// The pair is kept or replaced as a whole: with bounds 0 to 100, (-1, 50) becomes the default pair
// and not (0, 50). The order of the two numbers is not checked, so x may be larger than y.
void KeepPairIn(const char* field, IntPair& v, IntPair d, int lo, int hi) {
    if (v.x >= lo && v.y >= lo && v.x <= hi && v.y <= hi) return;
    eng::fields::Warn("ConfStageFight", field,
                      "outside " + std::to_string(lo) + " to " + std::to_string(hi) + ", got (" + std::to_string(v.x) +
                          ", " + std::to_string(v.y) + ")");
    v = d;
}
void ReadConfStageFight(ConfStageFight& c, const nlohmann::json& j) {
    // The values held before reading serve as the fallbacks, so they must be copied before
    // from_json overwrites them.
    const int weight = c.PickMeWeight, onStage = c.TotalFTPowOnStage, thisFight = c.TotalFTPowThisFight,
              bonus = c.BonusEnemyRate, manual = c.ManualStagePercent, money = c.MoneyBase,
              rolls = c.ItemDropCalTimes, dropPercent = c.ItemDropPercent;
    const IntPair types = c.EnemyTypePickRng, noneLA = c.NoneLA_LAFragAwardRng, la = c.LAFragAwardRng;
    from_json(j, c);
    const char* r = "ConfStageFight";
    eng::KeepFieldIn(r, "PickMeWeight", c.PickMeWeight, weight, 0, kMaxWeight);
    eng::KeepFieldIn(r, "TotalFTPowOnStage", c.TotalFTPowOnStage, onStage, 0, kMaxFightValue);
    eng::KeepFieldIn(r, "TotalFTPowThisFight", c.TotalFTPowThisFight, thisFight, 0, kMaxFightValue);
    eng::KeepFieldIn(r, "BonusEnemyRate", c.BonusEnemyRate, bonus, 0, 10000);
    eng::KeepFieldIn(r, "ManualStagePercent", c.ManualStagePercent, manual, 0, 100);
    eng::KeepFieldIn(r, "MoneyBase", c.MoneyBase, money, 0, kMaxFightValue);
    eng::KeepFieldIn(r, "ItemDropCalTimes", c.ItemDropCalTimes, rolls, 0, 100);
    eng::KeepFieldIn(r, "ItemDropPercent", c.ItemDropPercent, dropPercent, 0, 100);
    KeepPairIn("EnemyTypePickRng", c.EnemyTypePickRng, types, 0, kMaxEnemies);
    KeepPairIn("NoneLA_LAFragAwardRng", c.NoneLA_LAFragAwardRng, noneLA, 0, 100);
    KeepPairIn("LAFragAwardRng", c.LAFragAwardRng, la, 0, 100);
    for (StageEnemyConf& e : c.EnemyConfs) KeepEnemyConfInRange(e);
    for (StageEnemyConf& e : c.BonusEnemyConfs) KeepEnemyConfInRange(e);
}

std::string ChapterPath(int chapterNo) { return "Chapter_" + std::to_string(chapterNo); }

// The profile keeps ownership of the result. Null means no profile or no statistics, which the
// elite and boss picks treat as nothing met yet.
GameStatCollectorORV* ProfileStat() {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile ? profile->ProfileStat.get() : nullptr;
}

// The weights of all, the last-run configuration's at a fifth.
std::vector<int> WeightsWithLastAtAFifth(const std::vector<ConfStageFight*>& all, const std::string& last) {
    std::vector<int> weights;
    for (ConfStageFight* c : all) {
        int w = c->PickMeWeight;
        // A weight of 100 becomes 20 and 3 becomes 1, but 2 gives 0.4 and rounds to 0. The list
        // stays parallel to all, so an index drawn from it is valid there.
        if (!last.empty() && c->ConfName() == last) w = RoundUtil::HalfToEven(static_cast<float>(w) * 0.2f);
        weights.push_back(w);
    }
    return weights;
}
}  // namespace

// Replaces whatever total was loaded with one and a half times the on-stage power: 10 gives 15,
// and 3 gives 4.5, which goes to the even 4.
void ConfStageFight::AutoCalculateTotalFTPowThisFight() {
    TotalFTPowThisFight = RoundUtil::HalfToEven(static_cast<float>(TotalFTPowOnStage) * 1.5f);
}

// The name becomes part of an object path: category 1 leads GetCardDropConf to
// "StepPhase_CardDrop_Chest". An unknown category puts its number there instead, so the lookup
// fails unless an object has that name.
std::string NormalModeConfMGR::DropConfCategoryName(int category) {
    switch (category) {
    case 0: return "Businessman";
    case 1: return "Chest";
    case 2: return "Container";
    case 3: return "StageWin";
    default: return std::to_string(category);
    }
}

// The last configuration found under cacheKey stands in when the object at path is missing. An
// object that exists without the component gives null instead, with no fallback. Because it writes
// the cache this overload is not const, so the phase search below, which holds a const manager,
// cannot use it.
UtilProduceConfMB* NormalModeConfMGR::GetUtilProduceConfMBByPath(const std::string& path, const std::string& cacheKey) {
    eng::GameObject* go = gameObject()->Find(path);
    if (!go) {
        if (auto it = cachedLastOKConf.find(cacheKey); it != cachedLastOKConf.end()) {
            eng::Log::Info("使用上次的配置 (cacheKey = " + cacheKey + ")");
            return it->second.Get();
        }
        eng::Log::Error("找不到配置：" + path);
        return nullptr;
    }
    auto* conf = go->GetComponent<UtilProduceConfMB>();
    // Storing successes alone keeps the last good entry in place after a failed lookup.
    if (conf) cachedLastOKConf[cacheKey] = conf;
    return conf;
}

namespace {
// The record at path, logging a missing object or record with the lookup's own lines.
template <class T>
T* FindWithErrors(const eng::GameObject* under, const std::string& path, const char* noObject, const char* noRecord) {
    eng::GameObject* go = under->Find(path);
    if (!go) {
        eng::Log::Error(noObject + path);
        return nullptr;
    }
    auto* conf = go->GetComponent<T>();
    if (!conf) eng::Log::Error(noRecord + path);
    return conf;
}
}  // namespace

void NormalModeConfMGR::Awake() {
    // A reference that is already set wins; the component on the same object is just the default.
    if (!LAFragmentConf) LAFragmentConf = gameObject()->GetComponent<ConfLAFragment>();
}

PathMapChapterGenConfGO* NormalModeConfMGR::GetChapterMapGenConfGO(int chapterNo) const {
    return FindWithErrors<PathMapChapterGenConfGO>(gameObject(), ChapterPath(chapterNo), "找不到章节配置对象：",
                                                   "找不到章节配置组件：");
}

PathMapV3ChapterGenConfGO* NormalModeConfMGR::GetPathMapV3GenConf(int chapterNo, int difficulty) const {
    // Chapter 2 at difficulty 1 gives "Chapter_2/PathMapV3Confs/Hard". Other difficulties than 0
    // and 1 put "?" in the path, so the failed lookup shows up in the log and does not quietly
    // become Normal.
    const std::string path = ChapterPath(chapterNo) + "/PathMapV3Confs/" +
                             (difficulty == 1   ? "Hard"
                              : difficulty == 0 ? "Normal"
                                                : "?");
    return FindWithErrors<PathMapV3ChapterGenConfGO>(gameObject(), path, "找不到章节地图配置对象：",
                                                     "找不到章节地图配置组件：");
}

ConfStageFight* NormalModeConfMGR::GetStageFightConf(int chapterNo, int difficulty) const {
    const std::string path = ChapterPath(chapterNo) + "/EnemyAndDifficulty/Difficulty_" + std::to_string(difficulty);
    eng::Log::Info("StageFightConf Load :" + path);
    return GetStageFightConfMBByPath(path);
}

// Counts up from Difficulty_1 and stops at the first number without a configuration: with 1, 2 and
// 4 present, it returns two entries. The objects must therefore be numbered without gaps.
std::vector<ConfStageFight*> NormalModeConfMGR::GetAllStageNormalFightConf(int chapterNo) const {
    std::vector<ConfStageFight*> out;
    for (int d = 1; d <= 98; ++d) {
        ConfStageFight* c = GetStageFightConf(chapterNo, d);
        if (!c) break;
        out.push_back(c);
    }
    return out;
}

// A configuration named by spConfName is returned as soon as the loop reaches it, before its own
// enemies are looked at. Those listed ahead of it still go through the checks, and an enemy prefab
// that cannot be loaded ends the whole pick with null.
ConfStageFight* NormalModeConfMGR::GetEliteStageFightConf(int chapterNo, const std::string& spConfName) const {
    auto all = GetAllConfMBByPath<ConfStageFight>(ChapterPath(chapterNo) + "/EnemyAndDifficulty/Elite");
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    GameStatCollectorORV* stat = ProfileStat();
    std::vector<ConfStageFight*> unseen;
    std::string last;
    for (ConfStageFight* c : all) {
        if (!spConfName.empty() && spConfName == c->ConfName()) return c;
        if (profile && profile->IsThisEliteConfUsedLastPlay(c->ConfName())) last = c->ConfName();
        // One elite enemy already met is enough to make the configuration seen. Ordinary enemies
        // do not count, so a configuration without elites stays unseen, as does every one when
        // there are no statistics.
        bool isUnseen = true;
        for (const StageEnemyConf& e : c->EnemyConfs) {
            const std::string path = "Prefabs/Enemies/" + e.EnemyName;
            auto* enemy = TemplateProtoCache::Load<Enemy>(path);
            if (!enemy) {
                eng::Log::Error("配置有误，找不到的敌人Prefab名称：" + path);
                return nullptr;
            }
            if (enemy->IsElite && stat && stat->HaveMetThisEnemy(e.EnemyName)) isUnseen = false;
        }
        if (isUnseen) unseen.push_back(c);
    }
    if (all.empty()) return nullptr;
    if (!unseen.empty()) {
        eng::Log::Info("存在没见过的精英战斗，随机挑选没见过的精英战");
        // The last play's fight needs no lower weight here; that reduction applies only after
        // every configuration has been seen.
        return RandomUtil::RandomItemUseWeightList(unseen);
    }
    eng::Log::Info("精英战斗全都打过了，上一局的Conf是：" + last);
    const int idx = RandomUtil::RandomIdxUseWeight(WeightsWithLastAtAFifth(all, last));
    // The index is checked before use, so a draw that yields no valid one ends as null.
    return idx >= 0 && idx < static_cast<int>(all.size()) ? all[static_cast<size_t>(idx)] : nullptr;
}

namespace {
// Going backwards keeps the indices still to visit valid after an erase. Duplicates of the name go
// too, but only from the caller's list of pointers; the configurations themselves stay.
void RemoveNamed(std::vector<ConfStageFight*>& all, const std::string& name) {
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i)
        if (all[static_cast<size_t>(i)]->ConfName() == name) all.erase(all.begin() + i);
}
}  // namespace

// The chapter rules trim the list before anything is picked, and they bind spConfName as well:
// asking for "Boss_Witch" in chapter 1 while she is closed finds no match and falls through to the
// ordinary pick. With no session, the character is empty and the difficulty level 0.
ConfStageFight* NormalModeConfMGR::GetBossStageFightConf(int chapterNo, const std::string& spConfName) const {
    auto all = GetAllConfMBByPath<ConfStageFight>(ChapterPath(chapterNo) + "/EnemyAndDifficulty/Boss");
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    GameStatCollectorORV* stat = ProfileStat();
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    const std::string charactor = sess ? sess->CharactorNameKey : std::string();
    const int difLv = sess ? sess->DifficultyV2Lv : 0;

    if (chapterNo == 1) {
        bool witchOpen = false;
        // Five entries into chapter 2 are enough, and so is a single win. Without statistics
        // neither test can pass, and she stays closed.
        if (stat && stat->GetChapterEnterCnt(2) >= 5) {
            eng::Log::Info("第二章踏入大于5次，巫婆可用");
            witchOpen = true;
        } else if (stat && stat->GetProfileWinTimes() >= 1) {
            eng::Log::Info("通关过，巫婆可用");
            witchOpen = true;
        }
        // This must follow the unlock tests because it overrides them: an unlocked profile playing
        // "Warrior_Defense" meets no witch at level 2 but may at level 3.
        if ((charactor == "Warrior_Defense" || charactor == "Wizard_Lightning") && difLv < 3) {
            eng::Log::Info("星盾或电法师，低阶难度时避免巫婆");
            witchOpen = false;
        }
        if (!witchOpen) {
            eng::Log::Info("巫婆暂不开放");
            RemoveNamed(all, "Boss_Witch");
        }
    } else if (chapterNo == 3) {
        // A boss already previewed to the player outranks the difficulty and kill rules below, so
        // the fight matches what was announced.
        const std::string preview = sess ? sess->Chapter3BossPreview : std::string();
        if (preview == "Boss_DarkMage" || preview == "Boss_DarkDragonKnight") {
            eng::Log::Info("已预览并指定了第三章的boss：" + preview);
            // If the previewed boss is not in the list, the pick goes on with the list untrimmed,
            // as the other branches of this chain are skipped.
            for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i)
                if (all[static_cast<size_t>(i)]->ConfName() == preview) return all[static_cast<size_t>(i)];
        } else if (difLv < 1) {
            RemoveNamed(all, "Boss_DarkMage");
            eng::Log::Info("普通模式，只有龙骑士");
        } else if (!stat || stat->GetCharactorChapter3BossKillCnt(charactor, "DarkMage") == 0) {
            // The kill count is kept per character under "DarkMage", without the "Boss_" prefix of
            // the configuration names. After the first such kill neither boss is removed at level
            // 1 and above, and both can be drawn.
            RemoveNamed(all, "Boss_DarkDragonKnight");
            eng::Log::Info("进阶模式，本角色未击败过梦魇主宰，只出现梦魇主宰配置");
        }
    }

    std::vector<ConfStageFight*> unseen;
    std::string last;
    for (ConfStageFight* c : all) {
        if (!spConfName.empty() && spConfName == c->ConfName()) return c;
        if (profile && profile->IsThisBossConfUsedLastPlay(c->ConfName())) last = c->ConfName();
        // Bosses are remembered by configuration name, whereas the elite pick looks at the enemies
        // inside each configuration.
        if (!stat || !stat->HaveMetThisBossConf(c->ConfName())) unseen.push_back(c);
    }
    if (all.empty()) return nullptr;
    if (!unseen.empty()) {
        eng::Log::Info("存在没见过的BOSS战斗，随机挑选没见过的");
        return RandomUtil::RandomItemUseWeightList(unseen);
    }
    eng::Log::Info("BOSS战斗全都打过了，上一局的Conf是：" + last);
    // Weights are built from the trimmed list, so the index must be used on that same list.
    const int idx = RandomUtil::RandomIdxUseWeight(WeightsWithLastAtAFifth(all, last));
    if (idx < 0 || idx >= static_cast<int>(all.size())) return nullptr;
    ConfStageFight* chosen = all[static_cast<size_t>(idx)];
    eng::Log::Info("BOSS配置为：" + chosen->ConfName());
    return chosen;
}

// opName serves the log line alone; the path decides what is found. The fight-win lookup varies
// with difficulty, while elite, boss and shop have one configuration per chapter.
ItemV3ProduceConf* NormalModeConfMGR::LoadItemConf(const char* opName, const std::string& path) const {
    eng::Log::Info(std::string(opName) + " Load :" + path);
    return GetConfMBByPath<ItemV3ProduceConf>(path);
}
ItemV3ProduceConf* NormalModeConfMGR::GetItemV3FightWinProduceConf(int chapterNo, int difficulty) const {
    return LoadItemConf(
        "GetItemV3FightWinProduceConf",
        ChapterPath(chapterNo) + "/StepPhase_ItemDrop_FightWin/Difficulty_" + std::to_string(difficulty));
}
ItemV3ProduceConf* NormalModeConfMGR::GetItemV3EliteWinProduceConf(int chapterNo) const {
    return LoadItemConf("GetItemV3EliteWinProduceConf", ChapterPath(chapterNo) + "/StepPhase_ItemDrop_FightWin/Elite");
}
ItemV3ProduceConf* NormalModeConfMGR::GetItemV3BossWinProduceConf(int chapterNo) const {
    return LoadItemConf("GetItemV3BossWinProduceConf", ChapterPath(chapterNo) + "/StepPhase_ItemDrop_FightWin/Boss");
}
ItemV3ProduceConf* NormalModeConfMGR::GetItemV3ShopProduceConf(int chapterNo) const {
    return LoadItemConf("GetItemV3ShopProduceConf", ChapterPath(chapterNo) + "/StepPhase_ItemDrop_Shop/Produce");
}

namespace {
// Tries the phases p, p - 1, ..., 0, -1 with the path pathOf(phase) builds.
template <class PathOf>
UtilProduceConfMB* WithPhaseFallback(const NormalModeConfMGR& mgr, int stepPhase, PathOf pathOf,
                                     std::string* lastPath = nullptr) {
    // A phase of 2 tries 2, 1, 0 and -1 and returns the first hit, so the nearest earlier phase
    // wins. The exit test comes after the lookup, which is why -1 is still tried; a start below
    // zero is tried once. lastPath ends as the path found, or as the last one tried.
    for (int p = stepPhase;; --p) {
        const std::string path = pathOf(p);
        if (lastPath) *lastPath = path;
        if (auto* conf = mgr.GetUtilProduceConfMBByPath(path)) return conf;
        if (p < 0) return nullptr;
    }
}
}  // namespace

// The enemy's key is the last part of the path, so the fallback works per enemy: one with no entry
// in phase 2 can still use its phase 1 entry while others use phase 2.
UtilProduceConfMB* NormalModeConfMGR::GetStageOverrideEnemyDeathDropConf(int chapterNo, int stepPhase,
                                                                         const std::string& nameKey) const {
    return WithPhaseFallback(*this, stepPhase, [&](int p) {
        return ChapterPath(chapterNo) + "/StepPhase_EnemyDropOverride/StepPhase_" + std::to_string(p) + "/" + nameKey;
    });
}

UtilProduceConfMB* NormalModeConfMGR::GetChapterStepPhaseCommCardDropConf(int chapterNo, int stepPhase) const {
    return WithPhaseFallback(*this, stepPhase, [&](int p) {
        return ChapterPath(chapterNo) + "/StepPhase_CardDrop_Comm/StepPhase_" + std::to_string(p);
    });
}

// The category stays fixed while the phase steps down, so a missing chest entry is not filled from
// another category.
UtilProduceConfMB* NormalModeConfMGR::GetCardDropConf(int chapterNo, int stepPhase, int category) const {
    return WithPhaseFallback(*this, stepPhase, [&](int p) {
        return ChapterPath(chapterNo) + "/StepPhase_CardDrop_" + DropConfCategoryName(category) + "/StepPhase_" +
               std::to_string(p);
    });
}

UtilProduceConfMB* NormalModeConfMGR::GetStageContainerDropsConf(int containerType, int chapterNo,
                                                                 int stepPhase) const {
    const std::string type = containerType == 0   ? "Jar"
                             : containerType == 1 ? "BarrelBox"
                                                  : std::to_string(containerType);
    // Filled by the search so that the log names the path where it stopped, which is written even
    // when nothing was found.
    std::string lastPath;
    auto* conf = WithPhaseFallback(
        *this, stepPhase,
        [&](int p) {
            return ChapterPath(chapterNo) + "/StepPhase_CardDrop_Container/StepPhase_" + std::to_string(p) + "/" + type;
        },
        &lastPath);
    eng::Log::Info("Conf Path = " + lastPath);
    return conf;
}

// The strings are the names templates refer to, so renaming one breaks the templates that use it.
// ConfStageFight goes through ReadConfStageFight to have its numbers checked after reading.
void NormalModeConfMGR::RegisterComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<NormalModeConfMGR>("NormalModeConfMGR");
    ComponentRegistry::Register<ConfStageFight>("ConfStageFight", ReadConfStageFight);
    ComponentRegistry::Register<ConfStageFightNormal>(
        "ConfStageFightNormal", [](ConfStageFightNormal& c, const nlohmann::json& j) { from_json(j, c); });
    ComponentRegistry::Register<UtilProduceConfMB>("UtilProduceConfMB", [](UtilProduceConfMB& c, const nlohmann::json& j) {
        eng::ReadField(j, "UtilProduceConfMB", "ProduceCategoryDefines", c.ProduceCategoryDefines);
        eng::ReadField(j, "UtilProduceConfMB", "CategoryProcModeConf", c.CategoryProcModeConf);
        eng::ReadField(j, "UtilProduceConfMB", "OverrideResourceConf", c.OverrideResourceConf);
    });
    ComponentRegistry::Register<UtilProduceV4MB>("UtilProduceV4MB", [](UtilProduceV4MB& c, const nlohmann::json& j) {
        eng::ReadField(j, "UtilProduceV4MB", "SoulOrbsProduceLimit", c.SoulOrbsProduceLimit);
    });
    ComponentRegistry::Register<ItemV3ProduceConf>("ItemV3ProduceConf", [](ItemV3ProduceConf& c, const nlohmann::json& j) {
        eng::ReadField(j, "ItemV3ProduceConf", "ProducePercent", c.ProducePercent);
        eng::ReadField(j, "ItemV3ProduceConf", "Amt", c.Amt);
    });
    ComponentRegistry::Register<PathMapChapterGenConfGO>("PathMapChapterGenConfGO");
    ComponentRegistry::Register<PathMapV3ChapterGenConfGO>(
        "PathMapV3ChapterGenConfGO", [](PathMapV3ChapterGenConfGO& c, const nlohmann::json& j) {
            eng::ReadField(j, "PathMapV3ChapterGenConfGO", "NodeGenConfList", c.NodeGenConfList);
        });
    // The earlier run mode's stage settings and developer object, for templates to name.
    ConfStageContainerDrops::RegisterComponents();
    ModeDev::RegisterComponent();
}

// Writes the translated names into the lists in place, so they are as old as the last call. Absent
// lists are skipped, and the two card lists are touched only when the card configuration passes
// its own check.
void UtilProduceConfMB::CheckAndRefreshAllLocalName() {
    auto refresh = [](std::optional<std::vector<NameKeyThingConf>>& list) {
        if (!list) return;
        for (NameKeyThingConf& e : *list) e.LocalName = eng::Localization::Translate(e.NameKey);
    };
    UtilProduceResourceConf& res = OverrideResourceConf;
    if (res.IsCardConfOK()) {
        refresh(res.EQPCards);
        refresh(res.NoneEQPCards);
    }
    if (res.Enemies && !res.Enemies->empty()) refresh(res.Enemies);
}

// Only stores an amount, replacing any earlier roll; Produce does the spawning. Limits may come in
// either order: (8, 3) is read as 3 to 8. The session's difficulty percentage is applied to the
// roll.
void UtilProduceV4MB::RndSoulOrbs() {
    const int lo = std::min(SoulOrbsProduceLimit.x, SoulOrbsProduceLimit.y);
    const int hi = std::max(SoulOrbsProduceLimit.x, SoulOrbsProduceLimit.y);
    RT_SoulOrbsToProduce = ScaleBySoulOrbsPercent(eng::Random::Range(lo, hi + 1),
                                                  DifficultyV2Utils::GetSumIntByDiffLvInSess(kSoulOrbsPercentKey));
}

// Clearing the amount after spawning makes a second call do nothing until the next roll. An object
// that is not a floor thing drops its orbs at cell (0, 0).
void UtilProduceV4MB::Produce() {
    if (RT_SoulOrbsToProduce <= 0) return;
    auto* oft = gameObject()->GetComponent<OnFloorThing>();
    DropThingOnStage::SpawnSoulOrbs(RT_SoulOrbsToProduce, oft ? oft->Crdnt : Crdnt{0, 0});
    RT_SoulOrbsToProduce = 0;
}

// A negative p gives the share that remains, not the cut: with -30, an amount of 10 becomes 3.
// Fractions are dropped, so 7 at -50 gives 3. Zero or a positive p leaves the amount alone.
int UtilProduceV4MB::ScaleBySoulOrbsPercent(int amount, int p) {
    if (p >= 0) return amount;
    return static_cast<int>(std::floor(static_cast<float>(std::abs(p)) * static_cast<float>(amount) / 100.0f));
}

// Earlier producers are served first, and what is left over is returned. With a budget of 5 and
// rolls of 3 and 4, they get 3 and 2 and the result is 0. Later producers are then not rolled and
// keep the amounts they had. Null entries are skipped.
int UtilProduceV4MB::ServeSoulOrbsBudget(const std::vector<UtilProduceV4MB*>& inOrder, int budget) {
    for (UtilProduceV4MB* p : inOrder) {
        if (budget < 1) break;
        if (!p) continue;
        p->RndSoulOrbs();
        p->RT_SoulOrbsToProduce = std::min(p->RT_SoulOrbsToProduce, budget);
        budget -= p->RT_SoulOrbsToProduce;
    }
    return budget;
}

// Needs a developer configuration with the flag set; otherwise no amount changes. It rolls without
// a budget and spawns nothing, leaving that to Produce.
void UtilProduceV4MB::RollAllOnStageIfDevAlways(const std::vector<UtilProduceV4MB*>& producers) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    if (!dev || !dev->AlwaysProduceSoulOrbs) return;
    for (UtilProduceV4MB* p : producers)
        if (p && p->CanProduceSoulOrbs()) p->RndSoulOrbs();
}
