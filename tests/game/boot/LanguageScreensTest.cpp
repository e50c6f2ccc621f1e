// The screens a player meets first, in each of the four languages chosen as the options choose
// one: the title, the class and character pages, a story slide, a dialogue, the path map, an
// encounter and a fight, each drawn on the headless screen and written to
// build/<preset>/screens/<screen>_<language>.png. No text shown on them is a key: none misses its
// table (the service's warning) and none reads as a key of the English table or has a key's form.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "BootToMainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameScenes.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "game/ui_run/UIPanelStory.h"
#include "support/UiClicks.h"

namespace {
namespace fs = std::filesystem;

struct Language {
    const char* name;
    const char* suffix;
};
const Language kLanguages[] = {{"English", "en"}, {"ChineseS", "zh_cn"}, {"ChineseT", "zh_tw"}, {"Japanese", "ja"}};

class LanguageScreensTest : public PersistenceTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        std::ifstream in(fs::path(CG_TEST_ASSETS) / "Localization" / "English.json");
        const auto english = nlohmann::json::parse(in);
        for (const auto& [key, text] : english.items()) englishKeys.insert(key);
    }
    void TearDown() override {
        if (logId) eng::Log::RemoveListener(logId);
        eng::Display::Close();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
        eng::Log::SetStderrEnabled(true);
    }

    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Engine::Step(1.0f / 30);
    }
    template <class Done>
    static bool StepUntil(Done done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    // The screen drawn and saved; every text it shows is read for keys.
    void ShotAndRead(const std::string& screen) {
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + screen + "_" + GetParam().suffix + ".png";
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path)) << path;
        std::printf("%s\n", path.c_str());
        static const std::regex keyForm(R"(^[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+$)");
        for (eng::Text* t : eng::SceneManager::FindObjectsOfType<eng::Text>()) {
            if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
            if ((englishKeys.count(t->text) && eng::Localization::Translate(t->text) != t->text) ||
                std::regex_match(t->text, keyForm))
                keysShown.insert(screen + ": " + t->gameObject()->name() + " shows \"" + t->text + "\"");
        }
        for (const std::string& w : missing) keysShown.insert(screen + ": " + w);
        missing.clear();
    }

    std::set<std::string> englishKeys, keysShown;
    std::vector<std::string> missing;
    int logId = 0;
};

