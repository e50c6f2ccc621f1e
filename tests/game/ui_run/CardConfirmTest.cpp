// The card dialogs of the run's screens on a run's canvas: the one-card and the multi-card
// confirmations, the award pick's card view, the deck view and the card list's right click. The
// dialogs are saved to build/<preset>/screens/card_confirm.png, multi_card_confirm.png and
// deck_view.png.
#include <filesystem>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;
using CardList = std::vector<CardPtr>;

// Fixture for the dialogs on the run's canvas. The accessors look the dialog up again at each
// call, so they can be used before and after a reopening. Cards are compared by pointer
// throughout: two copies of one card key are different cards here, and a check on a shown list
// also proves which objects the dialog holds.
class CardConfirmTest : public AwardTest {
protected:
    UICardV3Confirm* One() const { return Canvas()->CardV3Confirm.Get(); }
    UIMultiCardV3Confirm* Multi() const { return Canvas()->MultiCardV3Confirm.Get(); }
    UICardV3View* View() const { return Canvas()->CardV3View.Get(); }
    // Fresh copies of the first n cards of the run's deck.
    CardList DeckCopies(size_t n) const {
        // Null deck entries are skipped, and a deck with fewer than n usable cards gives a shorter
        // list without complaint, so a test that indexes the result should assert its size first.
        // As the copies are separate objects, a test may edit them without changing the run's
        // deck.
        CardList out;
        for (const CardPtr& c : Sess()->CardBackpack->allCards)
            if (c && out.size() < n)
                out.push_back(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(c->Base.LocNameKey, true));
        return out;
    }
    // Widgets already marked for destruction are passed over, because after a refill the old ones
    // can linger until the end of the frame. Without that check the search could return a widget
    // that is about to go. Gives null when the card has no live widget.
    static UIPlayerCardV3* WidgetOf(eng::GameObject* under, const CardPtr& card) {
        for (auto* w : under->GetComponentsInChildren<UIPlayerCardV3>(false))
            if (w->CardDefine == card && !w->IsOnDestroy()) return w;
        return nullptr;
    }
    // Moves the game on by 30 frames before rendering, so anything timed in the calling test
    // advances too. The directory is created first because the save needs it to exist.
    static void Shot(const char* name) {
        eng::Engine::StepFrames(30);  // the cards glide onto their slots
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("%s\n", path.c_str());
    }
};

