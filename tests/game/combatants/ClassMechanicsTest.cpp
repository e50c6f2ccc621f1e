// The classes' own mechanics on the small test fight: the wizard's modes, the starshield's combo
// and stars, the trickster's threat tiers and the compass, and each shipped character playing a
// card of its class through the player's core action.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/ClassFightTable.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerFixture.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterCompatibility.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTStar.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/persistence/GameAppData.h"
#include "support/LogCapture.h"
#include "support/HandTap.h"
#include "support/RunQueriesTap.h"

namespace {

using Mode = MagePlayerCtrl::EMageOffensiveMode;
using CardPtr = std::shared_ptr<CardV3Define>;

// Fills the base data only. With no trigger groups the card has a cost and a type but no effects
// of its own.
CardPtr Card(const std::string& key, int cost = 1, ECardMainType type = ECardMainType::Attack) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    c->Base.APCostVal = cost;
    return c;
}

// Adds to the player fixture what the classes ask for: artifact parameters from a map, recorded
// hand tips, and a switch to a given character. The hooks capture the fixture, so TearDown has to
// remove them.
class ClassMechanicsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Drops a table that was put in place earlier, so each test starts without one of its own.
        ClassFightTable::Use(nullptr);
        // A key that is not in laParams gives no value rather than 0, so an artifact without its
        // parameter can be told from one set to 0.
        TestRunQueries().LAHoldingIntParamHook = [this](const std::string& key) -> std::optional<int> {
            auto it = laParams.find(key);
            return it == laParams.end() ? std::nullopt : std::optional<int>(it->second);
        };
        handTap = std::make_unique<HandTap>();
        handTap->onHandTip = [this](const std::string& key, float) { handTips.push_back(key); };
    }
    void TearDown() override {
        ClassFightTable::Use(nullptr);
        // The hook points into this fixture and would be left dangling in the shared tap.
        TestRunQueries().LAHoldingIntParamHook = nullptr;
        GameAPPGlobal::CardV3Loader = nullptr;
        PlayerFixture::TearDown();
    }
    // The session is written before the controllers are attached, because the wizard's controller
    // takes its starting mode from it at that moment.
    void As(const std::string& category, const std::string& name) {
        sess->CharactorCategoryKey = category;
        sess->CharactorNameKey = name;
        charactorCategoryKey = category;
        player->AttachClassCtrls(category, name);
    }
    // Has to be called before As: the setting is read when the wizard's controller is attached,
    // and a later change would not move the starting mode.
    void MageModeSetting(const std::string& value) {
        GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_MageModeKeep, value);
    }

    std::map<std::string, int> laParams;
    std::vector<std::string> handTips;
    std::unique_ptr<HandTap> handTap;
};

// ---- wizard ----

TEST_F(ClassMechanicsTest, TheWizardStartsInTheModeTheSettingAndTheRunSay) {
    struct Case {
        const char* setting;
        Mode last, expected;
    };
    // "keep" takes the mode the run was last in; the two reset settings override it, which is why
    // their rows start from the opposite mode.
    for (Case k : {Case{"keep", Mode::GridTarget, Mode::GridTarget}, Case{"keep", Mode::Projectile, Mode::Projectile},
                   Case{"resetPrjctl", Mode::GridTarget, Mode::Projectile},
                   Case{"resetGrid", Mode::Projectile, Mode::GridTarget}}) {
        MageModeSetting(k.setting);
        sess->LastMageOffensiveMode = k.last;
        As("Wizard", "Wizard_Fire");
        ASSERT_TRUE(player->MageCtrl);
        EXPECT_EQ(player->MageCtrl->MageOffensiveMode(), k.expected) << k.setting;
        // The chosen mode is written back to the run: with "resetPrjctl" a stored GridTarget
        // becomes Projectile.
        EXPECT_EQ(sess->LastMageOffensiveMode, k.expected);
        // The controller has to be gone before the next row, so that As attaches a new one that
        // reads the new setting.
        eng::Destroy(player->MageCtrl);
        Frames(1);
    }
}

