// The CAED_, CBCF_ and CHED_ extra dealers and the pick dealers on the test fight, with a hand
// on screen behind the hand's interface and the deck's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardTables.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginsCAED.h"
#include "game/logic_effects/CardPluginsPick.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/TestCards.h"
#include "PluginFixture.h"

namespace {

using plugin_test::Card;
using plugin_test::CardList;
using plugin_test::CardPtr;
using plugin_test::Cards;
using plugin_test::Model;
using plugin_test::ScreenHand;

// Any upgrade: the card's level rises.
class CUD_PluginTestUp : public CardUpgradeDealer {};

// A card whose first group's first card-playing effect draws n.
CardPtr Drawing(int n) {
    // The draw amount sits at a fixed spot, first group and first card-playing effect, which is
    // where DrawAmt reads it back. The group has to be pushed before the effect, because the next
    // line indexes the list without a check.
    auto c = Card("drawer", ECardMainType::DefRegenImprove);
    auto e = std::make_shared<EffectsUtilToCardPlaying>();
    // The preview must be assigned before DrawAmt can be written through it on the next line.
    e->DrawCardAct = DrawCardActPreview{};
    e->DrawCardAct->DrawAmt = n;
    c->TriggerAndRunList.push_back(std::make_shared<CardV3Def_TriggerAndRun>());
    c->TriggerAndRunList[0]->EffectsToCardPlaying.push_back(e);
    return c;
}
// Walks the path unchecked, so it suits cards shaped like those from Drawing; a card with no group
// or no draw preview must not be passed in.
int DrawAmt(const CardPtr& c) { return c->TriggerAndRunList[0]->EffectsToCardPlaying[0]->DrawCardAct->DrawAmt; }

// Adds three helpers to the plugin fixture: the registration of the test upgrade dealer, Pick for
// building pick dealers by hand, and Dodge for looking up the dodge state that several effects
// leave on the player.
class CardPluginMembersTest : public PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        // Cards name their upgrade dealer by string, so this key must equal the
        // UpgradeDealer.ClassName the tests write, or their cards would find no dealer to upgrade
        // with.
        ObjectMaker::Register<CardUpgradeDealer, CUD_PluginTestUp>("CUD_PluginTestUp");
    }
    // Makes a pick dealer directly, with its own card, amount and parameters in place, but does
    // not start it. The test then calls StartPick for the whole path, or DealResult to hand over a
    // choice without any picking.
    template <class T>
    std::shared_ptr<T> Pick(int amt, const CardPtr& self, const Param3Types& p = {}) {
        auto d = std::make_shared<T>();
        d->selfCard = self;
        d->SetPickAmt(amt);
        d->ParseParams(p);
        return d;
    }
    // Returns null when the player has no dodge. The pointer does not own the state, so the tests
    // ask again for each check and do not keep it across effects.
    HoldingState* Dodge() const {
        auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_dodge");
        return hs.get();
    }
};

// ---- Parameters ----

TEST_F(CardPluginMembersTest, AParameterAMemberCannotReadIsOneErrorLineAndTheMemberDoesNothing) {
    // With "k" known to the loader, the rows that use it fail on the number of fields or on the
    // integer, not on a missing card.
    loader->Dict["k"] = Card("k");
    struct Row {
        std::string cls, param;
        int errors;
    };
    // Integers are read strictly: a leading space, "1.5" and "1,5" are refused. An empty string is
    // listed only for members that require a value; CAED_AddIntFlag, for one, accepts it in the
    // next test.
    const std::vector<Row> rows = {
        {"CAED_AddCardsToDrawPile", "", 1},       {"CAED_AddCardsToDrawPile", "k", 1},
        {"CAED_AddCardsToDrawPile", "k;1;2", 1},  {"CAED_AddCardsToDrawPile", "k;x", 1},
        {"CAED_AddIntFlag", "x", 1},              {"CAED_AddSaveInt1", "1.5", 1},
        {"CAED_DamageForMOVP", "x", 1},           {"CAED_DelayAndTriggerIndMark", "1,5", 1},
        {"CAED_DestroyCardForDodge", "", 1},      {"CAED_DestroyCardForDodge", "x", 1},
        {"CAED_DestroyOtherAddSelfMP", "x", 1},   {"CAED_MdlAddDmg", "x", 1},
        {"CAED_ReduceThreat", "", 1},             {"CAED_SlashAgain", "x", 1},
        {"CBCF_DrawCards", "", 1},                {"CBCF_DrawCards", "x", 1},
        {"CBCF_DrawCardsAndUpgrade", " 1", 1},    {"CBCF_DrawCardsAndUpgradeIfMulti", "", 1},
        {"CBCF_RplcMdlToFreeAtt", "x", 1},        {"CHED_Fuzhi", "1;1", 1},
        {"CHED_Fuzhi", "1;1;1;1", 1},             {"CHED_Fuzhi", "1;x;1", 1},
    };
    // Piles and log capture are new for each row, so one row's cards or error lines do not count
    // for the next. The before lists hold the same card pointers, so the comparison covers
    // identity and order as well as size.
    for (const auto& r : rows) {
        draw = Cards(3, "d");
        inHand = Cards(2, "h");
        const CardList drawBefore = draw, handBefore = inHand;
        LogCapture log(eng::LogLevel::Error);
        Run(r.cls, r.param, inHand[0], player);
        EXPECT_EQ(log.Count(r.cls), r.errors) << r.cls << " '" << r.param << "'\n" << log.Joined();
        EXPECT_EQ(draw, drawBefore) << r.cls << " '" << r.param << "'";
        EXPECT_EQ(inHand, handBefore) << r.cls << " '" << r.param << "'";
        EXPECT_EQ(Dodge(), nullptr) << r.cls;
    }
}

