// The path map's event and money-chest nodes with the shipped encounters: drawing, the open
// dialog kept in the save, resuming it, filters, and the run effects the shipped options name.
#include <algorithm>
#include <functional>
#include <set>

#include "EncounterFixture.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/logic_effects/LE_RunResources.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/EncounterValiableFilters.h"
#include "game/run/PMN_EncounterKinds.h"
#include "support/LogCapture.h"

namespace {

// Plays path-map nodes against the shipped encounters and checks that the dialog, the node's
// visited flag, the loader's set of used encounters and the interrupt save agree. A test narrows
// the draw with OnlyLeft, walks in with Enter, finds a row with RowOf and taps it, and the frames
// after the tap let the close report back and finish the node. OnlyLeft must come before Enter,
// because the encounter is drawn on entry. Rows are found by option key, so the order of the
// shipped options does not matter.
class EncounterNodeTest : public EncounterTest {
protected:
    // Takes the first event node not yet visited, or null when the map has none, so callers check
    // the result before use.
    PathMapV3Node* EventNode() const {
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            if (n->Data && n->Data->ClassName() == "PMN_Event" && !n->HasVisited) return n;
        return nullptr;
    }
    // Allows the visit by hand, so the node can be entered wherever it lies on the map, and then
    // steps one frame so that the dialog is up when the caller looks.
    void Enter(PathMapV3Node* node) {
        node->CanVisit = true;
        Map()->VisitNode(node->Data->Crdnt);
        eng::Engine::Step();
    }
    static std::set<std::string> ChapterKeys(int chapter) {
        std::set<std::string> keys;
        for (auto& e : *GameAPPGlobal::EncounterLoader->GetToTriggerEncountersInChapter(chapter))
            keys.insert(e->EncounterKey);
        return keys;
    }
    // Every chapter-1 encounter but `keep` counts as drawn.
    static void OnlyLeft(const std::string& keep) {
        // Works on the loader's own set and empties it first, so that `keep` cannot still be
        // marked from before. An empty `keep` matches no key and marks the whole chapter as used.
        auto& used = GameAPPGlobal::EncounterLoader->usedSet;
        used.clear();
        for (auto& k : ChapterKeys(1))
            if (k != keep) used.insert(k);
    }
    // The row whose option key is `key`.
    static size_t RowOf(const std::string& key) {
        for (size_t i = 0; i < Dialog()->AllOptions.size(); ++i)
            if (Row(i)->Data.OptionKey == key) return i;
        // Records the failure but returns 0, so the test goes on with the first row instead of an
        // index past the end.
        ADD_FAILURE() << "no row " << key;
        return 0;
    }
};

TEST_F(EncounterNodeTest, ChapterOneShipsEncountersAndAMoneyChest) {
    const auto keys = ChapterKeys(1);
    EXPECT_GE(keys.size(), 4u);
    for (auto& k : keys) {
        auto e = GameAPPGlobal::EncounterLoader->GetByKey(k);
        EXPECT_FALSE(e->Options.empty()) << k;
        // A key without a text comes back unchanged, so a different string shows that a
        // translation exists.
        EXPECT_NE(eng::Localization::Translate(k), k) << "a text for " << k;
        for (auto& o : e->Options) EXPECT_NE(eng::Localization::Translate(o.OptionKey), o.OptionKey) << o.OptionKey;
    }
    // The chest's key is put together from the chapter number, so no list would reveal a missing
    // one; each chapter is asked for by name.
    for (int c = 1; c <= 3; ++c)
        EXPECT_NE(GameAPPGlobal::EncounterLoader->GetByKey("ecnt_chpt" + std::to_string(c) + "_moneyChest"), nullptr);
}

TEST_F(EncounterNodeTest, AnEventNodeOpensTheDialogAndTheChoiceReturnsToTheMap) {
    PathMapV3Node* node = EventNode();
    ASSERT_NE(node, nullptr);
    // With one encounter left, the draw has a known result whatever the random state is.
    OnlyLeft("ecnt_c1_goldPouch");
    const int money = Sess()->Money;
    Enter(node);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("ecnt_c1_goldPouch"));
    EXPECT_TRUE(GameAPPGlobal::EncounterLoader->usedSet.count("ecnt_c1_goldPouch"));
    // The save key is the node data's own prefix plus a fixed word, so each node keeps its
    // encounter apart from the others.
    const std::string saveKey = node->Data->GetISaveKeyPrefix() + "encounterKey";
    // The key is saved as soon as the dialog opens, before any choice, so a run stopped here can
    // come back to the same encounter.
    EXPECT_EQ(GameInterruptSaveLoad::Load(saveKey, std::string()), "ecnt_c1_goldPouch");
    EXPECT_FALSE(Map()->CanMove());

