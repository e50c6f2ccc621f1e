/*
 * Loads the stage settings components from JSON and answers lookups on them. RegisterComponents
 * ties each component name to a reader that fills its fields, and the from_json functions handle
 * the records nested in those lists. The lookups work on the loaded lists without changing them:
 * fragment amounts by level, award cards by weighted draw and drop settings by container type.
 */
#include "game/map/StageDropConfs.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/RandomUtil.h"

namespace {
using nlohmann::json;

void ReadGenCardInfo(const json& j, const char* record, GenCardInfo& c) { eng::ReadField(j, record, "CardKey", c.CardKey); }
}  // namespace

void from_json(const json& j, ConfStageCardAward::AwardCardConf& c) {
    const char* r = "AwardCardConf";
    eng::ReadField(j, r, "CardType", c.CardType);
    // GetBSCards makes the card from this key alone; CardType plays no part in it.
    eng::ReadField(j, r, "CardKey", c.CardKey);
    eng::ReadField(j, r, "Weight", c.Weight);
}
void from_json(const json& j, ConfStageCardTrade::TradeCardConf& c) {
    const char* r = "TradeCardConf";
    // Without a "CardInfo" entry the card keeps its default, an empty key.
    if (auto it = j.find("CardInfo"); it != j.end()) ReadGenCardInfo(*it, r, c.CardInfo);
    eng::ReadField(j, r, "Weight", c.Weight);
}
void from_json(const json& j, ConfStageContainerDrops::ContainerDropItemConf& c) {
    const char* r = "ContainerDropItemConf";
    eng::ReadField(j, r, "ContainThingType", c.ContainThingType);
    eng::ReadField(j, r, "NameKey", c.NameKey);
    eng::ReadField(j, r, "AmtRng", c.AmtRng);
    eng::ReadField(j, r, "Weight", c.Weight);
}
void from_json(const json& j, ConfStageContainerDrops::ContainerDropConf& c) {
    const char* r = "ContainerDropConf";
    eng::ReadField(j, r, "ContainerType", c.ContainerType);
    eng::ReadField(j, r, "ItemConfList", c.ItemConfList);
}

int ConfLAFragment::GetSyntheticNeedAmt(int lv) const {
    // Checked first because back() on an empty vector is undefined.
    if (NeedLAFragPerLevel.empty()) {
        eng::Log::Warning("ConfLAFragment " + gameObject()->name() + ": no fragment amounts");
        return 0;
    }
    // Levels count from 0: for amounts 3, 5, 8, level 1 needs 5, while level 3 and level -1 both
    // need 8.
    if (lv < 0 || lv >= static_cast<int>(NeedLAFragPerLevel.size())) return NeedLAFragPerLevel.back();
    return NeedLAFragPerLevel[static_cast<size_t>(lv)];
}

std::vector<std::shared_ptr<PlayerBSCard>> ConfStageCardAward::GetBSCards(int amt) const {
    std::vector<int> weights;
    weights.reserve(AwardCardConfList.size());
    // Weights keep the order of AwardCardConfList, so a drawn index leads straight back to its
    // entry.
    for (const AwardCardConf& c : AwardCardConfList) weights.push_back(c.Weight);
    // Asking for 5 cards from 3 entries draws 3.
    const int n = std::min(amt, static_cast<int>(weights.size()));
    std::vector<std::shared_ptr<PlayerBSCard>> cards;
    // An empty list, or an amount of 0 or less, returns before anything is drawn.
    if (n < 1) return cards;
    for (int idx : RandomUtil::RandomIdxListUseWeight(weights, n))
        if (auto card = BSFactoryHelper::GenCardAuto(AwardCardConfList[static_cast<size_t>(idx)].CardKey))
            cards.push_back(std::move(card));
    return cards;
}

const ConfStageContainerDrops::ContainerDropConf* ConfStageContainerDrops::GetDropConfByContainerType(int type) const {
    // The result points into DropConfs, so it must not be kept across a change to that list. A
    // second entry for the same container type is never reached.
    for (const ContainerDropConf& c : DropConfs)
        if (static_cast<int>(c.ContainerType) == type) return &c;
    return nullptr;
}

void ConfStageContainerDrops::RegisterComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<ConfLAFragment>("ConfLAFragment", [](ConfLAFragment& c, const json& j) {
        eng::ReadField(j, "ConfLAFragment", "NeedLAFragPerLevel", c.NeedLAFragPerLevel);
    });
    ComponentRegistry::Register<ConfStageCardAward>("ConfStageCardAward", [](ConfStageCardAward& c, const json& j) {
        eng::ReadField(j, "ConfStageCardAward", "AwardCardConfList", c.AwardCardConfList);
    });
    ComponentRegistry::Register<ConfStageCardTrade>("ConfStageCardTrade", [](ConfStageCardTrade& c, const json& j) {
        eng::ReadField(j, "ConfStageCardTrade", "CardAmtRange", c.CardAmtRange);
        eng::ReadField(j, "ConfStageCardTrade", "TradableCards", c.TradableCards);
    });
    ComponentRegistry::Register<ConfStageContainerDrops>(
        "ConfStageContainerDrops",
        [](ConfStageContainerDrops& c, const json& j) { eng::ReadField(j, "ConfStageContainerDrops", "DropConfs", c.DropConfs); });
}
