#pragma once
// A list asset of holding-state definitions ("Conf_HoldingStates/" plus the list name). Each
// state manager loads one list and gives only the keys it holds. The asset is loaded once per
// path, so every manager of one kind shares the list and its definitions.
//
// Reading skips a definition without a key and warns; a key defined twice warns and the first
// definition wins.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/holding_states/HoldingStateDefine.h"

class HSDefine_ListConf {
public:
    // The icon folder of every state in this list.
    std::string IconDir;
    // In authoring order; shared with the live states made from them.
    std::vector<std::shared_ptr<HoldingStateDefine>> DefineList;

    // The first definition whose key equals key exactly, its icon folder set to the list's; null
    // for a key the list does not hold (nothing logged).
    std::shared_ptr<HoldingStateDefine> GetHSByKey(const std::string& key) const;
    // Authoring: every label becomes the translation of its key, or of the card ("pc_") that
    // grants the state when the key has none.
    void RefreshCmtName();

    // The shared asset at path, or null (with one error line naming the path) when it is missing
    // or unreadable.
    static std::shared_ptr<HSDefine_ListConf> LoadByPath(const std::string& path);
    // Registers the asset reader with the resource loader, once.
    static void EnsureLoader();
};

void from_json(const nlohmann::json& j, HSDefine_ListConf& c);
