#pragma once
// The application started headless (the game-wide controller, its UI root and the dialogue
// player on it), with dialogue lines of its own: the shipped English table plus the texts of
// these tests, read from a folder of their own and kept while the assets root is the shipped
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/Audio.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/RunFixture.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/TextTypeWriter.h"
#include "game/ui_run/UIActorDialog.h"
#include "game/ui_run/UIDialogCtrl.h"

class DialogTest : public RunTest {
protected:
    void SetUp() override {
        RegisterGameComponents();  // the UI root's screens and the player among them
        RunTest::SetUp();
        UseTexts();
        ASSERT_NE(Canvas(), nullptr);
        ASSERT_NE(Dialog(), nullptr) << "the UI root has no dialogue player";
        ASSERT_NE(GameAPPGlobal::Conf_DialogBunch, nullptr);
        AddBunch("OneLine", {"t_p_hello"});
        AddBunch("Trade", {"t_p_hello", "t_c_offer", "t_p_thanks"});
        AddBunch("Second", {"t_c_offer"});
        AddBunch("Empty", {});
        AddBunch("Dragon", {"t_B0D_roar"});
        AddBunch("Unknown", {"t_u_who"});
        AddBunch("BlankLine", {"t_p_blank", "t_p_hello"});
        eng::Engine::StepFrames(15);  // past the first bip interval of game time
    }

    // Texts of the tests on top of the shipped English table.
    void UseTexts() {
        const auto root = dir / "texts";
        std::filesystem::create_directories(root / "Localization");
        auto english = eng::Resources::LoadJson("Localization/English").value_or(nlohmann::json::object());
        const std::map<std::string, std::string> texts = {
            {"t_p_hello", "Hi, you."},
            {"t_c_offer", "Care to trade? My cards are the finest this side of the river, friend."},
            {"t_p_thanks", "Thanks."},
            {"t_B0D_roar", "Leave my mountain!"},
            {"t_u_who", "Who goes there?"},
            {"t_p_blank", ""},
        };
        for (auto& [k, v] : texts) english[k] = v;
        std::ofstream(root / "Localization/English.json") << english.dump();
        nlohmann::json japanese = nlohmann::json::object();
        for (auto& [k, v] : texts) japanese[k] = v;
        std::ofstream(root / "Localization/Japanese.json") << japanese.dump();
        std::ofstream(root / "Localization/Languages.json")
            << R"({"Languages": [{"Name": "English", "Code": "en", "Font": "Latin"},
                                 {"Name": "Japanese", "Code": "ja", "Font": "CJK"}]})";
        eng::Resources::SetRoot(root);
        eng::Localization::Reload();
        eng::Localization::SetCurrentLanguage("English");  // reads the tables now
        eng::Resources::SetRoot(CG_TEST_ASSETS);
    }
    void TearDown() override {
        eng::Localization::Reload();
        RunTest::TearDown();
    }

    static void AddBunch(const std::string& key, const std::vector<std::string>& lines) {
        DialogBunchDef bunch;
        bunch.Key = key;
        for (auto& l : lines) bunch.Dialogs.push_back(DialogDef{l});
        GameAPPGlobal::Conf_DialogBunch->DialogBunchDefList.push_back(bunch);
    }

    static UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
    static UIDialogCtrl* Dialog() { return Canvas() ? Canvas()->DialogCtrl.Get() : nullptr; }
    static UIActorDialog* PlayerBox() { return Dialog()->PlayerDialogUI.Get(); }
    static UIActorDialog* OtherBox() { return Dialog()->NonePlayerDialogUI.Get(); }
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static eng::Vec2 CentreOf(const eng::Component* c) {
        eng::Rect r = eng::RectTransform::Of(c->gameObject())->canvasRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // The advance input: a click of the dialogue's input area.
    static void Tap() {
        auto* area = Dialog()->gameObject()->FindComponent<eng::Button>(Dialog()->InputAreaPath);
        ASSERT_NE(area, nullptr);
        area->onClick.Invoke();
    }
    // Frames until the typewriter of the box has completed its page (bounded).
    static void StepUntilPageDone(TextTypeWriter* w, int limit = 600) {
        for (int i = 0; i < limit && w->isInPlayAnim; ++i) eng::Engine::Step();
    }
};
