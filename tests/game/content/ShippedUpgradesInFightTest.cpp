// The shipped cards that name a card dealer few others do (an upgrade dealer written for particular
// card designs, an after-draw dealer), upgraded as the row says and played by hand in a fight of
// two grunts: each does what its text says (the damage, the defence, the state, the draw, the
// reach), so a dealer's class name that does not resolve, or a parameter it does not read, shows
// as the plain card's number. Then the enemy plans whose warning zone a preview dealer draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"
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
    using InFightTest::StepUntil;

    // The card upgraded `upgrades` times and drawn first, fillers behind it, and a fight of two
    // grunts as that class with points to spare; the first grunt beside the player.
    void Start(const std::string& path, const std::string& category, const std::string& charactor, int upgrades,
               const std::vector<std::string>& alsoFirst = {}) {
        std::vector<std::string> deck{path};
        deck.insert(deck.end(), alsoFirst.begin(), alsoFirst.end());
        deck.insert(deck.end(), 8, kFiller);
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(deck));
        key = path.substr(path.rfind('/') + 1);
        for (const auto& card : sess->CardBackpack->AllCards())
            if (card && card->Base.LocNameKey == key) {
                for (int i = 0; i < upgrades; ++i) card->RunUpgrade();
                card->RuntimeThings->MarkAsMustDrawFirst = true;
            } else if (card && card->Base.LocNameKey != "pc_c1_attMid") {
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
    // Whether the shipped card's file names the rule, as a class name of its own.
    static bool AssetNames(const std::string& path, const std::string& rule) {
        std::ifstream file(std::filesystem::path(CG_TEST_ASSETS) / "Conf_CardV3" / (path + ".json"));
        const std::string json{std::istreambuf_iterator<char>(file), {}};
        return json.find("\"" + rule + "\"") != std::string::npos;
    }
    const FightDeck& Deck() { return hand->Deck(); }
    int HandSize() { return static_cast<int>(hand->GetAllHandCardSeq().size()); }
    std::vector<std::shared_ptr<CardV3Define>> HandCards() {
        std::vector<std::shared_ptr<CardV3Define>> out;
        for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
            if (w->CardDefine) out.push_back(w->CardDefine);
        return out;
    }
    // The hand cards the play brought.
    std::vector<std::shared_ptr<CardV3Define>> Drawn() {
        std::vector<std::shared_ptr<CardV3Define>> out;
        for (const auto& c : HandCards())
            if (std::find(handBefore.begin(), handBefore.end(), c) == handBefore.end()) out.push_back(c);
        return out;
    }
    // The grunt and the player side by side on a line with `ahead` free cells beyond the player
    // and `behind` beyond the grunt.
    void SideBySide(int ahead, int behind) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        auto open = [&](Crdnt c) {
            if (c == player->Crdnt || c == grunt->Crdnt) return true;
            Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
            return GridMapUtils::IsInMap(c) && map->CanStepInto(c) && (!l || l->empty());
        };
        const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (Crdnt g : GridMapUtils::GetFullMapCrdnts())
            for (const Crdnt d : dirs) {
                bool ok = open(g);
                for (int i = 1; i <= ahead + 1 && ok; ++i) ok = open({g.x + d.x * i, g.y + d.y * i});
                for (int i = 1; i <= behind && ok; ++i) ok = open({g.x - d.x * i, g.y - d.y * i});
                if (!ok) continue;
                map->TransOnFloorThing(grunt.Get(), g);
                map->TransPlayer({g.x + d.x, g.y + d.y});
                eng::Engine::Step();
                ASSERT_EQ(grunt->Crdnt, g);
                return;
            }
        FAIL() << "no line of " << ahead + behind + 2 << " free cells";
    }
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
    std::vector<Crdnt> freeCells;
    int stepsBefore = 0;
    std::vector<std::shared_ptr<CardV3Define>> handBefore;
};

struct UpgradeCase {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    const char* rule;    // the dealer the card names
    int upgrades;
    bool onGrunt;        // played on the grunt's cell (else on any cell)
    int gruntLoss;       // HP and defence the grunt loses (0: not looked at)
    int defGain;         // defence the player gains (0: not looked at)
    const char* text;    // a part of the upgraded text that differs from the plain one
    void (*arrange)(ShippedUpgradesInFight&);
    void (*check)(ShippedUpgradesInFight&, int handBefore);
};
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.path; }

