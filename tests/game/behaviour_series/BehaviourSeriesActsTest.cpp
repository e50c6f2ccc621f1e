// The behaviour-series acts on the small fight: range geometry, the base's refusals, payment and
// cooldown, the factories, the attack, move and support kinds.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviorMGR.h"
#include "game/behaviour_series/BSDefines.h"
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/fight/FTRoundCtrl.h"
#include "SeriesFixture.h"
#include "engine/services/Localization.h"
#include "support/LogCapture.h"

namespace {
// Keeps the order of the list. A missing list and an empty one both give no cells, so a test that
// must tell them apart has to look at the optional itself.
CrdntList Cells(const std::optional<HLInfoList>& list) {
    CrdntList out;
    if (list)
        for (const auto& i : *list) out.push_back(i.Crdnt);
    return out;
}

std::vector<std::string> Slices(const std::optional<HLInfoList>& list) {
    std::vector<std::string> out;
    if (list)
        for (const auto& i : *list) out.push_back(i.SliceName);
    return out;
}

// Returns the first match, or null when the cell is not listed. The pointer leads into the
// caller's list, so that list must be a named variable that outlives it, not a temporary.
const HighlightTileInfo* At(const std::optional<HLInfoList>& list, Crdnt c) {
    if (list)
        for (const auto& i : *list)
            if (i.Crdnt == c) return &i;
    return nullptr;
}

class BSActsTest : public SeriesFixture {
protected:
    // The base comes first because it provides the stage that the bullet parent and the round
    // controller are attached to.
    void SetUp() override {
        SeriesFixture::SetUp();
        stage->BulletRuntimeParent = eng::GameObject::Create("Bullets", stage->gameObject());
        // Acts record the round they ran in and count their cooldown from it, so tests set
        // RoundNum here to move time on without playing rounds.
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
    }
    void TearDown() override {
        // These are globals that some tests fill. Clearing them keeps one test's definitions out
        // of the next.
        GameAPPGlobal::Conf_AttBS.reset();
        GameAPPGlobal::Conf_MoveBS.reset();
        GameAPPGlobal::Conf_SupBS.reset();
        SeriesFixture::TearDown();
    }

    // An obstacle that cannot be entered. It blocks walking paths and stops a projectile's line.
    OnFloorThing* Wall(Crdnt at) {
        auto* w = Thing<OnFloorThing>("Wall", at);
        w->CanStepIn = false;
        return w;
    }

    // Builds a plain attack without an asset. The place range says where it may be aimed, the
    // execute range which cells are affected around that aim. Both ranges are copied into shared
    // objects, so a caller may pass temporaries.
    static std::shared_ptr<BSAttStandardBase> Standard(OnFloorThing* exe, PlaceRangeDefine place, ExeRangeDefine ex,
                                                       int att = 2, int cost = 1) {
        BSAttParamsDefineStandard p(ParamAttExeDefine(att, false));
        p.SetOtherParams(true, true, std::make_shared<PlaceRangeDefine>(place), std::make_shared<ExeRangeDefine>(ex),
                         ETargetPosAttDispStyle::Empty);
        return std::make_shared<BSAttStandardBase>(p, cost, exe, nullptr);
    }

    // Runs the act at exe and steps until its session has ended; answers whether it started.
    bool RunToEnd(BSActorAct& act, Crdnt start, Crdnt exe) {
        // A refused act returns false at once and no frames are stepped. A started one must report
        // its end within 900 frames, or the expectation fails. The callback refers to this local
        // counter, which is why the function waits for the end before it returns.
        int ended = 0;
        if (!act.RunSeriesAt(start, exe, [&] { ++ended; })) return false;
        EXPECT_TRUE(FramesUntil([&] { return ended == 1; }, 900));
        return true;
    }

    // Attached to the stage's game object; the fixture only keeps the pointer.
    FTRoundCtrl* rounds = nullptr;
};
}  // namespace

