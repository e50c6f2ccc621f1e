// The run upgrade panel the path-map HUD opens: tabs collected once, the default tab, a
// finished tab, a purchase paid with the run's money and kept with the run, the map held still,
// RegenHPAndTip, and the point-priced entries; and the panel on the headless screen.
#include <cmath>
#include <filesystem>

#include "StoreFixture.h"
#include "engine/render/Display.h"
#include "engine/ui/Widgets.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/SessionUpgradeMgr.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelUpgradeCtrl.h"
#include "game/ui_run/UIUpgradeItems.h"

namespace {

// Drives the run upgrade panel through clicks, as a player would, and checks the widgets against
// the run's session data. Tests often write money, HP or levels straight into Sess(), then open or
// refresh the panel so that it reads them. OpenFromHud and ClosePanel each step two frames after
// their click, so what follows sees the settled state. Tab indexes follow the order pinned by the
// first test: action points, hand cards, maximum HP, card locks.
class RunUpgradePanelTest : public StoreTest {
protected:
    UIPanelUpgradeCtrl* Panel() const { return Canvas()->PanelUpgradeCtrl.Get(); }
    UISessUpgradeTabGroupCtrl* Group() const { return Panel()->SessUpgradeTabGroup.Get(); }
    // An index past the collected tabs throws through at(), while an entry of another type comes
    // back as null.
    UISessUpgradeTab* Tab(size_t i) const { return dynamic_cast<UISessUpgradeTab*>(Group()->Tabs.at(i).Get()); }
    UISessUpgradeTab* Current() const { return Panel()->CurrentTab(); }
    // The HUD's Upgrade button, the HUD shown as the map shows it.
    void OpenFromHud() {
        Canvas()->OnPathMap->gameObject()->SetActive(true);
        Click(Canvas()->OnPathMap->gameObject()->Find("BtnUpgrade"));
        eng::Engine::StepFrames(2);
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(Shown(Panel()));
    }
    void ClosePanel() {
        Click(Panel()->gameObject()->Find("BtnClose"));
        eng::Engine::StepFrames(2);
    }
};

TEST_F(RunUpgradePanelTest, TheHudOpensTabsCollectedOnceWhileTheMapHoldsStill) {
    OpenFromHud();
    EXPECT_FALSE(Map()->CanMove());
    // Fatal, because the loop below indexes four tabs.
    ASSERT_EQ(Group()->Tabs.size(), 4u);
    const char* keys[] = {"up_apUp", "up_handCardAmt", "up_HPMax", "up_cardLockAmt"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Tab(i)->Data.NameKey, keys[i]);
        EXPECT_EQ(Tab(i)->Data.CurrLevel, 0) << "a new run's levels";
    }
    EXPECT_EQ(Current(), Tab(0));
    EXPECT_EQ(Panel()->TxtUpgradeTitle->text, Tr("up_apUp"));
    EXPECT_EQ(Panel()->TxtUpgradePrice->text, std::to_string(Tab(0)->Data.GetPrice()));
    ClosePanel();
    EXPECT_TRUE(Map()->CanMove());

    // A tab put under the group after the first opening is not collected by the second.
    auto* extra = eng::GameObject::Create("Extra", Group()->TabItemParent.Get())->AddComponent<UISessUpgradeTab>();
    extra->Data.NameKey = "up_extra";
    OpenFromHud();
    // A second collection would make this 5.
    EXPECT_EQ(Group()->Tabs.size(), 4u);
}

