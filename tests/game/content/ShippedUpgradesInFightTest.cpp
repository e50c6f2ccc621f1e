// The shipped cards whose upgrade goes through one of the upgrade dealers written for particular
// card designs, upgraded once as the blacksmith does and played by hand in a fight of two grunts:
// each does what its upgraded text says (the damage, the defence, the state, the draw, the reach),
// so a dealer's class name that does not resolve, or a parameter it does not read, shows as the
// unupgraded number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/ShippedCardsInFight.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"

namespace {

// Drawn after the card under test, so a card that draws has something to draw.
constexpr const char* kFiller = "Warrior/Attack/pc_c1_attMid";

class ShippedUpgradesInFight : public ShippedCardsInFightTest {
protected:
    void SetUp() override {
        ShippedCardsInFightTest::SetUp();
        RegisterHoldingStateTables();
        RegisterBehaviourSeriesTables();
        RegisterCardUpgradeDealers();
    }

public:
    using InFightTest::player;
    using InFightTest::stage;

    // The card upgraded once and drawn first, fillers behind it, and a fight of two grunts as
    // that class with points to spare; the first grunt beside the player.
    void Start(const std::string& path, const std::string& category, const std::string& charactor) {
        std::vector<std::string> deck{path};
        deck.insert(deck.end(), 8, kFiller);
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(deck));
        key = path.substr(path.rfind('/') + 1);
        for (const auto& card : sess->CardBackpack->AllCards())
            if (card && card->Base.LocNameKey == key) {
                card->RunUpgrade();
                card->RuntimeThings->MarkAsMustDrawFirst = true;
            }
        ASSERT_NO_FATAL_FAILURE(StartAs(category, charactor, 2));
        player->ActionPointCurr = 6;
        const auto enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
        grunt = enemies.front();
        grunt->HPMax = grunt->HPCurr = 60;
        grunt->DefenseVal = 0;
        ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt.Get()));
    }
    int HandSize() { return static_cast<int>(hand->GetAllHandCardSeq().size()); }
    // The cells holding a trap (the stage may lay its own before the fight).
    std::vector<Crdnt> TrapCells() {
        std::vector<Crdnt> out;
        for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
            if (stage->MapCtrl->GetOnFloorThingTypeHere<OFTTrap>(c)) out.push_back(c);
        return out;
    }

    std::string key;
    eng::Ref<Enemy> grunt;
    Crdnt playedAt{-1, -1};
    std::vector<Crdnt> trapsBefore;
};

struct UpgradeCase {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    const char* dealer;  // the upgrade dealer the card names
    bool onGrunt;        // played on the grunt's cell (else on any cell)
    int gruntLoss;       // HP and defence the grunt loses (0: not looked at)
    int defGain;         // defence the player gains (0: not looked at)
    const char* text;    // a part of the upgraded text that differs from the plain one
    void (*arrange)(ShippedUpgradesInFight&);
    void (*check)(ShippedUpgradesInFight&, int handBefore);
};
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.path; }

void Nothing(ShippedUpgradesInFight&) {}

