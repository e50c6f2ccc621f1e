// The tile option menu and the extra tutorial overlay of a started fight: the menu holds the map
// while open and gives back what it had; the overlay shows one named tip, blocks the map and
// closes a frame after its button, which the player can tap.
#include <gtest/gtest.h>

#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/GridOptions.h"
#include "support/UiClicks.h"

namespace {

class GridOptionsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(6);
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
    void Play() {
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
        menu = panel->GridOptions.Get();
        tut = panel->ExtraTut.Get();
        map = StageCtrl::CurrentMap();
        ASSERT_TRUE(menu && tut && map);
    }
    // The overlay's tips shown.
    std::vector<std::string> ShownTips() const {
        std::vector<std::string> out;
        for (auto& c : tut->gameObject()->children())
            if (c->name() != "Shade" && c->activeSelf()) out.push_back(c->name());
        return out;
    }
    // Whether the menu shows its cancel entry (the entries of a former showing are on their way out).
    bool HasCancel() const {
        for (auto& c : menu->OptionParent->children())
            if (c->name() == "Cancel" && !c->IsDestroying() && c->activeSelf()) return true;
        return false;
    }
    UIGridOptions* menu = nullptr;
    ExtraTutCtrl* tut = nullptr;
    Map64Ctrl* map = nullptr;
};

TEST_F(GridOptionsTest, AnOptionRunsItsHandlerOnceAndTheMapGetsBackWhatItHad) {
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(map->CanViewStack);
    menu->ShowOptions({3, 3}, {}, true);
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "an empty list leaves the menu closed";
    EXPECT_TRUE(map->CanViewStack);

    int ran = 0;
    std::vector<GridOptionItemInfo> infos(3);
    for (int i = 0; i < 3; ++i) {
        infos[i].Txt = "cd " + std::to_string(i + 2);
        infos[i].Param.IntParam = i + 2;
        infos[i].Handler = [&ran](GridOptionItemInfo& info) { ran += info.Param.IntParam; };
    }
    menu->ShowOptions({3, 3}, infos, true);
    ASSERT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(map->CanViewStack);
    ASSERT_EQ(menu->Items().size(), 3u);
    EXPECT_EQ(menu->Items()[1]->Txt->text, "cd 3");
    EXPECT_TRUE(HasCancel());
    menu->OnClick(menu->Items()[1]);
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(map->CanViewStack);

    // A map whose piles were closed before stays closed, and its input off.
    map->CanViewStack = false;
    menu->ShowOptions({1, 1}, infos, false);
    EXPECT_FALSE(HasCancel());
    EXPECT_EQ(menu->Items().size(), 3u) << "the former entries are gone";
    menu->Cancel();
    EXPECT_EQ(ran, 3) << "cancel runs no handler";
    EXPECT_FALSE(map->CanViewStack);
}

TEST_F(GridOptionsTest, TheOverlayShowsOneTipOrNoneAndClosesAFrameAfterItsButton) {
    ASSERT_NO_FATAL_FAILURE(Play());
    tut->OpenTip("TipDice");
    EXPECT_EQ(ShownTips(), (std::vector<std::string>{"TipDice"}));
    eng::Engine::Step();
    EXPECT_FALSE(map->CanViewStack);
    tut->CloseMe();
    EXPECT_TRUE(tut->gameObject()->activeSelf()) << "not at once";
    eng::Engine::Step();
    EXPECT_FALSE(tut->gameObject()->activeSelf());
    EXPECT_TRUE(map->CanViewStack);
    EXPECT_TRUE(ShownTips().empty());
    // The player's tap on the tip's button closes it.
    tut->OpenTip("TipDice");
    UiClickOrTap(tut->gameObject()->Find("TipDice")->Find("BtnClose"), false);
    eng::Engine::Step();
    EXPECT_FALSE(tut->gameObject()->activeSelf());
    tut->OpenTip("NoSuchTip");
    EXPECT_TRUE(tut->gameObject()->activeSelf());
    EXPECT_TRUE(ShownTips().empty());
}

// Chapter one's second fight opens the quick-play tip with the fight screen, once: the tip is
// marked seen, so the next start opens none; the first fight of a run opens none.
TEST_F(GridOptionsTest, ChapterOnesSecondFightOpensTheQuickPlayTipOnce) {
    ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    sess->InSessStat.FightCount = 1;
    ASSERT_NO_FATAL_FAILURE(StartFight());
    tut = panel->ExtraTut.Get();
    ASSERT_TRUE(tut);
    ASSERT_TRUE(StepUntil([this] { return tut->gameObject()->activeSelf(); }));
    EXPECT_EQ(ShownTips(), (std::vector<std::string>{"TipQiuckCardPlay"}));
    EXPECT_TRUE(profile->IsThisStoryPlayed("TipFastUseCard"));
    EXPECT_FALSE(profile->IsThisStoryPlayed("MapRotate"));
    UiClickOrTap(tut->gameObject()->Find("TipQiuckCardPlay")->Find("BtnClose"), false);
    eng::Engine::Step();
    EXPECT_FALSE(tut->gameObject()->activeSelf());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());

    stage->CheckStoryAndPlayDialog();
    EXPECT_FALSE(tut->gameObject()->activeSelf()) << "seen: opens once";
    profile = std::make_unique<GameProfileData>();
    sess->InSessStat.FightCount = 0;
    stage->CheckStoryAndPlayDialog();
    EXPECT_FALSE(tut->gameObject()->activeSelf()) << "the run's first fight";
    sess->InSessStat.FightCount = 2;
    profile->SaveStoryPlayed("TipFastUseCard");
    stage->CheckStoryAndPlayDialog();
    EXPECT_EQ(ShownTips(), (std::vector<std::string>{"TipDice"})) << "the third fight: the map's rotation";
}

}  // namespace
