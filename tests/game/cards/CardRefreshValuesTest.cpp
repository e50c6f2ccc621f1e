// The refreshers that set a card's damage, its property change, its draw amount, its cost, its
// play form, the state it gives, effect parameter texts and the number its text shows.
#include "CardRefreshFixture.h"
#include "engine/core/Time.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "support/GameCtrlTap.h"
#include "support/CurrentFight.h"
#include "game/run/GameSessionData.h"

using BaseDamageRefreshers = CardRefreshFixture;
using PropRefreshers = CardRefreshFixture;
using OtherRefreshers = CardRefreshFixture;

// One card object goes through the whole loop, so its draw count lives on across discards. Damage
// is read before each discard: 1, 2, 3, and still 3 on the fourth draw, where the cap holds.
TEST_F(BaseDamageRefreshers, DrawTimesCapAtMaxTimes) {
    auto card = Card("CardRfshDlr_AttBaseOnDrawTimes");
    std::vector<int> seen;
    for (int draw = 1; draw <= 4; ++draw) {
        Insert(card);
        Frame();
        seen.push_back(Dmg(*card));
        Discard(card);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
}

// The doubling always starts from the 6 captured at the first refresh. A refresher that doubled
// what it had last written would show 24 after the second call. In round two it has to write the
// plain 6 back, since merely skipping the bonus would leave 12 on the card.
TEST_F(BaseDamageRefreshers, StrikeFirstDoublesTheCapturedDamageInRoundOne) {
    auto card = Card("CardRfshDlr_StrikeFirst", "", 6);
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 12);
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 12);  // captured once, never compounded
    round->RoundNum = 2;
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 6);
}

TEST_F(BaseDamageRefreshers, AttackModelPercentRoundsHalfToEven) {
    // Both results fit one and a half times the model's damage: 7.5 goes up to 8 and 4.5 goes down
    // to 4. Rounding halves upward would pass the first pair but give 5 for the second, so both
    // are needed.
    for (auto [model, shown] : {std::pair{5, 8}, std::pair{3, 4}}) {
        auto card = Card("CardRfshDlr_AttModelAddDmg");
        // The refreshed card is in the selection too. With another main type it stays out of the
        // attack models, and mdl alone supplies the damage.
        card->Base.MainType = ECardMainType::Tactics;
        auto mdl = Card("", "", model);
        selected = std::vector{card, mdl};
        Refresh(card, player);
        EXPECT_EQ(Dmg(*card), shown) << model;
    }
    auto card = Card("CardRfshDlr_AttModelAddDmgConst", "", 9);
    // With no current deck there is no selection to read, which differs from a selection that is
    // empty. The starting 9 makes a stray write visible.
    FightDeck::ClearCurrent(&deck);
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 9);  // no fight's selection: nothing written
    FightDeck::SetCurrent(&deck);
    // An empty selection counts as an answer: the sum is 0 and it replaces the 9.
    selected = std::vector<CardPtr>{};
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 0);
}

