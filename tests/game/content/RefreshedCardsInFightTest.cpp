// The pool cards whose numbers a refresher reads from the fight (fury, stars, the cells around,
// the round, the hand) and those a usable filter keeps out of play, each loaded from its shipped
// asset and played by hand on a grunt of a small fight: what the player sees is checked (the
// grunt's loss, the defence or action points gained, the cards drawn, the state given), with the
// refresher's condition made true, and for the conditional ones also false.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/map/FightContext.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/ShippedCardsInFight.h"

namespace {

class RefreshedCardsInFightTest : public ShippedCardsInFightTest {
protected:
    void SetUp() override {
        ShippedCardsInFightTest::SetUp();
        RegisterHoldingStateTables();
        RegisterBehaviourSeriesTables();
    }

public:
    using InFightTest::player;
    using InFightTest::PutBesidePlayer;
    // The card and the rest of the deck, a fight as that class with the grunt alone living, points
    // to spare, then the fight shaped as the case wants it.
    void Start(const std::string& path, const std::vector<std::string>& others, const std::string& charactor,
               const std::function<void(RefreshedCardsInFightTest&)>& shape) {
        std::vector<std::string> deck{path};
        deck.insert(deck.end(), others.begin(), others.end());
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(deck));
        ASSERT_NO_FATAL_FAILURE(StartAs(charactor.substr(0, charactor.find('_')), charactor));
        player->ActionPointCurr = 6;
        const auto enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
        grunt = enemies.front();
        // The refreshers count the enemies around and on the stage.
        for (Enemy* e : enemies)
            if (e != grunt) e->HPCurr = 0;
        ASSERT_EQ(stage->GetAllEnemies(true).size(), 1u);
        grunt->HPMax = grunt->HPCurr = 60;
        ASSERT_NO_FATAL_FAILURE(shape(*this));
    }
    static std::string KeyOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    // The grunt put on a free cell at least three cells from the player.
    void GruntAway() {
        Map64Ctrl* map = stage->MapCtrl.Get();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const Crdnt c{x, y};
                if (GridMapUtils::GetBlockCntDistance(c, player->Crdnt) < 3 || !map->CanStepInto(c)) continue;
                map->TransOnFloorThing(grunt, c);
                eng::Engine::Step();
                ASSERT_EQ(grunt->Crdnt, c);
                return;
            }
        FAIL() << "no free cell three away from the player";
    }
    // The player steps onto a free cell beside it.
    void PlayerSteps() {
        Map64Ctrl* map = stage->MapCtrl.Get();
        for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
            if (map->CanStepInto(c)) {
                map->TransPlayer(c);
                eng::Engine::Step();
                ASSERT_EQ(player->Crdnt, c);
                return;
            }
        FAIL() << "no free cell beside the player";
    }
    // A cell beside the player with nothing on it.
    bool EmptyBeside(Crdnt c) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return GridMapUtils::GetBlockCntDistance(c, player->Crdnt) == 1 && map->CanStepInto(c) && (!list || list->empty());
    }
    // The lightning wizard's own cards plant a lightning spirit beside the player (who then stands
    // on it) or a charging post.
    void StandOnASpirit() {
        const Crdnt at = PlayCard("pc_c2B_skl_plantLS", [&](Crdnt c) { return EmptyBeside(c); });
        ASSERT_NE(at, (Crdnt{-1, -1}));
        stage->MapCtrl->TransPlayer(at);
        eng::Engine::Step();
        ASSERT_EQ(player->Crdnt, at);
        ASSERT_TRUE(stage->MapCtrl->GetOnFloorThingTypeHere<OFTLightningSpirit>(at));
    }
    void PostBeside() {
        ASSERT_NE(PlayCard("pc_c2B_skl_plantChargingPileFree", [&](Crdnt c) { return EmptyBeside(c); }), (Crdnt{-1, -1}));
    }
    void Anger(int value) { player->ActBuffDebuffHSMgr->AddState(player, "hs_actBuff_anger", value, -1); }
    CardV3Define* HandCard(const std::string& key) {
        UIPlayerCardV3* w = Widget(key);
        return w ? w->CardDefine.get() : nullptr;
    }
    // A fresh copy of the shipped card put into the draw pile.
    void IntoDrawPile(const std::string& key) {
        auto card = loader->GetCardDefineByKey(key, true);
        ASSERT_TRUE(card) << key;
        hand->Deck().ToDrawList.push_back(card);
    }

    Enemy* grunt = nullptr;
};

