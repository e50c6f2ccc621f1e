// Every asset read through the game's loaders, and every key one asset or the code names resolved
// to the asset it names: characters to cards, items and artifacts; cards to states, related cards,
// templates and dealers; enemies to cards and states; fights to enemies and stages; encounters to
// their options, cards, items and artifacts; slides; dialogue bunches and their speakers; talents,
// ladder items, chaos options and achievements. The code's own keys come from scripts/code-keys.
// Each fault names the key and what names it; the keys left unresolved on purpose are listed in
// UnresolvedKeys.txt beside this file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/map/ManualStageConf.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenRecords.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/EncounterEventConfDefine.h"
#include "game/run/StoryPPTConfSO.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "support/ContentChecks.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

fs::path Checkout() { return fs::path(CG_TEST_ASSETS).parent_path(); }

// Fields of the configuration assets whose value is a class made by name.
const char* const kClassFields[] = {"ClassName",     "CardRefresherDealer", "CardUsableFilter", "PreviewHLZoneDealer",
                                    "LEClass",       "RuntimeDealerClass",  "DealerClassName"};

void CollectClasses(const json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_string())
                for (const char* f : kClassFields)
                    if (it.key() == f && !it.value().get<std::string>().empty())
                        out.push_back(it.value().get<std::string>());
            CollectClasses(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectClasses(e, out);
    }
}

// "kind key" pairs left unresolved on purpose, read from the list beside this test.
std::set<std::string> AllowedUnresolved() {
    std::set<std::string> out;
    std::ifstream in(Checkout() / "tests/game/content/UnresolvedKeys.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, key;
        if (words >> kind >> key) out.insert(kind + " " + key);
    }
    return out;
}

// A key the code names: its kind, the key and the place naming it.
struct CodeKey {
    std::string kind, key, where;
};

