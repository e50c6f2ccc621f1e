// The player's turn cycle on the small test fight: kill counters, action modes, the start-cell
// choice and its restore, the action-point cap, the turn end on a star and the debuff veto.
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/EventManager.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/floor_things/OFTStar.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/HighlightTiles.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

using namespace life;

namespace {
// Adds one thing to PlayerFixture: each test starts with an empty key log. The tests share the
// player, stage, map and rounds the fixture builds, and reach the turn either through
// StartPlayerTurn or by stepping the rounds themselves.
class PlayerTurnTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Heard is static, so its counts outlive a test. Without the clear, keys heard earlier
        // would be added to the three overflow points counted below.
        KeyCounterDealer::Heard.clear();
    }
};

// Three counters are told apart here: the kills of this turn, the running streak and the session's
// best streak. The death event moves them while the player step runs; a kill reported through
// NTFAnyEnemyDieByMeNotMyTurn moves the streak alone.
TEST_F(PlayerTurnTest, KillsCountOnlyInThePlayerStepsButAKillByThePlayerAlwaysExtendsTheStreak) {
    StartPlayerTurn();
    EventManager::TriggerEvent("AnyEnemyDie");
    EventManager::TriggerEvent("AnyEnemyDie");
    EXPECT_EQ(player->EnemyKilledCntInMyTurn(), 2);
    EXPECT_EQ(player->EnemyContinuousKillCnt(), 2);
    EXPECT_EQ(sess->InSessStat.MaxContinousKill, 2);
    // The award is a running sum. After two kills it equals the amount for a streak of 2, so a
    // streak of 1 adds nothing; the third kill adds the amount for 3 on top of it, as the last
    // check shows.
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(InStageStat::EMoneyAwardTypes::ContinuousKill),
              stage->GetContinuousKillMoneyToGet(2));

    // Leaving the player step is what makes the same event stop counting; nothing else about the
    // player is changed here.
    rounds->GoStep("FTRoundStepEnemyStep", false);
    EventManager::TriggerEvent("AnyEnemyDie");  // a trap's kill in the enemy step
    EXPECT_EQ(player->EnemyContinuousKillCnt(), 2);
    player->NTFAnyEnemyDieByMeNotMyTurn();  // the player's own effect killed it
    EXPECT_EQ(player->EnemyContinuousKillCnt(), 3);
    EXPECT_EQ(player->EnemyKilledCntInMyTurn(), 2);
    // The streak stands at 3 by now, yet the session's best stays 2: the path for kills outside
    // the turn pays money but does not raise this record.
    EXPECT_EQ(sess->InSessStat.MaxContinousKill, 2);
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(InStageStat::EMoneyAwardTypes::ContinuousKill),
              stage->GetContinuousKillMoneyToGet(2) + stage->GetContinuousKillMoneyToGet(3));
}

// The turn start judges the turn that just ended by its kill count, then zeroes that count. The
// first refresh sees 2 kills and keeps the streak; the second sees 0 and drops it.
TEST_F(PlayerTurnTest, TwoKillsThenNoneEndTheStreakAtTheThirdTurnStart) {
    StartPlayerTurn();
    EventManager::TriggerEvent("AnyEnemyDie");
    EventManager::TriggerEvent("AnyEnemyDie");
    player->RefreshOnMyTurnStart();  // the second turn
    EXPECT_EQ(player->EnemyKilledCntInMyTurn(), 0);
    EXPECT_EQ(player->EnemyContinuousKillCnt(), 2);
    player->RefreshOnMyTurnStart();  // the third, after a turn without kills
    EXPECT_EQ(player->EnemyContinuousKillCnt(), 0);
}

TEST_F(PlayerTurnTest, TheSelectionChoosesTheModeAndCardsWithAnItemAreAnError) {
    StartPlayerTurn();
    ASSERT_TRUE(player->ActionModeFSM);
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_Move");  // no hand: straight to moving
    EXPECT_TRUE(player->WalkableHLZoneCtrl);
    LogCapture log;
    // Both selections at once is the contradictory input: it is logged once and the mode stays as
    // it was, so the player is not left between two modes.
    player->ChooseActionMode(true, true);
    EXPECT_EQ(log.Count("异常，又有卡选择了又有道具选择了"), 1);
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_Move");
    player->ChooseActionMode(true, false);
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_CoreAction");
    // The zone is let go with a delay, so its pointer reads null a frame after the mode is left.
    // Entering the move mode, in contrast, has built the new zone by the time the call returns.
    Frames(1);
    EXPECT_FALSE(player->WalkableHLZoneCtrl);  // left the move mode
    player->ChooseActionMode(false, false);
    EXPECT_TRUE(player->WalkableHLZoneCtrl);
}

