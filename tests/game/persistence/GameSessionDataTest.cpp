/*
 * Checks the state of one run: HP, money, card locks, fight resets, fragments and next-fight
 * effects, and how it is saved to and loaded from the interrupt store. The fixture replaces the
 * game's hooks with lambdas over its own members, so a test sets clock or chapter and finds opened
 * panels, sounds and unlocked achievements in plain vectors. A talent has to be saved before
 * InitOnNewSession, which is why some tests build a second run. The save tests share
 * FillEverySavedField, and some compare the written keys, in order, with a fixed list held as
 * JSON.
 */
#include <optional>
#include <nlohmann/json.hpp>

#include "ProfileFixture.h"
#include "engine/core/Time.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/NormalModeSessionData.h"
#include "support/SoundTap.h"

namespace {

// Remembers what was unlocked, as the real manager's tip would show it.
class RecordingAchMgr : public AchievementMgr {
public:
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
    std::vector<std::string> unlocked;
};

class GameSessionDataTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        OpenSlot(0);
        // The lambdas capture this and read the members at call time, so a test can change clock
        // or chapter later without setting the hooks again.
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        TestGameCtrl().GetPlayClock = [this] { return clock; };
        TestGameCtrl().GetChapterNo = [this] { return chapter; };
        soundTap.emplace(sounds, true, false);
        TestGameCtrl().OpenPanelHook = [this](const std::string& p) { panels.push_back(p); };
        sess.InitOnNewSession();
    }

    // Every saved field away from its default, the deck, artifacts and items included; 60 s
    // played at clock 100.
    static void FillEverySavedField(GameSessionData& s) {
        // These values are repeated in kSavedRunState, where they must match, so a change here
        // needs the same change there.
        s.OpenedSoulOrbCS = true;
        s.ItemUseCnt = 4;
        s.LastMageOffensiveMode = MagePlayerCtrl::EMageOffensiveMode::GridTarget;
        s.DifficultyV2Lv = -1;
        s.ChaosOptions = {"chaos_moreTraps", "chaos_moreElite"};
        s.CharactorCategoryKey = "Wizard";
        s.CharactorNameKey = "Wizard_Fire";
        s.PlayerCurrHP = 31;
        s.PlayerMaxHP = 44;
        s.PlayerWalkStepPoint = 4;
        s.PlayerMaxAP = 5;
        s.PlayerMaxSaveAP = 7;
        s.StageHandCardSlotAmt = 6;
        s.StageHandCardLockAmt = 2;
        s.SoulOrbsTemp = 17;
        s.Money = 123;
        s.LAFragAmount = 3;
        s.LAFragExchangeLevel = 2;
        s.LAFragRefreshLevel = 1;
        s.InterruptLAFragResults = {"la_a", "la_b"};
        s.InterruptLAChestResults = {"la_c"};
        s.LAFormulaList = {"f_one", "f_two"};
        s.ShopRefreshTimes = 2;
        s.ShopCardRmvTimes = 3;
        s.UsableResetAmt = 2;
        s.UsableCardLockAmt = 1;
        s.cardLockFTCntStartAt = 4;
        s.AddFightEffect("nfe_n_round1NoCardPlay", 2);
        s.Chapter3BossName = "e_boss_witch";
        s.Chapter3BossPreview = "preview_witch";
        auto& st = s.InSessStat;
        st.EnteredPathMapNodeCnt = 9;
        st.EnemyKillAmt = 12;
        st.MaxDmgOneTurn = 40;
        st.FightCount = 5;
        st.MetEliteConfGONames = {"Elite_1"};
        st.MetBossConfGONames = {"Boss_1"};
        st.FullDiscoveredChaps = {1, 3};
        st.Chap3MoneySourceDict["OFT Drop"] = 20;
        st.Chap4HPLoseSourceDict["LE_Poison"] = -3;
        st.Chap2PMNList = {"PMN_Start", "PMN_Fight"};
        st.FTLoadInterruptCount = 2;
        st.StoreRmvCardCount = 1;
        st.RestRmvCardCount = 1;
        AddDeckCard(*s.CardBackpack, "pc_c1_attMid")->RuntimeThings->UpgradeLv = 1;
        // A null entry between two cards must be left out of the save: the loaded deck holds 2
        // cards.
        s.CardBackpack->allCards.push_back(nullptr);
        AddDeckCard(*s.CardBackpack, "pc_c1_defenseBase")->RuntimeThings->MarkAsMustDrawFirst = true;
        s.LAInventory->AddLegendArtifact("la_extraMoney");
        s.ItemBackpack->MAX_SLOT = 3;
        // Here the nulls count: empty slots keep their place, so the item must come back in the
        // middle one.
        s.ItemBackpack->ItemSlots = {nullptr, GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", true), nullptr};
        // ASSERT needs a void function and returns only from this helper; the calling test would
        // go on with StartTimeAt not yet set.
        ASSERT_NE(s.ItemBackpack->ItemSlots[1], nullptr);
        s.StartTimeAt = 40.0f;  // 60 s played at clock 100
    }

    NormalModeSessionData sess;
    RecordingAchMgr ach;
    float clock = 100.0f;
    int chapter = 1;
    std::vector<std::string> sounds;
    // Declared after sounds, so it is destroyed first and cannot write into a vector that is
    // already gone.
    std::optional<SoundTap> soundTap;
    std::vector<std::string> panels;
};

