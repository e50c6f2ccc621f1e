// Chapter three's dragon fight on the fixture fight with the shipped templates and cards: the
// dragon's rests and phases, the knight's rest and shadow trail, the script's landing, merge and
// rings of black gas, and the merged boss's come-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/combatants/EnemyDifficultyConf.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/FightSP_BossDarkKnight.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/support/BossFightFixture.h"
#include "support/GameCtrlTap.h"

namespace {

// Plays the boss fight on the fixture's stage: a test places bosses, hurts them with ReduceHP or
// calls the script's notices itself, then reads phases, card keys, HP and cells. Dragon() has to
// come before Script() is used, because the dragon's setup is what gives the stage its script.
// That script is the state the bosses share: a boss's rest raises a flag on it, and the round step
// turns the flags into the landing and the merge. HP rules show at once in the same call, while
// the merge, the cry and the shadow trail need frames to be stepped.
class DragonKnightFightTest : public BossFightFixture {
protected:
    // Writes the kind key, boss mark and HP after Thing has placed the boss. RefreshOnPlayStart is
    // not called here, so a test that needs the play-start setup must call it as Dragon does.
    template <class T>
    T* Boss(const std::string& name, Crdnt at, const std::string& key, int hp, int hpMax) {
        T* e = Thing<T>(name, at);
        e->NameKey = key;
        e->IsBoss = true;
        e->HPMax = hpMax;
        e->HPCurr = hp;
        return e;
    }
    // A dragon set up as the fight starts it: the script on the stage names it.
    Boss_TheDragon* Dragon(Crdnt at = {6, 0}, int hp = 100) {
        auto* d = Boss<Boss_TheDragon>("Dragon", at, "e_boss_theDragon", hp, 100);
        // Set before RefreshOnPlayStart, so that the play-start setup finds the bite as the
        // dragon's only key.
        d->CardKeysForAI = {"ec_boss_theDragon_bite"};
        d->RefreshOnPlayStart();
        // Written again after the refresh, so the test starts from the HP it asked for whatever
        // the refresh does to it. The maximum is 100, so hp also reads as a percentage.
        d->HPCurr = hp;
        return d;
    }
    // Gives null when the stage has no controller or one of another kind, so a test without a
    // dragon must not rely on it.
    FightSP_BossDarkKnight* Script() const { return dynamic_cast<FightSP_BossDarkKnight*>(stage->SPCtrl.Get()); }
    // Counts cells of the 8 by 8 board, not traps: two traps on one cell would add 1.
    int GasCount() const {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (map->GetOnFloorThingTypeHere<TrapBlackGas>({x, y})) ++n;
        return n;
    }
    // Accepts both names because the trail test renames each copy once it has counted it. Copies
    // already being destroyed are left out even while they are still children of the parent.
    int Shadows() const {
        int n = 0;
        for (const auto& c : stage->FXRuntimeParent->children())
            if ((c->name() == "SRDarkShadow" || c->name() == "SRDarkShadowSeen") && !c->IsDestroying()) ++n;
        return n;
    }
};

TEST_F(DragonKnightFightTest, TheDragonKeepsOneHPRestsImmortalOnlyWaitsAndIgnoresASecondRest) {
    Boss_TheDragon* dragon = Dragon({6, 0}, 30);
    ASSERT_TRUE(Script());
    EXPECT_EQ(Script()->TheDragon.Get(), dragon);
    EXPECT_EQ(run.Chapter3BossName, "DarkDragonKnight");
    // 30 - 50 would give -20, but the HP stops at 1. The rest starts inside this same call, as no
    // frame runs before the checks.
    dragon->ReduceHP(50);
    EXPECT_EQ(dragon->HPCurr, 1);
    EXPECT_TRUE(dragon->IsImmortal);
    EXPECT_TRUE(Queued(dragon, "Immortal"));
    EXPECT_EQ(dragon->Phase, Boss_TheDragon::EPhase::Rest);
    EXPECT_TRUE(Script()->shouldGoDragonAndKnightPhase);
    EXPECT_EQ(Keys(dragon), std::vector<std::string>{"ec_boss_theDragon_wait2"});
    ASSERT_TRUE(dragon->ToRunCard);
    EXPECT_EQ(dragon->ToRunCard->Base.LocNameKey, "ec_boss_theDragon_wait2");
    EXPECT_EQ(dragon->WalkStepPoint, 0);
    // Already immortal: a second rest changes nothing.
    dragon->runtimeAICards = BossFreshCards(*dragon, {"ec_boss_theDragon_bite"});
    // Both the bite and the 2 points differ from what a rest sets, wait2 and 0, so a rest that ran
    // again would show.
    dragon->WalkStepPoint = 2;
    dragon->EnterImmortalStateToRest();
    EXPECT_EQ(Keys(dragon), std::vector<std::string>{"ec_boss_theDragon_bite"});
    EXPECT_EQ(dragon->WalkStepPoint, 2);
}

// The HP rule against a blow equal to the HP, the threshold itself, and templates whose maximum
// or rate no blow can reach (read from a damaged file): the boss keeps one point and its phase
// still moves on, so the fight can reach its end.
TEST_F(DragonKnightFightTest, TheHPFloorKeepsOnePointAndNeverHoldsAPhaseNoBlowCanEnd) {
    struct Row {
        const char* name;
        bool knight;
        int hp, hpMax;
        // The phase ends once HP over maximum is at or below this: 60 - 10 leaves 0.5 and ends it,
        // 60 - 9 leaves 0.51 and does not. With -1, or a maximum of 1 where the last point is
        // still a fill of 1.0, the ratio never gets there, and the blow that reaches the floor
        // must end the phase instead.
        float rate;
        int blow;
        int wantHP;
        // Means Rest and immortality for a dragon, ReadyToRide and the script's merge flag for a
        // knight.
        bool wantPhaseOver;
    } rows[] = {
        {"a blow equal to the HP", false, 30, 100, 0.5f, 30, 1, true},
        {"a blow to the rate", false, 60, 100, 0.5f, 10, 50, true},
        {"a blow short of the rate", false, 60, 100, 0.5f, 9, 51, false},
        {"no blow", false, 60, 100, 0.5f, 0, 60, false},
        {"a maximum of one", false, 1, 1, 0.5f, 7, 1, true},
        {"a rate no HP reaches", false, 100, 100, -1.0f, 250, 1, true},
        {"the knight: a blow equal to the HP", true, 40, 100, 0.5f, 40, 1, true},
        {"the knight: a maximum of one", true, 1, 1, 0.5f, 3, 1, true},
        {"the knight: a blow short of the rate", true, 80, 100, 0.5f, 29, 51, false},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row's bosses on cells of their own; the newest script is the stage's.
        const int x = i % 8, y = i / 8;
        ++i;
        // A knight's row needs a dragon too, at full HP: it brings the script whose flag shows
        // that the knight's notice arrived.
        Boss_TheDragon* dragon = Dragon({x, 2 + y}, r.knight ? 100 : r.hp);
        if (!r.knight) {
            // Overwritten after the setup, because Dragon fixes the maximum at 100.
            dragon->HPMax = r.hpMax;
            dragon->HPCurr = r.hp;
            dragon->HPFillRateToRunRest1 = r.rate;
            dragon->ReduceHP(r.blow);
            EXPECT_EQ(dragon->HPCurr, r.wantHP);
            EXPECT_EQ(dragon->Phase == Boss_TheDragon::EPhase::Rest, r.wantPhaseOver);
            EXPECT_EQ(dragon->IsImmortal, r.wantPhaseOver);
        } else {
            auto* knight = Boss<Boss_DarkKnight>("Knight", {x, 5 + y}, "e_boss_darkKnight", r.hp, r.hpMax);
            knight->HPFillRateToRunRide = r.rate;
            knight->ReduceHP(r.blow);
            EXPECT_EQ(knight->HPCurr, r.wantHP);
            EXPECT_EQ(knight->Phase == Boss_DarkKnight::EPhase::ReadyToRide, r.wantPhaseOver);
            EXPECT_EQ(Script()->shouldGoDarkDragonKnightPhase, r.wantPhaseOver);
        }
    }
}

TEST_F(DragonKnightFightTest, TheKnightsRestKeepsItsDebuffsTheDragonsRemovesThem) {
    Boss_TheDragon* dragon = Dragon();
    auto* knight = Boss<Boss_DarkKnight>("Knight", {1, 1}, "e_boss_darkKnight", 100, 100);
    for (Enemy* e : {static_cast<Enemy*>(dragon), static_cast<Enemy*>(knight)})
        e->ActBuffDebuffHSMgr->AddState(player, "hs_actDebuff_weak", -25, 2);
    dragon->ReduceHP(60);
    // The knight is hit second, so its notice finds the dragon already resting and replaces the
    // rest's wait2 with wait. Both blows leave 40 of 100.
    knight->ReduceHP(60);
    EXPECT_FALSE(dragon->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_weak"));
    EXPECT_TRUE(knight->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_weak"));
    EXPECT_TRUE(knight->IsImmortal);
    EXPECT_EQ(knight->Phase, Boss_DarkKnight::EPhase::ReadyToRide);
    EXPECT_EQ(Keys(knight), std::vector<std::string>{"ec_boss_theDragon_wait"});
    // The knight's notice also puts the dragon into its ride state.
    EXPECT_TRUE(Script()->shouldGoDarkDragonKnightPhase);
    EXPECT_EQ(Keys(dragon), std::vector<std::string>{"ec_boss_theDragon_wait"});
}

TEST_F(DragonKnightFightTest, TheRegenerationsEndStartsWithKnightMortalAndTheSecondRestIsReached) {
    Boss_TheDragon* dragon = Dragon({6, 0}, 60);
    dragon->ReduceHP(20);
    ASSERT_EQ(dragon->Phase, Boss_TheDragon::EPhase::Rest);
    // Called directly with no knight on the board, so only the dragon's own part of the landing is
    // tested.
    dragon->DoAfterKnightLanding();
    EXPECT_EQ(Keys(dragon), (std::vector<std::string>{"ec_boss_theDragon_hpRegen", "ec_boss_theDragon_hpRegen2"}));
    // The second regeneration card names the effect that ends the rest.
    const auto& eff = dragon->runtimeAICards[1]->TriggerAndRunList[0]->EffectsToActor;
    // Entries and their logic effects may be empty, hence the null checks before the class name is
    // compared. The effect is run by hand below, so this is what ties it to the card.
    EXPECT_TRUE(std::any_of(eff.begin(), eff.end(), [](const auto& e) {
        return e && e->LogicEffOnActor && e->LogicEffOnActor->ClassName == "LEA_BossDragonRegenOK";
    }));
    // No card is played here, so the healing of the regeneration cards is written in by hand.
    dragon->HPCurr = 80;
    RunActorEffect("LEA_BossDragonRegenOK", dragon, "");
    EXPECT_EQ(dragon->Phase, Boss_TheDragon::EPhase::WithKnight);
    EXPECT_FALSE(dragon->IsImmortal);
    EXPECT_EQ(dragon->WalkStepPoint, 3);
    EXPECT_EQ(dragon->HPMax, 100);
    EXPECT_EQ(Keys(dragon), (std::vector<std::string>{"ec_boss_theDragon_wait", "ec_boss_theDragon_breatheFire",
                                                      "ec_boss_theDragon_tailWhirlwind"}));
    // 80 - 40 leaves 40 of 100. The dragon is already in its WithKnight phase, so this threshold
    // leads to Rest2 and not back to Rest.
    dragon->ReduceHP(40);
    EXPECT_EQ(dragon->Phase, Boss_TheDragon::EPhase::Rest2);
    EXPECT_TRUE(dragon->IsImmortal);
    // On anything but the dragon the effect does nothing.
    RunActorEffect("LEA_BossDragonRegenOK", enemyA, "");
}

TEST_F(DragonKnightFightTest, TheKnightLeavesAboutTwentyShadowsASecondEachGoneAfterPointThreeSeconds) {
    auto* knight = Boss<Boss_DarkKnight>("Knight", {1, 1}, "e_boss_darkKnight", 100, 100);
    knight->StartSRShadow();
    // Each copy is counted once and renamed, since freed objects' addresses come back.
    int made = 0, most = 0;
    // Sixty frames make one second. Twenty copies a second means one about every 3 frames, and a
    // life of 0.3 s keeps about 6 of them alive together.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        for (const auto& c : stage->FXRuntimeParent->children())
            if (c->name() == "SRDarkShadow") {
                ++made;
                c->SetName("SRDarkShadowSeen");
            }
        most = std::max(most, Shadows());
    }
    EXPECT_GE(made, 17);  // a game clock in floats sometimes waits one frame more
    EXPECT_LE(made, 21);
    EXPECT_GE(most, 5);  // about 0.3 s of copies at once
    EXPECT_LE(most, 7);
    // A negative time stops the copying, so from here the trail can only run out.
    knight->nextCopySRAt = -1;
    Frames(17);  // just under 0.3 s: the last copy still there
    EXPECT_GE(Shadows(), 1);
    // Twenty frames in all are 0.33 s, past the life of even the last copy.
    Frames(3);
    EXPECT_EQ(Shadows(), 0);
}

TEST_F(DragonKnightFightTest, LandingCellsKeepDistanceThreeFromTheNearPlayerAndNeverHoldACreature) {
    struct Case {
        // Plain coordinates: no dragon is placed, and the player given here need not be where the
        // fixture's player stands. The creature check reads the map's real occupants.
        Crdnt dragon, player;
    };
    for (const Case& k : {Case{{6, 0}, {5, 1}}, Case{{3, 4}, {3, 3}}, Case{{0, 0}, {1, 0}}, Case{{7, 7}, {3, 3}}}) {
        SCOPED_TRACE(testing::Message() << k.dragon.x << "," << k.dragon.y);
        const Crdnt at = FightSP_BossDarkKnight::PickLandingCell(k.dragon, k.player);
        EXPECT_GE(GridMapUtils::GetBlockCntDistance(at, k.player), 3);
        const int d = GridMapUtils::GetBlockCntDistance(at, k.dragon);
        // The ring lies 3 or 4 blocks from the dragon, and the cell must keep 3 from the player as
        // well, even with the dragon in a corner and the player beside it.
        EXPECT_TRUE(d == 3 || d == 4);
        EXPECT_FALSE(map->GetOnFloorThingTypeHere<Creature>(at));
    }
    // Every ring cell within 2 of the player: the ring is taken without that rule, creatures left out.
    const auto cells = FightSP_BossDarkKnight::LandingCandidates({3, 3}, {3, 3});
    ASSERT_FALSE(cells.empty());
    for (Crdnt c : cells) EXPECT_FALSE(map->GetOnFloorThingTypeHere<Creature>(c));
}

TEST_F(DragonKnightFightTest, BothNoticesBeforeOneRoundStepLandTheKnightAndMergeInTheSameCall) {
    Boss_TheDragon* dragon = Dragon({6, 0}, 100);
    FightSP_BossDarkKnight* script = Script();
    script->NTFToRunDragonAndKnightPhase();
    script->NTFToRunDarkDragonKnightPhase();
    // One step uses up both notices. The flags are down and the knight stands on the board when it
    // returns, while the merged boss only appears some frames later.
    script->RunOnRoundStep();
    EXPECT_FALSE(script->shouldGoDragonAndKnightPhase);
    EXPECT_FALSE(script->shouldGoDarkDragonKnightPhase);
    ASSERT_TRUE(script->DarkKnight);
    Boss_DarkKnight* knight = script->DarkKnight.Get();
    EXPECT_EQ(knight->PrefabFrom, FightSP_BossDarkKnight::kKnightTemplate);
    EXPECT_EQ(stage->GetAllEnemies(true).front(), knight);  // acts first
    EXPECT_NE(knight->Crdnt, dragon->Crdnt);
    ASSERT_TRUE(FramesUntil([&] { return script->DarkDragonKnight.Get() != nullptr; }, 120));
    Boss_DarkDragonKnight* ddk = script->DarkDragonKnight.Get();
    EXPECT_EQ(ddk->Crdnt, Crdnt(6, 0));
    EXPECT_TRUE(ddk->DoNotCleanDefenseNextTurnStart);
    Frames(2);
    // Only bosses still listed are checked, so the loop also holds when the old two have already
    // left the list.
    for (Enemy* e : stage->GetAllEnemies(true)) {
        if (dynamic_cast<Boss_TheDragon*>(e) || dynamic_cast<Boss_DarkKnight*>(e)) {
            EXPECT_TRUE(e->IsDestroying());
        }
    }
    // The come-out: the outer ring, then 100 defence and the player's erosion.
    const int defence = ddk->DefenseVal;
    // Compared with the value read before the cry, so any defence the template itself gives does
    // not matter.
    ASSERT_TRUE(FramesUntil([&] { return ddk->DefenseVal > defence; }, 120));
    EXPECT_EQ(ddk->DefenseVal - defence, 100);
    EXPECT_EQ(script->BlackGasCircleLv, 1);
    Frames(2);
    EXPECT_TRUE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_darkErosion"));
}

TEST_F(DragonKnightFightTest, RingsHoldTwentyEightTwentyAndTwelveCellsAndAFourthGatherPlantsNothing) {
    // Each ring is the border of a smaller square: 64 - 36 = 28, 36 - 16 = 20, 16 - 4 = 12.
    EXPECT_EQ(FightSP_BossDarkKnight::BlackGasRing(0).size(), 28u);
    EXPECT_EQ(FightSP_BossDarkKnight::BlackGasRing(1).size(), 20u);
    EXPECT_EQ(FightSP_BossDarkKnight::BlackGasRing(2).size(), 12u);
    const auto ring = FightSP_BossDarkKnight::BlackGasRing(1);
    std::set<int> unique;
    // x * 8 + y is a different number for each board cell, for example (2, 3) gives 19, so a
    // repeated cell would make the set smaller than the ring.
    for (Crdnt c : ring) unique.insert(c.x * 8 + c.y);
    EXPECT_EQ(unique.size(), ring.size());
    Dragon();
    auto* ddk = Boss<Boss_DarkDragonKnight>("DDK", {4, 4}, "e_boss_darkDragonKnight", 100, 100);
    for (int i = 0; i < 3; ++i) Script()->GatherBlackGasCircle();
    EXPECT_EQ(Script()->BlackGasCircleLv, 3);
    const int planted = GasCount();
    // Asks for some gas rather than the full 28 + 20 + 12 = 60, so the test does not depend on
    // every ring cell taking a trap.
    EXPECT_GT(planted, 0);
    // The cry at level 3: no ring, but the effect on its head and its wait.
    auto cry = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>("CardPlayEXDlr_E_DDK_DarkHug");
    ASSERT_TRUE(cry);
    cry->ParseStrParams("");
    cry->DealCardPlay(nullptr, ddk);
    EXPECT_EQ(GasCount(), planted);
    EXPECT_EQ(Script()->BlackGasCircleLv, 3);
    EXPECT_TRUE(Queued(ddk, "DDKHowl"));
    EXPECT_TRUE(ddk->IsAnyActOrSeriesRunning());
}

TEST_F(DragonKnightFightTest, TheDamageSettingRaisesTheRegeneratedCardsAndTheMergedBossDefenceButNotTheHPAgain) {
    auto defines = std::make_shared<DifficultyDefinesSO>();
    DifficultyDefineItem item;
    item.Key = "dif_enemyDmg";
    item.IntForLevels = {15, 40};
    defines->DifficultyItems.push_back(item);
    GameAPPGlobal::Conf_Difficulty = defines;
    GameProfileData profile;
    // The hook hands out the address of a local, so it must be cleared before the test returns.
    TestGameCtrl().GetProfileData = [&] { return &profile; };
    Boss_TheDragon* dragon = Dragon({6, 0}, 60);
    dragon->gameObject()->AddComponent<EnemyDifficultyConf>();
    dragon->ReduceHP(20);
    dragon->DoAfterKnightLanding();
    // Without the setting the merged boss gains exactly 100.
    auto* plain = Boss<Boss_DarkDragonKnight>("Plain", {1, 1}, "e_boss_darkDragonKnight", 100, 100);
    // The script's cry handler works on the boss this field names, so each boss under test is put
    // there first.
    Script()->DarkDragonKnight = plain;
    Script()->OnDDKHowlFinish();
    EXPECT_EQ(plain->DefenseVal, 100);
    // Raised between the landing and the regeneration's end: the cards dealt at that end must use
    // the new level, while the maximum HP must stay at 100.
    profile.SetDifficultyLevel("dif_enemyDmg", 1);
    RunActorEffect("LEA_BossDragonRegenOK", dragon, "");
    EXPECT_EQ(dragon->HPMax, 100);
    // Stops here on a wrong count, because the next lines index cards 1 and 2.
    ASSERT_EQ(dragon->runtimeAICards.size(), 3u);
    EXPECT_GT(dragon->runtimeAICards[1]->GetRuntimeConstAttDamageToTargetActor(), 10);  // the breath's 10
    EXPECT_GT(dragon->runtimeAICards[2]->GetRuntimeConstAttDamageToTargetActor(), 16);  // the tail's 16
    auto* ddk = Boss<Boss_DarkDragonKnight>("DDK", {4, 4}, "e_boss_darkDragonKnight", 100, 100);
    Script()->DarkDragonKnight = ddk;
    Script()->OnDDKHowlFinish();
    // 100 raised by 15, the first entry of IntForLevels: level 1 reads index 0.
    EXPECT_EQ(ddk->DefenseVal, 115);
    TestGameCtrl().GetProfileData = nullptr;
    GameAPPGlobal::Conf_Difficulty = nullptr;
}

}  // namespace
