// The player-side round steps: the hold-on-end-turn cards at the turn end, the damage of one
// turn, a pending death met by the resurrection item, and the trickster's threat tiers.
#include <vector>

#include "engine/core/Time.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/run/ChaosDefinesSO.h"
#include "support/PlayerScreenTap.h"

namespace {
// The card has a trigger but no effects, so running it changes nothing by itself. Both the
// category and the card-play trigger are set to mark it as one to run at the turn's end.
std::shared_ptr<CardV3Define> HoldCard(const std::string& key) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = key;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::PlayerCardPlaying;
    g->TriggersOfCardPlay = ETriggersOfCardPlay::HoldOnEndTurn;
    card->TriggerAndRunList.push_back(g);
    return card;
}

class PlayerStepsTest : public PlayerFixture {
protected:
    // Starts a plain wait on the player's act manager, which stands in for a card whose act takes
    // that long.
    void Hold(float seconds) {
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, nullptr);
    }
};

TEST_F(PlayerStepsTest, AnEndWithoutHoldCardsGoesOnAtOnce) {
    // The card in hand has no triggers at all, so the hand is not empty and still nothing holds
    // the turn. No frame is run before the check: the step changes inside EndMyTurn.
    stage->Deck.Hand = {std::make_shared<CardV3Define>()};
    StartPlayerTurn();
    player->EndMyTurn();
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
}

TEST_F(PlayerStepsTest, HoldCardsRunOneAfterAnotherWhenIdleAndTheStepWaitsForThePickPanel) {
    auto a = HoldCard("hold_a"), b = HoldCard("hold_b");
    // The plain card between the two must be passed over without a run or a gap of its own.
    stage->Deck.Hand = {a, std::make_shared<CardV3Define>(), b};
    std::vector<std::pair<std::string, float>> ran;
    plays.Take([&](ActReleasePosPreview& p) {
        ASSERT_EQ(p.ToRunCards.size(), 1u);
        EXPECT_EQ(p.EffectFrom, EEffectFrom::HoldingCard);
        EXPECT_EQ(p.ReleaseAtCrdnt, player->Crdnt);
        ran.emplace_back(p.ToRunCards[0]->Base.LocNameKey, eng::Time::time());
    });
    bool pickShown = false;
    // Declared after pickShown, so the tap that reads the flag is destroyed before it.
    PlayerScreenTap screen;
    screen.onIsCardPickPanelShown = [&] { return pickShown; };
    StartPlayerTurn();
    player->EndMyTurn();
    ASSERT_EQ(ran.size(), 1u);  // the first at once
    EXPECT_EQ(ran[0].first, "hold_a");
    Hold(1.0f);  // the first card keeps the stage busy
    // Half a second at 60 frames per second, well past the usual gap of 0.35 s, so only the
    // running wait can be holding back the second card.
    Frames(30);
    EXPECT_EQ(ran.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return ran.size() == 2; }, 120));
    EXPECT_EQ(ran[1].first, "hold_b");
    EXPECT_GE(ran[1].second - ran[0].second, 1.0f);
    pickShown = true;
    // A full second with nothing running: the gap after the last card is long over, and the open
    // panel alone keeps the step. Once it closes, one frame is enough to leave.
    Frames(60);
    EXPECT_EQ(Current(), "FTRoundStepPlayerStep");
    pickShown = false;
    Frames(1);
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
    EXPECT_GE(eng::Time::time() - ran[1].second, 0.35f);
}

TEST_F(PlayerStepsTest, TwoIdleHoldCardsAre035sApart) {
    auto a = HoldCard("hold_a"), b = HoldCard("hold_b");
    stage->Deck.Hand = {a, b};
    std::vector<float> at;
    plays.Take([&](ActReleasePosPreview&) { at.push_back(eng::Time::time()); });
    std::vector<float> leftAt;
    StartPlayerTurn();
    player->EndMyTurn();
    ASSERT_TRUE(FramesUntil([&] { return Current() != "FTRoundStepPlayerStep"; }, 120));
    ASSERT_EQ(at.size(), 2u);
    // The small allowance absorbs float error in the clock. The upper bound adds two frames, about
    // 0.383 s in all, since a card can only start on a frame.
    EXPECT_GE(at[1] - at[0], 0.35f - 1e-4f);
    EXPECT_LT(at[1] - at[0], 0.35f + 2.0f / 60);
    // The gap also follows the last card, before the step is left.
    EXPECT_GE(eng::Time::time() - at[1], 0.35f - 1e-4f);
}