const UpgradeCase kUpgrades[] = {
    // A kill draws its two cards: the grunt is left with the upgraded blow's 7.
    {"Warrior/Attack/pc_c1_att_finishingBlow", "Warrior", "Warrior_Hero", "CUD_AttConstAndExtNTF", true, 0, 0,
     "Deal 7 damage", [](ShippedUpgradesInFight& f) { f.grunt->HPCurr = 7; },
     [](ShippedUpgradesInFight& f, int before) {
         EXPECT_TRUE(!f.grunt || f.grunt->HasDead());
         EXPECT_EQ(f.HandSize(), before - 1 + 2);
     }},
    {"Wizard_Lightning/DefRegenImprove/pc_c2B_def_IndMarkToAttacker", "Wizard", "Wizard_Lightning",
     "CUD_DefAndHSEffectVal", false, 0, 7, "Gain 7 defence", Nothing,
     [](ShippedUpgradesInFight& f, int) {
         EXPECT_TRUE(f.player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_lgc_beHitGiveIndMark") ||
                     f.player->LogicHSMgr->IsHoldingThisState("hs_lgc_beHitGiveIndMark"));
     }},
    {"Trickster/DefRegenImprove/pc_c3_def_lieLow", "Trickster", "Trickster_FS", "CUD_DefMakeCrossAtt", false, 0, 4,
     "Gain 4 defence", [](ShippedUpgradesInFight& f) { f.player->TricksterCtrl->ThreatVal = 5; },
     [](ShippedUpgradesInFight& f, int) { EXPECT_EQ(f.player->TricksterCtrl->GetThreat(), 3); }},
    {"Warrior/Attack/pc_c1_att_explodingBlow", "Warrior", "Warrior_Hero", "CUD_ExplosionIfKill", true, 9, 0,
     "Deal 9 damage", Nothing, [](ShippedUpgradesInFight&, int) {}},
    {"Warrior/Attack/pc_c1_att_pinningBlow", "Warrior", "Warrior_Hero", "CUD_ExtNTFEffParam", true, 3, 0, "2 turns",
     [](ShippedUpgradesInFight& f) { f.grunt->ActBuffDebuffHSMgr->AddState(f.player, "hs_actDebuff_lessMove", -1, 2); },
     [](ShippedUpgradesInFight& f, int) {
         auto pinned = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_noMove");
         ASSERT_TRUE(pinned);
         EXPECT_EQ(pinned->GetCountdownInt(), 2);
     }},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_starSpend", "Warrior", "Warrior_Defense",
     "CUD_LogicEffForActorStrParamAndProp", false, 0, 16, "gain 16 defence",
     [](ShippedUpgradesInFight& f) { f.player->StarshieldCtrl->SetCombo(2); },
     [](ShippedUpgradesInFight& f, int) { EXPECT_EQ(f.player->StarshieldCtrl->CurrCombo(), 0); }},
    // The patches reach 3 cells from the target, one more than the plain card's 2.
    {"Trickster/Tactics/pc_c3_skl_poisonPatch", "Trickster", "Trickster_FS", "CUD_LogicEffOnTileParam", false, 0, 0,
     "within 3", [](ShippedUpgradesInFight& f) { f.trapsBefore = f.TrapCells(); },
     [](ShippedUpgradesInFight& f, int) {
         int farthest = -1;
         for (Crdnt c : f.TrapCells())
             if (std::find(f.trapsBefore.begin(), f.trapsBefore.end(), c) == f.trapsBefore.end())
                 farthest = std::max(farthest, GridMapUtils::GetBlockCntDistance(c, f.playedAt));
         EXPECT_EQ(farthest, 3);
     }},
    {"Trickster/DefRegenImprove/pc_c3_def_talisman", "Trickster", "Trickster_FS", "CUD_SetWalkStepReduce", false, 0, 2,
     "Gain 2 defence", Nothing,
     [](ShippedUpgradesInFight& f, int) { EXPECT_TRUE(f.player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_dodge")); }},
    {"Wizard/DefRegenImprove/pc_c2_def_studyNotes", "Wizard", "Wizard_Lightning",
     "CUD_TriggerEffectBeforeCardFlyStrParam", false, 0, 2, "Draw 2 cards", Nothing,
     [](ShippedUpgradesInFight& f, int before) { EXPECT_EQ(f.HandSize(), before - 1 + 2); }},
    // One card played strikes the grunt beside the player for 3.
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_crossGuard", "Warrior", "Warrior_Defense",
     "CUD_TriggerEffectOnPlayerCoreActEndDoStrParam", false, 3, 3, "3 damage per card", Nothing,
     [](ShippedUpgradesInFight&, int) {}},
};

class EachUpgradeDealerCard : public ShippedUpgradesInFight, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(EachUpgradeDealerCard, UpgradedAndPlayedByHandItDoesWhatItsUpgradedTextSays) {
    const UpgradeCase& c = GetParam();
    const std::string path = c.path;
    auto asset = loader->GetCardDefineByKey(path.substr(path.rfind('/') + 1), false);
    ASSERT_TRUE(asset);
    ASSERT_EQ(asset->UpgradeAndUnlock.UpgradeDealer.ClassName, c.dealer);
    ASSERT_NO_FATAL_FAILURE(Start(path, c.category, c.charactor));

    UIPlayerCardV3* widget = Widget(key);
    ASSERT_TRUE(widget) << key << " is drawn first";
    ASSERT_EQ(widget->CardDefine->RuntimeThings->UpgradeLv, 1);
    const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*widget->CardDefine);
    EXPECT_NE(text.find(c.text), std::string::npos) << key << ": " << text;
    EXPECT_EQ(text.find("{{"), std::string::npos) << key << ": " << text;

    c.arrange(*this);
    const Crdnt gruntAt = grunt->Crdnt;
    const int hp = grunt->HPCurr + grunt->DefenseVal, def = player->DefenseVal, handBefore = HandSize();
    playedAt = PlayCard(key, [&](Crdnt cell) { return !c.onGrunt || cell == gruntAt; });
    ASSERT_NE(playedAt, (Crdnt{-1, -1}));
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    if (c.gruntLoss > 0) {
        ASSERT_TRUE(grunt) << key;
        EXPECT_EQ(grunt->HPCurr + grunt->DefenseVal, hp - c.gruntLoss) << key;
    }
    if (c.defGain > 0) {
        EXPECT_EQ(player->DefenseVal, def + c.defGain) << key;
    }
    c.check(*this, handBefore);
}

INSTANTIATE_TEST_SUITE_P(ShippedCards, EachUpgradeDealerCard, ::testing::ValuesIn(kUpgrades));

}  // namespace
