// Lightning spirits, charging posts and their cell and creature effects on the small fixture
// fight, with the shipped templates and enemy cards; the enemy cards' plays are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundSteps.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LET_ChargeSpirits.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/HighlightTiles.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"
#include "game/support/FightFixture.h"
#include "game/ui_fight/hand/HandPlayerJoin.h"
#include "game/support/CellEffectMaker.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"
#include "support/TempDir.h"

namespace {

// Shared key of the mark: the artifact's strike must carry it, and the target filter accepts an
// enemy only while it holds it.
constexpr const char* kIndMark = "hs_actDebuff_inductiveMarking";

// Keeps the unlocked keys in call order and does not pass them on to the base class, so a test
// sees exactly what the game code asked for.
class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
    bool Has(const std::string& key) const {
        return std::find(unlocked.begin(), unlocked.end(), key) != unlocked.end();
    }
};

// The round step the posts read, as a test sets it.
struct StepAt : HSFight {
    // Starts in the environment step, so posts take their path for outside the player step until a
    // test assigns "FTRoundStepPlayerStep".
    std::string step = "FTRoundStepENV";
    std::string CurrentRoundStep() override { return step; }
};

// The upgrade picker as the effects reach it: the calls are kept.
struct PickerHand : EffectsHand {
    std::vector<std::pair<Crdnt, Param3Types>> pickers;
    void ShowChargePileUpgrade(Crdnt at, const Param3Types& p) override { pickers.emplace_back(at, p); }
};

// SetUp hands the game's global services pointers to, or lambdas over, members of this fixture.
// TearDown has to take them back before the members die, so a hook added to one needs its
// counterpart in the other.
class SpiritsPostsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterHoldingStateTables();
        RegisterCardTables();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader->Init();
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        // A key missing from laParams answers nullopt and not 0, so a value the test never set
        // stays distinct from a real zero.
        TestRunQueries().LAHoldingIntParamHook = [this](const std::string& key) -> std::optional<int> {
            auto it = laParams.find(key);
            return it == laParams.end() ? std::nullopt : std::optional<int>(it->second);
        };
        HSFight::Use(&step);
        EffectsHand::Use(&hand);
        // Receives the enemy card plays. A failed ASSERT in here leaves only this callback: the
        // strike is then not recorded and the test body goes on.
        plays.Take([this](ActReleasePosPreview& p) {
            ASSERT_EQ(p.ToRunCards.size(), 1u);
            // Only the first effect of the first trigger is read, so whatever else a card carries
            // is not checked by the tests that look at struck.
            auto& eff = p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0];
            struck.push_back({p.ToRunCards[0]->Base.LocNameKey, p.ReleaseAtCrdnt, eff->AttPreview->DamageConstVal,
                              eff->BuffDebuffToHold ? eff->BuffDebuffToHold->KeyName : "", eng::Time::time()});
            // Runs after the strike is stored, so a handler that reads struck.size() already
            // counts the current strike.
            if (onStrike) onStrike();
        });
        // From zero, ActionPointCurr equals the points the posts gave. The limit of 9 keeps the
        // cap from hiding a charge; the test of a full player lowers it.
        player->ActionPointCurr = 0;
        player->MaxSaveAP = 9;
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        TestGameCtrl().GetAchGLB = nullptr;
        TestRunQueries().LAHoldingIntParamHook = nullptr;
        EffectsHand::Reset();
        CardTileEffects::Use(nullptr);
        ResetHSServices();
        FightFixture::TearDown();
    }

    // The field order matters: the recorder fills this with a plain braced list. The state is
    // empty when the effect holds none, and the time is engine time, used to measure the gap
    // between strikes.
    struct Strike {
        std::string card;
        Crdnt at;
        int dmg;
        std::string state;
        float time;
    };

    // Damage and level are set before the spawn call because arrival itself can merge the spirit
    // or start its strike. The returned spirit may therefore already be marked as destroyed, as
    // when a stronger one lay on the cell.
    OFTLightningSpirit* Spirit(Crdnt at, int dmg = 6, int lvl = 1) {
        auto* go = eng::GameObject::Create("LS" + std::to_string(made++), stage->OnFloorThingRuntimeParent.Get());
        auto* ls = go->AddComponent<OFTLightningSpirit>();
        ls->Damage = dmg;
        ls->Level = lvl;
        ls->SetMeAsSpawnedHere(at);
        return ls;
    }
    // Makes a plain post by default, or the variant named as T. It is built from the bare
    // component and not from a template, so its values are the class defaults.
    template <class T = OFTChargingPile>
    T* Post(Crdnt at) {
        auto* go = eng::GameObject::Create("CP" + std::to_string(made++), stage->OnFloorThingRuntimeParent.Get());
        auto* p = go->AddComponent<T>();
        p->SetMeAsSpawnedHere(at);
        return p;
    }
    // A destroyed spirit can stay listed on the map for a while, so those marked as going are left
    // out; otherwise a count after a merge would be one too high.
    std::vector<OFTLightningSpirit*> Spirits() {
        std::vector<OFTLightningSpirit*> out;
        for (auto* s : map->GetAllOnMapByType<OFTLightningSpirit>())
            if (!s->IsDestroying()) out.push_back(s);
        return out;
    }
    std::vector<OFTChargingPile*> Posts() {
        std::vector<OFTChargingPile*> out;
        for (auto* s : map->GetAllOnMapByType<OFTChargingPile>())
            if (!s->IsDestroying()) out.push_back(s);
        return out;
    }
    // Also true when no spirit is left, so a wait on it ends when the last one strikes and
    // disappears.
    bool Idle() {
        for (auto* s : Spirits())
            if (s->IsAnyActOrSeriesRunning()) return false;
        return true;
    }
    // One environment step's spirits and posts, then their moves played out.
    void EnvStep() {
        // Calls the step's refresh directly, with no round loop. The wait is limited to 240 frames
        // so that a stuck move fails instead of hanging, and the two extra frames let finished
        // spirits go.
        FTRoundStepENV().RefreshOthers();
        ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 240));
        Frames(2);
    }
    std::unique_ptr<LogicEffectOnMapTile> Let(const std::string& cls, Param3Types p, Crdnt at) {
        return MakeCellEffect(cls, p, at, player);
    }
    // The effect object dies as soon as RunEffect returns, so an effect that goes on working later
    // has to keep itself alive. A class that cannot be made runs nothing here, and the test's own
    // expectations must catch that.
    void RunLet(const std::string& cls, Param3Types p, Crdnt at) {
        if (auto let = Let(cls, p, at)) let->RunEffect();
    }
    // The parameter is the raw text a card would give, such as "2;2", which the effect parses in
    // Init. The ASSERT returns from this helper only, not from the calling test.
    void RunLea(const std::string& cls, Creature* on, const std::string& param) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(cls);
        ASSERT_TRUE(e) << cls;
        e->Init(on, param);
        e->RunEffect();
    }
    Enemy* EnemyAt(Crdnt c, const std::string& name) {
        auto* e = Thing<Enemy>(name, c);
        e->HPMax = e->HPCurr = 40;
        return e;
    }
    // Off the map first, so that searches for a target miss the enemy at once, even while its
    // object still waits to be destroyed.
    void Remove(Enemy* e) {
        map->RemoveOnFloorThing(e);
        eng::Destroy(e->gameObject());
    }

    RecordingAch ach;
    StepAt step;
    PickerHand hand;
    // Integer values of held artifacts by key, read through the hook set in SetUp.
    std::map<std::string, int> laParams;
    std::vector<Strike> struck;
    // Optional step after a recorded strike, used to remove the target at an exact strike.
    std::function<void()> onStrike;
    // Numbers the created objects, so spirits and posts in one test get different names.
    int made = 0;
};

