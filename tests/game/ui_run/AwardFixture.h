#pragma once
// A run on chapter 1's path map with the game canvas (and so the fight-won panel and the card
// pick) on a 720 by 1280 headless screen, and helpers to enter a fight, shape it as a fixture
// fight (kind, award type, fragment ranges, money records) and open or click the awards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/fight/StageCtrl.h"
#include "game/run/RunFixture.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "game/ui_run/UIStageAwardCategoryCtrl.h"
#include "game/ui_run/UIStageAwardCategoryItem.h"
#include "support/UiClicks.h"

// The classes the cases reach come whole (the widgets and the clicks too); what only the set-up and
// the helpers' bodies need is included by AwardFixture.cpp.
class AwardTest : public RunTest {
protected:
    using EStageType = StageKinds::EStageType;
    using Money = InStageStat::EMoneyAwardTypes;

    // The canvas comes before the game-wide controller, which would otherwise make an empty one.
    void SetUp() override;
    void TearDown() override;

    // The game canvas, then the application (again, after a restart).
    void StartAppWithCanvas();

    UIGameCanvas* Canvas() const { return UIGameCanvas::Existing(); }
    UIPanelLevelComplete* Panel() const { return Canvas()->PanelLevelComplete.Get(); }
    UIStageAwardCategoryCtrl* Area() const { return Panel()->StageAwardCategoryCtrl.Get(); }
    UICardAwardPickV3Ctrl* Pick() const { return Canvas()->CardAwardPickV3Ctrl.Get(); }
    UIConfirm* Confirm() const { return Canvas()->Confirm.Get(); }
    StageCtrl* Stage() const { return ctrl->FTStage.Get(); }

    // A fight node not visited yet, made enterable (each case of a test enters a fresh one).
    Crdnt EnterableFight() const;
    // Enters a fight and shapes it (its configuration, loaded for this test, is changed in place).
    StageCtrl* EnterFight(EStageType type, const std::string& awardType, IntPair noneLA = {0, 0}, IntPair la = {0, 0},
                          std::map<Money, int> money = {});
    void OpenPanel();
    // Class names of the award items left, in display order.
    std::vector<std::string> ItemKinds() const;
    template <class T>
    T* First() const {
        auto items = Area()->ItemsLeft<T>();
        return items.empty() ? nullptr : items.front();
    }
    // A ladder whose level 1 sets "dfv2_item_soulOrbsPrdcPrcnt" to v.
    void UseSoulOrbLadder(int v) { UseLadder("dfv2_item_soulOrbsPrdcPrcnt", v); }
    // A ladder whose level 1 sets the item to v, the run at that level.
    void UseLadder(const std::string& item, int v);

    static void Click(eng::GameObject* go);
    static void Tap(eng::GameObject* go);

    Crdnt fightNode{};
};
