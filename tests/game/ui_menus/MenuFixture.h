#pragma once
// The shipped game started headless to its title, in a save folder of its own, with helpers to
// press the menu's buttons with injected pointer events.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_menus/UIPanelCover.h"
#include "support/UiClicks.h"

class MenuTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        GameAPPGlobal::Clear();
        UrlOpener::Use(&recorder);
        logId = eng::Log::AddListener(
            [this](eng::LogLevel, const std::string& text, const std::string&) { lines.push_back(text); });
    }
    void TearDown() override {
        eng::Log::RemoveListener(logId);
        UrlOpener::Use(nullptr);
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }

    // The application starts (the first-launch tip already seen) and runs until the title shows.
    void LaunchToTitle() {
        Restart();
        GameAPPGlobal::Clear();
        if (GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::GameTipAmt) < 2)
            GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::GameTipAmt, 2);
        RegisterGameScenes();
        eng::Localization::SetCurrentLanguage("English");
        eng::SceneManager::LoadScene("BootScene");
        for (int i = 0; i < 600 && !(Cover() && Cover()->gameObject()->activeInHierarchy()); ++i) eng::Engine::Step();
        ASSERT_TRUE(Cover() && Cover()->gameObject()->activeInHierarchy()) << "the title never opened";
        // The chapter slides have tests of their own: a run started here goes on to its map.
        for (int chapter = 1; chapter <= 3; ++chapter)
            Profile()->Save<bool>("PPT_BeforeChapter_" + std::to_string(chapter), true);
        lines.clear();
    }

    static UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
    static UIPanelCover* Cover() { return Canvas() ? Canvas()->PanelCover.Get() : nullptr; }
    static UIPanelChooseCharactor* Choose() { return Canvas() ? Canvas()->PanelChooseCharactor.Get() : nullptr; }
    static GamePlayCtrl* Gpc() { return GamePlayCtrl::Existing(); }
    static GameProfileData* Profile() { return Gpc()->GetProfileData(); }
    static UIConfirm* Confirm() { return Canvas()->Confirm.Get(); }
    static bool Shown(eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool ConfirmShown() { return Shown(Confirm()); }
    static std::string OpenPanelName() {
        std::string names;
        for (auto& c : Canvas()->gameObject()->children())
            if (c->activeSelf() && c->GetComponent<UIPanel>() && c->name() != "UIPanelMain")
                names += (names.empty() ? "" : ",") + c->name();
        return names;
    }

    static eng::Vec2 CentreOf(eng::GameObject* go) { return UiCentreOf(go); }
    // A click of the mouse, or a touch: enter, press, release and leave.
    static void Tap(eng::GameObject* go, bool touch = false) {
        ASSERT_NE(go, nullptr);
        UiClickOrTap(go, touch);
    }
    static eng::GameObject* CoverButton(const std::string& name) {
        return Cover()->gameObject()->Find("MainMenuArea/" + name);
    }

    bool Logged(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> urls;
    // The addresses the title screen opens, recorded instead of opened.
    struct Recorder : UrlOpener {
        explicit Recorder(std::vector<std::string>* into) : to(into) {}
        std::vector<std::string>* to;
        bool Open(const std::string& url) override {
            to->push_back(url);
            return opens;
        }
        bool opens = true;
    } recorder{&urls};
    std::vector<std::string> lines;
    int logId = 0;
};

// A menu test drawn: a display of the phone's size opened before the base starts, and the
// screen saved as build/<preset>/screens/<name>.
template <class Base>
class MenuShotTest : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        std::filesystem::create_directories(CG_SCREENS_DIR);
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        eng::Display::Close();
    }
    static void Save(const char* name) {
        eng::Engine::StepFrames(2);
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/" + name));
    }
};