// Each row names a refresher, its parameter text, a change to the fight and the damage expected
// after one refresh. The cards start at 7, so a row expecting 7 says that the refresher added
// nothing or left the value alone.
TEST_F(BaseDamageRefreshers, DirectMembers) {
    struct Case {
        const char* member;
        const char* param;
        // Receives the running fixture, so a row can change the player, the enemies or the floor.
        // A null function leaves the fight as SetUp built it.
        std::function<void(CardRefreshFixture&)> setup;
        int damage;
    };
    // Builds a setup step that gives the player a state. The inner lambda copies key and v,
    // because it runs long after this call has returned.
    auto give = [](const char* key, int v) {
        return [=](CardRefreshFixture& t) { life::Give(t.player->ActBuffDebuffHSMgr.get(), key, v); };
    };
    // Some rows work out as follows. Blue fire: 3 × 4 = 12. Strikeback: 50 percent of 5 is 2.5,
    // which rounds to 2. Strike drop-off: 7 + 3 = 10 once enemy B has no HP, but an enemy that
    // only hides still counts as living, so 7 stays. Lower foot: 2 × 3 steps = 6.
    const std::vector<Case> cases = {
        {"CardRfshDlr_HPMaxCalDmg", "", [](auto& t) { t.player->HPMax = 50; }, 6},  // 6.5 to even
        {"CardRfshDlr_HPMaxCalDmg", "", [](auto& t) { t.player->HPMax = 100; }, 13},
        {"CardRfshDlr_BlueFireAsDmg", "3", give("hs_actBuff_blueFireCharge", 4), 12},
        {"CardRfshDlr_BlueFireAsDmg", "3", nullptr, 7},  // without the state the last value stays
        {"CardRfshDlr_DamageByStrikeback", "50", give("hs_actBuff_strikeBack", 5), 2},  // 2.5 to even
        {"CardRfshDlr_StrikeDropOff", "", nullptr, 7},                                  // two living enemies: no bonus
        {"CardRfshDlr_StrikeDropOff", "", [](auto& t) { t.enemyB->HPCurr = 0; }, 10},
        {"CardRfshDlr_StrikeDropOff", "", [](auto& t) { t.enemyB->IsHidingSomewhere = true; }, 7},
        {"CardRfshDlr_SCLAtt", "", give("hs_actDebuff_sclMark", 1), 14},
        {"CardRfshDlr_LowerFootAtt", "2", [](auto& t) { t.player->walkStepPointRuntime = 3; }, 6},
        {"CardRfshDlr_ReleaseDef", "", [](auto& t) { t.player->DefenseVal = 8; }, 8},
        {"CardRfshDlr_ShieldBash", "", [](auto& t) { t.player->DefenseVal = 8; }, 8},
        {"CardRfshDlr_DamageBySmallFlame", "2",
         [](auto& t) {
             // Two fires at a parameter of 2 each give 4, wherever they burn. The word template is
             // required here because t is a generic lambda parameter, so the compiler cannot know
             // by itself that Thing is a template.
             t.template Thing<TrapSmallFire>("FireA", {2, 2});
             t.template Thing<TrapSmallFire>("FireB", {5, 5});
         },
         4},
    };
    for (const Case& c : cases) {
        // Every row gets its own fight, built and torn down by hand. Otherwise a state, a fire or
        // a dead enemy from one row would change the damage in the next.
        SetUp();
        if (c.setup) c.setup(*this);
        auto card = Card(c.member, c.param, 7);
        Refresh(card, player);
        EXPECT_EQ(Dmg(*card), c.damage) << c.member << " " << c.param;
        TearDown();
    }
    // GoogleTest calls TearDown itself after the body, and the last row has already torn its fight
    // down. This builds one more for that call.
    SetUp();
}

// A missing state means no write: the 6 stays, neither dropping to 0 nor going back to the
// original 1. The empty parameter takes the state's value whole, where the table above takes half
// of it with 50.
TEST_F(BaseDamageRefreshers, StrikebackKeepsItsLastValueAfterTheStateRanOut) {
    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_strikeBack", 6);
    auto card = Card("CardRfshDlr_DamageByStrikeback", "", 1);
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 6);
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_strikeBack");
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 6);
}

TEST_F(BaseDamageRefreshers, OnHitMembersWriteEveryOnHitEntry) {
    auto card = Card("CardRfshDlr_ReleaseDef", "", 1);
    // The copies need effect objects of their own. If they shared them with entry 0, the entry
    // aimed at the executor would also read 5 and the last check could not tell the entries apart.
    card->TriggerAndRunList.push_back(std::make_shared<CardV3Def_TriggerAndRun>(*card->TriggerAndRunList[0]));
    auto self = std::make_shared<CardV3Def_TriggerAndRun>(*card->TriggerAndRunList[0]);
    // This entry acts on the one who plays the card, not on the one hit, so its damage must stay
    // at the original 1.
    self->TriggerForWho = ETriggerForWho::ExecutorActor;
    card->TriggerAndRunList.push_back(self);
    player->DefenseVal = 5;
    Refresh(card, player);
    EXPECT_EQ(card->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 5);
    EXPECT_EQ(card->TriggerAndRunList[1]->EffectsToActor[0]->AttPreview->DamageConstVal, 5);
    EXPECT_EQ(card->TriggerAndRunList[2]->EffectsToActor[0]->AttPreview->DamageConstVal, 1);
}

