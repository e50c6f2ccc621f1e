/*
 * Looks up texts by key in per-language tables that are read from JSON when first needed. Calls
 * that need texts or names go through Loaded, which runs LoadTables once and leaves at least one
 * language, so the current index points at a real entry. MergeTable lays a spreadsheet over the
 * loaded tables without telling the listeners; RefreshAll or a change of language raises them.
 * Reload empties the tables, and the next such call reads them again, without the merged texts.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/ServiceState.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

struct Language {
    std::string name, code, font;
    std::unordered_map<std::string, std::string> texts;
};

struct LocalizationState {
    bool loaded = false;
    std::vector<Language> languages;
    size_t current = 0;
    // Pairs of language name and key already warned about, so a text looked up every frame logs
    // one line.
    std::set<std::pair<std::string, std::string>> warned;
    ListenerList listeners;
};

LocalizationState& LocalizationS() {
    // Listeners are dropped here as well, while a plain Reload keeps them.
    return ServiceState<LocalizationState>([] {
        LocalizationS().listeners.Clear();
        Localization::Reload();
    });
}

// More languages than a menu can offer are a damaged list.
constexpr size_t kMaxLanguages = 64;

void LoadTables(LocalizationState& s) {
    // Set before reading, so a missing list is reported once and not on each lookup.
    s.loaded = true;
    s.languages.clear();
    s.current = 0;
    s.warned.clear();
    auto list = Resources::LoadJson("Localization/Languages");
    if (!list || !list->contains("Languages") || !(*list)["Languages"].is_array()) {
        Log::Error("no language list at Localization/Languages.json; texts show their keys");
        // One language without texts keeps the list non-empty; Translate then returns the keys.
        s.languages.push_back({"English", "en", "Latin", {}});
        return;
    }
    FieldScope scope("Localization/Languages");
    // A language named again is loaded once, with one warning however often it repeats.
    std::map<std::string, int> repeats;
    for (const auto& entry : (*list)["Languages"]) {
        // A language without a name can't be chosen: skipped.
        Language lang{{}, {}, "Latin", {}};
        if (!ReadField(entry, "Language", "Name", lang.name) || lang.name.empty()) continue;
        // Tested before the limit, so a repeat after 64 loaded languages is counted as a repeat
        // and does not end the loop.
        if (std::any_of(s.languages.begin(), s.languages.end(), [&](const Language& l) { return l.name == lang.name; })) {
            ++repeats[lang.name];
            continue;
        }
        if (s.languages.size() >= kMaxLanguages) {
            Log::Warning("Localization/Languages: more than " + std::to_string(kMaxLanguages) +
                         " languages; the rest are not loaded");
            break;
        }
        ReadField(entry, "Language", "Code", lang.code);
        ReadField(entry, "Language", "Font", lang.font);
        // A language without a table can still be chosen; its keys are shown as they are.
        if (auto table = Resources::LoadJson("Localization/" + lang.name); table && table->is_object()) {
            int skipped = 0;
            for (auto& [key, text] : table->items()) {
                if (text.is_string())
                    lang.texts.emplace(key, text.get<std::string>());
                else
                    ++skipped;
            }
            if (skipped > 0)
                Log::Warning("Localization/" + lang.name + ": " + std::to_string(skipped) +
                             " entries are not text and show their keys");
        } else {
            Log::Warning("no text table for the language " + lang.name);
        }
        s.languages.push_back(std::move(lang));
    }
    // The map counts the extra listings: for a language named three times it holds 2 and the
    // warning says 3.
    for (const auto& [name, extra] : repeats)
        Log::Warning("Localization/Languages: the language " + name + " is listed " + std::to_string(extra + 1) +
                     " times; its table is loaded once");
    // A list without one usable entry falls back in the same way as a missing list.
    if (s.languages.empty()) s.languages.push_back({"English", "en", "Latin", {}});
}

LocalizationState& Loaded() {
    auto& s = LocalizationS();
    if (!s.loaded) LoadTables(s);
    return s;
}

// The pointer leads into the state's list and is valid until the next Reload.
const Language* Find(const std::string& name) {
    for (auto& l : Loaded().languages)
        if (l.name == name) return &l;
    return nullptr;
}

// Rows of cells; a quoted cell may hold separators, line breaks and "" for a quote.
std::vector<std::vector<std::string>> ParseTable(const std::string& text, char sep) {
    // Goes character by character. `quoted` says the position is inside quotes; `any` says the row
    // has begun, so a row of empty cells is kept and a blank line is not. The line a,"x, ""y"""
    // gives two cells: a and x, "y".
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, any = false;
    size_t i = 0;
    // Left in, it would become part of the first cell, and a leading "Key" would not match.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) i = 3;  // a byte-order mark
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            // Quotes may open in mid-cell too: ab"c" reads as abc.
            quoted = any = true;
        } else if (c == sep) {
            row.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF is one line end; a lone CR or LF is one as well.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !cell.empty()) {
                row.push_back(std::move(cell));
                rows.push_back(std::move(row));
            }
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    // The last row may lack a line end; an unclosed quote also ends here, with what it gathered.
    if (any || !cell.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

bool Localization::MergeTable(const std::string& table, char separator, const std::string& source) {
    auto& s = Loaded();
    auto rows = ParseTable(table, separator);
    if (rows.empty()) {
        Log::Error(source + ": an empty table has no \"Key\" column");
        return false;
    }
    const auto& head = rows.front();
    auto keyAt = std::find(head.begin(), head.end(), "Key");
    if (keyAt == head.end()) {
        Log::Error(source + ": no \"Key\" column; nothing merged");
        return false;
    }
    size_t keyCol = static_cast<size_t>(keyAt - head.begin());
    // The pointers into s.languages hold because nothing in this method adds or removes a
    // language.
    std::vector<std::pair<size_t, Language*>> columns;
    // A column matching no name or code is ignored; a code shared by two languages fills both.
    for (size_t c = 0; c < head.size(); ++c)
        for (auto& l : s.languages)
            if (c != keyCol && (head[c] == l.name || head[c] == l.code)) columns.push_back({c, &l});
    int shortRows = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.size() <= keyCol || row[keyCol].empty()) continue;
        bool cut = false;
        for (auto& [c, lang] : columns) {
            // With the header Key,en,ja the row a,Hi has 2 cells and ja is column 2: ja keeps its
            // text and the row counts once. A cell that is present but empty does replace the
            // text.
            if (c >= row.size()) {
                cut = true;
                continue;
            }
            lang->texts[row[keyCol]] = row[c];
        }
        if (cut) ++shortRows;
    }
    if (shortRows > 0)
        Log::Warning(source + ": " + std::to_string(shortRows) +
                     " rows have fewer cells than languages; their missing languages keep their texts");
    // Lets a key that is still missing warn again after the merge.
    s.warned.clear();
    return true;
}

void Localization::RefreshAll() { LocalizationS().listeners.Raise(); }

std::string Localization::Translate(const std::string& key) {
    auto& s = Loaded();
    const Language& lang = s.languages[s.current];
    if (auto it = lang.texts.find(key); it != lang.texts.end()) return it->second;
    // emplace reports true the first time a pair is seen.
    if (s.warned.emplace(lang.name, key).second)
        Log::Warning("no " + lang.name + " translation for the key \"" + key + "\"");
    return key;
}

bool Localization::HasTranslation(const std::string& key) {
    auto& s = Loaded();
    return s.languages[s.current].texts.count(key) > 0;
}

// Refers into the loaded tables, so copy the name to keep it past a Reload.
const std::string& Localization::CurrentLanguage() {
    auto& s = Loaded();
    return s.languages[s.current].name;
}

std::string Localization::CurrentLanguageCode() {
    auto& s = Loaded();
    return s.languages[s.current].code;
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> out;
    for (auto& l : Loaded().languages) out.push_back(l.name);
    return out;
}

bool Localization::HasLanguage(const std::string& language) { return Find(language) != nullptr; }

bool Localization::SetCurrentLanguage(const std::string& language) {
    auto& s = Loaded();
    for (size_t i = 0; i < s.languages.size(); ++i) {
        if (s.languages[i].name != language) continue;
        if (i == s.current) return true;
        // Set before raising, so listeners that translate get the new language.
        s.current = i;
        s.listeners.Raise();
        return true;
    }
    Log::Warning("unknown language " + language);
    return false;
}

int Localization::AddLanguageChangedListener(std::function<void()> listener) {
    return LocalizationS().listeners.Add(std::move(listener));
}

void Localization::RemoveLanguageChangedListener(int id) { LocalizationS().listeners.Remove(id); }

std::optional<fs::path> Localization::FontFor(const std::string& language) {
    const Language* lang = Find(language);
    // An unknown language gets the Latin font.
    bool cjk = lang && lang->font == "CJK";
    // Debian's paths for fonts-dejavu-core and fonts-wqy-microhei.
    static const std::vector<fs::path> latin = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                                "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    static const std::vector<fs::path> chinese = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                  "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
                                                  "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"};
    std::error_code ec;
    // The first installed path wins; with the error code, a failing check counts as not installed
    // instead of throwing.
    for (auto& p : cjk ? chinese : latin)
        if (fs::is_regular_file(p, ec)) return p;
    Log::Warning(std::string("no ") + (cjk ? "WenQuanYi Micro Hei" : "DejaVu Sans") + " font installed");
    return std::nullopt;
}

// Listeners are kept but not raised; call RefreshAll to have shown texts translated again.
void Localization::Reload() {
    auto& s = LocalizationS();
    s.loaded = false;
    s.languages.clear();
    s.current = 0;
    s.warned.clear();
}

}  // namespace eng