TEST_F(PlayerStepsTest, TheTurnsDamageSumsAbsoluteValuesAndKeepsTheHighestTurn) {
    StartPlayerTurn();
    FTRoundStepPlayerStep* step = PlayerStep();
    // The player's hit on an enemy during its step counts there.
    enemyA->HPMax = enemyA->HPCurr = 30;
    enemyA->RecordActEffToRcvThisFrame(life::MakeRec(player, {life::Att(4)}));
    // The hit is only recorded by the call above; it takes effect while frames run.
    Frames(2);
    EXPECT_EQ(step->totalDmgMade, 4);
    // Without the reset the first round of the loop would reach 4 + 12 = 16.
    step->totalDmgMade = 0;
    // A turn of 12 replaces a kept 10 but leaves a kept 20 alone.
    for (int keptBefore : {10, 20}) {
        sess->InSessStat.MaxDmgOneTurn = keptBefore;
        // Counts as 7, so the sum is 12; adding the signed values would give -2.
        step->AddTotalDmgMade(-7);
        step->AddTotalDmgMade(5);
        EXPECT_EQ(step->totalDmgMade, 12);
        step->CheckAndSaveDmgStat();
        EXPECT_EQ(sess->InSessStat.MaxDmgOneTurn, std::max(keptBefore, 12));
        EXPECT_EQ(step->totalDmgMade, 0);
    }
}

TEST_F(PlayerStepsTest, APendingDeathIsMetByTheResurrectionItemOrKillsThePlayer) {
    // The order matters: the case without the item kills the player, so it has to be last.
    for (bool withItem : {true, false}) {
        player->HPMax = player->HPCurr = 50;
        sess->ItemBackpack = std::make_shared<ItemV3Backpack>();
        if (withItem) {
            auto item = std::make_shared<ItemsV3Define>();
            item->Key = "item_hld_resurrect";
            auto charm = std::make_shared<LEIH_Resurrection>();
            charm->ItemDefine = item.get();
            item->RT_LEIH = charm;
            // The item sits behind an empty slot, so the search has to step over a null entry to
            // find it. The backpack also keeps the item alive for the plain pointer the charm
            // holds to it.
            sess->ItemBackpack->ItemSlots = {nullptr, item};
        }
        rounds->InitStepSeq();
        rounds->PlayerDieOnNextTurn = true;
        rounds->SkipNextPlayerTurn = true;
        rounds->GoStep("FTRoundStepBeforePlayerStep", false);
        EXPECT_FALSE(rounds->PlayerDieOnNextTurn);
        EXPECT_EQ(sess->ItemBackpack->GetItemCount(), 0);  // a used charm is gone
        // Being resurrected also clears the skipped turn, while a death leaves that flag as it
        // was.
        EXPECT_EQ(rounds->SkipNextPlayerTurn, !withItem);
        EXPECT_EQ(player->IsDestroying(), !withItem) << withItem;  // the last case: the player dies
    }
}

TEST_F(PlayerStepsTest, TheThreatRunsTheTiersItReachedThenStartsAgainFromTheNextValue) {
    player->AttachClassCtrls("Trickster", "Trickster_FS");
    ASSERT_TRUE(player->TricksterCtrl);
    player->TricksterCtrl->ThreatVal = 6;  // draw less, dirty cards and the carried-over threat
    // Read beforehand, so the check measures the change of -2 and not an assumed starting amount.
    const int draw = player->extraToDrawCardAmt;
    rounds->GoStep("FTRoundStepAfterPlayerStep", false);
    EXPECT_EQ(player->extraToDrawCardAmt, draw - 2);
    // The peak keeps the 6 even though the threat itself drops in the same step.
    EXPECT_EQ(player->TricksterCtrl->MaxThreatInFight, 6);
    // The new threat is the carried-over value, which is used up and goes back to 0. The turn is
    // not skipped at 6.
    EXPECT_EQ(player->TricksterCtrl->GetThreat(), 3);
    EXPECT_EQ(player->TricksterCtrl->NextInitThreatVal, 0);
    EXPECT_FALSE(rounds->SkipNextPlayerTurn);
}

TEST_F(PlayerStepsTest, TheChaosOptionHurtsTheLivingPlayerAfterEveryTurn) {
    GameAPPGlobal::Conf_Chaos = GameAPPGlobal::LoadConfAsset<ChaosDefinesSO>("DifficultyChaosDefinesSO");
    ASSERT_TRUE(GameAPPGlobal::Conf_Chaos);
    const ChaosOption* chaos = GameAPPGlobal::Conf_Chaos->GetDefineByKey("chaos_everyRoundDmg1");
    ASSERT_TRUE(chaos);
    // With a value of 0 the HP check below would pass even if the option did nothing.
    ASSERT_GT(chaos->IntVal1, 0);
    sess->ChaosOptions = {"chaos_everyRoundDmg1"};
    player->HPMax = player->HPCurr = 50;
    rounds->GoStep("FTRoundStepAfterPlayerStep", false);
    // The damage arrives over the following frames, not within GoStep.
    Frames(2);
    EXPECT_EQ(player->HPCurr, 50 - chaos->IntVal1);
    // The configuration is global and would otherwise stay loaded for the tests that follow.
    GameAPPGlobal::Conf_Chaos.reset();
}
}  // namespace