TEST_F(ClassMechanicsTest, TheModesSetTheZonesAndTheFireWizardsCarriers) {
    MageModeSetting("resetPrjctl");
    As("Wizard", "Wizard_Fire");
    ASSERT_TRUE(player->MageCtrl);
    EXPECT_EQ(player->CoreActAttContainerType, EActionEffectContainerType::Projectile);
    ASSERT_TRUE(player->CoreActPlaceZoneParams);
    EXPECT_EQ(player->CoreActPlaceZoneParams->ZoneStyle, PlaceZoneParamsDefine::EZoneStyle::ProjectileLines);
    // The zone's style and length belong to the mode; the carrier checked below belongs to the
    // fire wizard.
    EXPECT_EQ(player->CoreActPlaceZoneParams->Length, 3);
    ASSERT_TRUE(player->CoreActReleaseZoneParams);
    EXPECT_EQ(player->CoreActReleaseZoneParams->PlacePosRelStyle,
              ReleaseZoneParamsDefine::EPlacePosRelStyle::ProjectileEndOKPos);
    EXPECT_EQ(player->CoreActAttContainerName, "FireProjectile");

    player->MageCtrl->SwitchMode();
    EXPECT_EQ(player->CoreActAttContainerType, EActionEffectContainerType::TargetPos);
    EXPECT_EQ(player->CoreActPlaceZoneParams->ZoneStyle, PlaceZoneParamsDefine::EZoneStyle::GridDistance);
    // The projectile mode's release parameters are removed and not left over; the grid mode works
    // without them.
    EXPECT_FALSE(player->CoreActReleaseZoneParams);
    EXPECT_EQ(player->CoreActAttContainerName, "EmptyActContainer");
    EXPECT_EQ(player->CoreActAttAnimEffectOnTileName, "MagicFireNotDmgSelf");
    // The switch is stored in the run at once, so a later "keep" finds it.
    EXPECT_EQ(sess->LastMageOffensiveMode, Mode::GridTarget);
}

// A carrier or tile animation without its template plays no attack at all: the card is spent
// and nobody is hit.
TEST_F(ClassMechanicsTest, EveryCarrierAndHitTheWizardsModesNameHasATemplate) {
    MageModeSetting("resetPrjctl");
    for (const char* wizard : {"Wizard_Fire", "Wizard_Lightning"}) {
        As("Wizard", wizard);
        // Two passes visit both modes: names are read first, then the mode is switched. The second
        // switch leads back to where the loop began.
        for (int mode = 0; mode < 2; ++mode) {
            const std::string carrier = player->CoreActAttContainerName;
            const std::string hit = player->CoreActAttAnimEffectOnTileName;
            EXPECT_TRUE(eng::Templates::Exists("Prefabs/ActionEffectContainers/" + carrier))
                << wizard << " " << carrier;
            // An empty hit name is allowed and means that no animation is asked for; a carrier
            // must have its template in any case.
            EXPECT_TRUE(hit.empty() || eng::Templates::Exists("Prefabs/ActionAnimEffectOnTile/" + hit))
                << wizard << " " << hit;
            player->MageCtrl->SwitchMode();
        }
        eng::Destroy(player->MageCtrl);
    }
}

TEST_F(ClassMechanicsTest, APlainWizardChangesZonesButKeepsItsTemplatesCarrier) {
    MageModeSetting("resetPrjctl");
    // Set before the class is attached, as if it came from the player's template.
    player->CoreActAttContainerName = "TemplateCarrier";
    As("Wizard", "Wizard_Normal");
    player->MageCtrl->SwitchMode();
    EXPECT_EQ(player->CoreActPlaceZoneParams->ZoneStyle, PlaceZoneParamsDefine::EZoneStyle::GridDistance);
    // Fire and lightning bring their own carriers. This wizard has none, so the name survives both
    // the attaching and the switch.
    EXPECT_EQ(player->CoreActAttContainerName, "TemplateCarrier");
}