    TapRow(RowOf("ecnt_c1_goldPouch_op1"));
    // The frames let the delayed close run. Its callback marks the node visited and gives movement
    // back, which the panel does not do itself.
    StepFrames(3);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Sess()->Money, money + 40);
    EXPECT_TRUE(node->HasVisited);
    EXPECT_TRUE(Map()->CanMove());
    EXPECT_EQ(GameInterruptSaveLoad::Load(saveKey, std::string()), "") << "the full save after the node drops it";
}

TEST_F(EncounterNodeTest, AnInterruptedEncounterShowsAgainWithoutANewDraw) {
    PathMapV3Node* node = EventNode();
    ASSERT_NE(node, nullptr);
    OnlyLeft("ecnt_c1_spring");
    Enter(node);
    ASSERT_TRUE(Open());
    // The run stops with the dialog open: no end callback, a fresh node object on resume.
    Dialog()->OnDialogEndDo = nullptr;
    Dialog()->ClosePanel();
    // With all marks cleared a new draw could take any encounter of the chapter. The spring
    // showing again, and being the only one marked, proves that the saved key was used instead.
    GameAPPGlobal::EncounterLoader->ResetAllEncounterUsedFlag();
    // The new object has no encounter in memory, so it has to read the save. It takes over the
    // place and the owning node so that it stands for the same node.
    auto fresh = std::shared_ptr<PathMapV3NodeData>(ObjectMaker::MakeObjectByName<PathMapV3NodeData>("PMN_Event"));
    fresh->Crdnt = node->Data->Crdnt;
    fresh->BelongTo = node;
    node->Data = fresh;
    Enter(node);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("ecnt_c1_spring"));
    EXPECT_EQ(GameAPPGlobal::EncounterLoader->usedSet, (std::set<std::string>{"ecnt_c1_spring"}));

    // A saved key no encounter has any more finishes the node with nothing.
    Dialog()->OnDialogEndDo = nullptr;
    Dialog()->ClosePanel();
    // Puts a key in the save that the loader does not know, as if the encounter had been taken out
    // of the game since the run was saved.
    GameInterruptSaveLoad::Save(node->Data->GetISaveKeyPrefix() + "encounterKey", std::string("ecnt_gone"));
    LogCapture log(eng::LogLevel::Warning);
    // This node object has already shown the spring, yet entering it reads the saved key anew. The
    // unknown key gives a warning and a finished node, so the player is not held there.
    node->Data->EnterNodeDo();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(node->HasVisited);
    EXPECT_TRUE(log.Has("ecnt_gone"));
}

// With the whole chapter marked as used the draw finds nothing. The node then counts as visited
// without a dialog, since there will be no choice to finish it.
TEST_F(EncounterNodeTest, NothingLeftToDrawFinishesTheNodeAtOnce) {
    PathMapV3Node* node = EventNode();
    ASSERT_NE(node, nullptr);
    OnlyLeft("");
    Enter(node);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(node->HasVisited);
}

