// The CardPlayEXDlr_ extra dealers on the test fight's piles, with a hand on screen behind the
// hand's interface: boosts, cards brought back, draw-pile copies, new cards, hand costs and
// upgrades, player effects, and what they do with a parameter or a key they cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/CardPluginsEXDlr.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "support/LogCapture.h"
#include "PluginFixture.h"

namespace {

using namespace plugin_test;

// Adds nothing to the base dealer, as the tests only look at the upgrade level. It exists to be
// registered and found under its own name by the cards from Upgradable.
class CUD_EXDlrTestUp : public CardUpgradeDealer {};

// Gives the attack of the first effect in the first group without any checks, so it may only be
// used on cards that have one. It returns a reference, so tests can also write through it.
AttEffPreview& Att(const CardPtr& c) { return *c->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview; }
int Cost(const CardPtr& c) { return c->Base.APCostVal; }
CardPtr Costing(const std::string& key, int cost, ECardSubType sub = ECardSubType::Act) {
    auto c = Card(key, ECardMainType::Attack, 2);
    c->Base.APCostVal = cost;
    c->Base.SubType = sub;
    return c;
}
// The highest level is 1, so one upgrade brings the card to the top and a second has nowhere to
// go.
CardPtr Upgradable(const std::string& key) {
    auto c = Card(key, ECardMainType::Attack, 2);
    c->UpgradeAndUnlock.MaxUpgradeLv = 1;
    c->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_EXDlrTestUp";
    return c;
}
// A card without runtime data counts as level 0, which lets plain and upgraded cards go through
// the same expectation.
int Level(const CardPtr& c) { return c->RuntimeThings ? c->RuntimeThings->UpgradeLv : 0; }
// A card whose on-hit effect gives burning with that countdown.
CardPtr Burning(int countdown) {
    auto c = Card("burn", ECardMainType::Attack, 1);
    // The second value is the countdown, later read as OvCountdownInt. A countdown of -1 means
    // that the card leaves it unset.
    c->TriggerAndRunList[0]->EffectsToActor[0]->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_onFire", countdown, -1};
    return c;
}

// Fixture for the extra dealers, which are made by class name, given their parameter as text and
// run against the fixture's draw, discard, destroyed and hand piles. Check asks the question put
// before a card is used, and Run from the base does the work itself.
class CardPlayEXDlrTest : public PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        // Cards refer to the upgrade dealer by name only, so it has to be registered before a test
        // upgrades anything.
        ObjectMaker::Register<CardUpgradeDealer, CUD_EXDlrTestUp>("CUD_EXDlrTestUp");
    }
    std::shared_ptr<CardPlayEXDlrPicker> MakePicker(const std::string& cls, const std::string& param) {
        auto d = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>(cls);
        d->ParseStrParams(param);
        return std::shared_ptr<CardPlayEXDlrPicker>(dynamic_cast<CardPlayEXDlrPicker*>(d.release()));
    }
    // Parses the parameter first, as the answer depends on the amount asked for. A dealer without
    // this check fails the test and gives false instead of being called through a null pointer.
    bool Check(const std::string& cls, const std::string& param) {
        auto d = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>(cls);
        d->ParseStrParams(param);
        auto* check = dynamic_cast<ICheckAndTipBeforeUse*>(d.get());
        EXPECT_TRUE(check) << cls;
        return check && check->CheckAndTipIsOKBeforeUse();
    }
    // A player without the state counts as 0 anger, so tests can compare numbers before it is
    // given and after it has been spent.
    int Anger() const {
        auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger");
        return hs ? hs->GetEffectValue() : 0;
    }
};

// ---- Parameters and keys ----