TEST_F(GameSessionDataTest, HpChangesRoundPercentagesUpAndOpenTheGameOverBelowOne) {
    struct Case {
        int maxHP, currHP, amount;
        bool regen;
        int expect;
    };
    // Both directions round the percentage up, so 15 percent of 50 moves HP by 8 whether it is
    // healed or lost, and even 1 percent of 33 takes a whole point.
    const Case cases[] = {
        {50, 10, 15, true, 18},   // 7.5 heals 8
        {50, 10, 10, true, 15},   // exactly 5
        {50, 49, 15, true, 50},   // never above the maximum
        {50, 40, 15, false, 32},  // 7.5 costs 8
        {33, 20, 1, false, 19},   // 0.33 costs 1
    };
    for (const Case& c : cases) {
        sess.PlayerMaxHP = c.maxHP;
        sess.PlayerCurrHP = c.currHP;
        if (c.regen)
            sess.RegenHP(c.amount, true, false);
        else
            sess.LoseHP(c.amount, true, false);
        EXPECT_EQ(sess.PlayerCurrHP, c.expect) << c.maxHP << " " << c.currHP << " " << c.amount;
    }
    EXPECT_TRUE(panels.empty());

    // The last case left a maximum of 33, so 80 is cut to 33 and the loss of 200 below gives -167.
    sess.SetHP(80);
    EXPECT_EQ(sess.PlayerCurrHP, sess.PlayerMaxHP);
    sess.LoseHP(200, false, true);
    EXPECT_LT(sess.PlayerCurrHP, 0);  // no lower bound
    EXPECT_EQ(panels, std::vector<std::string>{"UIPanelGameOver"});
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "LoseHP:200"), 1);

    sess.PlayerMaxHP = 30;
    sess.PlayerCurrHP = 30;
    // Lowering the maximum from 30 to 25 cuts the current HP with it; adding 5 with the second
    // argument true then lifts both back to 30.
    sess.ReduceMaxHP(5);
    EXPECT_EQ(sess.PlayerCurrHP, 25);
    sess.AddMaxHP(5, true);
    EXPECT_EQ(sess.PlayerMaxHP, 30);
    EXPECT_EQ(sess.PlayerCurrHP, 30);
}