std::vector<CodeKey> ParseCodeKeys(const std::string& text) {
    std::vector<CodeKey> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto a = line.find('\t'), b = line.find('\t', a == std::string::npos ? a : a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

std::string RunCodeKeysScript() {
    const std::string cmd = "python3 \"" + (Checkout() / "scripts/code-keys").string() + "\" \"" + Checkout().string() + "\"";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

class ContentReferences : public ChapterContentCase {
protected:
    void SetUp() override {
        ChapterContentCase::SetUp();
        // Every enemy's cards join the enemy card index.
        for (const auto& name : eng::Resources::ListFolder("Prefabs/Enemies")) {
            auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + name);
            if (!enemy) {
                faults.push_back("enemy template Prefabs/Enemies/" + name);
                continue;
            }
            enemies.push_back(enemy);
            loader->LoadCardsOfEnemy(enemy->NameKey);
        }
    }

    bool IsCard(const std::string& key) const { return loader->Dict.count(key) || loader->EnemyCardsDict.count(key); }
    static bool IsTemplateOrFolder(const std::string& path) {
        return TemplateProtoCache::Exists(path) || fs::is_directory(fs::path(CG_TEST_ASSETS) / path);
    }

    // The earlier state layer describes its states in an asset of its own, apart from the lists.
    static bool EarlierLayerState(const std::string& key) {
        static const ActorHoldingStateInfoConfSO conf = [] {
            ActorHoldingStateInfoConfSO c;
            if (auto raw = eng::Resources::LoadJson("ActorHoldingStateInfoConf")) from_json(*raw, c);
            return c;
        }();
        return conf.GetInfoByNameKey(key) != nullptr;
    }

    // Whether every shipped language holds a text whose key the stem begins ("name_chapter_" + n).
    static bool TextStemInEveryLanguage(const std::string& stem) {
        static const auto tables = [] {
            std::vector<json> out;
            for (const char* language : kShippedLanguages) {
                std::ifstream in(fs::path(CG_TEST_ASSETS) / "Localization" / (std::string(language) + ".json"));
                out.push_back(in ? json::parse(in, nullptr, false) : json());
            }
            return out;
        }();
        for (const auto& table : tables) {
            if (!table.is_object()) return false;
            const auto& keys = table.get_ref<const json::object_t&>();
            auto at = keys.lower_bound(stem);
            if (at == keys.end() || !at->first.starts_with(stem)) return false;
        }
        return true;
    }

    // Whether a key of that kind names a loaded asset.
    bool Resolves(const std::string& kind, const std::string& key) const {
        if (kind == "state") return StateInAnyList(key) || EarlierLayerState(key);
        if (kind == "card") return IsCard(key);
        if (kind == "artifact") return GameAPPGlobal::LegendArtifactLoader->GetDefine(key, false) != nullptr;
        if (kind == "item") return GameAPPGlobal::ItemV3Loader->GetDefine(key, false) != nullptr;
        if (kind == "achievement") return GameAPPGlobal::Conf_Achievements->GetAchievementDefine(key) != nullptr;
        if (kind == "chaos") return GameAPPGlobal::Conf_Chaos->GetDefineByKey(key) != nullptr;
        if (kind == "slide") return GameAPPGlobal::Conf_StoryPPT->GetPPTDefByKey(key) != nullptr;
        if (kind == "bunch") return GameAPPGlobal::Conf_DialogBunch->IsThisBunchDefValid(key);
        if (kind == "template") return IsTemplateOrFolder(key);
        if (kind == "talent") return GameAPPGlobal::Conf_Talent->GetDefineByKey(key) != nullptr;
        if (kind == "class") return ObjectMaker::IsRegistered(key);
        if (kind == "text") return MissingTexts({key}).empty();
        if (kind == "textstem") return TextStemInEveryLanguage(key);
        if (kind == "stage") {
            const auto text = eng::Resources::LoadText(key);
            return text && !ManualStageConf::FindUnreadable(*text);
        }
        if (kind == "ladder") {
            // A key ending in "Chap" is completed with the chapter's number.
            if (key.ends_with("Chap"))
                return Resolves(kind, key + "1") && Resolves(kind, key + "2") && Resolves(kind, key + "3");
            for (const auto& level : GameAPPGlobal::Conf_DifficultyV2->DifficultyLevels)
                for (const auto& item : level.RelDiffV2ItemList)
                    if (item.Key == key) return true;
            return false;
        }
        return false;
    }
    // One fault unless the key resolves or is on the list of keys left unresolved on purpose.
    void Need(const std::string& kind, const std::string& key, const std::string& who) {
        if (key.empty() || Resolves(kind, key) || allowed.count(kind + " " + key)) return;
        faults.push_back(who + ": " + kind + " " + key);
    }
    void NeedClassesOf(const json& raw, const std::string& who) {
        std::vector<std::string> classes;
        CollectClasses(raw, classes);
        for (const auto& c : classes) Need("class", c, who);
    }
    void NeedNameKeys(const json& j, const std::string& who) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "NameKey" && it.value().is_string()) Need("text", it.value().get<std::string>(), who);
                NeedNameKeys(it.value(), who);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) NeedNameKeys(e, who);
        }
    }
    void NeedClassesOfAsset(const std::string& resourcePath, const std::string& who) {
        if (auto raw = eng::Resources::LoadJson(resourcePath)) NeedClassesOf(*raw, who);
    }
    // What one card names: its states, related cards, carrier and tile animation, and classes.
    void WalkCard(const std::string& key, const CardV3Define& card, const std::map<std::string, std::string>& paths) {
        for (const auto& pv : card.GetHoldingStates()) Need("state", pv.KeyName, key);
        for (const auto& pv : card.GetAbilityHoldingStates()) Need("state", pv.KeyName, key);
        for (const auto* rels : {&card.Base.RelCardsInfo, &card.Base.OvUpRelCardsInfo})
            for (const auto& rel : *rels) Need("card", rel.Key, key + " (related)");
        const auto& zones = card.OvActContainerAndZones;
        Need("template", "Prefabs/ActionEffectContainers/" + zones.ContainerPrafabName, key);
        Need("template", "Prefabs/ActionAnimEffectOnTile/" + zones.ActAnimEffectOnTilePrafabName, key);
        if (auto at = paths.find(key); at != paths.end()) NeedClassesOfAsset(at->second, key);
    }
    // Every configuration asset of a folder, its subfolders included, by resource path.
    static std::map<std::string, std::string> AssetPaths(const std::string& folder) {
        std::map<std::string, std::string> out;
        const fs::path root(CG_TEST_ASSETS);
        for (auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.path().extension() == ".json")
                out[e.path().stem().string()] = fs::relative(e.path(), root).replace_extension().generic_string();
        return out;
    }

    // Every asset walked; the faults left in `faults`.
    void WalkAllAssets() {
        // Characters: starting and library cards, items and artifacts.
        for (const auto& d : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
            const std::string& who = d.CharactorNameKey;
            for (const auto* list : {&d.InitCards, &d.BlackCardsInLib, &d.AdditionCardsInLib})
                for (const auto& k : *list) Need("card", k, who);
            for (const auto* list : {&d.InitItems, &d.BlackItemsInLib, &d.AdditionItemsInLib})
                for (const auto& k : *list) Need("item", k, who);
            for (const auto* list : {&d.InitLA, &d.BlackLAInLib, &d.AdditionLAInLib})
                for (const auto& k : *list) Need("artifact", k, who);
        }
        // The names templates give their things (a killer's name on the game-over screen).
        const fs::path root(CG_TEST_ASSETS);
        for (auto& e : fs::recursive_directory_iterator(root / "Prefabs"))
            if (e.path().extension() == ".json") {
                const auto path = fs::relative(e.path(), root).replace_extension().generic_string();
                if (auto raw = eng::Resources::LoadJson(path)) NeedNameKeys(*raw, path);
            }
        // Cards, the enemies' as well.
        const auto cardPaths = AssetPaths("Conf_CardV3");
        for (const auto& [key, card] : loader->Dict) WalkCard(key, *card, cardPaths);
        for (const auto& [key, card] : loader->EnemyCardsDict) WalkCard(key, *card, cardPaths);
        // Enemies: their cards, talents and what they leave on death.
        CardV3ConfLoader shared;
        shared.Init();
        for (Enemy* e : enemies) {
            for (const auto& k : e->CardKeysForAI) Need("card", k, e->NameKey);
            // The fight reads an enemy's cards from its own folder and the shared one alone, so a
            // card another enemy's folder holds is missing whenever that enemy is not on the board.
            CardV3ConfLoader alone = shared;
            alone.LoadCardsOfEnemy(e->NameKey);
            for (const auto& k : e->CardKeysForAI)
                if (!k.empty() && IsCard(k) && !alone.EnemyCardsDict.count(k))
                    faults.push_back(e->NameKey + ": card " + k + " is in neither its own card folder nor the shared one");
            for (const auto& t : e->TalentBuffList) Need("state", t.KeyName, e->NameKey);
            Need("template", e->OnDeadBornOFTPath, e->NameKey);
        }
        // The state lists' dealers, items' and artifacts' classes.
        for (const char* path : kStateLists) NeedClassesOfAsset(path, path);
        for (const auto& [key, path] : AssetPaths("Conf_Items")) NeedClassesOfAsset(path, key);
        for (const auto& [key, path] : AssetPaths("Conf_LegendArtifacts")) NeedClassesOfAsset(path, key);
        // Fights of every chapter: their enemies and the hand-made stages they draw, read by the
        // stage reader.
        eng::GameObject* ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
        ASSERT_NE(ctrl, nullptr);
        auto* confs = ctrl->GetComponent<NormalModeConfMGR>();
        ASSERT_NE(confs, nullptr);
        for (int chapter = 1; chapter <= 3; ++chapter)
            for (ConfStageFight* f : FightsOfChapter(*confs, chapter)) {
                for (const auto* list : {&f->EnemyConfs, &f->BonusEnemyConfs})
                    for (const StageEnemyConf& e : *list) Need("template", "Prefabs/Enemies/" + e.EnemyName, f->ConfName());
                for (const auto& stage : f->ManualStageKeys)
                    Need("stage", "ManualStages/Ch_" + std::to_string(chapter) + "/" + stage.KeyStr, f->ConfName());
            }
        eng::DestroyImmediate(ctrl);
        // Encounters: the cards, items and artifacts their options show, the option dealers and effects.
        for (const auto& [name, path] : AssetPaths("Conf_Encounter")) {
            auto enc = GameAPPGlobal::EncounterLoader->GetByKey(name);
            auto raw = eng::Resources::LoadJson(path);
            if (!raw) continue;
            const std::string key = raw->value("EncounterKey", name);
            if (!GameAPPGlobal::EncounterLoader->GetByKey(key)) {
                faults.push_back(path + ": encounter " + key + " not loaded");
                continue;
            }
            enc = GameAPPGlobal::EncounterLoader->GetByKey(key);
            Need("card", enc->EnctrCardToShow, key);
            for (const auto& o : enc->Options) {
                if (o.OptionKey.empty()) faults.push_back(key + ": an option without a key");
                Need("card", o.CardToShow, o.OptionKey);
                Need("item", o.ItemToShow, o.OptionKey);
                Need("artifact", o.LAToShow, o.OptionKey);
            }
            NeedClassesOf(*raw, key);
        }
        // Slides and dialogue bunches: every page and line has a text, every line a speaker.
        for (const auto& ppt : GameAPPGlobal::Conf_StoryPPT->PPTDefines) {
            if (ppt.Pages.empty()) faults.push_back("slide " + ppt.NameKey + ": no page");
            for (const auto& page : ppt.Pages)
                if (page.TxtKey.empty()) faults.push_back("slide " + ppt.NameKey + ": a page without a text");
        }
        for (const auto& bunch : GameAPPGlobal::Conf_DialogBunch->DialogBunchDefList) {
            if (bunch.Dialogs.empty()) faults.push_back("bunch " + bunch.Key + ": no line");
            for (const auto& line : bunch.Dialogs)
                if (line.CharactorKey().empty()) faults.push_back("bunch " + bunch.Key + ": no speaker in " + line.ContentKey);
        }
        // Talents lead to talents; ladder items, chaos options and achievements carry keys.
        for (const auto& t : GameAPPGlobal::Conf_Talent->UpgradeItems)
            for (const auto& next : t.LinkNextKeys) Need("talent", next, t.NameKey);
        for (const auto& level : GameAPPGlobal::Conf_DifficultyV2->DifficultyLevels)
            for (const auto& item : level.RelDiffV2ItemList)
                if (item.Key.empty()) faults.push_back("ladder: an item without a key");
        for (const auto& c : GameAPPGlobal::Conf_Chaos->ChaosOptionList)
            if (c.Key.empty()) faults.push_back("chaos: an option without a key");
        for (const auto& a : GameAPPGlobal::Conf_Achievements->AchDefineList)
            if (a.Key.empty()) faults.push_back("achievements: one without a key");
    }

    // The keys the code names, each resolved by its kind; the built families expanded here.
    void WalkCodeKeys(const std::vector<CodeKey>& keys) {
        for (const auto& k : keys) Need(k.kind, k.key, k.where);
        // Keys the code builds: the slides before each chapter, the first dialogue on entering the
        // second and third, the first story of a death.
        for (int chapter = 1; chapter <= 3; ++chapter)
            Need("slide", "PPT_BeforeChapter_" + std::to_string(chapter), "game/run/NormalModeCtrl.cpp (built)");
        for (int chapter = 2; chapter <= 3; ++chapter)
            Need("bunch", "Chap" + std::to_string(chapter) + "_d1", "game/run/PathMapV3Ctrl.cpp (built)");
        Need("bunch", "Die_1", "game/ui_run/UIDeadSpace.cpp (built)");
        for (const char* cls : {"Warrior_Defense", "Warrior_Berserker", "Wizard_Fire", "Wizard_Lightning", "Trickster_FS"})
            Need("bunch", std::string("Class_") + cls, "game/run/PathMapV3Ctrl.cpp (built)");
    }

    std::vector<Enemy*> enemies;
    std::set<std::string> allowed = AllowedUnresolved();
};

}  // namespace

