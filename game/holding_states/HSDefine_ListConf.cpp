/*
 * Reads the list of state definitions from a JSON asset and hands them out by key. LoadByPath
 * registers the parser first, then loads the asset through from_json, which drops entries without
 * a key and repeated keys, so a lookup can stop at its first match. Definitions are returned
 * shared, not copied, so a change to one shows for every holder.
 */
#include "game/holding_states/HSDefine_ListConf.h"

#include <unordered_set>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"

std::shared_ptr<HoldingStateDefine> HSDefine_ListConf::GetHSByKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (auto& def : DefineList) {
        if (!def || def->InfoBase.NameKey != key) continue;
        // The directory belongs to the list and is put on a definition only at lookup; one taken
        // straight from DefineList may not have it yet.
        def->InfoBase.IconDir = IconDir;
        return def;
    }
    return nullptr;
}

void HSDefine_ListConf::RefreshCmtName() {
    auto translation = [](const std::string& key) {
        return eng::Localization::HasTranslation(key) ? eng::Localization::Translate(key) : std::string();
    };
    for (auto& def : DefineList) {
        if (!def) continue;
        const std::string& key = def->InfoBase.NameKey;
        std::string label = translation(key);
        if (label.empty()) {
            std::string cardKey = key;
            // A state without a label of its own borrows the card's: "hs_abc" is tried as
            // "pc_abc". Only a leading "hs_" is swapped, and if neither key is translated the
            // label ends up empty.
            if (cardKey.rfind("hs_", 0) == 0) cardKey.replace(0, 3, "pc_");
            label = translation(cardKey);
        }
        def->CmtNameDesc = label;
    }
}

void HSDefine_ListConf::EnsureLoader() {
    if (!eng::Resources::HasLoader<HSDefine_ListConf>())
        eng::Resources::RegisterLoader<HSDefine_ListConf>(
            [](const nlohmann::json& j, HSDefine_ListConf& c) { from_json(j, c); });
}

std::shared_ptr<HSDefine_ListConf> HSDefine_ListConf::LoadByPath(const std::string& path) {
    EnsureLoader();
    // A file that is there but unreadable has had its own error line from the loader.
    if (!eng::Resources::Resolve(path, {".json", ""})) {
        eng::Log::Error("holding-state list missing: \"" + path + "\"");
        return nullptr;
    }
    return eng::Resources::Load<HSDefine_ListConf>(path);
}

void from_json(const nlohmann::json& j, HSDefine_ListConf& c) {
    static constexpr const char* record = "HSDefine_ListConf";
    if (!eng::fields::IsRecord(j, record)) return;
    eng::ReadField(j, record, "IconDir", c.IconDir);
    std::vector<std::shared_ptr<HoldingStateDefine>> read;
    eng::ReadField(j, record, "DefineList", read);
    auto warn = [](size_t i, const std::string& what) {
        eng::WarnAboutAsset(std::string(record) + ".DefineList[" + std::to_string(i) + "]: " + what);
    };
    std::unordered_set<std::string> keys;
    // Reading again replaces the old list instead of adding to it. Input that isn't a record
    // returned earlier, leaving the old list in place.
    c.DefineList.clear();
    for (size_t i = 0; i < read.size(); ++i) {
        auto& def = read[i];
        if (!def || def->InfoBase.NameKey.empty()) {
            warn(i, "a definition without NameKey, skipped");
            continue;
        }
        if (!keys.insert(def->InfoBase.NameKey).second) {
            warn(i, "\"" + def->InfoBase.NameKey + "\" defined again, the first kept");
            continue;
        }
        c.DefineList.push_back(std::move(def));
    }
}
