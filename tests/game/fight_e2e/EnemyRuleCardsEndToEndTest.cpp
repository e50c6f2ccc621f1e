// The enemy cards the game's rules name, played in seeded fights: each fight brings one enemy
// whose deck holds such a card, both sides tough enough to see its whole deck come round, and the
// card's rule must show on the board: the beholder's blur hides the plans, the pickle drake's vines
// bind the hand and mark the player for its doubled bite, the wolf's call angers the pack, the
// werewolf's claw puts a burden into the deck and its rush cuts through the player; the orc
// shoves, the mummy drags, the yeti hurls and the ice bull stomps the player, the eagle swoops and
// the shadow flashes in front of the player; the ice bull rushes, the dragon knight flies in with
// its lance and swoops leaving black gas, the cold assistant shields, the yeti breathes cold air
// and heaps snow, the pickle drake's fountain spreads acid and the black shadow veils the cells in
// gas; the worm tunnels up beside the player, the boomer leaps at it, the fat fly flies in to
// bite, the ghoul's shriek sends the player fleeing and the ice frog vaults over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

// What one frame of the fight shows of the card's rule.
using Seen = std::function<bool(StageCtrl&, Creature& player, Enemy& enemy)>;

struct RuleCardCase {
    const char* name;
    int chapter;
    const char* enemyTemplate;
    const char* cardKey;
    Seen seen;
};

void PrintTo(const RuleCardCase& c, std::ostream* os) { *os << c.name; }

bool PlayerHolds(Creature& player, const char* key) {
    return player.ActBuffDebuffHSMgr && player.ActBuffDebuffHSMgr->IsHoldingThisState(key);
}

// The creature runs that act series this frame: the card's move under way.
bool Runs(Creature& c, const char* series) { return c.ActSeriesMgr && c.ActSeriesMgr->IsRunningThis(series); }

bool DeckHolds(const char* key) {
    FightDeck* deck = FightDeck::Current();
    if (!deck) return false;
    for (const auto& card : deck->GetAllMyCards(true))
        if (card && card->Base.LocNameKey == key) return true;
    return false;
}

