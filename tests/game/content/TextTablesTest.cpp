// The four text tables read as a player reads them: every English key has a text in every table,
// no text is its own key, a text left as the English one is a name or a number listed beside the
// tables (SameTexts.json), the terms of Terms.json read one way throughout, and no artifact's
// English name reads as its code name. Each fault names the table and the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const char* const kLanguages[] = {"English", "ChineseS", "ChineseT", "Japanese"};

json Read(const fs::path& file) {
    std::ifstream in(file);
    return in ? json::parse(in, nullptr, false) : json();
}

std::set<std::string> Names(const json& j, const char* field) {
    std::set<std::string> out;
    if (j.contains(field))
        for (const auto& k : j[field]) out.insert(k.get<std::string>());
    return out;
}

// A placeholder ("{{v}}", "{Enemy}") is filled by the game, not read as words.
std::string WithoutPlaceholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\{[^}]*\}\}|\{[^}]*\})");
    return std::regex_replace(text, placeholder, " ");
}

// The English term as a word, or its plural.
std::regex TermPattern(const std::string& term) {
    std::string plural = term.back() == 'y' ? term.substr(0, term.size() - 1) + "(y|ies)" : term + "s?";
    return std::regex("\\b" + plural + "\\b", std::regex::icase);
}

// The first letter of each word, lower case: camel-case words of a key, or a name's words.
std::string Initials(const std::string& text, bool camel) {
    std::string out;
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char before = i ? static_cast<unsigned char>(text[i - 1]) : ' ';
        const bool wordChar = std::isalnum(c) || c == '\'';
        const bool camelStart = camel && (std::isupper(c) || std::isdigit(c)) && !std::isupper(before) &&
                                !std::isdigit(before);
        if (wordChar && (!inWord || camelStart)) out += static_cast<char>(std::tolower(c));
        inWord = wordChar;
    }
    return out;
}

// An artifact's English name that reads as its code name: the key's words spelled out one for
// one ("starLandingDmgAndNew" as "Star Landing Damage And New"), or a code spelling in it.
void ArtifactNameFaults(const json& english, std::vector<std::string>& faults) {
    static const std::regex codeSpelling(
        R"(\bEX\b|[0-9][A-Za-z]|[A-Za-z][0-9]|\b(Dmg|Def|Pwr|Rmv|Mdl|Eff|Val|Dist|Att|Rng)\b)");
    static const std::regex keyPrefix(R"(^la_(c[0-9][A-C]?_)?(boss_)?)");
    for (const auto& [key, value] : english.items()) {
        if (key.rfind("la_", 0) != 0 || key.ends_with("_desc") || !value.is_string()) continue;
        const std::string name = value.get<std::string>();
        const std::string nameWords = Initials(name, false);
        if ((nameWords.size() >= 3 && nameWords == Initials(std::regex_replace(key, keyPrefix, ""), true)) ||
            std::regex_search(name, codeSpelling))
            faults.push_back("English " + key + ": reads as a code name (\"" + name + "\")");
    }
}