TEST_F(ClassMechanicsTest, ASwitchUnderTheNoSwitchDebuffIsRefusedAndTheSameModeResetsWithoutEvents) {
    MageModeSetting("resetPrjctl");
    As("Wizard", "Wizard_Lightning");
    ASSERT_TRUE(player->HasInitOnPlayStart());
    // Puts a counter for the key on the player's abilities; it is how the test knows whether a
    // switch was announced.
    life::ListenKey(player->AbilityHSMgr.get(), "OnMageAttModeChng");
    // The counts are shared by the whole program, so those of earlier tests are cleared first.
    life::KeyCounterDealer::Heard.clear();

    // The same mode: the parameters come back, nobody is told.
    player->CoreActPlaceZoneParams = nullptr;
    // The wizard is in this mode already. The call still builds the parameters that were just
    // removed, so it also serves as a repair.
    player->MageCtrl->SwitchToProjectileMode();
    ASSERT_TRUE(player->CoreActPlaceZoneParams);
    EXPECT_EQ(player->CoreActPlaceZoneParams->ZoneStyle, PlaceZoneParamsDefine::EZoneStyle::ProjectileLines);
    EXPECT_EQ(player->CoreActAttContainerName, "LightningProjectile");
    EXPECT_EQ(life::KeyCounterDealer::Heard["OnMageAttModeChng"], 0);

    // A real switch is told once.
    player->MageCtrl->SwitchMode();
    EXPECT_EQ(life::KeyCounterDealer::Heard["OnMageAttModeChng"], 1);
    EXPECT_EQ(player->CoreActAttSound, "AttMoveSounds/MagicLightningLand");

    // Refused: only the tip.
    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actDebuff_noMageModeSw", 1, 2,
               HoldingStateInfo_Base::ETrend::Negative);
    // Tips shown so far are dropped, so the one counted below is the refusal.
    tips.clear();
    player->MageCtrl->SwitchMode();
    // The mode of the real switch above stays, the event count stays at 1, and the run's stored
    // mode does not move either.
    EXPECT_EQ(player->MageCtrl->MageOffensiveMode(), Mode::GridTarget);
    EXPECT_EQ(life::KeyCounterDealer::Heard["OnMageAttModeChng"], 1);
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(sess->LastMageOffensiveMode, Mode::GridTarget);
}

// ---- starshield ----

TEST_F(ClassMechanicsTest, TheComboStaysBetweenZeroAndItsMaximum) {
    As("Warrior", "Warrior_Vagrant");
    StarshieldPlayerCtrl* s = player->StarshieldCtrl;
    ASSERT_TRUE(s);
    s->SetCombo(1);
    s->AddNCombo(5);
    // 1 + 5 = 6 is cut to the maximum of 3, and further down 2 - 5 is raised to 0.
    EXPECT_EQ(s->CurrCombo(), 3);
    EXPECT_TRUE(s->IsMaxCombo());
    s->SetCombo(2);
    EXPECT_FALSE(s->IsMaxCombo());
    s->ReduceNCombo(5);
    EXPECT_EQ(s->CurrCombo(), 0);
    s->FillMaxCombo();
    EXPECT_EQ(s->CurrCombo(), 3);
    // A negative maximum works as 0: after AddCombo the value is 0 and does not follow the limit
    // down to -2.
    s->MaxCombo = -2;
    s->AddCombo();
    EXPECT_EQ(s->CurrCombo(), 0);
}

