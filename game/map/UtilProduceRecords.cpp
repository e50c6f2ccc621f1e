/*
 * Prepares loot configuration for a roll: category weights become a list, and one resource record
 * can be laid over another. The overlay changes the record it is called on, replacing the money
 * range whole and merging the four lists by NameKey.
 */
#include "game/map/UtilProduceRecords.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Fields.h"

std::vector<ProduceCategoryConf> ProduceCategoryConfInspector::GetCategoryConfList() const {
    std::vector<ProduceCategoryConf> out;
    // Row order fixes the result order: W_Enemy 10 and W_Money 30, with the rest 0, give Money 30,
    // then Enemy 10.
    const std::pair<EProduceCategory, int> rows[] = {
        {EProduceCategory::None, W_None},       {EProduceCategory::Money, W_Money},
        {EProduceCategory::EQPCard, W_EQPCard}, {EProduceCategory::NoneEQPCard, W_NoneEQPCard},
        {EProduceCategory::Enemy, W_Enemy},     {EProduceCategory::ExeCard, W_ExeCard}};
    for (const auto& [category, weight] : rows)
        if (weight > 0) out.push_back({category, weight});
    return out;
}

bool UtilProduceResourceConf::IsCardConfOK() const {
    return (NoneEQPCards && !NoneEQPCards->empty()) || (EQPCards && !EQPCards->empty());
}

void UtilProduceResourceConf::SuperimposedByOtherOne(const UtilProduceResourceConf* otherOne) {
    if (!otherOne) return;
    // One negative end keeps the old range: {-1, 5} is ignored, while {0, 0} replaces it.
    if (otherOne->MoneyProduceRng.x >= 0 && otherOne->MoneyProduceRng.y >= 0) MoneyProduceRng = otherOne->MoneyProduceRng;
    SuperimposedList(EQPCards, otherOne->EQPCards);
    SuperimposedList(NoneEQPCards, otherOne->NoneEQPCards);
    SuperimposedList(Enemies, otherOne->Enemies);
    SuperimposedList(ExeCards, otherOne->ExeCards);
}

void UtilProduceResourceConf::SuperimposedList(std::optional<std::vector<NameKeyThingConf>>& oldList,
                                               const std::optional<std::vector<NameKeyThingConf>>& newList) {
    // An absent or empty list means no change, so an overlay cannot clear a list.
    if (!newList || newList->empty()) return;
    if (!oldList) oldList.emplace();
    for (const NameKeyThingConf& entry : *newList) {
        for (auto it = oldList->begin(); it != oldList->end(); ++it)
            if (it->NameKey == entry.NameKey) {
                // Erasing invalidates the iterator, so the loop must stop here. Old A:100, B:50
                // overlaid with A:10 becomes B:50, A:10.
                oldList->erase(it);
                break;
            }
        oldList->push_back(entry);
    }
}

CG_RECORD_READ(ProduceCategoryConfInspector, W_None, W_Money, W_EQPCard, W_NoneEQPCard, W_Enemy, W_ExeCard)
CG_RECORD_READ(ProduceCategoryProcModeConf, CategoryPickTimesRng, IsCategoryUnique)
CG_RECORD_READ(NameKeyThingConf, LocalName, NameKey, Weight)
CG_RECORD_READ(UtilProduceResourceConf, MoneyProduceRng, EQPCards, NoneEQPCards, Enemies, ExeCards)
