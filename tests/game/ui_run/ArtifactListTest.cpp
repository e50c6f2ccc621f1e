// The artifact icons and rows: the HUD's row with its expand and collapse control, the rebuilds
// on the artifact events, the trigger flash on the game clock, the counter texts and the
// tooltip; and the fight screen's row that the dealers flash through the hook.
#include <algorithm>

#include "AwardFixture.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LAStayDealer.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILegendArtifact.h"
#include "game/ui_run/UILegendArtifactList.h"
#include "game/ui_run/UIOnPathMap.h"
#include "support/LogCapture.h"

namespace {
using LAPtr = std::shared_ptr<LegendArtifactDefine>;

// The tip is whatever number `left` holds at the moment it is asked for, so a test can change the
// field and tell a text that was read again from one that was left over.
class CountdownTip : public LAStayDealer {
public:
    int left = 3;
    std::string GetTip() const override { return std::to_string(left); }
};

// Works on the row inside the real HUD and on the session's own inventory. A test either sets the
// inventory through Own, which rebuilds by hand, or goes through the inventory's add and remove
// calls, which are expected to rebuild the row by themselves.
class ArtifactListTest : public AwardTest {
protected:
    // The map's HUD shows, as it does once the map is ready in the game.
    void SetUp() override {
        AwardTest::SetUp();
        Canvas()->OnPathMap->gameObject()->SetActive(true);
        eng::Engine::Step();
    }
    // Looked up by the node name "LAList" at each call. The first test asserts that the result is
    // not null before using it.
    UILegendArtifactListInGamePlay* Hud() const {
        return Canvas()->OnPathMap->gameObject()->FindComponent<UILegendArtifactListInGamePlay>("LAList");
    }
    LegendArtifactInventory* Inventory() const { return Sess()->LAInventory.get(); }
    // n fresh copies of distinct artifacts, in key order.
    static std::vector<LAPtr> Defines(size_t n) {
        // Sorting makes the result the same for each call, whatever order the loader gives. A
        // shorter list is then a prefix of a longer one: Defines(4)[2] is the first artifact that
        // Own(2) leaves out.
        std::vector<std::string> keys;
        for (const auto& [key, la] : GameAPPGlobal::LegendArtifactLoader->Dict()) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        std::vector<LAPtr> out;
        // Asking for more artifacts than the loader has gives a shorter list, not an error.
        for (size_t i = 0; i < n && i < keys.size(); ++i)
            out.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(keys[i], true));
        return out;
    }
    // The run owns exactly these (no get effects run), and the HUD's row is rebuilt.
    void Own(size_t n) {
        // Assigning the vector directly raises no artifact event, so the row has to be told to
        // rebuild in the next step.
        Inventory()->LAList = Defines(n);
        Hud()->ShowLAList();
    }
    // Reads each icon's own switch, not whether its parents show, and counts a missing icon as
    // hidden. The row must have been rebuilt at least once, because `uilaList` is an optional and
    // is dereferenced here.
    static std::vector<bool> Shown(const UILegendArtifactList& list) {
        std::vector<bool> out;
        for (auto& icon : *list.uilaList) out.push_back(icon && icon->gameObject()->activeSelf());
        return out;
    }
    static size_t ShownCount(const UILegendArtifactList& list) {
        auto s = Shown(list);
        return static_cast<size_t>(std::count(s.begin(), s.end(), true));
    }
};

