// The encounter dialog with injected pointer input: validity, rows, choices and their results,
// chained encounters, empty encounters, previews and the map's input while it is open.
#include <climits>

#include <nlohmann/json.hpp>

#include "EncounterFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/creatures/Creature.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/LE_EncounterFlow.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "support/LogCapture.h"

namespace {

using Cat = GameStatCollectorORV::ECategory;

// Builds options in memory, shows them on the dialog, taps or hovers a row, and then steps the
// engine so that the delayed close and the end callback can happen. What an option ran is read
// from the static LE_TestRecord::record, which SetUp clears once per test, so a test that loops
// and compares the record clears it again itself. Tests that use Show assign OnDialogEndDo after
// it returns and before the next step. Engine state such as the map's movement flag or the log is
// read directly after the step that should have changed it.
class EncounterDialogTest : public EncounterTest {};

// No dialog is shown here: each case writes HP, maximum, money and artifact ownership into the
// session and asks the static IsValidOption. Plain number rules must all hold, while an artifact
// rule settles the option alone, whatever the rules after it say.
TEST_F(EncounterDialogTest, ValidityRulesOnTheRunState) {
    GameSessionData* s = Sess();
    const std::string la = "la_doubleRestoreHP";
    struct Case {
        const char* name;
        std::vector<EEOptionValidRules> rules;
        int hp, maxHp, money;
        bool ownLA;
        bool valid;
    };
    // The two kinds of limit differ at the edge. HP must be above its value, so HP 10 passes at 11
    // and fails at 10; Money may equal it, so 50 passes at 50 and fails at 49. HPPercent is strict
    // like HP: 50 fails at 50 of 100. With a maximum of 0 there is no percentage to form, and even
    // 1000 passes. Outside a fight an in-stage rule passes for 0 and fails for 1 or 5.
    const std::vector<Case> cases = {
        {"HP 10 and Money 50 at 11 HP, 50 money", {R(Rule::HP, 10), R(Rule::Money, 50)}, 11, 100, 50, false, true},
        {"HP 10 and Money 50 at 10 HP", {R(Rule::HP, 10), R(Rule::Money, 50)}, 10, 100, 50, false, false},
        {"HP 10 and Money 50 at 49 money", {R(Rule::HP, 10), R(Rule::Money, 50)}, 11, 100, 49, false, false},
        {"artifact owned decides over Money 999",
         {R(Rule::Str_HasTheLA, 0, la), R(Rule::Money, 999)},
         50,
         100,
         0,
         true,
         true},
        {"artifact not owned", {R(Rule::Str_HasTheLA, 0, la), R(Rule::Money, 999)}, 50, 100, 5000, false, false},
        {"HPPercent 50 at 51 of 100", {R(Rule::HPPercent, 50)}, 51, 100, 0, false, true},
        {"HPPercent 50 at 50 of 100", {R(Rule::HPPercent, 50)}, 50, 100, 0, false, false},
        {"HPPercent with no maximum", {R(Rule::HPPercent, 1000)}, 5, 0, 0, false, true},
        {"InStageHP 5 outside a fight", {R(Rule::InStageHP, 5)}, 50, 100, 0, false, false},
        {"InStageAP 1 outside a fight", {R(Rule::InStageAP, 1)}, 50, 100, 0, false, false},
        {"InStageHPPercent 1 outside a fight", {R(Rule::InStageHPPercent, 1)}, 50, 100, 0, false, false},
        {"InStageHP 0 outside a fight", {R(Rule::InStageHP, 0)}, 50, 100, 0, false, true},
        {"a text on an HP rule is skipped", {R(Rule::HP, 9999, "x"), R(Rule::Money, 10)}, 5, 100, 10, false, true},
        {"a skipped rule does not decide", {R(Rule::Money, 0, "x"), R(Rule::Money, 10)}, 5, 100, 9, false, false},
        {"no rules", {}, 1, 100, 0, false, true},
    };
    for (const Case& c : cases) {
        s->PlayerCurrHP = c.hp;
        s->PlayerMaxHP = c.maxHp;
        s->Money = c.money;
        // The inventory carries over from one case to the next, so the artifact is added or
        // removed only when the case wants a different state.
        if (c.ownLA && !s->LAInventory->HasThisLA(la)) s->LAInventory->AddLegendArtifact(la);
        if (!c.ownLA && s->LAInventory->HasThisLA(la)) s->LAInventory->RemoveLegendArtifact(la);
        // If ownership could not be brought about, the validity below would be judged on the wrong
        // state, so the test stops here and names the case.
        ASSERT_EQ(s->LAInventory->HasThisLA(la), c.ownLA) << c.name;
        EXPECT_EQ(UIEventDialogOption::IsValidOption(Option("o", c.rules)), c.valid) << c.name;
    }
}

// The rule reads the live path map: it holds while some node of the named class is both hidden and
// unvisited. The test starts from all nodes visible and then changes a single node, so each flip
// of the result has one cause.
TEST_F(EncounterDialogTest, NotAllVisibleRuleCountsHiddenUnvisitedNodesOfTheClass) {
    std::vector<PathMapV3Node*> events;
    for (PathMapV3Node* n : Map()->GetAllValidNodesList())
        if (n->Data && n->Data->ClassName() == "PMN_Event") events.push_back(n);
    // A map without event nodes would make events[0] below read past the end.
    ASSERT_FALSE(events.empty());
    // The Money rule asks for far more than the run is expected to hold. It is there to show that
    // the first rule decides: if both were read, the middle expectation could not be true.
    const auto option = Option("o", {R(Rule::Str_NotAllThisPMNVisible, 0, "PMN_Event"), R(Rule::Money, 99999)});
    for (PathMapV3Node* n : events) n->IsVisible = true;
    EXPECT_FALSE(UIEventDialogOption::IsValidOption(option)) << "every event node visible";
    events[0]->IsVisible = false;
    EXPECT_TRUE(UIEventDialogOption::IsValidOption(option)) << "one hidden, not visited; the money rule is not read";
    events[0]->HasVisited = true;
    EXPECT_FALSE(UIEventDialogOption::IsValidOption(option)) << "the hidden one was visited";
    events[0]->HasVisited = false;
}

// A row's text is built in layers: the number counted from 1, then for an invalid option the grey
// notice, then the translated option text. The dealer is handed the finished line, number
// included, which is why its brackets stand outside the "3.".
TEST_F(EncounterDialogTest, RowsAreNumberedAndAnInvalidOneIsGreyAndDoesNothing) {
    Sess()->Money = 10;
    auto dealt = Option("opt_dealt");
    // The dealer returns StrParam as its card, so this row gets a preview icon although the option
    // itself names no card.
    dealt.RuntimeDealerClass = "EORD_TestDealer";
    dealt.RuntimeDealerParam.StrParam = "pc_cc_snowBall";
    Show({Option("opt_a", {}, {"a"}), Option("opt_b", {R(Rule::Money, 50)}, {"b"}), dealt});
    ASSERT_TRUE(Open());
    ASSERT_EQ(Dialog()->AllOptions.size(), 3u);
    const std::string invalid = "<color=#909095FF>" + eng::Localization::Translate("ecnt_ui_opInvalid") + "</color>";
    EXPECT_EQ(Row(0)->TxtOption->text, "1. " + eng::Localization::Translate("opt_a"));
    EXPECT_EQ(Row(1)->TxtOption->text, "2. " + invalid + eng::Localization::Translate("opt_b"));
    EXPECT_EQ(Row(2)->TxtOption->text, "<3. " + eng::Localization::Translate("opt_dealt") + ">");
    EXPECT_EQ(Row(2)->TxtOptionCopy->text, Row(2)->TxtOption->text);
    // The counter goes up in DealAtRuntime, so 1 means that the single dealt row was dealt once,
    // not once for each row or each refresh.
    EXPECT_EQ(EORD_TestDealer::made, 1);
    EXPECT_FALSE(Row(0)->EventOptionTip->gameObject()->activeSelf());
    EXPECT_TRUE(Row(2)->EventOptionTip->gameObject()->activeSelf()) << "the dealer's run-time card is a preview";

    // The option asks for 50 money and the run has 10. Three frames are longer than the close
    // delay, so a close started by mistake would have happened by the checks below.
    TapRow(1);
    StepFrames(3);
    EXPECT_TRUE(LE_TestRecord::record.empty());
    EXPECT_TRUE(Open()) << "an invalid option does nothing";
}

// The fixed results run first and in order, then the results of one random group chosen by weight,
// also in order. The record must match the whole list, so a missing, doubled or misplaced result
// fails the test.
TEST_F(EncounterDialogTest, AChoiceRunsItsResultsAndClosesOnce) {
    int ends = 0;
    auto opt = Option("o", {}, {"first", "second"});
    opt.RandomRunResults = {{}, {}};
    // With weights 0 and 5 the second group must win for any seed. A draw that ignored the weights
    // would pick the first group in some of the eight turns and record "never".
    opt.RandomRunResults[0].Weight = 0;
    opt.RandomRunResults[0].ToRunResults = {Res("LE_TestRecord", "never")};
    opt.RandomRunResults[1].Weight = 5;
    opt.RandomRunResults[1].ToRunResults = {Res("LE_TestRecord", "group2a"), Res("LE_TestRecord", "group2b")};
    for (int seed = 1; seed <= 8; ++seed) {
        // The group is drawn from the shared engine generator, so it is seeded before the option
        // is shown and tapped; a failure can then be repeated from the seed in its message.
        eng::Random::InitState(static_cast<uint64_t>(seed));
        LE_TestRecord::record.clear();
        ends = 0;
        Show({opt});
        Dialog()->OnDialogEndDo = [&ends] { ++ends; };
        TapRow(0);
        // The record is compared before any further step: the results have run by the time the tap
        // returns, while the close is left to the frames below.
        EXPECT_EQ(LE_TestRecord::record, (std::vector<std::string>{"first", "second", "group2a", "group2b"}))
            << "seed " << seed;
        StepFrames(2);
        EXPECT_FALSE(Open());
        EXPECT_EQ(ends, 1);
    }
    // `ends` lives outside the loop so that a late second call, frames after the last close, would
    // still be counted.
    StepFrames(3);
    EXPECT_EQ(ends, 1) << "the end callback runs once";
}

// A tapped choice says what it did to the run's numbers; a choice that changes none of them
// says nothing.
TEST_F(EncounterDialogTest, AChoiceSaysWhatItChangedOfTheRunsNumbers) {
    struct Case {
        std::vector<EEOptionResEffConfDefine> results;
        std::vector<std::string> said;  // translated parts, in order
    };
    // Builds the expected piece of the alert by putting the signed amount in place of the {{v}}
    // mark, which is five characters long. A text without the mark makes replace throw, so a
    // broken translation cannot slip through as a match.
    auto part = [](const char* key, const char* v) {
        std::string t = eng::Localization::Translate(key);
        t.replace(t.find("{{v}}"), 5, v);
        return t;
    };
    // Gains carry a plus and losses a minus. Two changes share one alert, HP before money, even
    // though a choice may run more than one effect. The last case runs an effect that touches no
    // number and must add no alert.
    const Case cases[] = {
        {{Res("LE_Money", "50")}, {part("ui_resultMoney", "+50")}},
        {{Res("LE_SessHP", "-7"), Res("LE_Money", "-20")}, {part("ui_resultHP", "-7"), part("ui_resultMoney", "-20")}},
        {{Res("LE_SessMaxHP", "5")}, {part("ui_resultMaxHP", "+5")}},
        {{Res("LE_LAFrag", "2")}, {part("ui_resultLAFrag", "+2")}},
        {{Res("LE_TestRecord", "nothing")}, {}},
    };
    // This is a reference to the live child list, so its size can be compared before and after the
    // tap without fetching it again.
    auto& alerts = Canvas()->AlertMgr->gameObject()->children();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results.front().LEClass);
        // The starting values leave room for each change to show in full: 40 of 70 HP can lose 7
        // without reaching an end of the range, and 100 money can pay 20.
        Sess()->PlayerMaxHP = 70;
        Sess()->PlayerCurrHP = 40;
        Sess()->Money = 100;
        const size_t before = alerts.size();
        auto opt = Option("o");
        opt.FixedToRunResults = c.results;
        Show({opt});
        TapRow(0);
        if (c.said.empty()) {
            EXPECT_EQ(alerts.size(), before);
        } else {
            ASSERT_EQ(alerts.size(), before + 1);
            auto* alert = alerts.back()->GetComponent<UIAlert>();
            ASSERT_TRUE(alert && alert->TxtContent);
            // The search for a part starts where the one before it was found, so the parts must
            // come in the listed order. Once a part is missing, `at` is npos and the later parts
            // fail as well.
            size_t at = 0;
            for (const std::string& p : c.said) {
                at = alert->TxtContent->text.find(p, at);
                EXPECT_NE(at, std::string::npos) << p << " in " << alert->TxtContent->text;
            }
        }
        StepFrames(150);  // the tip and the dialog go
    }
}

