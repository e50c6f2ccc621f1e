// The shipped enemies' talents and the tactics cards whose states run dealers nothing else names:
// each enemy is fought from its shipped template (its talent given as the fight starts it), each
// card is played by hand from its shipped asset, and the state is seen doing what its text says
// as the fight would set it off (a blow, a turn's keys, a death nearby).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/cards/CardV3Actuator.h"
#include "game/combatants/Enemy.h"
#include "game/content/StatesInFight.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/Map64Ctrl.h"

namespace {

// Both parameterised suites and the single tests share this fixture. Start has to run first: it
// builds the fight and sets `foe`, which the helpers below dereference unchecked. The helpers are
// public because the rows' checks are plain functions that reach the fight through a reference to
// the fixture.
class StateGiversInFightTest : public StatesInFightTest {
public:
    // A fight of `count` of the shipped enemy (or the boss fight of that name of chapter `count`),
    // up to the hand's play state; the deck holds the cards at `paths` and two blows of 6.
    void Start(const std::string& enemy, int count, std::vector<std::string> paths, const std::string& category,
               const std::string& charactor) {
        // The blows go in beside whatever cards the test names, so a row can strike without
        // listing them. The orc's row strikes twice with no new turn between, hence two copies.
        paths.insert(paths.end(), 2, "Warrior/Attack/pc_c1_attMid");
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(paths));
        sess->CharactorCategoryKey = category;
        sess->CharactorNameKey = charactor;
        profile->SaveStoryPlayed("TipMage");
        // The name's prefix decides what `count` means: "Boss_RuneGolem" with 2 is that boss in
        // chapter 2, while "Enemy020_Ghoul" with 2 is two ghouls.
        if (enemy.starts_with("Boss_")) {
            ASSERT_NO_FATAL_FAILURE(GenerateShippedBossFight(count, enemy));
        } else {
            ASSERT_NO_FATAL_FAILURE(GenerateFight(count, enemy));
        }
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        // These are overwritten once play is reached, so that rows can check exact figures. With
        // defence at 0, a guard card worth 4 must read exactly 4 afterwards.
        player->ActionPointCurr = 6;
        player->HPMax = player->HPCurr = 60;
        player->DefenseVal = 0;
        const auto enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
        foe = enemies.front();
        // A weak enemy is raised to 60 HP so that it outlives the blows of 6, and a stronger one
        // is filled to its own maximum: 20 becomes 60, 90 stays 90.
        foe->HPMax = foe->HPCurr = std::max(foe->HPMax, 60);
    }
    bool Free(Crdnt c) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        // The bounds check comes first so that the map lookups after it see only cells inside the
        // map.
        if (!GridMapUtils::IsInMap(c) || !map->GetFloorGOByCrdnt(c) || !map->CanStepInto(c)) return false;
        Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
        // A cell with no list and a cell with an empty list both count as having nothing on them.
        return !l || l->empty();
    }
    // The foe moved beside the player on a free cell.
    void FoeBeside() {
        // A foe already at distance 1 stays put, so calling this again before a blow does not
        // disturb a position the test has noted.
        if (GridMapUtils::GetBlockCntDistance(foe->Crdnt, player->Crdnt) == 1) return;
        for (const Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
            if (Free(c)) {
                // The move is followed by one engine step before the foe's cell is read back, and
                // the check ends the helper if the foe is not where it was sent.
                stage->MapCtrl->TransOnFloorThing(foe, c);
                eng::Engine::Step();
                ASSERT_EQ(foe->Crdnt, c);
                return;
            }
        FAIL() << "no free cell beside the player";
    }
    // Plays the card on the cell the target stands on now, so a foe that has moved is still found.
    // Callers take {-1, -1} as the card not having been played.
    Crdnt On(Creature* target, const std::string& key) {
        return PlayCard(key, [&](Crdnt c) { return c == target->Crdnt; });
    }
    void Blow() {
        ASSERT_NO_FATAL_FAILURE(FoeBeside());
        ASSERT_NE(On(foe, "pc_c1_attMid"), (Crdnt{-1, -1}));
        Settle();
    }
    // A state may sit in either manager, and the rows name both hs_act and hs_lgc states, so both
    // are asked.
    bool Holds(Creature* c, const std::string& key) {
        return c->ActBuffDebuffHSMgr->IsHoldingThisState(key) || c->LogicHSMgr->IsHoldingThisState(key);
    }
    // The foe hits the player for `dmg`.
    void FoeHits(int dmg) {
        // The damage record goes straight to the player with the foe as its source. No enemy card
        // or turn is needed, yet states that answer an attacker still learn who it was.
        player->RecordActEffToRcvThisFrame(SeriesEffectUtil::MakeRecord(foe, SeriesEffectUtil::DamageEffect(dmg)));
        Settle();
    }
    // Sets off one moment of the turn by its key without playing the turn through. Rows that need
    // several moments before settling call TriggerForHSMgrs themselves.
    void Fire(Creature* c, const std::string& key) {
        c->TriggerForHSMgrs(key);
        Settle();
    }
    // The first attack of the foe's cards that deals a set damage.
    AttEffPreview* FoesAttack() {
        // Cards, their groups and their effects are searched in order and the first match wins, so
        // calls before and after a blow compare the same attack while the foe's cards stay the
        // same. Null means the foe has no such attack.
        auto cards = foe->GetAllMyCardDefines();
        if (!cards) return nullptr;
        for (auto& card : *cards)
            for (auto& g : card->GetAllTrigerRunOnHitTargetActor())
                for (auto& eff : g->EffectsToActor)
                    if (eff && eff->AttPreview && eff->AttPreview->DamageConstVal > 0) return &*eff->AttPreview;
        return nullptr;
    }

    // The foe plays its shipped card of that key, placed at `at`.
    void FoePlays(const std::string& key, Crdnt at) {
        // The enemy's cards are loaded before the lookup by key, and a key that finds nothing
        // stops the helper before the card is used.
        loader->LoadCardsOfEnemy(foe->NameKey);
        CardV3Actuator::CardList card{loader->GetEnemyCardDefineByKey(key)};
        ASSERT_TRUE(card.front()) << key;
        // The placeable tiles are worked out from the foe's cell first, since the release preview
        // takes them as input and ExecuteCards then runs that preview.
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(foe, foe->Crdnt, &card, nullptr, nullptr);
        CardV3Actuator::ExecuteCards(
            CardV3Actuator::GetActReleasePreview(foe, foe->Crdnt, at, &card, nullptr, tiles, nullptr, nullptr));
        Settle();
    }
    // The foe becomes the enemy of the fight holding that state.
    bool FoeHolding(const std::string& key) {
        // A boss fight may hold other enemies, so the first one Start picked need not be the one
        // under test. If several hold the state the last is kept; if none does, `foe` is unchanged
        // and the result is false.
        for (Enemy* e : stage->GetAllEnemies(true))
            if (Holds(e, key)) foe = e;
        return Holds(foe, key);
    }

    Enemy* foe = nullptr;
};

