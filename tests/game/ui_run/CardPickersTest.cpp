// The card pickers, the upgrade list and previews, and the upgrade and burn animations on a
// run's canvas: a click on each listed card as a picker opens, the one-pick panel's buttons and
// callback order, the list picker's refusal and its hold on path-map movement, the removal
// panel's rules and its five-card floor, the upgrade list's confirm, the previews' cards, and
// the animations' timing on scaled and unscaled time.
// The removal panel, the upgrade preview and a burn half way are saved to
// build/<preset>/screens/card_remove.png, upgrade_preview.png and card_burn.png.
#include <filesystem>

#include "AwardFixture.h"
#include "engine/core/Template.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "support/LogCapture.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

// Fixture for the pickers, previews and animations. Its tests often call a panel's click handler
// or confirm method directly and then read the widgets and callbacks, so most steps need no
// pointer position. The deck is the run's live one, and tests change its cards in place to set up
// a rule.
class CardPickersTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        // The deck's cards upgrade through their dealers, made by name.
        RegisterCardUpgradeDealers();
    }
    // Returns a reference to the run's own list, so resizing it or editing a card changes the deck
    // the panels read.
    std::vector<CardPtr>& Deck() const { return Sess()->CardBackpack->AllCards(); }
    UICardV3OnePickCtrl* OnePick() const { return Canvas()->CardV3OnePickCtrl.Get(); }
    UICardV3ListPicker* ListPicker() const { return Canvas()->CardV3ListPicker.Get(); }
    UICardV3Remove* Remove() const { return Canvas()->CardV3Remove.Get(); }
    UICardV3Upgrade* Upgrade() const { return Canvas()->CardV3Upgrade.Get(); }
    UICardV3UpgradePreview* Preview() const { return Canvas()->CardV3UpgradePreview.Get(); }
    UICardV3DownLevelPreview* DownPreview() const { return Canvas()->CardV3DownLevelPreview.Get(); }
    UICardV3UpgradeAnimCtrl* UpAnim() const { return Canvas()->CardV3UpgradeAnimCtrl.Get(); }
    UICardV3DestroyAnimCtrl* Burns() const { return Canvas()->CardV3DestroyAnimCtrl.Get(); }
    UICardV3View* View() const { return Canvas()->CardV3View.Get(); }
    // Asks for activity in the hierarchy, so an object under a hidden panel counts as not shown
    // even if its own flag is on. A null object also counts as not shown.
    static bool Shown(eng::GameObject* go) { return go && go->activeInHierarchy(); }
    // A widget of the card lying hidden on the canvas (what a list hands to the preview).
    UIPlayerCardV3* Spawn(const CardPtr& card) const {
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/UI/UIPlayerCardV3", Canvas()->gameObject());
        auto* w = go ? go->GetComponent<UIPlayerCardV3>() : nullptr;
        if (!w) return nullptr;
        w->Init(card);
        go->SetActive(false);
        return w;
    }

    // The deck cut to n of its cards (the starting deck has more).
    void DeckOf(size_t n) {
        // Guards the resize: asking for more cards than the deck has would append null pointers
        // instead of failing. Cards are dropped from the back, so the indices of those that stay
        // do not change.
        ASSERT_GE(Deck().size(), n);
        Deck().resize(n);
    }
    // The widget of a card shown in a slot list.
    static UIPlayerCardV3* WidgetOf(eng::GameObject* slots, const CardPtr& card) {
        for (auto& c : slots->children())
            if (auto* s = c->GetComponent<UIPlayerCardV3Slot>(); s && s->PlayerCardV3 && s->PlayerCardV3->CardDefine == card)
                return s->PlayerCardV3.Get();
        return nullptr;
    }
    // Gives -1 for a missing card or one without runtime data, while LevelIn gives -2 for a
    // missing or empty slot. A failed check therefore tells an empty slot from a card without a
    // level.
    static int Level(const CardPtr& c) { return c && c->RuntimeThings ? c->RuntimeThings->UpgradeLv : -1; }
    static int LevelIn(UIPlayerCardV3Slot* slot) {
        return slot && slot->PlayerCardV3 ? Level(slot->PlayerCardV3->CardDefine) : -2;
    }
    std::vector<UIAlert*> Alerts() const { return Canvas()->AlertMgr->gameObject()->GetComponentsInChildren<UIAlert>(); }
    // Steps no frames itself, so the caller picks the exact moment to save. The picture of a burn
    // half way depends on that.
    void Shot(const char* file) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + file;
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("%s\n", path.c_str());
    }
};

