// The player's previews of a selection: the summed total with its percent additions, fury and
// guts; the step-attack bonus; the pull and charge extras on the previewed creatures; the cost
// previews of the action-point bar and the threat display.
#include <gtest/gtest.h>

#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

CardPtr Card(const std::string& key, int damage, ECardMainType type = ECardMainType::Attack) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    c->Base.APCostVal = 1;
    auto hit = std::make_shared<EffectsUtilToActor>();
    hit->AttPreview = AttEffPreview{};
    hit->AttPreview->DamageConstVal = damage;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(hit);
    c->TriggerAndRunList.push_back(g);
    return c;
}

class PlayerPreviewTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartPlayerTurn();
        player->ChooseActionMode(true, false);
        PlayerHooks::SelectedCardDefines = [this] { return selected; };
        PlayerHooks::ShowPropPreview = [this](Creature* c, int hp, int def, bool die) {
            shown.push_back({c, hp, def, die});
        };
    }
    // A fresh enemy of 50 HP and no defence on that cell.
    Enemy* EnemyAt(Crdnt at) {
        auto* e = Thing<Enemy>("Target" + std::to_string(at.x) + std::to_string(at.y), at);
        e->HPMax = e->HPCurr = 50;
        e->DefenseVal = 0;
        return e;
    }
    // The HP change shown on that creature by the last preview.
    std::optional<int> ShownHP(Creature* c) const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->who == c) return it->hp;
        return std::nullopt;
    }
    void Preview(const std::vector<Crdnt>& cells) {
        shown.clear();
        player->DetectCreatureToShowCorePropChangeTips(cells);
        player->ShowAllCorePropPreview();
    }

    struct Shown {
        Creature* who;
        int hp, def;
        bool die;
    };
    std::vector<CardPtr> selected;
    std::vector<Shown> shown;
};

TEST_F(PlayerPreviewTest, PercentAdditionsRoundHalfToEvenAndFuryCountsOnlyForAnAttackFirst) {
    struct Case {
        int damage, vip, clear;
    };
    for (const Case& c : {Case{7, 50, 11}, Case{5, 50, 7}, Case{6, 0, 6}}) {
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_vip");
        if (c.vip) life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_vip", c.vip, 1);
        selected = {Card("att", c.damage)};
        EXPECT_EQ(player->GetTotalToShowEffectForActor().ClearDamageVal, c.clear) << c.damage << " + " << c.vip;
    }
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_vip");

    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", 3, 1);
    selected = {Card("att", 2)};
    auto total = player->GetTotalToShowEffectForActor();
    EXPECT_EQ(total.BuffAngerDmgAdd, 3);
    EXPECT_EQ(total.ClearDamageVal, 5);
    auto rec = player->GetToTargetActorEffPreviewBySelectedCards();
    EXPECT_TRUE(std::any_of(rec->TriggerAndEffects.begin(), rec->TriggerAndEffects.end(),
                            [](const auto& g) { return g->EffectFrom == EEffectFrom::BuffAnger; }));
    selected = {Card("tac", 0, ECardMainType::Tactics), Card("att", 2)};
    total = player->GetTotalToShowEffectForActor();
    EXPECT_EQ(total.BuffAngerDmgAdd, 0);
    EXPECT_EQ(total.ClearDamageVal, 2);
}

TEST_F(PlayerPreviewTest, StepsWalkedSinceTheLastPlayAddToAnAttack) {
    life::Give(player->LogicHSMgr.get(), "hs_lgc_stepAddAtt", 2, 1);
    player->stepCntFromLastCardPlay = 2;
    player->stepCntFromLastCardPlayCache = 1;
    selected = {Card("tac", 0, ECardMainType::Tactics)};
    EXPECT_TRUE(player->GetExtraEffFromLogicHS().empty());
    selected = {Card("att", 4)};
    auto bonus = player->GetExtraEffFromLogicHS();
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus.front()->AttPreview->DamageConstVal, 6);
    EXPECT_EQ(player->GetTotalToShowEffectForActor().ClearDamageVal, 10);

    // What the total shows is what the hovered play runs: the bonus rides the release preview.
    auto& ov = selected.front()->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    player->GetReadyToDoCoreAct();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    player->OnHoverCoreActPlacableDo(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(enemyA->Crdnt));
    ASSERT_TRUE(player->lastReleasePosPreview);
    const auto& extra = player->lastReleasePosPreview->ExtraToTargetEffects;
    EXPECT_TRUE(std::any_of(extra.begin(), extra.end(),
                            [](const auto& e) { return e && e->AttPreview && e->AttPreview->DamageConstVal == 6; }));
}

