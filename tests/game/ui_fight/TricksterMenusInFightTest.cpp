// The trickster's edit and nature-power cards played by hand in a started fight: the edit menu a
// spike opens, the nature-power menu and the direction picker a stone opens. The boards are
// saved to build/<preset>/screens/trickster_edit.png and trickster_direction.png.
#include <filesystem>
#include <functional>

#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/TricksterEditMenus.h"
#include "game/ui_kit/Tabs.h"
#include "support/CellPoint.h"

namespace {

// Plays cards up to the point where a menu takes over, then works that menu through its own
// methods as a player's taps would. A test starts the fight, spawns a thing on a free cell,
// adjusts the conf component on it, and taps the card onto that cell. Confirming sends control
// back to the card's action, which the stage then runs, so results are awaited until it is idle.
// The map and panel pointers are filled by the start helper and are null before it.
class TricksterMenusInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
    // The deck is chosen before the fight starts, and the map and panels are fetched only
    // afterwards. A failed assertion leaves just this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void StartAsTrickster() {
        ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Trickster_FS/Tactics/pc_c3_skl_editTrap",
                                             "Trickster_FS/Tactics/pc_c3_skl_envMagic"}));
        profile->SaveStoryPlayed("TipTrickster");
        ASSERT_NO_FATAL_FAILURE(StartAs("Trickster", "Trickster_FS"));
        map = stage->MapCtrl.Get();
        edit = panel->TricksterEditTrapPanel->GetComponent<UITricksterEditTrapPanel>();
        power = panel->TricksterNaturePwr->GetComponent<UITricksterNaturePwr>();
        dirs = panel->TricksterTriggerDirectional->GetComponent<UITricksterTriggerDirectional>();
        ASSERT_TRUE(edit && power && dirs);
    }
    // A cell with no list and a cell with an empty list both count as free, provided it can be
    // stepped into.
    bool Empty(Crdnt c) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return map->CanStepInto(c) && (!list || list->empty());
    }
    // A free cell two or three steps from the player with a free cell next to it, on the grid.
    Crdnt NearCell() {
        // The whole grid is searched at distance 2 before distance 3 is tried. The free neighbour
        // matters to the stone, which needs somewhere to fly.
        for (int d : {2, 3})
            for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
                if (GridMapUtils::GetBlockCntDistance(c, player->Crdnt) == d && Empty(c))
                    for (Crdnt nb : GridMapUtils::GetNB4Grid(c, false))
                        if (GridMapUtils::IsInMap(nb) && Empty(nb)) return c;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a placeholder cell returned; the test is marked failed but runs on.
        ADD_FAILURE() << "no free cell near the player";
        return {0, 0};
    }
    // Takes a thing from the pool, places it on the cell and gives it two frames before it is
    // used. The result is null when the pool yields nothing of that type.
    template <class T>
    T* Spawn(const std::string& path, Crdnt at) {
        auto* t = PoolFactory::Instance()->Spawn<T>(path, stage->OnFloorThingRuntimeParent.Get());
        if (t) t->SetMeAsSpawnedHere(at);
        eng::Engine::StepFrames(2);
        return t;
    }
    // Taps the hand card and the cell: the card's pick opens its menu.
    void TapCardAt(const std::string& key, Crdnt at) {
        UIPlayerCardV3* widget = nullptr;
        // With several cards of the same key, the last one in the hand is used.
        for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
            if (w->CardDefine && w->CardDefine->Base.LocNameKey == key) widget = w;
        ASSERT_TRUE(widget) << key;
        // A card may not be usable right away, so this waits; a tap made too early would leave no
        // placeable zone to check.
        ASSERT_TRUE(StepUntil([&] { return widget->IsUsable(); })) << key;
        widget->RunTapEvent();
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl) << key;
        // Checked before clicking, so a cell outside the card's reach is reported as such and not
        // as a menu that failed to open.
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(at)) << key << ": the cell is not offered";
        const eng::Vec2 point = WorldPointOfCell(*map, at);
        map->SetHoverPos(point);
        map->NTFClickPos(point);
        map->NTFClickPos(point);
        eng::Engine::StepFrames(2);
    }
    // Reads the active flag of the tab's parent, which is what the menu switches for each
    // operation. A null tab counts as hidden.
    static bool Shown(UITab* tab) { return tab && tab->gameObject()->parent()->activeSelf(); }
    void Shot(const std::string& file) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + file;
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("The board: %s\n", path.c_str());
    }
    Map64Ctrl* map = nullptr;
    UITricksterEditTrapPanel* edit = nullptr;
    UITricksterNaturePwr* power = nullptr;
    UITricksterTriggerDirectional* dirs = nullptr;
};