TEST_F(ClassMechanicsTest, StarsAreCountedByTheRoundTheyAreMadeAndEaten) {
    As("Warrior", "Warrior_Defense");
    StarshieldPlayerCtrl* s = player->StarshieldCtrl;
    ASSERT_TRUE(s);
    // Set before the stars are made, as each one is booked under the round it appears in.
    rounds->RoundNum = 4;
    Thing<OFTStar>("StarA", {1, 1});
    // This star lies on the player's own cell and is the one eaten at the turn's end; StarA stays
    // where it is.
    Thing<OFTStar>("StarB", {3, 3});
    EXPECT_EQ(s->StarProduceRoundsDict, (std::map<int, int>{{4, 2}}));
    // Set by hand, since no start cell was chosen in this test.
    player->hasSetStartPos = true;
    player->EndMyTurn();
    // One of the two stars is eaten, in the round both were made, and the meal is worth one combo.
    EXPECT_EQ(s->StarEatCnt(), 1);
    EXPECT_EQ(s->StarEatRoundsSet, (std::set<int>{4}));
    EXPECT_EQ(s->CurrCombo(), 1);
}

TEST_F(ClassMechanicsTest, ACharacterWithoutItsControllerPlaysPlainWithOneWarning) {
    LogCapture log(eng::LogLevel::Warning);
    // The name now makes a plain component, which is not the controller type, so the player is
    // left without one.
    eng::ComponentRegistry::Register<eng::Component>("StarshieldPlayerCtrl");  // the table lacks it
    As("Warrior", "Warrior_Defense");
    EXPECT_FALSE(player->StarshieldCtrl);
    EXPECT_EQ(log.Count("no class controller StarshieldPlayerCtrl"), 1);
    player->hasSetStartPos = true;
    player->EndMyTurn();  // the turn end runs without it
    // The registry is shared by the whole program: without this line later tests would find the
    // plain component under the name.
    eng::ComponentRegistry::Register<StarshieldPlayerCtrl>("StarshieldPlayerCtrl");
}

// ---- trickster compatibility of floor things ----

TEST_F(ClassMechanicsTest, AThingsTricksterParameterReplacesItsOwnOnlyInATrickstersFight) {
    struct Row {
        const char* category;
        const char* charactor;
        const char* override;
        const char* expected;
    };
    // The last row is a trickster with an empty override, which must not wipe out the thing's own
    // parameter.
    for (const Row& r : {Row{"Warrior", "Warrior_Hero", "trick_card", "plain_card"},
                         Row{"Trickster", "Trickster_FS", "trick_card", "trick_card"},
                         Row{"Trickster", "Trickster_FS", "", "plain_card"}}) {
        SCOPED_TRACE(std::string(r.charactor) + " '" + r.override + "'");
        As(r.category, r.charactor);
        ASSERT_EQ(player->TricksterCtrl != nullptr, std::string(r.category) == "Trickster");
        auto* egg = Thing<OnFloorThing>("Egg", {5, 5});
        egg->DealerOnDestroyMe = "OFTD_GenCardsToDrawPile";
        egg->DealerParamOnDestroyMe = "plain_card";
        // Switched off first, so that adding the component does not enable it before its override
        // has been written.
        egg->gameObject()->SetActive(false);
        auto* compat = egg->gameObject()->AddComponent<TricksterCompatibility>();
        compat->OvOFTDealerParamOnDestroyMe = r.override;
        EXPECT_EQ(egg->DealerParamOnDestroyMe, "plain_card") << "nothing before it is enabled";
        // Enabling is the moment the parameter is exchanged.
        egg->gameObject()->SetActive(true);
        EXPECT_EQ(egg->DealerParamOnDestroyMe, r.expected);
        // In a fight without a trickster the component does not even look up its thing, so the
        // pointer stays null.
        EXPECT_EQ(compat->oft.Get(), player->TricksterCtrl ? egg : nullptr) << "found on first use";
        eng::DestroyImmediate(egg->gameObject());
    }
}

// ---- trickster threat ----

