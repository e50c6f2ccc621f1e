// The encounter's random card gift with the encounter dialog open: the cards it shows in the
// multi-card confirmation, what confirming or closing gives, and the dialog's close at the end.
#include "EncounterFixture.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/run/LE_EncounterFlow.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"

namespace {

// Fixture that runs the gift effect the way an encounter would, with its dialog open. Gift opens
// the dialog, parses the parameter and runs the effect, and the tests then act on the multi-card
// confirmation that appears. Ending that confirmation also has to end the encounter.
class CardGiftTest : public EncounterTest {
protected:
    void SetUp() override {
        EncounterTest::SetUp();
        RegisterCardTables();  // the upgrade dealers
    }
    static UIMultiCardV3Confirm* Multi() { return UIGameCanvas::Existing()->MultiCardV3Confirm.Get(); }
    // The gift run with the encounter dialog open.
    void Gift(const std::string& param) {
        // A fixed seed makes the random draw the same on each run.
        eng::Random::InitState(7);
        Show({Option("o")});
        // A failed ASSERT leaves only this helper and not the calling test, so the tests check the
        // confirmation again before they rely on it.
        ASSERT_TRUE(Open());
        auto eff = ObjectMaker::MakeObjectByName<LogicEffect>("LE_GetRandomCardV3Enct");
        ASSERT_TRUE(eff);
        // The parameter must be parsed before the run, since it sets the amount and the two flags
        // the run works with.
        eff->ParseParamsStr(param);
        eff->RunEffect();
    }
    size_t Deck() const { return Sess()->CardBackpack->allCards.size(); }
};

TEST_F(CardGiftTest, TheAmountIsTheWholeParameterAndTwoItemsSetNothing) {
    // One item sets the amount, three or more set amount, upgraded and forced in that order, and
    // two set nothing. So "2;true" keeps the defaults with an amount of 1, while "4;false;true;x"
    // gives 4, not upgraded, forced, and its fourth item has no effect.
    const struct {
        const char* param;
        int amt;
        bool upgraded, forced;
    } parses[] = {{"3", 3, false, false},
                  {"2;true", 1, false, false},
                  {"", 1, false, false},
                  {"2;true;true", 2, true, true},
                  {"4;false;true;x", 4, false, true}};
    for (const auto& p : parses) {
        LE_GetRandomCardV3Enct eff;
        eff.ParseParamsStr(p.param);
        EXPECT_EQ(eff.Amt, p.amt) << p.param;
        EXPECT_EQ(eff.IsUpgraded, p.upgraded) << p.param;
        EXPECT_EQ(eff.IsForceToGet, p.forced) << p.param;
    }
    const struct {
        const char* param;
        size_t shown;
    } shows[] = {{"2", 2}, {"2;true", 1}};
    // The same rule seen through a real run: "2" shows two cards, but "2;true" falls back to the
    // default of one.
    for (const auto& c : shows) {
        Gift(c.param);
        ASSERT_TRUE(Multi()->gameObject()->activeSelf()) << c.param;
        EXPECT_EQ(Multi()->ShownCards().size(), c.shown) << c.param;
        EXPECT_TRUE(Multi()->GOWithConfirm->activeSelf()) << c.param;
        EXPECT_EQ(Multi()->TxtTitle->text, eng::Localization::Translate("ui_confirmTakeCards"));
        Multi()->CloseMe();
        // Gives the encounter dialog time to close before the next round opens it again.
        StepFrames(2);
    }
}

TEST_F(CardGiftTest, ForcedUpgradedCardsOfferOnlyClosingWhichTakesThemAllAndEndsTheEncounter) {
    const size_t deck = Deck();
    Gift("2;true;true");
    ASSERT_TRUE(Multi()->gameObject()->activeSelf());
    const auto shown = Multi()->ShownCards();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& c : shown) {
        // SP cards and cards with a maximum upgrade level of 0 are left out, because they cannot
        // be expected to carry an upgrade even when the gift asks for one.
        if (c->RuntimeThings && c->Base.MainType != ECardMainType::SP && c->UpgradeAndUnlock.MaxUpgradeLv > 0) {
            EXPECT_GE(c->RuntimeThings->UpgradeLv, 1) << c->Base.LocNameKey;
        }
    }
    EXPECT_FALSE(Multi()->GOWithConfirm->activeSelf());
    EXPECT_TRUE(Multi()->GONoConfirm->activeSelf());
    Tap(Multi()->gameObject()->Find("GONoConfirm/BtnClose"));
    // Closing is what takes forced cards. They are appended in the order shown: with 10 cards
    // before, shown[0] lands at index 10 and shown[1] at index 11.
    ASSERT_EQ(Deck(), deck + 2);
    EXPECT_EQ(Sess()->CardBackpack->allCards[deck], shown[0]);
    EXPECT_EQ(Sess()->CardBackpack->allCards[deck + 1], shown[1]);
    StepFrames(2);
    EXPECT_FALSE(Open());
}

TEST_F(CardGiftTest, ClosingWithoutConfirmingGivesNothingAndConfirmingGivesTheCards) {
    const size_t deck = Deck();
    Gift("1");
    // This is the close button of the group that also offers a confirm, so here closing means
    // declining. The encounter ends all the same.
    Tap(Multi()->gameObject()->Find("GOWithConfirm/BtnClose"));
    EXPECT_EQ(Deck(), deck);
    StepFrames(2);
    EXPECT_FALSE(Open());

    Gift("2");
    // Copied before the tap, so the expected number does not depend on what the dialog holds once
    // it has closed.
    const auto shown = Multi()->ShownCards();
    Tap(Multi()->gameObject()->Find("GOWithConfirm/BtnConfirm"));
    EXPECT_FALSE(Multi()->gameObject()->activeSelf());
    EXPECT_EQ(Deck(), deck + shown.size());
    StepFrames(2);
    EXPECT_FALSE(Open());
}

}  // namespace
