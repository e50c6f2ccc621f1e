// The refresher framework (the card's driving operations and the hand's calling contract) and
// the members that add keyed damage additions.
#include "CardRefreshFixture.h"
#include "support/CurrentFight.h"

using RefreshFramework = CardRefreshFixture;
using KeyedRefreshers = CardRefreshFixture;

// The text holds divisor and multiplier. With a divisor of 0 the record is still written, with an
// addition of 0 and not the helper's -1000 for no record, so the damage stays at its base of 4.
TEST_F(RefreshFramework, ADivisorOfZeroGivesZero) {
    auto card = Card("CardRfshDlr_AttBaseOnAP", "0;3", 4);
    player->ActionPointCurr = 5;
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "CardRfshDlr_AttBaseOnAP"), 0);
    EXPECT_EQ(RuntimeDmg(*card), 4);
}

// The addition is stored under the member's key and each refresh writes to that same record. Were
// it appended instead, the insert and 60 frames would leave 61 records and the damage would climb
// with every frame.
TEST_F(RefreshFramework, SixtyFramesOfRefreshLeaveOneAddition) {
    auto card = Card("CardRfshDlr_AttBaseOnWalkStep", "1;1", 2);
    Insert(card);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Att(*card).RuntimeAdditionList.size(), 1u);
    EXPECT_EQ(RuntimeDmg(*card), 2 + player->walkStepPointRuntime);
}

TEST_F(RefreshFramework, TheWalkStepExampleGivesNine) {
    auto card = Card("CardRfshDlr_AttBaseOnWalkStep", "2;3", 4);
    // This card is only selected and never enters the hand, so it affects the result through the
    // selection alone.
    auto stepCard = PropCard("", "", EActorProp::WalkStepPoint);
    First(*stepCard).PropChangePreview->ConstVal = 2;
    player->walkStepPointRuntime = 5;
    Insert(card);
    selected = std::vector{card, stepCard};
    Frame();
    // The 5 steps of the player and the 2 of the selected card make 7; 7 / 2 is 3 in whole
    // numbers, times 3 is 9. The player's steps alone would give 2 × 3 = 6, which is what the
    // insert saw before anything was selected.
    EXPECT_EQ(Addition(*card, "CardRfshDlr_AttBaseOnWalkStep"), 9);
    EXPECT_EQ(RuntimeDmg(*card), 13);
    EXPECT_GT(totalEffectRebuilds, 0);
}