constexpr int kNone = -1000;
struct Played {
    const char* path;                                // under Conf_CardV3/
    const char* charactor;                           // the class it is played as
    std::vector<std::string> others;                 // the rest of the deck
    std::function<void(RefreshedCardsInFightTest&)> shape;  // the fight as the row wants it
    bool onGrunt;                                    // a blow on the grunt beside the player (else on the player)
    int gruntLoss = kNone, defGain = kNone, apGain = kNone, handGain = kNone;
    const char* gruntState = "";                     // a state the grunt holds after ("!key": does not hold)
    const char* playerState = "";
    const char* label = "";
    int threatGain = kNone;                          // the trickster's threat the play cost
    std::vector<std::string> with = {};              // hand cards selected first, played with it
    int hpGain = kNone, stepGain = kNone;
};
void PrintTo(const Played& c, std::ostream* os) { *os << c.path << " " << c.label; }

class EachRefreshedCard : public RefreshedCardsInFightTest, public ::testing::WithParamInterface<Played> {};

void ExpectState(HoldingStateMgr* mgr, const std::string& spec, const std::string& key) {
    if (spec.empty()) return;
    ASSERT_TRUE(mgr);
    const bool not_ = spec[0] == '!';
    EXPECT_EQ(mgr->IsHoldingThisState(not_ ? spec.substr(1) : spec), !not_) << key << ": " << spec;
}

TEST_P(EachRefreshedCard, PlayedByHandItGivesWhatItsRefresherReads) {
    const Played& c = GetParam();
    const std::string key = KeyOf(c.path);
    ASSERT_NO_FATAL_FAILURE(Start(c.path, c.others, c.charactor, c.shape));
    if (c.onGrunt && GridMapUtils::GetBlockCntDistance(player->Crdnt, grunt->Crdnt) != 1) {
        ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
    }
    eng::Engine::Step();
    player->DefenseVal = c.defGain == kNone ? player->DefenseVal : 0;
    const int hp = grunt->HPCurr, def = player->DefenseVal, ap = player->ActionPointCurr;
    const int ownHP = player->HPCurr, steps = player->walkStepPointRuntime;
    const int cards = static_cast<int>(hand->Deck().Hand.size());
    const int threat = player->TricksterCtrl ? player->TricksterCtrl->ThreatVal : 0;
    std::vector<UIPlayerCardV3*> tapped;
    for (const std::string& other : c.with) {
        UIPlayerCardV3* w = Widget(other);
        for (UIPlayerCardV3* t : tapped)
            if (w == t) w = Widget(other, t);
        ASSERT_TRUE(w) << other;
        ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); })) << other;
        w->RunTapEvent();
        tapped.push_back(w);
    }
    const Crdnt at = c.onGrunt ? PlayCard(key, [&](Crdnt x) { return x == grunt->Crdnt; })
                               : PlayCard(key, [](Crdnt) { return true; });
    ASSERT_NE(at, (Crdnt{-1, -1}));
    StepUntil([] { return false; }, 30);
    if (c.gruntLoss != kNone) {
        EXPECT_EQ(hp - grunt->HPCurr, c.gruntLoss) << key;
    }
    if (c.defGain != kNone) {
        EXPECT_EQ(player->DefenseVal - def, c.defGain) << key;
    }
    if (c.apGain != kNone) {
        EXPECT_EQ(player->ActionPointCurr - ap, c.apGain) << key;
    }
    if (c.handGain != kNone) {
        EXPECT_EQ(static_cast<int>(hand->Deck().Hand.size()) - cards, c.handGain) << key;
    }
    if (c.hpGain != kNone) {
        EXPECT_EQ(player->HPCurr - ownHP, c.hpGain) << key;
    }
    if (c.stepGain != kNone) {
        EXPECT_EQ(player->walkStepPointRuntime - steps, c.stepGain) << key;
    }
    if (c.threatGain != kNone) {
        ASSERT_TRUE(player->TricksterCtrl);
        EXPECT_EQ(player->TricksterCtrl->ThreatVal - threat, c.threatGain) << key;
    }
    ExpectState(grunt->ActBuffDebuffHSMgr.get(), c.gruntState, key);
    ExpectState(player->ActBuffDebuffHSMgr.get(), c.playerState, key);
}

