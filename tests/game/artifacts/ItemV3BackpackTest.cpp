// Item definitions and the run's item backpack: prices, slots and the run-time objects an item
// builds there, starting items, lookups, refusals, and the interrupted-run round trip.
#include "ItemsFixture.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameStatCollectorORV.h"

namespace {

using EQuality = ItemsV3Define::EQuality;

// The expected prices follow from bases of 40 for Normal, 60 for Rare and 95 for Legend. Rare at
// 25 percent is 60 + 15 = 75, and Legend at 10 percent is 95 + 9.5, with the share rounded to 10,
// so 105. Normal at -150 percent would be 40 - 60 = -20 and is held at 0.
TEST_F(ItemsTest, PriceIsTheQualitysBasePlusItsRoundedPercentNeverBelowZero) {
    struct Case {
        EQuality quality;
        int floatPercent;
        int price;
    };
    const Case cases[] = {
        {EQuality::Rare, 25, 75},    {EQuality::Rare, 10, 66},          {EQuality::Normal, 5, 42},
        {EQuality::Legend, 10, 105}, {EQuality::Normal, -150, 0},       {EQuality::Normal, 0, 40},
        {EQuality::Legend, 0, 95},   {static_cast<EQuality>(7), 5, 42},  // an unknown quality counts as Normal
    };
    for (const Case& c : cases) {
        ItemsV3Define item;
        item.Quality = c.quality;
        item.FloatPriceInShop = c.floatPercent;
        EXPECT_EQ(item.GetPrice(), c.price) << static_cast<int>(c.quality) << " " << c.floatPercent;
    }
}

// Entering a slot is what gives an item its run-time objects. The three items take the three ways
// through it: the charm gets a held effect, the apple a related card found under its own key, and
// the plain item neither, because it has a one-shot effect and no card asset.
TEST_F(ItemsTest, AnItemEnteringASlotBuildsItsHeldEffectOrItsOwnRelatedCard) {
    WriteItem("item_charm", Charm("50"));
    WriteItem("item_apple");
    WriteRelCard("item_apple", 0, 1, 10);
    WriteItem("item_plain", {{"LogicEff", {{"ClassName", "LE_SessHP"}, {"StrParams", "5"}}}});
    LoadItems();

    auto charm = Copy("item_charm");
    ASSERT_TRUE(BP().SetItemToSlot(charm, 0, true));
    ASSERT_TRUE(charm->RT_LEIH);
    // The held effect points back at the very item that owns it, so this link has to be made anew
    // for each item object.
    EXPECT_EQ(charm->RT_LEIH->ItemDefine, charm.get());
    EXPECT_EQ(dynamic_cast<LEIH_Resurrection*>(charm->RT_LEIH.get())->RegenPercent, 50);
    EXPECT_FALSE(charm->RT_RelCardDefine);  // a held effect takes the place of a related card
    EXPECT_FALSE(charm->CanUseDirectly());

    // Occupied: refused with mustFreeSlot; replaced without, the new item built, the old dropped.
    auto apple = Copy("item_apple");
    EXPECT_FALSE(BP().SetItemToSlot(apple, 0, true));
    // The refusal comes before anything is built, so a rejected item stays as it was and can be
    // offered again, as the next call does.
    EXPECT_FALSE(apple->RT_RelCardDefine);
    ASSERT_TRUE(BP().SetItemToSlot(apple, 0, false));
    EXPECT_EQ(SlotKeys(BP()), (std::vector<std::string>{"item_apple", "-"}));
    ASSERT_TRUE(apple->RT_RelCardDefine);
    EXPECT_EQ(apple->RT_RelCardDefine->Base.LocNameKey, "item_apple");
    EXPECT_EQ(FirstChange(*apple->RT_RelCardDefine).ConstVal, 10);
    EXPECT_TRUE(apple->CanUseDirectly());  // a DefRegenImprove card needs no target

    auto plain = Copy("item_plain");
    EXPECT_TRUE(BP().SetItemToSlot(plain, 1, true));
    EXPECT_FALSE(plain->RT_RelCardDefine);
    EXPECT_FALSE(plain->RT_LEIH);
    EXPECT_TRUE(plain->CanUseDirectly());  // through its one-shot effect

    // The index is checked even when replacing is allowed: with two slots, -1 and 2 lie just
    // outside the range on either side.
    for (int bad : {-1, 2}) EXPECT_FALSE(BP().SetItemToSlot(Copy("item_plain"), bad, false)) << bad;

    // A copy of a carried item carries nothing of it.
    ItemsV3Define copy = *apple;
    EXPECT_FALSE(copy.RT_RelCardDefine);
    EXPECT_FALSE(ItemsV3Define(*charm).RT_LEIH);
}

// With the artifact owned, a regeneration is multiplied by 1.5 and ties go to the even number: 5
// gives 7.5 and then 8, while 3 gives 4.5 and then 4. The relative maximum scales too, from 10 to
// 15. Both the property and the change type must match, so defence and HP loss keep their values.
TEST_F(ItemsTest, DoubleRestoreHPScalesOnlyTheFirstEffectsHPRegenerationHalfToEven) {
    struct Case {
        int prop, changeType, constVal, maxRel;
        int constAfter, maxRelAfter;
    };
    const Case cases[] = {
        {0, 1, 5, 0, 8, 0},    // 7.5 to 8
        {0, 1, 3, 10, 4, 15},  // 4.5 to 4
        {3, 1, 5, 0, 5, 0},    // a defence card stays
        {0, 0, 5, 0, 5, 0},    // so does an HP loss
    };
    OwnLA("la_doubleRestoreHP");
    for (const Case& c : cases) {
        WriteItem("item_x");
        WriteRelCard("item_x", c.prop, c.changeType, c.constVal, c.maxRel);
        LoadItems();
        // Frees slot 0, which still holds the item of the case before; otherwise the call below,
        // which demands a free slot, would refuse.
        BP().ResetBackpack();
        auto item = Copy("item_x");
        ASSERT_TRUE(BP().SetItemToSlot(item, 0, true));
        ASSERT_TRUE(item->RT_RelCardDefine);
        EXPECT_EQ(FirstChange(*item->RT_RelCardDefine).ConstVal, c.constAfter) << c.prop << " " << c.constVal;
        EXPECT_EQ(FirstChange(*item->RT_RelCardDefine).MaxValRelPercentRate, c.maxRelAfter);
        // The loaded asset itself is as loaded.
        auto asset = eng::Resources::Load<CardV3Define>("Conf_Items/RelCards/item_x");
        // The scaling must work on the item's own card. Done on the shared asset, it would build
        // up with each item made from it: 5 would become 8, then 12.
        EXPECT_EQ(FirstChange(*asset).ConstVal, c.constVal);
        EXPECT_EQ(asset->Base.LocNameKey, "");
    }
    sess.LAInventory->LAList.clear();
    BP().ResetBackpack();
    auto item = Copy("item_x");
    BP().SetItemToSlot(item, 0, true);
    EXPECT_EQ(FirstChange(*item->RT_RelCardDefine).ConstVal, 5);  // without the artifact
}

// Reading stops after as many keys as there are slots, whether or not a key is known. With two
// slots, an unknown key followed by item_b and item_c puts item_b in slot 0 and leaves slot 1
// empty, as item_c is never reached.
TEST_F(ItemsTest, StartingItemsReadOnlyAsManyKeysAsSlotsAnUnknownOneCounting) {
    WriteItem("item_a");
    WriteItem("item_b");
    WriteItem("item_c");
    LoadItems();
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {{"item_a", "item_b", "item_c"}, {"item_a", "item_b"}},
        {{"item_unknown", "item_b", "item_c"}, {"item_b", "-"}},
        {{}, {"-", "-"}},
    };
    for (const Case& c : cases) {
        Charactor("A").InitItems = c.keys;
        // Three leftover items, one more than there are slots, show that the start of a run drops
        // the old contents and brings the list back to its proper length.
        BP().ItemSlots = {Copy("item_c"), Copy("item_c"), Copy("item_c")};
        BP().InitItemBackpack("A");
        EXPECT_EQ(SlotKeys(BP()), c.slots);
    }
    EXPECT_TRUE(sounds.empty());  // starting items come silently