const RuleCardCase kCases[] = {
    {"BeholderBlurHidesThePlans", 3, "Enemy035_Beholder", "ec_beholder_gaussianBlur",
     [](StageCtrl&, Creature& p, Enemy&) { return PlayerHolds(p, "hs_actDebuff_hidePlan"); }},
    {"PickleDrakeVinesBindTheHand", 1, "Elite001_Suancailong", "ec_scl_vineEntangled",
     [](StageCtrl&, Creature& p, Enemy&) { return PlayerHolds(p, "hs_actDebuff_entangled"); }},
    // Its bite, planned while the player carries the mark, is refreshed to twice its damage.
    {"PickleDrakeMarkDoublesItsBite", 1, "Elite001_Suancailong", "ec_scl_vineMark",
     [](StageCtrl&, Creature& p, Enemy& e) {
         if (!PlayerHolds(p, "hs_actDebuff_sclMark") || !e.ToRunCard || e.ToRunCard->Base.LocNameKey != "ec_e001_bite")
             return false;
         e.ToRunCard->DealOvCardRefresh(&e);
         const auto& groups = e.ToRunCard->TriggerAndRunList;
         return !groups.empty() && groups.front() && !groups.front()->EffectsToActor.empty() &&
                groups.front()->EffectsToActor.front()->AttPreview &&
                groups.front()->EffectsToActor.front()->AttPreview->DamageConstVal == 20;
     }},
    {"WolfCallAngersThePack", 1, "Enemy010_Wolf", "ec_wolf_wolfTeammateBuff",
     [](StageCtrl&, Creature&, Enemy& e) {
         return e.ActBuffDebuffHSMgr && e.ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_anger");
     }},
    {"WerewolfClawPutsABurdenInTheDeck", 1, "Elite002_Werewolf", "ec_ww_badCardBleed",
     [](StageCtrl&, Creature&, Enemy&) { return DeckHolds("spc_burden"); }},
    {"WerewolfRushesThroughThePlayer", 1, "Elite002_Werewolf", "ec_ww_rushThrough",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_MvAP_RaidSlashAttackX"); }},
    {"OrcShovePushesThePlayer", 1, "Enemy013_Orc", "ec_013_shove",
     [](StageCtrl&, Creature& p, Enemy&) { return Runs(p, "AAS_BePushedStrong"); }},
    {"MummyDragsThePlayer", 2, "Enemy021_Mummy", "ec_021_dragAway",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_DragAlongDirection"); }},
    {"EagleSwoopsThroughTheLine", 2, "Enemy027_DesertEagle", "ec_027_swoop",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_MvAP_Swooping"); }},
    {"YetiHurlsThePlayer", 3, "Enemy022_Yeti", "ec_022_hurl",
     [](StageCtrl&, Creature& p, Enemy&) { return Runs(p, "AAS_BeThrowOut"); }},
    {"IceBullStompShakesThePlayer", 3, "Enemy039_IceBull", "ec_039_stomp",
     [](StageCtrl&, Creature& p, Enemy&) { return PlayerHolds(p, "hs_actDebuff_deterrent"); }},
    {"ShadowFlashesToThePlayersFront", 3, "Enemy031_ShadowInSnow", "ec_031_flashStrike",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_MvAP_FlashToFront"); }},
    {"IceBullRushesDownTheLine", 3, "Enemy039_IceBull", "ec_039_bullRush",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_MvAP_ChargeMoveAttack"); }},
    {"DragonKnightFliesInWithItsLance", 3, "Boss_DarkDragonKnight", "ec_boss_darkDragonKnight_flyLance",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_MvAP_DarkKnightFlyAttack"); }},
    {"DragonKnightSwoopsAndLeavesGas", 3, "Boss_DarkDragonKnight", "ec_boss_darkDragonKnight_gloomSwoop",
     [](StageCtrl& s, Creature&, Enemy& e) {
         return Runs(e, "AAS_MvAP_SwoopingBoss") && !s.GetAllOFTByType<TrapBlackGas>().empty();
     }},
    {"ColdAssistantShieldsItself", 3, "Enemy037_ColdAssistant", "ec_coldAssistant_coldShield",
     [](StageCtrl&, Creature&, Enemy& e) {
         return e.ActBuffDebuffHSMgr && e.ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_coldShield");
     }},
    {"YetiBreathLeavesColdAir", 3, "Enemy022_Yeti", "ec_022_frostBreath",
     [](StageCtrl& s, Creature&, Enemy&) { return !s.GetAllOFTByType<OFTColdAir>().empty(); }},
    {"YetiSnowdriftDeepensThePlayersCell", 3, "Enemy022_Yeti", "ec_022_snowdrift",
     [](StageCtrl& s, Creature& p, Enemy&) {
         return s.MapCtrl && dynamic_cast<SnowThickTile*>(s.MapCtrl->GetFloorGOByCrdnt(p.Crdnt));
     }},
    {"PickleDrakeFountainSpreadsAcid", 1, "Elite001_Suancailong", "ec_e001_acidFountain",
     [](StageCtrl& s, Creature&, Enemy&) { return s.GetAllOFTByType<TrapAcidOnFloor>().size() >= 3; }},
    {"BlackShadowVeilsTheCrossInGas", 3, "Enemy_Servitor_BlackShadow", "ec_servitor_blackShadow_gasVeil",
     [](StageCtrl& s, Creature&, Enemy&) { return s.GetAllOFTByType<TrapBlackGas>().size() >= 3; }},
    {"WormTunnelsUpBesideThePlayer", 2, "Enemy019_Worm", "ec_019_tunnelSpit",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_BurrowOutUseCard"); }},
    {"BoomerLeapsAtThePlayer", 1, "Enemy015_Boomer", "ec_015_leapBlast",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_JumpKillSelfAtt"); }},
    {"FatFlyFliesInToBite", 2, "Enemy030_FatFly", "ec_030_buzzDive",
     [](StageCtrl&, Creature&, Enemy& e) { return Runs(e, "AAS_MvAP_EnemyFlyAttack"); }},
    {"GhoulShriekSendsThePlayerFleeing", 2, "Enemy020_Ghoul", "ec_020_shriek",
     [](StageCtrl&, Creature& p, Enemy&) { return Runs(p, "AAS_MvAP_ScardMove"); }},
    // Seen once the frog has landed beyond the player's cell and its blow took the player's defence
    // or life (the driver's player mostly has defence up when it lands).
    {"IceFrogVaultsOverThePlayer", 3, "Enemy034_IceFrog", "ec_034_vaultStrike",
     [jumpedFrom = Crdnt{-1, -1}, over = Crdnt{-1, -1}, guard = 0](StageCtrl&, Creature& p, Enemy& e) mutable {
         if (Runs(e, "AAS_MvAP_DiagonalJump") && jumpedFrom.x < 0) {
             jumpedFrom = e.Crdnt;
             over = p.Crdnt;
             guard = p.HPCurr + p.DefenseVal;
         }
         return jumpedFrom.x >= 0 && e.Crdnt == Crdnt{2 * over.x - jumpedFrom.x, 2 * over.y - jumpedFrom.y} &&
                p.HPCurr + p.DefenseVal < guard;
     }},
};

// The fight played to its end; a fight that does not start reports its fault.
fight_driver::Report PlayFight(const fight_driver::Options& o) {
    fight_driver::Driver driver(o);
    std::string why;
    if (!driver.Start(why)) {
        fight_driver::Report r;
        r.faults.push_back("no fight: " + why);
        return r;
    }
    return driver.Play();
}

class EnemyRuleCardsEndToEndTest : public TempDirCase<RuleCardCase> {};

TEST_P(EnemyRuleCardsEndToEndTest, TheEnemyPlansTheCardAndItsRuleShowsOnTheBoard) {
    const RuleCardCase& c = GetParam();
    fight_driver::Options o;
    o.seed = 20261229;
    o.chapter = c.chapter;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.onRunStarted = [&c](GameSessionData& run) {
        run.PlayerMaxHP = run.PlayerCurrHP = 2000;
        GamePlayCtrl* gpc = GamePlayCtrl::Existing();
        NormalModeCtrl* mode = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
        ASSERT_TRUE(mode && mode->ConfMGR);
        auto fights = mode->ConfMGR->GetAllStageNormalFightConf(c.chapter);
        ASSERT_FALSE(fights.empty());
        ConfStageFight* f = fights.front();
        f->EnemyConfs.clear();
        StageEnemyConf e;
        e.EnemyName = c.enemyTemplate;
        e.AtLeastAmt = e.AtMostAmt = e.AtLeastInStageInitAmt = 1;
        f->EnemyConfs.push_back(e);
        f->EnemyTypePickRng = {1, 1};
        f->BonusEnemyRate = 0;
    };
    o.onFirstPlayerTurn = [] {
        if (StageCtrl* stage = StageCtrl::Current())
            for (Enemy* e : stage->GetAllEnemies(true)) e->HPMax = e->HPCurr = 900;
    };
    bool planned = false, shown = false;
    o.onFrame = [&] {
        StageCtrl* stage = StageCtrl::Current();
        auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
        if (!player) return;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            if (e->HasDead()) continue;
            planned |= e->ToRunCard && e->ToRunCard->Base.LocNameKey == c.cardKey;
            shown |= planned && c.seen(*stage, *player, *e);
            // Seen: the enemy weakens so the fight comes to its end.
            if (shown && e->HPCurr > 5) e->HPCurr = 5;
        }
    };
    const fight_driver::Report r = PlayFight(o);
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
    EXPECT_TRUE(planned) << c.cardKey;
    EXPECT_TRUE(shown) << c.cardKey;
}

using FlareUpEndToEndTest = TempDirCase<int>;

// The cell and those around it that lie on the board.
std::vector<Crdnt> Around(Crdnt at) {
    std::vector<Crdnt> cells;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (at.x + dx >= 0 && at.x + dx < 8 && at.y + dy >= 0 && at.y + dy < 8) cells.push_back({at.x + dx, at.y + dy});
    return cells;
}

// A flare-up on a free black-sand cell beside an enemy, with black sand all around: it leaves no
// fire behind, so a fire on black sand cannot light the sand again and again (it did, without end
// and to a stack overflow, when the flare-up planted a fire).
TEST_P(FlareUpEndToEndTest, AFlareUpOnBlackSandPlantsNoFireThatLightsItAgain) {
    fight_driver::Options o;
    o.seed = 20261229;
    o.chapter = 1;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    bool lit = false, looked = false;
    Crdnt at{-1, -1};
    int framesSince = 0;
    size_t firesLeft = 1;
    o.onFirstPlayerTurn = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = StageCtrl::CurrentMap();
        if (!stage || !map) return;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            if (e->HasDead()) continue;
            for (Crdnt c : Around(e->Crdnt))
                if (map->GetFloorGOByCrdnt(c) && map->GetAllOnFloorThingTypeHere<OnFloorThing>(c).empty()) at = c;
            if (at.x < 0) continue;
            for (Crdnt c : Around(at)) map->ChangeFloorRuntime(c, "DarkSand");
            lit = HSDealerSteps::RunEnemyCard("ec_emptyFire", nullptr, at, at, nullptr, true);
            break;
        }
    };
    // Two seconds after: the fires on and around the cell; then the fight ends at the next hit.
    o.onFrame = [&] {
        Map64Ctrl* map = StageCtrl::CurrentMap();
        if (!map || !lit || looked || ++framesSince < 60) return;
        looked = true;
        firesLeft = 0;
        for (Crdnt c : Around(at)) firesLeft += map->GetAllOnFloorThingTypeHere<TrapFireAbout>(c).size();
        if (StageCtrl* stage = StageCtrl::Current())
            for (Enemy* e : stage->GetAllEnemies(true)) e->HPCurr = std::min(e->HPCurr, 1);
    };
    const fight_driver::Report r = PlayFight(o);
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_TRUE(lit);
    EXPECT_TRUE(looked);
    EXPECT_EQ(firesLeft, 0u);
}

INSTANTIATE_TEST_SUITE_P(BlackSand, FlareUpEndToEndTest, ::testing::Values(0));

INSTANTIATE_TEST_SUITE_P(EachCard, EnemyRuleCardsEndToEndTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCardCase>& info) { return info.param.name; });

}  // namespace