// `sees` is a plain function pointer, so a row's lambda cannot capture anything and works through
// `t` alone.
struct TalentCase {
    const char* enemy;
    const char* talent;
    int count;
    void (*sees)(StateGiversInFightTest& t);
};
// GoogleTest finds this by its name and argument types, and prints the enemy's name for a failing
// row instead of the struct's raw bytes.
void PrintTo(const TalentCase& c, std::ostream* os) { *os << c.enemy; }
class EachTalent : public StateGiversInFightTest, public ::testing::WithParamInterface<TalentCase> {};

TEST_P(EachTalent, TheShippedEnemyStartsWithItAndItDoesWhatItsTextSays) {
    const TalentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.enemy, c.count, {}, "Warrior", "Warrior_Hero"));
    // The talent is checked before the row touches the fight, so a missing talent is reported as
    // such and not as a wrong effect.
    ASSERT_TRUE(Holds(foe, c.talent)) << c.enemy;
    c.sees(*this);
}

const TalentCase kTalents[] = {
    {"Enemy013_Orc", "hs_actBuff_growingRage", 1,
     [](StateGiversInFightTest& t) {
         AttEffPreview* att = t.FoesAttack();
         ASSERT_TRUE(att);
         const int before = att->GetRuntimeDamageConstVal();
         t.foe->DefenseVal = 0;
         t.Blow();
         EXPECT_EQ(t.FoesAttack()->GetRuntimeDamageConstVal(), before) << "no defence to break";
         // A blow of 6 against 2 defence takes it to 0, which is the break the rage counts. The
         // earlier blow met 0 defence and so must leave the damage alone.
         t.foe->DefenseVal = 2;
         t.Blow();
         EXPECT_EQ(t.FoesAttack()->GetRuntimeDamageConstVal(), before + 1) << "the blow broke its defence";
     }},
    {"Enemy018_Scarab", "hs_actBuff_robustShell", 1,
     [](StateGiversInFightTest& t) {
         t.foe->DefenseVal = 0;
         t.foe->TriggerForHSMgrs("OnMyTurnInit");
         t.Settle();
         EXPECT_EQ(t.foe->DefenseVal, 2);
     }},
    {"Enemy017_Scorpion", "hs_actBuff_barbedTail", 1,
     [](StateGiversInFightTest& t) {
         const int hp = t.player->HPCurr;
         t.Blow();
         EXPECT_EQ(t.player->HPCurr, hp - 1) << "stung for hitting it from beside it";
     }},
    {"Enemy023_IceDemon", "hs_actBuff_blinkOnHit", 1,
     [](StateGiversInFightTest& t) {
         t.Blow();
         const Crdnt was = t.player->Crdnt;
         // The larger of the two offsets is compared, so diagonal cells count as beside: offsets
         // of 1 and 1 give 1, while 2 and 0 give 2 and fail.
         EXPECT_LE(std::max(std::abs(t.foe->Crdnt.x - was.x), std::abs(t.foe->Crdnt.y - was.y)), 1)
             << "it lands beside its attacker";
     }},
    {"XEnemy023_IceDemon", "hs_actBuff_frostBlinkOnHit", 1,
     [](StateGiversInFightTest& t) {
         // The foe is brought over before its cell is noted. Blow would otherwise move it first,
         // and `stood` would be a cell it left before being hit.
         ASSERT_NO_FATAL_FAILURE(t.FoeBeside());
         const Crdnt stood = t.foe->Crdnt;
         t.Blow();
         EXPECT_NE(t.foe->Crdnt, stood);
         EXPECT_NE(t.stage->MapCtrl->GetOnFloorThingTypeHere<OFTColdAir>(stood), nullptr) << "cold air where it stood";
     }},
    {"Enemy020_Ghoul", "hs_actBuff_carrionFeast", 2,
     [](StateGiversInFightTest& t) {
         const auto ghouls = t.stage->GetAllEnemies(true);
         // With at least two ghouls, the last in the list is a different one from `foe`, which is
         // the first.
         ASSERT_GE(ghouls.size(), 2u);
         const int max = t.foe->HPMax;
         ghouls.back()->Die();
         t.Settle();
         EXPECT_EQ(t.foe->HPMax, max + 2);
     }},
    {"XEnemy021_Mummy", "hs_actBuff_sealedWrappings", 1,
     [](StateGiversInFightTest& t) {
         t.foe->ActBuffDebuffHSMgr->AddState(t.player, "hs_actDebuff_weak", -1, 2);
         EXPECT_FALSE(t.Holds(t.foe, "hs_actDebuff_weak"));
     }},
    {"Enemy036_EggOfFrostBug", "hs_actDebuff_hatching", 1,
     [](StateGiversInFightTest& t) {
         // Hatching may remove the egg altogether, so it is held through a Ref that can be tested
         // for null before HasDead is asked.
         eng::Ref<Enemy> egg(t.foe);
         for (int turn = 0; turn < 2; ++turn) t.foe->TriggerForHSMgrs("AfterMyTurn");
         t.Settle();
         ASSERT_TRUE(egg && !egg->HasDead()) << "two turns in";
         egg->TriggerForHSMgrs("AfterMyTurn");
         t.Settle();
         EXPECT_TRUE(!egg || egg->HasDead()) << "it hatches at the end of its third turn";
     }},
};
// Each row becomes a test of its own with a freshly started fight, so rows cannot affect one
// another.
INSTANTIATE_TEST_SUITE_P(ShippedEnemies, EachTalent, ::testing::ValuesIn(kTalents));