// ---- spirits ----

TEST_F(SpiritsPostsTest, OfTwoSpiritsOnACellTheHigherLevelKeepsTheSumWhicheverChecks) {
    // Both orders of arrival are tried, since the level and not the order must decide. Each round
    // has its own cell, so the survivor of the first cannot merge into the second; both sums are 5
    // + 7 = 12.
    for (bool higherFirst : {true, false}) {
        const Crdnt c = higherFirst ? Crdnt{4, 4} : Crdnt{4, 2};
        OFTLightningSpirit* a = Spirit(c, 5, higherFirst ? 2 : 1);
        OFTLightningSpirit* b = Spirit(c, 7, higherFirst ? 1 : 2);  // b checks on arrival
        OFTLightningSpirit* high = higherFirst ? a : b;
        EXPECT_FALSE(high->IsDestroying()) << higherFirst;
        EXPECT_TRUE((higherFirst ? b : a)->IsDestroying()) << higherFirst;
        EXPECT_EQ(high->Damage, 12) << higherFirst;
    }
}

TEST_F(SpiritsPostsTest, ASpiritTwoCellsAwayStrikesOnArrivalInTheSecondEnvironmentStep) {
    // With enemyB gone, enemyA at (6, 0) is the only target, so the path from (6, 2) is certain:
    // (6, 1) in the first step, the enemy's cell in the second.
    Remove(enemyB);
    OFTLightningSpirit* ls = Spirit({6, 2});
    eng::Ref<OFTLightningSpirit> alive(ls);  // the strike destroys it
    EnvStep();
    EXPECT_EQ(ls->Crdnt, (Crdnt{6, 1}));
    EXPECT_TRUE(struck.empty());
    EnvStep();
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].card, "ec_lightning");
    EXPECT_EQ(struck[0].at, enemyA->Crdnt);
    EXPECT_EQ(struck[0].dmg, 6);
    EXPECT_EQ(struck[0].state, "");
    // The object may be fully gone or just marked by now, depending on the frames passed; both
    // count as spent, and the state can be read only in the second case.
    EXPECT_TRUE(!alive || alive->IsDestroying());
    if (alive) {
        EXPECT_EQ(alive->State, OFTLightningSpirit::EState::AttackedEnemy);
    }
    EXPECT_EQ(Count(sounds, "AttMoveSounds/MagicLightning"), 1);
}