TEST_F(EncounterDialogTest, TheCloseComesAfterTheDelay) {
    Show({Option("o", {}, {"x"})});
    // Calls the row directly because TapRow steps the engine between press and lift, and the state
    // right after the choice has to be seen before any frame has passed.
    Row(0)->SelectThisOption();
    EXPECT_TRUE(Open()) << "the close is delayed";
    // The close waits as a timed call of ClosePanel. That pending call is what a later show has to
    // cancel if the panel is to stay open.
    EXPECT_TRUE(Dialog()->IsInvoking("ClosePanel"));
    StepFrames(2);
    EXPECT_FALSE(Open());
}

// Between the choice and the delayed close the rows are still there and can be chosen. The second
// choice must be dropped, or a reward or a price would be taken twice.
TEST_F(EncounterDialogTest, ASecondTapBeforeTheCloseGainsNothing) {
    Show({Option("o", {}, {"pay"})});
    Row(0)->SelectThisOption();
    Row(0)->SelectThisOption();
    EXPECT_EQ(LE_TestRecord::record.size(), 1u);
    StepFrames(2);
    EXPECT_FALSE(Open());
}

// With ShouldCloseDialog off no close is pending after a choice, so the guard against a second tap
// must not hold here: each of the two taps runs the result. The end callback waits until the
// "leave" row closes the panel.
TEST_F(EncounterDialogTest, AnOptionThatKeepsThePanelMayBeChosenAgain) {
    int ends = 0;
    auto keep = Option("keep", {}, {"k"});
    keep.ShouldCloseDialog = false;
    Show({keep, Option("leave")});
    Dialog()->OnDialogEndDo = [&ends] { ++ends; };
    TapRow(0);
    TapRow(0);
    // Longer than the close delay, so a close that was wrongly scheduled by either tap would show
    // as a closed panel below.
    StepFrames(3);
    EXPECT_TRUE(Open());
    EXPECT_EQ(LE_TestRecord::record.size(), 2u);
    EXPECT_EQ(ends, 0);
    TapRow(1);
    StepFrames(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ends, 1);
}

