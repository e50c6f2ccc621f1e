// The usable filters, made by name the way the hand and the item bar make them.
#include "CardRefreshFixture.h"
#include "engine/services/Localization.h"
#include "game/cards/CardUsableFilters.h"
#include "game/floor_things/OFTStar.h"
#include "support/GameCtrlTap.h"
#include "support/CurrentFight.h"
#include "game/run/GameSessionData.h"

// Adds to the card fixture what a filter check needs: a call that builds a fresh context for each
// question, and two makers for cards of a given type or effect text. The tests change hand,
// selected, drawPile or starshield first and then ask.
class UsableFilters : public CardRefreshFixture {
public:
    // Asks the filter with the player as owner and, unless it is an item's use, the hand.
    bool Ask(const std::string& filter, const CardPtr& card, bool fromItem = false) {
        auto f = ObjectMaker::MakeObjectByName<CardUsableFilter>(filter);
        EXPECT_NE(f, nullptr) << filter;
        // EXPECT only records the failure and goes on, so this return keeps a null filter from
        // being called. ASSERT is not possible here because the function returns a value.
        if (!f) return false;
        CardUsableFilter::ContextParams ctx;
        ctx.CardOwner = player;
        if (!fromItem) ctx.AllCardsInHand = hand;
        const bool ok = f->CanUseThisCard(card.get(), ctx);
        // Taken over whatever the answer is, so a test can check the tip after a pass as well as
        // after a refusal.
        lastTip = ctx.RefErrInfo;
        return ok;
    }
    // Static, so the lambdas in the tables below can call it without a fixture object.
    static CardPtr Of(ECardMainType type) {
        auto c = Card("");
        c->Base.MainType = type;
        return c;
    }
    static CardPtr WithLogicParam(const std::string& text) {
        auto c = Card("");
        First(*c).LogicEffOnActor = CommClassWithStrParamsConf{"LEA_X", text};
        return c;
    }
    std::string lastTip;
};

TEST_F(UsableFilters, HandKindFilters) {
    auto att = Of(ECardMainType::Attack);
    hand = {att};  // the tapped attack card alone
    EXPECT_TRUE(Ask("CUF_OnlyAllAttCard", att));
    // The filter passed and the tip is set all the same, so a filled tip does not mean a refusal.
    EXPECT_EQ(lastTip, eng::Localization::Translate("ui_tips_cardUse_mustAllAttHandCards"));
    EXPECT_FALSE(Ask("CUF_OnlyNoAttCard", att));
    EXPECT_TRUE(Ask("CUF_OnlyNoDefCard", att));
    // One defence card changes both answers: the hand is no longer all attack cards, and no longer
    // free of defence cards.
    hand.push_back(Of(ECardMainType::DefRegenImprove));
    EXPECT_FALSE(Ask("CUF_OnlyAllAttCard", att));
    EXPECT_FALSE(Ask("CUF_OnlyNoDefCard", att));
    hand.clear();
    EXPECT_FALSE(Ask("CUF_OnlyNoAttCard", att));  // an empty hand refuses
    // An item's card: no hand list, always refused.
    for (const char* f : {"CUF_OnlyAllAttCard", "CUF_OnlyNoAttCard", "CUF_OnlyNoDefCard"})
        EXPECT_FALSE(Ask(f, att, true)) << f;
}

TEST_F(UsableFilters, StarComboLeftAfterTheSelection) {
    starshield = CardFightQueries::Starshield{2, 3, 0};
    auto costs1 = Card("");
    // The selected card will use up one combo, so of the 2 on the shield 1 is left. That is enough
    // for the first filter and too little for the one that asks for two.
    First(*costs1).LogicEffOnActor = CommClassWithStrParamsConf{"LEA_CostStarCombo", "1"};
    selected = std::vector{costs1};
    auto tapped = Card("");
    EXPECT_TRUE(Ask("CUF_LeastStarCombo", tapped));
    EXPECT_FALSE(Ask("CUF_Least2StarCombo", tapped));
    EXPECT_EQ(lastTip, eng::Localization::Translate("tip_mustLeastCombo"));
    EXPECT_FALSE(Ask("CUF_MaxStarCombo", tapped));
    // The card costing one combo is still selected, yet the filter passes at 3: it goes by the
    // shield's present combo, not by what the selection would leave.
    starshield->currCombo = 3;
    EXPECT_TRUE(Ask("CUF_MaxStarCombo", tapped));
    starshield.reset();
    EXPECT_FALSE(Ask("CUF_LeastStarCombo", tapped));
}