TEST_F(CardPlayEXDlrTest, AParameterAMemberCannotReadIsOneErrorLineWithItsTextAndTheMemberDoesNothing) {
    struct Row {
        std::string cls, param;
    };
    // The whole text must be a number: trailing letters, a trailing space, a comma, a fraction and
    // an empty text are all refused. In the draw pile row the amount is the second field, so it is
    // the word true that cannot be read there.
    const std::vector<Row> rows = {
        {"CardPlayEXDlr_AllAttUp", "x"},          {"CardPlayEXDlr_HandMdlCardDestroyAndUp", "1.5"},
        {"CardPlayEXDlr_GetBackDiscard", ""},     {"CardPlayEXDlr_GetBackDiscard", "1,0"},
        {"CardPlayEXDlr_DrawAttCardAndAddDmg", "3x"}, {"CardPlayEXDlr_DrawAttMdlAddTmpDmg", ""},
        {"CardPlayEXDlr_CopyAttCardToDAUnFree", "two"}, {"CardPlayEXDlr_InsertExhoustCards", "k;true;x"},
        {"CardPlayEXDlr_InsertNewtCardsDrawPile", "k;true;0"}, {"CardPlayEXDlr_RndHandCardAPFree", ""},
        {"CardPlayEXDlr_RndHandCardUpgrade", "a"}, {"CardPlayEXDlr_RedestriHandCardAPCost", "1 "},
        {"CardPlayEXDlr_AngerToDef", "2.5"},      {"CardPlayEXDlr_ReleaseDef", ""},
        {"CardPlayEXDlr_StrikebackByPlayCnt", "x"}, {"CardPlayEXDlr_AddAPNextTurnIfMCP", "x"},
    };
    // The key exists, so the insert rows can only fail on their amount and not on the lookup.
    loader->Dict["k"] = Card("k");
    for (const auto& r : rows) {
        // Every pile is filled anew for each row with cards these dealers could act on. A dealer
        // that fell back to some number would then change something that is compared below.
        draw = {Costing("d0", 2), Model("d1", 3)};
        discard = {Costing("s0", 1), Costing("s1", 1)};
        inHand = {Costing("h0", 2), Model("h1", 3)};
        player->LastPlayedCards = {inHand[0]};
        // The copies hold the same card pointers, so the comparisons notice a card added, removed,
        // reordered or replaced. Changes inside a card are checked separately by cost and by added
        // damage.
        const CardList drawBefore = draw, discardBefore = discard, handBefore = inHand;
        const int cost0 = Cost(inHand[0]);
        player->DefenseVal = 4;
        LogCapture log(eng::LogLevel::Error);
        Run(r.cls, r.param, inHand[0], player);
        EXPECT_EQ(log.Count(r.cls), 1) << r.cls << " '" << r.param << "'\n" << log.Joined();
        // The line has to quote the refused text, which is what lets someone find the entry to
        // correct in the card tables.
        EXPECT_EQ(log.Count("\"" + r.param + "\""), 1)
            << "the line quotes the text: " << log.Joined();
        EXPECT_EQ(draw, drawBefore) << r.cls;
        EXPECT_EQ(discard, discardBefore) << r.cls;
        EXPECT_EQ(inHand, handBefore) << r.cls;
        EXPECT_EQ(Cost(inHand[0]), cost0) << r.cls;
        EXPECT_FALSE(Att(inHand[1]).HasThisRuntimeAddition("TmpInRoundAddition")) << r.cls;
        EXPECT_EQ(player->DefenseVal, 4) << r.cls;
        EXPECT_FALSE(hand.listPicker) << r.cls;
    }
}

TEST_F(CardPlayEXDlrTest, AKeyNotInTheIndexInsertsNothingAndLogsOneErrorLine) {
    for (const std::string cls : {"CardPlayEXDlr_InsertExhoustCards", "CardPlayEXDlr_InsertVoidCards",
                                  "CardPlayEXDlr_InsertExhoustVoidCards"}) {
        inHand.clear();
        LogCapture log(eng::LogLevel::Error);
        // Three cards are asked for, but the key is reported once and not once per card.
        Run(cls, "nosuch;false;3");
        EXPECT_TRUE(inHand.empty()) << cls;
        EXPECT_EQ(log.Count("nosuch"), 1) << cls << "\n" << log.Joined();
    }
    draw = Cards(2, "d");
    LogCapture log(eng::LogLevel::Error);
    // The fields come in another order here, with the amount before the upgrade word. The draw
    // pile keeps its two cards.
    Run("CardPlayEXDlr_InsertNewtCardsDrawPile", "nosuch;3;false", nullptr, player);
    EXPECT_EQ(draw.size(), 2u);
    EXPECT_EQ(log.Count("nosuch"), 1);
}

// ---- Boosts ----

TEST_F(CardPlayEXDlrTest, AllAttUpAddsUpInOneAdditionSkipsItsOwnCardAndShowsOnlyWhatItChanged) {
    auto own = Card("own", ECardMainType::Attack, 3);
    auto other = Card("other", ECardMainType::Attack, 3);
    auto zero = Card("zero", ECardMainType::Attack, 0);
    draw = {other, zero};
    inHand = {own};
    // Run twice so that the boosts meet: 2 + 2 = 4 in one addition under the dealer's name, not
    // two entries side by side. Its own card is left out, and so is a card whose constant damage
    // is 0.
    Run("CardPlayEXDlr_AllAttUp", "2", own, player);
    Run("CardPlayEXDlr_AllAttUp", "2", own, player);
    ASSERT_EQ(Att(other).RuntimeAdditionList.size(), 1u);
    EXPECT_EQ(Att(other).GetRuntimeAddition("CardPlayEXDlr_AllAttUp")->DmgConstValAddition, 4);
    EXPECT_TRUE(Att(own).RuntimeAdditionList.empty()) << "the dealer's own card";
    EXPECT_TRUE(Att(zero).RuntimeAdditionList.empty()) << "constant damage 0";
    EXPECT_EQ(Count(sounds, "BuffDebuff/BuffComm"), 2);
    EXPECT_EQ(tips.size(), 2u);

    // "-3" keeps 1; with nothing to boost: no text, no sound, no wait.
    Run("CardPlayEXDlr_AllAttUp", "-3", own, player);
    EXPECT_EQ(Att(other).GetRuntimeAddition("CardPlayEXDlr_AllAttUp")->DmgConstValAddition, 5);
    // Only the card without damage and the dealer's own card remain, so there is nothing left to
    // boost.
    draw = {zero};
    sounds.clear();
    tips.clear();
    // The earlier runs made the player wait. These frames let that finish, so that an act seen
    // running afterwards could only come from the last run.
    Frames(90);
    ASSERT_FALSE(player->ActMgr->IsAnyActRunning());
    Run("CardPlayEXDlr_AllAttUp", "", own, player);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
}