TEST_F(SpiritsPostsTest, SpiritsOnOneEnemyStrikeAFifthApartAndTheRestMergeWhenTheFirstKillsIt) {
    // Two that see the enemy live strike 0.2 s apart; then the enemy dies at the second strike.
    Enemy* e = EnemyAt({4, 4}, "Target");
    // Placed on the enemy's own cell, all three go straight to HittingEnemy. That state also keeps
    // them from merging, although they share a cell.
    OFTLightningSpirit* s[] = {Spirit({4, 4}), Spirit({4, 4}), Spirit({4, 4})};
    for (auto* x : s) EXPECT_EQ(x->State, OFTLightningSpirit::EState::HittingEnemy);
    // The enemy goes right after the second strike is recorded, so the third spirit is still
    // waiting its turn when its target vanishes.
    onStrike = [&] {
        if (struck.size() == 2) Remove(e);
    };
    ASSERT_TRUE(FramesUntil([&] { return Spirits().size() == 1u; }, 120));
    // Time enough for a wrong third strike to show up before the count is taken.
    Frames(30);
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_NEAR(struck[1].time - struck[0].time, 0.2f, 0.02f);
    ASSERT_EQ(Spirits().size(), 1u);
    EXPECT_EQ(Spirits()[0]->State, OFTLightningSpirit::EState::None);
    EXPECT_EQ(Spirits()[0]->Damage, 6);  // only one was left to return
    // Strikes are counted from zero again, as the second half expects exactly one.
    struck.clear();

    // Three on an enemy that the first strike kills: the other two return and merge.
    Enemy* f = EnemyAt({2, 2}, "Second");
    for (int i = 0; i < 3; ++i) Spirit({2, 2});
    onStrike = [&] { Remove(f); };
    Frames(60);
    ASSERT_EQ(struck.size(), 1u);
    std::vector<OFTLightningSpirit*> left;
    // The spirit left over from the first half still rests on (4, 4), so only those on the second
    // enemy's cell are looked at. Two returned there: 6 + 6 = 12.
    for (auto* x : Spirits())
        if (x->Crdnt == Crdnt{2, 2}) left.push_back(x);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->State, OFTLightningSpirit::EState::None);
    EXPECT_EQ(left[0]->Damage, 12);
}

TEST_F(SpiritsPostsTest, AMovingSpiritIsNotEatenWhileItsMoveGoesElsewhere) {
    OFTLightningSpirit* moving = Spirit({4, 1});
    moving->SetMoveCountAndStartMove(1);  // toward EnemyA at (6, 0)
    ASSERT_TRUE(moving->IsAnyActOrSeriesRunning());
    // Level 2 would win an ordinary merge, so if the mover still counted as lying on this cell it
    // would be eaten here. Both keeping a damage of 6 at the end shows that no merge took place,
    // even later.
    OFTLightningSpirit* resting = Spirit({4, 1}, 6, 2);
    EXPECT_FALSE(moving->IsDestroying());
    EXPECT_FALSE(resting->IsDestroying());
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 240));
    EXPECT_EQ(moving->Damage, 6);
    EXPECT_EQ(resting->Damage, 6);
    EXPECT_NE(moving->Crdnt, resting->Crdnt);
}

TEST_F(SpiritsPostsTest, AMergeToThirtyOneUnlocksTheAchievementAndTheMarkArtifactMarksOnce) {
    // 16 + 15 = 31, the first whole number above 30.
    Spirit({5, 5}, 16);
    Spirit({5, 5}, 15);
    EXPECT_TRUE(ach.Has("ACH_LS_DMG_OV30"));
    ASSERT_EQ(Spirits().size(), 1u);
    EXPECT_EQ(Spirits()[0]->Damage, 31);

    artifacts = {"la_c2B_LSMakeIndMark"};
    Spirit(enemyB->Crdnt);
    Frames(2);
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].state, kIndMark);
    // The test adds the mark by hand, because the first strike was only recorded. The second
    // strike meets a marked enemy and must carry no state.
    enemyB->ActBuffDebuffHSMgr->AddState(nullptr, kIndMark, -1, 2);
    Spirit(enemyB->Crdnt);
    Frames(20);
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_EQ(struck[1].state, "");
}