TEST_F(GameSessionDataTest, MoneyCountsItsSourcesUnlessChaosFixesIt) {
    int* moneyChanged = CountEvent("MoneyChanged");
    // The source dictionary is chosen by the chapter at the time of the call, so this has to be
    // set before the money is added.
    chapter = 2;
    EXPECT_EQ(sess.AddMoney(49, "StageMoneyAward"), 49);
    EXPECT_EQ(sess.AddMoney(50, "StageMoneyAward"), 99);
    EXPECT_EQ(sounds, (std::vector<std::string>{"CoinSounds/GetMoney", "CoinSounds/GetMoneyMany"}));
    EXPECT_EQ(sess.InSessStat.TotalMoneyGet, 99);
    EXPECT_EQ(sess.InSessStat.Chap2MoneySourceDict.at("StageMoneyAward"), 99);
    EXPECT_EQ(*moneyChanged, 2);

    // A cost above the 99 held is refused without an event; a cost of exactly 99 goes through and
    // leaves 0, which makes three events with the two additions.
    EXPECT_FALSE(sess.CostMoney(100));
    EXPECT_EQ(sess.Money, 99);
    EXPECT_TRUE(sess.CostMoney(99));
    EXPECT_EQ(sess.Money, 0);
    EXPECT_EQ(*moneyChanged, 3);

    sess.ChaosOptions = {"chaos_fixedMoneyStart"};
    sounds.clear();
    // With the fixed-money option the call returns 0 and leaves the statistics and the event count
    // alone, so a caller learns from the result that nothing was added.
    EXPECT_EQ(sess.AddMoney(30, "OFT Drop"), 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"CoinSounds/GetNoMoney"});
    EXPECT_EQ(sess.InSessStat.TotalMoneyGet, 99);
    EXPECT_EQ(*moneyChanged, 3);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "加钱失败，混乱禁钱"), 1);
    ASSERT_NE(sess.GetUsingChaos("chaos_fixedMoneyStart"), nullptr);
    EXPECT_EQ(sess.GetUsingChaos("chaos_moreTraps"), nullptr);
}

TEST_F(GameSessionDataTest, ReachingEightHundredEightyEightUnlocksRich) {
    sess.AddMoney(887, "GiveUpCards");
    EXPECT_TRUE(ach.unlocked.empty());
    sess.AddMoney(1, "GiveUpCards");
    EXPECT_EQ(ach.unlocked, std::vector<std::string>{"ACH_RICH"});
}

TEST_F(GameSessionDataTest, CardLocksComeEveryThreeFightsAndRestartAfterUse) {
    // sess was started in SetUp, before this talent was saved, so a run started afterwards is
    // needed to see it.
    profile->SaveTalent("talV3_cardLock", 2);
    NormalModeSessionData run;
    run.InitOnNewSession();
    ASSERT_EQ(run.GetMaxLocks(), 2);
    EXPECT_EQ(run.UsableCardLockAmt, 1);  // the first lock comes with the run
    // The run holds 1 lock of at most 2. Spending it below the maximum does not restart the count,
    // so the next one still comes after fight 3.
    run.CostCardLock(1);
    EXPECT_EQ(run.UsableCardLockAmt, 0);

    for (int i = 0; i < 6; ++i) run.AddFightFinishCount();
    EXPECT_EQ(run.UsableCardLockAmt, 2);  // fights 3 and 6
    run.AddUsableCardLock();
    EXPECT_EQ(run.UsableCardLockAmt, 2);  // the maximum

    // Used at the maximum during fight 7: the count restarts after it.
    run.CostCardLock(1);
    // Six fights are finished, so the lock is used in the seventh and the count starts from 7. The
    // next lock is due at 7 + 3 = 10, which is 4 finishes away from 6.
    EXPECT_EQ(run.cardLockFTCntStartAt, 7);
    EXPECT_EQ(run.GetLeftFTCntGetLock(), 4);
    run.AddFightFinishCount();  // 7
    EXPECT_EQ(run.GetLeftFTCntGetLock(), 3);
    run.AddFightFinishCount();  // 8
    run.AddFightFinishCount();  // 9
    // Fight 9 would have paid under the old count of 3, 6, 9; under the restarted one it brings
    // nothing.
    EXPECT_EQ(run.UsableCardLockAmt, 1);
    run.AddFightFinishCount();  // 10
    EXPECT_EQ(run.UsableCardLockAmt, 2);

    // A cost of 0 changes nothing, and 5 against 2 held stops at 0 instead of going negative.
    run.CostCardLock(0);
    EXPECT_EQ(run.UsableCardLockAmt, 2);
    run.CostCardLock(5);
    EXPECT_EQ(run.UsableCardLockAmt, 0);
}