TEST_F(PlayerTurnTest, TheStartCellsAreTheSteppableBorderCellsOrTheWholeBoardWithTheArtifact) {
    // The border of an 8 by 8 board has 4 * 8 - 4 = 28 cells. Two of them are taken, which leaves
    // 26; on the whole board three are taken, which leaves 61, so one of the three blocked cells
    // lies inside the border.
    struct Case {
        bool fullMap;
        size_t cells;
    };
    // The rock at (0, 7) blocks one border cell; the enemies stand inside or on the border.
    for (Case k : {Case{false, 28 - 2}, Case{true, 64 - 3}}) {
        artifacts = k.fullMap ? std::vector<std::string>{"la_boss_initPosFullMap"} : std::vector<std::string>{};
        // The flag and the step sequence are both set back so that the second pass enters the
        // player step as a fight without a start cell and opens the choice again.
        player->hasSetStartPos = false;
        rounds->InitStepSeq();
        rounds->GoStep("FTRoundStepPlayerStep", false);
        ASSERT_TRUE(player->startPosPlaceHLSCtrl) << k.fullMap;
        const auto cells = Cells(player->startPosPlaceHLSCtrl.Get());
        EXPECT_EQ(cells.size(), k.cells);
        for (Crdnt c : cells) {
            EXPECT_TRUE(map->CanStepInto(c));
            if (!k.fullMap) { EXPECT_TRUE(c.x == 0 || c.y == 0 || c.x == 7 || c.y == 7); }
        }
        // The artifact changes the walking points too: 5 with the whole board open, 3 without it.
        EXPECT_EQ(player->walkStepPointRuntime, k.fullMap ? 5 : 3);
        EXPECT_EQ(player->Crdnt, (Crdnt{99, 99}));  // waits off the board
        // The choice is still open because no cell was clicked. It is taken down by hand so that
        // the next pass measures its own zone and not this one.
        map->UnregisterHLSliceV3Ctrl(player->startPosPlaceHLSCtrl.Get(), true);
    }
}

// Follows one start cell from the click through the landing into the interrupt store, then clears
// the player's state and lets DoActionBeforeStagePlay find the same cell and mage mode there.
TEST_F(PlayerTurnTest, ChoosingACellLandsThePlayerWritesTheStoreAndAResumeLandsThereAgain) {
    sess->CharactorCategoryKey = "Wizard";
    charactorCategoryKey = "Wizard";
    // This creates MageCtrl, which the test needs twice: for the mode that is saved at the click
    // and for the mode that the resume puts back.
    player->AttachClassCtrls("Wizard", "Wizard_Fire");
    ASSERT_TRUE(player->MageCtrl);
    artifacts = {"la_boss_addAP", "la_boss_addAPPerOddTurns", "la_c1_addAPFirstRound"};
    rounds->GoStep("FTRoundStepPlayerStep", false);
    EXPECT_EQ(player->ActionPointCurr, 1);  // the wizard's 0, plus one for all three artifacts
    ASSERT_TRUE(player->startPosPlaceHLSCtrl);
    HighlightSliceV3* slice = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt({0, 3});
    ASSERT_TRUE(slice);
    // The switch has to come before the click, because the landing stores the mode that is current
    // then. The stored name differs from the starting mode Projectile, so a mode that was never
    // written would show.
    player->MageCtrl->SwitchMode();  // GridTarget when the cell is chosen
    slice->OnClick(slice);
    // The landing takes several frames. ActionModeFSM appears with the start of the action modes,
    // so it serves as the sign that the player has arrived; the wait gives up after 60 frames.
    ASSERT_TRUE(FramesUntil([&] { return player->ActionModeFSM != nullptr; }, 60));
    EXPECT_EQ(player->Crdnt, (Crdnt{0, 3}));
    EXPECT_EQ(player->ActionPointCurr, 0);  // a wizard lands with nothing
    EXPECT_TRUE(player->HasSetStartPos());
    // Each Load passes a fallback that differs from the expected value (false, a cell of -1, an
    // empty string), so a key that was not written fails the check.
    EXPECT_TRUE(GameInterruptSaveLoad::Load<bool>(Player::kSavStartSetOK, false));
    EXPECT_EQ(GameInterruptSaveLoad::Load<Crdnt>(Player::kSavStartCrdnt, {-1, -1}), (Crdnt{0, 3}));
    EXPECT_EQ(GameInterruptSaveLoad::Load<std::string>(Player::kSavStartMageMode, ""), "GridTarget");
    Frames(1);
    EXPECT_FALSE(player->startPosPlaceHLSCtrl);

    // The resumed fight: a new player in the same fight lands on the saved cell at once.
    player->MageCtrl->SwitchMode();  // back to Projectile
    // Without this the player would count as placed already and the store would not be consulted.
    player->hasSetStartPos = false;
    // Moves the player away from {0, 3}; otherwise the wait below would be met by the old position
    // and prove nothing.
    map->TransPlayerInit(player, {5, 5});
    player->DoActionBeforeStagePlay();
    EXPECT_FALSE(player->startPosPlaceHLSCtrl);
    ASSERT_TRUE(FramesUntil([&] { return player->Crdnt == Crdnt{0, 3}; }, 60));
    EXPECT_EQ(player->MageCtrl->GetCurrModeName(), "GridTarget");
    // The restored mode also reaches the session, not just the controller.
    EXPECT_EQ(sess->LastMageOffensiveMode, MagePlayerCtrl::EMageOffensiveMode::GridTarget);
}