TEST_F(UsableFilters, StateAndNumberText) {
    struct Case {
        const char* text;
        int held;  // -1: not held
        bool ok;
        bool warns;
    };
    // Holding exactly the 3 asked for is enough. A text with a missing number, a third part or a
    // number that cannot be read is refused although 5 is held.
    const Case cases[] = {
        {"hs_actBuff_test;3", 3, true, false},   {"hs_actBuff_test;3", 2, false, false},
        {"hs_actBuff_test;3", -1, false, false}, {"hs_actBuff_test", 5, false, true},
        {"hs_actBuff_test;3;1", 5, false, true}, {"hs_actBuff_test;x", 5, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.held >= 0) life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_test", c.held);
        EXPECT_EQ(Ask("CUF_EnoughHSEffvalToCost", WithLogicParam(c.text)), c.ok) << c.text << " " << c.held;
        // Only a malformed text is logged. Holding too little, or not holding the state, is an
        // ordinary refusal and stays silent.
        EXPECT_EQ(log.Has("CUF_EnoughHSEffvalToCost"), c.warns) << c.text;
        EXPECT_EQ(lastTip, eng::Localization::Translate("ui_tip_canNotPlayThisCard"));
        TearDown();
    }
    SetUp();
}

TEST_F(UsableFilters, MoneyNeedsANumberOnTheCard) {
    GameSessionData sess;
    sess.Money = 30;
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    // Having exactly the price is enough: 30 pays for 30, but not for 31.
    EXPECT_TRUE(Ask("CUF_EnoughMoney", WithLogicParam("30")));
    EXPECT_FALSE(Ask("CUF_EnoughMoney", WithLogicParam("31")));
    EXPECT_FALSE(Ask("CUF_EnoughMoney", Card("")));  // the card lacks the number
    EXPECT_TRUE(log.Has("CUF_EnoughMoney"));
    // Removes the lambda that refers to the local sess, and also sets up the last case: without a
    // session even a price of 1 is refused.
    TestGameCtrl().GetSessionData = nullptr;
    EXPECT_FALSE(Ask("CUF_EnoughMoney", WithLogicParam("1")));
}

// Each filter is asked twice in the same fight, before and after one change. The first refusal
// proves that this change, and nothing in the starting fight, makes the filter pass.
TEST_F(UsableFilters, FightConditions) {
    auto card = Card("");
    struct Case {
        const char* filter;
        std::function<void(UsableFilters&)> allow;  // makes the condition hold
    };
    const std::vector<Case> cases = {
        {"CUF_AdjacentEnemy",
         [](auto& t) {
             // Next to the player, who stands at {3, 3}.
             t.template Thing<Enemy>("EnemyC", {3, 2});
         }},
        {"CUF_AnyaAssCardInDrawPile",
         [](auto& t) {
             auto c = Card("");
             // The card keeps its default main type; the name key is what the filter finds in the
             // draw pile.
             c->Base.LocNameKey = "pc_c3_att_assassinate";
             t.drawPile = std::vector{c};
         }},
        {"CUF_AnyOffenseCardInDrawPile", [](auto& t) { t.drawPile = std::vector{Of(ECardMainType::Attack)}; }},
        {"CUF_AnyStarLight",
         [](auto& t) {
             // The star lies far from the player, because this filter asks only whether there is
             // one. The next row needs it on the player's own cell.
             t.template Thing<OFTStar>("Star", {0, 0});
         }},
        {"CUF_InStarLight",
         [](auto& t) {
             t.template Thing<OFTStar>("Star", {3, 3});
         }},
        {"CUF_EnemyHasIndMark",
         [](auto& t) { life::Give(t.enemyA->ActBuffDebuffHSMgr.get(), "hs_actDebuff_inductiveMarking", 1); }},
        {"CUF_EnemyOrContainerInRange",
         [](auto& t) { life::Give(t.enemyB->ActBuffDebuffHSMgr.get(), "hs_actDebuff_inductiveMarking", 1); }},
        {"CUF_HaveDef", [](auto& t) { t.player->DefenseVal = 1; }},
        {"CUF_WithDefVal", [](auto& t) { t.player->DefenseVal = 1; }},
        {"CUF_ThreatOverheat",
         [](auto& t) { t.fight.trickster = CardFightQueries::Trickster{5, 5}; }},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_FALSE(Ask(c.filter, card)) << c.filter;
        c.allow(*this);
        EXPECT_TRUE(Ask(c.filter, card)) << c.filter;
        TearDown();
    }
    SetUp();
}