TEST_F(BSActsTest, RangeGeometryGivesTheDirectionsLinesAndRings) {
    struct Dir {
        Crdnt to;
        ECrossDirection want;
    };
    // Distance does not matter on an axis: (4, 3) would be D1 just as (5, 3) is. A target off both
    // axes gets a Z direction even when it is not on an exact diagonal: (6, 4) is 3 across and 1
    // up from (3, 3) and still gives Z1.
    for (const Dir& d : {Dir{{3, 3}, ECrossDirection::D1}, Dir{{5, 3}, ECrossDirection::D1},
                         Dir{{3, 1}, ECrossDirection::D2}, Dir{{1, 1}, ECrossDirection::Z3},
                         Dir{{6, 4}, ECrossDirection::Z1}})
        EXPECT_EQ(BSHelper::DetectDirection({3, 3}, d.to), d.want) << d.to.x << "," << d.to.y;

    // Length 2 from offset 1 covers steps 1 and 2 of each arm. From the corner (0, 0) two of the
    // four arms leave the map, so only the +x and +y arms remain. Offset 0 makes the start cell
    // itself the first entry.
    EXPECT_EQ(Cells(BSHelper::GetCrossLineHighlight({0, 0}, "s", 2, 1)), (CrdntList{{1, 0}, {2, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(Cells(BSHelper::GetCrossLineHighlight({0, 0}, "s", 2, 0)).front(), (Crdnt{0, 0}));
    // Three across at the edge: the first cell is kept off the map, its neighbours are not.
    EXPECT_EQ(Cells(BSHelper::GetHori3Highlight({7, 4}, ECrossDirection::D1, "s")), (CrdntList{{8, 4}}));
    // The given cell is the corner with the lowest coordinates, not the centre: size 2 adds one
    // column and one row, listed column by column.
    EXPECT_EQ(Cells(BSHelper::GetSquareHighlight({0, 0}, "s", 2)), (CrdntList{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    // (0, 0) walled in by two walls: no path reaches it, yet it stays in the walking-distance
    // list; the walls themselves (nothing to enter, nothing to hit) are dropped.
    Wall({1, 0});
    Wall({0, 1});
    const CrdntList walk = Cells(BSHelper::GetStepDistanceHighlight({2, 0}, "s", 2, 1));
    EXPECT_NE(std::find(walk.begin(), walk.end(), Crdnt{0, 0}), walk.end());
    EXPECT_EQ(std::find(walk.begin(), walk.end(), Crdnt{1, 0}), walk.end());
    EXPECT_EQ(std::find(walk.begin(), walk.end(), Crdnt{0, 1}), walk.end());
    // The ring around the player with offset 0 holds the player's own cell (a hittable creature).
    const CrdntList ring = Cells(BSHelper::GetRadiusHighlight({3, 3}, "s", 1, 0));
    // Radius 1 means the centre and its four direct neighbours. Diagonal cells are not part of it.
    EXPECT_EQ(ring.size(), 5u);
}

TEST_F(BSActsTest, AnAttackRefusesOutsideItsPlacesAndOnNothingToHitUnlessHeld) {
    // Offset 1 and length 1 allow only the four cells next to the player at (3, 3), so (5, 5) is
    // out of reach.
    auto act = Standard(player, {EBSPlaceRange::Cross, 1, 1}, {});
    player->ActionPointCurr = 3;
    {
        LogCapture log(eng::LogLevel::Warning);
        EXPECT_FALSE(act->RunSeriesAt(player->Crdnt, {5, 5}, nullptr));
        EXPECT_EQ(log.Count("BSAttStandardBase can not exe attack at:(5, 5)"), 1);
    }
    EXPECT_EQ(player->ActionPointCurr, 3);
    // -9999 stands for an act that has not run. A refusal must leave it alone, or the act would
    // start to cool down without having done anything.
    EXPECT_EQ(act->lastRunRound, -9999);
    EXPECT_FALSE(ActorBehaviorMGR::HasSession());

    // (4, 3) is placeable and empty.
    EXPECT_FALSE(act->CanRunAt(player->Crdnt, {4, 3}));
    // An act of the hold-and-release kind may strike an empty cell, since its target can have
    // moved away by then. It still pays its cost: 3 points become 2.
    act->IsHoldReleaseType = true;
    EXPECT_TRUE(RunToEnd(*act, player->Crdnt, {4, 3}));
    EXPECT_EQ(player->ActionPointCurr, 2);
}

TEST_F(BSActsTest, AnAttackPaysItsCostOrBurnsOutAndRefusesWhenShortOrWhenASessionRuns) {
    map->TransOnFloorThing(enemyA, {4, 3});
    struct Row {
        int cost;
        bool burnOut;
        int points;
        bool runs;
        int left;
    };
    // Burning out takes all the points left, whatever the cost: 5 become 0 at cost 2, and 4 become
    // 0 at cost 0. Otherwise just the cost goes, 5 - 2 = 3. With 1 point for a cost of 2 the act
    // refuses and the point stays.
    for (const Row& r : {Row{2, true, 5, true, 0}, Row{0, false, 5, true, 5}, Row{2, false, 5, true, 3},
                         Row{0, true, 4, true, 0}, Row{2, false, 1, false, 1}}) {
        auto act = Standard(player, {EBSPlaceRange::Cross, 1, 1}, {}, 2, r.cost);
        act->WillBurnOutAP = r.burnOut;
        player->ActionPointCurr = r.points;
        EXPECT_EQ(RunToEnd(*act, player->Crdnt, {4, 3}), r.runs) << r.cost << " " << r.burnOut << " " << r.points;
        EXPECT_EQ(player->ActionPointCurr, r.left) << r.cost << " " << r.burnOut << " " << r.points;
        // The round controller starts at round 1, so that is what an act that ran records here.
        EXPECT_EQ(act->lastRunRound, r.runs ? 1 : -9999);
    }

    // Another session still runs: the attack refuses and pays nothing, its end call would never come.
    int otherEnded = 0;
    // Occupies the single session slot. An id of 0 or more means the session was accepted.
    ASSERT_GE(ActorBehaviorMGR::Instance()->StartNewABSession("other", [&] { ++otherEnded; }), 0);
    auto act = Standard(player, {EBSPlaceRange::Cross, 1, 1}, {});
    player->ActionPointCurr = 2;
    {
        LogCapture log(eng::LogLevel::Warning);
        EXPECT_FALSE(act->RunSeriesAt(player->Crdnt, {4, 3}, nullptr));
        EXPECT_EQ(log.Count("BSAttStandardBase refused: a behaviour session is still running"), 1);
        // Counts all captured lines, so the refusal must be reported once and nothing else may
        // complain.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(player->ActionPointCurr, 2);
    EXPECT_EQ(act->lastRunRound, -9999);
    // The refused attack must not disturb the session that was running: that one still reaches its
    // own end call.
    EXPECT_TRUE(FramesUntil([&] { return otherEnded == 1; }));
}

TEST_F(BSActsTest, CooldownCountsFromTheRunOrFromTheRoundOfTheHold) {
    map->TransOnFloorThing(enemyA, {4, 3});
    auto act = Standard(player, {EBSPlaceRange::Cross, 1, 1}, {});
    act->CDRound = 1;
    // A new act is ready at once, because its last run lies at -9999.
    EXPECT_TRUE(act->IsCDOK());
    rounds->RoundNum = 3;
    ASSERT_TRUE(RunToEnd(*act, player->Crdnt, {4, 3}));
    EXPECT_EQ(act->lastRunRound, 3);
    // More than CDRound rounds must have passed. After a run in round 3 with CDRound 1, round 4 is
    // one round later and not enough; round 5 is two later and is.
    for (auto [round, ok] : {std::pair{3, false}, std::pair{4, false}, std::pair{5, true}}) {
        rounds->RoundNum = round;
        EXPECT_EQ(act->IsCDOK(), ok) << round;
    }
    // Cooling down it still runs: its user asks IsCDOK.
    rounds->RoundNum = 4;
    // The earlier run has already left 3 in lastRunRound. Without this reset the check below would
    // pass even if the second run recorded nothing.
    act->ResetCD();
    act->IsHoldReleaseType = true;
    ASSERT_TRUE(RunToEnd(*act, player->Crdnt, {4, 3}));
    // A released act records the round before the current one, the round in which it was held:
    // released in round 4, it stores 3. The time spent holding thus counts toward the cooldown.
    EXPECT_EQ(act->lastRunRound, 3);
}

TEST_F(BSActsTest, FactoriesFindEquipmentRowsFirstAndMixATargetPositionRowWithAProjectileRow) {
    auto conf = std::make_shared<AttackBSDefineSO>();
    AttackBSTargetPosDefineRow eqp, plain, both;
    // Both rows carry the same key and differ in attack value, so the value alone tells which list
    // was searched first.
    eqp.LocNameKey = plain.LocNameKey = "k";
    eqp.Att = 7;
    plain.Att = 1;
    conf->AttEQPDefines.push_back(eqp);
    conf->TargetPosAttDefines.push_back(plain);
    // The key m exists in both the target-position and the projectile list, with different values
    // for cost, icon and attack, so each field of the finished act shows which row it came from.
    both.LocNameKey = "m";
    both.Att = 1;
    both.CostAP = 2;
    both.CDRound = 3;
    both.IconName = "pos";
    both.BSCardType = E_BSCardType::Weapon;
    both.ExeRange.Range = EBSExeRange::Cross;
    conf->TargetPosAttDefines.push_back(both);
    AttackBSProjectileDefineRow prj;
    prj.LocNameKey = "m";
    prj.Att = 9;
    prj.CostAP = 5;
    prj.IconName = "prj";
    prj.BSCardType = E_BSCardType::ItemRegular;
    prj.BuffDebuffOnHPLoseTriggerPercent = 40;
    prj.PlaceRange = {EBSPlaceRange::Cross, 2, 5};
    conf->ProjectileAttDefines.push_back(prj);
    // The same projectile data under a key that has no target-position row, for the case without
    // mixing.
    AttackBSProjectileDefineRow lone = prj;
    lone.LocNameKey = "p";
    conf->ProjectileAttDefines.push_back(lone);
    GameAPPGlobal::Conf_AttBS = conf;

    // The factories write the card type through this argument. It starts with a value other than
    // the expected Weapon, so the check further down proves that it was written.
    E_BSCardType kind = E_BSCardType::ItemRegular;
    auto k = std::dynamic_pointer_cast<BSAttStandardBase>(AttackBSFactory::Make("k", player, kind));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->GetAttVal(), 7);

    auto m = std::dynamic_pointer_cast<BSAttStandardBase>(AttackBSFactory::Make("m", player, kind));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetAttVal(), 9);                                 // from the projectile row
    EXPECT_EQ(m->InfoParams->IconName, "prj");                    // from the projectile row
    EXPECT_EQ(m->Param.BuffDebuffOnHPLoseTriggerPercent, 40);     // from the projectile row
    EXPECT_EQ(m->CostAP, 2);                                      // the rest from the target-position row
    EXPECT_EQ(m->CDRound, 3);
    EXPECT_EQ(m->Param.ExecuteRange->Range, EBSExeRange::Cross);
    EXPECT_EQ(kind, E_BSCardType::Weapon);
    EXPECT_EQ(m->InfoParams->DescKey, "m_desc");

    auto p = std::dynamic_pointer_cast<BSAttProjectileSingle>(AttackBSFactory::Make("p", player, kind));
    // A projectile row on its own makes a projectile act. Its place range {Cross, 2, 5} becomes
    // offset 2 and run length 5.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Param.PlaceOffset, 2);
    EXPECT_EQ(p->Param.RunLenth, 5);

    LogCapture log(eng::LogLevel::Error);
    // Set to something other than the expected default. The card type is written even when no act
    // is made, so a caller does not keep the value of an earlier call.
    kind = E_BSCardType::Weapon;
    EXPECT_FALSE(AttackBSFactory::Make("nope", player, kind));
    EXPECT_EQ(log.Count("Bad Key:nope"), 1);
    EXPECT_EQ(log.Count("Bad Attack BS Key : nope"), 1);
    EXPECT_EQ(kind, E_BSCardType::ItemRegular);
    log.Clear();
    // An unknown key is reported by the attack factory only. The move and support factories return
    // null without an error line, each with its own default card type.
    EXPECT_FALSE(MoveBSFactory::Make("nope", player, kind));
    EXPECT_EQ(kind, E_BSCardType::Tactic);
    EXPECT_FALSE(SupBSFactory::Make("nope", player, kind));
    EXPECT_EQ(kind, E_BSCardType::ItemRegular);
    EXPECT_TRUE(log.lines.empty());
    auto card = AttackBSFactory::MakeAsEnemyCard("k", enemyA);
    ASSERT_TRUE(card && card->BS);
    // The act made for an enemy's card must already be bound to that enemy as its executor.
    EXPECT_EQ(card->BS->Executor.Get(), enemyA);
}

TEST_F(BSActsTest, TheShippedDefinitionsMakeTheirActsAndAMissingAssetIsOneLineAndNoActs) {
    // Loads through the same entry table that names each asset's path and the global it fills, so
    // the table is tested along with the data.
    for (const ConfAssetEntry& e : BehaviourSeriesConfAssets()) e.Load(e.Path);
    struct Key {
        const char* key;
        const char* cls;
    };
    for (const Key& k : {Key{"bs_att_sword_pC1eS_att1", "BSAttStandardBase"},
                         Key{"bs_att_claw_pC1eS_att2", "BSAttStandardBase"},
                         Key{"bs_att_item_flyingKnife", "BSAttProjectileSingle"},
                         Key{"bs_att_e_bossBear_base", "BSAttStandardBase"},
                         Key{"bs_att_e_bossBear_roar", "BSAttStandardBase"},
                         Key{"bs_att_e_noMove_treeman", "BSAttStandardBase"},
                         Key{"bs_mov_plyr_standard", "BSMovWalkMultiSteps"},
                         Key{"bs_sup_eq_shield10", "BSSupAct"}, Key{"bs_sup_item_regen_hp_3", "BSSupAct"},
                         Key{"bs_sup_item_regen_ap_2_c1", "BSSupAct"}}) {
        E_BSCardType kind = E_BSCardType::ItemRegular;
        const std::string key = k.key;
        std::shared_ptr<BSActorAct> act;
        // The middle part of the key picks the factory. A key with none of the three parts would
        // leave act null and stop at the assertion below.
        if (key.find("_att_") != std::string::npos) act = AttackBSFactory::Make(key, player, kind);
        if (key.find("_mov_") != std::string::npos) act = MoveBSFactory::Make(key, player, kind);
        if (key.find("_sup_") != std::string::npos) act = SupBSFactory::Make(key, player, kind);
        ASSERT_TRUE(act) << key;
        EXPECT_STREQ(act->ClassName(), k.cls) << key;
        EXPECT_EQ(act->InfoParams->NameKey, key);
        // A text equal to its own key would mean that the key has no translation, so name and
        // description must both differ from it.
        EXPECT_NE(eng::Localization::Translate(key), key);
        EXPECT_NE(eng::Localization::Translate(key + "_desc"), key + "_desc");
    }
    // The maintenance comments: the translated name, marked for the plain lists' enemy rows only.
    auto& atts = *GameAPPGlobal::Conf_AttBS;
    atts.CheckAndRefreshAllLocalName();
    const auto* claw = atts.GetTargetPosAttByKey("bs_att_claw_pC1eS_att2");
    ASSERT_TRUE(claw);
    EXPECT_EQ(claw->CmtNameDesc, "[敌] " + eng::Localization::Translate("bs_att_claw_pC1eS_att2"));
    EXPECT_EQ(atts.AttEQPDefines.front().CmtNameDesc, eng::Localization::Translate(atts.AttEQPDefines.front().LocNameKey));

    const auto root = std::filesystem::temp_directory_path() / "cg_bs_defines_missing";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // Points the resources at an empty directory. The cache must go too, or the definitions loaded
    // above could be served again and the asset would not be missing.
    eng::Resources::SetRoot(root);
    eng::Resources::ClearCache();
    {
        LogCapture log(eng::LogLevel::Warning);
        // Only the attack entry is loaded, because each missing asset would add a line of its own
        // and spoil the count.
        for (const ConfAssetEntry& e : BehaviourSeriesConfAssets())
            if (std::string(e.Field) == "Conf_AttBS") e.Load(e.Path);
        EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
        EXPECT_EQ(log.Count("Conf_BehaviourSeries/AttackBSDefine"), 1);
        E_BSCardType kind = E_BSCardType::Weapon;
        // Without definitions the factory returns null and adds no line. The load has already
        // reported the cause, and a message per key would bury it.
        EXPECT_FALSE(AttackBSFactory::Make("bs_att_sword_pC1eS_att1", player, kind));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // A failed load empties the global: the definitions loaded earlier in this test are not kept.
    EXPECT_FALSE(GameAPPGlobal::Conf_AttBS);
    // The root and the cache are shared by the whole process, so both are put back for the tests
    // that follow.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    eng::Resources::ClearCache();
    std::filesystem::remove_all(root);
}

TEST_F(BSActsTest, StandardAndProjectileAttacksAffectTheirCells) {
    // A Cross place range of length 3: aimed at (3, 5) the whole upward arm is affected.
    auto cover = Standard(player, {EBSPlaceRange::Cross, 1, 3}, {EBSExeRange::CrossDirFullCover, 1, 1});
    EXPECT_EQ(Cells(cover->GetExecutablePosList({3, 3}, {3, 5}, nullptr, nullptr)),
              (CrdntList{{3, 4}, {3, 5}, {3, 6}}));

    // Nothing to hit for an attack of value 0 without buff or behaviour: every cell inoperable.
    map->TransOnFloorThing(enemyA, {4, 3});
    // Aims at a cell that holds an enemy, so the refusal comes from the attack having nothing to
    // deal and not from an empty target.
    auto blunt = Standard(player, {EBSPlaceRange::Cross, 1, 1}, {EBSExeRange::Cross, 0, 1}, 0);
    const auto slices = Slices(blunt->GetExecutablePosList({3, 3}, {4, 3}, nullptr, nullptr));
    // Without this the loop below would pass on an empty list and check nothing.
    ASSERT_FALSE(slices.empty());
    for (const auto& s : slices) EXPECT_EQ(s, "Inoperable");
    EXPECT_FALSE(blunt->CanRunAt({3, 3}, {4, 3}));

    // A projectile from (1, 1) toward D1 stops on the wall at (4, 1); white-listed it runs on.
    Wall({4, 1});
    BSAttParamsDefinePrjtlSingle pp(ParamAttExeDefine(2, false));
    BSAttProjectileSingle knife(pp, 1, player, nullptr);
    // Kept in a variable because At() hands out pointers into it.
    const auto place = knife.GetPlaceablePosList({1, 1}, nullptr, nullptr);
    // The line starts one step from the origin, at (2, 1). The blocking cell (4, 1) is still part
    // of it, so the thing that stops the projectile is also the thing it hits.
    const auto line = knife.DetectProjectileLine(ECrossDirection::D1, {1, 1}, 8, 1, nullptr, nullptr);
    EXPECT_EQ(line.LineTileCrdnts, (CrdntList{{2, 1}, {3, 1}, {4, 1}}));
    ASSERT_TRUE(At(place, {4, 1}));
    // Only the cell where the line finds its target is shown as the attack target. The free cells
    // before it are merely attackable.
    EXPECT_EQ(At(place, {4, 1})->SliceName, "AttackTarget");
    EXPECT_EQ(At(place, {3, 1})->SliceName, "Attackable");
    // A white-listed cell is treated as if nothing stood there: the line passes (4, 1) and ends at
    // (7, 1).
    const CrdntList white{{4, 1}};
    EXPECT_EQ(knife.DetectProjectileLine(ECrossDirection::D1, {1, 1}, 8, 1, &white, nullptr).LineTileCrdnts.back(),
              (Crdnt{7, 1}));
    // (3, 3) is diagonal from (1, 1), and a projectile flies along the cross only. The result is a
    // list without cells, not a missing list, so it may be dereferenced.
    EXPECT_TRUE(knife.GetExecutablePosList({1, 1}, {3, 3}, nullptr, nullptr)->empty());
}

TEST_F(BSActsTest, AnAttackWithASelfBehaviourLaunchesOnlyTheDashWhichHitsAndPushes) {
    map->TransOnFloorThing(enemyA, {4, 3});
    auto dash = Standard(player, {EBSPlaceRange::Cross, 1, 1}, {});
    // Attaches a dash of the attacker to an attack that would otherwise act by itself. The checks
    // below prove that the dash replaces the attack's own action instead of joining it.
    dash->Param.AttExt.SelfBehaviorParam = BehaviorExeParamDefine("ABDash", UniversalParam{"10;1;1;0", 0, 0});
    player->ActionPointCurr = 2;
    LogCapture log;
    int ended = 0;
    ASSERT_TRUE(dash->RunSeriesAt(player->Crdnt, {4, 3}, [&] { ++ended; }));
    // The attack's own launch was refused by the launcher; only the dash is queued.
    EXPECT_EQ(log.Count("Run as SelfBehavior:ABDash"), 1);
    int dashes = 0;
    // Looks at the queue before any frame is stepped, while the dash is still waiting in it.
    for (const auto& a : player->BehaviorCtrlr->ActionList()) dashes += dynamic_cast<ABDash*>(a.get()) != nullptr;
    EXPECT_EQ(dashes, 1);
    ASSERT_TRUE(FramesUntil([&] { return ended == 1; }));
    // The dash ran into the enemy: its tile attack pushed it one cell on.
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 3}));
}

TEST_F(BSActsTest, MoveKindsWalkStepOrRefuse) {
    BSMovWalkMultiSteps walk({}, player, nullptr);
    // The points limit how far the walk may reach, so no offered cell may cost more than 3.
    player->ActionPointCurr = 3;
    const auto places = walk.GetPlaceablePathList({3, 3});
    struct Want {
        Crdnt cell;
        const char* slice;
        const char* text;
    };
    // The text shown is the cost in steps. Cells costing 1 or 2 leave a point for another act and
    // are marked Step. Cells costing 3, such as (3, 0) straight ahead or (2, 1) around a corner,
    // use up all 3 points and are marked StepNoAct.
    for (const Want& w : {Want{{4, 3}, "Step", "1"}, Want{{3, 1}, "Step", "2"}, Want{{3, 0}, "StepNoAct", "3"},
                          Want{{2, 1}, "StepNoAct", "3"}}) {
        auto it = std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.Crdnt == w.cell; });
        // Must stop the test, because the iterator is dereferenced right after.
        ASSERT_NE(it, places.end()) << w.cell.x << "," << w.cell.y;
        EXPECT_EQ(it->SliceName, w.slice);
        EXPECT_EQ(it->TxtDisp, w.text);
        // Each step costs one point, so the path must hold exactly as many steps as the total
        // cost.
        EXPECT_EQ(static_cast<int>(it->PathSteps.size()), it->TotalCost);
    }
    for (const auto& p : places) EXPECT_LE(p.TotalCost, 3);

    // One step toward a target two cells away lands between; next to it, no step.
    map->TransOnFloorThing(enemyA, {5, 3});
    enemyA->ActionPointCurr = 2;
    BSMovWalkToNb1Step step({}, enemyA, nullptr);
    ASSERT_TRUE(RunToEnd(step, enemyA->Crdnt, player->Crdnt));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 3}));
    // The enemy now stands at (4, 3), next to the player, so there is no step left that would
    // bring it closer.
    EXPECT_FALSE(step.RunSeriesAt(enemyA->Crdnt, player->Crdnt, nullptr));
    // Even then the query does not come back empty: it lists the enemy's own cell with a cost of
    // 0. Callers that take the first entry get a valid position and stay where they are.
    const auto still = step.GetAllMoveablePos(0, enemyA->Crdnt, player->Crdnt, nullptr, nullptr);
    ASSERT_EQ(Cells(still), (CrdntList{enemyA->Crdnt}));
    EXPECT_EQ(still->front().ParamInt, 0);

    // A creature that may not move: every kind refuses.
    player->CanDoMove = false;
    BSMovTransport jump({1, 3, ABWalkStep::EWalkStepAnimStyle::HighJump}, player, nullptr);
    BSMovWalkToNb1Step toward({}, player, nullptr);
    for (BSActorAct* act : std::initializer_list<BSActorAct*>{&jump, &walk, &toward})
        EXPECT_FALSE(act->RunSeriesAt({3, 3}, {3, 5}, nullptr)) << act->ClassName();
    EXPECT_FALSE(ActorBehaviorMGR::HasSession());
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));

    // A jump its user cannot pay for refuses rather than go for free; paid, it lands.
    player->CanDoMove = true;
    // The first number is the price and the second the reach: the jump costs 2 and may go up to 3
    // cells, so the target two cells away is in reach and only the points decide.
    BSMovTransport far({2, 3, ABWalkStep::EWalkStepAnimStyle::HighJump}, player, nullptr);
    player->ActionPointCurr = 1;
    EXPECT_FALSE(far.RunSeriesAt({3, 3}, {3, 5}, nullptr));
    EXPECT_EQ(player->ActionPointCurr, 1);
    player->ActionPointCurr = 2;
    ASSERT_TRUE(RunToEnd(far, {3, 3}, {3, 5}));
    EXPECT_EQ(player->ActionPointCurr, 0);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 5}));
}