// The tree giant heals beside a tree of its stage and not away from one.
TEST_F(StateGiversInFightTest, TheTreeGiantRegainsHPOnlyBesideATree) {
    ASSERT_NO_FATAL_FAILURE(Start("Boss_TreeMan", 1, {}, "Warrior", "Warrior_Hero"));
    ASSERT_TRUE(FoeHolding("hs_actBuff_rootedKin"));
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto treeBeside = [&](Crdnt at) {
        for (const Crdnt n : GridMapUtils::GetNB4Grid(at, false))
            if (auto* l = map->GetOnFloorThingsByCrdnt(n))
                for (auto& thing : *l)
                    if (thing && thing->NameKey.find("_tree") != std::string::npos) return true;
        return false;
    };
    // HP is set 10 below the maximum to leave room for the gain, then the start of the turn is
    // fired. With a maximum of 60, a heal of 2 goes from 50 to 52.
    auto heals = [&](Crdnt at) {
        map->TransOnFloorThing(foe, at);
        eng::Engine::Step();
        foe->HPCurr = foe->HPMax - 10;
        foe->TriggerForHSMgrs("OnMyTurnInit");
        Settle();
        return foe->HPMax - 10 < foe->HPCurr;
    };
    std::optional<Crdnt> near, far;
    // The whole map is sorted into free cells with a tree beside them and those without. The last
    // of each kind is kept, and either may stay empty.
    for (const Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        if (!Free(c)) continue;
        (treeBeside(c) ? near : far) = c;
    }
    ASSERT_TRUE(near && far) << "the stage needs a tree";
    // The cell away from trees is tried first, because the exact HP check at the end reads what
    // the call beside the tree left behind.
    EXPECT_FALSE(heals(*far));
    EXPECT_TRUE(heals(*near));
    EXPECT_EQ(foe->HPCurr, foe->HPMax - 8);
}