TEST_F(CardPlayEXDlrTest, RangesGrowPlaysBoostTheirActCardsAndBurningLastsLonger) {
    // (3, 5) to (4, 6); (-1, -1) kept.
    auto ranged = Card("r", ECardMainType::Attack, 1);
    // Both ends of a range go up by 1. The pair (-1, -1) means that no range is set; raising it
    // would turn it into a real range of 0 to 0.
    Att(ranged).RndConstDmgBeforeUse = {3, 5};
    auto unset = Card("u", ECardMainType::Attack, 4);
    draw = {ranged, unset};
    Run("CardPlayEXDlr_AllAttUpRng", "", nullptr, player);
    EXPECT_EQ(Att(ranged).RndConstDmgBeforeUse, (Crdnt{4, 6}));
    EXPECT_EQ(Att(unset).RndConstDmgBeforeUse, (Crdnt{-1, -1}));

    // Played beside a model, only the act card is boosted.
    auto self = Card("self", ECardMainType::Tactics, 2);
    auto model = Model("m", 3);
    auto act = Card("a", ECardMainType::Attack, 3);
    // The three cards cover each case: the dealer's own card, a model and an act card. Only the
    // act card rises, from 3 to 5.
    player->LastPlayedCards = {self, model, act};
    Run("CardPlayEXDlr_AllNoneMdlTgthrAttUp", "2", self, player);
    EXPECT_EQ(Att(act).GetRuntimeDamageConstVal(), 5);
    EXPECT_EQ(Att(model).GetRuntimeDamageConstVal(), 3);
    EXPECT_EQ(Att(self).GetRuntimeDamageConstVal(), 2);

    // A defence group per run on every other card of the play.
    Run("CardPlayEXDlr_AllDefTgthrDefUp", "3", self, player);
    Run("CardPlayEXDlr_AllDefTgthrDefUp", "3", self, player);
    EXPECT_EQ(model->TriggerAndRunList.size(), 3u);
    EXPECT_EQ(self->TriggerAndRunList.size(), 1u);
    // The newest group is at the end of the list, and its defence is the 3 of the parameter.
    const auto& def = *model->TriggerAndRunList.back()->EffectsToActor[0]->PropChangePreview;
    EXPECT_EQ(def.Prop, EActorProp::DefenseVal);
    EXPECT_EQ(def.GetRuntimeConst(), 3);

    // Countdown -1 to 0, 2 to 3; the own card stays.
    auto unsetBurn = Burning(-1), twoBurn = Burning(2), ownBurn = Burning(2);
    draw = {unsetBurn, twoBurn, ownBurn};
    Run("CardPlayEXDlr_AllOnFireUp", "", ownBurn, player);
    // Reads the countdown that the card's burning will start with, not that of a state already
    // held by someone.
    auto cd = [](const CardPtr& c) { return c->TriggerAndRunList[0]->EffectsToActor[0]->BuffDebuffToHold->OvCountdownInt; };
    EXPECT_EQ(cd(unsetBurn), 0);
    EXPECT_EQ(cd(twoBurn), 3);
    EXPECT_EQ(cd(ownBurn), 2);
}

TEST_F(CardPlayEXDlrTest, HandModelsAreMarkedOnceWithAPercentOfAtLeastOne) {
    auto m = Model("m", 10), act = Card("a", ECardMainType::Attack, 10);
    inHand = {m, act};
    // A percent of 0 is raised to 1. The attack card in the same hand is not a model and must be
    // neither marked nor boosted.
    Run("CardPlayEXDlr_HandMdlCardDestroyAndUp", "0");
    EXPECT_TRUE(m->Base.DestroyAfterUseInStage);
    EXPECT_FALSE(act->Base.DestroyAfterUseInStage);
    EXPECT_EQ(Att(m).GetRuntimeAddition("CardPlayEXDlr_HandMdlCardDestroyAndUp")->DmgPercentAddition, 1);
    // The destroy mark doubles as the sign that a card was treated already. The 50 therefore
    // changes nothing and the percent stays at 1.
    Run("CardPlayEXDlr_HandMdlCardDestroyAndUp", "50");
    EXPECT_EQ(Att(m).GetRuntimeAddition("CardPlayEXDlr_HandMdlCardDestroyAndUp")->DmgPercentAddition, 1)
        << "a marked card is passed over";
}

// ---- Cards brought back ----

TEST_F(CardPlayEXDlrTest, GetBackDiscardTakesTheOnlyOtherCardAtOnceWithItsDrawsAndNothingBesideItsOwnCard) {
    auto played = Card("played");
    draw = Cards(3, "d");
    // The played card is already in the discard pile and may not fetch itself, so there is no
    // candidate and the draws are skipped too.
    discard = {played};
    Run("CardPlayEXDlr_GetBackDiscard", "2", played);
    EXPECT_TRUE(inHand.empty()) << "no card and no draws";
    EXPECT_EQ(draw.size(), 3u);

    auto other = Card("other");
    discard = {played, other};
    Run("CardPlayEXDlr_GetBackDiscard", "2", played);
    // With one candidate there is nothing to choose, so the picker stays closed. The hand gets
    // that card first and then 2 of the 3 cards in the draw pile.
    EXPECT_FALSE(hand.listPicker);
    ASSERT_EQ(inHand.size(), 3u);
    EXPECT_EQ(inHand[0], other);
    EXPECT_EQ(draw.size(), 1u);
    EXPECT_EQ(discard, CardList{played});
    EXPECT_FALSE(hand.inAnim) << "the insertion's own finish step ran";
}