class ThreatTest : public ClassMechanicsTest {
protected:
    // The class is attached after the base set-up, and t is then the controller the tests work on.
    // The loader knows just the one card that the threat tiers put into the pile.
    void SetUp() override {
        ClassMechanicsTest::SetUp();
        As("Trickster", "Trickster_FS");
        t = player->TricksterCtrl;
        loader = std::make_shared<CardV3ConfLoader>();
        loader->Dict["spc_tired"] = Card("spc_tired");
        GameAPPGlobal::CardV3Loader = loader;
        FightDeck::SetCurrent(&deck);
    }
    void TearDown() override {
        // Takes the test's deck out of its global place before the deck is destroyed with the
        // fixture.
        FightDeck::ClearCurrent(&deck);
        ClassMechanicsTest::TearDown();
    }
    int Tired() const {
        return static_cast<int>(std::count_if(drawPile.begin(), drawPile.end(),
                                              [](const CardPtr& c) { return c->Base.LocNameKey == "spc_tired"; }));
    }
    TricksterPlayerCtrl* t = nullptr;
    std::shared_ptr<CardV3ConfLoader> loader;
    FightDeck deck;
    // A second name for the deck's own list. It must stay below deck, because members are built in
    // the order they are declared.
    std::vector<CardPtr>& drawPile = deck.ToDrawList;
};

TEST_F(ThreatTest, SixThreatReachesThreeTiersAndTheArtifactPaysDefenceForEach) {
    ASSERT_TRUE(t);
    artifacts = {"la_c3_punishToAward"};
    laParams["la_c3_punishToAward"] = 2;
    drawPile = {Card("a"), Card("b"), Card("c")};
    // The draw change and the defence are kept beforehand, so the checks compare differences and
    // do not depend on the player's start values.
    const int draw = player->extraToDrawCardAmt;
    const int def = player->DefenseVal;
    t->AddThreat(6);
    t->DealThreatOnPlayerTurnEnd();
    EXPECT_EQ(player->extraToDrawCardAmt, draw - 2);
    // Two cards are added to the three already in the pile, which makes the 5 below.
    EXPECT_EQ(Tired(), 2);
    EXPECT_EQ(drawPile.size(), 5u);
    EXPECT_EQ(t->GetThreat(), 3);
    // Three tiers at 2 each, the artifact's parameter from laParams, make 6.
    EXPECT_EQ(player->DefenseVal, def + 6);
    // The next tier, which holds the player in place, is not reached.
    EXPECT_FALSE(player->IsHoldingActBuffDebuff("hs_actDebuff_noMove"));
    // The highest threat of the fight is kept apart from the current one, which has already
    // dropped to 3.
    EXPECT_EQ(t->MaxThreatInFight, 6);
}

TEST_F(ThreatTest, EightWithTheLaterStartReachesFourTiers) {
    artifacts = {"la_c3_boss_threatStartLater"};
    EXPECT_EQ(t->GetEffStartVal(), 5);
    EXPECT_EQ(t->GetAllThreatDealers().size(), 6u);
    EXPECT_EQ(t->GetAllThreatDealers().front()->RunAtVal, 5);
    t->AddThreat(8);
    // One tier runs per point from the start value, so 8 reaches those at 5, 6, 7 and 8. The
    // fourth is the one that forbids moving; skipping the turn and dying come after it.
    t->DealThreatOnPlayerTurnEnd();
    EXPECT_TRUE(player->IsHoldingActBuffDebuff("hs_actDebuff_noMove"));
    EXPECT_FALSE(rounds->SkipNextPlayerTurn);
    EXPECT_FALSE(rounds->PlayerDieOnNextTurn);
    EXPECT_EQ(t->GetThreat(), 3);
}