// A discard removes the record from the card, and the next draw creates another object under the
// same key. Code that holds on to a record across a discard therefore no longer sees the one the
// card uses.
TEST_F(RefreshFramework, ADiscardDropsTheRecordAndTheNextDrawRegistersANewOne) {
    auto card = Card("CardRfshDlr_AttBaseOnWalkStep", "", 1);
    Insert(card);
    auto first = Att(*card).GetRuntimeAddition("CardRfshDlr_AttBaseOnWalkStep");
    ASSERT_NE(first, nullptr);
    Discard(card);
    EXPECT_TRUE(Att(*card).RuntimeAdditionList.empty());
    Insert(card);
    auto second = Att(*card).GetRuntimeAddition("CardRfshDlr_AttBaseOnWalkStep");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(RefreshFramework, TheInsertRefreshSeesTheOldDrawCount) {
    auto card = Card("CardRfshDlr_AttBaseOnDrawTimes");
    Insert(card);
    // This member writes the base damage itself and adds no keyed record, which is why Dmg is read
    // here and not RuntimeDmg.
    EXPECT_EQ(Dmg(*card), 0);  // refreshed while DrawToHandTimes was still 0
    Frame();
    EXPECT_EQ(Dmg(*card), 1);
}

TEST_F(RefreshFramework, ParameterTexts) {
    // A part that is not an integer: one warning naming member and text, the defaults stay.
    auto bad = Card("CardRfshDlr_AttBaseOnAP", "2;x", 0);
    player->ActionPointCurr = 3;
    Refresh(bad, player);
    EXPECT_EQ(log.Count("CardRfshDlr_AttBaseOnAP"), 1);
    EXPECT_EQ(log.Count("2;x"), 1);
    // The valid first part is dropped together with the bad one. Had the 2 been kept as divisor,
    // the result would be 3 / 2 = 1.
    EXPECT_EQ(Addition(*bad, "CardRfshDlr_AttBaseOnAP"), 3);  // (3 / 1) × 1
    Refresh(bad, player);
    EXPECT_EQ(log.Count("CardRfshDlr_AttBaseOnAP"), 1);  // parsed once, not per frame

    // A part count the member does not take changes nothing, silently; so does an empty text.
    for (const char* text : {"2;3;4", "2", ""}) {
        // A lone 2 is not taken as a divisor either; that would give 1 where the defaults give 3.
        auto card = Card("CardRfshDlr_AttBaseOnAP", text, 0);
        Refresh(card, player);
        EXPECT_EQ(Addition(*card, "CardRfshDlr_AttBaseOnAP"), 3) << text;
    }
    EXPECT_EQ(log.Count("CardRfshDlr_AttBaseOnAP"), 1);

    // Parsed independently of the language, blanks and a sign allowed.
    auto spaced = Card("CardRfshDlr_AttBaseOnAP", " 1 ;+2", 0);
    Refresh(spaced, player);
    // 3 / 1 × 2 = 6, so both parts were read despite the blanks and the plus sign.
    EXPECT_EQ(Addition(*spaced, "CardRfshDlr_AttBaseOnAP"), 6);
}

// A failed lookup is not remembered: the refresh returns false, no refresher is kept, and the next
// refresh looks the name up again. A card whose name is put right later thus starts working
// without a reset.
TEST_F(RefreshFramework, ANameThatMakesNothingIsTriedAgain) {
    auto card = Card("CardRfshDlr_NoSuchMember");
    EXPECT_FALSE(card->DealOvCardRefresh(player));
    EXPECT_EQ(card->RuntimeRefreshDealer(), nullptr);
    card->OvCardPlayMethod.CardRefresherDealer = "CardRfshDlr_Empty";
    EXPECT_TRUE(card->DealOvCardRefresh(player));
    EXPECT_NE(card->RuntimeRefreshDealer(), nullptr);
    card->OvCardPlayMethod.IsOverrideCardPlayMethod = false;
    auto off = Card("CardRfshDlr_Empty");
    // The name is a valid one here, so it is the switch alone that makes the refresh return false.
    off->OvCardPlayMethod.IsOverrideCardPlayMethod = false;
    EXPECT_FALSE(off->DealOvCardRefresh(player));
}

// A plain refresh goes on using its record, while a reset swaps in a new refresher that registers
// a record of its own. The old one has to leave the list at that point, or both would add to the
// damage.
TEST_F(RefreshFramework, AResetRefresherReplacesItsKeptRecord) {
    auto card = Card("CardRfshDlr_AttBaseOnFury", "", 1);
    Refresh(card, player);
    auto before = Att(*card).GetRuntimeAddition("CardRfshDlr_AttBaseOnFury");
    card->ResetAndDealOvCardRefresh(player);
    EXPECT_EQ(Att(*card).RuntimeAdditionList.size(), 1u);
    EXPECT_NE(Att(*card).GetRuntimeAddition("CardRfshDlr_AttBaseOnFury"), before);
}

// A captured-start member dropped by a reset first takes its own raise back, so a base-6 card
// upgraded by 2 in round 1 shows 16, not 28.
TEST_F(RefreshFramework, AResetCapturedStartMemberDoesNotCaptureItsOwnRaise) {
    auto card = Card("CardRfshDlr_StrikeFirst", "", 6);
    Refresh(card, player);
    EXPECT_EQ(Dmg(*card), 12);
    // The shown damage is now 14, of which 6 is the member's own raise. The reset takes that off
    // first, captures 8 as the new start and doubles it to 16.
    Att(*card).DamageConstVal += 2;  // the upgrade's step
    card->ResetAndDealOvCardRefresh(player);
    EXPECT_EQ(Dmg(*card), 16);
    round->RoundNum = 2;
    Refresh(card, player);
    // After round one the raise is gone and the upgraded start of 6 + 2 remains, so the upgrade
    // survives both the reset and the change of round.
    EXPECT_EQ(Dmg(*card), 8);
}

// Unlike a discard, a play does not tell the refresher that the card leaves the hand, so its
// additions stay on the card.
TEST_F(RefreshFramework, APlayedCardKeepsItsRecords) {
    auto card = Card("CardRfshDlr_AttBaseOnAP", "", 0);
    Insert(card);
    Play(card);
    EXPECT_EQ(Att(*card).RuntimeAdditionList.size(), 1u);
}

TEST_F(KeyedRefreshers, HPPercentInSinglePrecision) {
    struct Case {
        const char* member;
        int hpCurr;
        int addition;  // -1000: no record
        // Comes last and has a default, so that just the rows about a zero maximum need to state
        // it.
        int hpMax = 100;
    };
    // The first member's numbers fit one point for each full 5 % of missing HP: 29 gives 5 and 24
    // gives 4. The second counts full tens and doubles them, so 5 % missing rounds down to nothing
    // and leaves no record.
    const Case cases[] = {
        {"CardRfshDlr_HPPercentCalDmg", 71, 5},  // 29 of 100 missing reads as 29 %
        {"CardRfshDlr_HPPercentCalDmg", 76, 4},  // 24 %
        {"CardRfshDlr_HPPercentCalDmg", 100, -1000},    {"CardRfshDlr_HPPercentCalDmgVer2", 71, 4},  // 2 × (29 / 10)
        {"CardRfshDlr_HPPercentCalDmgVer2", 95, -1000},
        // No maximum to miss any of: nothing, not a quotient by zero.
        {"CardRfshDlr_HPPercentCalDmg", 0, -1000, 0},   {"CardRfshDlr_HPPercentCalDmgVer2", 0, -1000, 0},
    };
    for (const Case& c : cases) {
        player->HPMax = c.hpMax;
        player->HPCurr = c.hpCurr;
        auto card = Card(c.member);
        Refresh(card, player);
        // The record's key is shorter than the member's name. Looking it up by the member's name
        // would find nothing and return -1000.
        EXPECT_EQ(Addition(*card, "HPPercentCalDmg"), c.addition) << c.member << " at " << c.hpCurr;
    }
}

// Because both members write under one key, switching from one to the other replaces the addition
// and does not stack a second one. At full HP the record is removed, not set to 0.
TEST_F(KeyedRefreshers, TheTwoHPPercentMembersShareOneKey) {
    player->HPCurr = 50;
    auto card = Card("CardRfshDlr_HPPercentCalDmg");
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "HPPercentCalDmg"), 10);
    card->OvCardPlayMethod.CardRefresherDealer = "CardRfshDlr_HPPercentCalDmgVer2";
    card->ResetAndDealOvCardRefresh(player);
    EXPECT_EQ(Att(*card).RuntimeAdditionList.size(), 1u);
    EXPECT_EQ(Addition(*card, "HPPercentCalDmg"), 10);  // 2 × (50 / 10)
    player->HPCurr = 100;
    Refresh(card, player);
    EXPECT_TRUE(Att(*card).RuntimeAdditionList.empty());
}

