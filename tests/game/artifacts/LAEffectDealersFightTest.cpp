// The later artifact dealers that act on the grid: the current between charging piles and the
// reaper, on the small fight of FightFixture.
#include <algorithm>

#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/behaviour_series/AAS_Swoops.h"
#include "game/cards/CardPlayTables.h"
#include "game/cards/CardV3Define.h"
#include "game/core/EventManager.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/CreatureRecords.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/core/GridMapUtils.h"
#include "game/holding_states/ActDealerSupport.h"
#include "game/run/GameSessionData.h"
#include "support/GameCtrlTap.h"
#include "support/LogCapture.h"

namespace {
// Counts the flashes whatever artifact they are for. The dealers' visible sign of having acted is
// the icon, so the tests read this number as "did it act, and how often".
class IconTap : public LegendArtifactHooks {
public:
    int flashes = 0;
    void PlayEffectAnim(const std::string&) override { ++flashes; }
};

class LAEffectDealersFightTest : public ActDealerFixture {
protected:
    void SetUp() override {
        ActDealerFixture::SetUp();
        RegisterArtifactDealerTables();
        // The hooks hold a pointer to a member of this fixture, so TearDown has to clear it before
        // the fixture is destroyed.
        LegendArtifactHooks::Use(&icons);
        owner = std::make_shared<LegendArtifactDefine>();
        owner->Key = "la_test";
    }
    void TearDown() override {
        LegendArtifactHooks::Use(nullptr);
        ActDealerFixture::TearDown();
    }
    // One fresh dealer run for the test's artifact; the icons it flashed.
    int Run(const std::string& cls, int intParam) {
        Param3Types p;
        p.IntParam = intParam;
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>(cls, p);
        EXPECT_TRUE(dealer) << cls;
        // EXPECT_TRUE does not leave the function, and ASSERT cannot be used in one that returns a
        // value, so a class that could not be made ends the run here.
        if (!dealer) return 0;
        dealer->Owner = owner;
        const int before = icons.flashes;
        dealer->RunEffects();
        return icons.flashes - before;
    }
    // Adds the enemy card that the current plays. No damage is set on it: the current's test
    // expects the dealer's IntParam in the executed cards. The landing slash test clones this card
    // as a starting point.
    void AddLineCard() {
        auto card = std::make_shared<CardV3Define>();
        card->Base.LocNameKey = "ec_lightningLine";
        auto entry = std::make_shared<CardV3Def_TriggerAndRun>();
        entry->EffectsToActor.push_back(std::make_shared<EffectsUtilToActor>());
        card->TriggerAndRunList.push_back(entry);
        card->OvActContainerAndZones.IsOverridePlaceZone = true;
        card->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle(102);
        card->OvActContainerAndZones.PlaceZoneParams.Offset = 1;
        card->OvActContainerAndZones.PlaceZoneParams.Length = 1;
        AddEnemyCard(card);
    }
    // Sorted by x and then y, so that the comparisons do not depend on the order in which the
    // cells were struck.
    std::vector<Crdnt> CurrentCells() const {
        std::vector<Crdnt> out;
        for (const auto& p : executed) out.push_back(p.ReleaseAtCrdnt);
        std::sort(out.begin(), out.end(), [](Crdnt a, Crdnt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return out;
    }

    IconTap icons;
    std::shared_ptr<LegendArtifactDefine> owner;
};
}  // namespace

TEST_F(LAEffectDealersFightTest, TheCurrentRunsBetweenPilesInOneLineAndNeverOnAPile) {
    // Without the line card nothing is struck beyond the set.
    Thing<OFTChargingPile>("PileA", {1, 3});
    Thing<OFTChargingPile>("PileB", {5, 3});
    Frames(1);
    EXPECT_EQ(Run("LAE_ElecCurrentOfCP", 3), 0);
    EXPECT_TRUE(executed.empty());

    AddLineCard();
    EXPECT_EQ(Run("LAE_ElecCurrentOfCP", 3), 1);
    // The piles stand at x 1 and x 5 of row 3, which leaves 2, 3 and 4 between them. The end cells
    // are not struck, and the whole current flashes one icon.
    EXPECT_EQ(CurrentCells(), (std::vector<Crdnt>{{2, 3}, {3, 3}, {4, 3}}));
    for (const auto& p : executed) {
        ASSERT_FALSE(p.ToRunCards.empty());
        EXPECT_EQ(p.ToRunCards.front()->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview->DamageConstVal, 3);
    }

    // The list grows over the whole test; without clearing it the three cells of the first current
    // would still be in the next comparison.
    executed.clear();
    Thing<OFTChargingPile>("PileC", {3, 3});
    Frames(1);
    EXPECT_EQ(Run("LAE_ElecCurrentOfCP", 3), 1);
    // The middle pile splits the line into two gaps of one cell. Its own cell drops out, and both
    // gaps together still flash a single icon.
    EXPECT_EQ(CurrentCells(), (std::vector<Crdnt>{{2, 3}, {4, 3}}));
}

TEST_F(LAEffectDealersFightTest, PilesSharingNoLineMakeNoCurrentAndNoIcon) {
    // The line card is present here, so the missing current is due to the layout: (1,1) and (4,5)
    // share neither x nor y.
    AddLineCard();
    Thing<OFTChargingPile>("PileA", {1, 1});
    Thing<OFTChargingPile>("PileB", {4, 5});
    Frames(1);
    EXPECT_EQ(Run("LAE_ElecCurrentOfCP", 3), 0);
    EXPECT_TRUE(executed.empty());
}

TEST_F(LAEffectDealersFightTest, TheReaperTakesALowEnemyThroughArmourButNeverAnImmortalOrHidingOne) {
    RegisterCardPlayComponents();
    plays.Release();
    // HP 3 equals the dealer's IntParam of 3, so the limit itself counts as low. The 20 armour
    // would absorb an ordinary hit of that size.
    enemyA->HPCurr = 3;
    enemyA->DefenseVal = 20;
    enemyB->HPCurr = 3;
    enemyB->IsImmortal = true;
    Enemy* hiding = Spawn("Hiding", {6, 4});
    hiding->HPCurr = 2;
    hiding->IsHidingSomewhere = true;
    Enemy* second = Spawn("Second", {4, 6});
    second->HPCurr = 1;
    // Four enemies are at or below 3 HP and two may be taken. The icon flashes per enemy taken,
    // while the slash sound below is played once for both.
    EXPECT_EQ(Run("LAE_KillEnemyIfLowHP", 3), 2);
    EXPECT_EQ(Count(sounds, "AttMoveSounds/DeathSlash"), 1);
    // Dying takes some frames. The two spared enemies are checked after the others have died, when
    // a kill aimed at them would have had the same time to work.
    EXPECT_TRUE(FramesUntil([&] { return enemyA->HasDead() && second->HasDead(); }, 600));
    EXPECT_FALSE(enemyB->HasDead());
    EXPECT_FALSE(hiding->HasDead());
}

// The chain lightning waits half a second after the play; a creature destroyed by then is skipped,
// the others still chain.
TEST_F(LAEffectDealersFightTest, AChainTargetGoneDuringTheWaitIsSkipped) {
    AddEnemyCard(AttackCard("ec_lightningChain", 1));
    Spawn("NearA", {6, 2});
    Spawn("NearB", {2, 6});
    auto played = std::make_shared<CardV3Define>();
    played->Base.LocNameKey = "pc_c2B_att_chainAttack";
    // Runs one play and its delayed chain, and returns how many releases were executed. With
    // destroyA the first target goes away during the wait.
    auto runWith = [&](bool destroyA) {
        executed.clear();
        player->LastPlayedCards = {played};
        player->lastReleasePosPreview = std::make_shared<ActReleasePosPreview>();
        // One release slice at each enemy's cell makes the last play look like one that hit both.
        for (Enemy* e : {enemyA, enemyB})
            player->lastReleasePosPreview->ReleasePosHLSlices.emplace_back("Release", e->Crdnt);
        Param3Types p;
        p.StrParam = "2";
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>("LAE_MakeElecOnMultiElecCards", p);
        dealer->Owner = owner;
        dealer->RunEffects();
        dealer.reset();  // the wait outlives the dealer
        Frames(6);
        EXPECT_TRUE(executed.empty()) << "struck before the wait ended";
        if (destroyA) eng::Destroy(enemyA->gameObject());
        // The icon flashes when the wait is over, not when RunEffects returns, so it is the signal
        // that the chains have been made and can be counted.
        const int before = icons.flashes;
        EXPECT_TRUE(FramesUntil([&] { return icons.flashes > before; }, 120));
        return executed.size();
    };
    EXPECT_EQ(runWith(false), 2u);
    // This run must come last, since enemyA is destroyed in it and the lambda reads its cell at
    // the start.
    EXPECT_EQ(runWith(true), 1u);
}

// The stun acts at the first HP loss of a fight to an enemy attack: the attacker is dizzy; once a
// loss was counted it does nothing.
TEST_F(LAEffectDealersFightTest, TheFirstEnemyHitOfAFightLeavesThatEnemyDizzy) {
    const auto dizzy = [](Enemy* e) { return e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_dizzy"); };
    // The record names its executor, and that is how the dealer learns whom to stun. Here the loss
    // is not counted yet, so this still is the first hit.
    player->toRcvActEffRecsThisFrame = {Creature::ToReceiveActEffect::CreateEmptyRec(enemyA)};
    Run("LAE_StunEnemy", 0);
    EXPECT_TRUE(dizzy(enemyA));
    EXPECT_FALSE(dizzy(enemyB));
    player->AddHPLoseSourceCnt("HPLoseByEnemyAtt");
    player->toRcvActEffRecsThisFrame = {Creature::ToReceiveActEffect::CreateEmptyRec(enemyB)};
    Run("LAE_StunEnemy", 0);
    EXPECT_FALSE(dizzy(enemyB));
}

TEST_F(LAEffectDealersFightTest, AnEnemySwoopingInOnTheFirstHitIsMarkedToBeDizzyWhereItLands) {
    // Stops the test if there is no series manager, which the next line dereferences.
    ASSERT_TRUE(enemyA->ActSeriesMgr);
    enemyA->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_Swooping>(), enemyA, nullptr);
    player->toRcvActEffRecsThisFrame = {Creature::ToReceiveActEffect::CreateEmptyRec(enemyA)};
    LogCapture log(eng::LogLevel::Warning);
    Run("LAE_StunEnemy", 0);
    EXPECT_EQ(log.Count("LAE_StunEnemy"), 0);
    // The state sits in the logic manager, not in the buff and debuff manager that the previous
    // test asks: the stun is kept for the landing instead of being applied in mid-move.
    EXPECT_TRUE(enemyA->LogicHSMgr->IsHoldingThisState("hs_lgc_dizzOnStepableTile"));
}

TEST_F(LAEffectDealersFightTest, LightningSpiritsAtTheStartTakeOnlyEmptyCellsAndNoMoreThanThereAre) {
    Map64Ctrl* grid = StageCtrl::CurrentMap();
    ASSERT_TRUE(grid);
    // Written in x, then y order, because the spirits found are sorted that way before the
    // comparison.
    const std::vector<Crdnt> left{{0, 0}, {3, 7}, {7, 2}};
    int i = 0;
    for (const Crdnt& c : GridMapUtils::GetFullMapCrdnts()) {
        // Cells that already hold something, such as a creature, get no rock. After the loop the
        // three cells in the list are the only empty ones.
        const auto* things = grid->GetOnFloorThingsByCrdnt(c);
        if ((things && !things->empty()) || std::find(left.begin(), left.end(), c) != left.end()) continue;
        Thing<OFTCanBeHit>("Rock" + std::to_string(i++), c);
    }
    Frames(1);
    // Five spirits are asked for and three cells are free, so three are expected.
    Run("LAE_LightningSpiritOnStart", 5);
    Frames(1);
    std::vector<Crdnt> spirits;
    for (const Crdnt& c : GridMapUtils::GetFullMapCrdnts())
        if (const auto* things = grid->GetOnFloorThingsByCrdnt(c))
            for (OnFloorThing* t : *things)
                if (dynamic_cast<OFTLightningSpirit*>(t)) spirits.push_back(c);
    std::sort(spirits.begin(), spirits.end(), [](Crdnt a, Crdnt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // The list holds an entry for every spirit, not for every cell, so two spirits on one cell
    // would make it too long.
    EXPECT_EQ(spirits, left);
}

TEST_F(LAEffectDealersFightTest, TheLandingSlashDoublesWithBothBoostersOnlyWhenTheStartCellIsSet) {
    GameSessionData sess;
    sess.LAInventory = std::make_shared<LegendArtifactInventory>();
    for (const char* key : {"la_firstIsBetter", "la_firstIsBetter2"}) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        sess.LAInventory->LAList.push_back(la);
    }
    // The lambda refers to the local session, so it is taken away again at the end of the test,
    // before that session is destroyed.
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    AddLineCard();
    // A deep clone, so that the new key and the attack part do not change the line card already in
    // the dictionary.
    auto slash = ObjectMaker::DeepClone(loader->EnemyCardsDict.at("ec_lightningLine"));
    slash->Base.LocNameKey = "nc_crs4_slash";
    slash->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview.emplace();
    AddEnemyCard(slash);
    auto boots = std::make_shared<LegendArtifactDefine>();
    boots->Key = "la_boots";
    boots->DealerStayInStage.ClassName = "LASD_LandingSlash";
    boots->DealerStayInStage.Param.IntParam = 10;
    // Starts the stay dealer, which from now on answers events until FinishStayDealerInStage is
    // called.
    boots->InitAndGetStayDealerInStage();
    auto dealt = [&] {
        EXPECT_FALSE(executed.empty());
        // Keeps back() off an empty list; -1 cannot be mistaken for a damage value the test
        // expects.
        if (executed.empty()) return -1;
        const auto& card = executed.back().ToRunCards.front();
        return card->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview->DamageConstVal;
    };
    EventManager::TriggerEvent("PlayerInitPosSetEnd");
    // The first booster adds six tenths of 10, which makes 16, and the second doubles that sum to
    // 32.
    EXPECT_EQ(dealt(), 32) << "(10 + 6) x 2";
    EXPECT_EQ(executed.back().ReleaseAtCrdnt, GridMapUtils::GetNB4Grid(player->Crdnt, false).front());
    EventManager::TriggerEvent("PlayerJumpLanding");
    // An ordinary landing gets neither booster, so the plain IntParam of 10 is dealt.
    EXPECT_EQ(dealt(), 10);
    EXPECT_EQ(executed.size(), 2u);
    boots->FinishStayDealerInStage();
    EventManager::TriggerEvent("PlayerJumpLanding");
    EXPECT_EQ(executed.size(), 2u) << "a finished dealer hears nothing";
    TestGameCtrl().GetSessionData = nullptr;
}