TEST_F(GameSessionDataTest, NewRunTakesResetsFromItsTalent) {
    EXPECT_EQ(sess.UsableResetAmt, 1);
    EXPECT_EQ(sess.GetMaxLocks(), 0);
    EXPECT_EQ(sess.UsableCardLockAmt, 0);
    profile->SaveTalent("talV3_resetFight", 2);
    NormalModeSessionData run;
    run.InitOnNewSession();
    EXPECT_EQ(run.UsableResetAmt, 2);
    run.CostFightReset(false);
    run.CostFightReset(false);
    run.CostFightReset(false);
    EXPECT_EQ(run.UsableResetAmt, 0);
}

TEST_F(GameSessionDataTest, FragmentSynthesisTakesThePriceOnlyForAnOffer) {
    TestGameCtrl().GetSessionData = [this] { return &sess; };
    sess.CharactorNameKey = "Warrior_Hero";
    const int price = sess.GetLAFragSyntheticNeedAmt();
    ASSERT_GT(price, 0);
    sess.AddLAFrags(price);
    sess.TryToSyntheticLAFrag();  // an offer, but no pick list to show it in
    EXPECT_EQ(sess.LAFragAmount, price);
    EXPECT_EQ(sess.LAFragExchangeLevel, 0);

    std::vector<std::shared_ptr<LegendArtifactDefine>> offered;
    std::function<void(std::shared_ptr<LegendArtifactDefine>)> confirm;
    // The hook keeps the list and the callback instead of showing them, so the test decides when
    // and what is picked.
    TestGameCtrl().ShowLAAwardsToPickHook = [&](const auto& list, auto onConfirmed) {
        offered = list;
        confirm = onConfirmed;
    };
    // The loader is shared global state, so it is swapped for an empty one for a single call and
    // put back at once.
    auto loaded = GameAPPGlobal::LegendArtifactLoader;
    GameAPPGlobal::LegendArtifactLoader = std::make_shared<LegendArtifactConfLoader>();  // nothing to offer
    sess.TryToSyntheticLAFrag();
    GameAPPGlobal::LegendArtifactLoader = loaded;
    EXPECT_EQ(sess.LAFragAmount, price);
    EXPECT_FALSE(confirm);

    sess.TryToSyntheticLAFrag();
    // The price is taken when the list is shown, before a pick is confirmed; the artifact itself
    // arrives with the callback, and only the chosen one.
    EXPECT_EQ(sess.LAFragAmount, 0);
    EXPECT_EQ(sess.LAFragExchangeLevel, 1);
    ASSERT_TRUE(confirm);
    ASSERT_EQ(offered.size(), 2u);
    confirm(offered[1]);
    EXPECT_TRUE(sess.LAInventory->HasThisLA(offered[1]->Key));
    EXPECT_FALSE(sess.LAInventory->HasThisLA(offered[0]->Key));

    sess.CostLAFrag(5);
    EXPECT_EQ(sess.LAFragAmount, 0);
}

TEST_F(GameSessionDataTest, NextFightEffectsCountDownFromTheBack) {
    sess.AddFightEffect("nfe_n_round1NoCardPlay", 1);
    sess.AddFightEffect("nfe_unknown", 3);
    sess.AddFightEffect("nfe_n_round1NoCardPlay", 2);
    // The unknown name is dropped, while the known one is kept twice with countdowns 1 and 2. One
    // countdown makes them 0 and 1; the entry at 0 is removed and the other stays.
    ASSERT_EQ(sess.NextFightEffectsList.size(), 2u);
    sess.CountdownNextFightEffects();
    ASSERT_EQ(sess.NextFightEffectsList.size(), 1u);
    EXPECT_EQ(sess.NextFightEffectsList[0].Countdown, 1);
    ASSERT_NE(sess.GetNextFightEffectIfHad("nfe_n_round1NoCardPlay"), nullptr);
    EXPECT_EQ(sess.GetNextFightEffectIfHad("nfe_unknown"), nullptr);
}