TEST_F(EncounterNodeTest, FiltersDecideWhatMayBeDrawn) {
    auto gambler = GameAPPGlobal::EncounterLoader->GetByKey("ecnt_c1_gambler");
    ASSERT_EQ(gambler->ValiableFilter.ClassName, "EVF_MoneyEnough");
    Sess()->Money = 0;
    OnlyLeft("ecnt_c1_gambler");
    // A node object on its own is enough to test the draw: CheckAndGenData picks an encounter
    // without opening a dialog, and leaves it null when nothing may be drawn.
    PMN_Event probe;
    probe.CheckAndGenData();
    EXPECT_EQ(probe.encounter, nullptr) << "too poor to gamble";
    Sess()->Money = 100;
    // The set is prepared again before each draw, because a draw may mark what it picks.
    OnlyLeft("ecnt_c1_gambler");
    probe.CheckAndGenData();
    ASSERT_NE(probe.encounter, nullptr);
    EXPECT_EQ(probe.encounter->EncounterKey, "ecnt_c1_gambler");

    // A filter class that cannot be made keeps the encounter.
    auto e = std::make_shared<EncounterEventConfDefine>(*gambler);
    e->EncounterKey = "test_unmade_filter";
    e->ValiableFilter.ClassName = "EVF_NoSuchFilter";
    // The draw goes through the chapter's list, so the copy is entered there and not in the
    // dictionary by key. It is taken out again at the end, as the loader is shared.
    GameAPPGlobal::EncounterLoader->dictEncountersInPathMap[1].push_back(e);
    Sess()->Money = 0;
    OnlyLeft("test_unmade_filter");
    probe.CheckAndGenData();
    ASSERT_NE(probe.encounter, nullptr);
    EXPECT_EQ(probe.encounter->EncounterKey, "test_unmade_filter");
    GameAPPGlobal::EncounterLoader->dictEncountersInPathMap[1].pop_back();
}

TEST_F(EncounterNodeTest, TheMoneyChestShowsTheChaptersChest) {
    PathMapV3Node* node = EventNode();
    ASSERT_NE(node, nullptr);
    // Turns an event node into a chest by giving it new data; the node itself and its place on the
    // map stay the same.
    auto chest = std::shared_ptr<PathMapV3NodeData>(ObjectMaker::MakeObjectByName<PathMapV3NodeData>("PMN_MoneyChest"));
    chest->Crdnt = node->Data->Crdnt;
    chest->BelongTo = node;
    node->Data = chest;
    // Before it is entered the chest carries the title of an unknown node, so the map does not
    // give it away.
    EXPECT_EQ(chest->GetTitle(), eng::Localization::Translate("nn_Unknown"));
    const int money = Sess()->Money;
    // Copied by value, so it can be compared with the loader's set after the visit. The chest is
    // fixed for its chapter and must not use up an entry of the draw.
    const auto used = GameAPPGlobal::EncounterLoader->usedSet;
    Enter(node);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("ecnt_chpt1_moneyChest"));
    EXPECT_EQ(GameAPPGlobal::EncounterLoader->usedSet, used) << "not marked used";
    TapRow(0);
    StepFrames(3);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Sess()->Money, money + 50);
    EXPECT_TRUE(node->HasVisited);
}

TEST_F(EncounterNodeTest, AChainedShippedEncounterGivesItsCard) {
    PathMapV3Node* node = EventNode();
    ASSERT_NE(node, nullptr);
    // The camp is drawn, and its first option leads on to the tent. The node may not finish at
    // that point: it is waiting for the end of the whole visit, which comes with the tent's close.
    OnlyLeft("ecnt_c1_oldCamp");
    Enter(node);
    ASSERT_TRUE(Open());
    TapRow(RowOf("ecnt_c1_oldCamp_op1"));
    StepFrames(3);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Dialog()->TxtContent->text, eng::Localization::Translate("ecnt_c1_oldCamp_tent"));
    // Counted after the chain has moved on, so the one card more can only come from the tent's
    // option.
    const size_t deck = Sess()->CardBackpack->allCards.size();
    TapRow(RowOf("ecnt_c1_oldCamp_tent_op2"));
    StepFrames(3);
    EXPECT_FALSE(Open());
    ASSERT_EQ(Sess()->CardBackpack->allCards.size(), deck + 1);
    EXPECT_EQ(Sess()->CardBackpack->allCards.back()->Base.LocNameKey, "pc_cc_snowBall");
    EXPECT_TRUE(node->HasVisited);
}

