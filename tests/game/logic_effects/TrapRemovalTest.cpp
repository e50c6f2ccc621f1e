// The cell effects that remove a trap (plainly, for money, for its item or by digging), run the
// trickster's pending edit, and turn a fire into another trap, on the small fixture fight.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LET_TrapRemoval.h"
#include "game/map/FloorTile.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/TileEffectsFixture.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/hand/HandPlayerJoin.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/ScreenComponents.h"

namespace {
// Runs the effects that take a trap off a cell and checks what is given in return: money, an item,
// a tip or another trap. SetUp puts a session with an empty backpack and the shipped item
// definitions behind the global access points, since the effects look them up there. TearDown
// takes these out again before the base class cleans up, because the hooks point into the fixture.
// Removal shows at once through IsDestroying, but the trap needs a frame to leave its cell before
// another can be tested there.
class TrapRemovalTest : public TileEffectsFixture {
protected:
    void SetUp() override {
        TileEffectsFixture::SetUp();
        session.ItemBackpack = std::make_shared<ItemV3Backpack>();
        TestGameCtrl().GetSessionData = [this] { return &session; };
        TestGameCtrl().GetChapterNo = [] { return 1; };
        GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
        auto loader = std::make_shared<CachedConfLoaderUtil<ItemsV3Define>>();
        loader->RefreshKeyAsFileName("Conf_Items");
        loader->LoadAll("Conf_Items");
        GameAPPGlobal::ItemV3Loader = loader;
    }
    void TearDown() override {
        EffectsHand::Reset();
        GameAPPGlobal::ItemV3Loader.reset();
        TestGameCtrl().GetSessionData = nullptr;
        TestGameCtrl().GetChapterNo = nullptr;
        TileEffectsFixture::TearDown();
    }
    ItemV3Backpack& BP() { return *session.ItemBackpack; }
    int ItemsHeld() {
        int n = 0;
        // An empty slot holds null, so the filled slots are the items held.
        for (auto& s : BP().ItemSlots) n += s != nullptr;
        return n;
    }
    // Made in code and not from its template, so the item it yields and the leave to destroy it
    // are set here.
    TrapBearTrap* BearTrap(Crdnt at) {
        auto* t = Thing<TrapBearTrap>("Bear", at);
        t->ItemToGetOnBeenPoached = "item_bearTrap";
        t->CanBeDestroyed = true;
        return t;
    }
    GameSessionData session;
};

// A command that counts its runs.
class CountingCmd : public I_TE_CMD {
public:
    // Belongs to the test, which has to keep the counter alive for as long as the command may run.
    int* runs;
    explicit CountingCmd(int* r) : runs(r) {}
    void Execute(TricksterEditConf*, OnFloorThing*) override { ++*runs; }
};
}  // namespace

TEST_F(TrapRemovalTest, PlainRemovalsTakeAnyTrapAndTheMoneyOneIsOfferedOnlyADestroyableTrap) {
    for (const char* cls : {"LET_RemoveTrap", "LET_RemoveTrapDrawCard"}) {
        auto* trap = Thing<TrapBearTrap>("Plain", {2, 2});
        auto let = Let(cls, {}, {2, 2});
        EXPECT_TRUE(let->IsThisPosValid({2, 2})) << cls;
        // Without a trap on the cell there is nothing to remove, so it is refused.
        EXPECT_FALSE(let->IsThisPosValid({2, 1})) << cls;
        let->RunEffect();
        EXPECT_TRUE(trap->IsDestroying()) << cls;
        Frames(1);
    }
    session.Money = 10;
    auto* fixed = Thing<TrapBearTrap>("Fixed", {4, 4});
    fixed->CanBeDestroyed = false;
    auto money = Let("LET_RemoveTrapGetMoney", {"", 7, 0}, {4, 4});
    // CanBeDestroyed governs whether the cell is offered; RunEffect does not look at it again.
    EXPECT_FALSE(money->IsThisPosValid({4, 4}));
    money->RunEffect();  // run directly: the trap goes all the same
    EXPECT_TRUE(fixed->IsDestroying());
    EXPECT_EQ(session.Money, 17);
    // The gain is also booked for chapter 1, the number the hook returns, under the name of the
    // effect's class.
    EXPECT_EQ(session.InSessStat.MoneySourceOf(1)["LET_RemoveTrapGetMoney"], 7);
    Frames(1);
    // No trap: no money; a negative amount lowers the money.
    Run("LET_RemoveTrapGetMoney", {"", 7, 0}, {4, 4});
    EXPECT_EQ(session.Money, 17);
    auto* open = Thing<TrapBearTrap>("Open", {4, 4});
    open->CanBeDestroyed = true;
    // The amount is added with its sign: 10 + 7 = 17 from the first trap, nothing for the empty
    // cell, then 17 - 5 = 12.
    auto loss = Let("LET_RemoveTrapGetMoney", {"", -5, 0}, {4, 4});
    EXPECT_TRUE(loss->IsThisPosValid({4, 4}));
    loss->RunEffect();
    EXPECT_EQ(session.Money, 12);
}