TEST_F(EncounterDialogTest, AChainedEncounterKeepsThePanelAndItsCallback) {
    // The chaining effect finds its target by key in the loader, so the encounter must be entered
    // there before the option is tapped.
    AddEncounter("test_chained", {Option("c1", {}, {"chained"}), Option("c2")});
    auto go = Option("go", {}, {"before"});
    // Added behind the "before" result, so the effect that replaces the rows runs last in the
    // option's own list.
    go.FixedToRunResults.push_back(Res("LE_EncounterEventDialog", "test_chained"));
    int ends = 0;
    Show({go});
    Dialog()->OnDialogEndDo = [&ends] { ++ends; };
    TapRow(0);
    StepFrames(3);
    ASSERT_TRUE(Open()) << "the new encounter cancelled the close";
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("test_chained"));
    EXPECT_EQ(Dialog()->TxtDialogTitle->text, eng::Localization::Translate("ecnt_ui_title"));
    ASSERT_EQ(Dialog()->AllOptions.size(), 2u);
    // The callback was set for the first encounter and belongs to the whole visit. Passing to the
    // next encounter does not count as an end; it runs once when the chained one closes.
    EXPECT_EQ(ends, 0);
    TapRow(0);
    StepFrames(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(LE_TestRecord::record, (std::vector<std::string>{"before", "chained"}));
}

