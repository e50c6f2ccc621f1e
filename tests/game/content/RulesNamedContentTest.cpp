// Every registered dealer, effect, filter, refresher and act series against the shipped assets:
// which asset names it, as a class name or inside a parameter list ("A;B"). A rule no asset
// names is reached only by tests, so the check fails on it unless UnnamedRules.txt beside this
// file says why (made by name in the code, kept by its rules with no shipped user, ...). The
// whole listing is written to rules-named-by-content.txt in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LAStayDealer.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/AfterDrawCardDealers.h"
#include "game/cards/CardPreviewZoneDealers.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardUsableFilters.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/MultiCardPlayDealers.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/ThreatDealers.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActSeries.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/map/IOFTDealer.h"
#include "game/run/EncounterEventConfDefine.h"
#include "game/run/EncounterValiableFilters.h"
#include "support/ContentChecks.h"

namespace {
namespace fs = std::filesystem;

fs::path Checkout() { return fs::path(CG_TEST_ASSETS).parent_path(); }

// A family of rules made by name: what the listing calls it and its registered names.
struct Family {
    const char* label;
    std::vector<std::string> (*names)();
};

const Family kFamilies[] = {
    {"card refresher", &ObjectMaker::NamesMadeAs<ICardV3RefreshDealer>},
    {"card usable filter", &ObjectMaker::NamesMadeAs<CardUsableFilter>},
    {"card upgrade dealer", &ObjectMaker::NamesMadeAs<CardUpgradeDealer>},
    {"after-draw card dealer", &ObjectMaker::NamesMadeAs<AfterDrawCardDealer>},
    {"multi-card play dealer", &ObjectMaker::NamesMadeAs<MultiCardPlayDealer>},
    {"card preview-zone dealer", &ObjectMaker::NamesMadeAs<ICardPreviewZoneDealer>},
    {"card extra play dealer", &ObjectMaker::NamesMadeAs<ICardV3PlayExtraDealer>},
    {"card pick-before-use dealer", &ObjectMaker::NamesMadeAs<CardV3PickBeforeUseDealer>},
    {"card after-hit dealer", &ObjectMaker::NamesMadeAs<CardV3ExtNTFAfterHitDealer>},
    {"card in-fight use dealer", &ObjectMaker::NamesMadeAs<CardInSessUseDealer>},
    {"run effect", &ObjectMaker::NamesMadeAs<LogicEffect>},
    {"creature effect", &ObjectMaker::NamesMadeAs<LogicEffectOnActor>},
    {"cell effect", &ObjectMaker::NamesMadeAs<LogicEffectOnMapTile>},
    {"state dealer", &ObjectMaker::NamesMadeAs<HSEvntDealer>},
    {"on-destroy dealer", &ObjectMaker::NamesMadeAs<IOFTDealer>},
    {"artifact dealer", &ObjectMaker::NamesMadeAs<LAEffectDealer>},
    {"artifact stay dealer", &ObjectMaker::NamesMadeAs<LAStayDealer>},
    {"artifact card-play effect", &ObjectMaker::NamesMadeAs<LAEffectOnCardPlay>},
    {"artifact damage filter", &ObjectMaker::NamesMadeAs<LAEffectOnDamageFilter>},
    {"held-item effect", &ObjectMaker::NamesMadeAs<LogicEffectItemHold>},
    {"encounter filter", &ObjectMaker::NamesMadeAs<EncounterValiableFilter>},
    {"encounter option dealer", &ObjectMaker::NamesMadeAs<EncounterOptionRuntimeDealer>},
    {"threat tier dealer", &ObjectMaker::NamesMadeAs<ThreatDealer>},
    {"compass dealer", &ObjectMaker::NamesMadeAs<FengshuiDealer>},
    {"act series", &ObjectMaker::NamesMadeAs<ActorActSeries>},
};

// Every word (letters, digits, underscores) of every configuration asset, templates and stages
// included, with the first asset holding it. The text tables are left out: a text key that
// spells a class name is not a use of it.
std::map<std::string, std::string> WordsOfShippedAssets() {
    std::map<std::string, std::string> firstAsset;
    const fs::path root(CG_TEST_ASSETS);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string rel = fs::relative(file, root).generic_string();
        if (rel.starts_with("Localization/")) continue;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string word;
        auto flush = [&] {
            if (!word.empty()) firstAsset.emplace(word, rel);
            word.clear();
        };
        for (char c : text.str()) {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                word += c;
            else
                flush();
        }
        flush();
    }
    return firstAsset;
}