TEST_P(LanguageScreensTest, TheFirstScreensOfARunShowNoKey) {
    const std::string language = GetParam().name;
    std::filesystem::create_directories(CG_SCREENS_DIR);
    UseSaveDir(language);
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_Language, language);

    GamePlayCtrl* ctrl = BootToMainScene([this] { Restart(); }, 31);
    ASSERT_NE(ctrl, nullptr) << "the main scene loads";
    ASSERT_EQ(eng::Localization::CurrentLanguage(), language);
    eng::Log::SetStderrEnabled(false);
    logId = eng::Log::AddListener([this](eng::LogLevel, const std::string& text, const std::string&) {
        if (text.find(" translation for the key ") != std::string::npos) missing.push_back(text);
    });
    UIGameCanvas* canvas = Canvas();
    ASSERT_TRUE(canvas && canvas->PanelCover);
    ASSERT_TRUE(StepUntil([&] { return Shown(canvas->PanelCover.Get()); }));
    Step(90);  // the title has faded in
    ShotAndRead("title");

    // New Game: the class page, then the hero's page.
    ctrl->GetProfileData()->SetFinishedTutorialStage();
    UiClickOrTap(canvas->PanelCover->gameObject()->Find("MainMenuArea/BtnNewGame"), false);
    Step(2);
    if (UIConfirm* ask = canvas->Confirm.Get(); Shown(ask) && ask->TxtCancel) {
        UiClickOrTap(ask->TxtCancel->gameObject()->parent(), false);
        Step(2);
    }
    UIPanelChooseCharactor* choose = canvas->PanelChooseCharactor.Get();
    ASSERT_TRUE(Shown(choose) && Shown(choose->ChooseMainClass.Get()));
    Step(20);
    ShotAndRead("choose_class");
    UiClickOrTap(choose->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"), false);
    UIChooseSubClass* page = choose->ChooseSubClass.Get();
    ASSERT_TRUE(Shown(page));
    for (auto& o : page->CharacerOptionList)
        if (o && o->CharacterDefine && o->CharacterDefine->CharactorNameKey == "Warrior_Hero") {
            UiClickOrTap(o->gameObject(), false);
            break;
        }
    ASSERT_TRUE(page->GetSelectedCharacterDefine());
    Step(20);
    ShotAndRead("choose_warrior_hero");

    // The run opens on chapter one's story slides.
    UiClickOrTap(page->GOBtnNext.Get(), false);
    ASSERT_TRUE(StepUntil([&] { return Shown(canvas->PanelStory.Get()); })) << "no story slides";
    Step(45);
    ShotAndRead("story");
    NormalModeCtrl* run = nullptr;
    auto onMap = [&] {
        run = ctrl->ModeNormalCtrl.Get();
        return ctrl->IsReadyToPlay && run && run->PathMapV3 && run->PathMapV3->CanMove() &&
               !Shown(canvas->PanelStory.Get());
    };
    for (int i = 0; i < 60 && !onMap(); ++i) {
        if (Shown(canvas->PanelStory.Get())) canvas->PanelStory->PlayNextPage();
        Step(10);
    }
    ASSERT_TRUE(onMap()) << "the slides lead to the path map";
    Step(30);
    ShotAndRead("map");

    // A dialogue on the map: the witch's first chat, with her portrait.
    bool talked = false;
    UIDialogCtrl::StartOnCanvas("Chat_Witch_1", [&talked] { talked = true; });
    Step(120);  // the first line written out
    ASSERT_TRUE(canvas->DialogCtrl && canvas->DialogCtrl->IsPlaying());
    ShotAndRead("dialogue");
    for (int i = 0; i < 40 && !talked; ++i) {
        if (eng::GameObject* area = canvas->DialogCtrl->gameObject()->Find(canvas->DialogCtrl->InputAreaPath);
            area && area->activeInHierarchy())
            UiClickOrTap(area, false);
        Step(10);
    }
    EXPECT_TRUE(talked);

    // An encounter: chapter one's spring, left by its rest.
    auto spring = GameAPPGlobal::EncounterLoader->GetByKey("ecnt_c1_spring");
    ASSERT_NE(spring, nullptr);
    bool ended = false;
    UIPanelEventDialog::ShowOnCanvas(*spring, spring->EnctrCardToShow, [&ended] { ended = true; });
    UIPanelEventDialog* encounter = UIPanelEventDialog::OnCanvas();
    ASSERT_TRUE(Shown(encounter));
    Step(30);
    ShotAndRead("encounter");
    for (auto& row : encounter->AllOptions)
        if (row && row->Data.OptionKey == "ecnt_c1_spring_op3") UiClickOrTap(row->gameObject(), false);
    ASSERT_TRUE(StepUntil([&] { return ended; }, 60));
    // Opened without its node, the encounter leaves the map locked as a node does until it finishes.
    PathMapV3Ctrl* map = run->PathMapV3.Get();
    map->SetCanMove(true);
    Step(30);

    // The first fight a click on a fight node opens.
    PathMapV3Node* first = nullptr;
    for (Crdnt c : map->GetFightNodeCrdnts())
        if (PathMapV3Node* node = map->GetNode(c);
            !first && node && node->Data && node->CanVisit && node->Data->ClassName() == "PMN_Fight")
            first = node;
    ASSERT_NE(first, nullptr);
    map->OnNodeClick(*first);
    ASSERT_TRUE(StepUntil([&] { return ctrl->FTStage.Get() != nullptr; }, 240));
    Step(120);
    ShotAndRead("fight");

    EXPECT_TRUE(keysShown.empty()) << language << ":\n" << ::testing::PrintToString(keysShown);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