TEST_F(EncounterDialogTest, AChainToAnUnknownEncounterLeavesTheDialogAsItIs) {
    // Made before the tap, since the error is logged while the option's effect runs.
    LogCapture log(eng::LogLevel::Error);
    auto go = Option("go");
    // Without this the option would close the panel by itself, and an open panel afterwards would
    // say nothing about the failed chain.
    go.ShouldCloseDialog = false;
    go.FixedToRunResults = {Res("LE_EncounterEventDialog", "no_such_encounter")};
    Show({go});
    TapRow(0);
    EXPECT_TRUE(log.Has("找不到遭遇事件错误：no_such_encounter"));
    EXPECT_TRUE(Open());
    // The lookup fails before the dialog is touched: the row that was tapped is still there and
    // can be used.
    EXPECT_EQ(Dialog()->AllOptions.size(), 1u);
}

TEST_F(EncounterDialogTest, AnEncounterWithoutOptionsNeverLeavesItsOpenerWaiting) {
    LogCapture log(eng::LogLevel::Warning);
    int ends = 0;
    // An encounter with no rows offers nothing to tap, so an open panel could not be left. It
    // stays closed, yet the end is still reported, because a path-map node may be waiting for it.
    Show({});
    Dialog()->OnDialogEndDo = [&ends] { ++ends; };
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("test_text")) << "texts are set all the same";
    EXPECT_EQ(ends, 0) << "the callback is set after the call; it runs a frame later";
    StepFrames(1);
    EXPECT_EQ(ends, 1);
    // More frames after the deferred call show that it does not repeat.
    StepFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log.Count("\"test_text\" has no options"), 1);

    // Brought by a chain while open: the panel closes and the callback runs as at any close.
    AddEncounter("test_empty", {});
    // Here the empty encounter arrives while the panel is open and a callback is already set, so
    // the end comes through the normal close instead of the one-frame delay above.
    auto go = Option("go");
    go.FixedToRunResults = {Res("LE_EncounterEventDialog", "test_empty")};
    ends = 0;
    Show({go});
    Dialog()->OnDialogEndDo = [&ends] { ++ends; };
    TapRow(0);
    StepFrames(3);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ends, 1);
}