// Two or more candidates open the picker, and nothing moves until its onConfirm is called with the
// chosen card.
TEST_F(CardPlayEXDlrTest, SeveralCandidatesOpenThePickerWithTheTitlesAndNoCancel) {
    struct Row {
        std::string cls, param, title;
    };
    for (const Row& r : std::vector<Row>{{"CardPlayEXDlr_GetBackDiscard", "0", "tip_discardToDraw"},
                                         {"CardPlayEXDlr_GetBackExhausted", "", "pc_c3_skl_getbackExhausted_desc"},
                                         {"CardPlayEXDlr_GetBackExhausted", "upgrade", "pc_c3_skl_getbackExhausted_desc2"},
                                         {"CardPlayEXDlr_DrawAttCardAndAddDmg", "1", ""}}) {
        hand.listPicker.reset();
        inHand.clear();
        // The tactics card between two attacks shows that the attack dealer filters the draw pile
        // and keeps its order.
        draw = {Card("a0"), Card("t", ECardMainType::Tactics), Card("a1")};
        discard = Cards(3, "s");
        destroyed = Cards(3, "x");
        Run(r.cls, r.param, discard[0]);
        ASSERT_TRUE(hand.listPicker) << r.cls;
        // The attack dealer shows no title, so its empty text is compared as it is and not sent
        // through the translation.
        EXPECT_EQ(hand.listPicker->title, r.title.empty() ? "" : eng::Localization::Translate(r.title)) << r.cls;
        EXPECT_EQ(hand.listPicker->confirmTxt, eng::Localization::Translate("ui_confirm_pickThisCard"));
        EXPECT_FALSE(hand.listPicker->canCancel);
        EXPECT_TRUE(hand.listPicker->canRClickViewUpgrade);
        if (r.cls == "CardPlayEXDlr_GetBackDiscard") {
            // The first discard is passed in as the played card, which is why it is missing from
            // the list.
            EXPECT_EQ(hand.listPicker->cards, (CardList{discard[1], discard[2]}));
        }
        if (r.cls == "CardPlayEXDlr_DrawAttCardAndAddDmg") {
            EXPECT_EQ(hand.listPicker->cards, (CardList{draw[0], draw[2]}));
        }
        // The last candidate is chosen because a dealer that simply took the first would otherwise
        // pass. It is copied out before confirming, as that call may change the picker.
        const CardPtr chosen = hand.listPicker->cards.back();
        hand.listPicker->onConfirm(chosen);
        EXPECT_EQ(inHand, CardList{chosen}) << r.cls;
    }
}

TEST_F(CardPlayEXDlrTest, GetBackExhaustedUpgradesOnlyForTheLowerCaseWord) {
    // The word is compared with its case. The card comes back for both spellings, but only the
    // lower case one also lifts it to level 1.
    for (const std::string param : {"Upgrade", "upgrade"}) {
        auto c = Upgradable("u");
        destroyed = {c};
        inHand.clear();
        Run("CardPlayEXDlr_GetBackExhausted", param);
        ASSERT_EQ(inHand, CardList{c});
        EXPECT_TRUE(destroyed.empty());
        EXPECT_EQ(Level(c), param == "upgrade" ? 1 : 0) << param;
    }
}

TEST_F(CardPlayEXDlrTest, ATurnBonusIsReplacedNotAddedAndTheDrawnModelMayComeFromTheDiscardPile) {
    auto a = Card("a", ECardMainType::Attack, 4);
    auto held = std::make_shared<RuntimeAttEffAdditions>();
    // The card already has a turn bonus of 2 under the key that the dealer uses for its own. The
    // new 3 takes its place, so the damage is 4 + 3 = 7 and not 9.
    held->SourceKey = "TmpInRoundAddition";
    held->DmgConstValAddition = 2;
    Att(a).AddOrRefreshRuntimeAddtion(held);
    draw = {a};
    Run("CardPlayEXDlr_DrawAttCardAndAddDmg", "3");
    EXPECT_EQ(Att(a).GetRuntimeDamageConstVal(), 7);
    EXPECT_EQ(inHand, CardList{a});

    // An empty draw pile and a model in the discard pile: the check passes and that model comes.
    inHand.clear();
    draw.clear();
    auto m = Model("m", 2);
    discard = {Card("x"), m};
    // The check has to look at both piles, as the dealer does. If it asked only the draw pile, it
    // would refuse a play that can succeed.
    EXPECT_TRUE(Check("CardPlayEXDlr_DrawAttMdlAddTmpDmg", "1"));
    Run("CardPlayEXDlr_DrawAttMdlAddTmpDmg", "2");
    EXPECT_EQ(inHand, CardList{m});
    EXPECT_EQ(discard.size(), 1u);
    // The model had 2 damage and gets the 2 of the parameter on top.
    EXPECT_EQ(Att(m).GetRuntimeDamageConstVal(), 4);
    discard.clear();
    EXPECT_FALSE(Check("CardPlayEXDlr_DrawAttMdlAddTmpDmg", "1"));
    // Exactly one tip is expected, which also shows that the check that passed before left none.
    EXPECT_EQ(hand.handTips, std::vector<std::string>{"tip_noSpTypeCardFromDrawStack"});
}

