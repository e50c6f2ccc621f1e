#pragma once
// A run on chapter 1's path map with the game canvas (and so the fight-won panel and the card
// pick) on a 720 by 1280 headless screen, and helpers to enter a fight, shape it as a fixture
// fight (kind, award type, fragment ranges, money records) and open or click the awards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "game/fight/StageCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/RunFixture.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "game/ui_run/UIStageAwardCategoryCtrl.h"
#include "game/ui_run/UIStageAwardCategoryItem.h"
#include "support/GridComponents.h"
#include "support/ScreenComponents.h"
#include "support/Transitions.h"
#include "support/UiClicks.h"

class AwardTest : public RunTest {
protected:
    using EStageType = StageKinds::EStageType;
    using Money = InStageStat::EMoneyAwardTypes;

    // The canvas comes before the game-wide controller, which would otherwise make an empty one.
    void SetUp() override {
        PersistenceTest::SetUp();
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        StartAppWithCanvas();
        FinishTutorialInProfile();
        // The chapters' story slides were seen: each new chapter goes straight to its map.
        for (int c = 1; c <= 3; ++c) Profile()->Save<bool>("PPT_BeforeChapter_" + std::to_string(c), true);
        StartRunOnMap();
        // No drops unless a case asks for them (the real producer rolls its own).
        AwardItemDrops::ProduceItemsOnFightWin = [] { return std::vector<std::shared_ptr<ItemsV3Define>>{}; };
        // The title's panels close as the start-game flow closes them.
        for (auto* panel : Canvas()->gameObject()->GetComponentsInChildren<UIPanel>())
            if (panel->gameObject() != Canvas()->gameObject() && panel->gameObject()->activeSelf()) panel->ClosePanel();
    }
    void TearDown() override {
        AwardItemDrops::ProduceItemsOnFightWin = {};
        eng::Display::Close();
        RunTest::TearDown();
    }

    // The game canvas, then the application (again, after a restart).
    void StartAppWithCanvas() {
        RegisterGridComponents();
        RegisterFightComponents();
        RegisterScreenComponents();
        ASSERT_NE(eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas"), nullptr);
        eng::Engine::Step();
        StartApp();
    }

    UIGameCanvas* Canvas() const { return UIGameCanvas::Existing(); }
    UIPanelLevelComplete* Panel() const { return Canvas()->PanelLevelComplete.Get(); }
    UIStageAwardCategoryCtrl* Area() const { return Panel()->StageAwardCategoryCtrl.Get(); }
    UICardAwardPickV3Ctrl* Pick() const { return Canvas()->CardAwardPickV3Ctrl.Get(); }
    UIConfirm* Confirm() const { return Canvas()->Confirm.Get(); }
    StageCtrl* Stage() const { return ctrl->FTStage.Get(); }

    // A fight node not visited yet, made enterable (each case of a test enters a fresh one).
    Crdnt EnterableFight() const {
        for (Crdnt c : Map()->GetFightNodeCrdnts()) {
            PathMapV3Node* node = Map()->GetNode(c);
            if (node && node->Data && !node->HasVisited && node->Data->ClassName() == "PMN_Fight") {
                node->CanVisit = true;
                return c;
            }
        }
        ADD_FAILURE() << "no fight node left to enter";
        return Map()->GetFightNodeCrdnts().front();
    }
    // Enters a fight and shapes it (its configuration, loaded for this test, is changed in place).
    StageCtrl* EnterFight(EStageType type, const std::string& awardType, IntPair noneLA = {0, 0}, IntPair la = {0, 0},
                          std::map<Money, int> money = {}) {
        fightNode = EnterableFight();
        Map()->VisitNode(fightNode);
        // The circle closes on the node, the fight is built, the circle opens.
        EXPECT_TRUE(StepUntilCircleIdle());
        StageCtrl* stage = Stage();
        EXPECT_NE(stage, nullptr);
        if (!stage) return nullptr;
        stage->StageType = type;
        stage->AwardType = awardType;
        if (ConfStageFight* conf = stage->UsingFightConf.Get()) {
            conf->NoneLA_LAFragAwardRng = noneLA;
            conf->LAFragAwardRng = la;
        }
        stage->Stat.MoneyAwardRecDict = money;
        return stage;
    }
    void OpenPanel() {
        UIPanelLevelComplete::OpenAfterWonFight();
        eng::Engine::Step();
    }
    // Class names of the award items left, in display order.
    std::vector<std::string> ItemKinds() const {
        std::vector<std::string> out;
        for (auto& c : Area()->CategoryItemParent->children()) {
            if (!c->activeSelf() || c->IsDestroying()) continue;
            auto* item = c->GetComponent<UIStageAwardCategoryItem>();
            if (dynamic_cast<UIStageAwardCategoryItem_LAFragGet*>(item)) out.push_back("LAFrag");
            if (dynamic_cast<UIStageAwardCategoryItem_MoneyPick*>(item)) out.push_back("Money");
            if (dynamic_cast<UIStageAwardCategoryItem_LAPick*>(item)) out.push_back("LA");
            if (dynamic_cast<UIStageAwardCategoryItem_LAPickN*>(item)) out.push_back("LAPickN");
            if (dynamic_cast<UIStageAwardCategoryItem_CardPick*>(item)) out.push_back("CardPick");
            if (dynamic_cast<UIStageAwardCategoryItem_ItemPick*>(item)) out.push_back("Item");
            if (dynamic_cast<UIStageAwardCategoryItem_SoulOrbsPick*>(item)) out.push_back("SoulOrbs");
        }
        return out;
    }
    template <class T>
    T* First() const {
        auto items = Area()->ItemsLeft<T>();
        return items.empty() ? nullptr : items.front();
    }
    // A ladder whose level 1 sets "dfv2_item_soulOrbsPrdcPrcnt" to v.
    void UseSoulOrbLadder(int v) { UseLadder("dfv2_item_soulOrbsPrdcPrcnt", v); }
    // A ladder whose level 1 sets the item to v, the run at that level.
    void UseLadder(const std::string& item, int v) {
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        DifficultyV2LevelDefine lv1;
        lv1.RelDiffV2ItemList.push_back({"", item, v});
        ladder->DifficultyLevels.push_back(lv1);
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        Sess()->DifficultyV2Lv = 1;
    }

    static void Click(eng::GameObject* go) { UiClickOrTap(go, false); }
    static void Tap(eng::GameObject* go) {
        UiClickOrTap(go, true);
        eng::Engine::Step();
    }

    Crdnt fightNode{};
};