TEST_F(EncounterDialogTest, HoveringAPreviewShowsTheCardAndCountsItSeen) {
    auto opt = Option("o");
    opt.CardToShow = "pc_cc_snowBall";
    Show({Option("plain"), opt});
    auto* stat = Profile()->ProfileStat.get();
    // The profile may already have a count for this card, so the test compares with the earlier
    // value plus one instead of a fixed number.
    const int before = stat->GetVisitedCount(Cat::Card, "pc_cc_snowBall");
    HoverTip(1);
    // The card object is made when the preview is first needed, so its presence is checked before
    // anything on it is read.
    ASSERT_NE(Dialog()->CardSlot.Get(), nullptr);
    EXPECT_TRUE(Dialog()->CardSlot->gameObject()->activeInHierarchy());
    EXPECT_EQ(Dialog()->CardSlot->gameObject()->parent(), Dialog()->CardDispParentA.Get()) << "no keyword tips";
    EXPECT_EQ(Dialog()->CardSlot->PlayerCardV3->CardDefine->Base.LocNameKey, "pc_cc_snowBall");
    EXPECT_EQ(stat->GetVisitedCount(Cat::Card, "pc_cc_snowBall"), before + 1);
    // The pointer is on the small preview icon, but the row as a whole becomes the hovered one and
    // takes the hover colour.
    EXPECT_EQ(Dialog()->currHoverOption.Get(), Row(1));
    EXPECT_EQ(Row(1)->TxtOption->color, Dialog()->OptionHoverColor);
    EXPECT_EQ(Row(0)->TxtOption->color, Dialog()->OptionDefaultColor);
    // The pointer goes to a point outside the screen, so no other row can take the hover. The card
    // object is hidden, not removed.
    MouseAway();
    EXPECT_FALSE(Dialog()->CardSlot->gameObject()->activeSelf()) << "hidden on exit";
}

TEST_F(EncounterDialogTest, ACardWithKeywordTipsMovesToTheSecondAnchor) {
    // This is the loader's own definition, the one the dialog will read, so the tip added below is
    // seen by the preview and must be taken back afterwards.
    auto def = GameAPPGlobal::CardV3Loader->GetCardDefineByKey("pc_cc_snowBall", false);
    StCardKeyTip tip;
    tip.Key = "ecnt_ui_title";
    tip.Desc = "ecnt_ui_title";
    def->Base.KeyTips.push_back(tip);
    auto opt = Option("o");
    opt.CardToShow = "pc_cc_snowBall";
    Show({opt});
    HoverTip(0);
    // Taken back before the first ASSERT: a failed ASSERT returns from the test at once and would
    // leave the extra tip on the shared card.
    def->Base.KeyTips.pop_back();
    ASSERT_NE(Dialog()->CardSlot.Get(), nullptr);
    EXPECT_EQ(Dialog()->CardSlot->gameObject()->parent(), Dialog()->CardDispParentB.Get());
}