void Nothing(ShippedUpgradesInFight&) {}

// The bloom's cells left free burn with the small fire of its tile animation's cell effect, as
// strong as its level says; the grunt's cell, the player's and every blocked one stay unlit.
void BloomOnALine(ShippedUpgradesInFight& f) {
    ASSERT_NO_FATAL_FAILURE(f.SideBySide(1, 1));
    f.trapsBefore = f.TrapCells();
    Map64Ctrl* map = f.stage->MapCtrl.Get();
    f.freeCells.clear();
    for (Crdnt c : GridMapUtils::GetNB4Grid(f.grunt->Crdnt, true))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTTrap>(c))
            f.freeCells.push_back(c);
    ASSERT_FALSE(f.freeCells.empty());
}
template <int ExtraDmg>
void BloomFires(ShippedUpgradesInFight& f, int) {
    std::vector<Crdnt> lit;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        auto* fire = f.stage->MapCtrl->GetOnFloorThingTypeHere<TrapSmallFire>(c);
        if (!fire || std::find(f.trapsBefore.begin(), f.trapsBefore.end(), c) != f.trapsBefore.end()) continue;
        EXPECT_NE(std::find(f.freeCells.begin(), f.freeCells.end(), c), f.freeCells.end()) << "not a free cell";
        EXPECT_EQ(fire->ExtraDmg, ExtraDmg);
        lit.push_back(c);
    }
    EXPECT_EQ(lit.size(), f.freeCells.size());
}