TEST_F(EncounterNodeTest, TheMerchantNamesADrawnItemAndSellsThatItem) {
    PathMapV3Node* node = EventNode();
    ASSERT_NE(node, nullptr);
    OnlyLeft("ecnt_c1_merchant");
    // 100 money covers the price and an empty backpack has room for the item, so the purchase
    // cannot fail for another reason, and a count of 1 afterwards means this item.
    Sess()->Money = 100;
    ItemV3Backpack* bp = Sess()->ItemBackpack.get();
    for (int i = 0; i < bp->MAX_SLOT; ++i) bp->RemoveItemAtSlot(i);
    Enter(node);
    ASSERT_TRUE(Open());
    UIEventDialogOption* row = Row(RowOf("ecnt_c1_merchant_op1"));
    ASSERT_NE(row->RuntimeDealer, nullptr);
    // The item is drawn when the row is made and cannot be known beforehand, so the test asks the
    // dealer and holds the text and the effect against that answer.
    const std::string item = row->RuntimeDealer->GetRTItemToShow();
    ASSERT_FALSE(item.empty());
    EXPECT_NE(row->TxtOption->text.find(eng::Localization::Translate(item)), std::string::npos);
    // The row works on its own copy of the option, in which the mark {{rtparam}} has been replaced
    // by the drawn item. The loader's definition must keep the mark, or later visits would sell
    // the same item again.
    EXPECT_EQ(row->Data.FixedToRunResults.front().LEParamsStr, item) << "the effect gives what the text names";
    auto shipped = GameAPPGlobal::EncounterLoader->GetByKey("ecnt_c1_merchant");
    EXPECT_EQ(shipped->Options.front().FixedToRunResults.front().LEParamsStr, "{{rtparam}}")
        << "the definition is untouched";
    HoverTip(RowOf("ecnt_c1_merchant_op1"));
    EXPECT_TRUE(Dialog()->ItemLaInfoParent->activeSelf());
    TapRow(RowOf("ecnt_c1_merchant_op1"));
    StepFrames(3);
    EXPECT_FALSE(Open());
    // 100 less the price of 30.
    EXPECT_EQ(Sess()->Money, 70);
    EXPECT_EQ(bp->GetItemCount(), 1);
    EXPECT_TRUE(node->HasVisited);
}