TEST_F(GameSessionDataTest, StartingThingsAreGivenOncePerRun) {
    sess.CharactorNameKey = "Warrior_Hero";
    sess.InitAfterPathMapOK();
    ASSERT_EQ(sess.LAInventory->LAList.size(), 1u);
    // Clearing the list shows that the second call goes by a record of having given the things,
    // not by whether the inventory is empty.
    sess.LAInventory->LAList.clear();
    sess.InitAfterPathMapOK();
    EXPECT_TRUE(sess.LAInventory->LAList.empty());

    NormalModeSessionData resumed;
    resumed.InitOnNewSession();
    resumed.CharactorNameKey = "Warrior_Hero";
    // A resumed run got its starting things before the interruption, so this call has to block the
    // gift in the call after it.
    resumed.InitAfterPathMapInterruptLoadOK();
    resumed.InitAfterPathMapOK();
    EXPECT_TRUE(resumed.LAInventory->LAList.empty());
}

TEST_F(GameSessionDataTest, EverySavedFieldSurvivesAnInterruptedRun) {
    auto& s = sess;
    FillEverySavedField(s);

    s.SaveInterruptThings();
    GameInterruptSaveLoad::SaveToFileNow();
    Restart();
    // The clock differs from the one at the save. What is stored is the 60 s played, so the loaded
    // start time has to move to 500 - 60 = 440 for the duration to stay 60.
    clock = 500.0f;
    // Restart drops the cached copy, and LoadInterruptThings reads from that copy, so the file has
    // to be cached first.
    GameInterruptSaveLoad::CacheInterruptFile();
    NormalModeSessionData back;
    back.LoadInterruptThings();

    EXPECT_FLOAT_EQ(back.GetPlayDuration(), 60.0f);
    EXPECT_EQ(back.OpenedSoulOrbCS, s.OpenedSoulOrbCS);
    EXPECT_EQ(back.ItemUseCnt, s.ItemUseCnt);
    EXPECT_EQ(back.LastMageOffensiveMode, s.LastMageOffensiveMode);
    EXPECT_EQ(back.DifficultyV2Lv, s.DifficultyV2Lv);
    EXPECT_EQ(back.ChaosOptions, s.ChaosOptions);
    EXPECT_EQ(back.CharactorCategoryKey, s.CharactorCategoryKey);
    EXPECT_EQ(back.CharactorNameKey, s.CharactorNameKey);
    EXPECT_EQ(back.PlayerCurrHP, s.PlayerCurrHP);
    EXPECT_EQ(back.PlayerMaxHP, s.PlayerMaxHP);
    EXPECT_EQ(back.PlayerWalkStepPoint, s.PlayerWalkStepPoint);
    EXPECT_EQ(back.PlayerMaxAP, s.PlayerMaxAP);
    EXPECT_EQ(back.PlayerMaxSaveAP, s.PlayerMaxSaveAP);
    EXPECT_EQ(back.StageHandCardSlotAmt, s.StageHandCardSlotAmt);
    EXPECT_EQ(back.StageHandCardLockAmt, s.StageHandCardLockAmt);
    EXPECT_EQ(back.SoulOrbsTemp, s.SoulOrbsTemp);
    EXPECT_EQ(back.Money, s.Money);
    EXPECT_EQ(back.LAFragAmount, s.LAFragAmount);
    EXPECT_EQ(back.LAFragExchangeLevel, s.LAFragExchangeLevel);
    EXPECT_EQ(back.LAFragRefreshLevel, s.LAFragRefreshLevel);
    EXPECT_EQ(back.InterruptLAFragResults, s.InterruptLAFragResults);
    EXPECT_EQ(back.InterruptLAChestResults, s.InterruptLAChestResults);
    EXPECT_EQ(back.LAFormulaList, s.LAFormulaList);
    EXPECT_EQ(back.ShopRefreshTimes, s.ShopRefreshTimes);
    EXPECT_EQ(back.ShopCardRmvTimes, s.ShopCardRmvTimes);
    EXPECT_EQ(back.UsableResetAmt, s.UsableResetAmt);
    EXPECT_EQ(back.UsableCardLockAmt, s.UsableCardLockAmt);
    EXPECT_EQ(back.cardLockFTCntStartAt, s.cardLockFTCntStartAt);
    ASSERT_EQ(back.NextFightEffectsList.size(), 1u);
    EXPECT_EQ(back.NextFightEffectsList[0].NFEDefine.NameKey, "nfe_n_round1NoCardPlay");
    EXPECT_EQ(back.NextFightEffectsList[0].NFEDefine.Trend, 1);
    EXPECT_EQ(back.NextFightEffectsList[0].Countdown, 2);
    EXPECT_EQ(back.InSessStat, s.InSessStat);
    EXPECT_EQ(back.Chapter3BossName, s.Chapter3BossName);
    EXPECT_EQ(back.Chapter3BossPreview, s.Chapter3BossPreview);

    ASSERT_EQ(back.CardBackpack->allCards.size(), 2u);
    EXPECT_EQ(back.CardBackpack->allCards[0]->Base.LocNameKey, "pc_c1_attMid");
    EXPECT_EQ(back.CardBackpack->allCards[0]->RuntimeThings->UpgradeLv, 1);
    EXPECT_TRUE(back.CardBackpack->allCards[1]->RuntimeThings->MarkAsMustDrawFirst);
    EXPECT_EQ(back.CardBackpack->allCards[1]->RuntimeThings->IDInBackpack, 2);
    EXPECT_EQ(back.CardBackpack->cardIDInBPIdx, 2);
    EXPECT_TRUE(back.LAInventory->HasThisLA("la_extraMoney"));
    EXPECT_EQ(back.ItemBackpack->MAX_SLOT, 3);
    ASSERT_EQ(back.ItemBackpack->ItemSlots.size(), 3u);
    EXPECT_EQ(back.ItemBackpack->ItemSlots[0], nullptr);
    ASSERT_NE(back.ItemBackpack->ItemSlots[1], nullptr);
    EXPECT_EQ(back.ItemBackpack->ItemSlots[1]->Key, "item_hpRegen");
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0);
}

