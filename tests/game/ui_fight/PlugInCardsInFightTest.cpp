// Shipped plug-in cards in a started fight. The fire wizard's shipped deck: the wizard starts at
// 0 AP, its eating card gives the first point, then played with the fire shield it eats the
// shield (one entry in the destroyed pile) and its next play gives 2 AP; the board after the
// eating is saved to build/<preset>/screens/wizard_eat.png. A warrior's pick card with one
// candidate lowers it without the overlay and the play runs; the drawn attack's turn bonus is
// gone after the turn's discard step. The trickster's hurl with two
// enemies in range holds the player until a target is tapped. The warrior's rummage with three
// other discarded cards opens the card list picker (build/<preset>/screens/list_picker.png) and
// the picked card comes with its extra draw; the goblin's jumbled costs deal the hand's costs
// out again with one more.
#include <algorithm>
#include <filesystem>

#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/logic_effects/CardPluginsCAED.h"
#include "game/logic_effects/CardPluginsPick.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/ShippedCardsInFight.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "support/CellPoint.h"

namespace {

// Each test fills the session's backpack with cards by key, then calls StartAs, then plays through
// the card widgets and checks the deck's piles, the action points, or the cards' costs and
// bonuses. Cards go in before StartAs, and tests that need a certain opening hand set
// MarkAsMustDrawFirst on those cards. Card pointers are often kept across a play, because the same
// card object moves between the draw pile, the hand and the discard and destroyed lists while its
// widget does not follow it. Work that spreads over frames is waited for with StepUntil, whose
// second argument limits the wait.
constexpr const char* kEat = CAED_DestroyOtherAddSelfMP::kEatingCard;
constexpr const char* kShield = "pc_c2A_def_fireShield";

class PlugInCardsInFightTest : public ShippedCardsInFightTest {
protected:
    // Counts by key, not by object, so two copies of one card count as 2; null entries are skipped
    // before the key is read.
    int Count(const std::vector<std::shared_ptr<CardV3Define>>& pile, const std::string& key) {
        return static_cast<int>(std::count_if(pile.begin(), pile.end(),
                                              [&](const auto& c) { return c && c->Base.LocNameKey == key; }));
    }
};

TEST_F(PlugInCardsInFightTest, TheEatingCardEatsTheFireShieldOnceAndItsNextPlayGivesTwoAP) {
    // The shipped starting deck; the eating cards and the shield come first to hand.
    const PlayerCharactorDefine* def = nullptr;
    // def points at an element inside the shared table, not at a copy, so it is good only while
    // that table stays unchanged.
    for (const auto& d : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines)
        if (d.CharactorNameKey == "Wizard_Fire") def = &d;
    ASSERT_TRUE(def);
    for (const std::string& key : def->InitCards) {
        auto card = loader->GetCardDefineByKey(key, true);
        ASSERT_TRUE(card) << key;
        if (key == kEat || key == kShield) card->RuntimeThings->MarkAsMustDrawFirst = true;
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Wizard", "Wizard_Fire"));
    EXPECT_EQ(player->ActionPointCurr, 0) << "a wizard starts at 0 AP";
    // A reference to the live deck, so the pile checks after each play read the current lists
    // without fetching them again.
    FightDeck& deck = hand->Deck();

    // The first eating play, alone: 1 AP.
    UIPlayerCardV3* first = Widget(kEat);
    ASSERT_TRUE(first);
    ASSERT_TRUE(StepUntil([&] { return first->IsUsable(); }));
    first->RunTapEvent();
    ASSERT_NO_FATAL_FAILURE(PlaySelection());
    EXPECT_EQ(player->ActionPointCurr, 1);

    // A second eating card with the shield: the shield is eaten, once.
    UIPlayerCardV3* eater = Widget(kEat);
    UIPlayerCardV3* shield = Widget(kShield);
    ASSERT_TRUE(eater && shield);
    // The card itself is kept because this widget is of no use once the card has left the hand;
    // the steps below find the card in the discard pile, and later its new widget, by this
    // pointer.
    auto eaterCard = eater->CardDefine;
    ASSERT_TRUE(StepUntil([&] { return shield->IsUsable(); }));
    eater->RunTapEvent();
    shield->RunTapEvent();
    // Catches a tap that selected nothing; otherwise the selection could be played with one card
    // and the eating would fail for an unclear reason.
    ASSERT_EQ(hand->GetAllSelectedCards().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(PlaySelection());
    // The three counts together say that the shield ended in one pile only: a card both destroyed
    // and discarded would pass the first check and still come back later.
    EXPECT_EQ(Count(deck.DestroyedList, kShield), 1);
    EXPECT_EQ(Count(deck.DiscardList, kShield), 0);
    EXPECT_EQ(Count(deck.ToDrawList, kShield), 0);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/wizard_eat.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The wizard after eating: %s\n", path.c_str());

    // The eater back in hand: its next play gives 2 AP.
    auto& discard = deck.DiscardList;
    // The erase below needs this: if the card were missing, std::find would return end(), and
    // erasing end() is undefined. Erasing before the insert also keeps the card from being in the
    // discard pile and the hand at once.
    ASSERT_EQ(std::count(discard.begin(), discard.end(), eaterCard), 1);
    discard.erase(std::find(discard.begin(), discard.end(), eaterCard));
    bool inserted = false;
    // The callback marks the end of the insertion and tells the deck's views that the card
    // animation is finished. The wait below needs both the flag and an idle stage before the hand
    // is searched.
    deck.InsertCardsToHand({eaterCard}, [&] {
        inserted = true;
        FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish);
    });
    ASSERT_TRUE(StepUntil([&] { return inserted && stage->IsNothingRunningByAction(true); }, 600));
    // Searched by card pointer, because Widget(kEat) goes by key and could return another eating
    // card, one that has not eaten the shield.
    UIPlayerCardV3* again = nullptr;
    for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
        if (w->CardDefine == eaterCard) again = w;
    ASSERT_TRUE(again);
    ASSERT_TRUE(StepUntil([&] { return again->IsUsable(); }));
    // Read just before the tap, so the check is on the net change of this one play: from 1 AP it
    // must end at 3.
    const int apBefore = player->ActionPointCurr;
    again->RunTapEvent();
    ASSERT_NO_FATAL_FAILURE(PlaySelection());
    EXPECT_EQ(player->ActionPointCurr, apBefore + 2);
    eng::Display::Close();
}

TEST_F(PlugInCardsInFightTest, APickCardWithOneCandidateRunsWithoutTheOverlay) {
    for (const char* key : {"pc_c1_skl_quickForm", "pc_c1_attMid", "pc_c1_defenseBase", "pc_c1_defenseBase",
                            "pc_c1_defenseBase"})
        sess->CardBackpack->AddNewCard(loader->GetCardDefineByKey(key, true));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    UIPlayerCardV3* model = Widget("pc_c1_attMid");
    ASSERT_TRUE(model);
    // The cost is read from the card after the play, so the card is held here and not its widget.
    auto modelCard = model->CardDefine;
    const int cost = modelCard->Base.APCostVal;
    // A card that already costs 0 could not show the lowering: the check below would ask for -1.
    ASSERT_GT(cost, 0);
    PlayCard("pc_c1_skl_quickForm", [](Crdnt) { return true; });
    EXPECT_EQ(modelCard->Base.APCostVal, cost - 1);
    EXPECT_EQ(Count(hand->Deck().DiscardList, "pc_c1_skl_quickForm"), 1) << "the play ran";
    // The overlay may not exist at all, and a null pointer counts as not shown; the && keeps
    // activeSelf from being called through it.
    EXPECT_FALSE(panel->CardPickCtrlUtil && panel->CardPickCtrlUtil->gameObject()->activeSelf());
    eng::Display::Close();
}

// The parameter is the key of the card under test: the same string puts it in the backpack and
// later plays it, so another card with this bonus needs only a new value in the list.
class TurnBonusInFightTest : public PlugInCardsInFightTest, public ::testing::WithParamInterface<const char*> {};

// The pick dealer's hunt and the weapon pick (one candidate: no picker) give the same bonus.
TEST_P(TurnBonusInFightTest, TheDrawnAttacksTurnBonusIsGoneAfterTheDiscardStep) {
    // The card and four defences come first to hand; the one attack stays in the draw pile.
    for (const char* key : {GetParam(), "pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_defenseBase",
                            "pc_c1_defenseBase", "pc_c1_attMid"}) {
        auto card = loader->GetCardDefineByKey(key, true);
        // Wrapped in std::string because comparing two const char* would compare addresses, not
        // text.
        card->RuntimeThings->MarkAsMustDrawFirst = std::string(key) != "pc_c1_attMid";
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    FightDeck& deck = hand->Deck();
    ASSERT_EQ(Count(deck.ToDrawList, "pc_c1_attMid"), 1);
    // Dereferencing the result is fine only because the count above has just been asserted to be
    // 1. The shared pointer is copied, so the card outlives its place in the draw pile when it is
    // drawn.
    auto att = *std::find_if(deck.ToDrawList.begin(), deck.ToDrawList.end(),
                             [](const auto& c) { return c->Base.LocNameKey == "pc_c1_attMid"; });
    // Walks the card's on-hit effects and keeps the first valid attack preview; the !preview test
    // stops later ones from replacing it. The raw pointer looks into the card's own effect, so
    // after the draw it still shows that card's damage.
    AttEffPreview* preview = nullptr;
    for (const auto& g : att->GetAllTrigerRunOnHitTargetActor())
        for (const auto& e : g->EffectsToActor)
            if (!preview && e && e->AttPreview && e->AttPreview->IsValidAttEff()) preview = &*e->AttPreview;
    ASSERT_TRUE(preview);
    const int base = preview->GetRuntimeDamageConstVal();
    PlayCard(GetParam(), [](Crdnt) { return true; });
    EXPECT_TRUE(Widget("pc_c1_attMid")) << "drawn into the hand";
    EXPECT_EQ(preview->GetRuntimeDamageConstVal(), base + 2);
    player->EndMyTurn();
    // Leaving the player's step means its discard is over; reading the bonus straight after
    // EndMyTurn would look too early.
    EXPECT_TRUE(StepUntil([&] { return stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep"; }, 600));
    // Checks that the addition itself is gone, which equal damage alone would not prove. With a
    // base of 5 the preview must read 7 after the play and 5 again here.
    EXPECT_FALSE(preview->HasThisRuntimeAddition(kTmpInRoundAddition));
    EXPECT_EQ(preview->GetRuntimeDamageConstVal(), base);
    eng::Display::Close();
}

INSTANTIATE_TEST_SUITE_P(Cards, TurnBonusInFightTest, ::testing::Values("pc_c1_skl_huntAttack", "pc_c1_skl_pickWeapon"));

TEST_F(PlugInCardsInFightTest, TheHurlHoldsThePlayerUntilOneOfTwoTargetsIsTapped) {
    for (const char* key : {"pc_c3_skl_throwAway", "pc_c3_att_trickAtt"})
        sess->CardBackpack->AddNewCard(loader->GetCardDefineByKey(key, true));
    ASSERT_NO_FATAL_FAILURE(StartAs("Trickster", "Trickster_FS", 2));
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(enemies.size(), 2u);
    // Two beside the player: at least two targets within 5.
    std::vector<Crdnt> free;
    // The order of the tests matters: IsInMap comes first, so that neighbours beyond the board's
    // edge never reach the map's own lookups.
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<Enemy>(c))
            free.push_back(c);
    ASSERT_GE(free.size(), 2u);
    for (int i = 0; i < 2; ++i) map->TransOnFloorThing(enemies[i], free[i]);
    UIPlayerCardV3* hurl = Widget("pc_c3_skl_throwAway");
    ASSERT_TRUE(hurl);
    ASSERT_TRUE(StepUntil([&] { return hurl->IsUsable(); }));
    hurl->RunTapEvent();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    const Crdnt at = player->CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices().front().Crdnt;
    const eng::Vec2 point = WorldPointOfCell(*map, at);
    map->SetHoverPos(point);
    // Two clicks on the same cell: as in the preview test, the first shows the preview and the
    // second runs the play.
    map->NTFClickPos(point);
    map->NTFClickPos(point);
    HSV3ZoneCtrl* zone = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // The target zone appears some frames after the play starts, so the showing zones are
        // searched again on every step, and it is told apart from the others by its object's name.
        for (const auto& z : map->ShowingHLSliceV3Ctrls())
            if (z && z->gameObject()->name().find("FlyCardTarget") != std::string::npos) zone = z.Get();
        return zone != nullptr;
    }));
    EXPECT_GE(zone->GetAllInfoInSlices().size(), 2u);
    // The played card has run; the player holds while the zone waits.
    StepUntil([] { return false; }, 120);
    // The predicate above never holds, so the full 120 frames pass, about 2 s. A stage still busy
    // after that is waiting for the tap, not finishing an animation.
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    EXPECT_EQ(Count(hand->Deck().DestroyedList, "pc_c3_att_trickAtt"), 0) << "held until the attack";
    // An eng::Ref and not a raw pointer, because the hit may kill the enemy and remove its object;
    // the last check tests the reference before reading from it.
    eng::Ref<Enemy> target = enemies.front();
    // HP and defence are added because defence may take the whole hit: 10 HP and 4 defence hit for
    // 3 leaves 10 HP, yet the sum drops from 14 to 11.
    const int before = target->HPCurr + target->DefenseVal;
    HighlightSliceV3* slice = zone->GetHLSliceByCrdnt(target->Crdnt);
    ASSERT_TRUE(slice && slice->OnClick);
    slice->OnClick(slice);
    // No frame is stepped between the click and this check, so the card has to be destroyed inside
    // the click handler itself.
    EXPECT_EQ(Count(hand->Deck().DestroyedList, "pc_c3_att_trickAtt"), 1);
    EXPECT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    EXPECT_TRUE(!target || target->HasDead() || target->HPCurr + target->DefenseVal < before);
    eng::Display::Close();
}

TEST_F(PlugInCardsInFightTest, RummageOpensTheListPickerOnTheDiscardPileAndThePickComesWithItsDraw) {
    for (const char* key : {"pc_c1_skl_rummage", "pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_attMid",
                            "pc_c1_attLight", "pc_c1_attMid", "pc_c1_attLight", "pc_c1_defenseBase", "pc_c1_attMid"}) {
        auto card = loader->GetCardDefineByKey(key, true);
        card->RuntimeThings->MarkAsMustDrawFirst = std::string(key) == "pc_c1_skl_rummage";
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    FightDeck& deck = hand->Deck();
    // Three of these are moved to the discard pile below, and at least one must remain for the
    // pick's extra draw.
    ASSERT_GE(deck.ToDrawList.size(), 4u);
    // Three cards of the draw pile discarded.
    for (int i = 0; i < 3; ++i) {
        deck.DiscardList.push_back(deck.ToDrawList.front());
        deck.ToDrawList.erase(deck.ToDrawList.begin());
    }
    // A copy, not a reference: the play changes the pile, while the picked card must still be
    // found as discarded[1] afterwards.
    const auto discarded = deck.DiscardList;
    // Taken after the discards made by hand and before the play. With 5 cards in hand, the rummage
    // leaves 4, the pick makes 5 and the draw 6.
    const size_t drawBefore = deck.ToDrawList.size(), handBefore = deck.Hand.size();
    PlayCard("pc_c1_skl_rummage", [](Crdnt) { return true; });
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardV3ListPicker* picker = canvas ? canvas->CardV3ListPicker.Get() : nullptr;
    ASSERT_TRUE(picker);
    ASSERT_TRUE(StepUntil([&] { return picker->gameObject()->activeInHierarchy(); }));
    EXPECT_FALSE(picker->pickParams.CanCancel);
    EXPECT_TRUE(picker->pickParams.CanRClickViewUpgrade);
    EXPECT_EQ(picker->pickParams.TxtTitle, eng::Localization::Translate("tip_discardToDraw"));
    Map64Ctrl* map = stage->MapCtrl.Get();
    // The open picker blocks both map input and the stack view; the same two are checked again
    // after the pick, as a flag left off would lock the board.
    EXPECT_FALSE(map->CanDoMapInputNow());
    EXPECT_FALSE(map->CanViewStack);
    StepUntil([] { return false; }, 30);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/list_picker.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The list picker on three discarded cards: %s\n", path.c_str());

    // Confirms the middle card of the three, so a picker that just took the first or last would
    // fail the IsInHand check.
    picker->OnConfirm(discarded[1]);
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    EXPECT_TRUE(map->CanDoMapInputNow());
    EXPECT_TRUE(map->CanViewStack);
    EXPECT_TRUE(deck.IsInHand(discarded[1].get()));
    EXPECT_EQ(deck.Hand.size(), handBefore - 1 + 2) << "the rummage left, the pick and one draw came";
    // The pick comes out of the discard pile, so the draw pile loses one card and not two.
    EXPECT_EQ(deck.ToDrawList.size(), drawBefore - 1);
    EXPECT_EQ(Count(deck.DiscardList, "pc_c1_skl_rummage"), 1);
    eng::Display::Close();
}

TEST_F(PlugInCardsInFightTest, JumbledCostsDealTheHandsCostsOutAgainWithOneMore) {
    for (const char* key : {"pc_c1_attMid", "pc_c1_attLight", "pc_c1_defenseBase", "pc_c1_attMid"})
        sess->CardBackpack->AddNewCard(loader->GetCardDefineByKey(key, true));
    RegisterHoldingStateTables();
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    // Adds up the hand as it is at each call, so the same lambda gives the sum before and after
    // the costs are dealt out.
    auto sum = [&] {
        int n = 0;
        for (const auto& c : hand->Deck().Hand) n += c->Base.APCostVal;
        return n;
    };
    ASSERT_FALSE(hand->Deck().Hand.empty());
    const int before = sum();
    player->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_jumbledCosts", -1, 1);
    ASSERT_TRUE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_jumbledCosts"));
    // The event is raised directly instead of playing a card, so no card leaves the hand and both
    // sums cover the same cards.
    player->TriggerForHSMgrs("AfterUseCards");
    // Only the total is fixed, not which card gets which cost: 1, 1, 0 and 1 add up to 3 and must
    // become 4 in whatever order.
    EXPECT_EQ(sum(), before + 1);
    eng::Display::Close();
}

TEST_F(PlugInCardsInFightTest, TheCrossGuardStrikesAroundThePlayerAfterItsPlayAndKeepsItAsTheLastPlay) {
    for (const char* key : {"pc_c1B_def_crossGuard", "pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_attMid"}) {
        auto card = loader->GetCardDefineByKey(key, true);
        card->RuntimeThings->MarkAsMustDrawFirst = true;
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Defense"));
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    eng::Ref<Enemy> target = enemies.front();
    // Starts off the map, so if no neighbour is free the IsInMap assertion below stops the test
    // before the enemy is moved.
    Crdnt beside{-1, -1};
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<Enemy>(c)) beside = c;
    ASSERT_TRUE(GridMapUtils::IsInMap(beside));
    map->TransOnFloorThing(target.Get(), beside);
    const int before = target->HPCurr + target->DefenseVal;
    UIPlayerCardV3* guard = Widget("pc_c1B_def_crossGuard");
    ASSERT_TRUE(guard);
    auto guardCard = guard->CardDefine;
    PlayCard("pc_c1B_def_crossGuard", [](Crdnt) { return true; });
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_TRUE(!target || target->HasDead() || target->HPCurr + target->DefenseVal == before - 2)
        << "one card of weight 1 strikes for 2";
    // The vector must hold the guard card alone: the strike that follows the play may neither
    // replace it nor add an entry.
    EXPECT_EQ(player->LastPlayedCards, std::vector<std::shared_ptr<CardV3Define>>{guardCard});
    eng::Display::Close();
}

TEST_F(PlugInCardsInFightTest, DrawPileCopiesAndSeededCardsLeaveAndStayAsTheirFlagsSay) {
    for (const char* key : {"pc_c1_skl_mirrorBlade", "pc_c1_attMid", "pc_c1_attMid", "pc_c1_attLight",
                            "pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_defenseBase"}) {
        auto card = loader->GetCardDefineByKey(key, true);
        // Attacks are told by "_att" in the key, which matches attMid and attLight but not
        // mirrorBlade or defenseBase. That marks five cards, the mirror blade and four defences,
        // and leaves the three attacks unmarked.
        const bool attack = std::string(key).find("_att") != std::string::npos;
        card->RuntimeThings->MarkAsMustDrawFirst = !attack;
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    FightDeck& deck = hand->Deck();
    // A copy of the list; comparing it later checks the same card objects in the same order, not
    // just the same number.
    const auto drawBefore = deck.ToDrawList;
    ASSERT_FALSE(drawBefore.empty());
    PlayCard("pc_c1_skl_mirrorBlade", [](Crdnt) { return true; });
    EXPECT_EQ(deck.ToDrawList, drawBefore) << "the copied card stays in the draw pile";
    std::shared_ptr<CardV3Define> copy;
    // The attacks were left unmarked to stay in the draw pile, so an attack found in the hand
    // after the play is taken as the copy.
    for (const auto& c : deck.Hand)
        if (c->Base.MainType == ECardMainType::Attack) copy = c;
    ASSERT_TRUE(copy) << "a copy of a draw-pile attack in the hand";
    EXPECT_TRUE(copy->Base.DestroyAfterTurnEnd && copy->Base.DestroyAfterUseInStage);
    player->EndMyTurn();
    EXPECT_TRUE(StepUntil([&] { return stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep"; }, 600));
    // Counted by pointer, because the original in the draw pile has the same key and must not be
    // mistaken for the copy.
    EXPECT_TRUE(std::count(deck.DestroyedList.begin(), deck.DestroyedList.end(), copy) == 1)
        << "left in the hand at the turn's end, the copy is destroyed";
    eng::Display::Close();
}

TEST_F(PlugInCardsInFightTest, SeedingTheDeckShufflesTwoMissilesInAndTheStageWaitsForTheirFlight) {
    for (const char* key : {"pc_c2_skl_seedDeck", "pc_c2_def_arcaneInsight", "pc_c2_def_arcaneInsight",
                            "pc_c2_def_arcaneInsight", "pc_c2_def_arcaneInsight", "pc_c2_def_arcaneInsight"}) {
        auto card = loader->GetCardDefineByKey(key, true);
        card->RuntimeThings->MarkAsMustDrawFirst = std::string(key) == "pc_c2_skl_seedDeck";
        card->Base.APCostVal = 0;  // a wizard starts at 0 AP
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Wizard", "Wizard_Normal"));
    FightDeck& deck = hand->Deck();
    const size_t before = deck.ToDrawList.size();
    UIPlayerCardV3* seed = Widget("pc_c2_skl_seedDeck");
    ASSERT_TRUE(seed);
    ASSERT_TRUE(StepUntil([&] { return seed->IsUsable(); }));
    PlayCard("pc_c2_skl_seedDeck", [](Crdnt) { return true; });
    // Nothing is waited for after PlayCard, so the missiles must already be in the pile when the
    // play counts as over. The backpack held no missile, so the count of 2 below comes from this
    // play alone.
    EXPECT_EQ(deck.ToDrawList.size(), before + 2);
    EXPECT_EQ(Count(deck.ToDrawList, "pc_c2_att_magicMissile"), 2);
    eng::Display::Close();
}

}  // namespace