TEST_F(ThreatTest, NineThreatWarnsAtOnceSkipsTheTurnAndKillsAtTheTop) {
    // The sprite is loaded so that there is something to record as the killer's picture, which is
    // checked at the end.
    player->SR->sprite = eng::Sprite::Load("Sprites/Actors/Player");
    // The tip and the heartbeat come from adding the threat, before the turn has ended.
    t->AddThreat(9);
    EXPECT_EQ(Count(handTips, "tipCurseAndDie"), 1);
    EXPECT_EQ(Count(sounds, "Misc/HeartBeat"), 1);
    t->DealThreatOnPlayerTurnEnd();
    // All six tiers run, the last two included: the next turn is skipped and the player is marked
    // to die.
    EXPECT_TRUE(rounds->SkipNextPlayerTurn);
    EXPECT_TRUE(rounds->PlayerDieOnNextTurn);
    EXPECT_EQ(sess->KilledByKey, "tipKilledByCurse");
    EXPECT_FALSE(sess->KilledBySprite.empty());
}

TEST_F(ThreatTest, ThreatNeverGoesBelowZeroAndEmptyPilesTakeBothDirtyCardsAtTheEnd) {
    t->AddThreat(3);
    // 3 - 10 ends at 0 and leaves no debt for later threat to pay off.
    t->AddThreat(-10);
    EXPECT_EQ(t->GetThreat(), 0);
    // Written directly, past AddThreat, to test the turn's end by itself.
    t->ThreatVal = 5;
    t->DealThreatOnPlayerTurnEnd();
    // With nothing in the pile there is no place among other cards, yet both are added.
    ASSERT_EQ(drawPile.size(), 2u);
    EXPECT_EQ(Tired(), 2);
    EXPECT_EQ(t->GetThreat(), 0);
}

TEST_F(ThreatTest, ACardCostsThreatFromTheFrameAfterItArrives) {
    std::vector<CardPtr>& hand = deck.Hand;
    int redrawn = 0;
    handTap->onRefreshAllHandCardsDisp = [&] { ++redrawn; };
    // Lets the controller see the empty hand once, before the card arrives.
    Frames(1);
    auto drawn = Card("drawn", 2);
    hand.push_back(drawn);
    EXPECT_FALSE(drawn->Base.IsUseThreat);  // shows its AP cost this frame
    Frames(1);
    EXPECT_TRUE(drawn->Base.IsUseThreat);
    // The threat cost is taken from the AP cost, here 2.
    EXPECT_EQ(drawn->Base.ThreatVal, 2);
    // The hand is redrawn once, as the price shown on the card has changed.
    EXPECT_EQ(redrawn, 1);
    auto piled = Card("piled", 1);
    drawPile.push_back(piled);
    Frames(1);
    EXPECT_TRUE(piled->Base.IsUseThreat);
    // A card in the draw pile is changed as well, but it is not on show, so the count stays at 1.
    EXPECT_EQ(redrawn, 1);
}

// ---- compass ----

TEST_F(ThreatTest, TheCompassDamageFollowsTheWeights) {
    std::map<int, int> bands;
    // With 20000 rolls the tolerances below are more than five standard deviations wide; for the
    // share of 0.70 one deviation is about 0.003.
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        FSD_Dmg d;
        d.GenData();
        // 9 and 10 are a gap between the bands and must not come up.
        ASSERT_TRUE((d.EffVal >= 4 && d.EffVal <= 8) || d.EffVal == 11 || d.EffVal == 12) << d.EffVal;
        // The bands are 4 to 6, 7 to 8, and 11 to 12.
        ++bands[d.EffVal <= 6 ? 0 : d.EffVal <= 8 ? 1 : 2];
    }
    EXPECT_NEAR(bands[0] / double(n), 0.70, 0.02);
    EXPECT_NEAR(bands[1] / double(n), 0.23, 0.02);
    EXPECT_NEAR(bands[2] / double(n), 0.07, 0.01);
}

