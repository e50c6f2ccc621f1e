// The card help tips beside a card's full face: keyword rows, flags, the related card (upgraded
// with the card for the few cards that say so), placement beside the card, and a related card
// missing from the card index, which must never break a hover.
#include "HandFixture.h"
#include "engine/services/Localization.h"
#include "game/cards/CardTables.h"
#include "game/core/PoolFactory.h"
#include "game/ui_fight/cards/UICardTipHelpCtrl.h"

namespace {

// Spawns card widgets, asks them to show their tips and reads the result from the canvas's one tip
// controller: the row titles, the related card and where the column stands. The controller is
// shared by all the widgets of a test, so a test that shows several cards in turn destroys each
// widget and steps a frame, which closes its tips before the next. Cards made with Card can be
// found by key in CardV3Loader, and the controller finds a related card by that key.
class CardTipsTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        RegisterCardTables();
        MakeCanvas();
        ASSERT_EQ(UIGameCanvas::Instance(), canvas);  // as the boot finds it
        ctrl = canvas->CardTipHelpCtrl.Get();
        ASSERT_TRUE(ctrl);
        // The panel has to start inactive, so that finding it active later proves that
        // ShowCardTips opened it.
        ASSERT_FALSE(ctrl->gameObject()->activeSelf());
    }
    // The widget comes from a pool and may carry an earlier position, so it is moved to the origin
    // before it gets its card.
    UIPlayerCardV3* Widget(const CardPtr& card) {
        auto* w = PoolFactory::Instance()->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
        eng::RectTransform::Of(w->gameObject())->anchoredPosition = {0, 0};
        w->Init(card);
        return w;
    }
    // One key gives both texts: "kw_a" has the title key "kw_a" and the description key
    // "kw_a_desc".
    static StCardKeyTip Tip(const std::string& key) { return {key, key + "_desc", ""}; }
    // Collects the titles in the column's order. Items without a tip row or a title are passed
    // over, so an expected list names text rows only.
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (eng::GameObject* go : ctrl->ColumnItems())
            if (auto* row = go->GetComponent<UICardTipHelp>(); row && row->TxtTitle) out.push_back(row->TxtTitle->text);
        return out;
    }
    // Expected titles go through the same translation as the shown ones, so the tests hold in
    // whichever language is loaded.
    static std::string T(const std::string& key) { return eng::Localization::Translate(key); }

    UICardTipHelpCtrl* ctrl = nullptr;
};

TEST_F(CardTipsTest, RowsFlagsAndTheRelatedCardWithSharedKeywordsListedOnce) {
    auto rel = Card("rel_card");
    // The tips are set on the index entry, because the main card names its related card only by
    // key.
    GameAPPGlobal::CardV3Loader->Dict["rel_card"]->Base.KeyTips = {Tip("kw_a"), Tip("kw_b")};
    auto card = Card("main_card");
    card->Base.KeyTips = {Tip("kw_a")};
    card->Base.HoldInHand = true;
    // The second value asks for an upgraded related card, the third for one that is destroyed
    // after use. The third is on here and shows up on the clone below.
    card->Base.RelCardsInfo = {{"rel_card", false, true, false}};
    UIPlayerCardV3* w = Widget(card);
    w->SetOnlyShowFullDisp();
    w->ShowCardTips();
    ASSERT_TRUE(ctrl->gameObject()->activeSelf());
    // The card's own keyword comes first, then its hold flag, then the related card's keywords.
    // The related card's kw_a is already listed, so only kw_b is added.
    EXPECT_EQ(Titles(), (std::vector<std::string>{T("kw_a"), T("pc_flag_hold"), T("kw_b")}));
    UIPlayerCardV3* shown = ctrl->RelCard();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsFullDisp());
    EXPECT_TRUE(shown->CardDefine->Base.DestroyAfterUseInStage);
    EXPECT_FALSE(GameAPPGlobal::CardV3Loader->Dict["rel_card"]->Base.DestroyAfterUseInStage) << "a clone is changed";
    EXPECT_TRUE(ctrl->GORelCardOutline->activeSelf());
    EXPECT_TRUE(ctrl->IsAnyThingShowing());

    // A card with nothing to tell leaves the column as it was.
    UIPlayerCardV3* plain = Widget(Card("plain_card"));
    plain->ShowCardTips();
    EXPECT_EQ(Titles().size(), 3u);
    EXPECT_EQ(ctrl->cardV3.Get(), w);

    // Hiding deactivates; a card leaving the scene hides the tips at the next frame.
    w->HideCardTips();
    EXPECT_FALSE(ctrl->gameObject()->activeSelf());
    w->ShowCardTips();
    ASSERT_TRUE(ctrl->gameObject()->activeSelf());
    // The widget goes without HideCardTips being called, so the controller has to notice the loss
    // itself.
    eng::Destroy(w->gameObject());
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(ctrl->gameObject()->activeSelf());
}