// ---- Copies of draw-pile attacks ----

TEST_F(CardPlayEXDlrTest, TooFewCandidatesAreRefusedWithTheTipAndCopiesLeaveTheDrawPileAlone) {
    // There is one attack in the draw pile, so a demand for two cannot be met. The tactics card
    // does not count.
    draw = {Costing("a", 2), Card("t", ECardMainType::Tactics)};
    EXPECT_FALSE(Check("CardPlayEXDlr_CopyAttCardToDAUnFree", "2"));
    // The dealer refuses by itself when it is run without the check, and gives its own tip. That
    // makes two tips in all.
    Run("CardPlayEXDlr_CopyAttCardToDAUnFree", "2");
    EXPECT_TRUE(inHand.empty());
    EXPECT_EQ(hand.handTips.size(), 2u);
    EXPECT_TRUE(Check("CardPlayEXDlr_CopyAttCardToDAUnFree", "0")) << "0 reads as 1";

    const CardList before = draw;
    // A negative amount also reads as 1, so one copy is made. The copy costs 1 less than the
    // original, and the draw pile keeps the same cards in the same order.
    Run("CardPlayEXDlr_CopyAttCardToDAUnFree", "-4");
    ASSERT_EQ(inHand.size(), 1u);
    const CardPtr copy = inHand[0];
    EXPECT_NE(copy, draw[0]);
    EXPECT_EQ(copy->Base.LocNameKey, "a");
    EXPECT_EQ(Cost(copy), 1);
    EXPECT_EQ(Cost(draw[0]), 2);
    EXPECT_EQ(draw, before);
    // With both marks the copy is gone after use or at the end of the turn. When played it goes to
    // the destroyed pile, so it cannot come back through the discard pile.
    EXPECT_TRUE(copy->Base.DestroyAfterUseInStage && copy->Base.DestroyAfterTurnEnd);
    EXPECT_EQ(hand.deck.PutPlayedCardToPile(copy), FightDeck::EPlayedPile::Destroyed);
}

TEST_F(CardPlayEXDlrTest, Lv2DiscardLowersTheFirstCopyThatCostsAnything) {
    // Costs 0 and 2, then 2 and 3, in whichever order they are drawn.
    for (const std::vector<int>& costs : {std::vector<int>{0, 2}, std::vector<int>{2, 3}}) {
        // The order of the two copies is random, so several rounds are run to meet both. The
        // expectation is worked out from the order found and holds for either.
        for (int round = 0; round < 6; ++round) {
            draw = {Costing("c" + std::to_string(costs[0]), costs[0]), Costing("c" + std::to_string(costs[1]), costs[1])};
            inHand.clear();
            Run("CardPlayEXDlr_CopyAttCardToDAUnFreeLv2Discard", "");
            ASSERT_EQ(inHand.size(), 2u);
            // The cost is part of the key, so the original cost can still be read from a copy
            // whose cost was lowered.
            const int first = std::stoi(inHand[0]->Base.LocNameKey.substr(1));
            const int second = std::stoi(inHand[1]->Base.LocNameKey.substr(1));
            // Only one copy gets cheaper: the first if it costs anything, otherwise the second. A
            // draw of 3 and then 2 ends as 2 and 2, and a draw of 2 and then 0 as 1 and 0.
            const int lowered = first >= 1 ? 0 : 1;
            EXPECT_EQ(Cost(inHand[0]), first - (lowered == 0 ? 1 : 0));
            EXPECT_EQ(Cost(inHand[1]), second - (lowered == 1 ? 1 : 0));
        }
    }
    // 0 then 2: 0 and 1; 2 then 3: 1 and 3, whatever the order drawn.
}

TEST_F(CardPlayEXDlrTest, Lv2DrawsOneFreeCopyByTheSquareOfItsCost) {
    draw = {Costing("c3", 3), Costing("c2", 2), Costing("c1", 1), Costing("c0", 0)};
    std::map<std::string, int> seen;
    // The weights add up to 19, so 1900 runs give about 100 hits for each unit of weight and the
    // expected counts are easy to read.
    const int runs = 1900;
    for (int i = 0; i < runs; ++i) {
        inHand.clear();
        Run("CardPlayEXDlr_CopyAttCardToDAUnFreeLv2", "4");
        ASSERT_EQ(inHand.size(), 1u);
        // Whatever the original cost, the copy is free. Its key is then the only way left to tell
        // which card was drawn.
        EXPECT_EQ(Cost(inHand[0]), 0);
        ++seen[inHand[0]->Base.LocNameKey];
    }
    // Weights 9, 4, 1 and 5 of 19: 900, 400, 100 and 500 expected.
    for (const auto& [key, expected] : std::map<std::string, int>{{"c3", 900}, {"c2", 400}, {"c1", 100}, {"c0", 500}})
        EXPECT_NEAR(seen[key], expected, expected / 5 + 30) << key;
    // The parameter is also the number of attacks the draw pile must hold. Four are there, so 5 is
    // refused while 4 was fine.
    EXPECT_FALSE(Check("CardPlayEXDlr_CopyAttCardToDAUnFreeLv2", "5"));
}

// ---- New cards ----