TEST_F(SpiritsPostsTest, AStrikeCardWithoutAFirstAttackLogsOneErrorAndTheSpiritGoesWithoutAStrike) {
    // This card has a name but no triggers, so there is no attack to write the spirit's damage
    // into. It replaces the shipped card in the loader, which TearDown drops.
    auto broken = std::make_shared<CardV3Define>();
    broken->Base.LocNameKey = "ec_lightning";
    GameAPPGlobal::CardV3Loader->EnemyCardsDict["ec_lightning"] = broken;
    LogCapture log(eng::LogLevel::Error);
    eng::Ref<OFTLightningSpirit> ls(Spirit(enemyB->Crdnt));
    Frames(20);
    EXPECT_TRUE(!ls || ls->IsDestroying());
    EXPECT_TRUE(struck.empty());
    // Exactly one line: the error must be neither swallowed nor repeated in later frames.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SpiritsPostsTest, TheSpiritCallerAbilityPlantsASpiritOfItsValueBesideItsOwnerAtTurnStart) {
    // StepAt answers only the round step, so the fight screen's own service takes its place before
    // the ability is added and triggered.
    HSFight::Use(&FightScreenHSFight());
    player->AbilityHSMgr->AddState(player, "hs_c2B_ab_LSEveryTurn", 8, -1);
    ASSERT_TRUE(player->AbilityHSMgr->IsHoldingThisState("hs_c2B_ab_LSEveryTurn"));
    // Fires the turn-start trigger by hand in place of the round loop. The ability's value of 8
    // then has to come out as the spirit's damage.
    player->TriggerForHSMgrs("JustMyTurn");
    Frames(1);
    ASSERT_EQ(Spirits().size(), 1u);
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(Spirits()[0]->Crdnt, player->Crdnt), 1);
    EXPECT_EQ(Spirits()[0]->Damage, 8);
}

// ---- posts ----

TEST_F(SpiritsPostsTest, APostChargesAPlayerWithinItsRangeOfBlockDistance) {
    struct Row {
        Crdnt post;
        bool cpDist, charged;
    };
    // The player stands at (3, 3). A post at (3, 6) is 3 away and reaches; (5, 5) is 2 + 2 = 4
    // away and reaches only with the range artifact; a post under the player is at distance 0 and
    // counts too.
    for (const Row& r : {Row{{3, 6}, false, true}, Row{{5, 5}, false, false}, Row{{5, 5}, true, true},
                         Row{{3, 3}, false, true}}) {
        artifacts.clear();
        if (r.cpDist) artifacts.push_back("la_c2B_CPDist");
        OFTChargingPile* p = Post(r.post);
        player->ActionPointCurr = 0;
        p->RefreshOnMyTurnStart();
        EXPECT_EQ(player->ActionPointCurr, r.charged ? 1 : 0) << r.post.x << "," << r.post.y << " " << r.cpDist;
        // Two rows use (5, 5), so the post must go before the next row places its own.
        p->DestroyMe();
    }
}

TEST_F(SpiritsPostsTest, APostsHoverZoneLeavesOutItsOwnCellAndShowsOnlyInThePlayerStep) {
    OFTChargingPile* p = Post({3, 3});  // under the player
    const auto cells = p->GetToRunHighlightZone();
    // A diamond of radius 3 has 1 + 3 + 5 + 7 + 5 + 3 + 1 = 25 cells. Around (3, 3) none of them
    // falls off the board, so 24 remain without the centre.
    EXPECT_EQ(cells.size(), 24u);  // radius 3 on an open board, its own cell left out
    EXPECT_EQ(std::find(cells.begin(), cells.end(), Crdnt{3, 3}), cells.end());
    p->OnHoverDo();  // no round loop: not the player step
    EXPECT_FALSE(p->actionHLZoneCtrl);
    // Called directly, past the round step check that the hover makes, so that the zone itself can
    // be looked at.
    p->ShowHighlightActionZone();
    ASSERT_TRUE(p->actionHLZoneCtrl);
    EXPECT_EQ(p->actionHLZoneCtrl->GetHLSliceByCrdnt({3, 3}), nullptr);
    EXPECT_NE(p->actionHLZoneCtrl->GetHLSliceByCrdnt({3, 6}), nullptr);
    p->OnHoverLeaveDo();
    EXPECT_FALSE(p->actionHLZoneCtrl);
}

TEST_F(SpiritsPostsTest, AFullPlayerIsStillChargedAndWithTheArtifactAPostPlantsASpirit) {
    artifacts = {"la_c2B_fullChargeMakeLS"};
    // Already at the limit, so the points cannot rise. The tip and the planted spirit are then the
    // proof that the charge still happened.
    player->MaxSaveAP = 2;
    player->ActionPointCurr = 2;
    OFTChargingPile* p = Post({3, 5});
    p->RefreshOnMyTurnStart();
    EXPECT_EQ(Count(tips, "Charged+1"), 1);
    ASSERT_EQ(Spirits().size(), 1u);
    EXPECT_EQ(Spirits()[0]->Crdnt, (Crdnt{3, 5}));
    // With a spirit already out, the second one waits a second on the player (then it merges
    // with the first on the post's cell).
    OFTLightningSpirit* first = Spirits()[0];
    p->RunForNow();
    EXPECT_EQ(player->ActionPointCurr, 2);
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));
    // Thirty frames fall within the one second wait, so the first spirit still has 6. After forty
    // more the second has been planted and merged: 6 + 6 = 12.
    Frames(30);
    EXPECT_EQ(first->Damage, 6);
    Frames(40);
    ASSERT_EQ(Spirits().size(), 1u);
    EXPECT_EQ(Spirits()[0]->Damage, 12);
}