TEST_F(EncounterNodeTest, RunResourceEffects) {
    GameSessionData* s = Sess();
    // Runs an effect by class name and parameter text, the same pair a shipped option holds, so
    // parsing is tested along with the effect.
    auto run = [](const char* cls, const std::string& p) { LogicEffect::RunByParam({cls, p}); };
    s->Money = 30;
    run("LE_Money", "0");
    EXPECT_EQ(s->Money, 30);
    // A loss larger than the purse is refused as a whole, not cut down to what is there.
    // Fragments, further down, behave differently: 2 less 5 stops at 0.
    run("LE_Money", "-40");
    EXPECT_EQ(s->Money, 30) << "cannot pay: nothing spent";
    run("LE_Money", "-10");
    EXPECT_EQ(s->Money, 20);
    run("LE_Money", "15");
    EXPECT_EQ(s->Money, 35);
    s->PlayerMaxHP = 45;
    s->PlayerCurrHP = 45;
    run("LE_SessMaxHPPercent", "-10");
    EXPECT_EQ(s->PlayerMaxHP, 41) << "4.5 rounds to 4";
    // The current HP started at 45 with the maximum and has to come down with it, so after 45, 41
    // and 37 both numbers are 37.
    run("LE_SessMaxHP", "-4");
    EXPECT_EQ(s->PlayerMaxHP, 37);
    EXPECT_EQ(s->PlayerCurrHP, 37);
    run("LE_SessHP", "-5");
    EXPECT_EQ(s->PlayerCurrHP, 32);
    // 32 and 20 would make 52; the heal stops at the maximum of 37.
    run("LE_SessHP", "20");
    EXPECT_EQ(s->PlayerCurrHP, 37);
    s->LAFragAmount = 2;
    run("LE_LAFrag", "-5");
    EXPECT_EQ(s->LAFragAmount, 0);

    LE_GetCardV3ForceEnct cards;
    // Parsed by hand instead of through `run`, so that the list can be counted before the effect
    // runs. Semicolons part the entries, and of these four pieces, one of them empty and one with
    // a count of 0, two entries remain.
    cards.ParseParamsStr("pc_cc_snowBall-2;spc_shame;;spc_tired-0");
    ASSERT_EQ(cards.forceRcvCards.size(), 2u);
    const size_t deck = s->CardBackpack->allCards.size();
    cards.RunEffect();
    EXPECT_EQ(s->CardBackpack->allCards.size(), deck + 2);
    LogCapture log(eng::LogLevel::Error);
    // An unknown card adds nothing to the deck and names its key in the log, so a mistyped key in
    // the shipped data can be found.
    run("LE_GetCardV3ForceEnct", "pc_noSuchCard-1");
    EXPECT_EQ(s->CardBackpack->allCards.size(), deck + 2);
    EXPECT_TRUE(log.Has("pc_noSuchCard"));
    run("LE_Money", "lots");
    EXPECT_EQ(s->Money, 35) << "a malformed amount logs and runs nothing";
    EXPECT_TRUE(log.Has("lots"));
}

}  // namespace