TEST_F(CardPlayEXDlrTest, NewCardsReadKeyUpgradeAndAmountInTheirMembersOrder) {
    loader->Dict["k"] = Upgradable("k");
    struct Row {
        std::string cls, param;
        size_t made;
        int level;
    };
    // The order is key, upgrade, amount. An amount of 0 makes one card, a missing amount makes
    // none, and True with a capital letter makes the cards without upgrading them.
    for (const Row& r : std::vector<Row>{{"CardPlayEXDlr_InsertExhoustCards", "k;true;0", 1, 1},
                                         {"CardPlayEXDlr_InsertExhoustCards", "k;true", 0, 0},
                                         {"CardPlayEXDlr_InsertExhoustCards", "k;True;2", 2, 0},
                                         {"CardPlayEXDlr_InsertVoidCards", "k;false;3", 3, 0},
                                         {"CardPlayEXDlr_InsertExhoustVoidCards", "k;true;1", 1, 1}}) {
        inHand.clear();
        Run(r.cls, r.param);
        ASSERT_EQ(inHand.size(), r.made) << r.cls << " " << r.param;
        for (const auto& c : inHand) {
            EXPECT_EQ(Level(c), r.level) << r.param;
            // The three dealers differ in their marks. The first destroys its card after use, the
            // second at the end of the turn, and the last has both marks.
            EXPECT_EQ(c->Base.DestroyAfterUseInStage, r.cls != "CardPlayEXDlr_InsertVoidCards") << r.cls;
            EXPECT_EQ(c->Base.DestroyAfterTurnEnd, r.cls != "CardPlayEXDlr_InsertExhoustCards") << r.cls;
        }
        EXPECT_NE(loader->Dict["k"], inHand.empty() ? nullptr : inHand[0]) << "copies, not the index's card";
    }

    // Key, amount, upgrade: three copies into an empty draw pile.
    draw.clear();
    // This dealer reads the amount before the upgrade word, the other way round from the hand
    // dealers above. An empty draw pile is no obstacle.
    Run("CardPlayEXDlr_InsertNewtCardsDrawPile", "k;3;true", nullptr, player);
    ASSERT_EQ(draw.size(), 3u);
    for (const auto& c : draw) EXPECT_EQ(Level(c), 1);
    EXPECT_TRUE(inHand.empty() || inHand.size() == 1u);
}

TEST_F(CardPlayEXDlrTest, ANewDrawPileCardNeverLandsUnderTheBottomCard) {
    loader->Dict["k"] = Card("k");
    std::map<int, int> landedAt;
    // The pile is built anew each time with two known cards. The new card may land at index 0 or
    // 1, but index 2, below the bottom card, must stay out of reach.
    for (int i = 0; i < 40; ++i) {
        auto top = Card("top"), bottom = Card("bottom");
        draw = {top, bottom};
        Run("CardPlayEXDlr_InsertNewtCardsDrawPile", "k;1;false", nullptr, player);
        ASSERT_EQ(draw.size(), 3u);
        EXPECT_EQ(draw.back(), bottom);
        // If the old top card is still first, the new one went to index 1; otherwise it went to 0.
        // Counting both places over 40 runs shows that the choice is not fixed.
        ++landedAt[draw[0] == top ? 1 : 0];
    }
    EXPECT_EQ(landedAt.size(), 2u) << "the top and the middle both happen";
}

// ---- Hand costs and upgrades ----

TEST_F(CardPlayEXDlrTest, RedistributedCostsSumToTheTotalAndNeverGoBelowZero) {
    struct Row {
        std::vector<int> costs;
        std::string param;
        bool withCard;
        int sum;
    };
    // The parameter is added to the sum of the other cards' costs: 2 + 0 + 1 + 1 = 4. With -5 the
    // total of 1 + 1 would fall below zero and is held at 0. An empty hand must pass without an
    // error.
    for (const Row& r : std::vector<Row>{{{2, 0, 1}, "1", true, 4}, {{2}, "1", false, 3}, {{1, 1}, "-5", true, 0},
                                         {{}, "1", false, 0}}) {
        inHand.clear();
        for (size_t i = 0; i < r.costs.size(); ++i) inHand.push_back(Costing("h" + std::to_string(i), r.costs[i]));
        auto played = Costing("played", 2);
        if (r.withCard) inHand.push_back(played);
        Run("CardPlayEXDlr_RedestriHandCardAPCost", r.param, r.withCard ? played : nullptr, player);
        int sum = 0;
        for (const auto& c : inHand) {
            // Only the total is fixed and the split may differ from run to run, so the checks are
            // on the sum and on each cost not being negative.
            if (c == played) continue;
            EXPECT_GE(Cost(c), 0);
            sum += Cost(c);
        }
        EXPECT_EQ(sum, r.sum) << r.param;
        EXPECT_EQ(Cost(played), 2) << "the played card keeps its cost";
    }
}

