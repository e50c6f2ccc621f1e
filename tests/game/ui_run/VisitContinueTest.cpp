// A run killed inside a store, the rest site, the blacksmith, an event or a chest right after a
// purchase, a rest, an upgrade or a choice continues with that change kept once: in the same visit
// while it goes on, past it once it is over.
#include <functional>
#include <string>

#include "StoreFixture.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/PMN_EncounterKinds.h"
#include "game/run/PMN_LgdArtifactChest.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UIPanelBlacksmith.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIPanelRest.h"
#include "support/GameCtrlTap.h"

namespace {
using Store = GameInterruptSaveLoad;

class VisitContinueTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        RegisterCardUpgradeDealers();
        Profile()->SaveStoryPlayed("BonefireJoke");
        Profile()->SaveStoryPlayed("Bonefire2");
    }
    UIPanelRest* RestPanel() const { return Canvas()->PanelRest.Get(); }
    UIPanelBlacksmith* Smith() const { return Canvas()->PanelBlacksmith.Get(); }

    // What the run and the visited node hold, as one text to compare.
    std::string State(Crdnt at) const {
        std::string out = RunHolds();
        PathMapV3Node* n = Map()->GetNode(at);
        out += "\nnode " + n->Data->ClassName() + " entries " + std::to_string(n->Data->visitCnt) +
               (n->HasVisited ? " visited" : "") + (Map()->IsVisitOpen() ? " open" : "") + "\noffer:";
        auto place = [&out](const auto& p, const std::string& key) { out += " " + (p ? key : std::string("-")); };
        if (auto* cs = DataOf<PMN_CardStore>(n); cs && cs->cardDefines) {
            for (const auto& c : *cs->cardDefines) place(c, c ? c->Base.LocNameKey : "");
            // The item row as the screen shows it.
            if (Shown(CardPanel()))
                for (UIShopItemV3Slot* slot : CardPanel()->ShopItemArea->Slots())
                    place(slot->ItemInSlot && slot->ItemInSlot->ItemDefine,
                          slot->ItemInSlot && slot->ItemInSlot->ItemDefine ? slot->ItemInSlot->ItemDefine->Key : "");
        }
        if (auto* ls = DataOf<PMN_LgdArtifactStore>(n)) {
            if (ls->LaList)
                for (const auto& la : *ls->LaList) place(la, la ? la->Key : "");
            if (ls->Items)
                for (const auto& it : *ls->Items) place(it, it ? it->Key : "");
        }
        return out;
    }
    UIPanelEventDialog* Dialog() const { return Canvas()->PanelEventDialog.Get(); }
    UILAChestPanel* Chest() const { return Canvas()->LAChestPanel.Get(); }
    // What the run holds, and the encounter page or chest offers on screen ("" for none; a dialog
    // closing after a choice shows none).
    std::string RunHolds() const {
        std::string out = "money " + std::to_string(Sess()->Money) + ", HP " + std::to_string(Sess()->PlayerCurrHP) +
                          ", fragments " + std::to_string(Sess()->LAFragAmount) + "\ndeck:";
        for (const auto& c : Sess()->CardBackpack->AllCards())
            out += " " + c->Base.LocNameKey + "+" + std::to_string(c->RuntimeThings->UpgradeLv);
        out += "\nartifacts:";
        for (const auto& la : Sess()->LAInventory->LAList)
            if (la) out += " " + la->Key;
        out += "\nitems:";
        for (const auto& it : Sess()->ItemBackpack->ItemSlots)
            if (it) out += " " + it->Key;
        return out;
    }
    std::string OnScreen() const {
        if (Shown(Dialog()) && !Dialog()->choiceClosing) return "page " + Dialog()->currDispKey;
        if (!Shown(Chest())) return "";
        std::string out = "chest:";
        for (const auto& la : Chest()->LaDefines()) out += " " + la->Key;
        return out;
    }
    void Choose(size_t row) {
        ASSERT_LT(row, Dialog()->AllOptions.size());
        Dialog()->AllOptions[row]->SelectThisOption();
    }
    // Killed: the file stays as the change left it (the teardown's own leave would save over it).
    // The next start continues the run from it as the title's Continue does, the store's own
    // cards known again before it is read.
    void KillAndContinue() {
        std::vector<std::shared_ptr<CardV3Define>> own;
        for (const auto& [key, card] : GameAPPGlobal::CardV3Loader->Dict)
            if (key.rfind("card_store_", 0) == 0) own.push_back(card);
        const std::string file = Store::GetInterruptSaveFileName(-1);
        const std::string bytes = Read(file);
        TestGameCtrl().ClearAll();
        Restart();
        Write(file, bytes);
        StartAppWithCanvas();
        for (const auto& card : own) GameAPPGlobal::CardV3Loader->Dict[card->Base.LocNameKey] = card;
        RegisterCardUpgradeDealers();
        // The start-up reaches the title first.
        for (int i = 0; i < 30 && !Shown(Canvas()->PanelCover.Get()); ++i) eng::Engine::Step();
        ASSERT_TRUE(Shown(Canvas()->PanelCover.Get()));
        ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
        StepUntilMapReady();
        eng::Engine::StepFrames(3);
    }
};