// Names left unnamed on purpose, with their reasons, read from the list beside this test.
std::map<std::string, std::string> ListedWithReasons() {
    std::map<std::string, std::string> out;
    std::ifstream in(Checkout() / "tests/game/content/UnnamedRules.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        const auto hash = line.find('#');
        out[name] = hash == std::string::npos ? std::string() : line.substr(hash + 1);
    }
    return out;
}

// One row of the listing: the family, the name and the asset naming it (empty for none).
struct Row {
    std::string family, name, asset;
};

std::vector<Row> Listing(const std::map<std::string, std::string>& words) {
    std::vector<Row> rows;
    for (const Family& f : kFamilies)
        for (const auto& name : f.names()) {
            auto at = words.find(name);
            rows.push_back({f.label, name, at == words.end() ? std::string() : at->second});
        }
    return rows;
}

// "<family> <name>: no shipped asset names it" for each unnamed row the list does not give.
std::vector<std::string> Faults(const std::vector<Row>& rows, const std::map<std::string, std::string>& listed) {
    std::vector<std::string> faults;
    for (const Row& r : rows)
        if (r.asset.empty() && !listed.count(r.name))
            faults.push_back(r.family + " " + r.name + ": no shipped asset names it, and UnnamedRules.txt gives no reason");
    return faults;
}

class RulesNamedByContent : public ChapterContentCase {
protected:
    const std::map<std::string, std::string> words = WordsOfShippedAssets();
    const std::map<std::string, std::string> listed = ListedWithReasons();
};

}  // namespace

TEST_F(RulesNamedByContent, EveryRegisteredRuleIsNamedByAShippedAssetOrListedWithItsReason) {
    const auto rows = Listing(words);
    std::set<std::string> families;
    for (const Row& r : rows) families.insert(r.family);
    // Every family has members, so a family whose table went missing is seen.
    for (const Family& f : kFamilies) EXPECT_TRUE(families.count(f.label)) << f.label << " has no registered member";
    std::ofstream out(fs::path(CG_SCREENS_DIR).parent_path() / "rules-named-by-content.txt");
    for (const Row& r : rows) {
        const auto reason = listed.find(r.name);
        out << r.family << '\t' << r.name << '\t'
            << (!r.asset.empty()         ? r.asset
                : reason != listed.end() ? "(none:" + reason->second + ")"
                                         : std::string("(none)"))
            << '\n';
    }
    const auto faults = Faults(rows, listed);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}

// The list holds registered names only, each with a reason, none an asset names today: a rule
// content reaches leaves the list.
TEST_F(RulesNamedByContent, TheListHoldsOnlyRegisteredUnnamedRulesEachWithAReason) {
    std::set<std::string> registered;
    for (const Family& f : kFamilies)
        for (const auto& name : f.names()) registered.insert(name);
    for (const auto& [name, reason] : listed) {
        EXPECT_TRUE(registered.count(name)) << name << " is on UnnamedRules.txt but is no registered rule";
        EXPECT_FALSE(words.count(name)) << name << " is named by " << (words.count(name) ? words.at(name) : "")
                                        << ": take it off UnnamedRules.txt";
        EXPECT_NE(reason.find_first_not_of(" \t"), std::string::npos) << name << " is listed without a reason";
    }
}

// A rule whose only naming asset goes away is named in the fault with its family; one on the
// list is not.
TEST_F(RulesNamedByContent, ARuleNoAssetNamesIsReportedWithItsFamily) {
    auto without = words;
    ASSERT_TRUE(without.count("CUD_Comm"));
    without.erase("CUD_Comm");
    const auto faults = OneLinePerFault(Faults(Listing(without), listed));
    EXPECT_NE(faults.find("card upgrade dealer CUD_Comm: no shipped asset names it"), std::string::npos) << faults;
    auto withIt = listed;
    withIt["CUD_Comm"] = "a reason";
    EXPECT_EQ(OneLinePerFault(Faults(Listing(without), withIt)).find("CUD_Comm"), std::string::npos);
}