// Every "Sess_" key a run state writes, in order, with the value it holds in the cached copy (the
// deck, artifacts and items write their own keys).
nlohmann::json WrittenKeysAndValues(const GameSessionData& s) {
    // The hook reports each key as it is written, which keeps the order; the values are then
    // loaded from the cached copy. The arrays compare row by row, so a key in another place fails
    // a test just like a wrong value.
    std::vector<std::string> keys;
    GameInterruptSaveLoad::SetBeforeWriteHook([&](const std::string& key) { keys.push_back(key); });
    s.SaveInterruptThings();
    // The hook holds a reference to the local keys, so it has to be cleared before this function
    // returns.
    GameInterruptSaveLoad::SetBeforeWriteHook({});
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& key : keys)
        if (key.rfind(GameSessionData::ITRPT_SAVKEY, 0) == 0)
            out.push_back({key, GameInterruptSaveLoad::Load<nlohmann::json>(key, nullptr)});
    return out;
}

// What the run state wrote before its keys became one list: older saves hold exactly this.
const char* const kSavedRunState = R"([
    ["Sess_Duration", 60.0],
    ["Sess_DialogPlayInterval", 5.0],
    ["Sess_OpenedSoulOrbCS", true],
    ["Sess_DifficultyV2Lv", -1],
    ["Sess_ChaosOptions", ["chaos_moreTraps", "chaos_moreElite"]],
    ["Sess_ItemUseCnt", 4],
    ["Sess_LastMageOffensiveMode", 1],
    ["Sess_CharactorCategoryKey", "Wizard"],
    ["Sess_CharactorNameKey", "Wizard_Fire"],
    ["Sess_PlayerCurrHP", 31],
    ["Sess_PlayerMaxHP", 44],
    ["Sess_PlayerWalkStepPoint", 4],
    ["Sess_PlayerMaxAP", 5],
    ["Sess_PlayerMaxSaveAP", 7],
    ["Sess_StageHandCardSlotAmt", 6],
    ["Sess_StageHandCardLockAmt", 2],
    ["Sess_SoulOrbsTemp", 17],
    ["Sess_Money", 123],
    ["Sess_LAFragAmount", 3],
    ["Sess_LAFragExchangeLevel", 2],
    ["Sess_LAFragRefreshLevel", 1],
    ["Sess_InterruptLAFragResults", ["la_a", "la_b"]],
    ["Sess_InterruptLAChestResults", ["la_c"]],
    ["Sess_LAFormulaList", ["f_one", "f_two"]],
    ["Sess_ShopRefreshTimes", 2],
    ["Sess_ShopCardRmvTimes", 3],
    ["Sess_UsableResetAmt", 2],
    ["Sess_UsableCardLockAmt", 1],
    ["Sess_cardLockFTCntStartAt", 4],
    ["Sess_NextFightEffectsList", [{"Countdown": 2, "NFEDefine": {"NameKey": "nfe_n_round1NoCardPlay", "Trend": 1}}]],
    ["Sess_InSessStat", {"Chap1HPLoseSourceDict": {}, "Chap1MoneySourceDict": {}, "Chap1PMNList": [], "Chap2HPLoseSourceDict": {}, "Chap2MoneySourceDict": {}, "Chap2PMNList": ["PMN_Start", "PMN_Fight"], "Chap3HPLoseSourceDict": {}, "Chap3MoneySourceDict": {"OFT Drop": 20}, "Chap3PMNList": [], "Chap4HPLoseSourceDict": {"LE_Poison": -3}, "Chap4MoneySourceDict": {}, "Chap4PMNList": [], "EnemyKillAmt": 12, "EnteredElitePMNCnt": 0, "EnteredFightPMNCnt": 0, "EnteredPathMapNodeCnt": 9, "FTAwardCardRefreshTimes": 0, "FTLoadInterruptCount": 2, "FightCount": 5, "FullDiscoveredChaps": [1, 3], "GiveUpBossLACnt": 0, "MaxContinousKill": 0, "MaxDmgOneTurn": 40, "MetBossConfGONames": ["Boss_1"], "MetEliteConfGONames": ["Elite_1"], "MoneyAmtGetFromKillEnemy": 0, "NoDmgContinuousFT": 0, "RestPMNUsedCnt": 0, "RestRmvCardCount": 1, "RoundsCount": 0, "StoreRmvCardCount": 1, "TotalMoneyGet": 0}],
    ["Sess_Chapter3BossName", "e_boss_witch"],
    ["Sess_Chapter3BossPreview", "preview_witch"]
])";