using T = RefreshedCardsInFightTest;
const std::vector<std::string> kAttacks(8, "Warrior/Attack/pc_c1_attMid");
const std::vector<std::string> kGuards(8, "Warrior/DefRegenImprove/pc_c1_defenseBase");
void Nothing(T&) {}
const char* const kPlantSpirit = "Wizard_Lightning/Tactics/pc_c2B_skl_plantLS";
const char* const kPlantPost = "Wizard_Lightning/Tactics/pc_c2B_skl_plantChargingPileFree";

const Played kPlayed[] = {
    // Strike back only with an enemy beside the player.
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_bristleGuard", "Warrior_Defense", {},
     [](T& t) { t.PutBesidePlayer(t.grunt); }, false, kNone, 3, kNone, kNone, "", "hs_actBuff_strikeBack", "beside"},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_bristleGuard", "Warrior_Defense", {}, [](T& t) { t.GruntAway(); },
     false, kNone, 3, kNone, kNone, "", "!hs_actBuff_strikeBack", "alone"},
    // Two star combo: two action points back for the one it cost; two cards for the one played.
    {"Warrior_Vagrant/Tactics/pc_c1_skl_starSurge", "Warrior_Vagrant", {},
     [](T& t) { t.player->StarshieldCtrl->SetCombo(2); }, false, kNone, kNone, 1},
    {"Warrior_Vagrant/Tactics/pc_c1_skl_starReading", "Warrior_Vagrant", kAttacks,
     [](T& t) { t.player->StarshieldCtrl->SetCombo(2); }, false, kNone, kNone, -1, 1},
    // A step takes one threat off its cost (the blow's damage then follows the compass's new side).
    {"Trickster/Attack/pc_c3_att_dashStab", "Trickster_FS", {}, [](T& t) { t.PlayerSteps(); }, true, kNone, kNone, kNone,
     kNone, "", "", "stepped", 0},
    {"Trickster/Attack/pc_c3_att_dashStab", "Trickster_FS", {}, Nothing, true, 6, kNone, kNone, kNone, "", "", "still", 1},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_seethingHide", "Warrior_Berserker", {},
     [](T& t) { t.Anger(5); }, false, kNone, 5},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_corneredBeast", "Warrior_Berserker", {},
     [](T& t) { t.PutBesidePlayer(t.grunt); }, false, kNone, 3},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_corneredBeast", "Warrior_Berserker", {}, [](T& t) { t.GruntAway(); },
     false, kNone, 0, kNone, kNone, "", "", "alone"},
    // 20 Anger: two cards for the one played.
    {"Warrior_Berserker/Tactics/pc_c1C_skl_blindRage", "Warrior_Berserker", kAttacks, [](T& t) { t.Anger(20); }, false,
     kNone, kNone, kNone, 1},
    // 3, and 5 for half of the max HP lost.
    {"Warrior_Berserker/Attack/pc_c1C_att_bloodPrice", "Warrior_Berserker", {},
     [](T& t) {
         t.player->HPMax = 60;
         t.player->HPCurr = 30;
     },
     true, 8},
    // Two a step point left.
    {"Warrior_Vagrant/Attack/pc_c1_att_strideKick", "Warrior_Vagrant", {},
     [](T& t) { t.player->walkStepPointRuntime = 3; }, true, 6},
    {"Warrior_Hero/Attack/pc_c1A_att_rollingBlow", "Warrior_Hero", {},
     [](T& t) { t.player->RoundThatMultiAttCardsPlay.insert(FightContext::Current()->RoundNum().value_or(1) - 1); }, true,
     7},
    {"Warrior_Hero/Attack/pc_c1A_att_rollingBlow", "Warrior_Hero", {}, Nothing, true, 3, kNone, kNone, kNone, "", "",
     "no combo"},
    {"Trickster/Attack/pc_c3_att_rehearsedCut", "Trickster_FS", {},
     [](T& t) { t.HandCard("pc_c3_att_rehearsedCut")->RuntimeThings->PlayedAfterDrawnLastTimeFlag = 1; }, true, 6},
    // Poison only with the second fang in the hand.
    {"Trickster_FS/Attack/pc_c3_att_twinFang", "Trickster_FS", {"Trickster_FS/Attack/pc_c3_att_twinFang"}, Nothing, true, 2,
     kNone, kNone, kNone, "hs_actDebuff_poisoning", "", "pair"},
    {"Trickster_FS/Attack/pc_c3_att_twinFang", "Trickster_FS", {}, Nothing, true, 2, kNone, kNone, kNone,
     "!hs_actDebuff_poisoning", "", "single"},
    // 2, and 2 for the grunt beside.
    {"Warrior_Berserker/Attack/pc_c1C_att_beastAtBay", "Warrior_Berserker", {}, Nothing, true, 4},
    {"Warrior_Defense/Attack/pc_c1B_att_releaseGuard", "Warrior_Defense", {}, [](T& t) { t.player->DefenseVal = 6; }, true,
     6},
    {"Warrior/Attack/pc_c1_att_guardBash", "Warrior_Defense", {}, [](T& t) { t.player->DefenseVal = 5; }, true, 5},
    // The grunt is the last enemy of the fight.
    {"Trickster_FS/Attack/pc_c3_att_lastPrey", "Trickster_FS", {}, Nothing, true, 6},
    {"Warrior_Hero/Attack/pc_c1A_att_openingStrike", "Warrior_Hero", {}, Nothing, true, 6},
    // Played with other cards: the refreshers read the selection. Each card's blow lands on the grunt.
    {"Warrior_Hero/Attack/pc_c1A_att_gatheredBlow", "Warrior_Hero", {}, Nothing, true, 3, kNone, kNone, kNone, "", "", "alone"},
    // 3 and 2 for the one other card, and the edge's own 3.
    {"Warrior_Hero/Attack/pc_c1A_att_gatheredBlow", "Warrior_Hero", {"Warrior/Attack/pc_c1_att_comboEdge"}, Nothing, true, 8,
     kNone, kNone, kNone, "", "", "with an edge", kNone, {"pc_c1_att_comboEdge"}},
    // Each cut 2 and 2 for the other one.
    {"Warrior_Hero/Attack/pc_c1A_att_twinCut", "Warrior_Hero", {"Warrior_Hero/Attack/pc_c1A_att_twinCut"}, Nothing, true, 8,
     kNone, kNone, kNone, "", "", "pair", kNone, {"pc_c1A_att_twinCut"}},
    // Half of the strike's 6, then the strike's 6.
    {"Warrior/Attack/pc_c1_att_echoCut", "Warrior_Hero", {"Warrior/Attack/pc_c1_attMid"}, Nothing, true, 9, kNone, kNone,
     kNone, "", "", "with a strike", kNone, {"pc_c1_attMid"}},
    {"Warrior/Attack/pc_c1_att_followThrough", "Warrior_Hero", {"Warrior/Attack/pc_c1_attMid"}, Nothing, true, 9, kNone,
     kNone, kNone, "", "", "with a strike", kNone, {"pc_c1_attMid"}},
    // The guard's 5, and the line's 2 and 2 for the guard.
    {"Warrior_Hero/DefRegenImprove/pc_c1A_def_shieldLine", "Warrior_Hero", {"Warrior/DefRegenImprove/pc_c1_defenseBase"},
     Nothing, false, kNone, 9, kNone, kNone, "", "", "with a guard", kNone, {"pc_c1_defenseBase"}},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_temperedGuard", "Warrior_Defense", {},
     [](T& t) { t.HandCard("pc_c1B_def_temperedGuard")->RuntimeThings->SaveInt1 = 3; }, false, kNone, 4},
    // On a lightning spirit, near a charging post; and away from them.
    {"Wizard_Lightning/DefRegenImprove/pc_c2B_def_spiritGuard", "Wizard_Lightning", {kPlantSpirit},
     [](T& t) { t.StandOnASpirit(); }, false, kNone, 7},
    {"Wizard_Lightning/DefRegenImprove/pc_c2B_def_spiritGuard", "Wizard_Lightning", {kPlantSpirit}, Nothing, false, kNone,
     3, kNone, kNone, "", "", "off it"},
    {"Wizard_Lightning/DefRegenImprove/pc_c2B_def_spiritMend", "Wizard_Lightning", {kPlantSpirit},
     [](T& t) {
         t.StandOnASpirit();
         t.player->HPCurr = t.player->HPMax - 10;
     },
     false, kNone, 2, kNone, kNone, "", "", "on it", kNone, {}, 5},
    {"Wizard_Lightning/DefRegenImprove/pc_c2B_def_spiritMend", "Wizard_Lightning", {kPlantSpirit},
     [](T& t) { t.player->HPCurr = t.player->HPMax - 10; }, false, kNone, 2, kNone, kNone, "", "", "off it", kNone, {}, 0},
    {"Wizard_Lightning/Tactics/pc_c2B_skl_postStride", "Wizard_Lightning", {kPlantPost}, [](T& t) { t.PostBeside(); }, false,
     kNone, kNone, kNone, kNone, "", "", "near a post", kNone, {}, kNone, 2},
    {"Wizard_Lightning/Tactics/pc_c2B_skl_postStride", "Wizard_Lightning", {}, Nothing, false, kNone, kNone, kNone, kNone,
     "", "", "no post", kNone, {}, kNone, 0},
    // The usable filters' cards, played with their condition met.
    // 5, and 1 for the mark's one stack.
    {"Wizard_Lightning/Attack/pc_c2B_att_markSeeker", "Wizard_Lightning", {},
     [](T& t) { t.grunt->ActBuffDebuffHSMgr->AddState(t.player, "hs_actDebuff_inductiveMarking", 1, 3); }, true, 6},
    {"Warrior_Berserker/Tactics/pc_c1C_skl_ventRage", "Warrior_Berserker", kAttacks, [](T& t) { t.Anger(5); }, false, kNone,
     kNone, kNone, 1},
    {"Warrior/Tactics/pc_c1_skl_seekBlade", "Warrior_Hero", kGuards, [](T& t) { t.IntoDrawPile("pc_c1_attMid"); }, false,
     kNone, kNone, kNone, 0},
    {"Trickster_FS/Tactics/pc_c3_skl_callTheKill", "Trickster_FS", kGuards,
     [](T& t) {
         t.IntoDrawPile("pc_c3_att_assassinate");
         t.IntoDrawPile("pc_c3_att_assassinate");
     },
     false, kNone, kNone, kNone, 1},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_starGuard", "Warrior_Defense", {},
     [](T& t) { t.player->StarshieldCtrl->SetCombo(1); }, false, kNone, 5},
    {"Warrior_Defense/Attack/pc_c1B_att_starPeak", "Warrior_Defense", {},
     [](T& t) { t.player->StarshieldCtrl->FillMaxCombo(); }, true, 9},
    {"Trickster/Attack/pc_c3_att_desperateCut", "Trickster_FS", {},
     [](T& t) { t.player->TricksterCtrl->ThreatVal = t.player->TricksterCtrl->GetEffStartVal(); }, true, 9},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachRefreshedCard, ::testing::ValuesIn(kPlayed));