TEST_F(TrapRemovalTest, DiggingInSandFailsWithItsTipOrFindsAShopItem) {
    // Sand can be dug without a trap on it, so the floor alone makes this cell valid.
    map->ChangeFloorRuntime({2, 2}, "Sand_L");
    auto let = Let("LET_RemoveTrapGetTrap", {}, {2, 2});
    EXPECT_TRUE(let->IsThisPosValid({2, 2}));
    EXPECT_FALSE(let->IsThisPosValid({2, 1}));  // grass without a trap item
    const std::string dug = eng::Localization::Translate("tip_digged");
    const std::string failed = eng::Localization::Translate("tip_diggedFail");
    int fails = 0, finds = 0;
    for (int i = 0; i < 20; ++i) {
        // Emptied on each round so that a find always has room, lands in slot 0 and never leads to
        // a replacement.
        BP().ResetBackpack();
        tips.clear();
        Run("LET_RemoveTrapGetTrap", {}, {2, 2});
        ASSERT_EQ(tips.size(), 1u) << i;
        if (tips[0] == failed) {
            ++fails;
            EXPECT_EQ(ItemsHeld(), 0) << i;
        } else {
            ++finds;
            EXPECT_EQ(tips[0], dug) << i;
            ASSERT_EQ(ItemsHeld(), 1) << i;
            EXPECT_GT(BP().ItemSlots[0]->DropWeight, 0) << "a shop item, " << BP().ItemSlots[0]->Key;
        }
    }
    // The outcome is drawn, so the totals are checked loosely: over twenty digs there must be at
    // least one failure and more finds than failures. The same cell can be dug again and again.
    EXPECT_GT(fails, 0);
    EXPECT_GT(finds, fails);
}

TEST_F(TrapRemovalTest, ATrapsOwnItemComesWithoutADigAndFullSlotsAskForAReplacement) {
    map->ChangeFloorRuntime({2, 2}, "Sand_L");
    auto* trap = BearTrap({2, 2});
    // A copy of the generator's state, not a reference, so it stays where it was while the effect
    // runs.
    eng::Pcg32 before = eng::Random::Generator();
    Run("LET_RemoveTrapGetTrap", {}, {2, 2});
    EXPECT_TRUE(trap->IsDestroying());
    EXPECT_TRUE(tips.empty());
    // Both generators give the same next number only if the effect drew none. The sand under the
    // trap would allow a dig, but the trap's own item comes first and leaves no tip.
    EXPECT_EQ(eng::Random::Generator().Next(), before.Next());  // no roll
    ASSERT_TRUE(BP().ItemSlots[0]);
    EXPECT_EQ(BP().ItemSlots[0]->Key, "item_bearTrap");

    // Both slots full: the replacement view opens; cancelling it gives nothing.
    RegisterScreenComponents();
    auto* canvas = eng::GameObject::Create("UIGameCanvas")->AddComponent<UIGameCanvas>();
    ASSERT_EQ(UIGameCanvas::Instance(), canvas);
    // Connects the effects to the fight screen, so that a full backpack can open the replacement
    // view. TearDown resets it.
    EffectsHand::Use(&FightScreenEffectsHand());
    UIItemRmvSelection* replace = canvas->ItemRmvSelection.Get();
    ASSERT_NE(replace, nullptr);
    // Slot 0 still holds the bear trap item from above, so this fills the last free slot.
    BP().ItemSlots[1] = GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegenMid", true);
    BearTrap({4, 4});
    Run("LET_RemoveTrapGetTrap", {}, {4, 4});
    ASSERT_TRUE(replace->gameObject()->activeSelf());
    EXPECT_EQ(replace->NewItemSlot->ItemInSlot->ItemDefine->Key, "item_bearTrap");
    replace->CloseMe();
    EXPECT_EQ(BP().ItemSlots[1]->Key, "item_hpRegenMid");
    EXPECT_EQ(ItemsHeld(), 2);

    // Confirming after throwing one away takes the trap's item in its place.
    BearTrap({5, 4});
    Run("LET_RemoveTrapGetTrap", {}, {5, 4});
    ASSERT_TRUE(replace->gameObject()->activeSelf());
    // Slot 1 is picked and its item thrown away; the waiting bear trap item then takes that slot.
    replace->SelectThisSlot(replace->BackpackItemSlots[1].Get());
    replace->RemoveCurrItem();
    EXPECT_EQ(BP().ItemSlots[1]->Key, "item_bearTrap");
}