TEST_F(ContentReferences, EveryKeyAnAssetNamesResolvesAndNothingLogsAnError) {
    WalkAllAssets();
    EXPECT_GT(enemies.size(), 40u);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST_F(ContentReferences, EveryKeyTheCodeNamesResolves) {
    const auto keys = ParseCodeKeys(RunCodeKeysScript());
    ASSERT_GT(keys.size(), 300u) << "scripts/code-keys gave too little";
    std::set<std::string> kinds;
    for (const auto& k : keys) kinds.insert(k.kind);
    for (const char* kind : {"state", "card", "artifact", "item", "achievement", "bunch", "template", "text", "textstem"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    WalkCodeKeys(keys);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// A key the allow-list holds is one the check still finds: none of them resolves today, so the
// list only shrinks.
TEST_F(ContentReferences, TheAllowListHoldsOnlyKeysThatStillFail) {
    for (const auto& entry : allowed) {
        const auto space = entry.find(' ');
        EXPECT_FALSE(Resolves(entry.substr(0, space), entry.substr(space + 1))) << entry << " resolves: take it off the list";
    }
}

// Taking away an asset something names makes the check name the key and who names it.
TEST_F(ContentReferences, AMissingAssetIsNamedWithWhatNamesIt) {
    const auto* hero = GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_FALSE(hero->InitCards.empty());
    const std::string card = hero->InitCards.front();
    loader->Dict.erase(card);
    const std::string bunch = "TutorialFinish";
    auto& bunches = GameAPPGlobal::Conf_DialogBunch->DialogBunchDefList;
    const auto kept = bunches;
    std::erase_if(bunches, [&](const DialogBunchDef& b) { return b.Key == bunch; });
    WalkAllAssets();
    WalkCodeKeys(ParseCodeKeys("bunch\t" + bunch + "\tgame/run/PathMapV3Ctrl.cpp:335\n"
                               "state\ths_noSuchState\tgame/x.cpp:1\n"
                               "text\ttip_noSuchText\tgame/x.cpp:2\n"
                               "textstem\tnoSuchStem_\tgame/x.cpp:3\n"
                               "textstem\tname_chapter_\tgame/x.cpp:4\n"));
    bunches = kept;
    const std::string all = OneLinePerFault(faults);
    EXPECT_NE(all.find("Warrior_Hero: card " + card), std::string::npos) << all;
    EXPECT_NE(all.find("game/run/PathMapV3Ctrl.cpp:335: bunch " + bunch), std::string::npos) << all;
    EXPECT_NE(all.find("game/x.cpp:1: state hs_noSuchState"), std::string::npos) << all;
    EXPECT_NE(all.find("game/x.cpp:2: text tip_noSuchText"), std::string::npos) << all;
    EXPECT_NE(all.find("game/x.cpp:3: textstem noSuchStem_"), std::string::npos) << all;
    EXPECT_EQ(all.find("game/x.cpp:4"), std::string::npos) << all;
    GameAPPGlobal::Clear();
}