// Works like the damage table, but reads the constant of the card's property change. Several rows
// have no setup and check the value that remains when the condition is not met.
TEST_F(PropRefreshers, DefenceMembers) {
    struct Case {
        const char* member;
        const char* param;
        std::function<void(CardRefreshFixture&)> setup;
        int value;
    };
    const std::vector<Case> cases = {
        {"CardRfshDlr_HPPercentCalDefVer3", "", [](auto& t) { t.player->HPCurr = 63; }, 20},  // 5 + 3 × 5
        {"CardRfshDlr_HPPercentCalDefVer3", "", nullptr, 5},
        {"CardRfshDlr_HPPercentCalDef", "", [](auto& t) { t.player->HPCurr = 96; }, 0},
        {"CardRfshDlr_DefBaseOnAP", "2;3", [](auto& t) { t.player->ActionPointCurr = 5; }, 6},
        {"CardRfshDlr_DefBaseOnWalkStep", "0;3", nullptr, 0},
        {"CardRfshDlr_DefBaseOnFuryVal", "50",
         [](auto& t) { life::Give(t.player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", 5); }, 2},
        {"CardRfshDlr_DefBySaveInt1", "", nullptr, 1},
        {"CardRfshDlr_ComboAsAP", "1",
         [](auto& t) {
             // The shield holds 2 combos here, and the expected 3 fits 2 plus the parameter 1. The
             // next row has no shield and gets 0, not the bare parameter.
             t.starshield = CardFightQueries::Starshield{2, 3, 0};
         },
         3},
        {"CardRfshDlr_ComboAsAP", "1", nullptr, 0},
        {"CardRfshDlr_DefBaseOnLSNear", "2",
         [](auto& t) {
             // The player stands at {3, 3}. The spirit on that cell and the one three cells away
             // both count, the one at {7, 7} does not: 2 spirits × 2 = 4.
             t.template Thing<OFTLightningSpirit>("LSOwn", {3, 3});
             t.template Thing<OFTLightningSpirit>("LSNear", {3, 6});
             t.template Thing<OFTLightningSpirit>("LSFar", {7, 7});
         },
         4},
        {"CardRfshDlr_HPRegenOnStandLS", "3",
         [](auto& t) {
             // The spirit shares the player's cell, which is the condition for the value 3 from
             // the parameter.
             t.template Thing<OFTLightningSpirit>("LS", {3, 3});
         },
         3},
        {"CardRfshDlr_DefOfBeast", "",
         [](auto& t) {
             t.template Thing<Enemy>("EnemyC", {3, 5});
         },
         4},
        {"CardRfshDlr_MoreDefIfMdlHandCards", "2;5",
         [](auto& t) {
             // What the hand holds picks one of the two numbers in "2;5". A hand with just a
             // defence card gives 2, and the next row, with a plain card in its place, gives 5.
             auto def = PropCard("");
             def->Base.MainType = ECardMainType::DefRegenImprove;
             t.hand = {def};
         },
         2},
        {"CardRfshDlr_MoreDefIfMdlHandCards", "2;5", [](auto& t) { t.hand = {Card("")}; }, 5},
        {"CardRfshDlr_MoreDefBasedOnMultiCard", "1;2", nullptr, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.setup) c.setup(*this);
        auto card = PropCard(c.member, c.param);
        Refresh(card, player);
        EXPECT_EQ(PropVal(*card), c.value) << c.member << " " << c.param;
        TearDown();
    }
    SetUp();
}

// Two ways of counting draws. The heal grows by 2 with each draw and stops at the third, while the
// defence counts again from the last time the card was played.
TEST_F(PropRefreshers, DrawCountingMembers) {
    auto heal = PropCard("CardRfshDlr_DrawMoreHealMore", "", EActorProp::HP);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Insert(heal);
        Frame();
        seen.push_back(PropVal(*heal));
        Discard(heal);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 6, 6}));

    // Five draws, played at the third: two draws since.
    auto def = PropCard("CardRfshDlr_DefBaseOnDrawTimes");
    for (int draw = 1; draw <= 5; ++draw) {
        Insert(def);
        Frame();
        if (draw == 3)
            Play(def);
        else
            Discard(def);
    }
    // Read after the final discard, so discarding does not clear the count; the play at draw three
    // did. Without that restart the count would have gone past 2 already.
    EXPECT_EQ(PropVal(*def), 2);
}

TEST_F(PropRefreshers, PlayTimesOutsideAndInsideFights) {
    auto card = PropCard("CardRfshDlr_ExtraDefByPlayTimes");
    // The total and the per-fight counters differ on purpose, so the result shows which one was
    // used. Swapping them would give (3 + 1) × 2 + 1 = 9 in the fight.
    card->RuntimeThings->PlayedTimes = 3;
    card->RuntimeThings->PlayedTimesSess = 1;
    card->RuntimeThings->IntFlag1 = 1;
    Refresh(card, player);
    EXPECT_EQ(PropVal(*card), 5);  // (1 + 1) × 2 + 1 in a fight
    // With no fight the refresh gets no player either, so the value has to come from the card's
    // own counters.
    MakeFightCurrent(nullptr);
    Refresh(card, nullptr);
    EXPECT_EQ(PropVal(*card), 7);  // 3 × 2 + 1 outside
}