TEST_F(TrapRemovalTest, TheEditRefusesAHiddenPopUpTrapAndRunsAPendingCommandOnce) {
    auto editable = [&](OnFloorThing* t) { return t->gameObject()->AddComponent<TricksterEditConf>(); };
    auto* hidden = Thing<TrapPop>("Hidden", {3, 4});
    editable(hidden);
    auto edit = Let("LET_EditTrap", {"", 1, 0}, {3, 4});
    EXPECT_FALSE(edit->IsThisPosValid({3, 4}));
    // The pop-up trap can be edited once it has shown itself; until then its cell is refused
    // although it carries an edit configuration.
    hidden->state = TrapPop::EState::Ready;
    EXPECT_TRUE(edit->IsThisPosValid({3, 4}));
    // Within block distance IntParam of the executor only; 0 leaves its own cell.
    auto* far = Thing<OFTTrap>("Far", {3, 6});
    TricksterEditConf* farConf = editable(far);
    // From the player at (3, 3), the cell (3, 4) is 1 away and allowed, while (3, 6) is 3 away and
    // out of reach.
    EXPECT_FALSE(edit->IsThisPosValid({3, 6}));
    auto* mine = Thing<OFTTrap>("Mine", player->Crdnt);
    editable(mine);
    auto zero = Let("LET_EditTrap", {"", 0, 0}, player->Crdnt);
    EXPECT_TRUE(zero->IsThisPosValid(player->Crdnt));
    EXPECT_FALSE(zero->IsThisPosValid({3, 4}));
    zero->OftExecutor = nullptr;  // no executor: no distance limit
    EXPECT_TRUE(zero->IsThisPosValid({3, 6}));

    int runs = 0;
    farConf->ToRunCMD = std::make_shared<CountingCmd>(&runs);
    Run("LET_EditTrap", {"", 9, 0}, {3, 6});
    EXPECT_EQ(runs, 1);
    // The command is taken out when it runs, so the second run finds nothing pending and the
    // counter stays at 1.
    EXPECT_EQ(farConf->ToRunCMD, nullptr);
    Run("LET_EditTrap", {"", 9, 0}, {3, 6});
    EXPECT_EQ(runs, 1);
    Run("LET_EditTrap", {"", 9, 0}, {6, 6});  // an empty cell does nothing
}

TEST_F(TrapRemovalTest, AFireTurnsIntoTheNamedTrapSmallFireFirstAndAPlantedGhostActsAtOnce) {
    // Put side by side without meeting: a small fire entering a fire's cell would put it out.
    auto quietly = [&](auto* t) {
        // Placing them quietly skips what entering a cell sets off, so both fires can stand on (5,
        // 1) together.
        map->PutOnFloorThingQuietly({5, 1}, t);
        return t;
    };
    auto* fire = quietly(eng::GameObject::Create("Fire", stage->OnFloorThingRuntimeParent.Get())->AddComponent<TrapFire>());
    auto* small =
        quietly(eng::GameObject::Create("Small", stage->OnFloorThingRuntimeParent.Get())->AddComponent<TrapSmallFire>());
    auto conv = Let("LET_FireMakeTrap", {"Trap_FireGhost", 0, 0}, {5, 1});
    EXPECT_TRUE(conv->IsThisPosValid({5, 1}));
    EXPECT_FALSE(conv->IsThisPosValid({5, 2}));
    // The other fire was placed first, so the small one is chosen by its type and not by the order
    // on the cell.
    EXPECT_EQ(static_cast<LET_FireMakeTrap*>(conv.get())->GetValidTrap({5, 1}), small);
    conv->RunEffect();
    EXPECT_TRUE(small->IsDestroying());
    (void)fire;  // the ghost's arrival puts the other fire out by the fires' own rule
    auto* ghost = map->GetOnFloorThingTypeHere<TrapFireGhost>({5, 1});
    ASSERT_NE(ghost, nullptr);
    // The new ghost gets its turn start on arrival, which costs one turn of life and burns enemyA,
    // diagonally next to it.
    EXPECT_EQ(ghost->runtimeLifeTime, ghost->LifeTime - 1);  // its turn start ran once
    EXPECT_EQ(Count(tips, eng::Localization::Translate("trap_fireGhost")), 1);  // enemyA at (6, 0) burns
}
