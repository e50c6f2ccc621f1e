// Pick-ups: a card goes to the hand, an item into a free slot or through the replacement view;
// a walk halts on a pick-up, a charge goes on; bad keys give nothing.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"
#include "game/cards/ActionEffectContainer.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/floor_things/OFTPickable.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "support/LogCapture.h"
#include "support/ScreenComponents.h"

namespace {
// The deck is a member of the fixture, so every test begins with its own fresh deck and hand.
// Making it the current deck lets a pick-up reach it without the tests passing it along.
class PickablesTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The base fixture is set up before the deck becomes current, and TearDown undoes the two
        // in reverse order.
        FightDeck::SetCurrent(&deck);
    }
    void TearDown() override {
        // The deck dies with the fixture object, so it must stop being the current one here, or
        // the current pointer would outlive it.
        FightDeck::ClearCurrent(&deck);
        FightFixture::TearDown();
    }
    // The fight's deck without a hand on screen: a picked card joins its hand at once.
    FightDeck deck;
    // A reference into the deck, not a copy, so it shows cards as soon as they arrive. It is
    // declared after deck because it binds to one of its members.
    std::vector<std::shared_ptr<CardV3Define>>& hand = deck.Hand;
};
}  // namespace

TEST_F(PickablesTest, ACardPickUpOnTheCellGivesItsCardToTheHand) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "pc_c1_throwingKnife";
    OFTPickable* p = OFTPickable::CreatePickableCardOnMap({4, 3}, card);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NameKey, "oft_pickableCard");
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), p);
    // Moving the player onto the cell is the whole trigger. No frames run before the checks, so
    // the card must reach the hand within this call.
    map->TransOnFloorThing(player, {4, 3});
    ASSERT_EQ(hand.size(), 1u);
    // Compares pointers: the hand must hold the very card object the pick-up was made with.
    EXPECT_EQ(hand[0], card);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), nullptr);
    // An enemy never picks up.
    OFTPickable* q = OFTPickable::CreatePickableCardOnMap({6, 1}, card);
    // The same card lies here again, so a hand still at one card, with the pick-up not being
    // destroyed, shows that the enemy's step did nothing.
    map->TransOnFloorThing(enemyA, {6, 1});
    EXPECT_EQ(hand.size(), 1u);
    EXPECT_FALSE(q->IsDestroying());
}

TEST_F(PickablesTest, AnUnknownCardKeyLogsOnceAndGivesNothing) {
    // Built by hand from the pool, because the card factory takes a finished card, while this case
    // needs a key that has no card behind it. The key is set before the pick-up is placed.
    OFTPickable* p = OFTPickable::TakeFromPool(OFTPickable::kCardPath);
    ASSERT_NE(p, nullptr);
    p->PickUpInfo.NameKey = "pc_no_such_card";
    p->SetMeAsSpawnedHere({4, 3});
    // Capturing starts after the placing, so the count covers just what the step onto the cell
    // logs.
    LogCapture log(eng::LogLevel::Warning);
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(hand.empty());
    int lines = 0;
    // Adds 0 or 1 for a captured line, so a line that names the key twice still counts once.
    for (auto& [level, text] : log.lines) lines += text.find("pc_no_such_card") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The pick-up is used up although it gave nothing, so stepping here again cannot repeat the
    // warning.
    EXPECT_TRUE(p->IsDestroying());
}

TEST_F(PickablesTest, ACardPickUpSetForTheDrawPileStillGivesItsCardToTheHand) {
    auto card = std::make_shared<CardV3Define>();
    OFTPickable* p = OFTPickable::CreatePickableCardOnMap({4, 3}, card);
    ASSERT_NE(p, nullptr);
    // The target pile is changed on the placed pick-up, since the factory call takes only a cell
    // and a card.
    p->PickUpInfo.CardV3PickTo = ContainThingInfoV3::ECardV3PickTo::ToDrawStack;
    LogCapture log(eng::LogLevel::Warning);
    map->TransOnFloorThing(player, {4, 3});
    ASSERT_EQ(hand.size(), 1u);
    // The card lands in the hand all the same, and the one warning tells that the draw pile
    // setting was not followed.
    EXPECT_EQ(log.Count("draw pile"), 1);
}