TEST_F(PlayerTurnTest, BadSavedStartInputOpensTheNormalChoice) {
    // {9, 2} lies off the 8 by 8 board and {0, 7} is the rock, so both open the choice. {0, 2} is
    // a good cell with an unknown mode name: the player still lands there, one warning is logged
    // and the mode stays Projectile.
    struct Case {
        Crdnt cell;
        const char* mode;
        bool landsOnIt;
        int warnings;
    };
    player->AttachClassCtrls("Wizard", "Wizard_Fire");
    for (Case k : {Case{{9, 2}, "", false, 0}, Case{{0, 7}, "", false, 0}, Case{{0, 2}, "Sideways", true, 1}}) {
        // The store is written anew in each pass, and the landed flag is true in all three, so the
        // outcome depends on the cell and the mode alone.
        GameInterruptSaveLoad::Save<bool>(Player::kSavStartSetOK, true);
        GameInterruptSaveLoad::Save<Crdnt>(Player::kSavStartCrdnt, k.cell);
        GameInterruptSaveLoad::Save<std::string>(Player::kSavStartMageMode, k.mode);
        player->hasSetStartPos = false;
        LogCapture log;
        player->DoActionBeforeStagePlay();
        // Landing and choosing exclude each other: the zone is open exactly when the saved cell
        // was refused.
        EXPECT_EQ(player->startPosPlaceHLSCtrl != nullptr, !k.landsOnIt) << k.cell.x;
        EXPECT_EQ(log.Count("is no mode, ignored"), k.warnings);
        EXPECT_EQ(player->MageCtrl->GetCurrModeName(), "Projectile");
        if (player->startPosPlaceHLSCtrl) map->UnregisterHLSliceV3Ctrl(player->startPosPlaceHLSCtrl.Get(), true);
        // Gives the landing or the removal of the zone time to finish before the next pass or the
        // end of the test.
        Frames(30);
    }
}

TEST_F(PlayerTurnTest, ABoardWithoutAnyEnterableCellEndsTheFightAsAnEscape) {
    // Puts a block on each cell that can still be entered. The player's own cell is added by name,
    // since he waits off the board during the choice and his cell would otherwise be open to it.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (map->CanStepInto({x, y}) || Crdnt{x, y} == player->Crdnt)
                Thing<OFTCanBeHit>("Block", {x, y})->CanStepIn = false;
    LogCapture log;
    // The blocks must stand before this step, which looks for start cells as it begins. Finding
    // none, it logs the fact and turns the fight into an escape instead of waiting for a click
    // that cannot come.
    rounds->GoStep("FTRoundStepPlayerStep", false);
    EXPECT_FALSE(player->startPosPlaceHLSCtrl);
    EXPECT_EQ(log.Count("the start cell cannot be chosen"), 1);
    EXPECT_TRUE(stage->isEscaping);
}

// The cap of 99 holds on both ways into the points: the turn start, which cuts a saved 120 down to
// 99, and the regeneration within a turn.
TEST_F(PlayerTurnTest, SavedActionPointsAreCappedAndEachOverflowPointIsTold) {
    player->ShouldKeepActionPoint = true;  // a wizard is never refilled
    player->ActionPointCurr = 120;
    player->RefreshOnMyTurnStart();
    EXPECT_EQ(player->ActionPointCurr, 99);

    // The listener has to be in place before the points are added, as the key is sent during the
    // call.
    ListenKey(player->LogicHSMgr.get(), "OnEveryAPOverload");
    player->ActionPointCurr = 98;
    // 98 + 4 = 102, three above the cap, so the key is sent three times, once for each lost point
    // and not once for the call.
    player->RegenerateActionPoint(4);
    EXPECT_EQ(player->ActionPointCurr, 99);
    EXPECT_EQ(player->MaxSaveAP, 99);
    EXPECT_EQ(KeyCounterDealer::Heard["OnEveryAPOverload"], 3);
}