TEST_F(CardPickersTest, OnePickButtonsFollowTheParamsAndConfirmAndCancelRunTheirCallbacksInOrder) {
    // The null entry tests that gaps are left out: four entries must give three slots, with the
    // card at index 3 in the third.
    const std::vector<CardPtr> cards{Deck()[0], Deck()[1], nullptr, Deck()[2]};
    std::vector<std::string> calls;
    UICardV3OnePickCtrl* p = OnePick();
    // Null params mean the defaults, which the checks below spell out: cancel button with the
    // stock caption, lines, and the right-click hint.
    p->ShowCardsToPickOne(nullptr, &cards, "Pick one", [&](const CardPtr& c) { calls.push_back(c == cards[1] ? "confirm:1" : "confirm:?"); },
                          [&] { calls.push_back("closed"); });
    ASSERT_TRUE(Shown(p->gameObject()));
    EXPECT_EQ(CardsInV3Slots(p->SlotsParent.Get()), (std::vector<CardPtr>{cards[0], cards[1], cards[3]}));
    EXPECT_TRUE(Shown(p->GOCancelBtn.Get()));
    EXPECT_FALSE(Shown(p->GOReturnBtn.Get()));
    EXPECT_EQ(p->TxtCancel->text, eng::Localization::Translate("ui_cancelBtn"));
    EXPECT_TRUE(Shown(p->GOLines.Get()));
    EXPECT_TRUE(Shown(p->TxtSubTitleRightClickUpView->gameObject()));
    EXPECT_EQ(p->TxtTitle->text, "Pick one");

    // A tap marks the card and opens the card view, whose confirm takes it.
    UIPlayerCardV3* second = WidgetOf(p->SlotsParent.Get(), cards[1]);
    ASSERT_TRUE(second);
    p->OnSomeCardClickedMobile(second, nullptr);
    EXPECT_EQ(p->CurrSelect.Get(), second);
    ASSERT_TRUE(Shown(View()->gameObject()));
    View()->Confirm();
    EXPECT_FALSE(Shown(p->gameObject()));
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm:1", "closed"}));
    // The panel is already closed by the confirm. This second close must not run the callback
    // again.
    p->CloseMe();
    EXPECT_EQ(calls.size(), 2u) << "onClosed runs once per opening";

    // The return look, a caption of the caller's, and a cancel: closed before the cancel callback.
    calls.clear();
    // Each switch set here turns round one of the defaults checked above, and the cancel callback
    // travels in the params, apart from the close callback in the call itself.
    auto params = std::make_shared<UICardV3OnePickCtrl::ShowParams>();
    params->IsCancelShowAsReturnBtn = true;
    params->ShouldShowLines = false;
    params->CanRClickViewUpgrade = false;
    params->OnCanceledDo = [&] { calls.push_back("canceled"); };
    p->ShowCardsToPickOne(params, &cards, "t", nullptr, [&] { calls.push_back("closed"); });
    EXPECT_FALSE(Shown(p->GOCancelBtn.Get()));
    EXPECT_TRUE(Shown(p->GOReturnBtn.Get()));
    EXPECT_FALSE(Shown(p->GOLines.Get()));
    EXPECT_FALSE(Shown(p->TxtSubTitleRightClickUpView->gameObject()));
    p->CancelMe();
    // Here the close callback comes first and the action's own callback second, the reverse of a
    // confirm, where "confirm:1" comes before "closed".
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "canceled"}));

    // Without CanCancel neither button shows.
    params = std::make_shared<UICardV3OnePickCtrl::ShowParams>();
    params->CanCancel = false;
    // A caption alone must not bring the cancel button back when CanCancel is off.
    params->CancelBtnTxt = "x";
    p->ShowCardsToPickOne(params, &cards, "t", nullptr, nullptr);
    EXPECT_FALSE(Shown(p->GOCancelBtn.Get()));
    EXPECT_FALSE(Shown(p->GOReturnBtn.Get()));
    p->CloseMe();
}

