#pragma once
// The loot roll's configuration records, held by a thing's loot configuration
// (UtilProduceConfMB): weighted categories, how many draws, and the resources each category
// draws from. The roll itself is UtilProduceDealer::Produce (game/run). Lists are values: a copy
// (CloneMe) or an overlay never changes the lists another roll reads.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/NameKeyThingWithWgtConf.h"

enum class EProduceCategory { None = 0, Money = 1, EQPCard = 2, NoneEQPCard = 3, Enemy = 4, ExeCard = 5 };

struct ProduceCategoryConf {
    EProduceCategory Category = EProduceCategory::None;
    int Weight = 100;
};

// One weight per category; 0 or less: not offered.
struct ProduceCategoryConfInspector {
    int W_None = 0, W_Money = 0, W_EQPCard = 0, W_NoneEQPCard = 0, W_Enemy = 0, W_ExeCard = 0;
    // One entry per positive weight, in category order.
    std::vector<ProduceCategoryConf> GetCategoryConfList() const;
};

struct ProduceCategoryProcModeConf {
    Crdnt CategoryPickTimesRng{1, 1};
    bool IsCategoryUnique = false;
};

struct NameKeyThingConf {
    std::string LocalName;
    std::string NameKey;
    int Weight = 100;
};

struct UtilProduceResourceConf {
    Crdnt MoneyProduceRng{1, 2};
    std::optional<std::vector<NameKeyThingConf>> EQPCards, NoneEQPCards, Enemies, ExeCards;

    bool IsCardConfOK() const;
    // A copy: its lists are its own.
    UtilProduceResourceConf CloneMe() const { return *this; }
    // The money range when both of otherOne's ends are 0 or more, then each of its lists laid
    // over this one's.
    void SuperimposedByOtherOne(const UtilProduceResourceConf* otherOne);
    // Each entry of the new list replaces the first old entry of its key, at the end.
    static void SuperimposedList(std::optional<std::vector<NameKeyThingConf>>& oldList,
                                 const std::optional<std::vector<NameKeyThingConf>>& newList);
};

// A category of the unfinished third roll (UtilProduceDealerV3, game/run).
enum class EProduceCategoryV3 { Money = 0, PotionItem = 1, SoulOrb = 2 };

struct UtilProduceCategoryConf : IWeight {
    EProduceCategoryV3 ProduceCategory = EProduceCategoryV3::Money;
    int CategoryWeight = 1;
    Crdnt IntRng{1, 1};
    std::vector<NameKeyThingWithWgtConf> KeyWgtList;
    int GetWeight() const override { return CategoryWeight; }
};

void from_json(const nlohmann::json& j, ProduceCategoryConfInspector& c);
void from_json(const nlohmann::json& j, ProduceCategoryProcModeConf& c);
void from_json(const nlohmann::json& j, NameKeyThingConf& c);
void from_json(const nlohmann::json& j, UtilProduceResourceConf& c);