TEST_F(ThreatTest, TheComboArtifactAddsBeforeTheAbilityDoubles) {
    // The same seed is set again before the previews are made, so the controller's roll repeats
    // this one and plain holds the value without additions.
    eng::Random::InitState(7);
    FSD_Dmg plain;
    plain.GenData();
    artifacts = {"la_c3_boss_luopanCombo"};
    struct ComboOfTwo final : ClassFightTable {
        int LuopanComboExtraDamage() override { return 2; }
    } combo;
    // The table points to a local object, so it serves this test alone; TearDown takes it out
    // again.
    ClassFightTable::Use(&combo);
    life::Give(player->AbilityHSMgr.get(), "hs_c3_ab_luopanDouble");
    eng::Random::InitState(7);
    t->GenFengshuiPreviews();
    ASSERT_EQ(t->CurrFengshuiDealerList().size(), 1u);
    // The order shows in the number: a roll of 5 gives (5 + 2) * 2 = 14, while doubling first
    // would give 12.
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->EffVal, (plain.EffVal + 2) * 2);
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->DirList.size(), 1u);
}

TEST_F(ThreatTest, ADealerAcceptsItsRowAtAnyDistanceAndTheOwnCellButNoDiagonal) {
    FengshuiDealer d;
    d.DirList = {EAxisDirection::X_Positive};
    struct Case {
        Crdnt to;
        bool ok;
    };
    // The start is (3, 3) and the direction is rising x. The row is valid up to the edge at x = 7
    // and at the start itself; behind it, to the side and on the diagonal it is not.
    for (Case k : {Case{{4, 3}, true}, Case{{7, 3}, true}, Case{{3, 3}, true}, Case{{2, 3}, false}, Case{{3, 4}, false},
                   Case{{4, 4}, false}, Case{{6, 0}, false}})
        EXPECT_EQ(d.IsDirectionValid(Crdnt{3, 3}, k.to), k.ok) << k.to.x << "," << k.to.y;
    EXPECT_EQ(d.GetDirectionChar(), "↗");
    // A quarter turn: rising x becomes falling y.
    d.Rotate(true);
    EXPECT_EQ(d.DirList, (std::vector<EAxisDirection>{EAxisDirection::Y_Negative}));
    d.DirList = {EAxisDirection::X_Positive, EAxisDirection::X_Negative};
    EXPECT_EQ(d.GetDirectionChar(), "↗↙");  // both directions show
}

TEST_F(ThreatTest, RedirectingWithTheBackPointerPointsBothWaysAndNothingHappensWithoutAList) {
    // A call before the previews exist is ignored, without a sound and without making a list.
    t->ChangeDirection(EAxisDirection::Y_Positive);  // no list yet
    EXPECT_TRUE(t->CurrFengshuiDealerList().empty());
    EXPECT_EQ(Count(sounds, "Misc/Luopan/ChangeDir"), 0);
    // The artifact is in place before the previews are made, so they point two ways from the
    // start.
    artifacts = {"la_c3A_backPointer"};
    t->GenFengshuiPreviews();
    ASSERT_EQ(t->CurrFengshuiDealerList().size(), 1u);
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->DirList.size(), 2u);
    // The chosen direction comes first and its opposite second, as the comparison below expects
    // them in order.
    t->ChangeDirection(EAxisDirection::Y_Positive);
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->DirList,
              (std::vector<EAxisDirection>{EAxisDirection::Y_Positive, EAxisDirection::Y_Negative}));
    const int v = t->CurrFengshuiDealerList()[0]->EffVal;
    t->AddEffectValOut(3);
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->EffVal, v + 3);
    // Both directions turn by the same quarter: rising y to rising x, falling y to falling x.
    t->FengshuiRotateMap(true);
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->DirList,
              (std::vector<EAxisDirection>{EAxisDirection::X_Positive, EAxisDirection::X_Negative}));
}

// ---- the core action of every character ----