TEST_F(ArtifactListTest, TheRowShowsOneLinePlusThreeAndExpandsAndCollapses) {
    ASSERT_NE(Hud(), nullptr) << "the HUD has its artifact row";
    ASSERT_TRUE(Hud()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Hud()->IconsPerLine(), 9) << "the shipped layout holds 9 icons a line";
    struct Case {
        size_t owned;
        bool control;
        size_t shown;
    };
    // One line of 9 plus 3 gives the limit of 12. With 9 owned the control is off; with 10 and 12
    // it is on although every icon shows; with 13 one icon is held back. The case of 13 comes last
    // because the checks after the loop go on from it.
    for (const Case& c : {Case{9, false, 9}, Case{10, true, 10}, Case{12, true, 12}, Case{13, true, 12}}) {
        SCOPED_TRACE(c.owned);
        Own(c.owned);
        ASSERT_EQ(Hud()->uilaList->size(), c.owned);
        EXPECT_EQ(Hud()->limitAmount, 12);
        EXPECT_EQ(Hud()->GOExpandTip->activeSelf(), c.control);
        EXPECT_EQ(ShownCount(*Hud()), c.shown);
    }
    // 13: the 13th waits behind the control, which sits on the 12th icon once laid out.
    EXPECT_FALSE(Shown(*Hud()).back());
    // Collapsed, the control offers the expand half alone; the two halves swap with each click
    // below.
    EXPECT_TRUE(Hud()->GOExpand->activeSelf());
    EXPECT_FALSE(Hud()->GOCollapse->activeSelf());
    // Positions are valid once the layout has run, so some frames pass and the canvases are
    // brought up to date before they are read.
    eng::Engine::StepFrames(3);
    eng::Canvas::ForceUpdateCanvases();
    // Both points are taken in canvas space, so they can be compared even if the control and the
    // icon have different parents. Index 11 is the twelfth icon.
    const auto at = [](eng::GameObject* go) { return eng::RectTransform::Of(go)->toCanvas().offset; };
    const eng::Vec2 tip = at(Hud()->GOExpandTip.Get()), twelfth = at((*Hud()->uilaList)[11]->gameObject());
    EXPECT_NEAR(tip.x, twelfth.x, 0.5f);
    EXPECT_NEAR(tip.y, twelfth.y, 0.5f);

    Click(Hud()->GOExpand.Get());
    EXPECT_EQ(ShownCount(*Hud()), 13u);
    EXPECT_TRUE(Hud()->GOCollapse->activeSelf());
    EXPECT_FALSE(Hud()->GOExpand->activeSelf());
    eng::Engine::StepFrames(3);  // the control moves onto the last icon
    Click(Hud()->GOCollapse.Get());
    EXPECT_EQ(ShownCount(*Hud()), 12u);

    // An artifact gained while expanded: the row is rebuilt and collapsed again.
    Hud()->Expand();
    // Own(13) took the first 13 keys, so the last of Defines(14) is the one artifact not yet
    // owned.
    Inventory()->AddLegendArtifact(Defines(14).back(), false);
    ASSERT_EQ(Hud()->uilaList->size(), 14u);
    // 14 owned and 12 shown: the expanded state does not survive a rebuild.
    EXPECT_EQ(ShownCount(*Hud()), 12u);
    EXPECT_TRUE(Hud()->GOExpand->activeSelf());
}

TEST_F(ArtifactListTest, TheEventsRebuildOnlyWhileTheRowListensAndNoRunEmptiesIt) {
    Own(2);
    // Own(2) took the first two keys, so entries 2 and 3 of this list are new to the inventory and
    // can be gained one after the other.
    auto more = Defines(4);
    Inventory()->AddLegendArtifact(more[2], false);
    EXPECT_EQ(Hud()->uilaList->size(), 3u) << "a gain rebuilds the row";
    Inventory()->RemoveLegendArtifact(more[2]->Key);
    EXPECT_EQ(Hud()->uilaList->size(), 2u) << "so does a loss";

    Hud()->gameObject()->SetActive(false);
    Inventory()->AddLegendArtifact(more[3], false);
    // The inventory holds three by now; the row still has the two from its last rebuild.
    EXPECT_EQ(Hud()->uilaList->size(), 2u) << "a row that is not shown does not listen";
    // Showing the row is enough to rebuild it: no ShowLAList call and no further event comes
    // between this and the check.
    Hud()->gameObject()->SetActive(true);
    EXPECT_EQ(Hud()->uilaList->size(), 3u) << "and catches up when it shows";

    // An empty entry of the inventory is skipped with a warning.
    Inventory()->LAList.insert(Inventory()->LAList.begin(), nullptr);
    {
        LogCapture log(eng::LogLevel::Warning);
        Hud()->ShowLAList();
        EXPECT_EQ(log.Count("empty entry"), 1);
    }
    // The inventory has four entries, one of them null, and the row makes icons for the three real
    // ones.
    EXPECT_EQ(Hud()->uilaList->size(), 3u);

    // No run (the title screens): the row empties.
    const auto keep = TestGameCtrl().GetSessionData;
    TestGameCtrl().GetSessionData = [] { return static_cast<GameSessionData*>(nullptr); };
    Hud()->ShowLAList();
    eng::Engine::Step();
    // An emptied row holds an empty list, which differs from a row that was never built: there the
    // optional itself has no value, as the next test checks.
    ASSERT_TRUE(Hud()->uilaList.has_value());
    EXPECT_TRUE(Hud()->uilaList->empty());
    EXPECT_EQ(Hud()->ListParent->childCount(), 0);
    EXPECT_FALSE(Hud()->GOExpandTip->activeSelf());
    TestGameCtrl().GetSessionData = keep;
}