TEST_F(KeyedRefreshers, HPPercentAddDmgAtHalfAndQuarter) {
    // The first value applies from half HP downwards and the second from a quarter. The second
    // replaces the first, so 25 and 10 give 7 and not 3 + 7; 51 is just above the limit and gives
    // no record.
    const std::pair<int, int> cases[] = {{50, 3}, {25, 7}, {51, -1000}, {10, 7}};
    for (auto [hp, addition] : cases) {
        player->HPCurr = hp;
        auto card = Card("CardRfshDlr_HPPercentAddDmg", "3;7");
        Refresh(card, player);
        EXPECT_EQ(Addition(*card, "HPPercentAddDmg"), addition) << hp;
    }
}

TEST_F(KeyedRefreshers, StrikeFirstXIsGoneInRoundTwoAndOnDiscard) {
    auto card = Card("CardRfshDlr_StrikeFirstX", "4", 5);
    Insert(card);
    EXPECT_EQ(RuntimeDmg(*card), 9);
    round->RoundNum = 2;
    Frame();
    EXPECT_EQ(RuntimeDmg(*card), 5);
    EXPECT_TRUE(Att(*card).RuntimeAdditionList.empty());
    round->RoundNum = 1;
    // Going back to round one brings the record back, so the discard below has something to
    // remove. Without this frame the list would already be empty and the last check would pass
    // regardless.
    Frame();
    Discard(card);
    EXPECT_TRUE(Att(*card).RuntimeAdditionList.empty());
}