// As soon as a picker shows, a click on the middle of each card's face opens the card view on
// that card: the faces stand apart on their slots from the first frame.
TEST_F(CardPickersTest, AClickOnEachListedCardAsThePickerOpensViewsThatCard) {
    DeckOf(5);
    // A copy of the deck's list, so the pickers that take a pointer to it see the same cards for
    // the whole test.
    const std::vector<CardPtr> cards(Deck().begin(), Deck().end());
    UICardV3ListPicker::PickMethodParams params;
    params.OnConfirmCardDo = [](const CardPtr&) {};
    struct Case {
        const char* name;
        // Opening and closing are functions because the loop reopens each picker once per card.
        // They capture by reference, so cards and params have to outlive the table.
        std::function<eng::GameObject*()> open;  // shows the picker, gives its slots
        std::function<void()> close;
    };
    const Case cases[] = {
        {"one pick",
         [&] {
             OnePick()->ShowCardsToPickOne(nullptr, &cards, "t", nullptr, nullptr);
             return OnePick()->SlotsParent.Get();
         },
         [&] { OnePick()->CloseMe(); }},
        {"list picker",
         [&] {
             ListPicker()->ShowToPick(params, &cards);
             return ListPicker()->SlotsParent.Get();
         },
         [&] { ListPicker()->CancelPick(); }},
        {"removal",
         [&] {
             Remove()->ShowRemove(nullptr, true, "Back", UICardV3Remove::ESearchRules::AllCards);
             return Remove()->SlotsParent.Get();
         },
         [&] { Remove()->CloseMe(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop has no bound of its own, as the number of cards is known only after the picker
        // opens. With five cards listed, it opens six times: rounds 0 to 4 click a card each, and
        // round 5 just closes and leaves.
        for (size_t i = 0;; ++i) {
            eng::GameObject* slots = c.open();
            // A single frame on purpose. Waiting longer would let the cards settle and hide faces
            // that still overlap at the opening.
            eng::Engine::Step();
            const auto listed = CardsInV3Slots(slots);
            ASSERT_GE(listed.size(), 2u);
            if (i == listed.size()) {
                c.close();
                eng::Engine::Step();
                break;
            }
            SCOPED_TRACE("card " + std::to_string(i));
            UIPlayerCardV3* w = WidgetOf(slots, listed[i]);
            ASSERT_TRUE(w && w->FullDisp);
            // A real mouse click at the middle of the face, not a direct call. If another card lay
            // on top, the view would open on that one and the check below would fail.
            MouseClickAt(UiCentreOf(w->FullDisp->gameObject()));
            ASSERT_TRUE(Shown(View()->gameObject()));
            EXPECT_EQ(View()->cardDefine, listed[i]);
            // One card's view is titled as one card (the removal asks its question there instead).
            if (std::string(c.name) != "removal") {
                EXPECT_EQ(View()->TxtTitle->text, eng::Localization::Translate("w_card"));
                const bool english = eng::Localization::CurrentLanguage() == "English";
                // The literal text is compared only in English, where it shows that the key was
                // really translated. In another language the condition is true without a
                // comparison.
                EXPECT_TRUE(!english || View()->TxtTitle->text == "Card") << View()->TxtTitle->text;
            }
            View()->CloseMe();
            c.close();
            eng::Engine::Step();
        }
    }
}

TEST_F(CardPickersTest, TheListPickerNeedsAConfirmCallbackAndHoldsPathMapMovesOffWhileOpen) {
    UICardV3ListPicker* p = ListPicker();
    const std::vector<CardPtr> first{Deck()[0], Deck()[1]};
    CardPtr picked;
    UICardV3ListPicker::PickMethodParams params;
    params.TxtTitle = "Draw pile";
    params.CanCancel = false;
    // This callback is what the picker requires before it opens. The later opening without it is
    // refused.
    params.OnConfirmCardDo = [&](const CardPtr& c) { picked = c; };
    p->ShowToPick(params, &first);
    ASSERT_TRUE(Shown(p->gameObject()));
    EXPECT_FALSE(Shown(p->GOCancelBtn.Get()));
    eng::Engine::Step();
    EXPECT_FALSE(Map()->CanMove());
    // Something else switching movement on does not last while the picker is open.
    Map()->SetCanMove(true);
    // One frame is enough for the open picker to switch movement off again, so the hold is renewed
    // while it is open and not just set once at the opening.
    eng::Engine::Step();
    EXPECT_FALSE(Map()->CanMove());
    p->CloseMe();
    EXPECT_TRUE(Map()->CanMove());

    // Without OnConfirmCardDo it does not open and keeps what it showed.
    UICardV3ListPicker::PickMethodParams none;
    const std::vector<CardPtr> second{Deck()[2]};
    p->ShowToPick(none, &second);
    EXPECT_FALSE(Shown(p->gameObject()));
    // The slots still hold the cards of the earlier showing, so the refusal comes before the list
    // is touched.
    EXPECT_EQ(CardsInV3Slots(p->SlotsParent.Get()), first);

    // A tap opens the card view; its confirm hands the card over and closes the picker.
    p->ShowToPick(params, &first);
    eng::Engine::Step();
    // Calls the handler directly, and only after a frame has passed since the opening. The card is
    // not handed over by the tap itself but by the confirm of the card view.
    p->OnClickedCardMobile(WidgetOf(p->SlotsParent.Get(), first[1]), nullptr);
    View()->Confirm();
    EXPECT_EQ(picked, first[1]);
    EXPECT_FALSE(Shown(p->gameObject()));
}

TEST_F(CardPickersTest, TheRemovalPanelListsByRuleAndNeverANotRemovableCard) {
    DeckOf(7);
    // The marks give each rule one card to list and one to reject. Upgraded matches cards 1 and 4,
    // but 1 is not removable; LegendCards matches 2 and 3, but 3 is not removable. AllCards then
    // leaves 0, 2, 4, 5 and 6.
    Deck()[1]->Base.NotRemovable = true;
    Deck()[2]->Base.Quality = ECardQuality::Legend;
    Deck()[3]->Base.Quality = ECardQuality::Legend;
    Deck()[3]->Base.NotRemovable = true;
    Deck()[4]->RuntimeThings->UpgradeLv = 1;
    Deck()[1]->RuntimeThings->UpgradeLv = 1;
    using R = UICardV3Remove::ESearchRules;
    const auto& d = Deck();
    struct Case {
        R rule;
        std::vector<CardPtr> listed;
        bool hint;
    };
    const Case cases[] = {
        {R::AllCards, {d[0], d[2], d[4], d[5], d[6]}, true},
        {R::Upgraded, {d[4]}, false},
        {R::LegendCards, {d[2]}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        Remove()->ShowRemove(nullptr, true, "Back", c.rule);
        EXPECT_EQ(Remove()->ListedCards(), c.listed);
        // The right-click tip shows for AllCards alone in this table, even though the other two
        // rules list a card each.
        EXPECT_EQ(Shown(Remove()->GORightClickViewTip.Get()), c.hint);
        EXPECT_EQ(Remove()->TxtCancel->text, "Back");
        Remove()->CloseMe();
    }
    // No legend card at all: nothing listed, no hint, and the cancel button shows anyway.
    Deck()[2]->Base.Quality = ECardQuality::Normal;
    // Card 3 keeps its legend quality but is not removable, so with card 2 back to normal the list
    // is empty. The second argument asks for no cancel button, yet an empty list gets one, so that
    // the panel can be left.
    Remove()->ShowRemove(nullptr, false, "", R::LegendCards);
    EXPECT_TRUE(Remove()->ListedCards().empty());
    EXPECT_FALSE(Shown(Remove()->GORightClickViewTip.Get()));
    EXPECT_TRUE(Shown(Remove()->GOCancelBtn.Get()));
    // An empty caption falls back to some text instead of leaving the button blank.
    EXPECT_FALSE(Remove()->TxtCancel->text.empty());
    // With cards listed, no cancel unless asked.
    Remove()->ShowRemove(nullptr, false, "", R::AllCards);
    EXPECT_FALSE(Shown(Remove()->GOCancelBtn.Get()));
}

TEST_F(CardPickersTest, RemovingStopsAtFiveCardsWithTheAlertAndReportsWhetherTheCardWent) {
    int confirmed = 0;
    // Starts as true so that the false expected after the refusal can only come from the callback.
    bool removedSeen = true;
    auto onConfirm = [&] {
        ++confirmed;
        // Read inside the callback, which proves that the result is already settled when the
        // caller is told of the confirm.
        removedSeen = Remove()->LastConfirmRemoved();
    };
    DeckOf(5);
    const CardPtr victim = Deck()[2];
    Remove()->ShowRemove(onConfirm, true, "", UICardV3Remove::ESearchRules::AllCards);
    Remove()->OnClickedCard(WidgetOf(Remove()->SlotsParent.Get(), victim), nullptr);
    ASSERT_TRUE(Shown(View()->gameObject()));
    EXPECT_EQ(View()->TxtTitle->text, eng::Localization::Translate("ui_confirmTip_delCard"));
    View()->Confirm();
    // Five cards is the floor, so a removal that would leave four is refused. The panel closes and
    // the confirm callback runs all the same, so a caller has to ask LastConfirmRemoved whether
    // the card went.
    EXPECT_EQ(Deck().size(), 5u);
    EXPECT_FALSE(Shown(Remove()->gameObject()));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(removedSeen);
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->TxtContent->text, eng::Localization::Translate("ui_alertTooFewCards"));
    EXPECT_FALSE(Shown(Burns()->gameObject()));

    // Six cards: the card goes, its slot goes and it burns.
    eng::Engine::StepFrames(120);
    // The sixth card has the victim's key but is another object. The check by pointer that follows
    // shows that the victim went and not just a card of the same name, leaving 6 - 1 = 5.
    Deck().push_back(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(victim->Base.LocNameKey, true));
    Remove()->ShowRemove(onConfirm, true, "", UICardV3Remove::ESearchRules::AllCards);
    // Goes straight to the confirm step, skipping the card view that the first half went through.
    Remove()->OnConfirmRemove(victim);
    EXPECT_EQ(Deck().size(), 5u);
    EXPECT_EQ(std::count(Deck().begin(), Deck().end(), victim), 0);
    EXPECT_EQ(confirmed, 2);
    EXPECT_TRUE(removedSeen);
    ASSERT_TRUE(Shown(Burns()->gameObject()));
    auto burning = Burns()->DispParent->GetComponentsInChildren<UICardV3DestroyAnim>();
    ASSERT_EQ(burning.size(), 1u);
    auto* w = burning[0]->CardParent->GetComponentInChildren<UIPlayerCardV3>(true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CardDefine, victim);
}

TEST_F(CardPickersTest, TheUpgradeListPreviewsAndUpgradesTheDeckCardOnceAndAnimatesBeforeAndAfter) {
    int confirmed = 0, disabled = 0;
    // No upgradable card: only the tip; closing still calls back.
    for (auto& c : Deck()) c->Base.MainType = ECardMainType::SP;
    // Turning the deck into SP cards leaves nothing to upgrade. The two callbacks are counted
    // apart because a plain close must run only the second.
    Upgrade()->ShowCards([&] { ++confirmed; }, [&] { ++disabled; });
    EXPECT_TRUE(Shown(Upgrade()->TxtTipsNoCard->gameObject()));
    EXPECT_TRUE(CardsInV3Slots(Upgrade()->SlotsParent.Get()).empty());
    Upgrade()->CloseMe();
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(confirmed, 0);
    eng::Engine::Step();

    DeckOf(3);
    for (auto& c : Deck()) c->Base.MainType = ECardMainType::Attack;
    const CardPtr card = Deck()[1];
    ASSERT_EQ(Level(card), 0);
    Upgrade()->ShowCards([&] { ++confirmed; }, [&] { ++disabled; });
    EXPECT_FALSE(Shown(Upgrade()->TxtTipsNoCard->gameObject()));
    // With the cards turned into attack cards at level 0, the list must match the whole deck, in
    // deck order.
    EXPECT_EQ(CardsInV3Slots(Upgrade()->SlotsParent.Get()), Deck());
    Upgrade()->OnCardClicked(WidgetOf(Upgrade()->SlotsParent.Get(), card), nullptr);
    ASSERT_TRUE(Shown(Preview()->gameObject()));
    EXPECT_TRUE(Shown(Preview()->WithConfrimArea.Get()));
    EXPECT_FALSE(Shown(Preview()->NoConfrimArea.Get()));
    // The preview shows level 0 beside level 1 before anything is upgraded. The deck card itself
    // changes only at ConfirmUpgrade.
    EXPECT_EQ(LevelIn(Preview()->SlotFrom.Get()), 0);
    EXPECT_EQ(LevelIn(Preview()->SlotTo.Get()), 1);
    Preview()->ConfirmUpgrade();
    // The deck's own object is upgraded in place, by one level. The same confirm closes both the
    // preview and the list, which brings the close count to 2, the first being from the empty
    // showing.
    EXPECT_EQ(Level(card), 1);
    EXPECT_FALSE(Shown(Preview()->gameObject()));
    EXPECT_FALSE(Shown(Upgrade()->gameObject()));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(disabled, 2);
    // The animation: the card before (B, C) and after (A) exactly one upgrade.
    ASSERT_TRUE(Shown(UpAnim()->gameObject()));
    auto anims = UpAnim()->DispParent->GetComponentsInChildren<UICardV3UpgradeAnim>();
    ASSERT_EQ(anims.size(), 1u);
    auto levelUnder = [](eng::GameObject* go) {
        auto* w = go->GetComponentInChildren<UIPlayerCardV3>(true);
        return w ? Level(w->CardDefine) : -1;
    };
    // The deck card is already at level 1 when this runs, so the two level 0 views cannot be
    // showing that object in its present state.
    EXPECT_EQ(levelUnder(anims[0]->CardParentB.Get()), 0);
    EXPECT_EQ(levelUnder(anims[0]->CardParentC.Get()), 0);
    EXPECT_EQ(levelUnder(anims[0]->CardParentA.Get()), 1);
    // The scaled end delay closes it.
    eng::Engine::StepFrames(static_cast<int>(UpAnim()->EndDelay * 60) + 5);
    EXPECT_FALSE(Shown(UpAnim()->gameObject()));
}

TEST_F(CardPickersTest, PreviewsShowTheBaseOfAnUpgradedCardAndKeepTheDownLevelledMarks) {
    const CardPtr card = Deck()[0];
    UIPlayerCardV3* w = Spawn(card);
    // An SP card opens nothing.
    card->Base.MainType = ECardMainType::SP;
    // Without a confirm callback the preview is a look only. The same null is used below, where
    // the area without a confirm button must show.
    Preview()->ShowUpgradePreview(w, nullptr);
    EXPECT_FALSE(Shown(Preview()->gameObject()));
    card->Base.MainType = ECardMainType::Attack;
    // Upgraded once: the left side is the base card, the right side base + 1; read-only.
    card->RunUpgrade();
    ASSERT_EQ(Level(card), 1);
    Preview()->ShowUpgradePreview(w, nullptr);
    ASSERT_TRUE(Shown(Preview()->gameObject()));
    EXPECT_FALSE(Shown(Preview()->WithConfrimArea.Get()));
    EXPECT_TRUE(Shown(Preview()->NoConfrimArea.Get()));
    // For a card already upgraded, the preview works on another object with the same key at level
    // 0. It shows 0 beside 1 and leaves the real card at level 1.
    EXPECT_NE(Preview()->toShowCardDefine, card);
    EXPECT_EQ(Preview()->toShowCardDefine->Base.LocNameKey, card->Base.LocNameKey);
    EXPECT_EQ(LevelIn(Preview()->SlotFrom.Get()), 0);
    EXPECT_EQ(LevelIn(Preview()->SlotTo.Get()), 1);
    EXPECT_EQ(Level(card), 1);
    Preview()->CloseMe();
    // A base key the card index lacks: no preview, one line.
    const std::string key = card->Base.LocNameKey;
    // The base card is looked up by key, so a key that cannot be found stops the preview. The real
    // key is put back afterwards because the down-level part goes on using this card.
    card->Base.LocNameKey = "no_such_card";
    {
        // The capture lives in its own block, so the count covers the warnings of this one call.
        LogCapture log(eng::LogLevel::Warning);
        Preview()->ShowUpgradePreview(w, nullptr);
        EXPECT_EQ(log.Count("no_such_card"), 1) << log.Joined();
    }
    EXPECT_FALSE(Shown(Preview()->gameObject()));
    card->Base.LocNameKey = key;

    // Down-level: a card at level 0 opens nothing; a must-draw-first card's copy carries the tag.
    DownPreview()->ShowDownLevelPreview(Deck()[1], nullptr);
    EXPECT_FALSE(Shown(DownPreview()->gameObject()));
    // The marks go on after the upgrade, so a plain base card would not have them. The right side
    // must be at level 0 and still carry both, which shows they are brought over from the card on
    // the left.
    card->RuntimeThings->MarkAsMustDrawFirst = true;
    card->Base.HoldInHand = true;
    DownPreview()->ShowDownLevelPreview(card, nullptr);
    ASSERT_TRUE(Shown(DownPreview()->gameObject()));
    EXPECT_EQ(DownPreview()->SlotFrom->PlayerCardV3->CardDefine, card);
    const CardPtr right = DownPreview()->SlotTo->PlayerCardV3->CardDefine;
    ASSERT_TRUE(right);
    EXPECT_EQ(Level(right), 0);
    EXPECT_TRUE(right->Base.HoldInHand);
    EXPECT_TRUE(right->RuntimeThings->MarkAsMustDrawFirst);
    // Must be an ASSERT: calling back() on an empty list is undefined.
    ASSERT_FALSE(right->Base.KeyTips.empty());
    EXPECT_EQ(right->Base.KeyTips.back().Key, "ui_tag_firstDraw");
    EXPECT_EQ(right->Base.KeyTips.back().Desc, "ui_tag_firstDraw_desc");
}

TEST_F(CardPickersTest, AnUpgradeAnimationWhileTimeStandsStillOrOfNoCardRunsNothingButItsCallback) {
    int ended = 0;
    const std::vector<CardPtr> none;
    // An empty list and a null list are both treated as nothing to do, without running the
    // callback. That differs from the slow-time case below, where there is a card and the callback
    // does run.
    UpAnim()->ShowCardsUpgradeAnim(&none, [&] { ++ended; });
    UpAnim()->ShowCardsUpgradeAnim(nullptr, [&] { ++ended; });
    Burns()->ShowCardsDestroyAnim(&none, [&] { ++ended; });
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(Shown(UpAnim()->gameObject()));
    EXPECT_FALSE(Shown(Burns()->gameObject()));
    const std::vector<CardPtr> one{Deck()[0]};
    // A scale of 0.05 already counts as time standing still. The upgrade animation closes on
    // scaled time, so it would stay up far too long. No frame is stepped here, so the callback has
    // to run inside the call.
    eng::Time::SetTimeScale(0.05f);
    UpAnim()->ShowCardsUpgradeAnim(&one, [&] { ++ended; });
    // Set back before the checks, as the scale is global and would carry over into whatever runs
    // next.
    eng::Time::SetTimeScale(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown(UpAnim()->gameObject()));
    EXPECT_TRUE(UpAnim()->DispParent->GetComponentsInChildren<UICardV3UpgradeAnim>().empty());
    // Asking for the animation does not upgrade the card; that is done by the upgrade list's
    // confirm.
    EXPECT_EQ(Level(Deck()[0]), 0);
}

TEST_F(CardPickersTest, ThreeBurnsStartAPartAndCloseAfterTheLastWhileTimeStandsStillEachOnItsOwnMaterial) {
    const std::vector<CardPtr> cards{Deck()[0], nullptr, Deck()[1], Deck()[2]};
    int ended = 0;
    // With scaled time stopped, the burns can only move on unscaled time, which is why t0 and the
    // later readings use that clock.
    eng::Time::SetTimeScale(0);
    const float t0 = eng::Time::unscaledTime();
    Burns()->ShowCardsDestroyAnim(&cards, [&] { ++ended; });
    auto anims = Burns()->DispParent->GetComponentsInChildren<UICardV3DestroyAnim>();
    ASSERT_EQ(anims.size(), 3u);
    // The third burn starts at 2 x 0.3 = 0.6 s, catches fire 0.6 s later at 1.2 s, and the panel
    // closes 0.6 s after that, at 1.8 s. The null entry takes no place in the row; with four
    // starts the time would be 2.1 s.
    EXPECT_NEAR(Burns()->closeMeAt - t0, 1.8f, 1e-4f);
    // The starting values lie outside what is expected, so the first reading replaces them: -1
    // marks a burn not yet seen, and least and most close in from 1 and -1.
    std::vector<float> burnAt(3, -1), least(3, 1), most(3, -1);
    std::vector<eng::Material*> mats;
    // Each burn needs its own material because the fade is set on the material. With a shared one,
    // the cards would fade together, and the template would change with them.
    for (auto* a : anims) mats.push_back(a->CardBGImage->material.get());
    EXPECT_NE(mats[0], mats[1]);
    EXPECT_NE(mats[1], mats[2]);
    EXPECT_NE(mats[0], Burns()->AnimTemplate->CardBGImage->material.get());
    float closedAt = -1;
    // Runs past the expected close at 1.8 s, so the pointers in anims are still read after the
    // panel has closed. This relies on the closed panel keeping its animations.
    while (eng::Time::unscaledTime() - t0 < 2.2f) {
        eng::Engine::Step();
        for (int i = 0; i < 3; ++i) {
            // Stored once per card, at the first frame that finds it burning, and taken from the
            // animation's own start time and not from the time of the check.
            if (burnAt[i] < 0 && anims[i]->isBurnStart) burnAt[i] = anims[i]->burStartAt - t0;
            if (burnAt[i] >= 0) {
                least[i] = std::min(least[i], anims[i]->FadeAmount());
                most[i] = std::max(most[i], anims[i]->FadeAmount());
            }
        }
        if (closedAt < 0 && ended) closedAt = eng::Time::unscaledTime() - t0;
    }
    eng::Time::SetTimeScale(1);
    // Each starts AnimInterval after the one before, and burns after its fade-in and stay.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Gives 0.6, 0.9 and 1.2 s for the three cards. The tolerance allows for nearly two frames
        // at 60 a second.
        EXPECT_NEAR(burnAt[i], 0.3f * i + 0.6f, 0.03f);
        // The fade runs from about -0.1 to 0.9. The low end gets the wider margin because the
        // first reading comes after a frame in which the burn may already have moved on, while the
        // high end is a fixed stop.
        EXPECT_NEAR(least[i], -0.1f, 0.06f);
        EXPECT_FLOAT_EQ(most[i], 0.9f);
        EXPECT_FALSE(anims[i]->CardBGImage->gameObject()->activeSelf());
    }
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(closedAt, 1.8f, 0.03f);
    EXPECT_FALSE(Shown(Burns()->gameObject()));
}

TEST_F(CardPickersTest, TheRemovalPanelTheUpgradePreviewAndABurnAreSaved) {
    Remove()->ShowRemove(nullptr, true, "Back", UICardV3Remove::ESearchRules::AllCards);
    eng::Engine::StepFrames(30);
    Shot("card_remove.png");
    Remove()->CloseMe();
    // An empty handler is passed instead of null so that the picture shows the look with the
    // confirm button.
    Preview()->ShowUpgradePreview(Spawn(Deck()[0]), [](UIPlayerCardV3*) {});
    eng::Engine::StepFrames(30);
    Shot("upgrade_preview.png");
    Preview()->CloseMe();
    const std::vector<CardPtr> one{Deck()[0]};
    Burns()->ShowCardsDestroyAnim(&one, nullptr);
    auto* anim = Burns()->DispParent->GetComponentInChildren<UICardV3DestroyAnim>();
    ASSERT_TRUE(anim);
    // Both waits have a limit, so a burn that does not start fails at the check below instead of
    // hanging the test. The first waits for the burn to begin, the second for a fade of 0.4, which
    // is half way between -0.1 and 0.9.
    for (int i = 0; i < 120 && !anim->isBurnStart; ++i) eng::Engine::Step();
    for (int i = 0; i < 60 && anim->FadeAmount() < 0.4f; ++i) eng::Engine::Step();
    EXPECT_TRUE(anim->isBurnStart);
    Shot("card_burn.png");
}

}  // namespace