TEST_F(CardConfirmTest, OneCardConfirmClosesBeforeItsHandlerAndAReopeningShowsOnlyTheNewCard) {
    ASSERT_TRUE(One());
    const CardList cards = DeckCopies(2);
    ASSERT_EQ(cards.size(), 2u);
    CardList confirmed;
    bool openInHandler = true;
    // This first showing is replaced before it is confirmed. If its handler or its card survived
    // the second call, cards[0] would turn up in the confirmed list or among the shown cards.
    One()->ShowCardConfirm("first", cards[0], [&](const CardPtr& c) { confirmed.push_back(c); });
    One()->ShowCardConfirm("Remove this card?", cards[1], [&](const CardPtr& c) {
        confirmed.push_back(c);
        // Reads the dialog's state from inside the handler, which proves the order: the dialog is
        // already hidden when the handler runs. The flag starts as true, so a handler that did not
        // run would fail the check as well.
        openInHandler = One()->gameObject()->activeSelf();
    });
    ASSERT_TRUE(One()->gameObject()->activeSelf());
    EXPECT_EQ(One()->TxtTitle->text, "Remove this card?");
    EXPECT_EQ(One()->ShownCards(), (CardList{cards[1]}));
    Shot("card_confirm.png");

    Tap(One()->gameObject()->Find("Buttons/BtnConfirm"));
    EXPECT_EQ(confirmed, (CardList{cards[1]}));
    EXPECT_FALSE(openInHandler);
    EXPECT_FALSE(One()->gameObject()->activeSelf());

    // Cancel calls nothing; a confirm without a handler still closes.
    One()->ShowCardConfirm("t", cards[0], [&](const CardPtr& c) { confirmed.push_back(c); });
    Click(One()->gameObject()->Find("Buttons/BtnCancel"));
    EXPECT_FALSE(One()->gameObject()->activeSelf());
    One()->ShowCardConfirm("t", cards[0], nullptr);
    One()->Confirm();
    EXPECT_FALSE(One()->gameObject()->activeSelf());
    // The one entry is cards[1] from the tap on the confirm button. Neither the cancel nor the
    // confirm with a null handler has added to it.
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(CardConfirmTest, MultiCardWithoutAHandlerOffersOnlyClosingAndEveryCloseCallsBack) {
    CardList cards = DeckCopies(3);
    ASSERT_EQ(cards.size(), 3u);
    // Three related entries, the middle one with an empty key, go onto a copy of the card. They
    // test that showing a card also counts visits for the related cards that have a key.
    cards[0]->Base.RelCardsInfo = {{"rel_one"}, {""}, {"rel_two"}};
    GameStatCollectorORV* stat = Profile()->ProfileStat.get();
    ASSERT_TRUE(stat);
    using Cat = GameStatDefines::ECategory;
    // Taken before the dialog opens, since the profile may already have visits for this card. The
    // later check is on the increase and not on an absolute count.
    const int own = stat->GetVisitedCount(Cat::Card, cards[0]->Base.LocNameKey);
    int closed = 0;
    // The null third argument decides the look: without a confirm handler the GONoConfirm group
    // shows in place of GOWithConfirm. The fourth argument is the close callback, which is
    // independent of that choice.
    Multi()->ShowCardConfirm("gift", cards, nullptr, [&] { ++closed; });
    ASSERT_TRUE(Multi()->gameObject()->activeSelf());
    EXPECT_EQ(Multi()->ShownCards(), cards);
    EXPECT_FALSE(Multi()->GOWithConfirm->activeSelf());
    EXPECT_TRUE(Multi()->GONoConfirm->activeSelf());
    // Its own visit, one per related card with a key; copies of one key count each.
    int sameKey = 0;
    // Works out the expected increase from the deck's contents. If the three cards have different
    // keys, only cards[0] matches itself and sameKey is 1; if two of them share its key, sameKey
    // is 2 and the count must rise by 2.
    for (const CardPtr& c : cards) sameKey += c->Base.LocNameKey == cards[0]->Base.LocNameKey;
    EXPECT_EQ(stat->GetVisitedCount(Cat::Card, cards[0]->Base.LocNameKey), own + sameKey);
    EXPECT_EQ(stat->GetVisitedCount(Cat::Card, "rel_one"), 1);
    EXPECT_EQ(stat->GetVisitedCount(Cat::Card, "rel_two"), 1);

    // A tap on a card opens the card view on it, over the dialog.
    UIPlayerCardV3* second = WidgetOf(Multi()->SlotParent.Get(), cards[1]);
    ASSERT_TRUE(second);
    // The cards need time to reach their slots, as the tap goes to where the widget is.
    eng::Engine::StepFrames(30);
    Tap(second->gameObject());
    ASSERT_TRUE(View()->gameObject()->activeSelf());
    EXPECT_EQ(View()->cardDefine, cards[1]);
    View()->CloseMe();
    // Closing the card view is not a close of the dialog beneath it, so the dialog's callback must
    // not have run yet.
    EXPECT_EQ(closed, 0);

    Tap(Multi()->gameObject()->Find("GONoConfirm/BtnClose"));
    EXPECT_FALSE(Multi()->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    // The callback stays stored: any later close of this showing calls it again.
    Multi()->gameObject()->SetActive(true);
    // The dialog was switched on directly, without ShowCardConfirm, so the callback that runs here
    // is the one stored by the earlier showing.
    Multi()->CloseMe();
    EXPECT_EQ(closed, 2);
}

TEST_F(CardConfirmTest, MultiCardConfirmHandsOverTheListThenClosesAndTheDeckButtonOpensTheBackpack) {
    const CardList cards = DeckCopies(2);
    std::vector<std::string> calls;
    // Both callbacks write to one list, so its contents give their order. The comparison of l with
    // cards is by pointer and position: the handler must receive the same objects in the same
    // order.
    Multi()->ShowCardConfirm(
        "take", cards, [&](const CardList& l) { calls.push_back(l == cards ? "confirm" : "wrong list"); },
        [&] { calls.push_back("closed"); });
    EXPECT_TRUE(Multi()->GOWithConfirm->activeSelf());
    EXPECT_FALSE(Multi()->GONoConfirm->activeSelf());
    Shot("multi_card_confirm.png");
    // Opening and closing the backpack must run neither callback. The exact two-entry list checked
    // after the confirm would show an extra call.
    Click(Multi()->gameObject()->Find("Deck/BtnBackpack"));
    EXPECT_TRUE(Canvas()->Backpack->gameObject()->activeSelf());
    Canvas()->Backpack->CloseMe();
    Click(Multi()->gameObject()->Find("GOWithConfirm/BtnConfirm"));
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "closed"}));
    EXPECT_FALSE(Multi()->gameObject()->activeSelf());
    // A reopening rebuilds the cards.
    Multi()->ShowCardConfirm("again", {cards[1]}, nullptr, nullptr);
    EXPECT_EQ(Multi()->ShownCards(), (CardList{cards[1]}));
    Multi()->CloseMe();
}

