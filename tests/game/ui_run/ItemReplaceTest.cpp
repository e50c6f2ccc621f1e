// The item replacement on a run's canvas: throwing away pays the give-up talent once with a full
// backpack, using up pays none and runs the item's out-of-fight effect, the new item never offers
// a remove button, remove mode lists only held items, and the panel is saved to
// build/<preset>/screens/item_replace.png.
#include <filesystem>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"

namespace {

// Drives the replacement panel directly through its methods instead of injected taps, then checks
// the backpack, the money and the callback counts. SetUp fills the backpack, so each case starts
// full and empties slots itself where it needs a gap. A case opens the panel with ShowSelection or
// ShowRemoving, selects a slot, and only then removes or uses, because both of those act on the
// current selection.
class ItemReplaceTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        replace = Canvas()->ItemRmvSelection.Get();
        ASSERT_TRUE(replace);
        bp = Sess()->ItemBackpack.get();
        ASSERT_TRUE(bp);
        // The loop variable is a reference, so this writes into the session's own backpack.
        for (auto& slot : bp->ItemSlots) slot = Item("item_hpRegen");
    }
    static std::shared_ptr<ItemsV3Define> Item(const std::string& key) {
        auto& loader = GameAPPGlobal::ItemV3Loader;
        return loader ? loader->GetDefine(key, true) : nullptr;
    }
    // The index is into the panel's list, not the backpack. The two differ in remove mode, where
    // empty backpack slots have no entry.
    UIItemRmvSlot* Slot(int i) const { return replace->BackpackItemSlots[i].Get(); }

    // Both pointers are borrowed: the canvas and the session hold the objects, and SetUp fetches
    // them again for each case.
    UIItemRmvSelection* replace = nullptr;
    ItemV3Backpack* bp = nullptr;
};

TEST_F(ItemReplaceTest, WithTheTalentAndAFullBackpackAThrowAwayPaysOnceAndUsingUpPaysNone) {
    Profile()->SaveTalent("talV3_giveUpItemGetMoney", 1);
    // Read from the talent instead of written as a number; were it zero, the money checks below
    // could not tell paying from not paying.
    const int pay = TalentTreeManager::GetEffectValOfCurrLevel("talV3_giveUpItemGetMoney");
    ASSERT_GT(pay, 0);
    int confirmed = 0, closed = 0;
    replace->ShowSelection(
        Item("item_hpRegenMid"), [&] { ++confirmed; }, true, [&] { ++closed; });
    EXPECT_EQ(replace->TxtReplaceTip->text, eng::Localization::Translate("ui_subtitle_replaceItemGetMoney"));
    // Taken before the removal, so a second payment would show as money + 2 * pay.
    const int money = Sess()->Money;
    const auto thrown = bp->ItemSlots[0];
    replace->SelectThisSlot(Slot(0));
    EXPECT_TRUE(replace->GOCurrItemInfoPad->activeSelf());
    EXPECT_TRUE(replace->GOBtnRmv->activeSelf());
    replace->RemoveCurrItem();
    EXPECT_EQ(Sess()->Money, money + pay);
    EXPECT_FALSE(bp->ItemSlots[0]);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(replace->gameObject()->activeSelf());

    // Using one up runs its out-of-fight effect (skipped with a line when its class cannot be made),
    // counts a use and pays nothing.
    bp->ItemSlots[0] = Item("item_hpRegen");
    const int uses = Sess()->ItemUseCnt;
    // Slot 0 has been refilled, so the backpack is full again and the missing payment comes from
    // using, not from a free slot. With false as the third argument the cancel button is hidden,
    // and with no close callback the closed count stays at 1.
    replace->ShowSelection(
        Item("item_hpRegenMid"), [&] { ++confirmed; }, false, nullptr);
    EXPECT_FALSE(replace->GOBtnCancel->activeSelf());
    replace->SelectThisSlot(Slot(1));
    ASSERT_TRUE(replace->GOBtnUse->activeSelf());
    replace->UseAndRemoveCurrItem();
    EXPECT_EQ(Sess()->Money, money + pay);
    EXPECT_FALSE(bp->ItemSlots[1]);
    EXPECT_EQ(Sess()->ItemUseCnt, uses + 1);
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(ItemReplaceTest, TheNewItemNeverOffersRemovalAndItsUseCanBeHidden) {
    replace->ShowSelection(Item("item_hpRegenMid"), nullptr, true, nullptr);
    // No talent level is saved in this case, so the plain subtitle is expected although the
    // backpack is full.
    EXPECT_EQ(replace->TxtReplaceTip->text, eng::Localization::Translate("ui_subtitle_replaceItem"));
    replace->SelectThisSlot(replace->NewItemSlot.Get());
    EXPECT_TRUE(replace->NewItemSlot->GOSelected->activeSelf());
    EXPECT_FALSE(Slot(0)->GOSelected->activeSelf());
    EXPECT_FALSE(replace->GOBtnRmv->activeSelf());
    EXPECT_TRUE(replace->GOBtnUse->activeSelf());
    replace->HideNewItemUseBtn();
    EXPECT_FALSE(replace->GOBtnUse->activeSelf());
    // Selecting another slot and coming back shows that the hiding outlasts a change of selection.
    replace->SelectThisSlot(Slot(0));
    replace->SelectThisSlot(replace->NewItemSlot.Get());
    EXPECT_FALSE(replace->GOBtnUse->activeSelf());
    // Cancel closes without the caller's step.
    replace->CloseMe();
    EXPECT_TRUE(bp->ItemSlots[0]);
}

TEST_F(ItemReplaceTest, RemoveModeListsOnlyHeldItemsAndOffersNoUse) {
    bp->ItemSlots[0] = nullptr;
    int confirmed = 0;
    replace->ShowRemoving([&] { ++confirmed; }, true);
    eng::Engine::Step();
    // The backpack has two slots and slot 0 was emptied, so one entry remains: Slot(0) here stands
    // for backpack slot 1, and removing it brings the item count to 0.
    ASSERT_EQ(replace->BackpackItemSlots.size(), 1u);
    replace->SelectThisSlot(Slot(0));
    EXPECT_FALSE(replace->GOBtnUse->activeSelf());
    EXPECT_TRUE(replace->GOBtnRmv->activeSelf());
    replace->RemoveCurrItem();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(bp->GetItemCount(), 0);

    // An empty backpack slot selected in replace mode hides the pad.
    bp->ItemSlots[0] = Item("item_hpRegen");
    replace->ShowSelection(Item("item_hpRegenMid"), nullptr, true, nullptr);
    replace->SelectThisSlot(Slot(0));
    EXPECT_TRUE(replace->GOCurrItemInfoPad->activeSelf());
    // Backpack slot 1 lost its item to the removal above and only slot 0 was refilled, so this
    // selection is the empty one.
    replace->SelectThisSlot(Slot(1));
    EXPECT_FALSE(replace->GOCurrItemInfoPad->activeSelf());
}

TEST_F(ItemReplaceTest, TheReplacementIsSaved) {
    replace->ShowSelection(Item("item_hpRegenMid"), nullptr, true, nullptr);
    eng::Engine::Step();
    replace->SelectThisSlot(Slot(0));
    eng::Engine::StepFrames(2);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/item_replace.png";
    // Draws the panel with its selection before the picture is saved.
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The item replacement: %s\n", path.c_str());
}

}  // namespace