TEST_F(CardTipsTest, TheRelatedCardIsUpgradedWithTheCardOnlyForTheListedCards) {
    Card("rel_card");
    // Set on the index entry, since the shown card is a clone of it.
    GameAPPGlobal::CardV3Loader->Dict["rel_card"]->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_Comm";
    struct Case {
        const char* key;
        int upgradeLv;
        bool entryUpgraded;
        int expectedLv;
    };
    // The first two rows show the listed card passing on its own level, 1 or 0. The third card is
    // at level 1 but not listed, so its related card stays at 0. In the last row the entry itself
    // asks for the upgrade, which works even with the card at level 0.
    const Case cases[] = {
        {"pc_c3_ab_flyCard", 1, false, 1},
        {"pc_c3_ab_flyCard", 0, false, 0},
        {"some_other_card", 1, false, 0},
        {"some_other_card", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at level " + std::to_string(c.upgradeLv));
        auto card = Card(c.key);
        card->RuntimeThings->UpgradeLv = c.upgradeLv;
        card->Base.RelCardsInfo = {{"rel_card", c.entryUpgraded, false, false}};
        UIPlayerCardV3* w = Widget(card);
        w->SetOnlyShowFullDisp();
        w->ShowCardTips();
        ASSERT_TRUE(ctrl->RelCard());
        EXPECT_EQ(ctrl->RelCard()->CardDefine->RuntimeThings->UpgradeLv, c.expectedLv);
        // Closes this case's tips, so the next one cannot pass on a related card left from before.
        eng::Destroy(w->gameObject());
        eng::Engine::Step();
    }
}

TEST_F(CardTipsTest, ARelatedCardMissingFromTheIndexLogsOneLineAndTheHoverShowsTheRest) {
    auto card = Card("main_card");
    card->Base.KeyTips = {Tip("kw_a")};
    card->Base.RelCardsInfo = {{"no_such_card", false, false, false}};
    UIPlayerCardV3* w = Widget(card);
    w->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    w->IsDispFullWithTips = true;
    const eng::Vec2 at = CentreOf(w->gameObject());
    MoveTo(at);
    // The face and its tips open from the pointer resting on the card, so several frames are
    // given. They also show whether the failed lookup is repeated.
    eng::Engine::StepFrames(20);
    EXPECT_TRUE(w->IsFullDisp());
    ASSERT_TRUE(ctrl->gameObject()->activeSelf());
    EXPECT_EQ(Titles(), std::vector<std::string>{T("kw_a")});
    EXPECT_FALSE(ctrl->RelCard());
    int errors = 0;
    // Each captured log line that names the missing key adds one. A lookup retried on every
    // hovered frame would push the count past 1.
    for (const auto& l : lines) errors += l.find("no_such_card") != std::string::npos;
    EXPECT_EQ(errors, 1);
    // Leaving the card closes the face and its tips.
    MoveTo({5, 5});
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(ctrl->gameObject()->activeSelf());
}

TEST_F(CardTipsTest, ACardRightOfTheEdgeGetsItsTipsOnItsLeftAndATallColumnIsLifted) {
    // The rules' numbers, whatever the looks asset sets for this layout.
    ctrl->PosXToReverseHSide = 5;
    // How far the related card stands from the column: 501 when there are text rows to clear, 221
    // when there are none.
    ctrl->RelCardShiftWithRows = 501;
    ctrl->RelCardShiftNoRows = 221;
    ctrl->PosYToOffsetUp = -530;
    Card("rel_card");
    auto withRows = Card("main_card");
    withRows->Base.KeyTips = {Tip("kw_a")};
    withRows->Base.RelCardsInfo = {{"rel_card", false, false, false}};
    auto noRows = Card("bare_card");
    noRows->Base.RelCardsInfo = {{"rel_card", false, false, false}};
    // The side limit is in world units from the screen's middle, while positions here are in
    // canvas units; unit converts between them.
    const float unit = UIWorldUnit();
    const float half = eng::RectTransform::Of(root)->rect().w / 2;
    for (const auto& [card, shift] : {std::pair{withRows, 501.0f}, std::pair{noRows, 221.0f}}) {
        UIPlayerCardV3* w = Widget(card);
        w->SetOnlyShowFullDisp();
        // Six units right of the middle is past the limit of 5, so the tips turn to the card's
        // left.
        SetUIPos(w->FullDisp->gameObject(), {half + 6 * unit, 640});
        w->ShowCardTips();
        ASSERT_TRUE(ctrl->gameObject()->activeSelf());
        EXPECT_EQ(ctrl->VLGParent->childAlignment, eng::TextAnchor::UpperRight);
        const float columnX = UIPosOf(ctrl->VLGParent->gameObject()).x;
        EXPECT_LT(columnX, UIPosOf(w->FullDisp->gameObject()).x) << "the column stands left of the card";
        // On the left side the shift is subtracted: the related card stands beyond the column, 501
        // further left with rows and 221 without.
        EXPECT_NEAR(UIPosOf(ctrl->RelCardPos.Get()).x, columnX - shift, 0.5f);
        eng::Destroy(w->gameObject());
        eng::Engine::Step();
    }

    // Many rows on a card near the bottom: the column's bottom is not below the limit.
    auto tall = Card("tall_card");
    for (int i = 0; i < 9; ++i) tall->Base.KeyTips.push_back(Tip("kw_" + std::to_string(i)));
    UIPlayerCardV3* w = Widget(tall);
    w->SetOnlyShowFullDisp();
    // Two units right of the middle is within the limit of 5, so the column stays on the right,
    // while the low position makes nine rows reach too far down.
    SetUIPos(w->FullDisp->gameObject(), {half - 2 * unit, 200});
    w->ShowCardTips();
    EXPECT_EQ(ctrl->VLGParent->childAlignment, eng::TextAnchor::UpperLeft);
    eng::RectTransform* crt = eng::RectTransform::Of(ctrl->VLGParent->gameObject());
    // The column hangs down from its position, so y minus height is its bottom edge. Half a unit
    // is left for rounding.
    EXPECT_GE(crt->anchoredPosition.y - crt->size().y, -530 - 0.5f);
}

// A card at any corner of the screen: its tip column lies inside the screen, where its side
// and lift rules would put it past an edge.
TEST_F(CardTipsTest, TheTipColumnStaysInsideTheScreenAtEveryCorner) {
    ctrl->PosXToReverseHSide = 100;  // never turned to the card's other side
    ctrl->PosYToOffsetUp = -10000;   // never lifted
    auto card = Card("corner_card");
    for (int i = 0; i < 3; ++i) card->Base.KeyTips.push_back(Tip("kw_" + std::to_string(i)));
    const eng::Rect room = eng::RectTransform::Of(root)->canvasRect();
    // Each point is 20 in from two edges, so a column that only followed the card would cross the
    // screen's border.
    for (eng::Vec2 at : {eng::Vec2{room.x + room.w - 20, room.y + room.h - 20}, eng::Vec2{room.x + 20, room.y + 20},
                         eng::Vec2{room.x + room.w - 20, room.y + 20}, eng::Vec2{room.x + 20, room.y + room.h - 20}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        UIPlayerCardV3* w = Widget(card);
        w->SetOnlyShowFullDisp();
        SetUIPos(w->FullDisp->gameObject(), at);
        w->ShowCardTips();
        ASSERT_TRUE(ctrl->gameObject()->activeSelf());
        // The new rows have no final size until the layout has run; forcing it lets the rectangle
        // be measured in the same frame.
        eng::Canvas::ForceUpdateCanvases();
        const eng::Rect r = eng::RectTransform::Of(ctrl->VLGParent->gameObject())->canvasRect();
        const eng::Vec2 size = eng::RectTransform::Of(root)->rootCanvas()->size();
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.x + r.w, size.x + 0.5f);
        EXPECT_LE(r.y + r.h, size.y + 0.5f);
        eng::Destroy(w->gameObject());
        eng::Engine::Step();
    }
}

}  // namespace