// When an option names both an item and an artifact, the one info box shows the artifact, but both
// count as seen in the profile. Keys without a definition must not stop the hover half way.
TEST_F(EncounterDialogTest, TheArtifactWinsTheInfoBoxAndUnknownKeysShowNothing) {
    auto both = Option("both");
    both.ItemToShow = "item_hpRegen";
    both.LAToShow = "la_doubleRestoreHP";
    auto unknown = Option("unknown");
    unknown.ItemToShow = "item_noSuchThing";
    unknown.CardToShow = "pc_noSuchCard";
    Show({both, unknown});
    HoverTip(0);
    EXPECT_TRUE(Dialog()->ItemLaInfoParent->activeSelf());
    EXPECT_EQ(Dialog()->TxtItemLAName->text, eng::Localization::Translate("la_doubleRestoreHP"));
    auto* stat = Profile()->ProfileStat.get();
    EXPECT_GT(stat->GetVisitedCount(Cat::Item, "item_hpRegen"), 0);
    EXPECT_GT(stat->GetVisitedCount(Cat::LA, "la_doubleRestoreHP"), 0);
    MouseAway();
    EXPECT_FALSE(Dialog()->ItemLaInfoParent->activeSelf());

    // Starts after the first hover so that the count below covers the unknown card alone.
    LogCapture log(eng::LogLevel::Error);
    HoverTip(1);
    EXPECT_EQ(log.Count("pc_noSuchCard"), 1) << log.Joined();
    EXPECT_EQ(Dialog()->CardSlot.Get(), nullptr) << "no card";
    EXPECT_FALSE(Dialog()->ItemLaInfoParent->activeSelf()) << "an item without a definition shows nothing";
    EXPECT_EQ(Dialog()->currHoverOption.Get(), Row(1)) << "the rest of the hover ran";
}

TEST_F(EncounterDialogTest, TheFixedCardStaysOnExit) {
    auto opt = Option("o");
    opt.CardToShow = "pc_cc_snowBall";
    // The second argument is the encounter's own card, which is on display from the start, before
    // any row is hovered.
    Show({opt}, "spc_shame");
    ASSERT_NE(Dialog()->CardSlot.Get(), nullptr);
    EXPECT_EQ(Dialog()->CardSlot->PlayerCardV3->CardDefine->Base.LocNameKey, "spc_shame");
    HoverTip(0);
    // Leaving a preview normally hides the card slot. With a fixed card the slot stays up, because
    // the card belongs to the encounter and not to the row.
    MouseAway();
    EXPECT_TRUE(Dialog()->CardSlot->gameObject()->activeSelf());
    // Called directly, so there is no delay: the slot is empty as soon as the call returns.
    Dialog()->ClosePanel();
    EXPECT_EQ(Dialog()->CardSlot.Get(), nullptr) << "previews go with the close";
}

// The dialog does not switch movement off once on opening but again in each frame, so code that
// switches it on meanwhile has no lasting effect. The opener has to give movement back after the
// close.
TEST_F(EncounterDialogTest, PathMapMovementIsHeldEachFrameWhileOpen) {
    Show({Option("o")});
    for (int i = 0; i < 3; ++i) {
        // Switched on again in each turn, so a false after the step can only come from that very
        // frame.
        Map()->SetCanMove(true);
        eng::Engine::Step();
        EXPECT_FALSE(Map()->CanMove()) << "frame " << i;
    }
    Dialog()->ClosePanel();
    Map()->SetCanMove(true);
    eng::Engine::Step();
    EXPECT_TRUE(Map()->CanMove()) << "the panel never gives it back itself, and holds it no more";
}

TEST_F(EncounterDialogTest, ADealerThatCannotBeMadeLeavesTheOptionWithoutOne) {
    auto opt = Option("o", {}, {"ran"});
    // No class is registered under this name, so the maker returns nothing. The row must then act
    // like a plain option: normal text, normal number, and its results still run.
    opt.RuntimeDealerClass = "EORD_NoSuchDealer";
    Show({opt});
    ASSERT_EQ(Dialog()->AllOptions.size(), 1u);
    EXPECT_EQ(Row(0)->RuntimeDealer, nullptr);
    EXPECT_EQ(Row(0)->TxtOption->text, "1. " + eng::Localization::Translate("o"));
    TapRow(0);
    EXPECT_EQ(LE_TestRecord::record.size(), 1u);
}

}  // namespace