// The refresher keeps its bonus as an entry in a list beside the base value. With 9 anger and
// "3;2" that is 9 / 3 × 2 = 6. The second refresh must update the same entry; adding another would
// make the total 12.
TEST_F(PropRefreshers, KeptPropertyAdditions) {
    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", 9);
    auto card = PropCard("CardRfshDlr_DefBaseOnFury", "3;2");
    Refresh(card, player);
    Refresh(card, player);
    auto& list = First(*card).PropChangePreview->RuntimePropChngAdditionList;
    // An ASSERT, because the next line indexes the list and reading element 0 of an empty vector
    // is undefined.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->ConstValAddition, 6);
    EXPECT_EQ(First(*card).PropChangePreview->GetRuntimeConst(), 6);
}

TEST_F(OtherRefreshers, CoordinateChangesLowerTheCostUntilADiscard) {
    auto card = Card("CardRfshDlr_CrdntChngRdcAP");
    card->Base.APCostVal = 2;
    Insert(card);
    EXPECT_EQ(card->Base.APCostVal, 2);  // the first refresh only stores the cell
    // Three changes of cell against a cost of 2: the cost goes down one at a time and stops at 0
    // instead of reaching -1. The second frame in each step refreshes again with the cell
    // unchanged.
    for (Crdnt to : {Crdnt{3, 4}, Crdnt{3, 5}, Crdnt{4, 5}}) {
        player->Crdnt = to;
        Frame();
        Frame();
    }
    EXPECT_EQ(card->Base.APCostVal, 0);
    // Stops the test if there is no snapshot, since the next line dereferences it.
    ASSERT_TRUE(player->WalkSnapshot());  // each change took a snapshot; the last one stands
    EXPECT_EQ(player->WalkSnapshot()->StandingCrdnt, (Crdnt{4, 5}));
    // The discard gives back both points taken off, so the next draw starts from the full cost.
    Discard(card);
    EXPECT_EQ(card->Base.APCostVal, 2);
    // A played card keeps what was taken off.
    Insert(card);
    // From {4, 5} to {3, 3} is three cells, yet the cost falls by only 1: what counts is that the
    // cell differs from the stored one, not how far the player went.
    player->Crdnt = {3, 3};
    Frame();
    Play(card);
    EXPECT_EQ(card->Base.APCostVal, 1);
}

// The parameter "20;15" reads as a base and a step per hit. Six hits give 20 + 6 × 15 = 110, cut
// to 100.
TEST_F(OtherRefreshers, HPStealIsCappedAt100AndCountsFromTheDiscard) {
    auto card = Card("CardRfshDlr_AddHPStealOnBeHit", "20;15");
    First(*card).ExtNTFToExecutor = CommClassWithStrParamsConf{"Steal", ""};
    // The hits come before the card is first drawn and still count, because no discard has set a
    // starting point yet.
    for (int i = 0; i < 6; ++i) player->AddHPLoseSourceCnt("HPLoseByHit");
    Insert(card);
    EXPECT_EQ(First(*card).ExtNTFToExecutor->StrParams, "100");
    Discard(card);
    // The discard stores the hit total as the new starting point. One more hit makes 7 - 6 = 1, so
    // the next draw shows 20 + 15 = 35.
    EXPECT_EQ(card->RuntimeThings->IntFlag1, 6);
    player->AddHPLoseSourceCnt("HPLoseByHit");
    Insert(card);
    EXPECT_EQ(First(*card).ExtNTFToExecutor->StrParams, "35");
}