// The keys added after that list, written after it, at their defaults when an older save lacks them.
nlohmann::json WithKeysAddedSince(nlohmann::json older) {
    // older is an array, so the braced pair becomes one [key, value] row at its end, and its
    // position is part of the comparison.
    older.push_back({"Sess_SessUpgradeLevels", nlohmann::json::object()});
    return older;
}

TEST_F(GameSessionDataTest, TheSavedKeysAndValuesAreTheOnesOlderSavesHold) {
    FillEverySavedField(sess);
    // The save holds the time since the last dialog and not the moment itself; 5 s back gives the
    // 5.0 in the list.
    sess.LastDialogPlayAt = eng::Time::unscaledTime() - 5.0f;
    EXPECT_EQ(WrittenKeysAndValues(sess), WithKeysAddedSince(nlohmann::json::parse(kSavedRunState)));
}

TEST_F(GameSessionDataTest, AnOlderSaveLoadsWholeAndIsWrittenTheSameAgain) {
    const nlohmann::json older = nlohmann::json::parse(kSavedRunState);
    for (const nlohmann::json& row : older) GameInterruptSaveLoad::Save(row[0].get<std::string>(), row[1]);
    NormalModeSessionData back;
    back.LoadInterruptThings();
    // A full round trip: a value misread, defaulted or dropped by the load would differ when it is
    // written again.
    EXPECT_EQ(WrittenKeysAndValues(back), WithKeysAddedSince(older));
    // Only the deck, artifacts and items, which hold no keys here, report what they lack.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 3);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "中断存档错误，无法读取角色和职业"), 0);
}

