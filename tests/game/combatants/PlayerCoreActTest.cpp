// The player's card play on the small test fight, with the hand stood in by a selection list:
// the placeable zone, the click's refusals (nothing paid, nothing moved, the zone kept), the
// payment of action points and threat, the round records and the order of the play's events.
#include <gtest/gtest.h>

#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/core/EventManager.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

CardPtr Card(const std::string& key, ECardMainType type = ECardMainType::Attack, int cost = 1) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    c->Base.APCostVal = cost;
    auto& ov = c->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    ov.IsOverrideActEffectContainer = true;
    ov.ActionEffectContainerType = EActionEffectContainerType::TargetPos;
    auto hit = std::make_shared<EffectsUtilToActor>();
    hit->AttPreview = AttEffPreview{};
    hit->AttPreview->DamageConstVal = 2;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(hit);
    c->TriggerAndRunList.push_back(g);
    return c;
}

class PlayerCoreActTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartPlayerTurn();
        player->ActionPointCurr = 3;
        PlayerHooks::SelectedCardDefines = [this] { return selected; };
        PlayerHooks::HandCards = [this] { return hand; };
        PlayerHooks::ShowHandTip = [this](const std::string& key, float s) { tips.push_back({key, s}); };
        PlayerHooks::ExecuteCards = [this](ActReleasePosPreview& p) {
            ++executed;
            for (const auto& c : p.ToRunCards)
                if (c->Base.AddAPCostAfterUseInStage) {
                    ++c->Base.APCostVal;
                    if (c->Base.IsUseThreat) ++c->Base.ThreatVal;
                }
        };
        for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
            EventManager::StartListening(e, EventCallback(this, e, [this, e] { events.push_back(e); }));
    }
    void TearDown() override {
        for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
            EventManager::StopListening(e, EventCallback(this, e, nullptr));
        PlayerFixture::TearDown();
    }
    // Selects the cards as the hand would and clicks the cell (hovered first).
    void Select(std::vector<CardPtr> cards) {
        selected = std::move(cards);
        player->ChooseActionMode(!selected.empty(), false);
        player->GetReadyToDoCoreAct();
    }
    void Click(Crdnt at) {
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
        HighlightSliceV3* s = player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(at);
        ASSERT_TRUE(s);
        player->OnHoverCoreActPlacableDo(s);
        player->OnClickCoreActPlacableDo(s);
    }
    // A refused click: only LastCoreActPlacableAt moved.
    void ExpectRefused(Crdnt at, int ap) {
        EXPECT_EQ(executed, 0);
        EXPECT_EQ(player->ActionPointCurr, ap);
        EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl);
        EXPECT_TRUE(player->PlayedCardsThisTurn.empty());
        EXPECT_EQ(player->CardsFlyCountThisTurn(), 0);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(player->LastCoreActPlacableAt, at);
    }

    std::vector<CardPtr> selected, hand;
    std::vector<std::pair<std::string, float>> tips;
    std::vector<std::string> events;
    int executed = 0;
};

TEST_F(PlayerCoreActTest, TwoAttacksPayTwoPointsAndTheGrowingCardCostsTwoNextInTheEventOrder) {
    auto a = Card("a"), b = Card("b");
    b->Base.AddAPCostAfterUseInStage = true;
    Select({a, b});
    EXPECT_TRUE(player->IsInPlacableHLZone(enemyA->Crdnt));
    Click(enemyA->Crdnt);
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(player->ActionPointCurr, 1);
    EXPECT_EQ(b->GetAPCostRuntime(player->ActionPointCurr), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"}));
    EXPECT_EQ(player->PlayedCardsThisTurn, (std::vector<CardPtr>{a, b}));
    EXPECT_EQ(player->LastPlayedCards, (std::vector<CardPtr>{a, b}));
    EXPECT_EQ(player->CardsFlyCountThisTurn(), 1);
    EXPECT_TRUE(player->RoundThatAttCardsPlay.count(rounds->RoundNum));
    EXPECT_FALSE(player->RoundThatMultiAttCardsPlay.count(rounds->RoundNum));
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl);
}

TEST_F(PlayerCoreActTest, ThreeAttacksMarkBothRoundSets) {
    Select({Card("a", ECardMainType::Attack, 0), Card("b", ECardMainType::Attack, 0),
            Card("c", ECardMainType::Attack, 0)});
    Click(enemyA->Crdnt);
    EXPECT_TRUE(player->RoundThatAttCardsPlay.count(rounds->RoundNum));
    EXPECT_TRUE(player->RoundThatMultiAttCardsPlay.count(rounds->RoundNum));
    EXPECT_TRUE(player->RoundThatAttRun.count(rounds->RoundNum));
}