// `onFoe` chooses both the card's target and the creature expected to hold `state` afterwards.
struct CardCase {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    const char* state;
    bool onFoe;
    void (*sees)(StateGiversInFightTest& t);
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.path; }
class EachTacticsCard : public StateGiversInFightTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(EachTacticsCard, PlayedByHandItsStateDoesWhatTheCardSays) {
    const CardCase& c = GetParam();
    const std::string path = c.path;
    // The hand knows a card by the last part of its path: "Trickster/Tactics/pc_c3_skl_windUp"
    // gives "pc_c3_skl_windUp".
    const std::string key = path.substr(path.rfind('/') + 1);
    ASSERT_NO_FATAL_FAILURE(Start("Grunt", 1, {path}, c.category, c.charactor));
    ASSERT_NO_FATAL_FAILURE(FoeBeside());
    ASSERT_NE(c.onFoe ? On(foe, key) : On(player, key), (Crdnt{-1, -1}));
    Settle();
    // The cast gives both arms of the choice a common pointer type.
    EXPECT_TRUE(Holds(c.onFoe ? static_cast<Creature*>(foe) : player, c.state)) << key << " gives " << c.state;
    c.sees(*this);
}

const CardCase kCards[] = {
    {"Warrior_Defense/Tactics/pc_c1B_skl_riposteSet", "Warrior", "Warrior_Defense", "hs_actBuff_strikeBackUp", false,
     [](StateGiversInFightTest& t) {
         auto back = t.player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack");
         ASSERT_TRUE(back);
         EXPECT_EQ(back->GetEffectValue(), 6);
     }},
    {"Trickster/Tactics/pc_c3_skl_sevenStepPoison", "Trickster", "Trickster_FS", "hs_actDebuff_sevenSteps", true,
     [](StateGiversInFightTest& t) {
         ASSERT_TRUE(t.Holds(t.foe, "hs_actDebuff_sevenSteps"));
         // The first turn end must leave no poison, and the second brings the dizziness and a
         // poison with a countdown of 3.
         t.foe->TriggerForHSMgrs("AfterMyTurn");
         EXPECT_FALSE(t.Holds(t.foe, "hs_actDebuff_poisoning")) << "one round in";
         t.foe->TriggerForHSMgrs("AfterMyTurn");
         t.Settle();
         EXPECT_TRUE(t.Holds(t.foe, "hs_actDebuff_dizzy"));
         auto poison = t.foe->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_poisoning");
         ASSERT_TRUE(poison);
         EXPECT_EQ(poison->RuntimeCountdownInt, 3);
     }},
    {"Warrior_Vagrant/Tactics/pc_c1_skl_warningMark", "Warrior", "Warrior_Vagrant", "hs_actDebuff_warned", true,
     [](StateGiversInFightTest& t) {
         ASSERT_TRUE(t.Holds(t.foe, "hs_actDebuff_warned"));
         int hp = t.foe->HPCurr;
         t.foe->TriggerForHSMgrs("AfterMyTurn");
         t.Settle();
         EXPECT_EQ(t.foe->HPCurr, hp) << "it did not attack";
         // Adding the current round to this set marks the foe as having attacked in it, so the
         // same turn end that cost nothing before now costs 5 HP.
         t.foe->RoundThatAttRun.insert(t.stage->RoundCtrl->RoundNum);
         hp = t.foe->HPCurr;
         t.foe->TriggerForHSMgrs("AfterMyTurn");
         t.Settle();
         EXPECT_EQ(t.foe->HPCurr, hp - 5);
     }},
    {"Wizard_Lightning/Tactics/pc_c2B_skl_afterglow", "Wizard", "Wizard_Lightning", "hs_lgc_apAfterNextPlay", false,
     [](StateGiversInFightTest& t) {
         // The blow takes one point from 2 and the state gives it back, so 2 is expected again.
         // The state is then used up.
         t.player->ActionPointCurr = 2;
         ASSERT_NE(t.On(t.foe, "pc_c1_attMid"), (Crdnt{-1, -1}));
         t.Settle();
         EXPECT_EQ(t.player->ActionPointCurr, 2) << "the blow's point comes back";
         EXPECT_FALSE(t.Holds(t.player, "hs_lgc_apAfterNextPlay"));
     }},
    {"Trickster/Tactics/pc_c3_skl_windUp", "Trickster", "Trickster_FS", "hs_lgc_comboNextTurn", false,
     [](StateGiversInFightTest& t) {
         // Any combo already held is removed first, so the value of 2 can come only from the
         // card's state.
         t.player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_trickCombo");
         t.Fire(t.player, "OnMyTurnInit");
         auto combo = t.player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_trickCombo");
         ASSERT_TRUE(combo);
         EXPECT_EQ(combo->GetEffectValue(), 2);
     }},
    {"Wizard_Fire/DefRegenImprove/pc_c2A_def_flameWard", "Wizard", "Wizard_Fire", "hs_lgc_fireShield", false,
     [](StateGiversInFightTest& t) {
         EXPECT_EQ(t.player->DefenseVal, 4);
         // A hit of 2 against 4 defence does not get through, and the attacker must catch fire all
         // the same.
         t.FoeHits(2);
         EXPECT_TRUE(t.Holds(t.foe, "hs_actDebuff_onFire")) << "it hit from beside the player";
     }},
    {"Warrior_Defense/Tactics/pc_c1B_skl_quietStars", "Warrior", "Warrior_Defense", "hs_lgc_noStarDrawMore", false,
     [](StateGiversInFightTest& t) {
         const int extra = t.player->ExtraToDrawCardAmt();
         t.Fire(t.player, "BeforeMyTurn");
         EXPECT_EQ(t.player->ExtraToDrawCardAmt(), extra + 2);
     }},
    {"Wizard_Fire/DefRegenImprove/pc_c2A_def_emberGuard", "Wizard", "Wizard_Fire", "hs_lgc_emberGuard", false,
     [](StateGiversInFightTest& t) {
         EXPECT_EQ(t.player->DefenseVal, 9);
         // 5 and 6 are the two sides of the limit: the state needs more than 5 defence left before
         // it sets the player on fire.
         t.player->DefenseVal = 5;
         t.Fire(t.player, "BeforeRefreshMyTurn");
         EXPECT_FALSE(t.Holds(t.player, "hs_actDebuff_onFire")) << "5 left is not more than 5";
         t.player->DefenseVal = 6;
         t.Fire(t.player, "BeforeRefreshMyTurn");
         EXPECT_TRUE(t.Holds(t.player, "hs_actDebuff_onFire"));
         const int hp = t.player->HPCurr;
         // Defence is cleared so that none stands between the burn and the HP being compared.
         t.player->DefenseVal = 0;
         t.Fire(t.player, "BeforeMyTurn");
         EXPECT_LT(t.player->HPCurr, hp) << "it burns when the turn comes";
     }},
    {"Warrior_Hero/DefRegenImprove/pc_c1A_def_counterGuard", "Warrior", "Warrior_Hero", "hs_lgc_counterGuard", false,
     [](StateGiversInFightTest& t) {
         EXPECT_EQ(t.player->DefenseVal, 5);
         t.FoeHits(3);
         ASSERT_EQ(t.player->DefenseVal, 2) << "worn down, not broken";
         // The round number is moved on by hand, because firing the start of a turn does not play
         // a round through.
         t.stage->RoundCtrl->RoundNum += 1;
         t.Fire(t.player, "OnMyTurnInit");
         UIPlayerCardV3* strike = nullptr;
         // The strike is looked for in the hand itself, and if it is not there the assertion ends
         // the row before the pointer is used.
         for (auto* w : t.hand->GetAllHandCard())
             if (w->CardDefine && w->CardDefine->Base.LocNameKey == "pc_c1A_simpleAtt") strike = w;
         ASSERT_TRUE(strike);
         EXPECT_EQ(strike->CardDefine->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 3);
     }},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachTacticsCard, ::testing::ValuesIn(kCards));

}  // namespace