// The filtered cards refuse a tap while their condition fails: no placing zone opens.
struct Refused {
    const char* path;
    const char* charactor;
    std::vector<std::string> others;
    std::function<void(RefreshedCardsInFightTest&)> shape;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.path; }
class EachFilteredCard : public RefreshedCardsInFightTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(EachFilteredCard, ATapIsRefusedWhileItsConditionFails) {
    const Refused& c = GetParam();
    const std::string key = KeyOf(c.path);
    ASSERT_NO_FATAL_FAILURE(Start(c.path, c.others, c.charactor, c.shape));
    UIPlayerCardV3* w = Widget(key);
    ASSERT_TRUE(w) << key;
    ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); }));
    w->RunTapEvent();
    StepUntil([] { return false; }, 10);
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl) << key;
}

const Refused kRefused[] = {
    // Only defence cards left to draw.
    {"Warrior/Tactics/pc_c1_skl_seekBlade", "Warrior_Hero", kGuards, Nothing},
    {"Trickster_FS/Tactics/pc_c3_skl_callTheKill", "Trickster_FS", kGuards, Nothing},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_starGuard", "Warrior_Defense", {},
     [](T& t) { t.player->StarshieldCtrl->SetCombo(0); }},
    {"Warrior_Defense/Attack/pc_c1B_att_starPeak", "Warrior_Defense", {}, [](T& t) {
         t.player->StarshieldCtrl->SetCombo(t.player->StarshieldCtrl->MaxCombo - 1);
     }},
    {"Trickster/Attack/pc_c3_att_desperateCut", "Trickster_FS", {},
     [](T& t) { t.player->TricksterCtrl->ThreatVal = t.player->TricksterCtrl->GetEffStartVal() - 1; }},
    {"Wizard_Lightning/Attack/pc_c2B_att_markSeeker", "Wizard_Lightning", {}, Nothing},
    {"Warrior_Berserker/Tactics/pc_c1C_skl_ventRage", "Warrior_Berserker", {}, [](T& t) { t.Anger(3); }},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachFilteredCard, ::testing::ValuesIn(kRefused));

}  // namespace