TEST_F(PlayerCoreActTest, ATricksterThreatCardAddsItsThreatPaysNoPointsAndGrows) {
    player->AttachClassCtrls("Trickster", "Trickster_FS");
    auto t = Card("t");
    t->Base.IsUseThreat = true;
    t->Base.ThreatVal = 2;
    t->Base.AddAPCostAfterUseInStage = true;
    Select({t});
    Click(enemyA->Crdnt);
    EXPECT_EQ(player->TricksterCtrl->GetThreat(), 2);
    EXPECT_EQ(t->Base.ThreatVal, 3);
    EXPECT_EQ(player->ActionPointCurr, 3);
}

TEST_F(PlayerCoreActTest, ATacticsPlayUnderNoThreatLeavesTheThreat) {
    player->AttachClassCtrls("Trickster", "Trickster_FS");
    life::Give(player->LogicHSMgr.get(), "hs_lgc_sklNoThreat", 1);
    ASSERT_TRUE(player->LogicHSMgr->IsHoldingThisState("hs_lgc_sklNoThreat"));
    auto t = Card("t", ECardMainType::Tactics);
    t->Base.IsUseThreat = true;
    t->Base.ThreatVal = 2;
    EXPECT_EQ(player->GetTotalThreatOfCards({t}), 0);
    auto att = Card("att");
    att->Base.IsUseThreat = true;
    att->Base.ThreatVal = 2;
    EXPECT_EQ(player->GetTotalThreatOfCards({att}), 2);
}

TEST_F(PlayerCoreActTest, RefusalsShowTheirTipAndMoveNothing) {
    // Cannot act.
    player->CanDoCoreAct = false;
    Select({Card("a")});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (std::pair<std::string, float>{"ui_tips_canNotDoCoreAct", 1.0f}));
    player->CanDoCoreAct = true;

    // Short of points: refused before anything flies.
    tips.clear();
    Select({Card("a", ECardMainType::Attack, 2), Card("b", ECardMainType::Attack, 2)});
    Click(enemyB->Crdnt);
    ExpectRefused(enemyB->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "ui_tips_canNotDoCoreAct");

    // An attack on an empty cell: silent.
    tips.clear();
    Select({Card("a")});
    Click({0, 0});
    ExpectRefused({0, 0}, 3);
    EXPECT_TRUE(tips.empty());
}

TEST_F(PlayerCoreActTest, AnImmortalOnlyTargetIsRefused) {
    enemyA->IsImmortal = true;
    int floated = 0;
    MapFeedbackHooks::ShowTextTip = [&](const std::string&, eng::Vec2, eng::Color) { ++floated; };
    Select({Card("a")});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    EXPECT_EQ(floated, 1);
    MapFeedbackHooks::ShowTextTip = nullptr;
}

TEST_F(PlayerCoreActTest, WithShameTheChargeRunFacesTheTargetRules) {
    auto charge = Card("pc_c1_chargeRun");
    charge->Base.IgnoreRlsDetect = true;
    Select({charge});
    Click({0, 0});  // no shame: the release rules are skipped and the play runs
    EXPECT_EQ(executed, 1);

    executed = 0;
    events.clear();
    player->PlayedCardsThisTurn.clear();
    player->cardsFlyCountThisTurn = 0;
    player->ActionPointCurr = 3;
    hand = {Card("spc_shame")};
    Select({charge});
    Click({0, 0});
    ExpectRefused({0, 0}, 3);
}

TEST_F(PlayerCoreActTest, TheEndOfThePlayComesOnceTheStageIsIdleAndChoosesTheModeAgain) {
    int refreshed = 0;
    PlayerHooks::RefreshPlayerTodoAct = [&] { ++refreshed; };
    Select({Card("a")});
    Click(enemyA->Crdnt);
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(FramesUntil([&] { return refreshed > 0; }, 240));
    EXPECT_EQ(refreshed, 1);
}

}  // namespace

namespace {

TEST_F(PlayerCoreActTest, TheFirstRoundWithNoCardPlayRefusesEveryPlayAndALaterRoundAllowsIt) {
    NextFightEffectRuntime nfe;
    nfe.NFEDefine.NameKey = "nfe_n_round1NoCardPlay";
    sess->NextFightEffectsList.push_back(nfe);
    ASSERT_EQ(rounds->RoundNum, 1);
    Select({Card("a")});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (std::pair<std::string, float>{"nfe_n_round1NoCardPlay", 1.0f}));

    rounds->RoundNum = 2;
    Click(enemyA->Crdnt);
    EXPECT_EQ(executed, 1);
}

}  // namespace