std::vector<std::string> TextFaults(const fs::path& dir) {
    std::vector<std::string> faults;
    std::map<std::string, json> tables;
    for (const char* lang : kLanguages) {
        tables[lang] = Read(dir / (std::string(lang) + ".json"));
        if (!tables[lang].is_object()) faults.push_back(std::string(lang) + ".json does not read");
    }
    const json same = Read(dir / "SameTexts.json");
    const json terms = Read(dir / "Terms.json");
    if (!faults.empty() || !same.is_object() || !terms.is_object())
        return faults.push_back("a table, SameTexts.json or Terms.json does not read"), faults;
    const std::set<std::string> sameAsEnglish = Names(same, "SameAsEnglish"), sameAsKey = Names(same, "SameAsKey"),
                                mayBeEmpty = Names(same, "Empty");
    const json& english = tables["English"];
    auto text = [&](const std::string& lang, const std::string& key) -> std::string {
        const auto it = tables[lang].find(key);
        return it != tables[lang].end() && it->is_string() ? it->get<std::string>() : std::string();
    };

    for (const char* lang : kLanguages) {
        for (const auto& [key, value] : english.items()) {
            const std::string where = std::string(lang) + " " + key;
            if (!tables[lang].contains(key) || !tables[lang][key].is_string()) {
                faults.push_back(where + ": no text");
                continue;
            }
            const std::string t = text(lang, key);
            if (t.empty() && !mayBeEmpty.count(key)) faults.push_back(where + ": empty text");
            if (t == key && !sameAsKey.count(key)) faults.push_back(where + ": the text is its key");
            if (std::string(lang) != "English" && !t.empty() && t == value.get<std::string>() &&
                !sameAsEnglish.count(key))
                faults.push_back(where + ": left in English (\"" + t + "\")");
        }
        // A key only another table holds is one the game never asks in English.
        for (const auto& [key, value] : tables[lang].items())
            if (!english.contains(key)) faults.push_back(std::string(lang) + " " + key + ": not in English");
    }

    for (const auto& term : terms["Terms"]) {
        const std::string word = term["English"].get<std::string>();
        const std::regex pattern = TermPattern(word);
        const std::set<std::string> except = Names(term, "Except");
        const bool required = term.value("Required", false);
        for (const auto& [key, value] : english.items()) {
            if (!required || except.count(key) ||
                !std::regex_search(WithoutPlaceholders(value.get<std::string>()), pattern))
                continue;
            for (const char* lang : kLanguages) {
                if (std::string(lang) == "English") continue;
                const std::string own = term[lang].get<std::string>();
                if (text(lang, key).find(own) == std::string::npos)
                    faults.push_back(std::string(lang) + " " + key + ": says \"" + word + "\" without \"" + own + "\"");
            }
        }
        if (term.contains("Avoid"))
            for (const auto& [lang, words] : term["Avoid"].items())
                for (const auto& w : words)
                    for (const auto& [key, value] : tables[lang].items())
                        if (value.is_string() &&
                            value.get<std::string>().find(w.get<std::string>()) != std::string::npos)
                            faults.push_back(lang + " " + key + ": \"" + w.get<std::string>() + "\" for \"" + word +
                                             "\"");
    }

    // A state's name, as a description names it in English, reads as the state's own text (a
    // "_detail" text is an earlier-layer state's value display, not a name).
    std::map<std::string, int> stateNames;
    std::vector<std::string> states;
    for (const auto& [key, value] : english.items())
        if (key.rfind("hs_", 0) == 0 && !key.ends_with("_desc") && !key.ends_with("_detail")) {
            ++stateNames[value.get<std::string>()];
            states.push_back(key);
        }
    for (const std::string& state : states) {
        const std::string name = text("English", state);
        if (stateNames[name] > 1 || name.size() < 4) continue;  // a shared or short name is no clear term
        const std::regex pattern("\\b" + name + "\\b");
        for (const auto& [key, value] : english.items()) {
            if (!key.ends_with("_desc") || key == state + "_desc" ||
                !std::regex_search(WithoutPlaceholders(value.get<std::string>()), pattern))
                continue;
            for (const char* lang : {"ChineseS", "ChineseT", "Japanese"})
                if (text(lang, key).find(text(lang, state)) == std::string::npos)
                    faults.push_back(std::string(lang) + " " + key + ": names the state \"" + name + "\" not as \"" +
                                     text(lang, state) + "\"");
        }
    }
    ArtifactNameFaults(english, faults);
    return faults;
}

bool Contains(const std::vector<std::string>& faults, const std::string& start) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
}

}  // namespace

TEST(TextTables, EveryKeyReadsInEveryLanguageWithOneTermForOneThing) {
    const std::vector<std::string> faults = TextFaults(fs::path(CG_TEST_ASSETS) / "Localization");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << ::testing::PrintToString(faults);
}

// Faults planted in a scratch copy of the tables are each found and named by their key.
TEST(TextTables, AFaultPlantedInACopyIsNamedByItsKey) {
    const fs::path dir = MakeTempDir("text-tables");
    ASSERT_FALSE(dir.empty());
    fs::copy(fs::path(CG_TEST_ASSETS) / "Localization", dir);
    auto edit = [&](const std::string& lang, const std::function<void(json&)>& change) {
        json t = Read(dir / (lang + ".json"));
        change(t);
        std::ofstream(dir / (lang + ".json")) << t.dump(2);
    };
    edit("ChineseS", [](json& t) {
        t.erase("ui_newGame");                 // missing
        t["ui_options"] = "ui_options";        // its own key
        t["ui_quit"] = "Quit";                 // left in English
        t["ui_money"] = "金钱";                // an avoided word, and "gold" not said
        t["hs_actBuff_anger_extra"] = "多余";  // only this table holds it
    });
    edit("Japanese", [](json& t) {
        t["oft_chest_desc"] = "隣のマスから開ける（コスト1）。";            // "action point" without its term
        t["pc_c1_def_rageGuard_desc"] = "激情をすべて2倍の防御に変える。";  // the state "Anger" by another word
    });
    edit("English", [](json& t) {
        t["la_firstRoundRedraw"] = "First Round Redraw";  // the key spelled out
        t["la_firstRoundAP"] = "Quick Start EX";           // a code spelling
    });
    const std::vector<std::string> faults = TextFaults(dir);
    for (const char* start :
         {"ChineseS ui_newGame: no text", "ChineseS ui_options: the text is its key",
          "ChineseS ui_quit: left in English", "ChineseS ui_money: \"金钱\"", "ChineseS ui_money: says \"gold\"",
          "ChineseS hs_actBuff_anger_extra: not in English", "Japanese oft_chest_desc: says \"action point\"",
          "Japanese pc_c1_def_rageGuard_desc: names the state", "English la_firstRoundRedraw: reads as a code name",
          "English la_firstRoundAP: reads as a code name"})
        EXPECT_TRUE(Contains(faults, start)) << start << "\n" << ::testing::PrintToString(faults);
    EXPECT_EQ(faults.size(), 10u) << ::testing::PrintToString(faults);
    fs::remove_all(dir);
}