TEST_F(BSActsTest, ASupportNeedsAReceiverItMayHelpAndSomethingToGive) {
    auto regen = std::make_shared<const std::vector<SupRegenPropParamsDefine>>(
        std::vector<SupRegenPropParamsDefine>{{SupRegenPropParamsDefine::ERegenValProp::HP, 3, false}});
    BSSupAct self(BSSupAct::ParamsDefine(ESupReceiver::Self, 1, regen, nullptr), 1, player, nullptr);
    // The act has only HP to give, and at full HP there is nothing to restore, so it may not run.
    EXPECT_FALSE(self.CanRunAt({3, 3}, {3, 3}));  // full HP
    // One missing point is enough, although the act would restore 3.
    player->HPCurr -= 1;
    EXPECT_TRUE(self.CanRunAt({3, 3}, {3, 3}));
    EXPECT_EQ(Slices(self.GetExecutablePosList({3, 3}, {3, 3}, nullptr, nullptr)), (std::vector<std::string>{"Executable"}));
    map->TransOnFloorThing(enemyA, {4, 3});
    // The enemy is wounded as well, so the refusal below is due to it being the wrong receiver and
    // not to full HP.
    enemyA->HPCurr -= 1;
    {
        LogCapture log(eng::LogLevel::Error);
        EXPECT_FALSE(self.RunSeriesAt({3, 3}, {4, 3}, nullptr));
        EXPECT_EQ(log.Count("BSSupAct can not exe sup at:(4, 3)"), 1);
    }
    player->ActionPointCurr = 2;
    ASSERT_TRUE(RunToEnd(self, {3, 3}, {3, 3}));
    EXPECT_EQ(player->ActionPointCurr, 1);

    // A player's Teammate support never runs, whoever it is aimed at.
    BSSupAct mate(BSSupAct::ParamsDefine(ESupReceiver::Teammate, 2, regen, nullptr), 1, player, nullptr);
    for (Crdnt c : {Crdnt{3, 3}, Crdnt{4, 3}}) EXPECT_FALSE(mate.CanRunAt({3, 3}, c));
    // Listed buffs alone make it runnable; they are not given.
    auto buffs = std::make_shared<const std::vector<BuffDebuffExeParamDefine>>(
        std::vector<BuffDebuffExeParamDefine>{{"BuffShieldEQDefense", 1, 10}});
    BSSupAct shield(BSSupAct::ParamsDefine(ESupReceiver::Self, 1, nullptr, buffs), 1, player, nullptr);
    // Full HP and no regeneration values leave the buff as the only reason to run.
    player->HPCurr = player->HPMax;
    EXPECT_TRUE(shield.CanRunAt({3, 3}, {3, 3}));
}

