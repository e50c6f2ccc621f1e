#pragma once
// Decides which enemies a fight has, within a budget of fight value: forced types first, then
// further types by weight (types seen in the last two fights weigh less), then copies of the
// chosen types until the budget is spent, and for generated stages a rare bonus enemy. A second
// step splits the list into the enemies on the board at the start and those held back.
// Stateless: every operation is static.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/IWeight.h"
#include "game/core/WeightThing.h"
#include "game/map/NormalModeConfMGR.h"

struct StageGenParamDefine;

// One picked enemy; the same entry stands in a list once per enemy.
class FTEnemyPickInfo : public IWeight {
public:
    StageEnemyConf FTEnemyConf;
    int FTVal = 0;
    bool CanAutoCalculateOnHolding = true;

    FTEnemyPickInfo() = default;
    FTEnemyPickInfo(StageEnemyConf conf, int ftVal, bool canAuto)
        : FTEnemyConf(std::move(conf)), FTVal(ftVal), CanAutoCalculateOnHolding(canAuto) {}

    std::string GetPrefabPath() const { return "Prefabs/Enemies/" + FTEnemyConf.EnemyName; }
    // Weight at a half for an enemy of the previous fight, at three quarters for one of the
    // fight before, rounded half to even.
    int GetWeight() const override;
};

class FTStageEnemyPicker {
public:
    using PickList = std::vector<FTEnemyPickInfo>;

    struct ManualDynEnemyPickConf {
        int TotalFTVal = 0;
        IntPair EnemyTypePickRng;
        std::vector<StageEnemyConf> EnemyPickWtList;
        // One new entry (defaults, then the key and the weight) per weighted key, in order.
        std::vector<StageEnemyConf>& ParseWtList(const std::vector<WeightThing>& wtList);
    };

    FTStageEnemyPicker() = delete;

    // Every enemy of a generated fight in pick order; nothing without enemy entries or when a
    // template is missing.
    static std::optional<PickList> PickEnemies(const ConfStageFight* stageFtConf,
                                               const StageGenParamDefine& stageGenParam);
    static std::optional<PickList> PickManualDynEnemies(const StageGenParamDefine& stageGenParam,
                                                        const ManualDynEnemyPickConf& pickConf);
    // Every enemy of all ends up in exactly one of the two lists.
    static void PickOnStageEnemyList(const PickList& allEnemyList, int totalOnStageFTVal, PickList& onStageList,
                                     PickList& holdingList);
    static int GetTotalFTVal(const PickList* pickList);
    static void PickEnemyCategory(int categoryPickAmt, std::vector<StageEnemyConf>& pickedCagetoryList,
                                  std::vector<StageEnemyConf>& toPickCagetoryList);

private:
    static std::optional<PickList> Pick(int budget, IntPair typeRng, const std::vector<StageEnemyConf>& confs,
                                        bool wholePathInError);
};

void from_json(const nlohmann::json& j, FTEnemyPickInfo& c);
void to_json(nlohmann::json& j, const FTEnemyPickInfo& c);