TEST_F(CardPluginMembersTest, TheIntegerFormsKeepOrRaiseTheirDefaults) {
    struct Row {
        std::string cls, param;
        int drawn;  // by CBCF_DrawCards
    };
    // For CBCF_DrawCards 0 and -3 are raised to 1 and are no error, and a plus sign is accepted.
    // The pile of five is larger than any amount here, so it never limits the draw.
    for (const Row& r : std::vector<Row>{{"CBCF_DrawCards", "0", 1}, {"CBCF_DrawCards", "-3", 1},
                                         {"CBCF_DrawCards", "2", 2}, {"CBCF_DrawCards", "+2", 2}}) {
        draw = Cards(5, "d");
        inHand.clear();
        Run(r.cls, r.param);
        EXPECT_EQ(inHand.size(), static_cast<size_t>(r.drawn)) << r.param;
    }
    // Integer if given: empty keeps 1; 0 and negatives are values.
    struct Flag {
        std::string param;
        int after;
    };
    for (const Flag& f : std::vector<Flag>{{"", 1}, {"0", 0}, {"-2", -2}, {"3", 3}}) {
        // A new card per row keeps the flag written by one row out of the next.
        auto c = Card("flag");
        Run("CAED_AddIntFlag", f.param, c);
        EXPECT_EQ(c->RuntimeThings->IntFlag1, f.after) << f.param;
    }
    // Positive integer if given: empty, 0 and negatives keep 1.
    for (const Flag& f : std::vector<Flag>{{"", 1}, {"0", 1}, {"-2", 1}, {"4", 4}}) {
        // The effect runs without a card of its own and reaches the model through LastPlayedCards.
        // The base damage is 3, so "4" gives 7 while empty, "0" and "-2" all give 4. The bonus is
        // read from the runtime value, not from DamageConstVal.
        auto m = Model("m", 3);
        player->LastPlayedCards = {m};
        Run("CAED_MdlAddDmg", f.param, nullptr, player);
        EXPECT_EQ(m->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->GetRuntimeDamageConstVal(), 3 + f.after)
            << f.param;
    }
}

// ---- CAED_ ----

TEST_F(CardPluginMembersTest, CopiesGoIntoTheDrawPileAndItsBottomCardStaysAtTheBottom) {
    loader->Dict["k"] = Card("k");
    // The two sizes take different paths. Five cards become eight with the old last card still at
    // the back; one card becomes four, with a copy of "k" at the back instead.
    for (int pile : {1, 5}) {
        draw = Cards(pile, "d");
        const CardPtr bottom = draw.back();
        Run("CAED_AddCardsToDrawPile", "k;3");
        ASSERT_EQ(draw.size(), static_cast<size_t>(pile + 3));
        EXPECT_EQ(std::count_if(draw.begin(), draw.end(), [](auto& c) { return c->Base.LocNameKey == "k"; }), 3);
        if (pile == 1)
            EXPECT_EQ(draw.back()->Base.LocNameKey, "k") << "the first copy is appended to a one-card pile";
        else
            EXPECT_EQ(draw.back(), bottom);
    }
    // The capture starts after the successful runs, so it counts just the unknown key: one error
    // line that names it, and an unchanged pile.
    LogCapture log(eng::LogLevel::Error);
    draw = Cards(2, "d");
    Run("CAED_AddCardsToDrawPile", "nosuch;2");
    EXPECT_EQ(draw.size(), 2u);
    EXPECT_EQ(log.Count("nosuch"), 1);
}