// This member writes its result even when it is 0, unlike the HP percent members, which drop their
// record. The enemies are still on the stage at that point, but with no HP left they are not
// counted.
TEST_F(KeyedRefreshers, ArrogantKeepsARecordOfZero) {
    auto card = Card("CardRfshDlr_Arrogant", "", 1);
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "CardRfshDlr_Arrogant"), 4);  // two living enemies × 2
    enemyA->HPCurr = enemyB->HPCurr = 0;
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "CardRfshDlr_Arrogant"), 0);
}

TEST_F(KeyedRefreshers, MultiCardSelection) {
    auto card = Card("CardRfshDlr_AddDmgBasedOnMultiCard", "2", 1);
    auto other = Card("");
    other->Base.CardAsAmt = 2;
    selected = std::vector{card};
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "CardRfshDlr_AddDmgBasedOnMultiCard"), -1000);  // CardAsAmt 1 minus itself
    selected = std::vector{card, other};
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "CardRfshDlr_AddDmgBasedOnMultiCard"), 4);  // (1 + 2 − 1) × 2
    // Refreshes run every frame, so a rebuild of the total effect is only asked for when the
    // addition changed. The count is taken here to show that an identical refresh leaves it alone.
    const int rebuilds = totalEffectRebuilds;
    Refresh(card, player);
    EXPECT_EQ(totalEffectRebuilds, rebuilds);  // nothing changed
    // The first selected card is the refreshed card itself, not a copy. Its new type ends the
    // bonus, and losing the record counts as a change, hence exactly one more rebuild.
    selected[0]->Base.MainType = ECardMainType::Tactics;
    Refresh(card, player);
    EXPECT_EQ(Addition(*card, "CardRfshDlr_AddDmgBasedOnMultiCard"), -1000);
    EXPECT_EQ(totalEffectRebuilds, rebuilds + 1);
}