TEST_F(CardPlayEXDlrTest, SlotMembersLeaveSelectedFreeAndTopLevelCardsAlone) {
    auto selected = Costing("sel", 2), zero = Costing("zero", 0), two = Costing("two", 2);
    auto top = Upgradable("top"), low = Upgradable("low");
    top->RuntimeThings->UpgradeLv = 1;
    inHand = {selected, zero, two};
    // A selected card is about to be played and must keep its cost, so the slot dealers have to
    // pass over it.
    hand.deck.Select(selected);
    // The 5 counts cards and not AP: the card that costs 2 falls to 1, and free cards are left
    // where they are.
    Run("CardPlayEXDlr_RndHandCardAPReduce", "5");
    EXPECT_EQ(Cost(two), 1);
    EXPECT_EQ(Cost(zero), 0);
    EXPECT_EQ(Cost(selected), 2);
    Run("CardPlayEXDlr_RndHandCardAPFree", "1");
    EXPECT_EQ(Cost(two), 0);
    EXPECT_EQ(Cost(selected), 2);

    inHand = {top, low};
    // Three upgrades are asked for, but one card is at its highest level of 1 already, so only the
    // other changes.
    Run("CardPlayEXDlr_RndHandCardUpgrade", "3");
    EXPECT_EQ(Level(low), 1);
    EXPECT_EQ(Level(top), 1);

    // Without a parameter one other card is lowered; amt 5 lowers all three; 0 stays 0.
    inHand = {Costing("a", 2), Costing("b", 2), Costing("c", 0), Costing("own", 3)};
    // The costs start as 2, 2 and 0. One reduction brings the sum from 4 to 3, wherever it lands;
    // asking for 5 then lowers both paid cards once more and leaves 1. The dealer's own card stays
    // at 3.
    Run("CardPlayEXDlr_RandomHandCardAPReduce", "", inHand[3]);
    EXPECT_EQ(Cost(inHand[0]) + Cost(inHand[1]) + Cost(inHand[2]), 3);
    Run("CardPlayEXDlr_RandomHandCardAPReduce", "5", inHand[3]);
    EXPECT_EQ(Cost(inHand[0]) + Cost(inHand[1]) + Cost(inHand[2]), 1);
    EXPECT_EQ(Cost(inHand[2]), 0);
    EXPECT_EQ(Cost(inHand[3]), 3);
}

// ---- Player effects ----

TEST_F(CardPlayEXDlrTest, AngerBecomesDefenceAndDefenceCardsBecomeAngerNextFrame) {
    player->DefenseVal = 0;
    player->ActBuffDebuffHSMgr->AddState(player, "hs_actBuff_anger", 5, -1);
    ASSERT_EQ(Anger(), 5);
    // All 5 anger is spent at 2 defence each, giving 10. The state has to be gone afterwards, or a
    // second play would pay out again.
    Run("CardPlayEXDlr_AngerToDef", "2", nullptr, player);
    EXPECT_EQ(Anger(), 0);
    EXPECT_EQ(player->DefenseVal, 10);
    Run("CardPlayEXDlr_AngerToDef", "2", nullptr, player);
    EXPECT_EQ(player->DefenseVal, 10) << "no anger, no defence";

    // Only the two defence cards count, so the play gives 2 times 3 = 6 anger. The attack card
    // adds nothing.
    player->LastPlayedCards = {Card("d0", ECardMainType::DefRegenImprove), Card("d1", ECardMainType::DefRegenImprove),
                               Card("a", ECardMainType::Attack, 2)};
    Run("CardPlayEXDlr_DefCardToAnger", "3", nullptr, player);
    EXPECT_EQ(Anger(), 0) << "settled in the player's next frame";
    Frames(2);
    EXPECT_EQ(Anger(), 6);
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_anger");
    player->LastPlayedCards = {Card("a", ECardMainType::Attack, 2)};
    // A play without defence cards must not leave an anger state with value 0 or more behind once
    // the frames have passed.
    Run("CardPlayEXDlr_DefCardToAnger", "3", nullptr, player);
    Frames(2);
    EXPECT_EQ(Anger(), 0);
}

TEST_F(CardPlayEXDlrTest, TheCrossAttackStrikesByTheWeightOfThePlayAndLeavesTheLastPlay) {
    loader->Dict[CardPlayEXDlr_DefCardToCrossAtt::kCrossAttCard] = Card(CardPlayEXDlr_DefCardToCrossAtt::kCrossAttCard, ECardMainType::Attack, 1);
    auto heavy = Card("h", ECardMainType::DefRegenImprove);
    // This card counts for two, so the play weighs 3 with the attack card, and the strike does 3
    // times 4 = 12.
    heavy->Base.CardAsAmt = 2;
    const CardList play = {heavy, Card("a", ECardMainType::Attack, 2)};
    player->LastPlayedCards = play;
    std::vector<ActReleasePosPreview> runs;
    plays.Take([&](ActReleasePosPreview& p) { runs.push_back(p); });
    Run("CardPlayEXDlr_DefCardToCrossAtt", "4", heavy, player);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].ToRunCards.size(), 1u);
    EXPECT_EQ(Att(runs[0].ToRunCards[0]).DamageConstVal, 12);
    EXPECT_EQ(Att(runs[0].ToRunCards[0]).AttAttribute, EAttackAttribute::Force);
    // The strike is a play made inside another play. Without this mark it would replace
    // LastPlayedCards, and dealers that read the player's play afterwards would find the strike
    // instead.
    EXPECT_TRUE(runs[0].DoNotRecAsLastPlay);
    EXPECT_EQ(runs[0].PlaceAtCrdnt, player->Crdnt);
    // The index card still has its damage of 1. Writing the 12 into it would raise the strike for
    // the rest of the game.
    EXPECT_EQ(Att(loader->Dict[CardPlayEXDlr_DefCardToCrossAtt::kCrossAttCard]).DamageConstVal, 1) << "a clone";
    // Handing the plays back lets the recorded strike go through the real route, which is needed
    // to see that the mark is obeyed.
    plays.Release();
    CardV3Actuator::ExecuteCards(runs[0]);
    EXPECT_EQ(player->LastPlayedCards, play);
}