    BP().InitItemBackpack("Nobody");
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "不存在角色定义错误"), 1);
    EXPECT_EQ(SlotKeys(BP()), (std::vector<std::string>{"-", "-"}));
}

TEST_F(ItemsTest, LookupsFindTheLowestSlotAndAFullBackpackRefusesSilently) {
    WriteItem("item_a");
    WriteItem("item_b");
    LoadItems();
    // Reads the profile's count of items received under a key, which shows whether adding an item
    // was recorded.
    auto received = [this](const std::string& key) {
        return profile->ProfileStat->GetReceivedCount(GameStatDefines::ECategory::Item, key);
    };
    BP().AddMaxItemSlot();
    EXPECT_EQ(BP().MAX_SLOT, 3);
    EXPECT_TRUE(BP().AddItemToFreeSlot("item_a", true));
    // The second argument decides the sound alone. This silent add still counts as received, so
    // three adds make two sounds, and item_b's count is 1 further down.
    EXPECT_TRUE(BP().AddItemToFreeSlot(Copy("item_b"), false));
    // Two items with the same key may be carried. This one is kept in hand so that it can later be
    // removed by its pointer.
    auto second = Copy("item_a");
    EXPECT_TRUE(BP().AddItemToFreeSlot(second, true));
    EXPECT_EQ(SlotKeys(BP()), (std::vector<std::string>{"item_a", "item_b", "item_a"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"ItemsSounds/GetItem", "ItemsSounds/GetItem"}));
    EXPECT_EQ(received("item_a"), 2);
    EXPECT_EQ(BP().GetItemByKey("item_a"), BP().ItemSlots[0]);
    EXPECT_EQ(BP().GetItemByKey("item_none"), nullptr);
    EXPECT_EQ(BP().GetItemCount(), 3);
    EXPECT_EQ(BP().GetFreeSlotIdx(), -1);

    // Full: no sound, no statistic, nothing changed.
    sounds.clear();
    EXPECT_FALSE(BP().AddItemToFreeSlot("item_b", true));
    EXPECT_FALSE(BP().AddItemToFreeSlot(ItemV3Backpack::ItemPtr(), true));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(received("item_b"), 1);
    // The unknown key is reported although the backpack is full, so a missing definition does not
    // go unnoticed for want of a slot.
    EXPECT_FALSE(BP().AddItemToFreeSlot("item_none", true));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "找不到定义：item_none"), 1);

    // Removal by pointer goes by the object and not by its key: slot 2 is emptied while slot 0,
    // which holds another item_a, keeps its own. The two indexes after it are out of range and
    // change nothing.
    BP().RemoveItem(second.get());
    BP().RemoveItemAtSlot(9);
    BP().RemoveItemAtSlot(-1);
    EXPECT_EQ(SlotKeys(BP()), (std::vector<std::string>{"item_a", "item_b", "-"}));
    BP().RemoveItemAtSlot(0);
    // Removing an item leaves a gap and moves nothing: item_b stays in slot 1, so slots 0 and 2
    // are free and the lower one is offered first.
    EXPECT_EQ(BP().GetAllFreeSlotIdxes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(BP().GetFreeSlotIdx(), 0);
    EXPECT_EQ(BP().GetItemCount(), 1);
}