TEST_F(BSActsTest, AHeldAttackWarnsOfItsCellsAndIsReleasedOrGivenUpWithoutStalling) {
    map->TransOnFloorThing(enemyA, {4, 3});
    // The range starts at the aimed cell and has length 2, so each arm covers steps 0 and 1: the
    // cell itself and its four neighbours.
    auto slam = Standard(enemyA, {EBSPlaceRange::Cross, 1, 1}, {EBSExeRange::Cross, 0, 2});
    slam->IsHoldReleaseType = true;
    rounds->RoundNum = 4;
    auto hold = [&] {
        ActorStateHoldThenRelease* h = enemyA->GetStateHoldThenRelease();
        // The parameters go in before the state changes, because the warning view must exist as
        // soon as the state is entered. The aim is the player's cell at this moment and does not
        // follow the player afterwards.
        h->Param = ActorStateHoldThenRelease::ParamsDefine{"", slam, player->Crdnt, false};
        enemyA->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
        return h;
    };
    ActorStateHoldThenRelease* h = hold();
    ASSERT_TRUE(h->attWarningViewCtrlr);
    CrdntList warned;
    for (const auto& t : *h->attWarningViewCtrlr->ActionPreviewCtrl->DetectedValidTiles) warned.push_back(t.Crdnt);
    // The aimed cell comes first, then its neighbours. The holder's own cell (4, 3) is among them
    // and is warned of like the others.
    EXPECT_EQ(warned, (CrdntList{{3, 3}, {4, 3}, {2, 3}, {3, 4}, {3, 2}}));
    h->Execute(enemyA);
    // The holder returns to its normal state by itself after the release, within the frames
    // stepped here.
    ASSERT_TRUE(FramesUntil([&] { return enemyA->StateFSM->GetCurrentStateName() == "ActorStateNormal"; }));
    // Released in round 4, it records round 3, the round of the hold.
    EXPECT_EQ(slam->lastRunRound, 3);

    // Released while another session runs, the act refuses and the holder goes on at once.
    slam->ResetCD();
    // The cooldown was reset first, so the record of the earlier release cannot be mistaken for
    // one made by this hold.
    h = hold();
    ASSERT_GE(ActorBehaviorMGR::Instance()->StartNewABSession("other", nullptr), 0);
    h->Execute(enemyA);
    // Checked without stepping a frame. The refused act will not report an end, so the holder must
    // leave the state within the same call or it would wait forever.
    EXPECT_EQ(enemyA->StateFSM->GetCurrentStateName(), "ActorStateNormal");
    // The refused release records no round, so the act does not cool down for a strike that did
    // not happen.
    EXPECT_EQ(slam->lastRunRound, -9999);
}