TEST_F(PlayerPreviewTest, TheHerosGutsBurstAtTen) {
    sess->CharactorNameKey = "Warrior_Hero";
    for (auto [held, burst] : {std::pair{8, true}, std::pair{7, false}}) {
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_guts");
        life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_guts", 1, held);
        auto card = Card("att", 2);
        card->TriggerAndRunList.front()->EffectsToActor.push_back(life::State("hs_actBuff_guts", 2));
        selected = {card};
        EXPECT_EQ(player->GetTotalToShowEffectForActor().GutsBurst, burst) << held;
    }
}

TEST_F(PlayerPreviewTest, APullAddsItsShareOfTheDamagePerCellAndTheArtifactAtLeastTen) {
    auto pull = Card("pc_c1_pullAtt", 4);
    pull->TriggerAndRunList.front()->EffectsToActor.front()->ActSeriesToRun =
        CommClassWithStrParamsConf{"AAS_PullToExecutor", "1;0.2;x;50"};
    selected = {pull};
    Enemy* far = EnemyAt({3, 5});
    Enemy* near = EnemyAt({3, 4});
    Preview({far->Crdnt, near->Crdnt});
    EXPECT_EQ(ShownHP(far), -6);   // 4 + round(2) x 1
    EXPECT_EQ(ShownHP(near), -5);  // 4 + 0, shown as 1
    EXPECT_TRUE(player->GetTotalToShowEffectForActor().WithUncertainDamage);
    artifacts.push_back("la_leastBeBlowAwayAtt");
    Preview({far->Crdnt});
    EXPECT_EQ(ShownHP(far), -14);  // 4 + 10 x 1
}

TEST_F(PlayerPreviewTest, AChargeAddsItsDamagePerCellToEachCreatureAlone) {
    auto charge = Card("pc_c1_chargeRun", 2);
    charge->OvCardPlayMethod.ASWithActContainerToTarget = CommClassWithStrParamsConf{"AAS_MvAP_ChargeMoveAttack", "2"};
    selected = {charge};
    Enemy* two = EnemyAt({3, 5});
    Enemy* four = EnemyAt({3, 7});
    Preview({two->Crdnt, four->Crdnt});
    EXPECT_EQ(ShownHP(two), -4);   // 2 + 2 x 1
    EXPECT_EQ(ShownHP(four), -8);  // 2 + 2 x 3
    player->CancelAllCorePropPreview();
    EXPECT_TRUE(player->toShowCorePropPreviewActors.empty());
}

TEST_F(PlayerPreviewTest, TheCostPreviewsShowThePointsAndTheThreatTheSelectionWouldTake) {
    std::vector<int> ap;
    std::vector<std::tuple<int, bool, int, bool>> threat;
    PlayerHooks::PreviewAPCost = [&](int cost) { ap.push_back(cost); };
    PlayerHooks::PreviewThreat = [&](int t, bool on, int change, bool changeOn) {
        threat.emplace_back(t, on, change, changeOn);
    };
    auto two = Card("two", 1);
    two->Base.APCostVal = 2;
    selected = {Card("one", 1), two};
    player->RefreshAPCostPreview();
    selected.clear();
    player->RefreshAPCostPreview();
    EXPECT_EQ(ap, (std::vector<int>{3, 0}));
    EXPECT_TRUE(threat.empty());

    player->AttachClassCtrls("Trickster", "Trickster_FS");
    ASSERT_TRUE(player->TricksterCtrl);
    player->TricksterCtrl->AddThreat(2);
    auto hot = Card("hot", 1);
    hot->Base.IsUseThreat = true;
    hot->Base.ThreatVal = 2;
    selected = {hot};
    player->RefreshAPCostPreview();
    selected.clear();
    player->RefreshAPCostPreview();
    EXPECT_EQ(threat, (std::vector<std::tuple<int, bool, int, bool>>{{2, false, 2, true}, {2, false, 0, false}}));
}

}  // namespace