namespace {

// The sand worm's burrow leaves it the sand it kicks up at the end of its turn.
TEST_F(StateGiversInFightTest, TheSandWormsBurrowRaisesSandDustAroundItAtTheEndOfItsTurn) {
    ASSERT_NO_FATAL_FAILURE(Start("Enemy019_Worm", 1, {}, "Warrior", "Warrior_Hero"));
    ASSERT_NO_FATAL_FAILURE(FoePlays("ec_019_burrow", foe->Crdnt));
    ASSERT_TRUE(Holds(foe, "hs_lgc_sandDustAfterTurn"));
    // Counts the cells near the foe that hold sand dust, looking from where the foe stands at each
    // call.
    auto dust = [&] {
        int n = 0;
        for (const Crdnt c : GridMapUtils::GetAllGridsRadius(foe->Crdnt, 2, false))
            if (stage->MapCtrl->GetOnFloorThingTypeHere<OFTSandDust>(c)) ++n;
        return n;
    };
    // Playing the burrow must raise no dust by itself; that waits for the end of the turn, which
    // also uses up the state.
    EXPECT_EQ(dust(), 0);
    Fire(foe, "AfterMyTurn");
    EXPECT_FALSE(Holds(foe, "hs_lgc_sandDustAfterTurn"));
    EXPECT_GE(dust(), 2);
}

}  // namespace