TEST_F(CardPluginMembersTest, ReduceDrawAmtLowersAPlainCardAtOnceAndAnUpgradedOneFromItsSecondPlay) {
    auto plain = Drawing(3);
    // The effect runs on every play, yet the amount goes from 3 to 2 once and stays there;
    // lowering it by one each time would end at 0 after the third play.
    for (int play = 1; play <= 3; ++play) {
        plain->RuntimeThings->PlayedTimes = play;
        Run("CAED_ReduceDrawAmt", "", plain);
        EXPECT_EQ(DrawAmt(plain), 2) << play;
    }
    // The upgrade level delays the cut by one play: with PlayedTimes 1 the amount is still 3, with
    // PlayedTimes 2 it drops to 2.
    auto upgraded = Drawing(3);
    upgraded->RuntimeThings->UpgradeLv = 1;
    upgraded->RuntimeThings->PlayedTimes = 1;
    Run("CAED_ReduceDrawAmt", "", upgraded);
    EXPECT_EQ(DrawAmt(upgraded), 3);
    upgraded->RuntimeThings->PlayedTimes = 2;
    Run("CAED_ReduceDrawAmt", "", upgraded);
    EXPECT_EQ(DrawAmt(upgraded), 2);
}

TEST_F(CardPluginMembersTest, DamageForMOVPGivesAStepPointPerNDamage) {
    struct Row {
        std::string param;
        int damage, gained;
    };
    // Whole division of damage by the parameter: 10 / 3 gives 3 and 2 / 3 gives 0. A parameter of
    // 0 gives nothing rather than dividing by zero, and an empty one counts as 1, so 4 damage
    // gives 4 points.
    for (const Row& r : std::vector<Row>{{"3", 10, 3}, {"3", 2, 0}, {"0", 10, 0}, {"", 4, 4}}) {
        player->walkStepPointRuntime = 0;
        player->DeltDamageThisCoreAct = r.damage;
        Run("CAED_DamageForMOVP", r.param, nullptr, player);
        EXPECT_EQ(player->walkStepPointRuntime, r.gained) << r.param << " after " << r.damage;
    }
    // The enemy's own starting value is kept for the comparison, since the loop above reset only
    // the player's points.
    const int before = enemyA->walkStepPointRuntime;
    Run("CAED_DamageForMOVP", "1", nullptr, enemyA);
    EXPECT_EQ(enemyA->walkStepPointRuntime, before) << "only the player";
}

TEST_F(CardPluginMembersTest, DestroyCardForDodgeNeedsAHandCardAndCountsDownAtLeastOneTurn) {
    Run("CAED_DestroyCardForDodge", "2", nullptr, player);
    EXPECT_EQ(Dodge(), nullptr) << "an empty hand gives no dodge";
    inHand = Cards(3, "h");
    // The parameter is the number of turns, and 0 is raised to 1. With cards in hand the dodge now
    // appears, at the price of one card.
    Run("CAED_DestroyCardForDodge", "0", nullptr, player);
    ASSERT_NE(Dodge(), nullptr);
    EXPECT_EQ(Dodge()->RuntimeCountdownInt, 1);
    EXPECT_EQ(inHand.size(), 2u);
    ASSERT_EQ(destroyed.size(), 1u);
    // The test does not say which of the three cards is taken, only that the destroyed one has
    // left the hand.
    EXPECT_FALSE(std::count(inHand.begin(), inHand.end(), destroyed[0]));
}