TEST_F(SpiritsPostsTest, TheMagneticPostStrikesTheNearestVisibleEnemyInTurnOrderWhereverThePlayerIs) {
    Remove(enemyA);
    Remove(enemyB);
    Frames(1);
    // The nearest enemy, 1 away, but hidden, so it must be passed over. The next two are both 2
    // away from the post, and the one placed first wins the tie.
    Enemy* hiding = EnemyAt({0, 1}, "Hiding");
    hiding->IsHidingSomewhere = true;
    EnemyAt({2, 0}, "First");
    EnemyAt({0, 2}, "Second");
    auto* p = Post<OFTChargingPile_Magnetic>({0, 0});  // the player at (3, 3) is 6 away
    p->RefreshOnMyTurnStart();
    // Six cells is beyond the charging range, so the player gets nothing; the strike must not
    // depend on that.
    EXPECT_EQ(player->ActionPointCurr, 0);
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].card, "ec_lightningChain");
    EXPECT_EQ(struck[0].at, (Crdnt{2, 0}));
    EXPECT_EQ(struck[0].dmg, 9);
    EXPECT_EQ(p->GetDispIntVal1(), 9);
}

TEST_F(SpiritsPostsTest, TheShieldAndStridePostsGiveNowInThePlayerStepElseAfterTheNextTurnStart) {
    auto* shield = Post<OFTChargingPile_Shield>({3, 4});
    auto* stride = Post<OFTChargingPile_MOVP>({3, 2});
    // Values before the posts run. Outside the player step both must stay unchanged, with the gain
    // stored in the fields for the next turn: 7 defense and 1 step.
    const int def = player->DefenseVal;
    const int walk = player->walkStepPointRuntime;
    shield->RefreshOnMyTurnStart();
    stride->RefreshOnMyTurnStart();
    EXPECT_EQ(player->DefenseVal, def);
    EXPECT_EQ(player->DefenseValAddAfterTurnStart, 7);
    EXPECT_EQ(player->ExtraWalkStepNextTurn, 1);
    // The same posts now see the player step, and their effects must reach the current values at
    // once.
    step.step = "FTRoundStepPlayerStep";
    shield->RunExtraEffect();
    stride->RunExtraEffect();
    EXPECT_EQ(player->DefenseVal, def + 7);
    EXPECT_EQ(player->walkStepPointRuntime, walk + 1);
}

TEST_F(SpiritsPostsTest, ThePostArtifactsBoostASpiritOnceAndStrikeAnEnemyThatStepsIn) {
    artifacts = {"la_c2B_chargeLS", "la_c2B_dmgOnStepInCP"};
    laParams = {{"la_c2B_chargeLS", 3}, {"la_c2B_dmgOnStepInCP", 5}};
    std::vector<std::string> anims;
    // The hook refers to a local list, so it is cleared below before the list goes out of scope.
    TestRunQueries().PlayLAEffectAnim = [&](const std::string& key) { anims.push_back(key); };
    OFTChargingPile* p = Post({3, 4});
    OFTLightningSpirit* inRange = Spirit({1, 5});  // 3 away
    OFTLightningSpirit* outside = Spirit({7, 7});
    // Run twice on purpose. The first run gives 6 + 3 = 9 and one animation; a second boost would
    // make it 12. The other spirit is 4 + 3 = 7 away and gets nothing.
    p->RunForNow();
    p->RunForNow();
    EXPECT_EQ(inRange->Damage, 9);  // once in its life
    EXPECT_TRUE(inRange->IsLA_chargeLS_Eff());
    EXPECT_EQ(outside->Damage, 6);
    EXPECT_EQ(anims, std::vector<std::string>{"la_c2B_chargeLS"});
    TestRunQueries().PlayLAEffectAnim = nullptr;

    // The step-in damage is queued on the enemy during the move itself, so the record is read with
    // no frame in between. Its 5 comes from laParams.
    map->TransOnFloorThing(enemyB, {3, 4});
    ASSERT_EQ(enemyB->toRcvActEffRecsThisFrame.size(), 1u);
    auto& rec = enemyB->toRcvActEffRecsThisFrame[0];
    EXPECT_EQ(rec->TriggerAndEffects.front()->EffectFrom, EEffectFrom::LegendArtifact);
    const auto& att = rec->TriggerAndEffects.front()->EffList.front()->AttPreview;
    ASSERT_TRUE(att);
    EXPECT_EQ(att->DamageConstVal, 5);
    EXPECT_EQ(att->AttAttribute, EAttackAttribute::Lightning);
}

// The check has to run on arrival: two posts must not unlock anything, and the third does so with
// no frame passing.
TEST_F(SpiritsPostsTest, AThirdPostOnTheStageUnlocksTheAchievement) {
    Post({0, 0});
    Post({0, 1});
    EXPECT_FALSE(ach.Has("ACH_CP_3"));
    Post({0, 2});
    EXPECT_TRUE(ach.Has("ACH_CP_3"));
}

// ---- the cell effects ----

