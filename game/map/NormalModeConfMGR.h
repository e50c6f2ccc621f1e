#pragma once
// The run mode's tree of fight and drop settings. The manager sits on the run controller's
// template; below it each chapter has a child "Chapter_" + n holding, at fixed relative paths,
// the fight configurations by difficulty, the elite and boss fights and the drop settings. The
// manager finds records by path, falls back to lower step phases where a drop setting is
// missing, and decides which elite or boss fight a chapter uses. Records are read-only at run
// time; no lookup changes them.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/IWeight.h"
#include "game/core/WeightThing.h"
#include "game/map/ChapterStageMapEnvConfSO.h"
#include "game/map/PathMapGenConfRecords.h"
#include "game/map/UtilProduceRecords.h"

// One enemy entry of a fight configuration.
struct StageEnemyConf {
    // Template name; its path is "Prefabs/Enemies/" + the name.
    std::string EnemyName;
    bool IsHoldingEnemy = false;
    int Weight = 10000;
    int AtLeastAmt = 0;
    int AtMostAmt = 999;
    int IfChosenAtLeastAmt = 1;
    int AtLeastInStageInitAmt = 0;
};

// One fight configuration; the object's name is its identity ("Boss_Witch", ...).
class ConfStageFight : public eng::Component, public IWeight {
public:
    int PickMeWeight = 100;
    int TotalFTPowOnStage = 200;
    int TotalFTPowThisFight = 300;
    IntPair EnemyTypePickRng{0, 0};
    std::vector<StageEnemyConf> EnemyConfs;
    // In ten-thousandths.
    int BonusEnemyRate = 100;
    std::vector<StageEnemyConf> BonusEnemyConfs;
    int ManualStagePercent = 0;
    std::vector<WeightThing> ManualStageKeys;
    IntPair NoneMoney_MoneyAwardRng{1, 2};
    int MoneyBase = 5;
    IntPair MoneyAwardRng{1, 2};
    IntPair NoneLA_LAFragAwardRng{1, 1};
    IntPair LAFragAwardRng{1, 1};
    int ItemDropCalTimes = 1;
    int ItemDropPercent = 10;
    std::vector<std::string> BlacklistTrapPrefabNames;

    int GetWeight() const override { return PickMeWeight; }
    // An authoring aid: TotalFTPowOnStage x 1.5, rounded half to even.
    void AutoCalculateTotalFTPowThisFight();
    const std::string& ConfName() const { return gameObject()->name(); }
};

// Beside each normal fight configuration: y is how many normal fights are fought at this
// difficulty before the next one is used.
class ConfStageFightNormal : public eng::Component {
public:
    IntPair FightCountToPass{1, 1};
};

// A thing's loot configuration: weighted categories, how they are drawn, and the resources
// laid over the roll's base lists (UtilProduceDealer::Produce).
class UtilProduceConfMB : public eng::Component {
public:
    ProduceCategoryConfInspector ProduceCategoryDefines;
    ProduceCategoryProcModeConf CategoryProcModeConf;
    UtilProduceResourceConf OverrideResourceConf;

    // An authoring aid: with cards in the override resources, every card entry's LocalName
    // becomes the translation of its key; then the enemies' too, when there are any.
    void CheckAndRefreshAllLocalName();
};
// The third roll's configuration (UtilProduceDealerV3); nothing places it yet.
class UtilProduceV3ConfMB : public eng::Component {
public:
    std::vector<UtilProduceCategoryConf> ProduceCategoryList;
};
// The soul orbs, money and items a thing may give; only the soul orbs are rolled and dropped so
// far. A normal fight's start hands the chapter's budget for that fight out over the producers
// on the board (StageCtrl::InjectProduceInfoToOFTs); the developer switch AlwaysProduceSoulOrbs
// then rolls every producer again, without the budget.
class UtilProduceV4MB : public eng::Component {
public:
    // The ladder item that scales both a fight's budget and each producer's roll.
    static constexpr const char* kSoulOrbsPercentKey = "dfv2_item_soulOrbsPrdcPrcnt";

    IntPair SoulOrbsProduceLimit{0, 0};
    int RT_SoulOrbsToProduce = 0;

    // A uniform amount in SoulOrbsProduceLimit, both ends included, scaled by the ladder's
    // "dfv2_item_soulOrbsPrdcPrcnt" (ScaleBySoulOrbsPercent).
    void RndSoulOrbs();
    // Both range ends above 0: only such a producer ever drops soul orbs.
    bool CanProduceSoulOrbs() const { return SoulOrbsProduceLimit.x > 0 && SoulOrbsProduceLimit.y > 0; }
    // When soul orbs were rolled, the soul-orb drop flies them from the thing's cell to the
    // player (called when the thing dies).
    void Produce();