TEST_F(ArtifactListTest, TheFlashGrowsAndFadesOnTheGameClockOnlyOnShownOwnedIcons) {
    // Before any rebuild: nothing, and nothing breaks.
    eng::GameObject* holder = MenuWidgets::Node("Holder", Canvas()->gameObject(), {600, 200}, {});
    // The row is built under a switched-off holder, which is shown afterwards. `uilaList` is still
    // unset at the end of this part, so neither showing the holder nor the two calls on the row
    // built a list.
    holder->SetActive(false);
    UILegendArtifactListInGamePlay* fresh = BuildLAListInGamePlay(holder, "Fresh", {568, 120}, {}, false);
    holder->SetActive(true);
    fresh->PlayEffectAnim(Defines(1).front()->Key);
    fresh->RefreshAllTips();
    EXPECT_FALSE(fresh->uilaList.has_value());

    Own(13);
    // With 13 owned and a limit of 12, index 0 is a shown icon and index 12 is the one held back
    // while collapsed.
    UILegendArtifact* first = (*Hud()->uilaList)[0].Get();
    UILegendArtifact* hidden = (*Hud()->uilaList)[12].Get();
    // A key that no icon carries must leave every flash image off.
    Hud()->PlayEffectAnim("la_notOwnedByAnyone");
    for (auto& icon : *Hud()->uilaList) EXPECT_FALSE(icon->ImgIconEffAnim->gameObject()->activeSelf());
    Hud()->PlayEffectAnim(hidden->DataDefine->Key);
    EXPECT_FALSE(hidden->ImgIconEffAnim->gameObject()->activeSelf()) << "a collapsed icon does not flash";

    Hud()->PlayEffectAnim(first->DataDefine->Key);
    eng::GameObject* flash = first->ImgIconEffAnim->gameObject();
    ASSERT_TRUE(flash->activeSelf());
    // The flash starts at scale 1 and full opacity, and ends at scale 3 and alpha 0; the checks
    // below follow it between these two ends.
    EXPECT_FLOAT_EQ(flash->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(first->ImgIconEffAnim->color.a, 1);
    // Far enough to be under way and not yet finished. The checks give bounds and no exact values,
    // so they do not depend on the shape of the curve.
    eng::Engine::StepFrames(12);
    const float midScale = flash->transform().localScale().x, midAlpha = first->ImgIconEffAnim->color.a;
    EXPECT_GT(midScale, 1);
    EXPECT_LT(midScale, 3);
    EXPECT_LT(midAlpha, 1);
    // The game clock stops: so does the flash.
    eng::Time::SetTimeScale(0);
    // More frames than the 40 that complete the flash below, so a flash running on unscaled time
    // would have ended here instead of keeping its values.
    eng::Engine::StepFrames(60);
    EXPECT_FLOAT_EQ(flash->transform().localScale().x, midScale);
    EXPECT_FLOAT_EQ(first->ImgIconEffAnim->color.a, midAlpha);
    // The time scale belongs to the whole engine, so it has to go back to 1, both for the flash to
    // finish and for whatever runs next.
    eng::Time::SetTimeScale(1);
    eng::Engine::StepFrames(40);  // 0.6 s in all, and a little more
    EXPECT_FLOAT_EQ(flash->transform().localScale().x, 3);
    EXPECT_FLOAT_EQ(first->ImgIconEffAnim->color.a, 0);
}

TEST_F(ArtifactListTest, CounterTextsFollowTheStayDealerAndTheTooltipShowsOnHover) {
    auto las = Defines(2);
    // One extra tip, which becomes the second block of the tooltip checked further down.
    las[0]->ExtraTips = {{"tip_key", "tip_desc"}};
    auto dealer = std::make_unique<CountdownTip>();
    // The raw pointer is taken before the move, since the define owns the dealer afterwards. The
    // test uses it to change the count until the dealer is cleared at the end.
    CountdownTip* tip = dealer.get();
    las[0]->RuntimeStayDealerInStage.Set(std::move(dealer));
    // The inventory shares the same define objects, so the dealer set on las[0] is the one the
    // icon asks.
    Inventory()->LAList = las;
    Hud()->ShowLAList();
    UILegendArtifact* icon = (*Hud()->uilaList)[0].Get();
    ASSERT_TRUE(icon->TxtTip->gameObject()->activeSelf());
    EXPECT_EQ(icon->TxtTip->text, "3");
    EXPECT_EQ((*Hud()->uilaList)[1]->TxtTip->text, "") << "no stay dealer, no text";
    tip->left = 1;
    // Changing the dealer's number does not touch the text by itself; the row shows it after a
    // refresh.
    Hud()->RefreshAllTips();
    EXPECT_EQ(icon->TxtTip->text, "1");
    icon->Show(las[0], false);
    EXPECT_FALSE(icon->TxtTip->gameObject()->activeSelf()) << "a row without tips hides the text";
    tip->left = 0;
    // The dealer would now answer "0". The text staying at "1" shows that an icon without tips
    // does not write it at all.
    icon->RefreshTip();
    EXPECT_EQ(icon->TxtTip->text, "1") << "and leaves it alone";

    eng::PointerEventData d;
    UIItemTip* tooltip = CanvasItemTip();
    ASSERT_TRUE(tooltip);
    icon->OnPointerEnter(d);
    EXPECT_TRUE(tooltip->gameObject()->activeSelf());
    // One block for the artifact itself, then one for each extra tip: 1 + 1 = 2.
    const auto blocks = tooltip->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->TxtName->text, eng::Localization::Translate(las[0]->Key));
    EXPECT_EQ(blocks[0]->TxtDesc->text, eng::Localization::Translate(las[0]->Key + "_desc"));
    EXPECT_EQ(blocks[1]->TxtName->text, eng::Localization::Translate("tip_key"));
    icon->OnPointerExit(d);
    EXPECT_FALSE(tooltip->gameObject()->activeSelf());
    // Entered again first, so that the tooltip is open when the release has to close it; leaving
    // the icon was checked just before.
    icon->OnPointerEnter(d);
    icon->OnPointerUp(d);
    EXPECT_FALSE(tooltip->gameObject()->activeSelf());
    las[0]->RuntimeStayDealerInStage.Clear();
}

