#pragma once
// The award screens' run on chapter 1's path map with the game canvas (and so the encounter
// dialog) on the headless screen, encounters of the tests' own, a recording run effect and a dealer, and
// pointer helpers for the rows and their preview icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AwardFixture.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/cards/CardTileEffects.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/run/EncounterConfLoader.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "support/UiClicks.h"

// Appends its parameter to a shared record when run.
class LE_TestRecord : public LogicEffect {
public:
    static inline std::vector<std::string> record;
    std::string p;
    void ParseParamsStr(const std::string& s) override { p = s; }
    void RunEffect() override { record.push_back(p); }
};

// Rewrites the option text and names a card at run time.
class EORD_TestDealer : public EncounterOptionRuntimeDealer {
public:
    static inline int made = 0;
    void DealAtRuntime() override { ++made; }
    std::string DealOptionDispText(const std::string& txt) override { return "<" + txt + ">"; }
    std::string GetRTCardToShow() override { return param.StrParam; }
};

class EncounterTest : public AwardTest {
protected:
    using Rule = EEOptionValidRules::ERuleProp;

    void SetUp() override {
        AwardTest::SetUp();
        RegisterLogicEffectTables();  // the run effects the shipped options name
        CardTileEffects::Use(&LogicEffectTileEffects());
        ObjectMaker::Register<LogicEffect, LE_TestRecord>("LE_TestRecord");
        ObjectMaker::Register<EncounterOptionRuntimeDealer, EORD_TestDealer>("EORD_TestDealer");
        LE_TestRecord::record.clear();
        EORD_TestDealer::made = 0;
        ASSERT_NE(Dialog(), nullptr) << "the UI root has no encounter dialog";
    }

    static UIPanelEventDialog* Dialog() {
        auto* canvas = UIGameCanvas::Existing();
        return canvas ? canvas->PanelEventDialog.Get() : nullptr;
    }
    static bool Open() { return Dialog() && Dialog()->gameObject()->activeInHierarchy(); }
    static UIEventDialogOption* Row(size_t i) {
        return i < Dialog()->AllOptions.size() ? Dialog()->AllOptions[i].Get() : nullptr;
    }

    static EncounterEventOptionConfDefine Option(const std::string& key, std::vector<EEOptionValidRules> rules = {},
                                                 std::vector<std::string> records = {}) {
        EncounterEventOptionConfDefine o;
        o.OptionKey = key;
        o.ValidRules = std::move(rules);
        for (auto& r : records) o.FixedToRunResults.push_back({"LE_TestRecord", r});
        return o;
    }
    static EEOptionValidRules R(Rule prop, int atLeast, std::string str = {}) {
        EEOptionValidRules r;
        r.RuleProp = prop;
        r.AtLeastVal = atLeast;
        r.StrVal = std::move(str);
        return r;
    }
    static EEOptionResEffConfDefine Res(const std::string& cls, const std::string& p) { return {cls, p}; }

    // An encounter of the tests' own, entered in the loader so effects can chain to it.
    static std::shared_ptr<EncounterEventConfDefine> AddEncounter(const std::string& key,
                                                                  std::vector<EncounterEventOptionConfDefine> options) {
        auto e = std::make_shared<EncounterEventConfDefine>();
        e->EncounterKey = key;
        e->Options = std::move(options);
        GameAPPGlobal::EncounterLoader->dict[key] = e;
        return e;
    }
    static void Show(const std::vector<EncounterEventOptionConfDefine>& options, const std::string& fixedCard = {}) {
        Dialog()->ShowDialog("test_pic", "test_text", options, "ecnt_ui_title", fixedCard);
    }

    // A finger on a row, lifted a frame later.
    static void TapRow(size_t i) { UiClickOrTap(Row(i)->gameObject(), true); }
    // The mouse onto a row's preview icon and, with leave, off it again.
    static void HoverTip(size_t i) {
        eng::Input::InjectMouseMove(UiCentreOf(Row(i)->EventOptionTip->gameObject()));
        eng::Engine::Step();
    }
    static void MouseAway() {
        eng::Input::InjectMouseMove({-50, -50});
        eng::Engine::Step();
    }
    // Steps a few frames of game time (the 0.015 s close is a frame).
    static void StepFrames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step();
    }
};