TEST_F(CardPluginMembersTest, SelectAndDiscardAsksForNCardsUnlessTheHandHasNoMore) {
    auto ender = Card("ender");
    // PickAndDiscard takes no arguments: it finds the number in this field of the last played
    // card, which is why the loop rewrites StrParams and sets LastPlayedCards before the call.
    ender->TriggerEffectOnPlayerCoreActEndDo = CommClassWithStrParamsConf{"CAED_SelectAndDiscard", "2"};
    struct Row {
        int handCards;
        std::string n;
        bool overlayOpen;
        bool asks;
        size_t discarded;
    };
    // Two cards for "2", or one card for "2", leave no choice, so the hand is discarded without
    // asking. Three cards for "0" do ask, because the hand has more than 0. With an overlay
    // already open nothing is asked and nothing is discarded.
    for (const Row& r : std::vector<Row>{
             {2, "2", false, false, 2}, {1, "2", false, false, 1}, {3, "0", false, true, 0}, {3, "2", true, false, 0}}) {
        inHand = Cards(r.handCards, "h");
        discard.clear();
        hand.overlay.reset();
        hand.overlayOpen = r.overlayOpen;
        ender->TriggerEffectOnPlayerCoreActEndDo.StrParams = r.n;
        player->LastPlayedCards = {ender};
        CAED_SelectAndDiscard::PickAndDiscard();
        EXPECT_EQ(hand.overlay.has_value(), r.asks) << r.handCards << " / " << r.n;
        EXPECT_EQ(discard.size(), r.discarded) << r.handCards << " / " << r.n;
        if (hand.overlay) {
            // A 0 is passed on as it is, not raised to 1 as in some other effects. The player
            // cannot cancel but may confirm an empty choice, which discards nothing.
            EXPECT_EQ(hand.overlay->amt, 0);
            EXPECT_FALSE(hand.overlay->canCancel);
            hand.overlay->onConfirm({});
            EXPECT_TRUE(discard.empty());
        }
    }
}

TEST_F(CardPluginMembersTest, RedistributedCostsKeepTheirSumAndStayOnCancel) {
    auto self = Card("self", ECardMainType::Tactics);
    CardList others = Cards(3, "h");
    // The other three cards cost 0, 0 and 2. Only their sum is compared, because the effect may
    // deal the costs out among them in any way.
    others[2]->Base.APCostVal = 2;
    others[0]->Base.APCostVal = others[1]->Base.APCostVal = 0;
    // The played card stands in the middle of the hand to show that it is left out of the
    // candidates while the others keep their hand order.
    inHand = {others[0], self, others[1], others[2]};
    Run("CAED_RedestriHCAPAndExhaustCard", "", self, player);
    int sum = 0;
    for (auto& c : others) sum += c->Base.APCostVal;
    EXPECT_EQ(sum, 2);
    ASSERT_TRUE(hand.overlay);
    EXPECT_TRUE(hand.overlay->canCancel);
    EXPECT_EQ(hand.overlay->cards, others);
    // A cancel never confirms: the costs stay, nothing is destroyed.
    hand.overlay.reset();
    EXPECT_TRUE(destroyed.empty());
    // A confirm destroys the pick and the card itself, once, taken from the discard pile.
    inHand = others;
    // Sets the piles as they are once the played card has flown: gone from the hand and lying in
    // the discard pile, from where the confirm has to fetch it.
    discard = {self};
    Run("CAED_RedestriHCAPAndExhaustCard", "", self, player);
    hand.overlay->onConfirm({others[1]});
    EXPECT_EQ(destroyed, (CardList{others[1], self}));
    EXPECT_TRUE(discard.empty());
}

TEST_F(CardPluginMembersTest, TheEatingCardDestroysTheOthersOnceAndGrows) {
    auto eating = std::make_shared<CardV3Define>();
    // The effect knows its card by this key, so the card must carry it to grow.
    eating->Base.LocNameKey = CAED_DestroyOtherAddSelfMP::kEatingCard;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    // The order of the two props matters: def() below reads effect 0 and ap() reads effect 1.
    for (EActorProp prop : {EActorProp::DefenseVal, EActorProp::AP}) {
        auto e = std::make_shared<EffectsUtilToActor>();
        e->PropChangePreview = ActorPropChangePreview{};
        e->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
        e->PropChangePreview->Prop = prop;
        e->PropChangePreview->ConstVal = prop == EActorProp::AP ? 1 : 4;
        g->EffectsToActor.push_back(e);
    }
    eating->TriggerAndRunList.push_back(g);
    auto def = [&] { return g->EffectsToActor[0]->PropChangePreview->ConstVal; };
    auto ap = [&] { return g->EffectsToActor[1]->PropChangePreview->ConstVal; };

    player->LastPlayedCards = {eating};
    Run("CAED_DestroyOtherAddSelfMP", "2", eating, player);
    EXPECT_EQ(def(), 4) << "played alone it eats nothing";

    auto plain = Card("shield", ECardMainType::DefRegenImprove);
    auto once = Card("onceShield", ECardMainType::DefRegenImprove);
    once->Base.DestroyAfterUseInStage = true;
    // After the flight: the plain card in the discard pile, the destroy-after-use one destroyed.
    discard = {plain, eating};
    destroyed = {once};
    // All three cards were played together, but each sits in a different state. The plain one must
    // move from discard to destroyed, the one already destroyed must not be added again, and the
    // eating card must stay where it is.
    player->LastPlayedCards = {plain, eating, once};
    Run("CAED_DestroyOtherAddSelfMP", "2", eating, player);
    EXPECT_EQ(destroyed, (CardList{once, plain}));
    EXPECT_EQ(discard, CardList{eating});
    EXPECT_TRUE(plain->Base.DestroyAfterUseInStage);
    // Two other cards at 2 defence each take it from 4 to 8. The already destroyed card counts as
    // eaten too, or the result would be 6.
    EXPECT_EQ(def(), 4 + 2 * 2);
    EXPECT_EQ(ap(), 1 + 2);
}