TEST_F(ArtifactListTest, TheFightRowShowsTheRunsArtifactsAndTheDealersFlashIt) {
    // Set before the fight starts and without any rebuild call, so the fight's row has to read the
    // inventory by itself.
    Inventory()->LAList = Defines(3);
    EnterFight(EStageType::Normal, "Money");
    eng::Engine::StepFrames(30);
    // The canvas holds the panel under a more general type; the cast gives null if a different
    // panel sits there, and the assert stops the test.
    auto* panel = dynamic_cast<UIPanelGamePlay*>(Canvas()->PanelGamePlay.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    UILegendArtifactList* row = panel->PlayerTopPropCtrl->LAList.Get();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->uilaList.has_value()) << "the bar rebuilds its row when it shows";
    ASSERT_EQ(row->uilaList->size(), 3u);
    EXPECT_EQ(row->ListParent->childCount(), 3) << "the icons sit in the row";
    UILegendArtifact* third = (*row->uilaList)[2].Get();
    // The hook gets a key and no row, so this checks the path from a dealer to the row on screen.
    // The third icon is used so that a flash on the wrong one would show at index 0.
    LegendArtifactHooks::PlayIconAnim(third->DataDefine->Key);
    EXPECT_TRUE(third->ImgIconEffAnim->gameObject()->activeSelf()) << "a dealer's flash reaches the fight's row";
    EXPECT_FALSE((*row->uilaList)[0]->ImgIconEffAnim->gameObject()->activeSelf());
}

}  // namespace