TEST_F(TricksterMenusInFightTest, TheEditMenuOfASpikeOffersItsOperationsAndDestroysItOnConfirm) {
    ASSERT_NO_FATAL_FAILURE(StartAsTrickster());
    const Crdnt at = NearCell();
    auto* spike = Spawn<TrapSpike>("Prefabs/OnMapThings/Comm/Traps/Trap_Spike", at);
    ASSERT_TRUE(spike);
    auto* tec = spike->GetComponent<TricksterEditConf>();
    ASSERT_TRUE(tec);
    // The four flags are set explicitly so that exactly two operations are offered, whatever the
    // prefab carries. That gives the count of 2 tabs checked below.
    tec->CanUpgradeDamage = tec->CanTrigger = false;
    tec->CanDestroy = tec->Relocatable = true;
    ASSERT_NO_FATAL_FAILURE(TapCardAt("pc_c3_skl_editTrap", at));
    ASSERT_TRUE(edit->gameObject()->activeSelf());
    EXPECT_EQ(edit->currtec.Get(), tec);
    EXPECT_TRUE(Shown(edit->TabDestroy));
    EXPECT_TRUE(Shown(edit->TabRelocate));
    for (UITab* hidden : {edit->TabUpgrade.Get(), edit->TabTriggerNow.Get(), edit->TabTriggerDirectional.Get(),
                          edit->TabRepair.Get()})
        EXPECT_FALSE(Shown(hidden));
    EXPECT_EQ(edit->OperationGC->Tabs.size(), 2u);
    // While the menu is open the board takes no input and the stack view is off. Both are checked
    // again at the end, once the card has run.
    EXPECT_FALSE(map->CanDoMapInputNow());
    EXPECT_FALSE(map->CanViewStack);
    Shot("trickster_edit.png");

    // Confirm with no tab chosen does nothing; the destroy tab then plays the card.
    edit->ConfirmOperation();
    EXPECT_TRUE(edit->gameObject()->activeSelf());
    // No command may be left on the conf by a confirm that chose nothing.
    EXPECT_FALSE(tec->ToRunCMD);
    edit->TabDestroy->SelectTab();
    edit->ConfirmOperation();
    EXPECT_FALSE(edit->gameObject()->activeSelf());
    // Destruction and an idle stage are awaited together, because the command is cleared and map
    // input returns as part of the run.
    ASSERT_TRUE(StepUntil([&] { return spike->IsDestroying() && stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_FALSE(tec->ToRunCMD) << "cleared once run";
    EXPECT_TRUE(map->CanDoMapInputNow());
    EXPECT_TRUE(map->CanViewStack);
}

// Opens the menu in four ways on one fight: directly with counting callbacks, on a thing placed
// far down, through a played card, and with no conf. The counters are shared by the first and the
// last.
TEST_F(TricksterMenusInFightTest, TheEditMenuLabelsItsUpgradeCancelsOnceAndStaysOnScreen) {
    ASSERT_NO_FATAL_FAILURE(StartAsTrickster());
    auto* spike = Spawn<TrapSpike>("Prefabs/OnMapThings/Comm/Traps/Trap_Spike", NearCell());
    auto* tec = spike->GetComponent<TricksterEditConf>();
    tec->CanUpgradeDamage = true;
    tec->UpgradeVal = 2;
    int oks = 0, cancels = 0;
    // Set to true beforehand, so the check after cancelling shows that the menu puts it back.
    map->CanViewStack = true;
    edit->ShowEditMenu(tec, [&] { ++oks; }, [&] { ++cancels; });
    std::string want = eng::Localization::Translate("editOp_upgradeDamage");
    // 7 is the length of the {{val}} mark. If the translation had no such mark, find would return
    // npos and replace would throw, failing the test.
    want.replace(want.find("{{val}}"), 7, "2");
    EXPECT_EQ(edit->TxtUpgrade->text, want);
    EXPECT_EQ(edit->TxtUpgradeHover->text, want);
    edit->Cancel();
    // The second call must not reach the callback, so the count stays at 1.
    edit->Cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(map->CanViewStack);
    EXPECT_TRUE(map->CanDoMapInputNow());

    // A thing far below the board: the menu is pushed up to its height minus 512.
    auto* low = Spawn<TrapSpike>("Prefabs/OnMapThings/Comm/Traps/Trap_Spike", NearCell());
    // Only the height changes; x is kept so that the sideways position plays no part.
    low->gameObject()->transform().SetPosition({low->gameObject()->transform().position().x, -500});
    edit->ShowEditMenu(low->GetComponent<TricksterEditConf>(), nullptr, nullptr);
    auto* rt = eng::RectTransform::Of(edit->MenuTrans.Get());
    // The lower limit depends on the menu's own height: one 300 high would stop at -212.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, rt->size().y - 512);
    edit->CloseMe();
    // Cancelled from a played card: back to choosing a cell, the card still in hand.
    const Crdnt at = spike->Crdnt;
    ASSERT_NO_FATAL_FAILURE(TapCardAt("pc_c3_skl_editTrap", at));
    ASSERT_TRUE(edit->gameObject()->activeSelf());
    // This goes through the card's own callbacks and not the counting ones, so the count is still
    // 1 afterwards.
    edit->Cancel();
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl) << "the placeable cells again";
    EXPECT_FALSE(spike->IsDestroying());
    EXPECT_FALSE(tec->ToRunCMD);
    // A missing conf cancels at once.
    edit->ShowEditMenu(nullptr, [&] { ++oks; }, [&] { ++cancels; });
    // One from the first cancel and one from the missing conf make 2.
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(edit->gameObject()->activeSelf());
}

// The menu is first opened directly to read its label, then closed and opened again through the
// card, because only the card's path leads on to the direction picker.
TEST_F(TricksterMenusInFightTest, AStoneShowsItsDamageThenAsksForADirectionAndFlies) {
    ASSERT_NO_FATAL_FAILURE(StartAsTrickster());
    const Crdnt at = NearCell();
    auto* stone = Spawn<OnFloorThing>("Prefabs/OnMapThings/Forest/Obstacles/OFT_StoneGray", at);
    ASSERT_TRUE(stone);
    auto* tnpc = stone->GetComponent<TricksterNaturePwrConf>();
    ASSERT_TRUE(tnpc);
    // A known base value, so the label can be worked out: 8 plus the 4 passed in gives 12.
    tnpc->Val = 8;
    // Val 8 and a tile-effect parameter of "4" show 12.
    power->ShowMenu(tnpc, 4, nullptr, nullptr);
    std::string want = eng::Localization::Translate("envMagic_stone");
    want.replace(want.find("{{val}}"), 7, "12");
    EXPECT_EQ(power->TxtOperation->text, want);
    power->CloseMe();

    ASSERT_NO_FATAL_FAILURE(TapCardAt("pc_c3_skl_envMagic", at));
    ASSERT_TRUE(power->gameObject()->activeSelf());
    power->ConfirmOperation();
    EXPECT_TRUE(power->gameObject()->activeSelf()) << "no tab chosen";
    power->TabOperation->SelectTab();
    power->ConfirmOperation();
    ASSERT_TRUE(StepUntil([&] { return dirs->gameObject()->activeSelf(); }, 300));
    EXPECT_EQ(dirs->oft.Get(), stone);
    // Read while the picker is still open, after the card has handed its bonus to the stone and
    // before the flight.
    EXPECT_EQ(tnpc->RuntimeAdditionVal, 3) << "the card's extra damage";
    Shot("trickster_direction.png");
    // Thirty frames pass without a choice, which shows that the stage is really waiting and not
    // just slow to finish.
    eng::Engine::StepFrames(30);
    EXPECT_FALSE(stage->IsNothingRunningByAction(true)) << "the picker holds the stage";
    // Toward a free neighbour.
    int dir = 0;
    // Tries the four axis directions by number and stops at the first whose next cell exists and
    // is free. Reaching 4 means none was found, which the assertion after the loop turns into a
    // failure.
    for (; dir < 4; ++dir) {
        auto next = GridMapUtils::GetCrdntsAlongALineOfCross(static_cast<EAxisDirection>(dir), at, 1, true);
        if (!next.empty() && Empty(next.front())) break;
    }
    ASSERT_LT(dir, 4);
    dirs->ConfirmThisDirection(dir);
    EXPECT_FALSE(dirs->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return stone->IsDestroying() && stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_TRUE(map->CanDoMapInputNow());
}

}  // namespace