// Prepares one item with a held effect and one with a related card, the two kinds whose run-time
// objects have to be rebuilt after loading.
class ItemsSaveTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        WriteItem("item_charm", Charm("50"));
        WriteItem("item_apple");
        WriteRelCard("item_apple", 0, 1, 10);
        LoadItems();
    }
    // Loads into a new backpack, so whatever it holds can only have come from the save and not
    // from the session's own backpack.
    ItemV3Backpack Loaded() {
        ItemV3Backpack back;
        back.LoadInterruptThings();
        return back;
    }
};

TEST_F(ItemsSaveTest, ARoundTripRestoresFreeSlotsHeldEffectsAndRelatedCards) {
    BP().AddMaxItemSlot();
    BP().SetItemToSlot(Copy("item_charm"), 0, true);
    BP().SetItemToSlot(Copy("item_apple"), 2, true);
    BP().SaveInterruptThings();
    // The save has one entry for each slot, with null for a free one, so positions survive. It
    // holds keys alone; effects and cards are built again on loading.
    EXPECT_EQ(GameInterruptSaveLoad::Load<nlohmann::json>("ItemBP_itemList", nullptr),
              nlohmann::json::parse(R"(["item_charm", null, "item_apple"])"));
    sounds.clear();
    // Taken after the items were placed, so that the comparison at the end shows whether loading
    // counts them as received a second time.
    const int receivedBefore = profile->ProfileStat->GetReceivedCount(GameStatDefines::ECategory::Item, "item_charm");

    ItemV3Backpack back = Loaded();
    EXPECT_EQ(back.MAX_SLOT, 3);
    EXPECT_EQ(SlotKeys(back), (std::vector<std::string>{"item_charm", "-", "item_apple"}));
    ASSERT_TRUE(back.ItemSlots[0]->RT_LEIH);
    // The rebuilt effect must belong to the loaded item, not to the one in the backpack that was
    // saved.
    EXPECT_EQ(back.ItemSlots[0]->RT_LEIH->ItemDefine, back.ItemSlots[0].get());
    EXPECT_EQ(dynamic_cast<LEIH_Resurrection*>(back.ItemSlots[0]->RT_LEIH.get())->RegenPercent, 50);
    ASSERT_TRUE(back.ItemSlots[2]->RT_RelCardDefine);
    EXPECT_EQ(FirstChange(*back.ItemSlots[2]->RT_RelCardDefine).ConstVal, 10);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(profile->ProfileStat->GetReceivedCount(GameStatDefines::ECategory::Item, "item_charm"), receivedBefore);
}