TEST_F(RunUpgradePanelTest, APurchaseCostsTheShownPriceAndRaisesOnlyTheMaximumHP) {
    OpenFromHud();
    UISessUpgradeTab* hp = Tab(2);
    Click(hp->gameObject());
    ASSERT_EQ(Current(), hp);
    const int price = hp->Data.GetPrice();
    // One short of the price is the nearest refused amount. Money is written behind the panel's
    // back, so the detail has to be refreshed before its look is checked.
    Sess()->Money = price - 1;
    const int maxHP = Sess()->PlayerMaxHP, currHP = Sess()->PlayerCurrHP;
    Panel()->RefreshDetailByCurrSelect();
    EXPECT_TRUE(IsShownAsRefused(Panel()->BtnPurchase->gameObject())) << "short of gold it looks refused";
    // The capture has to exist before the click so that it covers the alert the click raises.
    LogCapture log;
    Click(Panel()->BtnPurchase->gameObject());
    EXPECT_TRUE(AlertShown(Tr("alert_notEnoughMoney"), log)) << "and its tap says why";
    EXPECT_EQ(hp->Data.CurrLevel, 0);
    EXPECT_EQ(Sess()->PlayerMaxHP, maxHP);

    // Exactly the price is enough, and the purchase then leaves 0.
    Sess()->Money = price;
    Panel()->RefreshDetailByCurrSelect();
    EXPECT_FALSE(IsShownAsRefused(Panel()->BtnPurchase->gameObject()));
    Click(Panel()->BtnPurchase->gameObject());
    EXPECT_EQ(Sess()->Money, 0);
    EXPECT_EQ(Sess()->PlayerMaxHP, maxHP + 10);
    // This purchase raises the ceiling without healing, unlike UIUpgradeItemMaxHP further down,
    // which raises both values.
    EXPECT_EQ(Sess()->PlayerCurrHP, currHP);
    EXPECT_EQ(hp->Data.CurrLevel, 1);
    EXPECT_EQ(hp->LevelProc->text, "1/3");
    // GetPrice is read again after the purchase, so this compares the label with the price at
    // level 1, not with the one just paid.
    EXPECT_EQ(Panel()->TxtUpgradePrice->text, std::to_string(hp->Data.GetPrice()));
    eng::Engine::StepFrames(2);
    const auto saved = GameInterruptSaveLoad::Load<std::map<std::string, int>>("Sess_SessUpgradeLevels", {});
    // A key missing from the save reads as 0 and fails the comparison, where at() alone would
    // throw.
    EXPECT_EQ(saved.count("up_HPMax") ? saved.at("up_HPMax") : 0, 1) << "the level is saved with the run";

    // The manager alone: only the keys it knows change the run.
    SessionUpgradeMgr mgr;
    mgr.LoadAllUpgradeItems();
    ASSERT_NE(mgr.GetUpgradeByKey("up_apUp", false), nullptr);
    const int ap = Sess()->PlayerMaxAP;
    // SaveUpgradeLevel applies the effect to the session by itself: maximum AP rises by one here
    // with no panel or purchase involved.
    mgr.SaveUpgradeLevel(*mgr.GetUpgradeByKey("up_apUp", false));
    EXPECT_EQ(Sess()->PlayerMaxAP, ap + 1);
    UpgradeItem other;
    other.NameKey = "up_backpackSlot";
    mgr.SaveUpgradeLevel(other);
    EXPECT_EQ(Sess()->PlayerMaxAP, ap + 1);

    // A new run starts from nothing.
    ClosePanel();
    StartRunOnMap();
    EXPECT_TRUE(Sess()->SessUpgradeLevels.empty());
    // Opened by name this time, not through the HUD button; the tab must show the new run's level
    // 0, not the 1 bought earlier.
    Canvas()->OpenPanelByGOName("UIPanelUpgradeCtrl");
    EXPECT_EQ(Tab(2)->Data.CurrLevel, 0);
}

TEST_F(RunUpgradePanelTest, AFinishedTabShowsMaxAndTheDefaultIsTheFirstUnfinished) {
    Sess()->SessUpgradeLevels["up_apUp"] = 9;  // past its record: reads as the last
    OpenFromHud();
    // Tab 0 is finished, so the default moves on to the next one.
    EXPECT_EQ(Current(), Tab(1));
    UISessUpgradeTab* ap = Tab(0);
    // The stored 9 is read as 2, the last level of this record, which gives "2/2" below.
    EXPECT_EQ(ap->Data.CurrLevel, 2);
    EXPECT_EQ(ap->TxtPrice->text, "MAX");
    EXPECT_FLOAT_EQ(ap->ImgIcon->color.a, 0.5f);
    EXPECT_FLOAT_EQ(Tab(1)->ImgIcon->color.a, 1.0f);
    EXPECT_EQ(ap->LevelProc->text, "2/2");
    Click(ap->gameObject());
    EXPECT_EQ(Panel()->TxtUpgradePrice->text, "MAX");
    // A finished tab disables the button outright, whereas being short of gold leaves it tappable
    // so that the tap can explain the refusal.
    EXPECT_FALSE(Panel()->BtnPurchase->interactable);
    Click(Tab(3)->gameObject());
    EXPECT_TRUE(Panel()->BtnPurchase->interactable);

    // Every one finished: tab 0.
    for (size_t i = 0; i < 4; ++i) Sess()->SessUpgradeLevels[Tab(i)->Data.NameKey] = 3;
    // Level 3 finishes every tab, being the last for maximum HP and past the last for action
    // points. Reopening makes the panel take up the levels written into the session.
    ClosePanel();
    OpenFromHud();
    EXPECT_EQ(Group()->GetDefaultShowIdx(), 0);
}