TEST_F(PickablesTest, AWalkAlongAPathHaltsOnAPickUp) {
    auto card = std::make_shared<CardV3Define>();
    OFTPickable::CreatePickableCardOnMap({3, 5}, card);
    player->walkStepPointRuntime = 5;
    // The goal lies one cell beyond the pick-up at (3, 5), so ending on (3, 5) tells a halt apart
    // from a completed walk.
    player->SetWalkToCrdnt({3, 6});
    int ended = 0;
    player->DoWalkToCrdnt([&] { ++ended; });
    // The end callback must fire for a halted walk too; without it this wait would run out after
    // 300 frames.
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 300));
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 5}));
    EXPECT_EQ(hand.size(), 1u);
}

TEST_F(PickablesTest, AChargeRunsOverAPickUpAndTakesIt) {
    auto card = std::make_shared<CardV3Define>();
    OFTPickable::CreatePickableCardOnMap({5, 3}, card);
    // A charge along the row to (7, 3), its carrier held.
    auto ctx = std::make_shared<ActorActAndSeriesContextUtil>();
    auto preview = std::make_shared<ActReleasePosPreview>();
    // The line in order from the player's neighbour (4, 3) to the landing cell. The pick-up at (5,
    // 3) is the second of the four, so the charge has to cross it.
    for (Crdnt c : {Crdnt{4, 3}, Crdnt{5, 3}, Crdnt{6, 3}, Crdnt{7, 3}}) {
        HighlightTileInfo i;
        i.SliceName = "AttPlacable";
        i.Crdnt = c;
        i.GroupName = "Line0";
        preview->PlacableHLSlices.push_back(i);
    }
    HighlightTileInfo placed;
    placed.Crdnt = {7, 3};
    // The landing cell is given both as a release slice and as PlaceAtCrdnt; keep the two equal
    // when changing the distance.
    preview->ReleasePosHLSlices.push_back(placed);
    preview->PlaceAtCrdnt = {7, 3};
    ctx->ActReleasePreview = preview;
    ctx->HoldingActionEffectContainer =
        eng::GameObject::Create("Carrier", stage->gameObject())->AddComponent<ActionEffectContainer>();
    int ended = 0;
    player->ActSeriesMgr->RegisterAndRun(
        "AAS_MvAP_ChargeMoveAttack", "", player, [&] { ++ended; }, ctx);
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 600));
    // Ending on (7, 3) and not on (5, 3) is the contrast to the walk: the card is taken in
    // passing.
    EXPECT_EQ(player->Crdnt, (Crdnt{7, 3}));
    EXPECT_EQ(hand.size(), 1u);
}

namespace {
// Item pick-ups in a run with two item slots, the real item registry and the canvas's
// replacement view.
class ItemPickablesTest : public PickablesTest {
protected:
    void SetUp() override {
        PickablesTest::SetUp();
        session.ItemBackpack = std::make_shared<ItemV3Backpack>();
        // The hook hands out a pointer to a fixture member and captures this, so TearDown must
        // clear it before the fixture goes.
        TestGameCtrl().GetSessionData = [this] { return &session; };
        GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
        auto loader = std::make_shared<CachedConfLoaderUtil<ItemsV3Define>>();
        loader->RefreshKeyAsFileName("Conf_Items");
        loader->LoadAll("Conf_Items");
        GameAPPGlobal::ItemV3Loader = loader;
        RegisterScreenComponents();
        canvas = eng::GameObject::Create("UIGameCanvas")->AddComponent<UIGameCanvas>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use canvas and
        // replace without checking them again. TearDown still runs.
        ASSERT_EQ(UIGameCanvas::Instance(), canvas);
        replace = canvas->ItemRmvSelection.Get();
        ASSERT_NE(replace, nullptr);
    }
    void TearDown() override {
        // The loader and the session hook are global state, released before the base tear-down so
        // that later tests do not inherit them.
        GameAPPGlobal::ItemV3Loader.reset();
        TestGameCtrl().GetSessionData = nullptr;
        PickablesTest::TearDown();
    }
    ItemV3Backpack& BP() { return *session.ItemBackpack; }
    // An empty slot reads as "-", so a slot can be compared with a key without a null check in the
    // test.
    std::string SlotKey(int i) { return BP().ItemSlots[i] ? BP().ItemSlots[i]->Key : "-"; }
    void FillSlots() {
        // The filler is item_hpRegenMid while the tests pick up item_hpRegen, so a swapped slot
        // can be told from an untouched one.
        for (auto& slot : BP().ItemSlots) slot = GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegenMid", true);
    }
    GameSessionData session;
    UIGameCanvas* canvas = nullptr;
    UIItemRmvSelection* replace = nullptr;
};
}  // namespace