TEST_F(CardPlayEXDlrTest, DefenceIsReleasedToItsKeptPercentAndPlaysGiveStrikeBackAndAP) {
    struct Row {
        int keep, def, left;
    };
    // The parameter is the percent that is kept. Half of 7 is 3.5 and becomes 4, while half of 5
    // is 2.5 and becomes 2: halves go to the even number.
    for (const Row& r : std::vector<Row>{{50, 7, 4}, {50, 5, 2}, {0, 6, 0}, {100, 3, 3}}) {
        player->DefenseVal = r.def;
        Run("CardPlayEXDlr_ReleaseDef", std::to_string(r.keep), nullptr, player);
        EXPECT_EQ(player->DefenseVal, r.left) << r.keep << "% of " << r.def;
    }

    player->LastPlayedCards = Cards(2);
    // The parameter is added to the number of cards played. Here 2 - 2 leaves 0 and no state is
    // given, while 2 + 1 gives the strike back of 3.
    Run("CardPlayEXDlr_StrikebackByPlayCnt", "-2", nullptr, player);
    EXPECT_FALSE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_strikeBack"));
    Run("CardPlayEXDlr_StrikebackByPlayCnt", "1", nullptr, player);
    auto sb = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack");
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->GetEffectValue(), 3);

    // Selected weight 3 by default; "4" needs 4; only one AP however much more.
    struct Ap {
        std::string param;
        int weight, added;
    };
    // The weight needed is 3 when no parameter is given, and reaching it exactly is enough. The
    // bonus is a fixed 1 AP, so a weight of 9 earns no more than 3 does.
    for (const Ap& a : std::vector<Ap>{{"", 3, 1}, {"", 2, 0}, {"4", 3, 0}, {"4", 4, 1}, {"", 9, 1}}) {
        hand.deck.Selection.clear();
        auto c = Card("sel");
        c->Base.CardAsAmt = a.weight;
        hand.deck.Selection = {c};
        // The bonus for the next turn is cleared for each row, since an earlier row that earned
        // one would hide a row that earns nothing.
        player->apExtraAddNextTurn = 0;
        Run("CardPlayEXDlr_AddAPNextTurnIfMCP", a.param, nullptr, player);
        EXPECT_EQ(player->apExtraAddNextTurn, a.added) << "'" << a.param << "' weight " << a.weight;
    }
}

// Two dealers leave marks on the played card. Each is checked through what depends on it: the
// first by refreshing the card again later, the second by reading the flag.
TEST_F(CardPlayEXDlrTest, TheMarksAreWhatTheRefreshersCountFrom) {
    // The draw-count refresher counts the draws since the play marked it.
    auto c = Card("d", ECardMainType::DefRegenImprove);
    c->OvCardPlayMethod.IsOverrideCardPlayMethod = true;
    c->OvCardPlayMethod.CardRefresherDealer = "CardRfshDlr_DefBaseOnDrawTimes";
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->PropChangePreview.emplace();
    // The refresher writes its result into a defence gain, so the card gets one with an empty
    // change preview for it to fill in.
    eff->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
    eff->PropChangePreview->Prop = EActorProp::DefenseVal;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::ExecutorActor;
    g->TriggerForWho = ETriggerForWho::ExecutorActor;
    g->EffectsToActor.push_back(eff);
    c->TriggerAndRunList = {g};
    c->RuntimeThings->DrawToHandTimes = 3;
    // The card is refreshed once before it is marked and must report that a refresher ran.
    // Otherwise the result below could come from a card that is not refreshed at all.
    ASSERT_TRUE(c->DealOvCardRefresh(player));
    Run("CardPlayEXDlr_SetPlayedAtThisDraw", "ignored", c, player);
    c->RuntimeThings->DrawToHandTimes = 5;
    c->DealOvCardRefresh(player);
    // The mark was set at 3 draws and the count is now 5, so the defence is 5 - 3 = 2. The text
    // given as parameter has no effect.
    EXPECT_EQ(eff->PropChangePreview->GetRuntimeConst(), 2) << "drawn 5 times, played at its 3rd draw";

    // Without a refresher, or with one that keeps no mark, nothing happens.
    auto plain = Card("p");
    Run("CardPlayEXDlr_SetPlayedAtThisDraw", "", plain, player);

    auto stealer = Card("s");
    // The 9 is there to be overwritten. It shows that the flag takes the player's present count of
    // HP losses by hit, and does not merely keep what it started with.
    stealer->RuntimeThings->IntFlag1 = 9;
    Run("CardPlayEXDlr_SaveIntFlag1AsOnHitCnt", "x", stealer, player);
    EXPECT_EQ(stealer->RuntimeThings->IntFlag1, player->GetHPLoseSourceCnt("HPLoseByHit"));
}

}  // namespace