TEST_F(SpiritsPostsTest, PlantingAPostTakesAnEnemysCellWithinThreeButNotAPostsAndMissingTemplatesPlantNothing) {
    Enemy* e = EnemyAt({3, 5}, "Near");
    // The name picks the template and the integer says how many times the new post runs. Reach is
    // counted from the player at (3, 3), so (3, 5) is 2 away.
    auto plant = Let("LET_PlantChargePile", {"ChargingPile", 0, 0}, {3, 5});
    EXPECT_TRUE(plant->IsThisPosValid(e->Crdnt));
    EXPECT_FALSE(plant->IsThisPosValid({3, 7}));  // 4 away
    plant->RunEffect();
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0]->ChargeRng, 3);
    EXPECT_EQ(player->ActionPointCurr, 0);  // IntParam 0: placed, not run
    EXPECT_FALSE(plant->IsThisPosValid({3, 5}));

    // Two runs right after planting give 0 + 2 = 2 points, with the player 1 cell away.
    RunLet("LET_PlantChargePile", {"ChargingPile", 2, 0}, {2, 3});
    EXPECT_EQ(player->ActionPointCurr, 2);

    LogCapture log;
    RunLet("LET_PlantChargePile", {"NoSuchPost", 1, 0}, {4, 3});
    // Still the two posts from before; the unknown name leaves one log entry and no half-made
    // post.
    EXPECT_EQ(Posts().size(), 2u);
    EXPECT_EQ(log.Count("NoSuchPost"), 1);
}

TEST_F(SpiritsPostsTest, UpgradingToAManaPostOfRestoreTwoGivesOnePlusOneAndLeavesTwo) {
    // A mana post template restoring 2, in an asset root of its own.
    const std::filesystem::path root = MakeTempDir("cg-mana-post");
    ASSERT_FALSE(root.empty());
    std::filesystem::create_directories(root / "Prefabs/OnMapThings/SP");
    std::ofstream(root / "Prefabs/OnMapThings/SP/ManaTwo.json")
        << R"({"name":"ManaTwo","components":[{"type":"OFTChargingPile_MP","fields":)"
        << R"({"NameKey":"oft_chargingPileMP","ManaRestore":2}}]})";
    // The template cache is cleared along with the root, or templates loaded earlier would still
    // answer.
    eng::Resources::SetRoot(root);
    eng::Templates::ClearCache();
    Post({3, 4});
    auto upgrade = Let("LET_UpgradeChargePile", {"ManaTwo", 2, 0}, {3, 4});
    EXPECT_TRUE(upgrade->IsThisPosValid({3, 4}));
    upgrade->RunEffect();
    // The shipped assets come back before the checks, so a failed ASSERT below cannot leave later
    // tests on the temporary folder.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    eng::Templates::ClearCache();
    std::filesystem::remove_all(root);
    Frames(2);
    ASSERT_EQ(Posts().size(), 1u);
    auto* mp = dynamic_cast<OFTChargingPile_MP*>(Posts()[0]);
    ASSERT_TRUE(mp);
    EXPECT_EQ(player->ActionPointCurr, 2);
    EXPECT_EQ(mp->ManaRestore, 2);
    // The two points arrive as two gains of one, each with its own tip, and ManaRestore still
    // reads 2 afterwards.
    EXPECT_EQ(Count(tips, "Charged+1"), 2);
    EXPECT_EQ(Count(sounds, "EnvInteractives/ChargingPile/Upgrade"), 1);
    // A variant takes no further upgrade, with or without the picker.
    EXPECT_FALSE(upgrade->IsThisPosValid({3, 4}));
    EXPECT_FALSE(Let("LET_UpgradeChargePileUI", {}, {3, 4})->IsThisPosValid({3, 4}));
}