TEST_F(ItemPickablesTest, AnItemPickUpShowsItsItemAndGoesIntoTheFirstFreeSlot) {
    // Slot 0 is taken and slot 1 is free, so the new item has to turn up at index 1.
    BP().ItemSlots[0] = GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegenMid", true);
    OFTPickable* p = OFTPickable::CreatePickableItemOnMap("item_hpRegen", {4, 3});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NameKey, "item_hpRegen");
    EXPECT_EQ(p->DescKey, "item_hpRegen_desc");
    EXPECT_EQ(p->PrefabFrom, OFTPickable::kItemPath);
    // Stops the test before the sprite is dereferenced on the next line.
    ASSERT_TRUE(p->SR && p->SR->sprite);
    EXPECT_EQ(p->SR->sprite->path(), "Sprites/UI/Item/item_hpRegen");
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), p);
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_EQ(SlotKey(1), "item_hpRegen");
    // With a free slot the item goes in without asking, so the replacement view stays closed.
    EXPECT_FALSE(replace->gameObject()->activeSelf());
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), nullptr);
}

TEST_F(ItemPickablesTest, FullSlotsOpenTheReplacementAndCancellingKeepsThePickUp) {
    FillSlots();
    OFTPickable* p = OFTPickable::CreatePickableItemOnMap("item_hpRegen", {4, 3});
    // With no slot free the same step opens the view and leaves the pick-up waiting for the
    // player's choice.
    map->TransOnFloorThing(player, {4, 3});
    ASSERT_TRUE(replace->gameObject()->activeSelf());
    ASSERT_TRUE(replace->NewItemSlot->ItemInSlot);
    EXPECT_EQ(replace->NewItemSlot->ItemInSlot->ItemDefine->Key, "item_hpRegen");
    EXPECT_TRUE(replace->GOBtnCancel->activeSelf());
    replace->CloseMe();
    EXPECT_FALSE(p->IsDestroying());
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), p);
    EXPECT_EQ(SlotKey(0), "item_hpRegenMid");

    // Stepping on it again asks again; throwing an item away takes the new one in its place.
    map->TransOnFloorThing(player, {4, 4});
    map->TransOnFloorThing(player, {4, 3});
    ASSERT_TRUE(replace->gameObject()->activeSelf());
    // The slot is chosen before the removal, which acts on the current choice. Choosing slot 1
    // leaves slot 0 with its old item.
    replace->SelectThisSlot(replace->BackpackItemSlots[1].Get());
    replace->RemoveCurrItem();
    EXPECT_EQ(SlotKey(0), "item_hpRegenMid");
    EXPECT_EQ(SlotKey(1), "item_hpRegen");
    EXPECT_TRUE(p->IsDestroying());
    EXPECT_FALSE(replace->gameObject()->activeSelf());
}

TEST_F(ItemPickablesTest, AnUnknownItemKeyLogsOnceAndGivesNothing) {
    OFTPickable* p = OFTPickable::CreatePickableItemOnMap("item_noSuchItem", {4, 3});
    // The factory accepts a key without an item, so the failure shows only when the player steps
    // on the pick-up.
    ASSERT_NE(p, nullptr);
    LogCapture log(eng::LogLevel::Warning);
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_EQ(log.Count("item_noSuchItem"), 1);
    EXPECT_EQ(SlotKey(0), "-");
    EXPECT_TRUE(p->IsDestroying());
}

TEST_F(ItemPickablesTest, HoveringACardPickUpShowsItsCardUntilLeftOrTaken) {
    // The game panel and its card play control are built by hand and hung on the canvas before the
    // first hover.
    auto* panelGo = eng::GameObject::Create("UIPanelGamePlay", canvas->gameObject());
    eng::RectTransform::Of(panelGo);
    auto* panel = panelGo->AddComponent<UIPanelGamePlay>();
    panel->CardPlayCtrl = panelGo->AddComponent<UICardPlayCtrlV3>();
    canvas->PanelGamePlay = panel;
    UIItemTip* tip = canvas->ItemTip.Get();
    ASSERT_NE(tip, nullptr);
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "pc_c1_throwingKnife";
    OFTPickable* p = OFTPickable::CreatePickableCardOnMap({4, 3}, card);
    p->OnHoverDo();
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    // One block, for the one card.
    EXPECT_EQ(tip->Blocks().size(), 1u);
    p->OnHoverLeaveDo();
    EXPECT_FALSE(tip->gameObject()->activeSelf());

    p->OnHoverDo();
    map->TransOnFloorThing(player, {4, 3});
    // OnHoverLeaveDo is not called this time, so taking the pick-up must itself close the tip,
    // within one frame.
    Frames(1);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), nullptr);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}