TEST_F(RunUpgradePanelTest, RegenHPAndTipAndThePointPricedEntries) {
    Sess()->PlayerMaxHP = 55;
    Sess()->PlayerCurrHP = 30;
    LogCapture log;
    Panel()->RegenHPAndTip();
    // 30 + 22 = 52 stays under the maximum of 55, so the cap cannot hide a wrong amount.
    EXPECT_EQ(Sess()->PlayerCurrHP, 52) << "40 % of 55 rounds up to 22";
    EXPECT_TRUE(AlertShown(LocTextUtil::FillV(Tr("tip_restRegenHP"), 40), log));

    eng::GameObject* go = eng::GameObject::Create("Entries");
    Sess()->PlayerMaxHP = 50;
    Sess()->PlayerCurrHP = 45;
    // DealUpgrade is called directly, so no points are needed. Maximum and current HP both gain
    // 10: 50 to 60 and 45 to 55.
    go->AddComponent<UIUpgradeItemMaxHP>()->DealUpgrade();
    EXPECT_EQ(Sess()->PlayerMaxHP, 60);
    EXPECT_EQ(Sess()->PlayerCurrHP, 55);
    go->AddComponent<UIUpgradeItemRegenHP>()->DealUpgrade();
    // 20 % of 60 is 12, and 55 + 12 = 67 is cut to 60.
    EXPECT_EQ(Sess()->PlayerCurrHP, 60) << "20 % of 60 capped at the maximum";
    Sess()->PlayerMaxAP = 4;
    auto* apItem = go->AddComponent<UIUpgradeItemAP>();
    EXPECT_FALSE(apItem->IsUpgradeMax());
    apItem->DealUpgrade();
    EXPECT_TRUE(apItem->IsUpgradeMax());
    // With three slots and two locks there is room for one more lock; after it the entry reports
    // its maximum.
    Sess()->StageHandCardSlotAmt = 3;
    Sess()->StageHandCardLockAmt = 2;
    auto* lock = go->AddComponent<UIUpgradeItemHandCardLock>();
    EXPECT_FALSE(lock->IsUpgradeMax());
    lock->DealUpgrade();
    EXPECT_TRUE(lock->IsUpgradeMax());
    auto* money = go->AddComponent<UIUpgradeItemGetMoney>();
    for (int i = 0; i < 50; ++i) {
        // The amount is rolled, so many rolls are checked against the inclusive range 100 to 150.
        money->RollMoneyToGet();
        ASSERT_GE(money->MoneyToGetThisTime, 100);
        ASSERT_LE(money->MoneyToGetThisTime, 150);
    }
    const int before = Sess()->Money;
    money->DealUpgrade();
    // The payout equals the amount held from the last roll, so what was rolled is what is paid.
    EXPECT_EQ(Sess()->Money, before + money->MoneyToGetThisTime);
    eng::Destroy(go);
}

TEST_F(RunUpgradePanelTest, ThePanelOnTheHeadlessScreen) {
    // One finished tab and one partly raised tab put different states into the same picture.
    Sess()->SessUpgradeLevels["up_apUp"] = 2;
    Sess()->SessUpgradeLevels["up_HPMax"] = 1;
    OpenFromHud();
    eng::Engine::StepFrames(2);
    eng::Display::RenderNow();
    std::filesystem::create_directories(CG_SCREENS_DIR);
    // This checks only that the picture was saved; its contents are not compared with anything.
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/run_upgrade.png"));
}

// Every tab, chosen or not, paints its name, level and price in a colour that stands out from the
// tab's own: a pale tab with pale names could not be read.
TEST_F(RunUpgradePanelTest, EveryTabsTextsStandOutFromTheTab) {
    // Weighted brightness with the Rec. 709 factors, which sum to 1, so black gives 0 and white 1.
    // Alpha plays no part.
    auto lum = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    OpenFromHud();
    // Each tab is chosen in turn and all tabs are measured each time, since choosing one may
    // recolour it and the one left behind.
    for (size_t chosen = 0; chosen < Group()->Tabs.size(); ++chosen) {
        Click(Tab(chosen)->gameObject());
        eng::Engine::StepFrames(2);
        for (size_t i = 0; i < Group()->Tabs.size(); ++i) {
            auto* bg = Tab(i)->gameObject()->GetComponent<eng::Image>();
            ASSERT_NE(bg, nullptr);
            for (eng::Text* t : {Tab(i)->gameObject()->FindComponent<eng::Text>("TxtName"), Tab(i)->LevelProc.Get()}) {
                ASSERT_NE(t, nullptr);
                // The gap counts in either direction: white text on a 0.5 grey tab differs by 0.5
                // and passes, on a 0.7 grey tab by 0.3 and fails.
                EXPECT_GT(std::abs(lum(t->color) - lum(bg->color)), 0.4f)
                    << Tab(i)->Data.NameKey << (i == chosen ? " chosen" : "") << ": " << t->gameObject()->name()
                    << " on a tab of " << bg->color.r << "," << bg->color.g << "," << bg->color.b;
            }
        }
    }
}

}  // namespace