namespace {

// The rune golem keeps its stone skin from turn to turn, and hits harder once it is broken.
TEST_F(StateGiversInFightTest, TheRuneGolemKeepsItsArmourAndHitsHarderOnceItBreaks) {
    ASSERT_NO_FATAL_FAILURE(Start("Boss_RuneGolem", 2, {}, "Warrior", "Warrior_Hero"));
    ASSERT_TRUE(FoeHolding("hs_actBuff_runeArmor"));
    foe->DefenseVal = 10;
    Fire(foe, "AfterMyTurn");
    EXPECT_TRUE(foe->DoNotCleanDefenseNextTurnStart) << "its next turn keeps the armour";
    AttEffPreview* att = FoesAttack();
    ASSERT_TRUE(att);
    const int before = att->GetRuntimeDamageConstVal();
    // The armour goes from 10 to 6 here and the damage must not change. The later 6 takes it to
    // exactly 0, which is the break.
    foe->ReduceDefenseVal(4);
    Settle();
    EXPECT_EQ(FoesAttack()->GetRuntimeDamageConstVal(), before) << "worn, not broken";
    foe->ReduceDefenseVal(6);
    Settle();
    // The bonus is 30 percent of the card's set damage in whole numbers, rounded down: 7 gives 210
    // / 100, so 2 more.
    EXPECT_EQ(FoesAttack()->GetRuntimeDamageConstVal(), before + att->DamageConstVal * 30 / 100);
    // A set damage of 3 or less would round the bonus to 0 and satisfy the line above with no rise
    // at all, so a real increase is asked for as well.
    EXPECT_GT(FoesAttack()->GetRuntimeDamageConstVal(), before);
}

}  // namespace