TEST_F(UsableFilters, StatesNotHeld) {
    const std::pair<const char*, const char*> cases[] = {
        {"CUF_NotHaveBuffDmgTransfer", "hs_actBuff_damageTransfer"},
        {"CUF_NotHaveBuffHuntZone", "hs_actBuff_huntZone"},
        {"CUF_NotHaveSneakBuff", "hs_actBuff_sneak"},
    };
    for (auto [filter, key] : cases) {
        auto card = Card("");
        EXPECT_TRUE(Ask(filter, card)) << filter;
        // The states pile up on one player, as no new fight is built between rows. That does no
        // harm, since each filter looks for its own key and still passes first.
        life::Give(player->ActBuffDebuffHSMgr.get(), key, 1, 2);
        EXPECT_FALSE(Ask(filter, card)) << filter;
    }
    // Not holding the state is not enough by itself: with no fight the same filter that passed
    // above refuses.
    MakeFightCurrent(nullptr);
    EXPECT_FALSE(Ask("CUF_NotHaveSneakBuff", Card("")));  // no player
}

// Every filter is made by name; with no fight, owner or hand it refuses and still names its tip.
TEST_F(UsableFilters, TheFamilyIsMadeByNameAndRefusesWithoutAFight) {
    const char* filters[] = {
        "CUF_AdjacentEnemy",
        "CUF_AnyaAssCardInDrawPile",
        "CUF_AnyOffenseCardInDrawPile",
        "CUF_AnyStarLight",
        "CUF_EnemyHasIndMark",
        "CUF_EnemyOrContainerInRange",
        "CUF_EnoughHSEffvalToCost",
        "CUF_EnoughMoney",
        "CUF_HaveDef",
        "CUF_InStarLight",
        "CUF_LeastStarCombo",
        "CUF_Least2StarCombo",
        "CUF_MaxStarCombo",
        "CUF_NotHaveBuffDmgTransfer",
        "CUF_NotHaveBuffHuntZone",
        "CUF_NotHaveSneakBuff",
        "CUF_OnlyAllAttCard",
        "CUF_OnlyNoAttCard",
        "CUF_OnlyNoDefCard",
        "CUF_ThreatOverheat",
        "CUF_WithDefVal",
    };
    // Guards the list itself: a name dropped by mistake would otherwise just go untested.
    EXPECT_EQ(std::size(filters), 21u);
    MakeFightCurrent(nullptr);
    // Clears the fight queries as well, so no filter can get an answer from what the fixture set
    // up.
    CardFightQueries::Reset();
    for (const char* name : filters) {
        auto f = ObjectMaker::MakeObjectByName<CardUsableFilter>(name);
        // Ends the test at the first name that makes no object, before the null pointer is used.
        ASSERT_NE(f, nullptr) << name;
        CardUsableFilter::ContextParams ctx;
        // A default card and a default context, so the filters that read an effect text or a hand
        // must cope with finding none.
        CardV3Define bare;
        EXPECT_FALSE(f->CanUseThisCard(&bare, ctx)) << name;
        EXPECT_FALSE(ctx.RefErrInfo.empty()) << name;
    }
}
