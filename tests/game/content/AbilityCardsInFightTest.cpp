// The pool's ability cards whose states carry a dealer, played from the shipped asset by hand in a
// fight of grunts: each leaves its ability on the player, and its dealer is then set off as the
// fight would (the definition's own trigger key, a hit taken, an attack played, a grunt's death)
// and seen doing what the card's text says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/content/StatesInFight.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/Map64Ctrl.h"

namespace {

// Plays one shipped ability card per test, sets off the state it leaves on the player, and
// compares HP, defence, held effects or hand size before and after. Start builds the deck and the
// fight and must run first, because the other helpers use the player, stage, hand and grunt it
// sets up. The table of rows below feeds one shared test body, which plays the card and then calls
// the row's own check. Helpers that send a trigger or a hit call Settle before they return, so a
// row can read the outcome on its next line.
class AbilityCardsInFightTest : public StatesInFightTest {
public:
    // The ability card first in the deck, the fillers after it; a fight of `grunts` grunts.
    void Start(const std::string& path, std::vector<std::string> fillers, const std::string& category,
               const std::string& charactor, int grunts) {
        // The list is taken by value, so putting the ability card in front leaves the row's own
        // filler list unchanged.
        fillers.insert(fillers.begin(), path);
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(fillers));
        ASSERT_NO_FATAL_FAILURE(StartAs(category, charactor, grunts));
        player->ActionPointCurr = 6;
        const auto enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
        grunt = enemies.front();
        // Round, known totals the rows count on: 60 lets the grunt outlive a 7 damage attack, and
        // the player's 40 makes a 5% HP cost come to exactly 2.
        grunt->HPMax = grunt->HPCurr = 60;
        player->HPMax = player->HPCurr = 40;
    }
    // Sends the ability's own trigger key, as the fight does at that point of a round.
    void Fire(const std::string& state) {
        // The trigger key is read from the held state's definition, so no row repeats it and a
        // changed key in the asset is followed. A state that is not held, or has no dealer, stops
        // here instead of being dereferenced.
        auto hs = player->AbilityHSMgr->GetHSByKey(state);
        ASSERT_TRUE(hs && hs->Define && hs->Define->InfoEventDealer) << state;
        player->TriggerForHSMgrs(hs->Define->InfoEventDealer->TriggerKey);
        Settle();
    }
    // The grunt hits the player for `dmg` (no defence unless given).
    void GruntHits(int dmg) {
        // The hit is only recorded here, and its result is read after Settle. DefenseVal is left
        // as it stands, so a row that needs the hit to reach HP, or to be absorbed, must set it
        // first.
        player->RecordActEffToRcvThisFrame(SeriesEffectUtil::MakeRecord(grunt, SeriesEffectUtil::DamageEffect(dmg)));
        Settle();
    }
    // A state that is not held reads as 0, so rows can check for "none yet" without a null test.
    int Held(Creature* c, const std::string& key) {
        auto hs = c->ActBuffDebuffHSMgr->GetHSByKey(key);
        return hs ? hs->GetEffectValue() : 0;
    }
    int HandSize() { return static_cast<int>(hand->GetAllHandCard().size()); }
    // The grunt moved to a free cell at that block distance from the player.
    void GruntAt(int distance) {
        // Takes the first cell of the map scan that is at the asked distance, can be stepped into
        // and has nothing on its floor. Running out of cells is a fatal failure, so callers wrap
        // this in ASSERT_NO_FATAL_FAILURE to stop as well.
        Map64Ctrl* map = stage->MapCtrl.Get();
        for (const Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
            if (GridMapUtils::GetBlockCntDistance(c, player->Crdnt) != distance || !map->CanStepInto(c)) continue;
            if (auto* l = map->GetOnFloorThingsByCrdnt(c); l && !l->empty()) continue;
            map->TransOnFloorThing(grunt, c);
            // One engine step runs before the grunt's own coordinate is compared with the target
            // cell.
            eng::Engine::Step();
            ASSERT_EQ(grunt->Crdnt, c);
            return;
        }
        FAIL() << "no free cell at " << distance << " from the player";
    }
    // Fired with the grunt one cell beyond the reach, then at its edge: only the second burns it.
    void BurnsOnlyWithin(const std::string& state, int reach) {
        // The far position has to come first: once the grunt burns, a later check that it does not
        // burn would prove nothing. With a reach of 2 it is fired at 3 cells, then at 2.
        ASSERT_NO_FATAL_FAILURE(GruntAt(reach + 1));
        Fire(state);
        EXPECT_FALSE(grunt->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire")) << reach + 1 << " cells away";
        ASSERT_NO_FATAL_FAILURE(GruntAt(reach));
        Fire(state);
        EXPECT_TRUE(grunt->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire")) << reach << " cells away";
    }
    Crdnt PlayAnywhere(const std::string& key) {
        // Accepts whichever cell is offered. Callers take a result of {-1, -1} to mean the card
        // was not played.
        return PlayCard(key, [](Crdnt) { return true; });
    }
    Crdnt OnGrunt(const std::string& key) {
        // The grunt's cell is read when the filter runs, so this still aims correctly after
        // GruntAt has moved it.
        return PlayCard(key, [&](Crdnt c) { return c == grunt->Crdnt; });
    }

    // Borrowed from the stage's enemy list and null until Start has run. It is the first enemy,
    // which matters in a fight of two.
    Enemy* grunt = nullptr;
};

// One row of the table. The check is a plain function pointer, so its lambda can capture nothing
// and reaches the fight only through the fixture passed in; the helpers it calls must therefore
// stay public.
struct Case {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    const char* state;
    std::vector<std::string> fillers;
    int grunts;
    void (*sees)(AbilityCardsInFightTest& t, const std::string& state);
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.path; }

// The parameter interface is added on top of the plain fixture, which TEST_F still uses by itself
// further down.
class AbilityCardRows : public AbilityCardsInFightTest, public ::testing::WithParamInterface<Case> {};

// These strings are copied into the table when it is initialised, so they must stay defined above
// it in this file.
const std::string kDef = "Warrior_Berserker/DefRegenImprove/pc_c1_def_rageGuard";
const std::string kForm = "Warrior/Attack/pc_c1_attMid";  // a form card hitting for 6
const std::string kTrick = "Trickster/Attack/pc_c3_att_weakIfNot";

TEST_P(AbilityCardRows, PlayedByHandItsDealerDoesWhatTheCardSays) {
    const Case& c = GetParam();
    const std::string path = c.path;
    // The key is what follows the last slash: "Warrior_Hero/Ability/pc_ab_whetstone" gives
    // "pc_ab_whetstone".
    const std::string key = path.substr(path.rfind('/') + 1);
    ASSERT_NO_FATAL_FAILURE(Start(path, c.fillers, c.category, c.charactor, c.grunts));
    ASSERT_NO_FATAL_FAILURE(GruntAt(1));
    ASSERT_NE(PlayAnywhere(key), (Crdnt{-1, -1}));
    Settle();
    // Checked before the row's own part, so a card that leaves no state is told apart from a
    // dealer that does the wrong thing.
    ASSERT_TRUE(player->AbilityHSMgr->IsHoldingThisState(c.state)) << key << " gives " << c.state;
    c.sees(*this, c.state);
}

const Case kCases[] = {
    {"Warrior_Berserker/Ability/pc_ab_angerNoFormInHand", "Warrior", "Warrior_Berserker", "hs_ab_angerNoFormInHand",
     {kDef, kDef}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         // Nothing is fired by hand, as playing the guard is what sets the dealer off. One of the
         // two guards stays in the hand.
         ASSERT_NE(t.PlayAnywhere("pc_c1_def_rageGuard"), (Crdnt{-1, -1}));
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_anger"), 1) << "the hand left holds no form card";
     }},
    {"Warrior_Berserker/Ability/pc_ab_angerNoFormInHand", "Warrior", "Warrior_Berserker", "hs_ab_angerNoFormInHand",
     {kDef, kForm}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         // The opposite case: the attack filler is what remains after the guard is played, so no
         // anger may come.
         ASSERT_NE(t.PlayAnywhere("pc_c1_def_rageGuard"), (Crdnt{-1, -1}));
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_anger"), 0) << "a form card is still in the hand";
     }},
    {"Wizard_Fire/Ability/pc_c2A_ab_firePathEachTurn", "Wizard", "Wizard_Fire", "hs_c2A_ab_firePathEachTurn", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         EXPECT_FALSE(t.player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_firePath"));
         t.Fire(s);
         auto path = t.player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_firePath");
         ASSERT_TRUE(path);
         EXPECT_EQ(path->RuntimeCountdownInt, 1);
     }},
    {"Warrior_Defense/Ability/pc_ab_strikeBackIfAttacked", "Warrior", "Warrior_Defense", "hs_ab_strikeBackIfAttacked",
     {kForm}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         // Fired once before the attack and once after it, so the 3 can only come from the attack
         // having been played. The ability card's own play must not count as one.
         t.Fire(s);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_strikeBack"), 0) << "no attack yet this turn";
         ASSERT_NE(t.OnGrunt("pc_c1_attMid"), (Crdnt{-1, -1}));
         t.Fire(s);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_strikeBack"), 3);
     }},
    {"Warrior/Ability/pc_ab_formsSharpen", "Warrior", "Warrior_Hero", "hs_ab_formsSharpen", {kForm, kForm}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         // 6 from the card plus 2 x 50 / 100 = 1 makes 7, so the card being played must still
         // count among the two held.
         const int hp = t.grunt->HPCurr;
         ASSERT_NE(t.OnGrunt("pc_c1_attMid"), (Crdnt{-1, -1}));
         EXPECT_EQ(t.grunt->HPCurr, hp - 7) << "two forms held: 2 x 50 / 100 more";
     }},
    {"Warrior_Hero/Ability/pc_ab_whetstone", "Warrior", "Warrior_Hero", "hs_ab_whetstone", {kForm}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         // The single attack deals its 6 plus 1 from the state.
         const int hp = t.grunt->HPCurr;
         ASSERT_NE(t.OnGrunt("pc_c1_attMid"), (Crdnt{-1, -1}));
         EXPECT_EQ(t.grunt->HPCurr, hp - 7);
     }},
    {"Warrior_Vagrant/Ability/pc_ab_spareBlade", "Warrior", "Warrior_Vagrant", "hs_ab_spareBlade", {kForm, kDef}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         const int before = t.HandSize();
         t.Fire(s);
         ASSERT_EQ(t.HandSize(), before + 1);
         // The hand starts with one attack and one guard, so a count of 2 shows that the added
         // card is an attack.
         int attacks = 0;
         for (auto* w : t.hand->GetAllHandCard())
             if (w->CardDefine && w->CardDefine->Base.MainType == ECardMainType::Attack) ++attacks;
         EXPECT_EQ(attacks, 2) << "the new one is an attack";
     }},
    {"Trickster/Ability/pc_c3_ab_comboGuard", "Trickster", "Trickster_FS", "hs_c3_ab_comboGuard", {kTrick}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         t.player->ActBuffDebuffHSMgr->AddState(t.player, "hs_actBuff_trickCombo", 2, 2);
         // Read back before the attack is played, and not assumed to be the 2 passed in. The
         // expected gain follows it: a combo of 2 would give 4 defence. A combo of 0 would let the
         // check pass with no effect, hence the assert.
         const int combo = t.Held(t.player, "hs_actBuff_trickCombo");
         ASSERT_GT(combo, 0);
         const int def = t.player->DefenseVal;
         ASSERT_NE(t.OnGrunt("pc_c3_att_weakIfNot"), (Crdnt{-1, -1}));
         EXPECT_EQ(t.player->DefenseVal, def + 2 * combo);
     }},
    {"Warrior_Berserker/Ability/pc_ab_blockedFury", "Warrior", "Warrior_Berserker", "hs_ab_blockedFury", {kDef}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         t.player->DefenseVal = 0;
         t.GruntHits(3);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_anger"), 0) << "the hit took HP";
         // 10 defence takes the whole hit of 4 and drops to 6; half of the 4 lost gives 2 anger.
         t.player->DefenseVal = 10;
         t.GruntHits(4);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_anger"), 2) << "half of the 4 defence lost";
     }},
    {"Warrior_Defense/Ability/pc_ab_woundArmor", "Warrior", "Warrior_Defense", "hs_ab_woundArmor", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         t.player->DefenseVal = 0;
         const int hp = t.player->HPCurr;
         t.GruntHits(3);
         // The full 3 comes off HP, so the 2 armour arrives after the hit and does not soften it.
         EXPECT_EQ(t.player->HPCurr, hp - 3);
         EXPECT_EQ(t.player->DefenseVal, 2);
     }},
    {"Wizard/Ability/pc_c2_ab_spentWard", "Wizard", "Wizard_Normal", "hs_c2_ab_spentWard", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         t.player->DefenseVal = 0;
         t.player->ActionPointCurr = 2;
         t.Fire(s);
         EXPECT_EQ(t.player->DefenseVal, 3);
         // Defence is not reset between the two firings, so the 3 gained with 2 action points left
         // and the 6 gained with none add up to 9.
         t.player->ActionPointCurr = 0;
         t.Fire(s);
         EXPECT_EQ(t.player->DefenseVal, 3 + 6);
     }},
    {"Trickster/Ability/pc_c3_ab_sleight", "Trickster", "Trickster_FS", "hs_c3_ab_sleight",
     {kTrick, kTrick, kTrick, kTrick, kTrick, kTrick, kTrick, kTrick}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         // The eight fillers are there to leave cards in the draw pile; with an empty pile a
         // missing draw would say nothing about the dealer.
         ASSERT_FALSE(t.hand->Deck().ToDrawList.empty());
         const int before = t.HandSize();
         t.Fire(s);
         EXPECT_EQ(t.HandSize(), before + 1);
     }},
    {"Wizard_Normal/Ability/pc_c2_ab_wardingGlyph", "Wizard", "Wizard_Normal", "hs_c2_ab_wardingGlyph", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         t.player->DefenseVal = 0;
         t.Fire(s);
         EXPECT_EQ(t.player->DefenseVal, 2);
     }},
    {"Warrior_Defense/Ability/pc_ab_painRiposte", "Warrior", "Warrior_Defense", "hs_ab_painRiposte", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         t.player->DefenseVal = 10;
         t.GruntHits(3);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_strikeBack"), 0) << "the defence took it all";
         // The first hit must leave no state behind, as the final check expects exactly 2 from the
         // second hit alone.
         t.player->DefenseVal = 0;
         t.GruntHits(3);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_strikeBack"), 2);
     }},
    {"Warrior_Berserker/Ability/pc_ab_bloodRage", "Warrior", "Warrior_Berserker", "hs_ab_bloodRage", {kForm}, 1,
     [](AbilityCardsInFightTest& t, const std::string&) {
         t.player->DefenseVal = 0;
         t.GruntHits(4);
         EXPECT_EQ(t.Held(t.player, "hs_actBuff_anger"), 2);
     }},
    {"Trickster_FS/Ability/pc_c3_ab_killDraw", "Trickster", "Trickster_FS", "hs_c3_ab_killDraw",
     {kTrick, kTrick, kTrick, kTrick, kTrick, kTrick, kTrick, kTrick}, 2,
     [](AbilityCardsInFightTest& t, const std::string&) {
         const auto enemies = t.stage->GetAllEnemies(true);
         ASSERT_GE(enemies.size(), 2u);
         const int before = t.HandSize();
         // The last enemy dies and not the first, so another enemy is still standing when the draw
         // is counted.
         enemies.back()->Die();
         t.Settle();
         EXPECT_EQ(t.HandSize(), before + 1);
     }},
    {"Warrior_Berserker/Ability/pc_ab_bleedForCards", "Warrior", "Warrior_Berserker", "hs_ab_bleedForCards", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         // 5 defence could absorb the whole cost of 2, so a drop in HP shows that the cost passes
         // it by.
         t.player->DefenseVal = 5;
         const int hp = t.player->HPCurr, extra = t.player->ExtraToDrawCardAmt();
         t.Fire(s);
         EXPECT_EQ(t.player->HPCurr, hp - 2) << "bleeding goes past defence";
         // The extra card is a counter for a later draw, so the counter is checked and not the
         // hand.
         EXPECT_EQ(t.player->ExtraToDrawCardAmt(), extra + 1);
     }},
    {"Warrior_Berserker/Ability/pc_ab_bloodOath", "Warrior", "Warrior_Berserker", "hs_ab_bloodOath", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         const int hp = t.player->HPCurr, ap = t.player->apExtraAddNextTurn;
         t.Fire(s);
         EXPECT_EQ(t.player->HPCurr, hp - 2) << "5% of 40";
         EXPECT_EQ(t.player->apExtraAddNextTurn, ap + 1);
     }},
    {"Warrior/Ability/pc_ab_ironSkin", "Warrior", "Warrior_Hero", "hs_ab_ironSkin", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         EXPECT_EQ(t.player->HPCurr, 39) << "its play already cost 1";
         // Read after the card's own play, so only the 4 from this firing is measured.
         const int def = t.player->DefenseVal;
         t.Fire(s);
         EXPECT_EQ(t.player->HPCurr, 38);
         EXPECT_EQ(t.player->DefenseVal, def + 4);
     }},
    {"Wizard_Fire/Ability/pc_c2A_ab_scorchAura", "Wizard", "Wizard_Fire", "hs_c2A_ab_scorchAura", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) { t.BurnsOnlyWithin(s, 2); }},
    {"Wizard/Ability/pc_c2_ab_emberSkin", "Wizard", "Wizard_Normal", "hs_c2_ab_emberSkin", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) { t.BurnsOnlyWithin(s, 1); }},
    {"Warrior_Hero/Ability/pc_ab_secondBreath", "Warrior", "Warrior_Hero", "hs_ab_secondBreath", {}, 1,
     [](AbilityCardsInFightTest& t, const std::string& s) {
         // Set below the maximum of 40 so that the 1 HP healed has room to show.
         t.player->HPCurr = 30;
         t.Fire(s);
         EXPECT_EQ(t.player->HPCurr, 31);
     }},
};
// No name generator is given, so rows are numbered by position, and the two rows that share a card
// path do not clash.
INSTANTIATE_TEST_SUITE_P(ShippedCards, AbilityCardRows, ::testing::ValuesIn(kCases));

// The compass on the board when the card is played doubles at once, not only the next turn's.
TEST_F(AbilityCardsInFightTest, TheTwinNeedleDoublesTheCompassAlreadyOnTheBoard) {
    ASSERT_NO_FATAL_FAILURE(Start("Trickster_FS/Ability/pc_c3_ab_luopanDouble", {}, "Trickster", "Trickster_FS", 1));
    ASSERT_TRUE(player->TricksterCtrl);
    const auto& dealers = player->TricksterCtrl->CurrFengshuiDealerList();
    ASSERT_FALSE(dealers.empty());
    // Copied as a number before the play, since the entry itself is what changes. It must be above
    // 0, because twice 0 would pass without any doubling.
    const int before = dealers.front()->EffVal;
    ASSERT_GT(before, 0);
    ASSERT_NE(PlayCard("pc_c3_ab_luopanDouble", [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    // The list is fetched again after the play, so the check does not depend on the earlier
    // reference or on its first entry being the same object.
    ASSERT_FALSE(player->TricksterCtrl->CurrFengshuiDealerList().empty());
    EXPECT_EQ(player->TricksterCtrl->CurrFengshuiDealerList().front()->EffVal, 2 * before);
}

}  // namespace