namespace {

// Uses the same fixture as the path-map tests; the test enters a fight on top of it, so the dialog
// has a fight grid to hold instead of the path map.
class EncounterInFightTest : public EncounterTest {};

TEST_F(EncounterInFightTest, MapInputIsOffWhileOpenAndBackTheFrameAfter) {
    StageCtrl* stage = EnterFight(EStageType::Normal, "Money");
    ASSERT_NE(stage, nullptr);
    // The fight gets a second of frames to set itself up before its grid and player are read.
    eng::Engine::StepFrames(60);
    Map64Ctrl* grid = stage->MapCtrl.Get();
    ASSERT_NE(grid, nullptr);
    // Input is switched on by hand so that the false read after Show is the dialog's doing and not
    // left over from the start of the fight.
    grid->SetCanDoMapInputNow(true);
    auto* player = dynamic_cast<Creature*>(stage->PlayerRuntime.Get());
    ASSERT_NE(player, nullptr);
    // In a fight the in-stage rules read the fight's player.
    player->HPCurr = 6;
    // 6 of 10 HP is 60 percent. Both in-stage rules are strict like their counterparts outside a
    // fight: HP 5 passes and 6 fails, 59 percent passes and 60 fails.
    player->HPMax = 10;
    EXPECT_TRUE(UIEventDialogOption::IsValidOption(Option("o", {R(Rule::InStageHP, 5)})));
    EXPECT_FALSE(UIEventDialogOption::IsValidOption(Option("o", {R(Rule::InStageHP, 6)})));
    EXPECT_TRUE(UIEventDialogOption::IsValidOption(Option("o", {R(Rule::InStageHPPercent, 59)})));
    EXPECT_FALSE(UIEventDialogOption::IsValidOption(Option("o", {R(Rule::InStageHPPercent, 60)})));

    Show({Option("o", {}, {"x"})});
    EXPECT_FALSE(grid->CanDoMapInputNow());
    TapRow(0);
    // Steps one frame at a time and stops as soon as the panel is closed, so that the check on the
    // grid is made in the frame of the close and not some frames later.
    for (int i = 0; i < 5 && Open(); ++i) eng::Engine::Step();
    ASSERT_FALSE(Open());
    EXPECT_FALSE(grid->CanDoMapInputNow()) << "not in the frame of the close";
    // Unlike the path map, the fight grid gets its input back without the opener's help.
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(grid->CanDoMapInputNow());
}

}  // namespace