TEST_F(OtherRefreshers, ShownAttackModelCountRoundsHalfToEven) {
    GameSessionData sess;
    sess.CardBackpack = std::make_shared<CardBackpackV3>();
    // The lambda refers to the local sess, so it has to be removed again before this function
    // returns.
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    // The results fit 30 percent of the number of cards, the 30 being the last value of the
    // ability below: 1.5 rounds to 2, 0.9 to 1, and 0 stays 0.
    for (auto [models, shown] : {std::pair{5, "2"}, std::pair{3, "1"}, std::pair{0, "0"}}) {
        auto card = Card("CardRfshDlr_DispParamAttModelCntDmg");
        First(*card).AbilityToHold = HoldingStatePreview{"hs_x", -1, 30};
        // Puts the same card pointer in the list several times. The count therefore goes by
        // entries, not by distinct cards.
        sess.CardBackpack->allCards.assign(models, Card(""));
        eng::Time::SetTimeScale(0);  // time stopped: the deck is counted
        Refresh(card, player);
        EXPECT_EQ(card->OvCardPlayMethod.CardRefresherDealerStrParam, shown) << models;
    }
    // Time runs again, so the count comes from the fight instead of the backpack. The backpack is
    // still reachable here, but the text must be "0".
    eng::Time::SetTimeScale(1);
    auto card = Card("CardRfshDlr_DispParamAttModelCntDmg");
    First(*card).AbilityToHold = HoldingStatePreview{"hs_x", -1, 30};
    Refresh(card, player);
    EXPECT_EQ(card->OvCardPlayMethod.CardRefresherDealerStrParam, "0");  // in a fight without piles
    // With neither session nor fight there is nothing to count. The text is then "?", which keeps
    // an unknown number apart from a real 0.
    TestGameCtrl().GetSessionData = nullptr;
    MakeFightCurrent(nullptr);
    Refresh(card, nullptr);
    EXPECT_EQ(card->OvCardPlayMethod.CardRefresherDealerStrParam, "?");
}

TEST_F(OtherRefreshers, DrawAmounts) {
    auto drawCard = [](const char* member) {
        auto card = Card(member);
        auto e = std::make_shared<EffectsUtilToCardPlaying>();
        // 9 is none of the amounts expected below, so each check proves that the refresher wrote
        // its own value.
        e->DrawCardAct = DrawCardActPreview{};
        e->DrawCardAct->DrawAmt = 9;
        card->TriggerAndRunList[0]->EffectsToCardPlaying.push_back(e);
        return card;
    };
    auto amt = [](const CardPtr& c) { return c->TriggerAndRunList[0]->EffectsToCardPlaying[0]->DrawCardAct->DrawAmt; };
    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", 25);
    auto fury = drawCard("CardRfshDlr_DrawByPerNFury");
    Refresh(fury, player);
    EXPECT_EQ(amt(fury), 4);
    auto combo = drawCard("CardRfshDlr_ComboAsDrawAmt");
    Refresh(combo, player);
    // Without a shield the amount is set to 0. This differs from the blue fire damage, which keeps
    // its last value when the state is missing.
    EXPECT_EQ(amt(combo), 0);  // no starshield
    starshield = CardFightQueries::Starshield{2, 3, 0};
    Refresh(combo, player);
    EXPECT_EQ(amt(combo), 2);
}

TEST_F(OtherRefreshers, StateKeys) {
    auto poison = Card("CardRfshDlr_PoisonIfAmtInHand");
    First(*poison).BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_poisoning", 2, -1};
    Insert(poison);
    EXPECT_EQ(First(*poison).BuffDebuffToHold->KeyName, "");  // one copy only
    auto twin = Card("");
    // A second card in the hand meets the condition. The key was blanked a moment ago, so the
    // refresher must have kept the original to bring it back.
    hand.push_back(twin);
    Frame();
    EXPECT_EQ(First(*poison).BuffDebuffToHold->KeyName, "hs_actDebuff_poisoning");

    auto adj = Card("CardRfshDlr_AdjacentEnemyApplyBuff", "hs_actDebuff_stun");
    // Two effects on one card show which one is changed: this one has countdown 0 and is skipped,
    // e2 has countdown 2 and is rewritten.
    First(*adj).BuffDebuffToHold = HoldingStatePreview{"hs_keep", 0, -1};
    auto e2 = std::make_shared<EffectsUtilToActor>();
    e2->BuffDebuffToHold = HoldingStatePreview{"hs_old", 2, -1};
    adj->TriggerAndRunList[0]->EffectsToActor.push_back(e2);
    Refresh(adj, player);
    EXPECT_EQ(First(*adj).BuffDebuffToHold->KeyName, "hs_keep");  // countdown 0: untouched
    EXPECT_EQ(e2->BuffDebuffToHold->KeyName, "");
    // The new enemy stands next to the player at {3, 3}. The key then comes from the card's
    // parameter, not from the "hs_old" that e2 began with.
    Thing<Enemy>("EnemyC", {3, 4});
    Refresh(adj, player);
    EXPECT_EQ(e2->BuffDebuffToHold->KeyName, "hs_actDebuff_stun");
}