    // The ladder's soul-orb percent p: a negative p keeps floor(|p| % of amount), in single
    // precision; 0 or a positive p changes nothing.
    static int ScaleBySoulOrbsPercent(int amount, int p);
    // Walks the producers in the order given: each rolls, its amount is cut to what is left of
    // the budget and taken from it, and the walk ends once less than 1 is left (the producers
    // after that keep 0). Returns what is left.
    static int ServeSoulOrbsBudget(const std::vector<UtilProduceV4MB*>& inOrder, int budget);
    // With AlwaysProduceSoulOrbs on: every producer that can produce rolls once more, without
    // a budget.
    static void RollAllOnStageIfDevAlways(const std::vector<UtilProduceV4MB*>& producers);
};
// The drop chance and amount of an item production step, looked up by path (the fight-win
// difficulties, elite, boss and shop). No production step reads it: drops follow the fight's own
// configuration (ItemV3Producer).
class ItemV3ProduceConf : public eng::Component {
public:
    int ProducePercent = 0;
    int Amt = 1;
};
// A chapter's settings of the earlier path-map generator.
class PathMapChapterGenConfGO : public eng::Component {
public:
    PathMapChapterGenConf Conf;
};
// How many nodes of one kind the chapter's path map would hold, and where.
struct PathMapV3NodeGenConf {
    struct StAmtRange : IWeight {
        int Weight = 0;
        Crdnt AmtRange;  // min x, max y
        int GetWeight() const override { return Weight; }
    };
    std::string NodeType;  // the node's class name
    int Priority = 1;
    std::vector<StAmtRange> AmtRangeDefList;
    Crdnt DistanceRng{0, 999};  // min x, max y
    bool DoNotBlock = false;
    bool EvenlyDstrbtByDistance = false;
};
// A chapter's per-kind node settings by difficulty. The path-map generator places nodes by its
// own rules and does not consult them.
class PathMapV3ChapterGenConfGO : public eng::Component {
public:
    std::vector<PathMapV3NodeGenConf> NodeGenConfList;
};

class ConfLAFragment;

class NormalModeConfMGR : public eng::Component {
public:
    enum class EDropConfCategory { Businessman = 0, Chest = 1, Container = 2, StageWin = 3 };
    enum class EContainerType { Jar = 0, BarrelBox = 1 };

    // A last usable lookup result; nothing makes or reads one.
    struct LastUsableConf {
        int ChapterNo = 0;
        int StepPhaseNo = 0;
        int OutIntVal = 0;
        std::string OutStrVal;
    };
    struct LastUsableConfFight : LastUsableConf {
        eng::Ref<ConfStageFight> LastOKFightConf;
    };

    // The fragment levels the template places beside the manager (taken at creation); the
    // manager does not read them.
    eng::Ref<ConfLAFragment> LAFragmentConf;
    LastUsableConfFight lastUsableConfFight;  // never set or read

    // Filled by the cached lookup; lives as long as the manager.
    std::map<std::string, eng::Ref<UtilProduceConfMB>> cachedLastOKConf;

    void Awake() override;

    // The record of kind T on the object at path (inactive objects included); none when the
    // path or the record is missing.
    template <class T>
    T* GetConfMBByPath(const std::string& path) const {
        eng::GameObject* go = gameObject()->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The active records of kind T on the object at path and below it, the object first, then
    // depth-first; empty when the path is missing.
    template <class T>
    std::vector<T*> GetAllConfMBByPath(const std::string& path) const {
        eng::GameObject* go = gameObject()->Find(path);
        if (!go) return {};
        return go->GetComponentsInChildren<T>(false);
    }
    ConfStageFight* GetStageFightConfMBByPath(const std::string& path) const {
        return GetConfMBByPath<ConfStageFight>(path);
    }
    UtilProduceConfMB* GetUtilProduceConfMBByPath(const std::string& path) const {
        return GetConfMBByPath<UtilProduceConfMB>(path);
    }
    // The setting at path, else the last one found under cacheKey.
    UtilProduceConfMB* GetUtilProduceConfMBByPath(const std::string& path, const std::string& cacheKey);

    PathMapChapterGenConfGO* GetChapterMapGenConfGO(int chapterNo) const;
    // difficulty is a GamePlayCtrl::EDifficulty value (0 "Normal", 1 "Hard").
    PathMapV3ChapterGenConfGO* GetPathMapV3GenConf(int chapterNo, int difficulty) const;
    ConfStageFight* GetStageFightConf(int chapterNo, int difficulty) const;
    // Difficulties 1, 2, ... up to the first missing one (98 at most).
    std::vector<ConfStageFight*> GetAllStageNormalFightConf(int chapterNo) const;
    ConfStageFight* GetEliteStageFightConf(int chapterNo, const std::string& spConfName) const;
    ConfStageFight* GetBossStageFightConf(int chapterNo, const std::string& spConfName) const;
    ItemV3ProduceConf* GetItemV3FightWinProduceConf(int chapterNo, int difficulty) const;
    ItemV3ProduceConf* GetItemV3EliteWinProduceConf(int chapterNo) const;
    ItemV3ProduceConf* GetItemV3BossWinProduceConf(int chapterNo) const;
    ItemV3ProduceConf* GetItemV3ShopProduceConf(int chapterNo) const;
    // The drop settings fall back through the step phases p, p - 1, ..., 0, -1, then none.
    UtilProduceConfMB* GetStageOverrideEnemyDeathDropConf(int chapterNo, int stepPhase,
                                                          const std::string& nameKey) const;
    UtilProduceConfMB* GetChapterStepPhaseCommCardDropConf(int chapterNo, int stepPhase) const;
    UtilProduceConfMB* GetCardDropConf(int chapterNo, int stepPhase, int category) const;
    UtilProduceConfMB* GetStageContainerDropsConf(int containerType, int chapterNo, int stepPhase) const;

    static std::string DropConfCategoryName(int category);
    static void RegisterComponents();

private:
    ItemV3ProduceConf* LoadItemConf(const char* opName, const std::string& path) const;
};

void from_json(const nlohmann::json& j, StageEnemyConf& c);
void from_json(const nlohmann::json& j, PathMapV3NodeGenConf& c);
void from_json(const nlohmann::json& j, PathMapV3NodeGenConf::StAmtRange& c);
void to_json(nlohmann::json& j, const StageEnemyConf& c);