const UpgradeCase kUpgrades[] = {
    // A kill draws its two cards: the grunt is left with the upgraded blow's 7.
    {"Warrior/Attack/pc_c1_att_finishingBlow", "Warrior", "Warrior_Hero", "CUD_AttConstAndExtNTF", 1, true, 0, 0,
     "Deal 7 damage", [](ShippedUpgradesInFight& f) { f.grunt->HPCurr = 7; },
     [](ShippedUpgradesInFight& f, int before) {
         EXPECT_TRUE(!f.grunt || f.grunt->HasDead());
         EXPECT_EQ(f.HandSize(), before - 1 + 2);
     }},
    {"Wizard_Lightning/DefRegenImprove/pc_c2B_def_IndMarkToAttacker", "Wizard", "Wizard_Lightning",
     "CUD_DefAndHSEffectVal", 1, false, 0, 7, "Gain 7 defence", Nothing,
     [](ShippedUpgradesInFight& f, int) {
         EXPECT_TRUE(f.player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_lgc_beHitGiveIndMark") ||
                     f.player->LogicHSMgr->IsHoldingThisState("hs_lgc_beHitGiveIndMark"));
     }},
    {"Trickster/DefRegenImprove/pc_c3_def_lieLow", "Trickster", "Trickster_FS", "CUD_DefMakeCrossAtt", 1, false, 0, 4,
     "Gain 4 defence", [](ShippedUpgradesInFight& f) { f.player->TricksterCtrl->ThreatVal = 5; },
     [](ShippedUpgradesInFight& f, int) { EXPECT_EQ(f.player->TricksterCtrl->GetThreat(), 3); }},
    {"Warrior/Attack/pc_c1_att_explodingBlow", "Warrior", "Warrior_Hero", "CUD_ExplosionIfKill", 1, true, 9, 0,
     "Deal 9 damage", Nothing, [](ShippedUpgradesInFight&, int) {}},
    {"Warrior/Attack/pc_c1_att_pinningBlow", "Warrior", "Warrior_Hero", "CUD_ExtNTFEffParam", 1, true, 3, 0, "2 turns",
     [](ShippedUpgradesInFight& f) { f.grunt->ActBuffDebuffHSMgr->AddState(f.player, "hs_actDebuff_lessMove", -1, 2); },
     [](ShippedUpgradesInFight& f, int) {
         auto pinned = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_noMove");
         ASSERT_TRUE(pinned);
         EXPECT_EQ(pinned->GetCountdownInt(), 2);
     }},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_starSpend", "Warrior", "Warrior_Defense",
     "CUD_LogicEffForActorStrParamAndProp", 1, false, 0, 16, "gain 16 defence",
     [](ShippedUpgradesInFight& f) { f.player->StarshieldCtrl->SetCombo(2); },
     [](ShippedUpgradesInFight& f, int) { EXPECT_EQ(f.player->StarshieldCtrl->CurrCombo(), 0); }},
    // The patches reach 3 cells from the target, one more than the plain card's 2.
    {"Trickster/Tactics/pc_c3_skl_poisonPatch", "Trickster", "Trickster_FS", "CUD_LogicEffOnTileParam", 1, false, 0, 0,
     "within 3", [](ShippedUpgradesInFight& f) { f.trapsBefore = f.TrapCells(); },
     [](ShippedUpgradesInFight& f, int) {
         int farthest = -1;
         for (Crdnt c : f.TrapCells())
             if (std::find(f.trapsBefore.begin(), f.trapsBefore.end(), c) == f.trapsBefore.end())
                 farthest = std::max(farthest, GridMapUtils::GetBlockCntDistance(c, f.playedAt));
         EXPECT_EQ(farthest, 3);
     }},
    {"Trickster/DefRegenImprove/pc_c3_def_talisman", "Trickster", "Trickster_FS", "CUD_SetWalkStepReduce", 1, false, 0, 2,
     "Gain 2 defence", Nothing,
     [](ShippedUpgradesInFight& f, int) { EXPECT_TRUE(f.player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_dodge")); }},
    {"Wizard/DefRegenImprove/pc_c2_def_studyNotes", "Wizard", "Wizard_Lightning",
     "CUD_TriggerEffectBeforeCardFlyStrParam", 1, false, 0, 2, "Draw 2 cards", Nothing,
     [](ShippedUpgradesInFight& f, int before) { EXPECT_EQ(f.HandSize(), before - 1 + 2); }},
    // One card played strikes the grunt beside the player for 3.
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_crossGuard", "Warrior", "Warrior_Defense",
     "CUD_TriggerEffectOnPlayerCoreActEndDoStrParam", 1, false, 3, 3, "3 damage per card", Nothing,
     [](ShippedUpgradesInFight&, int) {}},
    // A round more of Dizzy on the grunt and a move point more for the player.
    {"Trickster/Tactics/pc_c3_skl_smokeScreen", "Trickster", "Trickster_FS", "CUD_SmokeGrenade", 1, true, 0, 0,
     "Dizzy for 2 round(s). Gain 2 move point(s)", [](ShippedUpgradesInFight& f) { f.stepsBefore = f.player->GetWalkStepPoint(); },
     [](ShippedUpgradesInFight& f, int) {
         auto dizzy = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_dizzy");
         ASSERT_TRUE(dizzy);
         EXPECT_EQ(dizzy->GetCountdownInt(), 2);
         EXPECT_EQ(f.player->GetWalkStepPoint(), f.stepsBefore + 2);
     }},
    // The poison grows by 1, the weakness by a round.
    {"Trickster/Tactics/pc_c3_skl_glitterBomb", "Trickster", "Trickster_FS", "CUD_Sequin", 1, true, 0, 0,
     "Poisoned (3) for 2 rounds and Weak for 2 rounds", Nothing,
     [](ShippedUpgradesInFight& f, int) {
         auto poison = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_poisoning");
         auto weak = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_weak");
         ASSERT_TRUE(poison && weak);
         EXPECT_EQ(poison->GetEffectValue(), 3);
         EXPECT_EQ(poison->GetCountdownInt(), 2);
         EXPECT_EQ(weak->GetCountdownInt(), 2);
     }},
    // The Light Attack it brings is kept after use and leaves only from the hand at a turn's end.
    {"Warrior/Tactics/pc_c1_skl_spareBlade", "Warrior", "Warrior_Hero", "CUD_ExtraDealerClass", 1, false, 0, 0,
     "kept after use", Nothing,
     [](ShippedUpgradesInFight& f, int before) {
         ShippedUpgradesInFight::StepUntil([&] { return f.HandSize() == before; }, 120);
         const auto drawn = f.Drawn();
         ASSERT_EQ(drawn.size(), 1u);
         EXPECT_EQ(drawn.front()->Base.LocNameKey, "pc_c1_attLight");
         EXPECT_FALSE(drawn.front()->Base.DestroyAfterUseInStage);
         EXPECT_TRUE(drawn.front()->Base.DestroyAfterTurnEnd);
     }},
    // The Magic Missile it shuffles in comes upgraded.
    {"Wizard/DefRegenImprove/pc_c2_def_echoWard", "Wizard", "Wizard_Lightning", "CUD_XPlayerCard", 1, false, 0, 3,
     "upgraded Magic Missile", Nothing,
     [](ShippedUpgradesInFight& f, int) {
         const auto& pile = f.Deck().ToDrawList;
         std::vector<std::shared_ptr<CardV3Define>> missiles;
         for (const auto& c : pile)
             if (c && c->Base.LocNameKey == "pc_c2_att_magicMissile") missiles.push_back(c);
         ASSERT_EQ(missiles.size(), 1u);
         EXPECT_EQ(missiles.front()->RuntimeThings->UpgradeLv, 1);
     }},
    // Poisoned before the blow lands, for the upgraded 3 turns.
    {"Trickster_FS/Attack/pc_c3_att_toxicJab", "Trickster", "Trickster_FS", "CUD_LogicEffForActorFirstStrParam", 1, true,
     3, 0, "Poison the enemy for 3 turns", Nothing,
     [](ShippedUpgradesInFight& f, int) {
         auto poison = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_poisoning");
         ASSERT_TRUE(poison);
         EXPECT_EQ(poison->GetCountdownInt(), 3);
     }},
    // The blow goes past the grunt's defence of 5 to its HP.
    {"Warrior/Attack/pc_c1_att_crushingBlow", "Warrior", "Warrior_Hero", "CUD_AttTagChange", 1, true, 9, 0,
     "ignoring defence", [](ShippedUpgradesInFight& f) { f.grunt->DefenseVal = 5; },
     [](ShippedUpgradesInFight& f, int) {
         EXPECT_EQ(f.grunt->HPCurr, 60 - 9);
         EXPECT_EQ(f.grunt->DefenseVal, 5);
     }},
    // Behind the grunt, then a kick of 2 cells away from the player.
    {"Trickster/Attack/pc_c3_mdl_moveToBackAndKick", "Trickster", "Trickster_FS", "CUD_AASStrParam", 1, true, 4, 0,
     "kick it 2 cells", [](ShippedUpgradesInFight& f) { ASSERT_NO_FATAL_FAILURE(f.SideBySide(1, 1)); },
     [](ShippedUpgradesInFight& f, int) {
         EXPECT_EQ(GridMapUtils::GetBlockCntDistance(f.player->Crdnt, f.grunt->Crdnt), 3);
     }},
    // Three cells out on a free line, it charges two cells to the grunt: 4 and 2 for each cell.
    {"Warrior/Attack/pc_c1_att_rushingBlow", "Warrior", "Warrior_Hero", "CUD_AsWithContainerStr", 1, true, 8, 0,
     "2 more for each cell",
     [](ShippedUpgradesInFight& f) {
         ASSERT_NO_FATAL_FAILURE(f.SideBySide(2, 0));
         const Crdnt d{f.player->Crdnt.x - f.grunt->Crdnt.x, f.player->Crdnt.y - f.grunt->Crdnt.y};
         f.stage->MapCtrl->TransPlayer({f.grunt->Crdnt.x + 3 * d.x, f.grunt->Crdnt.y + 3 * d.y});
         eng::Engine::Step();
         ASSERT_EQ(GridMapUtils::GetBlockCntDistance(f.player->Crdnt, f.grunt->Crdnt), 3);
     },
     [](ShippedUpgradesInFight& f, int) {
         EXPECT_EQ(GridMapUtils::GetBlockCntDistance(f.player->Crdnt, f.grunt->Crdnt), 1) << "beside the grunt";
     }},
    // Poisoned for 4 turns: the upgraded notice before the blow keeps the poison whole and gives
    // a point (the trickster's attack costs threat, not points).
    {"Trickster_FS/Attack/pc_c3_att_venomTithe", "Trickster", "Trickster_FS", "CUD_AttConstAndExtNTFBefore", 1, true,
     5, 0, "you gain 1 AP. Deal",
     [](ShippedUpgradesInFight& f) {
         f.grunt->ActBuffDebuffHSMgr->AddState(f.player, "hs_actDebuff_poisoning", -1, 4);
     },
     [](ShippedUpgradesInFight& f, int) {
         EXPECT_EQ(f.player->ActionPointCurr, 6 + 1);
         auto poison = f.grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_poisoning");
         ASSERT_TRUE(poison);
         EXPECT_EQ(poison->GetCountdownInt(), 4);
     }},
    // Exhausted by its own play: its upgraded dealer shuffles in two Venom Darts.
    {"Trickster_FS/Tactics/pc_c3_skl_spentQuiver", "Trickster", "Trickster_FS", "CUD_TriggerEffectOnExhaustedStrParam", 1,
     false, 0, 0, "2 Venom Darts", Nothing,
     [](ShippedUpgradesInFight& f, int before) {
         ShippedUpgradesInFight::StepUntil([] { return false; }, 2);
         EXPECT_EQ(f.HandSize(), before);
         const auto& pile = f.Deck().ToDrawList;
         EXPECT_EQ(std::count_if(pile.begin(), pile.end(),
                                 [](const auto& c) { return c && c->Base.LocNameKey == "pc_c3_att_poisonDart"; }),
                   2);
     }},
    // The drawn card costs 0; a plain card of the fillers costs 1.
    {"Wizard/Tactics/pc_c2_skl_unboundDraw", "Wizard", "Wizard_Lightning", "ADCD_APFree", 0, false, 0, 0, "costs 0",
     Nothing,
     [](ShippedUpgradesInFight& f, int before) {
         EXPECT_EQ(f.HandSize(), before);
         const auto drawn = f.Drawn();
         ASSERT_EQ(drawn.size(), 1u);
         EXPECT_EQ(drawn.front()->Base.APCostVal, 0);
     }},
    // Two free copies that leave at the turn's end; the cards they copy are no longer in the piles.
    {"Wizard/Tactics/pc_c2_skl_echoDraw", "Wizard", "Wizard_Lightning", "ADCD_CopyTempAPFree", 1, false, 0, 0,
     "Draw 2 cards as free copies", Nothing,
     [](ShippedUpgradesInFight& f, int before) {
         EXPECT_EQ(f.HandSize(), before + 1);
         const auto drawn = f.Drawn();
         ASSERT_EQ(drawn.size(), 2u);
         const FightDeck& deck = f.Deck();
         for (const auto& c : drawn) {
             EXPECT_EQ(c->Base.APCostVal, 0);
             EXPECT_TRUE(c->Base.DestroyAfterUseInStage);
             EXPECT_TRUE(c->Base.DestroyAfterTurnEnd);
         }
         // Still the deck's nine: the copies stand in for the cards they copy.
         EXPECT_EQ(deck.ToDrawList.size() + deck.DiscardList.size() + static_cast<size_t>(f.HandSize()), 9u);
     }},
    // The same bloom before and after its upgrade: 2 damage to the grunt, and fires of 1, then 3.
    {"Wizard_Fire/Attack/pc_c2A_att_scorchBloom", "Wizard", "Wizard_Fire", "CUD_OvAnimEffLETParam", 0, true, 2, 0,
     "dealing 1 more damage", BloomOnALine, BloomFires<1>},
    {"Wizard_Fire/Attack/pc_c2A_att_scorchBloom", "Wizard", "Wizard_Fire", "CUD_OvAnimEffLETParam", 1, true, 2, 0,
     "dealing 3 more damage", BloomOnALine, BloomFires<3>},
};

class EachUpgradeDealerCard : public ShippedUpgradesInFight, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(EachUpgradeDealerCard, UpgradedAndPlayedByHandItDoesWhatItsUpgradedTextSays) {
    const UpgradeCase& c = GetParam();
    const std::string path = c.path;
    ASSERT_TRUE(AssetNames(path, c.rule)) << path << " names " << c.rule;
    ASSERT_NO_FATAL_FAILURE(Start(path, c.category, c.charactor, c.upgrades));

    UIPlayerCardV3* widget = Widget(key);
    ASSERT_TRUE(widget) << key << " is drawn first";
    ASSERT_EQ(widget->CardDefine->RuntimeThings->UpgradeLv, c.upgrades);
    const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*widget->CardDefine);
    EXPECT_NE(text.find(c.text), std::string::npos) << key << ": " << text;
    EXPECT_EQ(text.find("{{"), std::string::npos) << key << ": " << text;

    ASSERT_NO_FATAL_FAILURE(c.arrange(*this));
    const Crdnt gruntAt = grunt->Crdnt;
    const int hp = grunt->HPCurr + grunt->DefenseVal, def = player->DefenseVal, handBefore = HandSize();
    this->handBefore = HandCards();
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

// Its own poisoning of 1 round is given again as long: 2 rounds on the grunt it lands on.
TEST_F(ShippedUpgradesInFight, VenomEchoDoublesThePoisoningOfItsPlay) {
    ASSERT_NO_FATAL_FAILURE(Start("Trickster/Tactics/pc_c3_skl_venomEcho", "Trickster", "Trickster_FS", 0));
    UIPlayerCardV3* echo = Widget(key);
    ASSERT_TRUE(echo);
    EXPECT_NE(UIPlayerCardV3_FullDisp::GetCardDesc(*echo->CardDefine).find("Poisoned for 1 round"), std::string::npos);
    const Crdnt at = grunt->Crdnt;
    ASSERT_NE(PlayCard(key, [&](Crdnt c) { return c == at; }), (Crdnt{-1, -1}));
    auto poison = grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_poisoning");
    ASSERT_TRUE(poison);
    EXPECT_EQ(poison->GetCountdownInt(), 2);
}

// The cards that change the run deck at a fight's end once played enough times in the run: each
// played by hand for its last time, then the fight's end deals with the deck.
struct DeckChangeCase {
    const char* path;
    const char* rule;
    int defGain;
    const char* becomes;  // the deck card in its place (nullptr: none)
};
void PrintTo(const DeckChangeCase& c, std::ostream* os) { *os << c.path; }

// The fight's end asks the game-wide controller's run for the run deck.
class DeckChanges : public ShippedUpgradesInFight {
protected:
    // The run controller holding the fixture's deck, made once the plays are over (the game-wide
    // controller would build its own screens over the fight's and hold the hand's plays).
    void WireRun() {
        run = eng::GameObject::Create("NormalModeCtrl")->AddComponent<NormalModeCtrl>();
        run->SessData = std::make_shared<NormalModeSessionData>();
        run->SessData->CardBackpack = sess->CardBackpack;
        GamePlayCtrl::Instance()->ModeNormalCtrl = run;
    }
    void TearDown() override {
        if (GamePlayCtrl* g = GamePlayCtrl::Instance()) g->ModeNormalCtrl = nullptr;
        ShippedUpgradesInFight::TearDown();
    }
    int InDeck(const std::string& k) {
        int n = 0;
        for (const auto& card : sess->CardBackpack->AllCards()) n += card && card->Base.LocNameKey == k;
        return n;
    }
    NormalModeCtrl* run = nullptr;
};
class EachDeckChangeCard : public DeckChanges, public ::testing::WithParamInterface<DeckChangeCase> {};

TEST_P(EachDeckChangeCard, TheThirdPlayOfTheRunChangesTheDeckWhenTheFightEnds) {
    const DeckChangeCase& c = GetParam();
    const std::string path = c.path;
    ASSERT_TRUE(AssetNames(path, c.rule)) << path << " names " << c.rule;
    ASSERT_NO_FATAL_FAILURE(Start(path, "Wizard", "Wizard_Lightning", 0));
    UIPlayerCardV3* widget = Widget(key);
    ASSERT_TRUE(widget);
    const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*widget->CardDefine);
    EXPECT_NE(text.find("3 times"), std::string::npos) << text;
    const std::string becomes = c.becomes ? c.becomes : "";
    if (!becomes.empty()) {
        const std::string name = eng::Localization::Translate(becomes);
        EXPECT_NE(text.find(name), std::string::npos) << text << " names " << name;
    }

    // Two plays in earlier fights.
    for (const auto& card : sess->CardBackpack->AllCards())
        if (card && card->Base.LocNameKey == key) card->RuntimeThings->PlayedTimes = 2;
    const int def = player->DefenseVal;
    ASSERT_NE(PlayCard(key, [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    EXPECT_EQ(player->DefenseVal, def + c.defGain);
    ASSERT_EQ(InDeck(key), 1) << "the deck changes only when the fight ends";
    WireRun();
    stage->DealJustOnWinOrEscape();
    EXPECT_EQ(InDeck(key), 0);
    if (!becomes.empty()) {
        EXPECT_EQ(InDeck(becomes), 1);
    }
    EXPECT_EQ(InDeck("pc_c1_attMid"), 8) << "the other deck cards stay";
}

const DeckChangeCase kDeckChanges[] = {
    {"Wizard/DefRegenImprove/pc_c2_def_draftNotes", "CISUD_ChngFromDeckAtPlayedTimes", 3, "pc_c2_def_wardingNotes"},
    {"Wizard/DefRegenImprove/pc_c2_def_fadingWard", "CISUD_RmvFromDeckAtPlayedTimes", 7, nullptr},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachDeckChangeCard, ::testing::ValuesIn(kDeckChanges));

// A card played fewer times in the run stays.
TEST_F(DeckChanges, FadingWardPlayedTwiceInTheRunStaysInTheDeck) {
    ASSERT_NO_FATAL_FAILURE(Start("Wizard/DefRegenImprove/pc_c2_def_fadingWard", "Wizard", "Wizard_Lightning", 0));
    for (const auto& card : sess->CardBackpack->AllCards())
        if (card && card->Base.LocNameKey == key) card->RuntimeThings->PlayedTimes = 1;
    ASSERT_NE(PlayCard(key, [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    WireRun();
    stage->DealJustOnWinOrEscape();
    EXPECT_EQ(InDeck(key), 1);
}

// The enemy cards whose planned zone a preview dealer draws, planned by the first grunt.
class ShippedPreviewZones : public ShippedUpgradesInFight {
protected:
    EnemyIntent::HLList Planned(const std::string& folder, const std::string& key) {
        loader->LoadCardsOfEnemy(folder);
        grunt->ToRunCard = loader->GetEnemyCardDefineByKey(key);
        EXPECT_TRUE(grunt->ToRunCard) << key;
        auto list = EnemyIntent::GetActionHLInfoList(*grunt, true);
        EXPECT_TRUE(list) << key;
        return list.value_or(EnemyIntent::HLList{});
    }
    int Farthest(const EnemyIntent::HLList& list) {
        int r = -1;
        for (const auto& i : list) r = std::max(r, GridMapUtils::GetBlockCntDistance(i.Crdnt, grunt->Crdnt));
        return r;
    }
};

// Its walk of 3, the blow beside it and the fire that sputters one cell on: 5, cut by the walk
// a pinned boomer no longer has.
TEST_F(ShippedPreviewZones, TheBoomersBlastWarnsAsFarAsItCanWalkStrikeAndSputter) {
    ASSERT_NO_FATAL_FAILURE(Start(kFiller, "Warrior", "Warrior_Hero", 0));
    grunt->WalkStepPoint = 3;
    auto list = Planned("e_015_boomer", "ec_015_explode");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(Farthest(list), 5);
    grunt->ActBuffDebuffHSMgr->AddState(grunt.Get(), "hs_actDebuff_noMove", -1, 2);
    EXPECT_EQ(Farthest(Planned("e_015_boomer", "ec_015_explode")), 2);
}

// The pillars rise on open cells anywhere: every cell that can be stepped into and is not walled
// in is shown, as no attack.
TEST_F(ShippedPreviewZones, TheRuneGolemsPillarsWarnOfEveryOpenCell) {
    ASSERT_NO_FATAL_FAILURE(Start(kFiller, "Warrior", "Warrior_Hero", 0));
    const auto list = Planned("e_boss_runeGolem", "ec_runeGolem_summonPillar");
    Map64Ctrl* map = stage->MapCtrl.Get();
    size_t open = 0;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        if (!map->CanStepInto(c)) continue;
        for (Crdnt n : GridMapUtils::GetNB4Grid(c, false))
            if (GridMapUtils::IsInMap(n) && map->CanStepInto(n)) {
                ++open;
                break;
            }
    }
    EXPECT_GT(open, 20u);
    EXPECT_EQ(list.size(), open);
    for (const auto& i : list) EXPECT_EQ(i.SliceName, "EnemyPreview_NoneAtt");
}

}  // namespace