TEST_F(CardConfirmTest, AnAwardCardOpensTheCardViewWhoseConfirmTakesItAndClosesThePick) {
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    auto* item = First<UIStageAwardCategoryItem_CardPick>();
    ASSERT_NE(item, nullptr);
    item->DealOnClick();
    eng::Engine::Step();
    ASSERT_TRUE(Pick()->gameObject()->activeSelf());
    eng::Engine::StepFrames(30);  // the cards glide onto their slots
    // Size before anything is taken. It must be unchanged after the view is merely closed and
    // exactly one higher after the confirm.
    const size_t deck = Sess()->CardBackpack->allCards.size();
    UIPlayerCardV3* first = Pick()->showCardList.at(0).Get();
    const CardPtr firstCard = first->CardDefine;
    Tap(first->gameObject());
    EXPECT_EQ(Pick()->CurrSelect.Get(), first);
    ASSERT_TRUE(View()->gameObject()->activeSelf());
    EXPECT_EQ(View()->cardDefine, firstCard);
    EXPECT_TRUE(View()->WithConfrimArea->activeSelf());
    // Closing the view leaves the pick open and the award in place.
    View()->CloseMe();
    EXPECT_TRUE(Pick()->gameObject()->activeSelf());
    EXPECT_EQ(Sess()->CardBackpack->allCards.size(), deck);

    UIPlayerCardV3* second = Pick()->showCardList.at(1).Get();
    // The card is kept by shared pointer before the click, because the confirm closes the pick and
    // its widgets should not be relied on afterwards.
    const CardPtr secondCard = second->CardDefine;
    Click(second->gameObject());
    ASSERT_TRUE(View()->gameObject()->activeSelf());
    Click(View()->gameObject()->Find("WithConfrimArea/BtnConfirm"));
    EXPECT_FALSE(View()->gameObject()->activeSelf());
    EXPECT_FALSE(Pick()->gameObject()->activeSelf());
    ASSERT_EQ(Sess()->CardBackpack->allCards.size(), deck + 1);
    // The deck receives the very object that was on show, appended at the end, and not a new copy
    // of it.
    EXPECT_EQ(Sess()->CardBackpack->allCards.back(), secondCard);
    eng::Engine::Step();
    EXPECT_EQ(First<UIStageAwardCategoryItem_CardPick>(), nullptr);
}

TEST_F(CardConfirmTest, TheDeckViewCountsTheDeckHoldsTheMapAndARightClickOpensTheUpgradePreview) {
    UICardV3Backpack* deck = UICardV3Backpack::OnCanvas();
    ASSERT_TRUE(deck);
    const auto& cards = Sess()->CardBackpack->AllCards();
    // Asserted first so that the next check means something: movement was on, and activating the
    // deck view is what switches it off. Closing the view at the end of the test has to switch it
    // on again.
    ASSERT_TRUE(Map()->CanMove());
    deck->gameObject()->SetActive(true);
    EXPECT_FALSE(Map()->CanMove());
    EXPECT_EQ(deck->TxtCardTotal->text, "Total: " + std::to_string(cards.size()));
    EXPECT_EQ(deck->ShownCards(), cards);
    Shot("deck_view.png");

    UIPlayerCardV3* w = WidgetOf(deck->CardsBaseDispParent.Get(), cards[2]);
    ASSERT_TRUE(w);
    UiRightClick(w->gameObject());
    UICardV3UpgradePreview* preview = Canvas()->CardV3UpgradePreview.Get();
    ASSERT_TRUE(preview->gameObject()->activeSelf());
    // The preview keeps the clicked widget itself. A right click passes no confirm handler on,
    // which is why the area without a confirm button is the one that shows.
    EXPECT_EQ(preview->toShowCard.Get(), w);
    EXPECT_TRUE(preview->NoConfrimArea->activeSelf()) << "a look, no confirm";
    EXPECT_FALSE(preview->WithConfrimArea->activeSelf());
    preview->CloseMe();

    // An empty list clears the view and leaves the count.
    const CardList none;
    // Passes a pointer to an empty list, which differs from the deck. The slots follow the list
    // that is passed, while the total stays at the number set when the view opened.
    deck->FillCards(&none);
    eng::Engine::Step();  // the slots go at the end of the frame
    EXPECT_TRUE(deck->ShownCards().empty());
    EXPECT_EQ(deck->TxtCardTotal->text, "Total: " + std::to_string(cards.size()));
    deck->CloseMe();
    EXPECT_TRUE(Map()->CanMove());
}

}  // namespace
