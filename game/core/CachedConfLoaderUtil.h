#pragma once
// A keyed cache of configuration assets of one type. It holds its own copies: changing a
// definition fetched without a clone changes the cache for the rest of the application, never
// the loaded asset; a clone is the caller's to change.
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/KeyedConfSO.h"
#include "game/core/ObjectMaker.h"

template <class T>
class CachedConfLoaderUtil {
    static_assert(std::is_base_of_v<KeyedConfSO, T>, "cached assets carry their own key");

public:
    std::unordered_map<std::string, std::shared_ptr<T>> dict;

    // Sets the key of every asset under path to its asset name, in the loaded assets themselves.
    void RefreshKeyAsFileName(const std::string& path) {
        refreshedPath = path;
        refreshed = eng::Resources::LoadAll<T>(path);
        for (auto& [name, asset] : refreshed) asset->Key = name;
    }

    void LoadAll(const std::string& path) {
        // Right after a refresh of the same folder its assets are at hand, and a broken file
        // is not read (and reported) a second time.
        auto assets = path == refreshedPath ? std::move(refreshed) : eng::Resources::LoadAll<T>(path);
        refreshed.clear();
        refreshedPath.clear();
        for (auto& [name, asset] : assets) {
            if (dict.count(asset->Key)) {
                eng::Log::Warning("duplicate configuration key \"" + asset->Key + "\" under \"" + path +
                                  "\", kept the first");
                continue;
            }
            auto copy = CloneConf(*asset);
            dict.emplace(copy->Key, copy);
            loadOrder.push_back(std::move(copy));
        }
    }

    // The stored copy, or with useClone a fresh copy of it; null for a key not loaded.
    std::shared_ptr<T> GetDefine(const std::string& key, bool useClone) const {
        auto it = dict.find(key);
        if (it == dict.end()) return nullptr;
        return useClone ? CloneConf(*it->second) : it->second;
    }

    // A new list of the stored copies, in loading order.
    std::vector<std::shared_ptr<T>> GetAllConfs() const { return loadOrder; }

private:
    std::vector<std::shared_ptr<T>> loadOrder;
    std::string refreshedPath;
    std::vector<std::pair<std::string, std::shared_ptr<T>>> refreshed;

    static std::shared_ptr<T> CloneConf(const T& t) { return std::make_shared<T>(ObjectMaker::DeepClone(t)); }
};
