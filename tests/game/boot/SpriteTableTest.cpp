#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "ShippedGame.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/UpgradeListDefConfSO.h"

// The sprite table (assets/SpriteTable.txt) against the sprites the game asks for. A sprite the
// table leaves out still works, as a labelled placeholder; the test lists those so that none is
// left out by accident, and fails only on a table the drawing script would refuse.
namespace {
namespace fs = std::filesystem;

// Path -> line number; bad lines are reported.
std::map<std::string, int> ReadTable(std::vector<std::string>& bad) {
    std::map<std::string, int> paths;
    std::ifstream in(fs::path(CG_TEST_ASSETS) / "SpriteTable.txt");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream words(line);
        std::vector<std::string> cols;
        for (std::string w; words >> w;) cols.push_back(w);
        if (cols.empty() || cols[0][0] == '#') continue;
        const std::string at = "line " + std::to_string(n) + ": ";
        if (cols.size() != 4)
            bad.push_back(at + "wants four columns");
        else if (cols[0].find(".png") != std::string::npos || cols[0].find("..") != std::string::npos)
            bad.push_back(at + "a resource path has no .png and stays under assets/");
        else if (!paths.emplace(cols[0], n).second)
            bad.push_back(at + cols[0] + " is already on line " + std::to_string(paths[cols[0]]));
    }
    return paths;
}

// Every text starting "Sprites/" in the shipped configuration and templates.
void CollectNamedInAssets(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.rfind("Sprites/", 0) == 0 && s.back() != '/') out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) CollectNamedInAssets(v, out);
    }
}

// The sprites the game builds from configuration keys, by the game's own rules.
void CollectFromConfiguration(std::set<std::string>& out) {
    for (auto& la : GameAPPGlobal::LegendArtifactLoader->Dict()) out.insert(la.second->GetIconPath());
    for (auto& item : GameAPPGlobal::ItemV3Loader->GetAllConfs()) out.insert("Sprites/UI/Item/" + item->Key);
    for (auto& c : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        out.insert(c.GetSpriteDirPath() + "Portrait");
        out.insert("Sprites/Actors/Player_" + c.CharactorCategoryKey + "/Portrait");
    }
    if (GameAPPGlobal::Conf_Talent)
        for (auto& t : GameAPPGlobal::Conf_Talent->UpgradeItems) {
            out.insert("Sprites/UI/Talent/" + t.NameKey);
            out.insert("Sprites/UI/Talent/" + t.NameKey + "_lock");
        }
    if (GameAPPGlobal::Conf_Achievements)
        for (auto& a : GameAPPGlobal::Conf_Achievements->AchDefineList) out.insert("Sprites/UI/Achievements/" + a.Key);
    for (auto& entry : fs::directory_iterator(fs::path(CG_TEST_ASSETS) / "Conf_HoldingStates")) {
        auto list = HSDefine_ListConf::LoadByPath("Conf_HoldingStates/" + entry.path().stem().string());
        if (!list) continue;
        for (auto& def : list->DefineList) {
            if (!def->InfoBase.ShouldShowIcon) continue;
            out.insert(list->IconDir + def->InfoBase.NameKey);
            out.insert("Sprites/BuffDebuff/" + def->InfoBase.NameKey);
        }
    }
}

// Sprites named by fixed rules of the card faces, the path map and the fight's markers.
void CollectFixed(std::set<std::string>& out) {
    for (const char* bg :
         {"card_attModel", "card_att", "card_attAdd", "card_tactic", "card_defAux", "card_ability", "card_sp"}) {
        out.insert(std::string("Sprites/UI/Card/") + bg);
        out.insert(std::string("Sprites/UI/Card/") + bg + "_lgd");
    }
    for (const char* icon :
         {"default_attModel", "default_att", "default_attAdd", "default_tactic", "default_defAux", "default_ability"})
        out.insert(std::string("Sprites/UI/Card/V3/ActIcons/") + icon);
    for (const char* icon : {"icon_attModel", "icon_att", "icon_tactic", "icon_defAux", "icon_ability"})
        out.insert(std::string("Sprites/UI/Card/V3/PropIcons/") + icon);
    for (const char* node : {"PMN_Fight", "PMN_Elite", "PMN_Boss", "PMN_CardStore", "PMN_CardStore_visited",
                             "PMN_Event", "PMN_LgdArtifactChest", "PMN_LgdArtifactStore", "PMN_MoneyChest", "PMN_Rest",
                             "PMN_Blacksmith", "PMN_Legacy", "PMN_Start", "PMN_Empty", "Unknown"})
        out.insert(std::string("Sprites/PathMapV3/") + node);
    for (int chapter = 1; chapter <= 3; ++chapter)
        out.insert("Sprites/PathMapV3/bg_default_chap" + std::to_string(chapter));
    for (const char* tip : {"WalkStepPoint", "Defense", "BrokenShield"})
        out.insert(std::string("Sprites/OnHeadTips/") + tip);
    for (const char* plan : {"Attack", "Defense", "BearCharge"}) out.insert(std::string("Sprites/EnemyPlan/") + plan);
    out.insert("Sprites/UI/MonsterHeadIcons/Unknown");
    out.insert("Sprites/Portraits/CHRTR_Unknown");
    out.insert("Sprites/Utils/TinyMan");
}
}  // namespace

TEST(SpriteTableTest, TableIsWellFormedAndListsTheSpritesItLeavesAsPlaceholders) {
    ShippedGame game;
    GameAPPGlobal::Init();

    std::vector<std::string> bad;
    const auto table = ReadTable(bad);
    EXPECT_TRUE(bad.empty()) << [&] {
        std::string all;
        for (auto& b : bad) all += b + "\n";
        return all;
    }();
    EXPECT_TRUE(table.count("Sprites/UI/Logo"));

    std::set<std::string> wanted;
    for (auto& entry : fs::recursive_directory_iterator(CG_TEST_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_discarded()) CollectNamedInAssets(j, wanted);
    }
    CollectFromConfiguration(wanted);
    CollectFixed(wanted);

    int missing = 0;
    for (auto& path : wanted)
        if (!table.count(path)) {
            std::cout << "[ no art   ] " << path << "\n";
            ++missing;
        }
    std::cout << "[ sprites  ] " << wanted.size() - missing << " of " << wanted.size()
              << " sprites the game asks for are in the table\n";
    // Drawn ahead of what names them yet (enemy templates, the player's body on the map), by folder.
    std::map<std::string, int> ahead;
    for (auto& [path, line] : table)
        if (!wanted.count(path)) ++ahead[path.substr(0, path.rfind('/'))];
    for (auto& [folder, count] : ahead) std::cout << "[ ahead    ] " << folder << "/: " << count << "\n";
}