TEST_F(GameSessionDataTest, APartialWriteWritesOnlyTheNamedMembersKeys) {
    sess.LAFragRefreshLevel = 2;
    sess.LAFragAmount = 6;
    sess.StartTimeAt = 70.0f;     // 30 s played at clock 100
    sess.KilledByKey = "e_wolf";  // kept, never saved
    std::vector<std::string> keys;
    GameInterruptSaveLoad::SetBeforeWriteHook([&](const std::string& key) { keys.push_back(key); });
    // Keys are written in the order of the arguments, not in that of the full list, where
    // LAFragAmount comes before LAFragRefreshLevel. StartTimeAt is stored as a duration, 100 - 70
    // = 30, and KilledByKey has no key, so it logs an error and writes nothing.
    sess.SaveInterruptKeys(sess.LAFragRefreshLevel, sess.LAFragAmount, sess.StartTimeAt, sess.KilledByKey);
    GameInterruptSaveLoad::SetBeforeWriteHook({});
    EXPECT_EQ(keys, (std::vector<std::string>{"Sess_LAFragRefreshLevel", "Sess_LAFragAmount", "Sess_Duration"}));
    EXPECT_EQ(GameInterruptSaveLoad::Load<int>("Sess_LAFragRefreshLevel", -1), 2);
    EXPECT_EQ(GameInterruptSaveLoad::Load<int>("Sess_LAFragAmount", -1), 6);
    EXPECT_FLOAT_EQ(GameInterruptSaveLoad::Load<float>("Sess_Duration", -1.0f), 30.0f);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "no saved key keeps this member"), 1);
}

TEST_F(GameSessionDataTest, ALoadWithoutCharacterKeysStopsCleanly) {
    // The category key is there but the name key is missing, and that alone must stop the load.
    GameInterruptSaveLoad::Save<std::string>("Sess_CharactorCategoryKey", "Warrior");
    GameInterruptSaveLoad::Save<int>("Sess_Money", 300);
    GameInterruptSaveLoad::Save<bool>("Sess_OpenedSoulOrbCS", true);
    NormalModeSessionData back;
    auto deck = back.CardBackpack;
    back.LoadInterruptThings();
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "中断存档错误，无法读取角色和职业"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 1);
    EXPECT_TRUE(back.OpenedSoulOrbCS);  // read before the keys
    // 300 is in the store but is read after the character keys, so Money and the maximum HP keep
    // their starting values, the deck object is not replaced and the inventories are not created.
    EXPECT_EQ(back.Money, 0);
    EXPECT_EQ(back.PlayerMaxHP, 50);
    EXPECT_EQ(back.CardBackpack, deck);
    EXPECT_EQ(back.LAInventory, nullptr);
    EXPECT_EQ(back.ItemBackpack, nullptr);
}

TEST_F(GameSessionDataTest, LegacyOfALostRunListsWhatWasHeld) {
    sess.CharactorNameKey = "Trickster_FS";
    sess.Money = 42;
    sess.LAFragAmount = 2;
    AddDeckCard(*sess.CardBackpack, "pc_a");
    sess.CardBackpack->allCards.push_back(nullptr);
    AddDeckCard(*sess.CardBackpack, "pc_b");
    sess.ItemBackpack->ItemSlots = {nullptr, GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", true)};
    sess.LAInventory->AddLegendArtifactWithSound(std::make_shared<LegendArtifactDefine>());
    sess.LAInventory->LAList.back()->Key = "la_x";
    // The 3 is stored as given, followed by 42 money and 2 fragments. The null card and the empty
    // item slot are skipped, so the lists name just what was really held.
    profile->SaveLastPlayLegacy(&sess, 3);
    EXPECT_EQ(profile->GetLastPlayLegacy(),
              (GameProfileData::LegacyThings{"Trickster_FS", 3, 42, 2, {"pc_a", "pc_b"}, {"la_x"}, {"item_hpRegen"}}));
    // A null session stores an empty legacy over the earlier one.
    profile->SaveLastPlayLegacy(nullptr, 3);
    EXPECT_EQ(profile->GetLastPlayLegacy(), GameProfileData::LegacyThings{});
}

}  // namespace
