// The soul-orb stall on chapter 1's map: offered once a run to a profile with the talent,
// growing from the start node while the map holds still; purchases paid with the profile's
// orbs, the removal ware that charges for itself, a ware whose effect can't be made, and the
// run saved after a purchase but not when the stall closes unused; and the stall on screen.
#include "StoreFixture.h"
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "game/cards/CardBackpackV3.h"
#include "game/core/GamePlayCtrl.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UISoulOrbCS.h"

namespace {
using Store = GameInterruptSaveLoad;

class SoulOrbStallTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        RegisterLogicEffectTables();  // the wares' effects, as the boot registers them
    }
    UISoulOrbCSCtrl* Stall() const { return Canvas()->SoulOrbCSCtrl.Get(); }
    // A new run of a profile with the stall's talent, up to its map.
    void RunWithTheStall(int orbs) {
        Talent("talV3_convenienceStore");
        Profile()->SoulOrbsAmt = orbs;
        StartRunOnMap();
        ASSERT_TRUE(Shown(Stall()));
    }
    UISoulOrbCSItem* Ware(const std::string& key) const {
        for (UISoulOrbCSItem* w : Stall()->Items())
            if (w->Key == key) return w;
        ADD_FAILURE() << "no ware " << key;
        return nullptr;
    }
    static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(SoulOrbStallTest, OpensOnceFromTheStartNodeHoldsTheMapAndClosedUnusedSavesNothing) {
    EXPECT_FALSE(Shown(Stall())) << "the fixture's run had no talent";
    RunWithTheStall(3);
    EXPECT_FALSE(Map()->CanMove());
    eng::GameObject* panel = Stall()->GOPanelArea.Get();
    EXPECT_TRUE(On(Stall()->GONoActArea)) << "no purchase while the stall grows";
    EXPECT_LT(panel->transform().localScale().x, 1.0f);
    eng::Engine::StepFrames(60);
    EXPECT_FALSE(On(Stall()->GONoActArea));
    EXPECT_EQ(panel->transform().localScale(), (eng::Vec2{1, 1}));
    EXPECT_EQ(panel->transform().localPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(Stall()->TxtSoulOrbAmt->text, "3");
    EXPECT_FALSE(Map()->CanMove()) << "held each frame";

    Click(Stall()->gameObject()->Find("GOPanelArea/BtnClose"));
    EXPECT_FALSE(Shown(Stall()));
    EXPECT_TRUE(Sess()->OpenedSoulOrbCS);
    EXPECT_TRUE(Map()->CanMove());
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(Store::Load<bool>("Sess_OpenedSoulOrbCS", true)) << "closed unused: the run is not saved";

    // The map ready again in the same run: no second offer.
    Map()->DealOnMapGenFinish();
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(Shown(Stall())) << "once a run";
    // Only chapter one's map offers it.
    NormalModeCtrl* run = GamePlayCtrl::Existing()->ModeNormalCtrl.Get();
    ASSERT_NE(run, nullptr);
    Sess()->OpenedSoulOrbCS = false;
    run->ChapterNo = 2;
    Map()->DealOnMapGenFinish();
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(Shown(Stall())) << "chapter two";
    run->ChapterNo = 1;
    Sess()->OpenedSoulOrbCS = true;
    // An opening starts at the start node, from nothing.
    PathMapV3Node* start = Map()->GetStartNode();
    ASSERT_NE(start, nullptr);
    Stall()->OpenShop();
    EXPECT_EQ(panel->transform().position(), start->gameObject()->transform().position());
    EXPECT_EQ(panel->transform().localScale(), (eng::Vec2{0, 0}));
    Stall()->CloseMe();
}

TEST_F(SoulOrbStallTest, WaresPayWithTheProfilesOrbsAndEachPurchaseSavesTheRun) {
    RunWithTheStall(6);
    eng::Engine::StepFrames(60);
    UISoulOrbCSItem* money = Ware("cs_ware_money");
    ASSERT_EQ(money->Price, 6);
    const int before = Sess()->Money;
    Click(money->GOBtnPurchase.Get());
    EXPECT_EQ(Profile()->SoulOrbsAmt, 0);
    EXPECT_EQ(Sess()->Money, before + 60);
    EXPECT_TRUE(money->SoldOut());
    EXPECT_TRUE(On(money->GOSoldOut));
    EXPECT_FALSE(On(money->GOBtnPurchase));
    for (UISoulOrbCSItem* w : Stall()->Items()) {
        if (w != money) { EXPECT_EQ(w->TxtPrice->color, w->ClrPriceNotOK) << w->Key; }
    }
    EXPECT_EQ(Store::Load<int>("Sess_Money", 0), before + 60) << "saved at the purchase";
    EXPECT_EQ(Profile()->Load<int>("SoulOrbsAmt", -1), 0);

    // Short of orbs: nothing happens.
    UISoulOrbCSItem* frags = Ware("cs_ware_laFrags");
    frags->TryToBuy();
    EXPECT_FALSE(frags->SoldOut());

    // The removal ware only runs its effect; the effect charges when a card leaves the deck.
    Profile()->SoulOrbsAmt = 30;
    UISoulOrbCSItem* removal = Ware("cs_ware_rmvCard");
    removal->TryToBuy();
    EXPECT_EQ(Profile()->SoulOrbsAmt, 30);
    EXPECT_FALSE(removal->SoldOut());
    UICardV3Remove* remove = Canvas()->CardV3Remove.Get();
    ASSERT_TRUE(Shown(remove));
    const size_t deck = Sess()->CardBackpack->allCards.size();
    remove->OnConfirmRemove(Sess()->CardBackpack->allCards.front());
    eng::Engine::StepFrames(2);
    EXPECT_EQ(Sess()->CardBackpack->allCards.size(), deck - 1);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 30 - removal->Price);
    EXPECT_TRUE(removal->SoldOut());

    // A ware whose effect can't be made charges nothing.
    UISoulOrbCSItem* item = Ware("cs_ware_item");
    item->LogicEffectConf.ClassName = "LE_NoSuchEffect";
    LogCapture log;
    const int orbs = Profile()->SoulOrbsAmt;
    item->TryToBuy();
    EXPECT_EQ(Profile()->SoulOrbsAmt, orbs);
    EXPECT_FALSE(item->SoldOut());
    EXPECT_EQ(log.Count("LE_NoSuchEffect"), 1);

    Stall()->CloseMe();
    eng::Engine::StepFrames(2);  // the save runs a frame later
    EXPECT_TRUE(Store::Load<bool>("Sess_OpenedSoulOrbCS", false)) << "closed after a purchase: saved";

    // Every opening puts the wares on sale again.
    Stall()->OpenShop();
    EXPECT_FALSE(money->SoldOut());
    EXPECT_FALSE(removal->SoldOut());
}

TEST_F(SoulOrbStallTest, TheStallOnTheHeadlessScreen) {
    RunWithTheStall(9);
    eng::Engine::StepFrames(60);
    Click(Ware("cs_ware_money")->GOBtnPurchase.Get());
    eng::Engine::StepFrames(2);
    eng::Display::RenderNow();
    std::filesystem::create_directories(CG_SCREENS_DIR);
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/soul_orb_stall.png"));
}

}  // namespace
