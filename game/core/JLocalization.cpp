/*
 * Keeps one shared table of texts under keys joined with a language, such as "Start__English", and
 * answers lookups from it. Loading flattens the parallel arrays into those joined keys; a lookup
 * builds the same form from the trimmed key and the cached language, so both sides must agree on
 * the "__" suffix. The table and the language are separate state, so changing the language needs
 * no reload.
 */
#include "game/core/JLocalization.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Preferences.h"

CG_RECORD(JLocalization::LoadColsInfo, Key, Chinese, English)

namespace {

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a replacement that holds the placeholder
    // itself cannot loop; `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void JLocalization::LoadAndInit(const std::vector<std::string>& toLoadArray) {
    _dict.emplace();
    for (auto& path : toLoadArray) {
        auto text = eng::Resources::LoadText(path);
        if (!text) {
            eng::Log::Error("JLocalization: table resource missing: \"" + path + "\"");
            continue;
        }
        // Text nested too deep is never parsed; it gets the same discarded value that parse, with
        // exceptions off, gives for invalid text, so both take the one error path below.
        nlohmann::json j = eng::JsonNestsTooDeep(*text) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                                        : nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            eng::Log::Error("JLocalization: table resource is not valid JSON: \"" + path + "\"");
            continue;
        }
        LoadColsInfo cols;
        {
            eng::FieldScope scope(path);
            from_json(j, cols);
        }
        // A language array shorter than Key adds no entry for its missing places, and a lookup
        // there ends in kNullText.
        for (size_t i = 0; i < cols.Key.size(); ++i) {
            if (cols.Key[i].empty()) continue;
            // emplace keeps the first text of a key given twice.
            if (i < cols.Chinese.size()) _dict->emplace(cols.Key[i] + "__Chinese", cols.Chinese[i]);
            if (i < cols.English.size()) _dict->emplace(cols.Key[i] + "__English", cols.English[i]);
        }
    }
}

std::string JLocalization::GetUseLan(bool forceReload) {
    if (_currentLan.empty() || forceReload) _currentLan = eng::Preferences::GetString(kLanPrefKey, DefaultLan);
    return _currentLan;
}

void JLocalization::SetUseLan(const std::string& lan) {
    _currentLan = lan;
    eng::Preferences::SetString(kLanPrefKey, lan);
}

std::string JLocalization::GetLanText(const std::string& key,
                                      const std::vector<std::optional<std::string>>& replaceParams) {
    if (!_dict) return kNullText;
    auto it = _dict->find(Trim(key) + "__" + GetUseLan(false));
    if (it == _dict->end()) return kNullText;
    std::string text = it->second;
    // Filled in index order: "{{0}} x{{1}}" with "Sword" and "3" becomes "Sword x{{1}}", then
    // "Sword x3".
    for (size_t i = 0; i < replaceParams.size(); ++i)
        if (replaceParams[i]) ReplaceAll(text, "{{" + std::to_string(i) + "}}", *replaceParams[i]);
    return text;
}

void JLocalization::Reset() {
    _dict.reset();
    _currentLan.clear();
}
