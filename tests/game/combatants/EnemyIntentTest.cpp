// The enemy's intent display on the small test fight: the plan's zone over every cell the enemy
// can stand on when it acts, the cells it can walk into marked apart, the buff zones, the hover
// rules by round step, and the warning area that colours the plan's value.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/PlayerHooks.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/support/FightFixture.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

CardPtr Card(ECardMainType type) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = "plan";
    c->Base.MainType = type;
    return c;
}

class EnemyIntentTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        for (Creature* c : {static_cast<Creature*>(player), static_cast<Creature*>(enemyA)}) {
            c->HPMax = c->HPCurr = 20;
            c->RefreshOnPlayStart();
        }
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
        rounds->CheckAndInit();
        // The enemy at (6, 2) walks one cell.
        map->TransOnFloorThing(enemyA, {6, 2});
        enemyA->WalkStepPoint = 1;
        enemyA->ToRunCard = Card(ECardMainType::Attack);
    }
    void TearDown() override {
        PlayerRunServices::Use(nullptr);
        FightFixture::TearDown();
    }
    static void Give(Creature* c, const std::string& key) {
        ASSERT_TRUE(c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->defineConf);
        auto hs = std::make_shared<HoldingState>();
        hs->Define = std::make_shared<HoldingStateDefine>();
        hs->Define->InfoBase.NameKey = key;
        c->ActBuffDebuffHSMgr->AddState(hs);
        ASSERT_TRUE(c->IsHoldingActBuffDebuff(key));
    }
    static std::vector<std::string> SliceNames(const EnemyIntent::HLList& list) {
        std::vector<std::string> out;
        for (auto& i : list) out.push_back(i.SliceName);
        return out;
    }
    static std::vector<Crdnt> Cells(const EnemyIntent::HLList& list) {
        std::vector<Crdnt> out;
        for (auto& i : list) out.push_back(i.Crdnt);
        return out;
    }
    FTRoundCtrl* rounds = nullptr;
};

TEST_F(EnemyIntentTest, ADizzyOrFrozenEnemyShowsNothing) {
    for (const char* key : {"hs_actDebuff_dizzy", "hs_actDebuff_freeze"}) {
        enemyA->ActBuffDebuffHSMgr->ForceCleanAll(true);
        Give(enemyA, key);
        EXPECT_FALSE(EnemyIntent::GetToRunHighlightZone(*enemyA)) << key;
        EXPECT_TRUE(enemyA->WarningAreaForPlayer()->empty()) << key;
    }
}

TEST_F(EnemyIntentTest, AnAttacksWalkableCellsAreWarnedANonAttacksAreNot) {
    const std::vector<Crdnt> stand = EnemyIntent::StandCellsForNextAct(*enemyA);
    auto list = EnemyIntent::GetActionHLInfoList(*enemyA, false);
    ASSERT_TRUE(list && !list->empty());
    int warned = 0;
    for (auto& i : *list) {
        const bool walkable = std::find(stand.begin(), stand.end(), i.Crdnt) != stand.end();
        EXPECT_EQ(i.SliceName, walkable ? "WalkableWarn" : "EnemyPreview_Att") << i.Crdnt.x << "," << i.Crdnt.y;
        warned += walkable;
    }
    EXPECT_GT(warned, 0);
    // The warning area is the same cells.
    EXPECT_EQ(*enemyA->WarningAreaForPlayer(), Cells(*list));

    enemyA->ToRunCard = Card(ECardMainType::DefRegenImprove);
    list = EnemyIntent::GetActionHLInfoList(*enemyA, false);
    ASSERT_TRUE(list && !list->empty());
    for (auto& n : SliceNames(*list)) EXPECT_EQ(n, "EnemyPreview_NoneAtt");
    // A defence plan warns nowhere: the value stays white wherever the player stands.
    EXPECT_TRUE(enemyA->WarningAreaForPlayer()->empty());
    EXPECT_EQ(EnemyIntent::PlanValueColor(*enemyA), eng::Color::White());
}