TEST_F(VisitContinueTest, APurchaseARestOrAnUpgradeIsKeptOnceThroughAKill) {
    struct Case {
        const char* name;
        std::function<PathMapV3Node*()> node;
        std::function<void()> change;
        // The screen of a visit that goes on, and its leave; none once the change ended the visit.
        std::function<eng::Component*()> screen;
        std::function<void()> leave;
    };
    // Leaving a store after a purchase asks to finish it, also in a continued visit.
    auto leaveStore = [&](UIPanel* panel) {
        panel->ClosePanel();
        EXPECT_EQ(Asking(), Tr("tip_leaveShopSetVisited"));
        Answer(true);
    };
    const std::vector<Case> cases = {
        {"a card bought in the card store", [&] { return StoreNode<PMN_CardStore>(true); },
         [&] { CardPanel()->ShopCardArea->CardSlots[1]->SellThisCardToPlayer(); }, [&] { return CardPanel(); },
         [&] { leaveStore(CardPanel()); }},
        {"an item and a card bought in the card store", [&] { return StoreNode<PMN_CardStore>(true); },
         [&] {
             ASSERT_FALSE(CardPanel()->ShopItemArea->Slots().empty());
             CardPanel()->ShopItemArea->Slots()[0]->TakeItem();
             CardPanel()->ShopCardArea->CardSlots[2]->SellThisCardToPlayer();
         },
         [&] { return CardPanel(); }, [&] { leaveStore(CardPanel()); }},
        {"an artifact bought in the artifact shop", [&] { return StoreNode<PMN_LgdArtifactStore>(true); },
         [&] { LAPanel()->LASlots[0]->CheckAndBuy(); }, [&] { return LAPanel(); }, [&] { leaveStore(LAPanel()); }},
        {"a rest taken", [&] { return StoreNode<PMN_Rest>(true); }, [&] { RestPanel()->RestoreHP(); }, nullptr, nullptr},
        {"a card upgraded by the blacksmith", [&] { return StoreNode<PMN_Blacksmith>(true); },
         [&] {
             Smith()->CheckAndOpenUpgradePanel();
             ASSERT_TRUE(Shown(Canvas()->CardV3Upgrade.Get()));
             Canvas()->CardV3Upgrade->OnConfirmUpgrade(Sess()->CardBackpack->GetAllUpgradableCards().front());
         },
         [&] { return Smith(); },
         [&] {
             EXPECT_EQ(Smith()->TxtPrice->text, "100") << "the visit's upgrade still raises the price";
             Smith()->CheckAndLeave();
             EXPECT_EQ(Asking(), "") << "an upgrade was bought in this visit";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sess()->Money = 900;
        Sess()->PlayerCurrHP = 20;
        PathMapV3Node* node = c.node();
        const Crdnt at = node->Data->Crdnt;
        // The run as it was stored on the map before the visit.
        ASSERT_TRUE(Store::SaveInterruptGamePlay());
        eng::Engine::StepFrames(2);
        Enter(node);
        const std::string before = State(at);
        c.change();
        eng::Engine::StepFrames(1);
        const std::string after = State(at);
        ASSERT_NE(after, before) << "the change did nothing";

        KillAndContinue();
        ASSERT_NE(Sess(), nullptr);
        EXPECT_EQ(State(at), after);
        if (c.screen) {
            EXPECT_TRUE(Shown(c.screen())) << "the visit goes on";
            EXPECT_FALSE(Map()->CanOpMove());
            c.leave();
            EXPECT_FALSE(Shown(c.screen()));
        }
        EXPECT_TRUE(Map()->GetNode(at)->HasVisited);
        EXPECT_FALSE(Map()->IsVisitOpen());
        EXPECT_TRUE(Map()->CanOpMove());
    }
}

// Each step is killed the moment it is made (no frame for the map's own save) and continued.
TEST_F(VisitContinueTest, AnEventOrAChestGoesOnThroughAKillOnThePageItShowedWithEachChoiceKeptOnce) {
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    struct Case {
        const char* name;
        std::function<PathMapV3Node*()> node;
        std::vector<Step> steps;
    };
    // The old camp: its first choice turns to the tent's page, whose first gives money and ends it.
    auto oldCamp = [&] {
        for (const auto& e : GameAPPGlobal::EncounterLoader->GetUnusedToTriggerEncountersInChapter(1))
            if (e->EncounterKey != "ecnt_c1_oldCamp") GameAPPGlobal::EncounterLoader->SetAsUsed(e->EncounterKey);
        return StoreNode<PMN_Event>(true);
    };
    const std::vector<Case> cases = {
        {"an event turned to its next page, then a choice that pays",
         oldCamp,
         {{"entered", [] {}}, {"to the tent", [&] { Choose(0); }}, {"the money taken", [&] { Choose(0); }}}},
        {"a money chest opened", [&] { return StoreNode<PMN_MoneyChest>(true); },
         {{"entered", [] {}}, {"the money taken", [&] { Choose(0); }}}},
        {"an artifact chest", [&] { return StoreNode<PMN_LgdArtifactChest>(true); },
         {{"entered", [] {}},
          {"its artifact taken",
           [&] {
               ASSERT_EQ(Chest()->Options().size(), 1u);
               Chest()->ConfirmLAOption();
           }}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sess()->Money = 100;
        PathMapV3Node* node = c.node();
        const Crdnt at = node->Data->Crdnt;
        ASSERT_TRUE(Store::SaveInterruptGamePlay());
        eng::Engine::StepFrames(2);
        Enter(node);
        std::string page;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.name);
            const std::string before = RunHolds() + "\n" + OnScreen();
            step.act();
            const std::string holds = RunHolds();
            page = OnScreen();
            if (std::string(step.name) != "entered") {
                EXPECT_NE(holds + "\n" + page, before) << "the step did nothing";
            }
            KillAndContinue();
            ASSERT_NE(Sess(), nullptr);
            EXPECT_EQ(RunHolds(), holds);
            EXPECT_EQ(OnScreen(), page);
            EXPECT_EQ(Map()->IsVisitOpen(), !page.empty());
            EXPECT_EQ(Map()->CanOpMove(), page.empty());
        }
        EXPECT_EQ(page, "") << "the last step ends the visit";
        EXPECT_TRUE(Map()->GetNode(at)->HasVisited);
        EXPECT_EQ(Map()->GetNode(at)->Data->visitCnt, 1) << "a continued visit is no second entry";
    }
}

// A file from before visits were continued has no open visit and the map shows as it did; a
// damaged one names a cell with no visit to go on, or a count out of range.
TEST_F(VisitContinueTest, ASavedOpenVisitThatCannotGoOnLeavesTheMapFree) {
    Map()->SaveInterruptThings();
    const struct {
        const char* name;
        Crdnt at;
    } cases[] = {{"the finished start", Map()->startCrdnt}, {"a cell outside the map", {40, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store::Save("PathMap_openVisit", c.at);
        LogCapture log(eng::LogLevel::Warning);
        PathMapV3Ctrl* map = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")->GetComponent<PathMapV3Ctrl>();
        map->LoadInterruptThings();
        eng::Engine::StepFrames(2);
        EXPECT_FALSE(map->IsVisitOpen());
        EXPECT_TRUE(map->CanOpMove());
        EXPECT_EQ(log.Count("no visit to resume"), 1);
    }
    PMN_Blacksmith smith;
    smith.Crdnt = {9, 1};
    smith.upgradesInOpenVisit = 3;
    Store::Save(smith.GetISaveKeyPrefix() + "upgradesInOpenVisit", -4);
    LogCapture log(eng::LogLevel::Warning);
    smith.LoadOpenVisit();
    EXPECT_EQ(smith.upgradesInOpenVisit, 0);
    EXPECT_EQ(log.Count("its default is used"), 1);
}

}  // namespace