TEST_F(SpiritsPostsTest, AnUpgradeToATemplateWithoutAPostKeepsTheOldPostWithOneWarning) {
    OFTChargingPile* old = Post({3, 4});
    LogCapture log;
    // This template loads but has a spirit in place of a post. The old post may go only once a new
    // one has been found, otherwise the cell would end up empty.
    RunLet("LET_UpgradeChargePile", {"LightningSpirit", 1, 0}, {3, 4});
    EXPECT_FALSE(old->IsDestroying());
    EXPECT_EQ(log.Count("no post in the template"), 1);
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(SpiritsPostsTest, TheUpgradePickerIsOpenedWithTheCellAndTheCardsRecord) {
    Post({3, 4});
    // The effect only opens the picker and passes its record along, so the integer 2 must arrive
    // there unchanged.
    RunLet("LET_UpgradeChargePileUI", {"", 2, 0}, {3, 4});
    ASSERT_EQ(hand.pickers.size(), 1u);
    EXPECT_EQ(hand.pickers[0].first, (Crdnt{3, 4}));
    EXPECT_EQ(hand.pickers[0].second.IntParam, 2);
}

TEST_F(SpiritsPostsTest, MovingAPostOffersCreaturesCellsButNotPostsAndHoldsThePlayerUntilTheClick) {
    OFTChargingPile* moving = Post({3, 4});
    Post({3, 2});
    auto let = Let("LET_MoveChargePile", {"", 1, 0}, {3, 4});
    EXPECT_TRUE(let->IsThisPosValid({3, 4}));
    // Only a cell that holds a post can be chosen as the source.
    EXPECT_FALSE(let->IsThisPosValid({4, 4}));
    let->RunEffect();
    // The choice is still open here. If the effect died with this pointer, the click below would
    // have nothing to answer it.
    let.reset();  // the effect lives on by itself
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustHold"));
    HSV3ZoneCtrl* zone = nullptr;
    for (auto* z : stage->HLSlicesRuntimeParent->GetComponentsInChildren<HSV3ZoneCtrl>()) zone = z;
    ASSERT_TRUE(zone);
    EXPECT_NE(zone->GetHLSliceByCrdnt({3, 3}), nullptr);  // the player's own cell
    EXPECT_EQ(zone->GetHLSliceByCrdnt({3, 2}), nullptr);  // another post
    EXPECT_EQ(zone->GetHLSliceByCrdnt({3, 4}), nullptr);  // the post itself
    // The cell is 2 + 1 = 3 from the post, the edge of the offered zone, and 2 from the player, so
    // the post can still charge after landing.
    HighlightSliceV3* target = zone->GetHLSliceByCrdnt({1, 3});
    ASSERT_TRUE(target);
    target->OnClick(target);
    Frames(1);
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAJustHold"));
    // Waits for both the new cell and the end of the move, since the cell alone does not show that
    // the post has landed.
    ASSERT_TRUE(FramesUntil([&] { return moving->Crdnt == Crdnt{1, 3} && !moving->IsAnyActOrSeriesRunning(); }, 120));
    Frames(2);
    EXPECT_EQ(player->ActionPointCurr, 1);  // run once on landing
}

TEST_F(SpiritsPostsTest, MovingAPostWithNoCellToOfferShowsNothingAndHoldsNobody) {
    Post({3, 3});  // under the player
    // Fills the whole radius with posts, and a post's cell is never offered. The player must not
    // be held in that case, as the hold ends with a click on a zone that does not exist.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({3, 3}, 3, true)) Post(c);
    LogCapture log;
    RunLet("LET_MoveChargePile", {"", 1, 0}, {3, 3});
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAJustHold"));
    EXPECT_EQ(log.Count("no cell to move the post to"), 1);
    EXPECT_TRUE(stage->HLSlicesRuntimeParent->GetComponentsInChildren<HSV3ZoneCtrl>().empty());
}

TEST_F(SpiritsPostsTest, PlantingASpiritKeepsTheTemplatesDamageWithoutAPositiveIntParam) {
    // Zero leaves the template's damage of 6, while 9 below replaces it. From the player, (0, 3)
    // is 3 away and allowed, (7, 3) is 4 away and not.
    auto plant = Let("LET_PlantLightningSpirit", {"", 0, 0}, {0, 3});
    EXPECT_TRUE(plant->IsThisPosValid({0, 3}));
    EXPECT_FALSE(plant->IsThisPosValid({7, 3}));
    plant->RunEffect();
    RunLet("LET_PlantLightningSpirit", {"", 9, 0}, {3, 0});
    ASSERT_EQ(Spirits().size(), 2u);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTLightningSpirit>({0, 3})->Damage, 6);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTLightningSpirit>({3, 0})->Damage, 9);
    EXPECT_EQ(Count(tips, "Lightning Spirit"), 2);
}

TEST_F(SpiritsPostsTest, APercentRaiseRoundsHalfToEvenAndAnExplosionWithoutACellStillRemovesTheSpirit) {
    struct Row {
        int dmg, pct, after;
    };
    // The raise is rounded, not the total. For 3 it is 1.5, which goes to 2 and gives 5; for 5 it
    // is 2.5, which also goes to 2 and gives 7. Rounding the totals 4.5 and 7.5 to even would give
    // 4 and 8.
    for (const Row& r : {Row{3, 50, 5}, Row{5, 50, 7}, Row{6, -50, 3}}) {
        OFTLightningSpirit* ls = Spirit({7, 7}, r.dmg);
        RunLet("LET_LSAddDmgPrcnt", {"", r.pct, 0}, {7, 7});
        EXPECT_EQ(ls->Damage, r.after) << r.dmg << " " << r.pct;
        // The next row uses the same cell, where a leftover spirit would merge with the new one
        // and spoil the sum.
        ls->DestroyMe();
        Frames(1);
    }
    OFTLightningSpirit* ls = Spirit({5, 2}, 4);
    RunLet("LET_LSExplosion", {"", 3, 0}, {5, 2});
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].card, "ec_lightningSpiritExp");
    // The spirit's own 4 plus the effect's 3.
    EXPECT_EQ(struck[0].dmg, 7);
    EXPECT_TRUE(ls->IsDestroying());
    // With no card to run (so nothing placeable) the spirit still goes.
    GameAPPGlobal::CardV3Loader = nullptr;
    OFTLightningSpirit* other = Spirit({5, 4}, 4);
    RunLet("LET_LSExplosion", {"", 3, 0}, {5, 4});
    EXPECT_TRUE(other->IsDestroying());
    EXPECT_EQ(struck.size(), 1u);
}