TEST_F(ItemsSaveTest, BadSavesKeepEverySavedItemTheRegistryKnows) {
    // No list: MAX_SLOT and the slots stay as built, one error.
    {
        ItemV3Backpack back;
        back.MAX_SLOT = 3;
        // Resizes the slots to the new MAX_SLOT, so that there are three before the load and a
        // failed load can be seen to leave them alone.
        back.ResetBackpack();
        back.LoadInterruptThings();
        EXPECT_EQ(back.MAX_SLOT, 3);
        EXPECT_EQ(back.ItemSlots.size(), 3u);
        EXPECT_EQ(CountLines(eng::LogLevel::Error, "中断存档错误，没有道具信息"), 1);
    }
    // A slot count below the list's length takes the length; an unknown key is skipped.
    GameInterruptSaveLoad::Save("ItemBP_MAX_SLOT", 1);
    GameInterruptSaveLoad::Save("ItemBP_itemList", nlohmann::json::parse(R"(["item_gone", "item_apple", null])"));
    ItemV3Backpack back = Loaded();
    // The saved count of 1 gives way to the three entries of the list. The unknown key leaves its
    // slot empty, and item_apple stays in slot 1 instead of moving up.
    EXPECT_EQ(back.MAX_SLOT, 3);
    EXPECT_EQ(SlotKeys(back), (std::vector<std::string>{"-", "item_apple", "-"}));
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "item_gone"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "item slots"), 1);
}

TEST_F(ItemsSaveTest, TheRegistrysItemsAndTheRelatedCardAssetsStayAsLoaded) {
    OwnLA("la_doubleRestoreHP");
    // The second pass would meet any change the first had left in the shared definitions. With the
    // artifact owned, a related card scaled in place would no longer hold its 10.
    for (int i = 0; i < 2; ++i) {
        BP().ResetBackpack();
        BP().AddItemToFreeSlot("item_charm", false);
        BP().AddItemToFreeSlot("item_apple", false);
        // The charm is in slot 0 because it was added first to an empty backpack; running its
        // effect must leave the registry's definition alone as well.
        BP().ItemSlots[0]->RT_LEIH->RunEffect();
    }
    auto stored = GameAPPGlobal::ItemV3Loader->GetDefine("item_apple", false);
    EXPECT_FALSE(stored->RT_RelCardDefine);
    EXPECT_FALSE(GameAPPGlobal::ItemV3Loader->GetDefine("item_charm", false)->RT_LEIH);
    for (const auto& item : GameAPPGlobal::ItemV3Loader->GetAllConfs()) {
        EXPECT_FALSE(item->RT_LEIH) << item->Key;
        EXPECT_FALSE(item->RT_RelCardDefine) << item->Key;
    }
    EXPECT_EQ(FirstChange(*eng::Resources::Load<CardV3Define>("Conf_Items/RelCards/item_apple")).ConstVal, 10);
}

}  // namespace