// The cards whose text shows a number a refresher works out: the number shown is what the play
// then gives.
namespace {

using ShownNumbers = RefreshedCardsInFightTest;

std::string Shown(const CardV3Define* card) { return card ? card->OvCardPlayMethod.CardRefresherDealerStrParam : ""; }

TEST_F(ShownNumbers, TheFrenzySlashShowsAndGivesThreeDamageAFollowUpSlashForEachCardPlayedWithIt) {
    ASSERT_NO_FATAL_FAILURE(Start("Warrior_Berserker/Attack/pc_c1C_att_frenzySlash", {"Warrior/Attack/pc_c1_att_comboEdge"},
                                  "Warrior_Berserker", [](T& t) { t.PutBesidePlayer(t.grunt); }));
    UIPlayerCardV3* edge = Widget("pc_c1_att_comboEdge");
    UIPlayerCardV3* frenzy = Widget("pc_c1C_att_frenzySlash");
    ASSERT_TRUE(edge && frenzy);
    ASSERT_TRUE(StepUntil([&] { return edge->IsUsable() && frenzy->IsUsable(); }));
    edge->RunTapEvent();
    frenzy->RunTapEvent();
    EXPECT_TRUE(StepUntil([&] { return Shown(frenzy->CardDefine.get()) == "6"; }, 10)) << Shown(frenzy->CardDefine.get());
    frenzy->RunTapEvent();  // off again: the play below selects it last
    ASSERT_NE(PlayCard("pc_c1C_att_frenzySlash", [&](Crdnt c) { return c == grunt->Crdnt; }), (Crdnt{-1, -1}));
    StepUntil([] { return false; }, 30);
    const auto& cards = hand->Deck().Hand;
    const auto slash = std::find_if(cards.begin(), cards.end(),
                                    [](const auto& c) { return c && c->Base.LocNameKey == "pc_c1C_mdl_slash2"; });
    ASSERT_NE(slash, cards.end());
    EXPECT_EQ((*slash)->GetRuntimeConstAttDamageToTargetActor(), 6);
}

TEST_F(ShownNumbers, ReadTheBlowsShowsAndGivesStrikeBackForTheGruntPlanningAnAttack) {
    ASSERT_NO_FATAL_FAILURE(Start("Warrior_Defense/DefRegenImprove/pc_c1B_def_readTheBlows", {}, "Warrior_Defense",
                                  [](T& t) { t.PutBesidePlayer(t.grunt); }));
    // The grunt plans the orc's shove.
    loader->LoadCardsOfEnemy("e_013_orc");
    grunt->ToRunCard = loader->GetEnemyCardDefineByKey("ec_013_shove");
    ASSERT_TRUE(grunt->IsOffensivePlan());
    CardV3Define* card = HandCard("pc_c1B_def_readTheBlows");
    ASSERT_TRUE(StepUntil([&] { return Shown(card) == "1"; }, 10)) << Shown(card);
    player->DefenseVal = 0;
    ASSERT_NE(PlayCard("pc_c1B_def_readTheBlows", [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    EXPECT_EQ(player->DefenseVal, 2);
    auto strike = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack");
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->GetEffectValue(), 1);
}

TEST_F(ShownNumbers, DrilledFormsShowsAndGivesEachFormCardAFifthOfTheFormCardsHeld) {
    // Eight strikes: 8 x 20 / 100 = 1.6, shown and added as 2.
    ASSERT_NO_FATAL_FAILURE(Start("Warrior/Ability/pc_ab_drilledForms", kAttacks, "Warrior_Hero",
                                  [](T& t) { t.PutBesidePlayer(t.grunt); }));
    CardV3Define* card = HandCard("pc_ab_drilledForms");
    ASSERT_TRUE(StepUntil([&] { return Shown(card) == "2"; }, 10)) << Shown(card);
    ASSERT_NE(PlayCard("pc_ab_drilledForms", [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    ASSERT_TRUE(player->AbilityHSMgr->IsHoldingThisState("hs_ab_attModelUpCntDmg"));
    const int hp = grunt->HPCurr;
    ASSERT_NE(PlayCard("pc_c1_attMid", [&](Crdnt c) { return c == grunt->Crdnt; }), (Crdnt{-1, -1}));
    EXPECT_EQ(hp - grunt->HPCurr, 8) << "the strike's 6 and 2";
}

}  // namespace

// The wizard's Cross Sigil keeps its own cross of cells in the projectile mode, through whatever
// stands in the line, and takes the mode's cells within 3 in the targeted mode: the cells offered
// when it is tapped, and its blow on the grunt at a cell only that mode offers.
namespace {

struct SigilMode {
    const char* charactor;
    MagePlayerCtrl::EMageOffensiveMode mode;
    Crdnt gruntStep;     // the grunt's cell from the player's
    bool stoneBetween;   // a stone on the cell halfway
    int gruntLoss;
};
void PrintTo(const SigilMode& c, std::ostream* os) { *os << c.charactor << " " << MagePlayerCtrl::ModeName(c.mode); }
class EachMageMode : public RefreshedCardsInFightTest, public ::testing::WithParamInterface<SigilMode> {
public:
    // The player moved to a cell from which the row's cells are free plain floor on the board (a
    // wet or sandy floor changes a wizard's blow), the step turned the way that fits there.
    bool FitStep(Crdnt step, Crdnt& out) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        auto freeCell = [&](Crdnt c) {
            if (c.x < 0 || c.x >= 8 || c.y < 0 || c.y >= 8 || !map->CanStepInto(c)) return false;
            auto* list = map->GetOnFloorThingsByCrdnt(c);
            FloorTile* floor = map->GetFloorGOByCrdnt(c);
            return (!list || list->empty()) && floor && typeid(*floor) == typeid(FloorTile);
        };
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                for (int sx : {1, -1})
                    for (int sy : {1, -1}) {
                        const Crdnt me{x, y}, s{step.x * sx, step.y * sy};
                        const Crdnt half{x + s.x / 2, y + s.y / 2}, at{x + s.x, y + s.y};
                        if (!freeCell(me) || !freeCell(half) || !freeCell(at)) continue;
                        map->TransPlayer(me);
                        eng::Engine::Step();
                        out = s;
                        return player->Crdnt == me;
                    }
        return false;
    }
};

TEST_P(EachMageMode, TheSigilOffersTheCellsOfTheModeAndStrikesTheGruntThere) {
    const SigilMode& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start("Wizard/Attack/pc_c2_att_crossSigil", {}, c.charactor, Nothing));
    ASSERT_TRUE(player->MageCtrl);
    // The other mode first, for some frames in the hand, so the card has to follow a switch.
    MagePlayerCtrl* mage = player->MageCtrl;
    if (c.mode == MagePlayerCtrl::EMageOffensiveMode::GridTarget) {
        mage->SwitchToProjectileMode();
        eng::Engine::StepFrames(3);
        mage->SwitchToGridTargetMode();
    } else {
        mage->SwitchToGridTargetMode();
        eng::Engine::StepFrames(3);
        mage->SwitchToProjectileMode();
    }
    Crdnt step;
    ASSERT_TRUE(FitStep(c.gruntStep, step)) << "no free cells for the row";
    const Crdnt me = player->Crdnt, at{me.x + step.x, me.y + step.y};
    Map64Ctrl* map = stage->MapCtrl.Get();
    map->TransOnFloorThing(grunt, at);
    if (c.stoneBetween) {
        auto* stone = PoolFactory::Instance()->Spawn<OnFloorThing>("Prefabs/OnMapThings/Forest/Obstacles/OFT_StoneGray",
                                                                   stage->OnFloorThingRuntimeParent.Get());
        ASSERT_TRUE(stone);
        stone->SetMeAsSpawnedHere({me.x + step.x / 2, me.y + step.y / 2});
    }
    eng::Engine::StepFrames(2);
    if (c.stoneBetween) {
        ASSERT_FALSE(map->CanStepInto({me.x + step.x / 2, me.y + step.y / 2})) << "the stone stands in the line";
    }
    ASSERT_EQ(grunt->Crdnt, at);

    UIPlayerCardV3* w = Widget("pc_c2_att_crossSigil");
    ASSERT_TRUE(w);
    ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); }));
    w->RunTapEvent();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    std::vector<Crdnt> offered, want;
    for (const auto& info : player->CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices()) offered.push_back(info.Crdnt);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const int dx = std::abs(x - me.x), dy = std::abs(y - me.y), d = dx + dy;
            const bool cross = (dx == 0 || dy == 0) && d >= 1 && d <= 3;
            const bool within = d >= 1 && d <= 3;
            if (c.mode == MagePlayerCtrl::EMageOffensiveMode::Projectile ? cross : within) want.push_back({x, y});
        }
    auto order = [](Crdnt a, Crdnt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(offered.begin(), offered.end(), order);
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    EXPECT_EQ(offered, want);

    const int hp = grunt->HPCurr;
    const eng::Vec2 point = WorldPointOfCell(*map, at);
    map->SetHoverPos(point);
    map->NTFClickPos(point);
    map->NTFClickPos(point);
    ASSERT_TRUE(StepUntil([&] { return !player->CoreActionPlacableHLZoneCtrl; }, 60));
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(hp - grunt->HPCurr, c.gruntLoss);
}

using Mode = MagePlayerCtrl::EMageOffensiveMode;
const SigilMode kSigilModes[] = {
    // Two cells away behind a stone; 5 and the projectile mode's fifth.
    {"Wizard_Normal", Mode::Projectile, {0, 2}, true, 6},
    {"Wizard_Fire", Mode::Projectile, {2, 0}, true, 6},
    // A cell off the cross.
    {"Wizard_Lightning", Mode::GridTarget, {1, 1}, false, 5},
    {"Wizard_Normal", Mode::GridTarget, {2, 1}, false, 5},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachMageMode, ::testing::ValuesIn(kSigilModes));

}  // namespace
