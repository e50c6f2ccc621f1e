#pragma once
// An older static item loader with the item registry's contract (GameAPPGlobal::ItemV3Loader).
// Nothing calls it; only its declaration is kept.
#include <memory>
#include <string>
#include <unordered_map>

class ItemsV3Define;

class ItemV3Loader {
public:
    ItemV3Loader() = delete;

    static std::unordered_map<std::string, std::shared_ptr<ItemsV3Define>> dict;

    // Every asset under "Conf_Items" by its stored Key.
    static void InitLoadAll();
    // As CachedConfLoaderUtil::GetDefine: null for an unknown key, else a copy or the stored one.
    static std::shared_ptr<ItemsV3Define> GetItemV3Define(const std::string& key, bool useClone);
};