// Every shipped character plays the first attack card of its own starting deck at an enemy next
// to it; the class mechanic shows in what the play paid.
TEST_F(ClassMechanicsTest, EachCharacterPlaysACardOfItsClassThroughTheCoreAction) {
    RegisterCardTables();
    // The globals are cleared and loaded again, so the shipped cards and characters are used and
    // not what another test left there.
    GameAPPGlobal::Clear();
    GameAPPGlobal::Init();
    ASSERT_TRUE(GameAPPGlobal::CardV3Loader);
    ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines);
    const auto& defs = GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines;
    ASSERT_EQ(defs.size(), 8u);
    Enemy* near = Thing<Enemy>("Near", {4, 3});
    near->walkStepPointRuntime = near->WalkStepPoint;
    MageModeSetting("resetPrjctl");
    int executed = 0;
    std::vector<CardPtr>& selected = stage->Deck.Selection;
    // Counts the plays that reach execution; the check after the click compares it with the count
    // before.
    plays.Take([&](ActReleasePosPreview&) { ++executed; });
    StartPlayerTurn();
    for (const auto& d : defs) {
        SCOPED_TRACE(d.CharactorNameKey);
        // The three controllers have different types, so they are cast to their common base to fit
        // one list. At most some of them are set, and the null ones are skipped.
        for (auto* c :
             {static_cast<eng::Component*>(player->MageCtrl), static_cast<eng::Component*>(player->StarshieldCtrl),
              static_cast<eng::Component*>(player->TricksterCtrl)})
            if (c) eng::Destroy(c);
        // The old controller has to be gone before the next character is attached.
        Frames(1);
        As(d.CharactorCategoryKey, d.CharactorNameKey);
        EXPECT_EQ(player->MageCtrl != nullptr, d.CharactorCategoryKey == "Wizard");
        EXPECT_EQ(player->TricksterCtrl != nullptr, d.CharactorCategoryKey == "Trickster");
        EXPECT_EQ(player->StarshieldCtrl != nullptr,
                  d.CharactorNameKey == "Warrior_Defense" || d.CharactorNameKey == "Warrior_Vagrant");
        CardPtr card;
        for (const auto& key : d.InitCards) {
            // Takes the first attack card of the starting deck, in the deck's own order.
            auto c = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
            if (c->Base.MainType == ECardMainType::Attack) {
                card = c;
                break;
            }
        }
        ASSERT_TRUE(card);
        stage->Deck.Hand = {card};
        Frames(1);  // a trickster's card costs threat from here on
        EXPECT_EQ(card->Base.IsUseThreat, d.CharactorCategoryKey == "Trickster");
        // Read after the frame above, since the controller fills in the threat cost then.
        const int threatCost = card->Base.ThreatVal;
        // Each character starts with 3 points again, as the one before may have spent some.
        player->ActionPointCurr = 3;
        player->hasEndMyTurn = false;
        selected = {card};
        player->ChooseActionMode(true, false);
        player->GetReadyToDoCoreAct();
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
        // The enemy's cell must be among those the core action offers; the slice found there is
        // hovered and then clicked.
        HighlightSliceV3* s = player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(near->Crdnt);
        ASSERT_TRUE(s);
        const int before = executed;
        player->OnHoverCoreActPlacableDo(s);
        player->OnClickCoreActPlacableDo(s);
        EXPECT_EQ(executed, before + 1);
        if (player->TricksterCtrl) {
            // A trickster pays in threat: the points stay at 3 and the threat rises from 0 by the
            // card's cost.
            EXPECT_EQ(player->ActionPointCurr, 3);
            EXPECT_EQ(player->TricksterCtrl->GetThreat(), threatCost);
            // The threat is emptied so that it does not carry over into what follows.
            player->TricksterCtrl->CleanThreat();
        } else {
            EXPECT_LT(player->ActionPointCurr, 3);
        }
        selected.clear();
        // The acts of this play have to end before the next round destroys the controllers; 240
        // frames are the limit for waiting.
        ASSERT_TRUE(FramesUntil([&] { return !player->IsAnyActOrSeriesRunning(); }, 240));
        Frames(5);
    }
    GameAPPGlobal::Clear();
}

}  // namespace