TEST_F(CardPluginMembersTest, SlashAgainPutsAFollowUpOfTheCardsPlayedTimesIntoTheHand) {
    loader->Dict[CAED_SlashAgain::kSlashCard] = Model(CAED_SlashAgain::kSlashCard, 0);
    auto big = Card("big");
    // This card counts as two, so with the plain one beside it the play counts as three cards.
    // Three times the parameter 3 gives the damage of 9 below.
    big->Base.CardAsAmt = 2;
    player->LastPlayedCards = {big, Card("one")};
    Run("CAED_SlashAgain", "3", nullptr, player);
    ASSERT_EQ(inHand.size(), 1u);
    EXPECT_EQ(inHand[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 9);
    EXPECT_TRUE(inHand[0]->Base.DestroyAfterUseInStage && inHand[0]->Base.DestroyAfterTurnEnd);
    EXPECT_FALSE(hand.inAnim);
    // The hand gets a copy; handing out the loader's own card would write this play's damage and
    // destroy flags into every later one.
    EXPECT_NE(inHand[0], loader->Dict[CAED_SlashAgain::kSlashCard]);
}

// ---- CBCF_ and CHED_ ----

TEST_F(CardPluginMembersTest, RetrieveCountsDrawDiscardAndHandButNotTheDestroyedPile) {
    for (int count : {15, 16}) {
        draw = Cards(count - 6, "d");
        discard = Cards(3, "x");
        inHand = Cards(3, "h");
        // Four destroyed cards would lift the row of 15 to 19 and over the limit, so counting them
        // by mistake would show. The row of 15 is 9 drawable, 3 discarded and 3 in hand; the draw
        // goes from 1 to 2 below 16 cards and to 3 from 16 on.
        destroyed = Cards(4, "z");
        auto c = Drawing(1);
        Run("CBCF_Retrieve", "", c);
        EXPECT_EQ(DrawAmt(c), count >= 16 ? 3 : 2) << count;
    }
}

TEST_F(CardPluginMembersTest, ExhaustAllDestroysTheOthersInReverseAndWritesTheCount) {
    auto self = Card("self");
    inHand = {self};
    Run("CBCF_ExhaustAll", "", self);
    // The count is written as text into the same field from which CAED_SelectAndDiscard reads its
    // number, and it is written even when nothing was destroyed.
    EXPECT_EQ(self->TriggerEffectOnPlayerCoreActEndDo.StrParams, "0");
    EXPECT_TRUE(destroyed.empty());
    CardList others = Cards(3, "h");
    inHand = {others[0], self, others[1], others[2]};
    // Selection holds the cards being played together. others[2] is therefore spared, and the
    // remaining two are destroyed from the back of the hand to the front, giving a count of 2.
    hand.deck.Selection = {self, others[2]};
    Run("CBCF_ExhaustAll", "", self);
    EXPECT_EQ(self->TriggerEffectOnPlayerCoreActEndDo.StrParams, "2");
    EXPECT_EQ(destroyed, (CardList{others[1], others[0]}));
    EXPECT_EQ(inHand, (CardList{self, others[2]})) << "a card played with it flies with it";
}

TEST_F(CardPluginMembersTest, TheLaterOfTwoSelectedModelsBecomesAFreeAttackWithItsAdditions) {
    loader->Dict[CBCF_RplcMdlToFreeAtt::kFreeAttCard] = Card(CBCF_RplcMdlToFreeAtt::kFreeAttCard, ECardMainType::Attack, 1);
    auto first = Model("m1", 4), later = Model("m2", 5);
    auto add = std::make_shared<RuntimeAttEffAdditions>();
    add->SourceKey = "x";
    // The addition lives beside the base damage of 5. The new card receives both in its plain
    // DamageConstVal, 5 + 3 = 8, so the bonus survives the change of card.
    add->DmgConstValAddition = 3;
    later->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->AddOrRefreshRuntimeAddtion(add);
    hand.deck.Selection = {first, later};
    draw = Cards(2, "d");
    Run("CBCF_RplcMdlToFreeAtt", "100");
    EXPECT_FALSE(first->Base.DestroyAfterUseInStage);
    // The replaced model is only marked to be destroyed after use and not moved at once, while the
    // new attack goes to the front of the draw pile.
    EXPECT_TRUE(later->Base.DestroyAfterUseInStage);
    ASSERT_EQ(draw.size(), 3u);
    EXPECT_EQ(draw[0]->Base.LocNameKey, CBCF_RplcMdlToFreeAtt::kFreeAttCard);
    EXPECT_EQ(draw[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 8);
}

TEST_F(CardPluginMembersTest, UpgradingDrawsNeedMoreThanTwoSelectedAndFuzhiClearsTheFlagItself) {
    // Two selected cards are the limit that still draws nothing; the third makes the draw happen.
    for (size_t selected : {2u, 3u}) {
        draw = Cards(3, "d");
        inHand.clear();
        hand.deck.Selection = Cards(selected, "s");
        Run("CBCF_DrawCardsAndUpgradeIfMulti", "1");
        EXPECT_EQ(inHand.size(), selected > 2 ? 1u : 0u) << selected;
    }
    // The flag stays for the flight after a plain draw; Fuzhi's own end clears it, also with
    // nothing to draw.
    draw = Cards(3, "d");
    // This draw leaves inAnim raised, which gives the check after CHED_Fuzhi its meaning: the flag
    // really has to be cleared there.
    Run("CBCF_DrawCards", "1");
    EXPECT_TRUE(hand.inAnim);
    // Both piles are emptied so that no card can come from the discard pile either. The dodge is
    // still given, with its turns taken from the first field, 2.
    draw.clear();
    discard.clear();
    Run("CHED_Fuzhi", "2;1;0");
    EXPECT_FALSE(hand.inAnim);
    ASSERT_NE(Dodge(), nullptr);
    EXPECT_EQ(Dodge()->RuntimeCountdownInt, 2);
}

// ---- Pick dealers ----

TEST_F(CardPluginMembersTest, OneCandidateSkipsTheOverlayAndTheFlagIsTrueOnlyAsTrue) {
    auto self = Card("self", ECardMainType::Tactics);
    loader->Dict["k"] = Card("k");
    // The copies take their upgrade settings from this card; without a maximum level and a dealer
    // name they could not be upgraded, whatever the flag says.
    loader->Dict["k"]->UpgradeAndUnlock.MaxUpgradeLv = 1;
    loader->Dict["k"]->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_PluginTestUp";
    struct Row {
        std::string flag;
        int upgraded;
    };
    for (const Row& r : std::vector<Row>{{"true", 1}, {"True", 0}, {"1", 0}}) {
        auto other = Card("other");
        inHand = {self, other};
        draw.clear();
        destroyed.clear();
        hand.resumed = 0;
        // The fields are the card key, the number of copies and the upgrade flag. Only the exact
        // text "true" upgrades; "True" and "1" still give two copies, but plain ones.
        auto d = Pick<CPickDlr_ExhaustForCards>(1, self, {"k;2;" + r.flag, 0, 0});
        // The played card is no candidate, which leaves one card for one pick, so StartPick runs
        // through to the result and resumes the play once.
        ASSERT_TRUE(d->StartPick());
        EXPECT_FALSE(hand.overlay) << "one candidate for one pick: no overlay";
        EXPECT_EQ(destroyed, CardList{other});
        EXPECT_EQ(inHand, CardList{self});
        ASSERT_EQ(draw.size(), 2u);
        for (auto& c : draw) EXPECT_EQ(c->RuntimeThings->UpgradeLv > 0, r.upgraded > 0) << r.flag;
        EXPECT_EQ(hand.resumed, 1);
    }
}

TEST_F(CardPluginMembersTest, DelayedCardsAreInNoPileUntilTheCardHasRun) {
    auto self = Card("self", ECardMainType::Tactics);
    auto other = Card("other");
    inHand = {self, other};
    loader->Dict["k"] = Card("k");
    {
        // The block ends the test's own hold on the dealer before the event is sent, so the
        // release of the held card must work without it.
        auto d = Pick<CPickDlr_ExhaustForCardsDelay>(1, self, {"k;1;false", 0, 0});
        ASSERT_TRUE(d->StartPick());
    }
    EXPECT_EQ(inHand, CardList{self});
    EXPECT_TRUE(destroyed.empty());
    // The picked card has left the hand but has reached neither the destroyed nor the discard
    // pile, while its replacement is already in the draw pile.
    EXPECT_FALSE(std::count(discard.begin(), discard.end(), other));
    EXPECT_EQ(draw.size(), 1u);
    EventManager::TriggerEvent("AfterPlayerUseCard");
    EXPECT_EQ(destroyed, CardList{other});
    EventManager::TriggerEvent("AfterPlayerUseCard");
    EXPECT_EQ(destroyed, CardList{other}) << "the listener is gone after one event";
}

TEST_F(CardPluginMembersTest, ExhaustForDamageAttacksTheOneTargetWithinFiveHoldsForTwoAndReleasesWithNone) {
    loader->EnemyCardsDict[CPickDlr_ExhaustForDamage::kAttackCard] = Card(CPickDlr_ExhaustForDamage::kAttackCard,
                                                                           ECardMainType::Attack, 1);
    std::vector<ActReleasePosPreview> fired;
    // The callback collects the attacks in the local list, so plays has to be released before that
    // list goes away; the Release at the end of the test pairs with this Take.
    plays.Take([&](ActReleasePosPreview& p) { fired.push_back(p); });
    auto self = Card("self", ECardMainType::Tactics);
    // Places the player, resets hand and records, and plays one pick with damage 7. The dealer is
    // returned with the card so that it stays alive for the checks and for the later tap.
    auto play = [&](::Crdnt playerAt) {
        player->Crdnt = playerAt;
        auto other = Card("other");
        inHand = {self, other};
        destroyed.clear();
        fired.clear();
        auto d = Pick<CPickDlr_ExhaustForDamage>(1, self, {"", 7, 0});
        d->StartPick();
        return std::make_pair(d, other);
    };
    // (3, 3): enemy B at 5, enemy A at 6.
    {
        auto [d, other] = play({3, 3});
        ASSERT_EQ(fired.size(), 1u);
        ASSERT_EQ(fired[0].ToRunCards.size(), 1u);
        const auto& att = fired[0].ToRunCards[0];
        EXPECT_EQ(att->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 7);
        EXPECT_EQ(att->OvActContainerAndZones.ContainerPrafabName, "HighShotCard");
        EXPECT_EQ(destroyed, CardList{other});
    }
    // (7, 6): the nearest at 6; nothing attacked, the cards destroyed at once.
    {
        auto [d, other] = play({7, 6});
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(destroyed, CardList{other});
    }
    // Without the enemy card no attack runs; the held cards are still released.
    {
        // The enemy cards are put back at the end of the block, because the last case needs the
        // attack card again.
        auto keep = loader->EnemyCardsDict;
        loader->EnemyCardsDict.clear();
        LogCapture log(eng::LogLevel::Error);
        auto [d, other] = play({3, 3});
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(destroyed, CardList{other});
        EXPECT_EQ(log.Count(CPickDlr_ExhaustForDamage::kAttackCard), 1);
        loader->EnemyCardsDict = keep;
    }
    // A third enemy at 2: two targets; the player holds until a cell is tapped.
    {
        // From (3, 3) the cell (4, 4) is 1 + 1 = 2 steps away, so it joins enemy B at 5 as a
        // second target. This enemy stays in the fight, so a case expecting a single target cannot
        // follow this block.
        Enemy* near = Thing<Enemy>("EnemyC", {4, 4});
        auto [d, other] = play({3, 3});
        EXPECT_TRUE(fired.empty());
        EXPECT_TRUE(destroyed.empty()) << "held until the attack";
        EXPECT_TRUE(player->ActMgr->GetOneRunningAct("AAJustHold"));
        ASSERT_TRUE(d->attackHSZone);
        // Stands in for the player's tap on the enemy's cell. The attack and the release of the
        // held card are checked at once, the end of the hold and of the zone only after two more
        // frames.
        d->AttackAtHere(near->Crdnt);
        EXPECT_EQ(fired.size(), 1u);
        EXPECT_EQ(destroyed, CardList{other});
        Frames(2);
        EXPECT_FALSE(player->ActMgr->GetOneRunningAct("AAJustHold"));
        EXPECT_FALSE(d->attackHSZone);
    }
    plays.Release();
}

TEST_F(CardPluginMembersTest, ATurnBonusGivenTwiceIsKeptOnceAndEmptyPicksGoBackToTileChoice) {
    auto self = Card("self", ECardMainType::Tactics);
    auto att = Model("att", 4);
    draw = {att, Card("def", ECardMainType::DefRegenImprove)};
    inHand = {self};
    auto d = Pick<CPickDlr_DrawAttCardAddDmg>(1, self, {"", 3, 0});
    ASSERT_TRUE(d->StartPick());
    EXPECT_EQ(inHand, (CardList{self, att}));
    EXPECT_EQ(draw.size(), 1u);
    // The same card is dealt a second time: its damage stays at 4 + 3 = 7 and does not become 10,
    // yet the play resumes again, which makes two.
    d->DealResult({att});
    EXPECT_EQ(att->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->GetRuntimeDamageConstVal(), 7);
    EXPECT_EQ(hand.resumed, 2);
    // Nothing picked, or a hand without slots: no play resumes.
    hand.resumed = 0;
    d->DealResult({});
    auto r = Pick<CPickDlr_ReduceAttModelAPCost>(1, self);
    // Emptying the hand leaves no slots, so even a result with a card in it must not resume the
    // play.
    inHand.clear();
    r->DealResult({att});
    auto g = Pick<CPickDlr_GoDiscardAndAddDmg>(1, self, {"", 2, 0});
    g->DealResult({});
    EXPECT_EQ(hand.resumed, 0);
    EXPECT_EQ(att->Base.APCostVal, 1);
}

TEST_F(CardPluginMembersTest, GoDiscardRaisesOnlyNonZeroDamageAndReduceNeverGoesBelowZero) {
    auto self = Card("self", ECardMainType::Tactics);
    auto m = Model("m", 4);
    // A second effect with an attack preview of 0 damage, on the same card. The parameter 2 raises
    // the first from 4 to 6 and must leave this one alone, so that an effect without damage does
    // not start to deal some.
    auto zero = std::make_shared<EffectsUtilToActor>();
    zero->AttPreview = AttEffPreview{};
    m->TriggerAndRunList[0]->EffectsToActor.push_back(zero);
    inHand = {self, m};
    auto g = Pick<CPickDlr_GoDiscardAndAddDmg>(1, self, {"", 2, 0});
    ASSERT_TRUE(g->StartPick());
    // Here the bonus goes into DamageConstVal itself, unlike the turn bonus of
    // CPickDlr_DrawAttCardAddDmg, which is read through the runtime value.
    EXPECT_EQ(m->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 6);
    EXPECT_EQ(zero->AttPreview->DamageConstVal, 0);
    EXPECT_EQ(discard, CardList{m});
    EXPECT_EQ(hand.flown, 1);
    EXPECT_FALSE(hand.inAnim);
    auto free = Model("free", 1);
    free->Base.APCostVal = 0;
    inHand = {self, free};
    Pick<CPickDlr_ReduceAttModelAPCost>(1, self)->StartPick();
    EXPECT_EQ(free->Base.APCostVal, 0);
}

TEST_F(CardPluginMembersTest, ExhaustForUpgradeUpgradesAtLeastOneOfTheOthersLeft) {
    auto self = Card("self", ECardMainType::Tactics);
    struct Row {
        int intParam;
        int upgraded;
    };
    // The parameter is how many cards to upgrade: 0 is raised to 1, and 3 is cut to the 2 that are
    // left after the pick.
    for (const Row& r : std::vector<Row>{{0, 1}, {3, 2}}) {
        auto picked = Card("picked");
        CardList rest = Cards(2, "u");
        for (auto& c : rest) {
            c->UpgradeAndUnlock.MaxUpgradeLv = 1;
            c->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_PluginTestUp";
        }
        inHand = {self, picked, rest[0], rest[1]};
        auto d = Pick<CPickDlr_ExhaustForUpgrade>(1, self, {"", r.intParam, 0});
        // The result is handed over directly, since three candidates for one pick would not settle
        // themselves as a single one does.
        d->DealResult({picked});
        // Counts cards rather than levels; which card is upgraded when only one is due is left
        // open.
        int n = 0;
        for (auto& c : rest) n += c->RuntimeThings->UpgradeLv > 0;
        EXPECT_EQ(n, r.upgraded) << r.intParam;
        EXPECT_EQ(self->RuntimeThings->UpgradeLv, 0);
    }
}

}  // namespace