TEST_F(SpiritsPostsTest, ThePullPlantsWithFloatParamOneAndMovesTheAreasSpiritsButNoneWithRadiusZero) {
    {
        LogCapture log;
        // FloatParam 1 plants a spirit on the cell itself. No other lies within radius 2, so the
        // pull only logs that; the planted one stays for the merge below.
        RunLet("LET_SuckLightningSpirits", {"", 2, 1}, {1, 1});
        EXPECT_EQ(Spirits().size(), 1u);
        EXPECT_EQ(log.Count("范围内没有闪电球"), 1);
    }
    OFTLightningSpirit* far = Spirit({1, 4});  // 3 away
    OFTLightningSpirit* near = Spirit({3, 1});
    // Radius 0 must move nobody, not even the spirit 2 cells away.
    RunLet("LET_SuckLightningSpirits", {"", 0, 0}, {1, 1});
    EXPECT_FALSE(far->IsAnyActOrSeriesRunning());
    EXPECT_FALSE(near->IsAnyActOrSeriesRunning());
    RunLet("LET_SuckLightningSpirits", {"", 2, 0}, {1, 1});
    EXPECT_FALSE(far->IsAnyActOrSeriesRunning());
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 240));
    Frames(2);
    // Only the near one came and merged with the planted one, 6 + 6 = 12; the far one is the
    // second spirit.
    ASSERT_EQ(Spirits().size(), 2u);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTLightningSpirit>({1, 1})->Damage, 12);
    auto pull = Let("LET_SuckLightningSpirits", {"2", 0, 0}, {1, 1});
    EXPECT_TRUE(pull->IsThisPosValid({3, 3}));  // (1, 1) is 4 from (3, 3): the distance is 2
    // This is 2 from the effect's cell but 6 from the player, so the reach is not measured from
    // the effect's cell.
    EXPECT_FALSE(pull->IsThisPosValid({0, 0}));
}

TEST_F(SpiritsPostsTest, TheTargetFilterTakesOnlyAVisibleMortalMarkedEnemy) {
    // The conditions are tested one at a time: the mark is added first, then hiding is switched on
    // and off again before immortality, so each refusal has a single cause.
    auto filter = Let("LET_LightningAttraction", {}, {0, 0});
    EXPECT_FALSE(filter->IsThisPosValid(enemyA->Crdnt));
    enemyA->ActBuffDebuffHSMgr->AddState(nullptr, kIndMark, -1, 2);
    EXPECT_TRUE(filter->IsThisPosValid(enemyA->Crdnt));
    enemyA->IsHidingSomewhere = true;
    EXPECT_FALSE(filter->IsThisPosValid(enemyA->Crdnt));
    enemyA->IsHidingSomewhere = false;
    enemyA->IsImmortal = true;
    EXPECT_FALSE(filter->IsThisPosValid(enemyA->Crdnt));
}

// ---- the creature effects ----

TEST_F(SpiritsPostsTest, SixSpiritsAroundFillRadiusOneFirstAndFourAroundACornerAreTwo) {
    RunLea("LEA_PlantLightningSpiritAround", player, "6");
    const auto all = Spirits();
    ASSERT_EQ(all.size(), 6u);
    int ring1 = 0;
    for (auto* s : all) ring1 += GridMapUtils::GetBlockCntDistance(s->Crdnt, player->Crdnt) == 1;
    // There are only four cells at distance 1 from (3, 3), so the other two of the six must lie
    // further out.
    EXPECT_EQ(ring1, 4);
    for (auto* s : all) s->DestroyMe();
    Frames(1);
    // Of the four neighbours of the corner (7, 7) only (6, 7) and (7, 6) are on the board, hence
    // two spirits. The parameter is added to the damage: 6 + 2 = 8.
    Enemy* corner = EnemyAt({7, 7}, "Corner");
    RunLea("LEA_PlantLightningSpiritNB4", corner, "2");
    ASSERT_EQ(Spirits().size(), 2u);
    for (auto* s : Spirits()) EXPECT_EQ(s->Damage, 8);
}

TEST_F(SpiritsPostsTest, AllSpiritsGainAndMoveAndEveryPostReachingThePlayerRuns) {
    OFTLightningSpirit* ls = Spirit({4, 6});
    // The first number is the damage gained, 6 + 2 = 8; the second is the number of cells to move.
    RunLea("LEA_AllLSAddDmgAndMove", player, "2;2");
    EXPECT_EQ(ls->Damage, 8);
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 240));
    EXPECT_EQ(ls->Crdnt, (Crdnt{2, 6}));  // two steps toward EnemyB at (1, 6)

    Post({3, 6});  // 3 away
    Post({3, 7});  // 4 away
    player->ActionPointCurr = 0;
    RunLea("LEA_TriggerAllCPInRange", player, "");
    // One point and not two: only the post at distance 3 reaches the player.
    EXPECT_EQ(player->ActionPointCurr, 1);
}

}  // namespace