namespace {
// Damaged copies of the shipped camp and its tent, whose first options lead on to another
// encounter: a chain that comes back to an encounter already open in the visit ends the visit
// with one line, and its opener hears of the end once.
TEST_F(EncounterDialogTest, AChainBackToAnOpenEncounterEndsTheVisit) {
    // Reads the file into a new object, so what is taken from it does not depend on the loader's
    // entry for the same encounter.
    auto shipped = [](const std::string& path) {
        auto e = std::make_shared<EncounterEventConfDefine>();
        from_json(*eng::Resources::LoadJson("Conf_Encounter/" + path), *e);
        return e;
    };
    const auto camp = shipped("PathMap_Chptr_1/ecnt_c1_oldCamp");
    const auto tent = shipped("Misc/ecnt_c1_oldCamp_tent");
    // The copies write to Options[0], so both shipped encounters need at least one option.
    ASSERT_FALSE(camp->Options.empty());
    ASSERT_FALSE(tent->Options.empty());
    // Copies under keys of their own whose first option chains to `next`.
    auto copy = [](const std::shared_ptr<EncounterEventConfDefine>& from, const std::string& key,
                   const std::string& next) {
        // The options are copied into the new encounter, so the shipped ones keep their results.
        // The pointer returned is the one the loader holds, so the change on the next line is seen
        // when the chain looks up the key.
        auto e = AddEncounter(key, from->Options);
        e->Options[0].FixedToRunResults = {{"LE_EncounterEventDialog", next}};
        return e;
    };
    // Taps are counted until the chain meets a key already shown in the visit. In the third case
    // tap 1 opens tent_c, tap 2 opens camp_c2, and tap 3 leads back to tent_c and ends the visit,
    // although the first encounter was never met again.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> chain;  // key, the key its first option leads to
        int taps;                                                // to come round
    } cases[] = {
        {"to itself", {{"camp_a", "camp_a"}}, 1},
        {"through the tent", {{"camp_b", "tent_b"}, {"tent_b", "camp_b"}}, 2},
        {"into a loop further on", {{"camp_c", "tent_c"}, {"tent_c", "camp_c2"}, {"camp_c2", "tent_c"}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Even places are copies of the camp and odd ones of the tent, which matches the key names
        // in the cases.
        for (size_t i = 0; i < c.chain.size(); ++i)
            copy(i % 2 ? tent : camp, c.chain[i].first, c.chain[i].second);
        int ends = 0;
        LogCapture log(eng::LogLevel::Warning);
        UIPanelEventDialog::ShowOnCanvas(*GameAPPGlobal::EncounterLoader->GetByKey(c.chain[0].first), {},
                                         [&ends] { ++ends; });
        ASSERT_TRUE(Open());
        // Stops early if the panel closes too soon, so that no row of a closed dialog is tapped;
        // the log count below then fails.
        for (int t = 0; t < c.taps && Open(); ++t) {
            TapRow(0);
            StepFrames(3);
        }
        EXPECT_FALSE(Open());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(log.Count("leads back to"), 1) << log.Joined();
        // (The copies' keys have no texts: those lines are the test's.)
        EXPECT_EQ(static_cast<int>(log.lines.size()) - log.Count("translation for the key"), 1) << log.Joined();
        StepFrames(3);
        EXPECT_EQ(ends, 1);
    }
    // The chain is the visit's: the same encounter opened again afterwards shows as before.
    UIPanelEventDialog::ShowOnCanvas(*GameAPPGlobal::EncounterLoader->GetByKey("camp_b"), {}, {});
    // In the first visit camp_b led to tent_b and back. If the keys of that visit were still
    // remembered, this tap would end the visit instead of opening the tent.
    TapRow(0);
    StepFrames(3);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("tent_b"));
    LE_EncounterFlow::CloseEncounterDialog();
}
}  // namespace

// A second encounter shown on the dialog after the first closed, however the close and the
// second show meet (frames apart, in the same frame, from the first's end callback as an event
// after a forge or a card gift does), answers a tap on its option and ends once.
TEST_F(EncounterDialogTest, ASecondEncounterAfterTheFirstClosedAnswersItsOptions) {
    // The two later cases differ by one frame: in FramesLaterTapAtOnce the row is tapped before it
    // has lived through a step of its own.
    enum class When { FramesLater, FramesLaterTapAtOnce, SameFrame, FromTheEndCallback };
    for (When when : {When::FramesLater, When::FramesLaterTapAtOnce, When::SameFrame, When::FromTheEndCallback}) {
        SCOPED_TRACE(static_cast<int>(when));
        LE_TestRecord::record.clear();
        int ends = 0;
        // Shows the next encounter and sets its callback. In the last case this runs as the first
        // encounter's end callback and assigns OnDialogEndDo from inside it, so the new callback
        // must survive the rest of that close.
        auto second = [&ends] {
            Show({Option("b", {}, {"second"})});
            Dialog()->OnDialogEndDo = [&ends] { ++ends; };
        };
        Show({Option("a", {}, {"first"})});
        // Setting nullptr in the other cases makes sure that no callback of an earlier turn, which
        // refers to that turn's `ends`, is left on the dialog.
        Dialog()->OnDialogEndDo = when == When::FromTheEndCallback ? std::function<void()>(second) : nullptr;
        // The first encounter is closed without a choice, so "first" must never appear in the
        // record.
        Dialog()->DelayClose(0);
        // The close of the first is still pending when the second is shown. It has to be
        // cancelled, or the two frames below would close the second encounter unanswered.
        if (when == When::SameFrame) second();
        StepFrames(2);
        if (when == When::FramesLater || when == When::FramesLaterTapAtOnce) {
            EXPECT_FALSE(Open());
            second();
            if (when == When::FramesLater) StepFrames(1);
        }
        ASSERT_TRUE(Open());
        ASSERT_EQ(Dialog()->AllOptions.size(), 1u);
        TapRow(0);
        StepFrames(3);
        EXPECT_EQ(LE_TestRecord::record, (std::vector<std::string>{"second"})) << "the tap chose the option";
        EXPECT_FALSE(Open());
        EXPECT_EQ(ends, 1);
    }
}
