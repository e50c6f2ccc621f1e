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
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/EncounterEventConfDefine.h"
#include "game/run/StoryPPTConfSO.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_run/UIActorDialog.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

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

// The sprites the screens a player meets first load, each with where it shows: the class and
// character pages, the death screen, each character's body, the story slides, the dialogue
// portraits of every speaker, each encounter's own picture, the traps of the dark fights, the
// icons of the cards in hand, the deck panel's badge and the enemy actions' areas.
std::map<std::string, std::string> ScreenSprites() {
    std::map<std::string, std::string> out;
    const std::string choose = "Sprites/UI/CharactorChoose/";
    for (auto& c : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        out.emplace(choose + c.CharactorNameKey, "character " + c.CharactorNameKey + ", chosen and on the death screen");
        out.emplace(choose + c.CharactorNameKey + "_static", "character " + c.CharactorNameKey + ", not chosen");
        out.emplace(c.GetBodySpritePath(), "body of " + c.CharactorNameKey + " on the board");
        out.emplace(choose + c.CharactorCategoryKey + "_BigBG", "class page " + c.CharactorCategoryKey);
        out.emplace(UIChooseMainClass::OptionPicturePath(c.CharactorCategoryKey),
                    "class option " + c.CharactorCategoryKey);
    }
    for (auto& show : GameAPPGlobal::Conf_StoryPPT->PPTDefines)
        for (auto& page : show.Pages)
            if (!page.ImgFileName.empty()) out.emplace("Sprites/StoryPPT/" + page.ImgFileName, "slide of " + show.NameKey);
    eng::GameObject* probe = eng::GameObject::Create("PortraitProbe");
    for (auto& bunch : GameAPPGlobal::Conf_DialogBunch->DialogBunchDefList)
        for (auto& line : bunch.Dialogs) {
            const std::string speaker = line.CharactorKey();
            const std::string where = "speaker \"" + speaker + "\" of " + line.ContentKey;
            if (speaker.find("Enemy_") == std::string::npos) {
                out.emplace(UIActorDialog::PortraitPath(speaker), where);
            } else if (auto sprite = UIDialogCtrl::EnemyPortrait(speaker, probe)) {
                out.emplace(sprite->path(), where);
            } else {
                out.emplace(UIActorDialog::PortraitPath(speaker), where);
            }
        }
    eng::DestroyImmediate(probe);
    for (auto& [key, enc] : GameAPPGlobal::EncounterLoader->dict)
        out.emplace("Sprites/UI/Encounter/" + enc->GetImgName(), "encounter " + key);
    for (const char* trap : {"Trap_BlackGas", "Trap_BrokenFloor"})
        out.emplace(std::string("Sprites/OnMapThings/") + trap, "a trap of the dark fights");
    // The hand: an attack model or a special card shows its own icon, not its kind's one for all.
    for (auto& [key, card] : GameAPPGlobal::CardV3Loader->Dict) {
        const auto& b = card->Base;
        if ((b.MainType == ECardMainType::Attack && b.SubType == ECardSubType::Model) || b.MainType == ECardMainType::SP)
            out.emplace("Sprites/UI/Card/V3/ActIcons/" + key, "icon of card " + key);
    }
    // The deck panel's class badge.
    for (auto& c : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines)
        out.emplace(PlayerCharactorDefine::ClassPortraitPath(c.CharactorCategoryKey), "deck badge " + c.CharactorCategoryKey);
    // The enemy detail's action areas: every frame of each area's animation.
    for (auto& entry : fs::directory_iterator(fs::path(CG_TEST_ASSETS) / "Prefabs/UI/ActArea")) {
        std::ifstream in(entry.path());
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) continue;
        for (const auto& comp : j.value("components", nlohmann::json::array()))
            for (const auto& anim : comp["fields"].value("AnimDefList", nlohmann::json::array()))
                for (int i = 0; i < anim.value("FrameCount", 0); ++i)
                    out.emplace(anim.value("FramePrefix", "") + "_" + std::to_string(i),
                                "action area " + entry.path().stem().string());
    }
    return out;
}

// Drawn with the font: the script writes its list of what it drew.
bool SpritesWereDrawn() { return fs::exists(fs::path(CG_TEST_ASSETS) / "Sprites" / ".made"); }
}  // namespace

// The first screens show pictures: each sprite they load has a line of the table, and once the
// build drew the table each one loads as a picture rather than the labelled placeholder (a glyph
// the font lacks leaves it one).
TEST(SpriteTableTest, ScreensAPlayerMeetsFirstShowNoPlaceholder) {
    ShippedGame game;
    GameAPPGlobal::Init();
    ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines && GameAPPGlobal::Conf_StoryPPT &&
                GameAPPGlobal::Conf_DialogBunch && GameAPPGlobal::EncounterLoader);
    std::vector<std::string> bad;
    const auto table = ReadTable(bad);
    const auto wanted = ScreenSprites();
    EXPECT_GT(wanted.size(), 60u) << "every character, slide, speaker and encounter is walked";
    const bool drawn = SpritesWereDrawn();
    std::string missing;
    for (auto& [path, where] : wanted) {
        if (!table.count(path))
            missing += path + " (" + where + "): no line in the sprite table\n";
        else if (drawn && eng::Sprite::Load(path)->isPlaceholder())
            missing += path + " (" + where + "): not drawn, the placeholder shows\n";
    }
    EXPECT_TRUE(missing.empty()) << missing;
}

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
