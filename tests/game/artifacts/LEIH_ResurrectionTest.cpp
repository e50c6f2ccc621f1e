// The resurrection charm in a real fight: the player's death and the curse's death at the
// before-player step, with the game's own "item_hld_resurrect".
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/PlayerFixture.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "support/LogCapture.h"

namespace {

// Loads "Conf_Items" into the global loader and gives the session a new backpack, on top of what
// PlayerFixture sets up. The loader is a static, so TearDown resets it; otherwise the table would
// outlive the test.
class CharmTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        RegisterItemTables();
        auto loader = std::make_shared<CachedConfLoaderUtil<ItemsV3Define>>();
        GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
        loader->RefreshKeyAsFileName("Conf_Items");
        loader->LoadAll("Conf_Items");
        GameAPPGlobal::ItemV3Loader = loader;
        sess->ItemBackpack = std::make_shared<ItemV3Backpack>();
    }
    void TearDown() override {
        GameAPPGlobal::ItemV3Loader.reset();
        PlayerFixture::TearDown();
    }
    ItemV3Backpack& BP() { return *sess->ItemBackpack; }
    std::shared_ptr<ItemsV3Define> Charm() {
        return GameAPPGlobal::ItemV3Loader->GetDefine(LEIH_Resurrection::kItemKey, true);
    }
    // Leaves 3 HP and takes 10, so the blow is lethal whatever maxHP is; maxHP matters for the HP
    // a charm gives back. The frames let the death or the rescue play out before the caller looks.
    void Kill(int maxHP) {
        player->HPMax = maxHP;
        player->HPCurr = 3;
        player->ReduceHP(10);
        Frames(3);
    }
    bool Dead() const { return player->IsDestroying() || player->HPCurr < 1; }
};

TEST_F(CharmTest, TheGamesCharmBringsThePlayerBackWithItsShareOfMaximumHPOnce) {
    ASSERT_TRUE(Charm());
    struct Case {
        int maxHP, hpAfter;
    };
    // The share is 35 percent, with halves going to the even number: 17.5 becomes 18, 24.5 becomes
    // 24, and 100 gives exactly 35. Rounding halves up would give 25 for the second case.
    for (const Case c : {Case{50, 18}, Case{70, 24}, Case{100, 35}}) {
        BP().ResetBackpack();
        ASSERT_TRUE(BP().AddItemToFreeSlot(Charm(), false));
        tips.clear();
        Kill(c.maxHP);
        ASSERT_FALSE(player->IsDestroying()) << c.maxHP;
        EXPECT_EQ(player->HPCurr, c.hpAfter) << c.maxHP;
        EXPECT_EQ(Count(tips, eng::Localization::Translate("stage_resurrection")), 1);
        // No item bar: the charm still leaves the backpack.
        EXPECT_EQ(BP().GetItemCount(), 0);
    }
    Kill(50);  // nothing left to save the player
    EXPECT_TRUE(player->IsDestroying());
}

TEST_F(CharmTest, OfTwoCharmsTheLowerSlotsGoesFirstAndTheOtherStillSaves) {
    BP().AddItemToFreeSlot(Charm(), false);
    BP().AddItemToFreeSlot(Charm(), false);
    const ItemsV3Define* upper = BP().ItemSlots[1].get();
    std::vector<const ItemsV3Define*> barRemoved;
    // Stands in as the current item bar for its lifetime and puts the earlier one back in the
    // destructor, so no pointer to this local stays registered. It records the address of each
    // item it is told to remove.
    struct BarTap : FightItemBar {
        explicit BarTap(std::vector<const ItemsV3Define*>& out) : out(out), before(FightItemBar::Use(this)) {}
        ~BarTap() override { FightItemBar::Use(before); }
        void RemoveItem(ItemsV3Define& item) override { out.push_back(&item); }
        std::vector<const ItemsV3Define*>& out;
        FightItemBar* before;
    } bar(barRemoved);
    Kill(50);
    EXPECT_FALSE(Dead());
    ASSERT_EQ(barRemoved.size(), 1u);
    EXPECT_EQ(BP().ItemSlots[0], nullptr);
    // The other charm stays in slot 1 instead of moving down, so the second death has to find it
    // behind an empty slot.
    EXPECT_EQ(BP().ItemSlots[1].get(), upper);
    Kill(50);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(barRemoved.back(), upper);
    EXPECT_EQ(BP().GetItemCount(), 0);
    Kill(50);
    EXPECT_TRUE(player->IsDestroying());
}

TEST_F(CharmTest, TheCurseDeathIsMetByTheCharmAndThePlayerPlaysTheTurn) {
    for (bool withCharm : {true, false}) {
        BP().ResetBackpack();
        if (withCharm) BP().SetItemToSlot(Charm(), 1, true);
        player->HPMax = player->HPCurr = 50;
        rounds->InitStepSeq();
        rounds->PlayerDieOnNextTurn = true;
        rounds->SkipNextPlayerTurn = true;
        rounds->GoStep("FTRoundStepBeforePlayerStep", false);
        EXPECT_FALSE(rounds->PlayerDieOnNextTurn);
        // With a charm the pending skip is dropped along with the death, which gives the rescued
        // player the turn; without one the skip flag stays set.
        EXPECT_EQ(rounds->SkipNextPlayerTurn, !withCharm);
        EXPECT_EQ(player->IsDestroying(), !withCharm);
        if (withCharm) {
            // HP was 50 before the step, so 18 shows that the charm sets HP to its share of the
            // maximum and does not add to what was there.
            EXPECT_EQ(player->HPCurr, 18);
            EXPECT_EQ(BP().GetItemCount(), 0);
        }
    }
}

TEST_F(CharmTest, ACharmWhoseClassIsMissingDoesNotSave) {
    auto broken = Charm();
    broken->HoldEff->ClassName = "LEIH_NoSuchCharm";
    BP().SetItemToSlot(broken, 0, true);
    EXPECT_FALSE(broken->RT_LEIH);
    BP().SetItemToSlot(Charm(), 1, true);  // the lower slot's copy is the one asked
    // A working charm waits in slot 1, yet the player dies: the first charm found decides, and the
    // search does not move on when that one has no effect object.
    Kill(50);
    EXPECT_TRUE(player->IsDestroying());
}

TEST_F(CharmTest, AParameterThatIsNoIntegerKeeps35WithOneLine) {
    struct Case {
        const char* params;
        int percent;
        int warnings;
    };
    // The whole text must be an integer: surrounding spaces are accepted, but 12x and 1.5 fall
    // back to 35 instead of being cut to 12 and 1. A negative number passes unchanged.
    const Case cases[] = {{"50", 50, 0}, {" 20 ", 20, 0}, {"-5", -5, 0}, {"abc", 35, 1},
                          {"", 35, 1},   {"12x", 35, 1},  {"1.5", 35, 1}};
    for (const Case& c : cases) {
        LogCapture log;
        LEIH_Resurrection charm;
        charm.ParseParamsStr(c.params);
        EXPECT_EQ(charm.RegenPercent, c.percent) << c.params;
        EXPECT_EQ(log.Count("LEIH_Resurrection"), c.warnings) << c.params;
    }
}

}  // namespace