TEST_F(EnemyIntentTest, ThePlanValueTurnsOrangeInsideTheWarningArea) {
    map->TransOnFloorThing(player, {4, 2});
    EXPECT_EQ(EnemyIntent::PlanValueColor(*enemyA), (eng::Color{1, 171 / 255.0f, 121 / 255.0f, 1}));
    map->TransOnFloorThing(player, {1, 1});
    EXPECT_EQ(EnemyIntent::PlanValueColor(*enemyA), eng::Color::White());
}

// The head display asks only whether one cell is warned, and stops looking once it is found:
// the answer agrees with the whole area on every cell, for the default zone and for lines that
// release at their ends (the player's cell among those the lines pass).
TEST_F(EnemyIntentTest, TheWarnedCellQuestionAgreesWithTheWholeArea) {
    CardPtr lines = Card(ECardMainType::Attack);
    auto& ov = lines->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::ProjectileLines;
    ov.PlaceZoneParams.Length = 4;
    ov.IsOverrideReleaseZone = true;
    ov.ReleaseZoneParams.ReleaseZoneMethod = ReleaseZoneParamsDefine::EReleaseZoneMethod::RelToPlacePos;
    ov.ReleaseZoneParams.PlacePosRelStyle = ReleaseZoneParamsDefine::EPlacePosRelStyle::ProjectileEndOKPos;
    // A teammate ends the left line, where it releases.
    map->TransOnFloorThing(enemyB, {3, 2});
    size_t linesWarned = 0;
    for (const CardPtr& plan : {Card(ECardMainType::Attack), lines, Card(ECardMainType::DefRegenImprove)})
        for (Crdnt playerAt : {Crdnt{4, 2}, Crdnt{6, 5}, Crdnt{1, 1}}) {
            enemyA->ToRunCard = plan;
            map->TransOnFloorThing(player, playerAt);
            const std::vector<Crdnt> area = *enemyA->WarningAreaForPlayer();
            if (plan == lines) linesWarned += area.size();
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y) {
                    const bool inArea = std::find(area.begin(), area.end(), Crdnt{x, y}) != area.end();
                    EXPECT_EQ(EnemyIntent::IsInWarningArea(*enemyA, {x, y}), inArea)
                        << static_cast<int>(plan->Base.MainType) << " player " << playerAt.x << "," << playerAt.y << " cell " << x
                        << "," << y;
                }
        }
    EXPECT_GT(linesWarned, 0u);
}

TEST_F(EnemyIntentTest, HiddenPlansLeaveOnlyTheColdBuffZone) {
    Give(player, "hs_actDebuff_hidePlan");
    Give(enemyA, "hs_actBuff_coldInRange");
    map->TransOnFloorThing(enemyA, {4, 4});
    enemyA->ShowHighlightActionZone();
    EXPECT_FALSE(enemyA->actionHLZoneCtrl);
    ASSERT_TRUE(enemyA->actionHLZoneCtrl2);
    const auto infos = enemyA->actionHLZoneCtrl2->GetAllInfoInSlices();
    EXPECT_EQ(infos.size(), 13u);
    for (auto& n : SliceNames(infos)) EXPECT_EQ(n, "InCrossAddAtt");
    enemyA->OnHoverLeaveDo();
    EXPECT_FALSE(enemyA->actionHLZoneCtrl2);
}

TEST_F(EnemyIntentTest, OutsideThePlayerStepAHoverShowsNothingButForTheTutorial) {
    rounds->GoStep("FTRoundStepEnemyStep", false);
    enemyA->OnHoverDo();
    EXPECT_FALSE(enemyA->actionHLZoneCtrl);
    struct HoverStep final : PlayerRunServices {
        bool IsTutorialTipRightClickEnemy() override { return true; }
    } hoverStep;
    PlayerRunServices::Use(&hoverStep);
    enemyA->OnHoverDo();
    EXPECT_TRUE(enemyA->actionHLZoneCtrl);
    // A second hover without a hover end changes nothing.
    HSV3ZoneCtrl* first = enemyA->actionHLZoneCtrl.Get();
    enemyA->OnHoverDo();
    EXPECT_EQ(enemyA->actionHLZoneCtrl.Get(), first);
    enemyA->OnHoverLeaveDo();
    EXPECT_FALSE(enemyA->actionHLZoneCtrl);
}
}  // namespace