namespace {

// Asks the filters directly, without a node or a dialog, first one by one and then with the
// parameters the shipped encounters give them.
class EncounterFilterTest : public EncounterTest {
protected:
    // Makes the filter by class name as the game does, hands it both parameters and asks for its
    // answer. An unknown class is recorded as a failure of its own, since a plain false would let
    // an EXPECT_FALSE pass on a mistyped name.
    static bool Passes(const std::string& cls, int i, const std::string& s) {
        auto f = ObjectMaker::MakeObjectByName<EncounterValiableFilter>(cls);
        if (!f) {
            ADD_FAILURE() << "no filter " << cls;
            return false;
        }
        Param3Types p;
        p.IntParam = i;
        p.StrParam = s;
        f->ParseParam(p);
        return f->IsValiable();
    }
};

TEST_F(EncounterFilterTest, FiltersOnTheRunAndTheProfile) {
    GameSessionData* s = Sess();
    auto* stat = Profile()->ProfileStat.get();
    // The profile may already have entries for the chapter, so the needed count is set relative to
    // this one. After one more entry the filter that asks for two more still fails, and it passes
    // after the second.
    const int entered = stat->GetChapterEnterCnt(2);
    stat->AddChapterEnterCnt(2);
    EXPECT_TRUE(Passes("EVF_ChapterEnteredTimes", 2, "")) << "empty needs one entry";
    EXPECT_EQ(Passes("EVF_ChapterEnteredTimes", 2, std::to_string(entered + 2)), false);
    stat->AddChapterEnterCnt(2);
    EXPECT_EQ(Passes("EVF_ChapterEnteredTimes", 2, std::to_string(entered + 2)), true);
    EXPECT_TRUE(Passes("EVF_ChapterEnteredTimes", 2, "-4")) << "below 1 counts as 1";

    const std::string a = "la_doubleRestoreHP", b = "la_eliteKillAP";
    // Both artifacts are removed first, so the run is known to own neither.
    for (auto& k : {a, b})
        if (s->LAInventory->HasThisLA(k)) s->LAInventory->RemoveLegendArtifact(k);
    // The names are parted by semicolons, and the filter passes only if none of them is owned.
    EXPECT_TRUE(Passes("EVF_WithOutLA", 0, a + ";" + b));
    s->LAInventory->AddLegendArtifact(b);
    EXPECT_FALSE(Passes("EVF_WithOutLA", 0, a + ";" + b)) << "either one owned fails";
    EXPECT_TRUE(Passes("EVF_WithLA", 0, b));
    EXPECT_FALSE(Passes("EVF_WithLA", 0, a));

    // The limit itself is enough: 25 passes with 25 money, and 24 does not.
    s->Money = 24;
    EXPECT_FALSE(Passes("EVF_MoneyEnough", 25, ""));
    s->Money = 25;
    EXPECT_TRUE(Passes("EVF_MoneyEnough", 25, ""));
    EXPECT_TRUE(Passes("EVF_OnlyCharactor", 0, s->CharactorNameKey));
    EXPECT_TRUE(Passes("EVF_OnlyCharactorCategory", 0, s->CharactorCategoryKey));
    EXPECT_FALSE(Passes("EVF_ExceptCharactorCategory", 0, s->CharactorCategoryKey));
    // Both count filters leave out the limit itself: the current count is less than itself plus
    // one, and it is not more than itself.
    const int events = Map()->GetStat("PMN_Event");
    EXPECT_TRUE(Passes("EVF_EncounterCntLessThan", events + 1, ""));
    EXPECT_FALSE(Passes("EVF_EncounterCntMoreThan", events, ""));
}

// The shipped encounters that wait on a condition: both their filters pass when it holds and one
// fails when it does not, so each meets the player it is written for.
TEST_F(EncounterFilterTest, TheShippedFilteredEncountersMeetOnlyThePlayersTheyAreFor) {
    GameSessionData* s = Sess();
    auto* stat = Profile()->ProfileStat.get();
    // Stands for the filter part of a draw: both filters must pass, and one without a class name
    // is left out. The parameters come from the shipped encounter, so a wrong value in the data
    // fails here.
    auto drawn = [](const std::string& key) {
        auto enc = GameAPPGlobal::EncounterLoader->GetByKey(key);
        if (!enc) {
            ADD_FAILURE() << "no encounter " << key;
            return false;
        }
        bool pass = true;
        for (const auto* f : {&enc->ValiableFilter, &enc->ValiableFilter2})
            if (!f->ClassName.empty()) pass = pass && Passes(f->ClassName, f->Param.IntParam, f->Param.StrParam);
        return pass;
    };
    // Brings ownership to the wanted state and does nothing if it is already so, so the cases need
    // not know what came before them.
    auto own = [s](const std::string& la, bool owned) {
        if (s->LAInventory->HasThisLA(la) != owned) {
            if (owned) s->LAInventory->AddLegendArtifact(la);
            else s->LAInventory->RemoveLegendArtifact(la);
        }
    };
    // Each case holds one step that makes the condition true and one that makes it false. An empty
    // second step means that the run does not meet the condition to begin with, as with the
    // chapter counts.
    const struct {
        const char* key;
        std::function<void()> meets, missesIt;
    } cases[] = {
        {"ecnt_c1_stargazer", [s] { s->CharactorCategoryKey = "Wizard"; },
         [s] { s->CharactorCategoryKey = "Warrior"; }},
        {"ecnt_c1_oldCairn", [stat] { stat->AddChapterPassCnt(1); }, [] {}},
        {"ecnt_c2_sparringPit", [this, s] { s->CharactorCategoryKey = "Trickster"; Map()->AddStat("PMN_Event"); },
         [s] { s->CharactorCategoryKey = "Wizard"; }},
        {"ecnt_c2_wayfarer", [s] { s->CharactorNameKey = "Warrior_Vagrant"; s->LAFragAmount = 2; },
         [s] { s->CharactorNameKey = "Warrior_Vagrant"; s->LAFragAmount = 1; }},
        {"ecnt_c2_locksmith", [own] { own("la_lockEveryFight", true); }, [own] { own("la_lockEveryFight", false); }},
        {"ecnt_c3_familiarPass", [stat] { stat->AddChapterEnterCnt(3); stat->AddChapterEnterCnt(3); }, [] {}},
        {"ecnt_c1_shrine", [own] { own("la_regenHPBeforeHardFight", false); },
         [own] { own("la_regenHPBeforeHardFight", true); }},
    };
    for (const auto& c : cases) {
        const std::string saveName = s->CharactorNameKey, saveCat = s->CharactorCategoryKey;
        // The failing state is tried first, because some conditions are counters that only go up;
        // once a chapter pass has been added, the state without it could not be had again.
        c.missesIt();
        EXPECT_FALSE(drawn(c.key)) << c.key << " met without its condition";
        c.meets();
        EXPECT_TRUE(drawn(c.key)) << c.key << " not met with its condition";
        // Name and class are put back for the next case. Fragments, artifacts and counters stay as
        // they are, so a case that depends on one of them sets it itself.
        s->CharactorNameKey = saveName;
        s->CharactorCategoryKey = saveCat;
    }
}

// Every filter a shipped encounter names is made and names what exists: a character, a class, an
// artifact, a count written as a number.
TEST_F(EncounterFilterTest, TheShippedFiltersNameWhatExists) {
    std::set<std::string> characters, classes = {"Warrior", "Wizard", "Trickster"};
    // The next line reads through this pointer, so the test stops here if the definitions were not
    // loaded.
    ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines);
    for (const auto& c : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) characters.insert(c.CharactorNameKey);
    int filtered = 0;
    for (const auto& [key, enc] : GameAPPGlobal::EncounterLoader->dict)
        for (const auto* f : {&enc->ValiableFilter, &enc->ValiableFilter2}) {
            if (f->ClassName.empty()) continue;
            ++filtered;
            EXPECT_TRUE(ObjectMaker::MakeObjectByName<EncounterValiableFilter>(f->ClassName)) << key << ": " << f->ClassName;
            const std::string& str = f->Param.StrParam;
            if (f->ClassName == "EVF_OnlyCharactor") {
                EXPECT_EQ(characters.count(str), 1u) << key << ": " << str;
            }
            // Matches both the filter that asks for a class and the one that rules it out, since
            // both take a class name as their text.
            if (f->ClassName.find("CharactorCategory") != std::string::npos) {
                EXPECT_EQ(classes.count(str), 1u) << key;
            }
            if (f->ClassName == "EVF_WithLA" || f->ClassName == "EVF_WithOutLA")
                for (size_t at = 0; at <= str.size();) {
                    // Cuts the list at each semicolon; at the last name find gives npos, and min
                    // turns that into the end of the text. For "a;b" the pieces are "a" from 0 and
                    // "b" from 2, and then `at` is 4 and the loop ends. An empty text or a
                    // trailing semicolon gives an empty name, which is looked up too and fails.
                    const size_t end = std::min(str.find(';', at), str.size());
                    EXPECT_TRUE(GameAPPGlobal::LegendArtifactLoader->GetDefine(str.substr(at, end - at), true))
                        << key << ": " << str;
                    at = end + 1;
                }
            if (f->ClassName.find("ChapterEntered") != std::string::npos || f->ClassName.find("ChapterPassed") != std::string::npos) {
                // Empty is allowed because it stands for one entry. Digits alone are accepted, so
                // a minus sign or a blank in the data is reported.
                EXPECT_TRUE(str.empty() || str.find_first_not_of("0123456789") == std::string::npos) << key << ": " << str;
            }
        }
    // Guards against a loop that checked nothing, for instance with an empty loader. It is a lower
    // limit, so new filtered encounters do not break it.
    EXPECT_GE(filtered, 16);
}

}  // namespace