TEST_F(OtherRefreshers, PlayFormAndParameterTexts) {
    auto canon = Card("CardRfshDlr_StarCanon");
    Refresh(canon, player);
    EXPECT_EQ(canon->OvActContainerAndZones.ContainerPrafabName, "StarCannonNormal");
    // The star lies on the player's own cell. The flag is set after the star is placed, and the
    // next refresh picks it up.
    Thing<OFTStar>("Star", {3, 3})->isUltraStar = true;
    Refresh(canon, player);
    EXPECT_EQ(canon->OvActContainerAndZones.ContainerPrafabName, "StarCannonUltra");

    // The player only points at this local object, so the pointer is cleared below before mage
    // goes out of scope.
    MagePlayerCtrl mage;
    player->MageCtrl = &mage;
    auto cover = Card("CardRfshDlr_CrsOrTargetedFullCover");
    Refresh(cover, player);
    EXPECT_TRUE(cover->OvActContainerAndZones.IsOverridePlaceZone);
    mage.mageOffensiveMode = MagePlayerCtrl::EMageOffensiveMode::GridTarget;
    Refresh(cover, player);
    EXPECT_FALSE(cover->OvActContainerAndZones.IsOverridePlaceZone);
    player->MageCtrl = nullptr;

    auto lea = Card("CardRfshDlr_LEAIntValOnStandLS", "3");
    First(*lea).LogicEffOnActor = CommClassWithStrParamsConf{"LEA_X", "9"};
    Refresh(lea, player);
    EXPECT_EQ(First(*lea).LogicEffOnActor->StrParams, "0");  // no charging post
    // The pile is two cells from the player with a range of 2, so the edge of the range still
    // counts. The text changes from "0" to the parameter's 3, and the original "9" plays no part.
    Thing<OFTChargingPile>("Pile", {5, 3})->ChargeRng = 2;
    Refresh(lea, player);
    EXPECT_EQ(First(*lea).LogicEffOnActor->StrParams, "3");
}

TEST_F(OtherRefreshers, ShownNumbers) {
    auto guts = Card("CardRfshDlr_DispParamGutsForArmor");
    First(*guts).LogicEffOnActor = CommClassWithStrParamsConf{"LEA_X", "3"};
    Refresh(guts, player);
    EXPECT_EQ(guts->OvCardPlayMethod.CardRefresherDealerStrParam, "0");
    // The 3 in the effect's text times the 4 given with the state makes the shown 12. Before this,
    // without the state, the text was "0" and not empty.
    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_guts", 1, 4);
    Refresh(guts, player);
    EXPECT_EQ(guts->OvCardPlayMethod.CardRefresherDealerStrParam, "12");

    auto dance = Card("CardRfshDlr_DispParamShieldDance");
    dance->TriggerAndRunList[0]->ExtraDealerConf = CommClassWithStrParamsConf{"CardPlayEXDlr_X", "2"};
    FightDeck::ClearCurrent(&deck);
    Refresh(dance, player);
    EXPECT_EQ(dance->OvCardPlayMethod.CardRefresherDealerStrParam, "");  // no fight's selection
    FightDeck::SetCurrent(&deck);
    auto two = Card("");
    // This card counts as two. The shown 6 fits (1 + 2) cards × the 2 in the dealer's text, with
    // dance itself counted as one.
    two->Base.CardAsAmt = 2;
    selected = std::vector{dance, two};
    Refresh(dance, player);
    EXPECT_EQ(dance->OvCardPlayMethod.CardRefresherDealerStrParam, "6");

    // Only enemy B plans an attack. It must also be near: five cells away it adds nothing, and
    // after the move to {2, 2} it adds the 4 from the effect's text.
    fight.offensive = [this](Enemy* e) { return e == enemyB; };
    auto plan = Card("CardRfshDlr_DispParamStrikebackByPlan");
    First(*plan).LogicEffOnActor = CommClassWithStrParamsConf{"LEA_X", "4"};
    Refresh(plan, player);
    EXPECT_EQ(plan->OvCardPlayMethod.CardRefresherDealerStrParam, "0");  // enemy B is 5 cells away
    enemyB->SetMeAsSpawnedHere({2, 2});
    Refresh(plan, player);
    EXPECT_EQ(plan->OvCardPlayMethod.CardRefresherDealerStrParam, "4");
}
