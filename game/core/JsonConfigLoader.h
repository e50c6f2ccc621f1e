#pragma once
// A JSON table loaded from a text resource, with indexes by primary and foreign key built on
// request. Rows are shared by the array and both indexes.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/IKeyableRow.h"
#include "game/core/JsonHelper.h"

template <class T>
class JsonConfigLoader {
    static_assert(std::is_base_of_v<IKeyableRow, T>, "table rows implement IKeyableRow");

public:
    using TFieldProc = std::function<void(T&)>;

    std::vector<std::shared_ptr<T>> TArr;
    std::unordered_map<std::string, std::shared_ptr<T>> TPKHashMap;
    std::unordered_map<std::string, std::vector<std::shared_ptr<T>>> TFKHashMap;

    // Keeps rows already loaded unless asked to reload, whatever the path.
    void LoadConf(const std::string& path, bool needReload) {
        if (!TArr.empty() && !needReload) return;
        TArr.clear();
        std::optional<std::vector<T>> rows;
        eng::FieldScope scope(path);
        if (auto text = eng::Resources::LoadText(path)) rows = JsonHelper::FromJson<T>(*text);
        if (!rows) {
            eng::Log::Warning("can not get config :" + path);
            return;
        }
        if (rows->empty()) {
            eng::Log::Warning("empty config :" + path);
            return;
        }
        TArr.reserve(rows->size());
        for (auto& r : *rows) TArr.push_back(std::make_shared<T>(std::move(r)));
    }

    void LoadConfToPrimaryKeyHashMap(const std::string& path) {
        LoadConf(path, false);
        TPKHashMap.clear();
        for (auto& row : TArr) {
            if (!row) continue;
            auto pk = row->GetPrimaryKey();
            if (!pk.empty()) TPKHashMap[pk] = row;  // a later row replaces an earlier one
        }
    }

    void LoadConfToFKeyHashMap(const std::string& path) {
        LoadConf(path, false);
        TFKHashMap.clear();
        for (auto& row : TArr) {
            if (!row) continue;
            auto fk = row->GetFKey();
            if (!fk.empty()) TFKHashMap[fk].push_back(row);
        }
    }

    void ProcAllConfFields(const TFieldProc& procFunc) {
        if (!procFunc) return;
        for (auto& row : TArr)
            if (row) procFunc(*row);
    }

    std::shared_ptr<T> GetByPK(const std::string& pk) const {
        auto it = TPKHashMap.find(pk);
        return it == TPKHashMap.end() ? nullptr : it->second;
    }

    // The rows of that foreign key in file order; null when the key is not grouped.
    const std::vector<std::shared_ptr<T>>* GetByFK(const std::string& fk) const {
        auto it = TFKHashMap.find(fk);
        return it == TFKHashMap.end() ? nullptr : &it->second;
    }
};