TEST_F(KeyedRefreshers, OwnerAndStageReadingMembers) {
    struct Case {
        const char* member;
        const char* param;
        std::function<void(CardRefreshFixture&)> setup;
        int addition;
        const char* key = nullptr;  // the class name unless given
    };
    // The divisions are in whole numbers: 25 fury by 10 is 2, times 3 is 6, and 5 destroyed cards
    // by 2 is 2. Those five entries are null pointers, so the member may count them but not look
    // inside. With 4 defence against a needed 5 the record stays with 0, whereas the last-drawn
    // member leaves none.
    const std::vector<Case> cases = {
        {"CardRfshDlr_AttBaseOnFury", "10;3",
         [](auto& t) { life::Give(t.player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", 25); }, 6},
        {"CardRfshDlr_AttEqsDef", "", [](auto& t) { t.player->DefenseVal = 7; }, 7},
        {"CardRfshDlr_AttIfDefEnough", "5;4", [](auto& t) { t.player->DefenseVal = 5; }, 4},
        {"CardRfshDlr_AttIfDefEnough", "5;4", [](auto& t) { t.player->DefenseVal = 4; }, 0},
        {"CardRfshDlr_LoseHPAddDmg", "2", [](auto& t) { t.player->StatHPLoseCnt = 3; }, 6, "LoseHPAddDmg"},
        {"CardRfshDlr_AttBaseOnExhaust", "2;1", [](auto& t) { t.destroyed = std::vector<CardPtr>(5); }, 2},
        {"CardRfshDlr_AttBaseStarEatCnt", "3",
         [](auto& t) {
             // The parameter 3 times the last value, 2, gives the expected 6; using the middle
             // value would give 9.
             t.starshield = CardFightQueries::Starshield{0, 3, 2};
         },
         6},
        {"CardRfshDlr_MoreDmgIfPlayedLastDrawn", "", nullptr, -1000},
        {"CardRfshDlr_PowerOfBeast", "",
         [](auto& t) {
             // The fixture is a deduced parameter of the lambda, so the template keyword is needed
             // for the call with an explicit type to parse.
             t.template Thing<Enemy>("EnemyC", {4, 4});
         },
         4},
    };
    for (const Case& c : cases) {
        // Each row gets a fight of its own, so a changed defence value or the third enemy of one
        // row cannot leak into the next.
        SetUp();
        if (c.setup) c.setup(*this);
        auto card = Card(c.member, c.param);
        Refresh(card, player);
        EXPECT_EQ(Addition(*card, c.key ? c.key : c.member), c.addition) << c.member << " " << c.param;
        TearDown();
    }
    // The framework calls TearDown once more after the body, and the last row has already been
    // torn down. This gives that call a complete fixture to take apart.
    SetUp();
}

// The two loops each take away one thing: first the owner while the fight is current, then the
// fight while the owner is there. No record may appear, not even one of 0, and that includes the
// member that otherwise keeps a zero.
TEST_F(KeyedRefreshers, MembersThatNeedAStageOrOwnerChangeNothingWithout) {
    for (const char* member : {"CardRfshDlr_AttBaseOnAP", "CardRfshDlr_AttEqsDef", "CardRfshDlr_HPPercentCalDmg"}) {
        auto card = Card(member);
        Refresh(card, nullptr);
        EXPECT_TRUE(Att(*card).RuntimeAdditionList.empty()) << member;
    }
    MakeFightCurrent(nullptr);
    for (const char* member : {"CardRfshDlr_Arrogant", "CardRfshDlr_StrikeFirstX", "CardRfshDlr_AttBaseOnWalkStep"}) {
        auto card = Card(member);
        Refresh(card, player);
        EXPECT_TRUE(Att(*card).RuntimeAdditionList.empty()) << member;
    }
}

// Every member is made by name, and none fails on a bare card, without an owner or a fight.
TEST_F(RefreshFramework, TheFamilyIsMadeByNameAndSurvivesBareCards) {
    const char* members[] = {
        "CardRfshDlr_AddDmgBasedOnMultiCard",
        "CardRfshDlr_AddDmgBasedOnSameCard",
        "CardRfshDlr_Arrogant",
        "CardRfshDlr_AttBaseOnAP",
        "CardRfshDlr_AttBaseOnExhaust",
        "CardRfshDlr_AttBaseOnFury",
        "CardRfshDlr_AttBaseOnStandLS",
        "CardRfshDlr_AttBaseOnWalkStep",
        "CardRfshDlr_AttBaseStarAmt",
        "CardRfshDlr_AttBaseStarEatCnt",
        "CardRfshDlr_AttEqsDef",
        "CardRfshDlr_AttIfDefEnough",
        "CardRfshDlr_GutsBurst",
        "CardRfshDlr_HPPercentAddDmg",
        "CardRfshDlr_HPPercentCalDmg",
        "CardRfshDlr_HPPercentCalDmgVer2",
        "CardRfshDlr_LoseHPAddDmg",
        "CardRfshDlr_MoreDmgIfAttLastRound",
        "CardRfshDlr_MoreDmgIfMCPLastRound",
        "CardRfshDlr_MoreDmgIfPlayedLastDrawn",
        "CardRfshDlr_PowerOfBeast",
        "CardRfshDlr_StrikeFirstX",
        "CardRfshDlr_AttBaseOnDrawTimes",
        "CardRfshDlr_AttModelAddDmg",
        "CardRfshDlr_AttModelAddDmgConst",
        "CardRfshDlr_BlueFireAsDmg",
        "CardRfshDlr_DamageBySmallFlame",
        "CardRfshDlr_DamageByStrikeback",
        "CardRfshDlr_HPMaxCalDmg",
        "CardRfshDlr_LowerFootAtt",
        "CardRfshDlr_ReleaseDef",
        "CardRfshDlr_SCLAtt",
        "CardRfshDlr_ShieldBash",
        "CardRfshDlr_StrikeDropOff",
        "CardRfshDlr_StrikeFirst",
        "CardRfshDlr_ComboAsAP",
        "CardRfshDlr_DefBaseOnAP",
        "CardRfshDlr_DefBaseOnDrawTimes",
        "CardRfshDlr_DefBaseOnFury",
        "CardRfshDlr_DefBaseOnFuryVal",
        "CardRfshDlr_DefBaseOnLSNear",
        "CardRfshDlr_DefBaseOnWalkStep",
        "CardRfshDlr_DefBySaveInt1",
        "CardRfshDlr_DefIfStandOnLS",
        "CardRfshDlr_DefOfBeast",
        "CardRfshDlr_DrawMoreHealMore",
        "CardRfshDlr_ExtraDefByPlayTimes",
        "CardRfshDlr_HPPercentCalDef",
        "CardRfshDlr_HPPercentCalDefVer3",
        "CardRfshDlr_HPRegenOnStandLS",
        "CardRfshDlr_MoreDefBasedOnMultiCard",
        "CardRfshDlr_MoreDefIfMdlHandCards",
        "CardRfshDlr_ComboAsDrawAmt",
        "CardRfshDlr_DrawByPerNFury",
        "CardRfshDlr_CrdntChngRdcAP",
        "CardRfshDlr_CrsOrTargetedFullCover",
        "CardRfshDlr_StarCanon",
        "CardRfshDlr_AdjacentEnemyApplyBuff",
        "CardRfshDlr_PoisonIfAmtInHand",
        "CardRfshDlr_AddHPStealOnBeHit",
        "CardRfshDlr_LEAIntValOnStandLS",
        "CardRfshDlr_DispParamAttModelCntDmg",
        "CardRfshDlr_DispParamGutsForArmor",
        "CardRfshDlr_DispParamShieldDance",
        "CardRfshDlr_DispParamStrikebackByPlan",
        "CardRfshDlr_Empty",
    };
    // Pins the length of the list, so a name lost from it by accident fails here. Adding a member
    // means changing this number too.
    EXPECT_EQ(std::size(members), 66u);
    for (const char* m : members) {
        EXPECT_NE(ObjectMaker::MakeObjectByName<ICardV3RefreshDealer>(m), nullptr) << m;
        auto bare = std::make_shared<CardV3Define>();
        // This card has no effects at all, so there is nothing a member could write to. The
        // refresh must still return true, which tells that a refresher was found and ran, not that
        // it changed anything.
        bare->OvCardPlayMethod = {true, {}, m, "1;1", false};
        // The casts give both entries the same type; without them the list's element type could
        // not be deduced from a pointer and nullptr.
        for (Creature* owner : {static_cast<Creature*>(player), static_cast<Creature*>(nullptr)}) {
            EXPECT_TRUE(bare->DealOvCardRefresh(owner)) << m;
            bare->DealOvCardRefreshOnDrawMe(owner);
            bare->DealOvCardRefreshOnDiscardMe(owner);
            // Has an attack preview but no property change, so members that alter a property meet
            // an effect without one.
            auto full = Card(m, "1;1", 3);
            full->DealOvCardRefresh(owner);
            // Follows a completed refresh, so a member's taking back of its earlier change is
            // exercised too, both with and without an owner.
            full->ResetAndDealOvCardRefresh(owner);
        }
    }
    MakeFightCurrent(nullptr);
    // The barest case of all: neither fight nor owner, and an empty parameter text that leaves
    // each member on its defaults.
    for (const char* m : members) EXPECT_TRUE(Card(m, "", 3)->DealOvCardRefresh(nullptr)) << m;
}