TEST_F(PlayerTurnTest, EndingTheTurnOnAStarFeedsTheStarshieldAndOffAStarTheComboFalls) {
    player->AttachClassCtrls("Warrior", "Warrior_Defense");
    ASSERT_TRUE(player->StarshieldCtrl);
    // The star lies on {3, 3}, the cell the player stands on, so ending the turn collects it.
    auto* star = Thing<OFTStar>("Star", {3, 3});
    star->isUltraStar = true;
    // EndMyTurn is refused while no start cell has been chosen; the flag stands in for the choice.
    player->hasSetStartPos = true;
    player->HPMax = 50;
    player->HPCurr = 40;
    player->EndMyTurn();
    EXPECT_EQ(player->StarshieldCtrl->StarEatCnt(), 1);
    EXPECT_EQ(player->StarshieldCtrl->CurrCombo(), 1);
    // The heal of 4 ends at 44, below HPMax 50, so the limit cannot hide a part of it.
    EXPECT_EQ(player->HPCurr, 44);
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(InStageStat::EMoneyAwardTypes::Extra), 10);
    EXPECT_EQ(Count(sounds, "Misc/Star/Collect"), 1);
    // The star leaves the floor a frame after it was eaten.
    Frames(1);
    EXPECT_FALSE(map->GetOnFloorThingTypeHere<OFTStar>({3, 3}));

    // Both turns end without a star and start from a combo of 2. Without the artifact the combo
    // falls to 0 and no defense is kept; with it the combo falls by one step to 1 and the keep
    // limit becomes 10.
    struct Case {
        bool doNotClean;
        int combo, keep;
    };
    for (Case k : {Case{false, 0, 0}, Case{true, 1, 10}}) {
        artifacts = k.doNotClean ? std::vector<std::string>{"la_c1B_comboDoNotClean"} : std::vector<std::string>{};
        player->StarshieldCtrl->SetCombo(2);
        // The turn was already ended above and in the previous pass, so the flag is lowered to let
        // it end once more.
        player->hasEndMyTurn = false;
        player->EndMyTurn();
        EXPECT_EQ(player->StarshieldCtrl->CurrCombo(), k.combo);
        EXPECT_EQ(player->KeepDefenseLimit, k.keep);
    }
}

// The filter answers whether a state may be added: true lets it through, false vetoes it. A veto
// costs one use of the artifact's counter, which the two hooks replace with a local count allowing
// a single use.
TEST_F(PlayerTurnTest, TheDebuffVetoSparesFloorDebuffsAndCountsItsUses) {
    artifacts = {"la_ignoreDebuff"};
    int uses = 0;
    TestRunQueries().LACounterCountOKHook = [&](const std::string& key) { return key == "la_ignoreDebuff" && uses < 1; };
    TestRunQueries().LACounterAddCountHook = [&](const std::string&) { ++uses; };
    // A missing tag list and a list with a floor tag are different inputs, hence the optional. The
    // Negative trend is what makes the state a debuff for the filter.
    auto debuff = [](std::optional<std::vector<std::string>> tags) {
        auto hs = std::make_shared<HoldingState>();
        hs->Define = MadeDefine("test_debuff", HoldingStateInfo_Base::ETrend::Negative);
        hs->TagList = std::move(tags);
        return hs;
    };
    // The floor tag is exempt, so the state passes and, as the next check shows, no use is spent
    // on it.
    EXPECT_TRUE(player->BuffDebuffAddFilter(debuff(std::vector<std::string>{"Floor_Water"})));
    EXPECT_EQ(uses, 0);
    EXPECT_FALSE(player->BuffDebuffAddFilter(debuff(std::nullopt)));
    EXPECT_EQ(uses, 1);
    // The veto also grants one extra action point for the next turn.
    EXPECT_EQ(player->apExtraAddNextTurn, 1);
    EXPECT_TRUE(player->BuffDebuffAddFilter(debuff(std::nullopt)));  // the counter is used up
}

TEST_F(PlayerTurnTest, EndingTheTurnIsRefusedBeforeTheStartCellAndWhileTheStageMoves) {
    player->EndMyTurn();
    EXPECT_FALSE(player->HasEndMyTurn());
    StartPlayerTurn();
    // The running wait of half a second keeps the stage busy; the frame after it lets the action
    // start before the turn end is tried.
    player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.5f), nullptr, nullptr);
    Frames(1);
    player->EndMyTurn();
    EXPECT_FALSE(player->HasEndMyTurn());
    // Long enough for the wait to run out. The same call that was refused before is now accepted,
    // and the round moves to the next step within it.
    Frames(60);
    player->EndMyTurn();
    EXPECT_TRUE(player->HasEndMyTurn());
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
}
}  // namespace
