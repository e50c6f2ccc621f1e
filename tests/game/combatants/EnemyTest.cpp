// The enemy on the small test fight: set-up (own card copies, difficulty scaling, the new-state
// filter, bad card keys), the card choice of its AI, the turn flow up to its report, and a fake
// death with its rebirth.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/services/Application.h"
#include "engine/services/SaveFile.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/EnemyDifficultyConf.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/DevConfSO.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/persistence/GameProfileData.h"
#include "support/GameCtrlTap.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

// The card has no trigger or effect yet. That is enough for the plan tests, which compare only the
// key and type; a test that looks at values must pass it through WithEffect first.
CardPtr MakeCard(const std::string& key, ECardMainType type = ECardMainType::Attack) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    return c;
}

// Both lists must be non-empty, because front() on an empty vector is undefined. The returned
// pointer shares the card's own effect, so this reads the live values of whichever copy is passed
// in.
std::shared_ptr<EffectsUtilToActor> FirstEffect(const CardPtr& c) {
    return c->TriggerAndRunList.front()->EffectsToActor.front();
}

// Only the pointer is taken by value, so the trigger is appended to the caller's card, and the
// same card is returned to allow nesting inside AddCard. A second call would add a second trigger,
// which FirstEffect never reaches.
CardPtr WithEffect(CardPtr c, std::shared_ptr<EffectsUtilToActor> eff) {
    auto tr = std::make_shared<CardV3Def_TriggerAndRun>();
    tr->EffectsToActor.push_back(std::move(eff));
    c->TriggerAndRunList.push_back(tr);
    return c;
}

// Each case starts with a fresh card index holding eight attack cards with one-letter keys, so a
// row of plans can be joined into a string such as "ABCA" and compared at once.
class EnemyTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        for (const char* k : {"A", "B", "C", "D", "E", "F", "G", "H"}) AddCard(MakeCard(k));
    }
    void TearDown() override {
        // The index and the display hook are reached through statics and would outlive the case. A
        // case may install a display that is one of its own local variables, so the hook is
        // dropped before the base tear-down.
        GameAPPGlobal::CardV3Loader = nullptr;
        EnemyDisplays::Use(nullptr);
        FightFixture::TearDown();
    }
    // Cards are indexed by LocNameKey, so a second card with the same key replaces the first. The
    // index keeps the very object the test holds, which lets a test check afterwards that the
    // definition was not changed.
    void AddCard(const CardPtr& c) { GameAPPGlobal::CardV3Loader->EnemyCardsDict[c->Base.LocNameKey] = c; }
    // An enemy of kind key with its AI, set up for the fight as the map build does.
    Enemy* MakeEnemy(const std::string& name, Crdnt at, std::vector<std::string> keys,
                     EnemyAISeqPickCard::ECardSeqType seq = EnemyAISeqPickCard::ECardSeqType::Original,
                     const std::string& kind = "e_test") {
        auto* e = Thing<Enemy>(name, at);
        e->NameKey = kind;
        // The cards come from AddCard, not from a load of this kind's files, so the kind is
        // recorded here as already loaded.
        GameAPPGlobal::CardV3Loader->EnemyCardsLoadOKRec[kind] = true;
        e->CardKeysForAI = std::move(keys);
        // The object is switched off while the AI is added, so that CardSeqType is set before the
        // component becomes active. Switching it on earlier would expose the AI with its default
        // sequence type.
        e->gameObject()->SetActive(false);
        auto* ai = e->gameObject()->AddComponent<EnemyAISeqPickCard>();
        ai->CardSeqType = seq;
        e->gameObject()->SetActive(true);
        // This must come last: it reads CardKeysForAI, and the AI with its sequence type, to build
        // RuntimeAICards. Keys or a type changed after this call would not be in the cards already
        // built.
        e->RefreshOnPlayStart();
        return e;
    }
    static EnemyAISeqPickCard* AI(Enemy* e) { return e->GetComponent<EnemyAISeqPickCard>(); }
    // An enemy without a plan gives "-", so a comparison fails with readable text instead of
    // dereferencing null.
    static std::string Plan(Enemy* e) { return e->ToRunCard ? e->ToRunCard->Base.LocNameKey : "-"; }
};

// ---- set-up ----

// The run's difficulty inputs: a profile with first-generation levels (saved in a folder of the
// case's own), a run state with its ladder level and chaos options, the three configuration
// assets and the chapter.
class EnemyDifficultyTest : public EnemyTest {
protected:
    using Items = std::vector<std::pair<std::string, int>>;
    void SetUp() override {
        EnemyTest::SetUp();
        // The old folder is remembered before it is replaced, because the save folder is a global
        // setting that later cases also use.
        prevSaveDir = eng::SaveFile::SaveDir();
        saveDir = MakeTempDir("cg_enemy_difficulty");
        ASSERT_FALSE(saveDir.empty());
        eng::Application::SetSaveDir(saveDir);
        kdf = eng::SaveFile::KdfIterations();
        // A low key-derivation count keeps profile saves quick, which matters for the table test
        // that sets two levels for every row. TearDown puts the old count back.
        eng::SaveFile::SetKdfIterations(1000);
        // The hooks hand out the fixture's own members, so a test changes the difficulty by simply
        // assigning to profile, sess or chapter; the next query sees the new value.
        TestGameCtrl().GetProfileData = [this] { return &profile; };
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        TestGameCtrl().GetChapterNo = [this] { return chapter; };
    }
    void TearDown() override {
        // The hooks capture this, so they are cleared first, before the fixture and the members
        // they point to go away.
        TestGameCtrl().ClearAll();
        GameAPPGlobal::Conf_Difficulty = nullptr;
        GameAPPGlobal::Conf_DifficultyV2 = nullptr;
        GameAPPGlobal::Conf_Chaos = nullptr;
        EnemyTest::TearDown();
        eng::SaveFile::SetKdfIterations(kdf);
        eng::Application::SetSaveDir(prevSaveDir);
        // With an error code, remove_all reports a failed deletion through ec instead of throwing
        // out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
    static DifficultyV2LevelDefine Level(const Items& items) {
        DifficultyV2LevelDefine lv;
        for (const auto& [key, val] : items) {
            DifficultyV2DefineItem item;
            item.Key = key;
            item.IntVal = val;
            lv.RelDiffV2ItemList.push_back(item);
        }
        return lv;
    }
    // The easy define answers to ladder level -1, and levels[0] is ladder level 1. Level 0 is the
    // normal run and has no entry here.
    static void SetLadder(const Items& easy, const std::vector<Items>& levels) {
        auto conf = std::make_shared<DifficultyV2DefinesSO>();
        conf->EasyModeLevelDefine = Level(easy);
        for (const Items& l : levels) conf->DifficultyLevels.push_back(Level(l));
        GameAPPGlobal::Conf_DifficultyV2 = conf;
    }

    GameProfileData profile;
    GameSessionData sess;
    int chapter = 1;
    std::filesystem::path saveDir, prevSaveDir;
    uint32_t kdf = 0;
};

// Checks one enemy with a ranged attack, a fixed attack and a defence card against +25% HP, +50%
// attack and +30% defence. HP goes from 40 to 40 * 1.25 = 50, and the current HP follows the
// maximum.
TEST_F(EnemyDifficultyTest, ScalingChangesHPAttackRangesAndDefenceOfItsOwnCopies) {
    auto ranged = std::make_shared<EffectsUtilToActor>();
    ranged->AttPreview.emplace();
    ranged->AttPreview->RndConstDmgBeforeUse = {4, 6};
    auto plain = std::make_shared<EffectsUtilToActor>();
    plain->AttPreview.emplace();
    plain->AttPreview->DamageConstVal = 10;
    auto def = std::make_shared<EffectsUtilToActor>();
    def->PropChangePreview.emplace();
    def->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
    def->PropChangePreview->Prop = EActorProp::DefenseVal;
    def->PropChangePreview->ConstVal = 5;
    AddCard(WithEffect(MakeCard("ec_ranged"), ranged));
    AddCard(WithEffect(MakeCard("ec_plain"), plain));
    AddCard(WithEffect(MakeCard("ec_def", ECardMainType::DefRegenImprove), def));
    SetLadder({}, {{{"dfv2_item_enemyHPPrcnt", 25}, {"dfv2_item_enemyAttPrcnt", 50}, {"dfv2_item_enemyDefPrcnt", 30}}});
    sess.DifficultyV2Lv = 1;

    auto* e = Thing<Enemy>("Scaled", {4, 4});
    e->HPMax = e->HPCurr = 40;
    e->CardKeysForAI = {"ec_ranged", "ec_plain", "ec_def"};
    e->gameObject()->AddComponent<EnemyDifficultyConf>();
    LogCapture log;
    e->RefreshOnPlayStart();
    EXPECT_EQ(e->HPMax, 50);
    EXPECT_EQ(e->HPCurr, 50);
    EXPECT_TRUE(log.Has("生命值变化：25%"));
    ASSERT_EQ(e->RuntimeAICards().size(), 3u);
    // Both ends of the range rise by the same 2, from 4-6 to 6-8, so the spread stays 2. Scaling
    // each end by itself would have given 6-9.
    EXPECT_EQ(FirstEffect(e->RuntimeAICards()[0])->AttPreview->RndConstDmgBeforeUse, (Crdnt{6, 8}));
    // The fixed damage is read through its runtime getter: 10 plus 50% is 15.
    EXPECT_EQ(FirstEffect(e->RuntimeAICards()[1])->AttPreview->GetRuntimeDamageConstVal(), 15);
    EXPECT_EQ(FirstEffect(e->RuntimeAICards()[2])->PropChangePreview->ConstVal, 7);  // 1.5 → 2
    // The card index keeps its definitions.
    EXPECT_EQ(ranged->AttPreview->RndConstDmgBeforeUse, (Crdnt{4, 6}));
    EXPECT_EQ(def->PropChangePreview->ConstVal, 5);

    // A normal run gives 0 everywhere: nothing changes and nothing is logged. Without the
    // component a ladder run scales nothing either.
    auto* zero = Thing<Enemy>("Zero", {4, 5});
    // This enemy has the component but no cards and no AI, so only its HP could show a change.
    zero->HPMax = zero->HPCurr = 40;
    zero->gameObject()->AddComponent<EnemyDifficultyConf>();
    auto* bare = Thing<Enemy>("Bare", {4, 6});
    bare->HPMax = bare->HPCurr = 40;
    bare->CardKeysForAI = {"ec_ranged"};
    log.Clear();
    sess.DifficultyV2Lv = 0;
    zero->RefreshOnPlayStart();
    // The ladder level goes back to 1 before the bare enemy is readied. Its unchanged HP and 4-6
    // range are therefore due to the missing component and not to a normal run.
    sess.DifficultyV2Lv = 1;
    bare->RefreshOnPlayStart();
    EXPECT_EQ(zero->HPMax, 40);
    EXPECT_EQ(bare->HPMax, 40);
    // Readying enemies that lack cards or an AI logs other messages, so the test looks for the
    // wording of a change message and does not demand an empty log.
    EXPECT_FALSE(log.Has("变化："));
    EXPECT_EQ(FirstEffect(bare->RuntimeAICards()[0])->AttPreview->RndConstDmgBeforeUse, (Crdnt{4, 6}));
}

// Follows one enemy through scaling, a first plan, a fake death and the rebirth two turns later.
// MakeEnemy is not used, because the HP and the difficulty component have to be in place before
// RefreshOnPlayStart.
TEST_F(EnemyDifficultyTest, AFakeDeadEnemyHidesAndRisesWithUnscaledCardsAndANewPlan) {
    auto ranged = std::make_shared<EffectsUtilToActor>();
    ranged->AttPreview.emplace();
    ranged->AttPreview->RndConstDmgBeforeUse = {4, 6};
    AddCard(WithEffect(MakeCard("ec_ranged"), ranged));
    SetLadder({}, {{{"dfv2_item_enemyAttPrcnt", 50}}});
    sess.DifficultyV2Lv = 1;
    auto* e = Thing<Enemy>("Faker", {4, 4});
    e->NameKey = "e_test";
    GameAPPGlobal::CardV3Loader->EnemyCardsLoadOKRec["e_test"] = true;
    e->CardKeysForAI = {"ec_ranged", "B"};
    e->HPMax = e->HPCurr = 20;
    e->gameObject()->SetActive(false);
    e->gameObject()->AddComponent<EnemyAISeqPickCard>()->CardSeqType = EnemyAISeqPickCard::ECardSeqType::Original;
    e->gameObject()->AddComponent<EnemyDifficultyConf>();
    e->gameObject()->SetActive(true);
    e->RefreshOnPlayStart();
    e->DecideToUseCard();
    ASSERT_EQ(Plan(e), "ec_ranged");
    // Holding this pointer keeps the old copy alive past the rebirth. Its address therefore cannot
    // be reused, and the later check that the reborn enemy has a different card object is
    // reliable.
    const CardPtr scaledPlan = e->ToRunCard;
    ASSERT_EQ(FirstEffect(scaledPlan)->AttPreview->RndConstDmgBeforeUse, (Crdnt{6, 8}));
    ActorHUDCtrl* hud = ActorHUDCtrl::CreateHUDForActor(e);
    ASSERT_TRUE(hud && hud->OnHeadHUD && hud->OnFootHUD);
    player->RefreshOnPlayStart();
    // The action zone is opened on purpose, so that its absence after the fall shows that the fake
    // death closed it.
    e->ShowHighlightActionZone();
    ASSERT_TRUE(e->actionHLZoneCtrl);
    int fallen = 0;
    EventCallback onFall(this, "fakeDeath", [&fallen] { ++fallen; });
    EventManager::StartListening("AnyEnemyDie", onFall);

    // HP is lowered first, so the 20 read after the rebirth proves a refill to the maximum and not
    // a value that was never touched.
    e->HPCurr = 3;
    e->RunFakeDeath();
    e->RunFakeDeath();  // lying already: nothing more
    // The callback writes to a local of this test, so it is removed as soon as both calls are
    // done. The count of 1 covers both of them: a repeated fake death must not announce the
    // enemy's fall again.
    EventManager::StopListening("AnyEnemyDie", onFall);
    EXPECT_EQ(fallen, 1);
    EXPECT_FALSE(hud->OnHeadHUD->activeSelf());
    EXPECT_FALSE(hud->OnFootHUD->activeSelf());
    EXPECT_FALSE(e->actionHLZoneCtrl);
    EXPECT_FALSE(e->CanTalkThisTurn);

    // Its turns: the first start only counts down, the second rises, the cell being free.
    for (int turn = 0; turn < 2; ++turn) {
        // The end flag left by the previous turn is cleared first; otherwise the wait below would
        // succeed at once. The wait accepts either the end of the turn or the rise, because the
        // enemy stops lying during its second turn. Thirty frames is the limit.
        e->SetHasEndMyTurn(false);
        e->SetReadyToStartAct();
        ASSERT_TRUE(FramesUntil([&] { return e->HasEndMyTurn() || !e->isInFakeDeath; }, 30));
    }
    EXPECT_FALSE(e->isInFakeDeath);
    EXPECT_EQ(e->HPCurr, 20);
    EXPECT_TRUE(hud->OnHeadHUD->activeSelf());
    EXPECT_TRUE(hud->OnFootHUD->activeSelf());
    EXPECT_TRUE(e->CanTalkThisTurn);
    // Fresh copies of its cards without the difficulty's changes, and a plan among them.
    ASSERT_EQ(e->RuntimeAICards().size(), 2u);
    EXPECT_NE(e->RuntimeAICards()[0].get(), scaledPlan.get());
    // The range is 4-6 again, not 6-8: the cards were copied anew from the index and the
    // percentage was not applied to them a second time.
    EXPECT_EQ(FirstEffect(e->RuntimeAICards()[0])->AttPreview->RndConstDmgBeforeUse, (Crdnt{4, 6}));
    ASSERT_TRUE(e->ToRunCard);
    EXPECT_TRUE(std::find(e->RuntimeAICards().begin(), e->RuntimeAICards().end(), e->ToRunCard) !=
                e->RuntimeAICards().end());
}

// Runs a table of fight kinds and settings through the three percentage getters. No enemy is
// readied here; the getters are asked directly, so the numbers are the percentages themselves and
// not scaled values.
TEST_F(EnemyDifficultyTest, PercentagesFollowTheSettingLadderChapterFightKindAndChaos) {
    // Levels add up to the one chosen. For a normal enemy in chapter 2 at ladder 2, HP is 5 + 5 +
    // 10 = 20 and attack is 4. An elite there gets 5 + 5 + 20 = 30 HP and 4 + 6 = 10 attack. Easy
    // mode uses its own define alone, so -25 is not mixed with any ladder level.
    SetLadder({{"dfv2_item_enemyHPPrcnt", -25}, {"dfv2_item_enemyAttPrcnt", -25}},
              {{{"dfv2_item_enemyHPPrcnt", 5}, {"dfv2_item_normalFTHPPrcntChap2", 10}, {"dfv2_item_enemyAttPrcnt", 4}},
               {{"dfv2_item_enemyHPPrcnt", 5},
                {"dfv2_item_eliteHPPrcntChap2", 20},
                {"dfv2_item_bossHPPrcntChap2", 30},
                {"dfv2_item_bossHPPrcntChap3", 40},
                {"dfv2_item_eliteAtkPrcntChap2", 6},
                {"dfv2_item_bossDefPrcntChap2", 8}}});
    // First-generation levels count from 1, and 0 means the setting is off: HP level 2 gives 50,
    // damage level 1 gives 15. The damage value serves both attack and defence, and a level above
    // 0 replaces the ladder and chaos amounts instead of adding to them.
    auto v1 = std::make_shared<DifficultyDefinesSO>();
    for (auto [key, levels] : {std::pair<const char*, std::vector<int>>{"dif_enemyHP", {10, 50}},
                               std::pair<const char*, std::vector<int>>{"dif_enemyDmg", {15, 40}}}) {
        DifficultyDefineItem item;
        item.Key = key;
        item.IntForLevels = levels;
        v1->DifficultyItems.push_back(item);
    }
    GameAPPGlobal::Conf_Difficulty = v1;
    auto chaos = std::make_shared<ChaosDefinesSO>();
    ChaosOption moreElite;
    moreElite.Key = "chaos_moreElite";
    // The first value goes to HP and the second to both attack and defence, for elites only. On
    // top of ladder 2 in chapter 2 an elite reaches 30 + 20 = 50 HP, 10 + 10 = 20 attack and 0 +
    // 10 = 10 defence.
    moreElite.IntVal1 = 20;
    moreElite.IntVal2 = 10;
    chaos->ChaosOptionList.push_back(moreElite);
    GameAPPGlobal::Conf_Chaos = chaos;

    enum class K { Normal, Elite, EliteFollower, Boss, BossFollower, NoEnemy };
    struct Case {
        const char* what;
        K kind;
        int chapter, ladderLv, hpLv, dmgLv;
        bool chaos;
        // Override lists are indexed by first-generation level minus 1. With {-1, 35}, level 1
        // keeps the configured value and level 2 gives 35. In chapter 1 an enemy's HP is still
        // capped at 30 afterwards, so an override of 45 ends as 30.
        std::vector<int> ovHP, ovDmg;
        int hp, atk, def;
    } cases[] = {
        {"normal, ladder 2, chapter 2", K::Normal, 2, 2, 0, 0, false, {}, {}, 20, 4, 0},
        {"the chapter item is the chapter's own", K::Normal, 1, 2, 0, 0, false, {}, {}, 10, 4, 0},
        {"a level past the ladder counts all", K::Normal, 2, 9, 0, 0, false, {}, {}, 20, 4, 0},
        {"elite", K::Elite, 2, 2, 0, 0, false, {}, {}, 30, 10, 0},
        {"elite follower", K::EliteFollower, 2, 2, 0, 0, false, {}, {}, 30, 10, 0},
        {"boss, ladder 1", K::Boss, 2, 1, 0, 0, false, {}, {}, 5, 4, 0},
        {"boss, ladder 2", K::Boss, 2, 2, 0, 0, false, {}, {}, 40, 4, 8},
        {"boss follower, chapter 3", K::BossFollower, 3, 2, 0, 0, false, {}, {}, 50, 4, 0},
        {"easy mode", K::Normal, 2, -1, 0, 0, false, {}, {}, -25, -25, 0},
        {"easy mode boss", K::Boss, 3, -1, 0, 0, false, {}, {}, -25, -25, 0},
        {"chaos on an elite, no ladder", K::Elite, 2, 0, 0, 0, true, {}, {}, 20, 10, 10},
        {"chaos on an elite, ladder 2", K::Elite, 2, 2, 0, 0, true, {}, {}, 50, 20, 10},
        {"chaos leaves a normal enemy", K::Normal, 2, 0, 0, 0, true, {}, {}, 0, 0, 0},
        {"first generation rules over ladder and chaos", K::Elite, 2, 2, 2, 1, true, {}, {}, 50, 15, 15},
        {"chapter 1 caps the HP at 30", K::Normal, 1, 0, 2, 2, false, {}, {}, 30, 40, 40},
        {"overrides of the level", K::Normal, 2, 0, 2, 1, false, {-1, 35}, {20}, 35, 20, 20},
        {"a negative override keeps the value", K::Normal, 2, 0, 1, 1, false, {-1}, {-1}, 10, 15, 15},
        {"an override above 30 is capped", K::Boss, 1, 0, 2, 0, false, {-1, 45}, {}, 30, 0, 0},
        {"no enemy: no cap", K::NoEnemy, 1, 0, 2, 0, false, {}, {}, 50, 0, 0},
        {"no enemy: the general item only", K::NoEnemy, 2, 2, 0, 0, true, {}, {}, 10, 4, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        chapter = c.chapter;
        sess.DifficultyV2Lv = c.ladderLv;
        // The session and the profile are shared by all rows, so every row writes its full state,
        // zeros included. Without that, a chaos option or level from an earlier row would leak
        // into the next one.
        sess.ChaosOptions.clear();
        if (c.chaos) sess.ChaosOptions = {"chaos_moreElite"};
        profile.SetDifficultyLevel("dif_enemyHP", c.hpLv);
        profile.SetDifficultyLevel("dif_enemyDmg", c.dmgLv);
        auto* go = eng::GameObject::Create("Conf" + std::to_string(n++));
        // The NoEnemy rows leave the object without an Enemy. No fight kind can be read then, so
        // elite, boss, normal and chaos items do not apply, and neither does the chapter 1 cap.
        if (c.kind != K::NoEnemy) {
            auto* e = go->AddComponent<Enemy>();
            e->IsElite = c.kind == K::Elite;
            e->IsEliteFollower = c.kind == K::EliteFollower;
            e->IsBoss = c.kind == K::Boss;
            e->IsBossFollower = c.kind == K::BossFollower;
        }
        auto* conf = go->AddComponent<EnemyDifficultyConf>();
        conf->OvHPAddPercentList = c.ovHP;
        conf->OvDmgAddPercentList = c.ovDmg;
        EXPECT_EQ(conf->GetHPAddPercent(), c.hp) << c.what;
        EXPECT_EQ(conf->GetAtkAddPercent(), c.atk) << c.what;
        EXPECT_EQ(conf->GetDefAddPercent(), c.def) << c.what;
    }
}

// Runs the shipped configuration and a shipped template end to end, comparing the same enemy in a
// normal run and in easy mode.
TEST_F(EnemyDifficultyTest, AShippedEnemyReadiesWithAQuarterLessHPInEasyMode) {
    GameAPPGlobal::LoadInto<DifficultyV2DefinesSO, GameAPPGlobal::Conf_DifficultyV2>("DifficultyV2DefinesConf");
    ASSERT_NE(GameAPPGlobal::Conf_DifficultyV2, nullptr);
    chapter = 1;
    auto ready = [&](int ladderLv, Crdnt at) {
        sess.DifficultyV2Lv = ladderLv;
        eng::GameObject* go =
            eng::Templates::Instantiate("Prefabs/Enemies/Enemy010_Wolf", stage->OnFloorThingRuntimeParent.Get());
        auto* e = go ? go->GetComponent<Enemy>() : nullptr;
        // A missing template or Enemy component yields 0, which the check for a positive HP below
        // turns into a failure instead of a crash.
        if (!e) return 0;
        EXPECT_NE(e->GetComponent<EnemyDifficultyConf>(), nullptr);
        e->SetMeAsSpawnedHere(at);  // readies it
        EXPECT_EQ(e->HPCurr, e->HPMax);
        return e->HPMax;
    };
    const int normal = ready(0, {4, 4});
    // The second enemy gets another cell because the first one is still standing on the map.
    const int easy = ready(-1, {4, 5});
    ASSERT_GT(normal, 0);
    EXPECT_EQ(normal % 4, 0) << "pick a template whose HP a quarter divides";
    // Integer division is exact here because the HP was just checked to be a multiple of 4; 40
    // would become 30 with no rounding involved.
    EXPECT_EQ(easy, normal * 3 / 4);
}

// Bad keys must not cost the enemy its good cards: of the four keys, the empty one and the unknown
// one are dropped, and "A" and "B" remain in order.
TEST_F(EnemyTest, SetUpSkipsMissingKeysWithAWarningAndLogsMissingCardsAndAI) {
    // The capture starts before the enemy is made, because the keys are looked up during its
    // set-up.
    LogCapture log(eng::LogLevel::Warning);
    auto* e = MakeEnemy("Odd", {4, 4}, {"A", "", "ec_noSuch", "B"});
    ASSERT_EQ(e->RuntimeAICards().size(), 2u);
    EXPECT_EQ(e->RuntimeAICards()[0]->Base.LocNameKey, "A");
    // Its own copies: changing one touches neither the index nor another enemy.
    EXPECT_NE(e->RuntimeAICards()[0], GameAPPGlobal::CardV3Loader->EnemyCardsDict["A"]);
    auto warnings = log.Texts(eng::LogLevel::Warning);
    // Exactly one warning may name both the unknown key and the enemy, so that a bad key can be
    // traced to its owner without being reported twice.
    ASSERT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& t) {
                                return t.find("ec_noSuch") != std::string::npos && t.find("Odd") != std::string::npos;
                            }),
              1);

    log.Clear();
    // Made without MakeEnemy, so it has neither card keys nor an AI, and set-up must report both
    // and still finish.
    auto* none = Thing<Enemy>("Empty", {4, 5});
    none->RefreshOnPlayStart();
    EXPECT_TRUE(log.Has("Empty没有卡牌！"));
    EXPECT_TRUE(log.Has("Empty没有AI！"));
}

// The filter changes the countdown of the state passed to it and returns true in every case here.
// With the artifact, the combo and trap marks go from 2 to 3, while an unrelated state stays at 2.
TEST_F(EnemyTest, ComboMarkLastsOneTurnLongerWithTheArtifact) {
    auto* e = MakeEnemy("Marked", {4, 4}, {"A"});
    ASSERT_TRUE(e->ActBuffDebuffHSMgr && e->ActBuffDebuffHSMgr->OutNewStateFilter);
    auto state = [](const std::string& key) {
        auto hs = std::make_shared<HoldingState>();
        hs->Define = std::make_shared<HoldingStateDefine>();
        hs->Define->InfoBase.NameKey = key;
        hs->RuntimeCountdownInt = 2;
        return hs;
    };
    auto combo = state("hs_actBuff_trickCombo"), other = state("hs_actBuff_anger");
    EXPECT_TRUE(e->ActBuffDebuffHSMgr->OutNewStateFilter(combo));
    EXPECT_EQ(combo->RuntimeCountdownInt, 2);
    // The artifact is added after the enemy was set up, so the filter has to look it up on each
    // call and not remember the answer from set-up.
    artifacts.push_back("la_c3_comboMarkExistLong");
    auto mark = state("hs_actDebuff_trapHitMark");
    // A fresh state is needed, because the first one has already been through the filter and is
    // altered in place.
    combo = state("hs_actBuff_trickCombo");
    for (auto& hs : {combo, other, mark}) EXPECT_TRUE(e->ActBuffDebuffHSMgr->OutNewStateFilter(hs));
    EXPECT_EQ(combo->RuntimeCountdownInt, 3);
    EXPECT_EQ(mark->RuntimeCountdownInt, 3);
    EXPECT_EQ(other->RuntimeCountdownInt, 2);
}

// ---- card choice ----

TEST_F(EnemyTest, OriginalWalksTheListAndWraps) {
    auto* e = MakeEnemy("Seq", {4, 4}, {"A", "B", "C"});
    std::string plans;
    for (int i = 0; i < 4; ++i) {
        e->DecideToUseCard();
        plans += Plan(e);
    }
    // Each decision moves the index on by one, modulo the list length, so after index 2 the fourth
    // decision gives (2 + 1) % 3 = 0, which is "A" again.
    EXPECT_EQ(plans, "ABCA");
    // The look-ahead moves nothing.
    EXPECT_EQ(AI(e)->EstimateCardForNextTurn()->Base.LocNameKey, "B");
    EXPECT_EQ(AI(e)->EstimateCardForNextNextTurn()->Base.LocNameKey, "C");
    EXPECT_EQ(Plan(e), "A");
}

// The random index is drawn at set-up and a decision steps forward before it picks. The drawn card
// is therefore not the first plan: a draw of 2 gives "A" and then "B".
TEST_F(EnemyTest, IdxRandomStartsAfterTheDrawnIndex) {
    for (int round = 0; round < 6; ++round) {
        auto* e = MakeEnemy("Rnd" + std::to_string(round), {round, 5}, {"A", "B", "C"},
                            EnemyAISeqPickCard::ECardSeqType::IdxRandom);
        // The index has to be read before the first decision, which moves it. Six enemies are
        // tried, since a single draw might pass by luck.
        const int drawn = AI(e)->ToRunIdx;
        ASSERT_GE(drawn, 0);
        ASSERT_LE(drawn, 2);
        e->DecideToUseCard();
        EXPECT_EQ(Plan(e), std::string(1, static_cast<char>('A' + (drawn + 1) % 3)));
        e->DecideToUseCard();
        EXPECT_EQ(Plan(e), std::string(1, static_cast<char>('A' + (drawn + 2) % 3)));
    }
}

TEST_F(EnemyTest, ShuffleReordersEachEnemysKeysOnItsOwn) {
    const std::vector<std::string> keys = {"A", "B", "C", "D", "E", "F", "G", "H"};
    auto* one = MakeEnemy("S1", {4, 4}, keys, EnemyAISeqPickCard::ECardSeqType::Shuffle);
    auto* two = MakeEnemy("S2", {4, 5}, keys, EnemyAISeqPickCard::ECardSeqType::Shuffle);
    for (Enemy* e : {one, two}) {
        auto sorted = e->CardKeysForAI;
        std::sort(sorted.begin(), sorted.end());
        // Sorting the shuffled keys must give back the original list, which is already in order;
        // this proves that no key was lost or doubled.
        EXPECT_EQ(sorted, keys);
        ASSERT_EQ(e->RuntimeAICards().size(), keys.size());
        // The runtime cards follow the shuffled order, so the keys must have been shuffled before
        // the cards were copied.
        EXPECT_EQ(e->RuntimeAICards()[0]->Base.LocNameKey, e->CardKeysForAI[0]);
    }
    // Two independent shuffles of eight keys agree only once in 40320 times, so equal orders
    // almost surely mean that both enemies shared one order.
    EXPECT_NE(one->CardKeysForAI, two->CardKeysForAI);
}

TEST_F(EnemyTest, AllDiffSpreadsTheFirstPlansOfThreeEnemies) {
    std::vector<Enemy*> kind;
    for (int i = 0; i < 3; ++i) {
        // All three take the default kind, which is what makes them count as three of the same
        // kind. Their lists are equal, so without a co-plan each would open with "A".
        auto* e = MakeEnemy("Diff" + std::to_string(i), {i, 4}, {"A", "B"});
        auto* conf = e->gameObject()->AddComponent<EnemyInStageInitCoPlanConf>();
        conf->CoPlanDetailList = {{2, EnemyInStageInitCoPlan::ECoPlan::AllDiff}};
        kind.push_back(e);
    }
    LogCapture log;
    for (Enemy* e : kind) e->DecideToUseCard();
    EXPECT_EQ(Plan(kind[0]), "A");
    EXPECT_EQ(Plan(kind[1]), "B");
    EXPECT_EQ(Plan(kind[2]), "A");  // both keys taken: not fewer than its two cards
    // Three of the kind, and the entry for 2 is the one below 3.
    EXPECT_TRUE(log.Has("[e_test]同类协作计划：3, AllDiff"));
    // Co-plans apply to the first decision only.
    kind[1]->DecideToUseCard();
    // From "B" the plain sequence wraps to "A". The other two already plan "A", so a co-plan still
    // at work would have avoided it.
    EXPECT_EQ(Plan(kind[1]), "A");
}

// Syncing copies the key planned most recently by one of the kind, if the follower has it in its
// list. The search must end after one pass when the key is absent, or it would loop forever.
TEST_F(EnemyTest, AllSyncWithoutTheLeadersKeyKeepsThePlainNextCard) {
    auto* lead = MakeEnemy("Lead", {1, 4}, {"C"});
    auto* follow = MakeEnemy("Follow", {2, 4}, {"A", "B", "A"});
    auto* sync = MakeEnemy("Sync", {3, 4}, {"A", "C"});
    for (Enemy* e : {follow, sync}) {
        auto* conf = e->gameObject()->AddComponent<EnemyInStageInitCoPlanConf>();
        conf->CoPlanDetailList = {{2, EnemyInStageInitCoPlan::ECoPlan::AllSync}};
    }
    // The order of decisions matters: Follow sees the "C" of Lead, while Sync sees the "A" of
    // Follow. That is why Sync takes "A" although "C" is in its list as well.
    lead->DecideToUseCard();
    follow->DecideToUseCard();
    sync->DecideToUseCard();
    EXPECT_EQ(Plan(follow), "A");  // no "C" in its list: one pass, then its next card
    EXPECT_EQ(Plan(sync), "A");    // the last planned one before it is Follow's "A"
}

// An entry applies when the count is at least its amount, and the last matching entry in list
// order wins, not the largest. With {2, 4}, a count of 4 gives 4 and a count of 3 gives 2; with
// {4, 2}, a count of 5 gives 2.
TEST_F(EnemyTest, CoPlanEntryByCount) {
    using P = EnemyInStageInitCoPlan;
    struct Case {
        std::vector<int> amounts;
        int count;
        int expected;  // AmtOrMoreInStage of the entry, 0 for none
    };
    for (const Case& c : std::vector<Case>{
             {{2, 4}, 3, 2}, {{2, 4}, 5, 4}, {{3}, 2, 0}, {{4, 2}, 5, 2}, {{2, 4}, 1, 0}, {{}, 3, 0}, {{2, 4}, 4, 4}}) {
        EnemyInStageInitCoPlanConf conf;
        for (int a : c.amounts) conf.CoPlanDetailList.push_back({a, P::ECoPlan::AllSync});
        // The result is null when no entry applies, as with an empty list or a count of 1 against
        // {2, 4}; the check maps that to 0.
        const P* got = conf.GetCoPlanByAmtInStage(c.count);
        EXPECT_EQ(got ? got->AmtOrMoreInStage : 0, c.expected) << c.count;
    }
}

TEST_F(EnemyTest, KeyCardLookAhead) {
    AddCard(MakeCard("ec_wait", ECardMainType::Tactics));
    auto* single = MakeEnemy("One", {4, 4}, {"A"});
    // With one card the look-ahead wraps round to the card being planned, and the very same object
    // is expected.
    single->DecideToUseCard();
    EXPECT_EQ(AI(single)->EstimateNextKeyActCard(), single->ToRunCard);

    auto* idle = MakeEnemy("Idle", {4, 5}, {"ec_wait"});
    idle->DecideToUseCard();
    // The capture starts after the decision, so the single expected warning can only come from the
    // look-ahead. Finding no key card is an ordinary outcome: it gives null and a warning, not an
    // error.
    LogCapture log(eng::LogLevel::Warning);
    EXPECT_EQ(AI(idle)->EstimateNextKeyActCard(), nullptr);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning), std::vector<std::string>{"找求不到关键卡啊"});
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());

    // A plain Tactics card is not a key card, but an overridden place zone makes it one. A defence
    // card becomes one through its AI option, and a Summon card by its type alone.
    auto placed = MakeCard("ec_placed", ECardMainType::Tactics);
    placed->OvActContainerAndZones.IsOverridePlaceZone = true;
    auto marked = MakeCard("ec_marked", ECardMainType::DefRegenImprove);
    marked->AIOptions.IsKeyCardForAI = true;
    EXPECT_TRUE(EnemyAI::IsKeyActCard(placed));
    EXPECT_TRUE(EnemyAI::IsKeyActCard(marked));
    EXPECT_TRUE(EnemyAI::IsKeyActCard(MakeCard("s", ECardMainType::Summon)));
    EXPECT_FALSE(EnemyAI::IsKeyActCard(MakeCard("t", ECardMainType::Tactics)));
    EXPECT_FALSE(EnemyAI::IsKeyActCard(nullptr));
}

TEST_F(EnemyTest, AnEnemyWithoutCardsHasNoPlanAndNoLookAhead) {
    for (auto seq : {EnemyAISeqPickCard::ECardSeqType::Original, EnemyAISeqPickCard::ECardSeqType::IdxRandom,
                     EnemyAISeqPickCard::ECardSeqType::Shuffle}) {
        // The key list is not empty, but its only key is unknown, so the enemy ends up with no
        // runtime cards. Every sequence type must cope with a list length of zero, which cannot be
        // used as a modulus; -1 stands for no index.
        auto* e = MakeEnemy("NoCards", {4, 4}, {"ec_noSuch"}, seq);
        e->DecideToUseCard();
        EXPECT_EQ(e->ToRunCard, nullptr);
        EXPECT_EQ(AI(e)->GetNextIdx(), -1);
        EXPECT_EQ(AI(e)->GetNextNIdx(3), -1);
        EXPECT_EQ(AI(e)->EstimateCardForNextTurn(), nullptr);
        EXPECT_EQ(AI(e)->EstimateCardForNextNextTurn(), nullptr);
        EXPECT_EQ(AI(e)->EstimateNextKeyActCard(), nullptr);
        EXPECT_FALSE(e->IsOffensivePlan());
        // The next round uses the same cell, so the old enemy is destroyed and a frame is run to
        // let the removal take effect.
        eng::Destroy(e->gameObject());
        Frames(1);
    }
}

// Certain keys outrank the card type: the scarab's Tactics card counts as offensive and the
// parasite Attack card does not. For the other two keys the type decides.
TEST_F(EnemyTest, OffensivePlanByTypeAndKey) {
    struct Case {
        const char* key;
        ECardMainType type;
        bool offensive;
    };
    for (const Case& c :
         {Case{"ec_scarab_fly", ECardMainType::Tactics, true},
          Case{"ec_mindKiller_parasite", ECardMainType::Attack, false}, Case{"ec_bite", ECardMainType::Attack, true},
          Case{"ec_guard", ECardMainType::DefRegenImprove, false}}) {
        auto* e = Thing<Enemy>(c.key, {4, 4});
        // The plan is set directly, so this enemy needs neither an AI nor a card list.
        e->ToRunCard = MakeCard(c.key, c.type);
        EXPECT_EQ(e->IsOffensivePlan(), c.offensive) << c.key;
        eng::Destroy(e->gameObject());
        Frames(1);
    }
}

TEST_F(EnemyTest, PlanIsShownAndHiddenUnderHidePlan) {
    // Records every show and hide call in order, so the test can check both what was displayed and
    // that nothing further was sent.
    struct PlanHud : EnemyDisplays {
        std::vector<std::string> hud;
        void SetEnemyPlan(Enemy*, const CardPtr& c, bool) override { hud.push_back("show " + c->Base.LocNameKey); }
        void HideEnemyPlan(Enemy*) override { hud.push_back("hide"); }
    } plans;
    EnemyDisplays::Use(&plans);
    std::vector<std::string>& hud = plans.hud;
    auto* e = MakeEnemy("Shown", {4, 4}, {"A", "B"});
    e->DecideToUseCard();
    EXPECT_EQ(hud, (std::vector<std::string>{"show A"}));
    player->RefreshOnPlayStart();
    player->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_hidePlan", -1, -1);
    // The state is given by key alone, so the hide check runs only if the player really holds it
    // afterwards.
    if (player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_hidePlan")) {
        e->RefreshDispPlan();
        EXPECT_EQ(hud.back(), "hide");
    }
    e->SetHasEndMyTurn(true);
    LogCapture log;
    // Once the enemy has ended its turn, a refresh must log and return without any display call;
    // comparing the size catches both a show and a hide.
    const size_t before = hud.size();
    e->RefreshDispPlan();
    EXPECT_EQ(hud.size(), before);
    EXPECT_TRUE(log.Has("ShownhasEndMyTurn 无法刷新plan"));
}

// ---- turn ----

TEST_F(EnemyTest, NotMovableSwitchTakesTheWalkPointsAtTurnStart) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_NE(dev, nullptr);
    auto* e = MakeEnemy("Still", {4, 4}, {"A"});
    e->DecideToUseCard();
    dev->AllEnemyNotMovable = true;
    LogCapture log;
    // The hand-over only marks the enemy as ready. The start itself, which sets the walk points,
    // comes a frame later, so the points are not checked before then.
    e->SetReadyToStartAct();
    EXPECT_FALSE(e->HasStartMyTurn());  // one frame after the hand-over
    Frames(1);
    EXPECT_TRUE(e->HasStartMyTurn());
    EXPECT_EQ(e->walkStepPointRuntime, 0);
    // It keeps its plan for the play; the turn still ends.
    EXPECT_EQ(Plan(e), "A");
    ASSERT_TRUE(FramesUntil([&] { return e->HasEndMyTurn(); }, 30));
    // The switch is read again at each turn start: with it off, the next turn refills the runtime
    // points from WalkStepPoint, which the switch never touched.
    dev->AllEnemyNotMovable = false;
    // The enemy has just ended its turn, so the flag is cleared before it is handed a second one.
    e->SetHasEndMyTurn(false);
    e->SetReadyToStartAct();
    Frames(1);
    EXPECT_EQ(e->walkStepPointRuntime, e->WalkStepPoint);
}

}  // namespace

namespace {
TEST_F(EnemyTest, TemplateGivesTheEnemyItsAIAndCompanions) {
    // The root must be set before the template is instantiated, since the path below is resolved
    // against it. The expected values belong to this test template and not to a shipped enemy.
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/combatants");
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Enemies/TestBeetle");
    ASSERT_NE(go, nullptr);
    auto* e = go->GetComponent<Enemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FTVal, 3);
    EXPECT_TRUE(e->IsElite);
    EXPECT_TRUE(e->BornConf.CanBornFromFloor);
    EXPECT_TRUE(e->BornConf.CanBornFromMapEdge);
    EXPECT_EQ(e->CardKeysForAI, (std::vector<std::string>{"ec_a", "ec_b", "ec_c"}));  // Original keeps the order
    ASSERT_EQ(e->TalentBuffList.size(), 1u);
    EXPECT_EQ(e->TalentBuffList[0].OvEffectVal, 2);
    ASSERT_EQ(e->LEAOnEndStepList.size(), 1u);
    EXPECT_EQ(e->LEAOnEndStepList[0].StrParams, "1;2");
    auto* ai = go->GetComponent<EnemyAISeqPickCard>();
    ASSERT_NE(ai, nullptr);
    // The AI has to be linked to the Enemy on the same object by loading alone, as nothing in this
    // case calls RefreshOnPlayStart.
    EXPECT_EQ(ai->Owner.Get(), e);
    EXPECT_EQ(ai->GetMoveLocStyle(), EnemyAI::EMoveLocStyle::Warrior_LongRng);
    auto* co = go->GetComponent<EnemyInStageInitCoPlanConf>();
    ASSERT_NE(co, nullptr);
    ASSERT_NE(co->GetCoPlanByAmtInStage(3), nullptr);
    // A count of 3 is asked for, so this also shows that the template's entry has an amount of 3
    // or less.
    EXPECT_EQ(co->GetCoPlanByAmtInStage(3)->CoPlan, EnemyInStageInitCoPlan::ECoPlan::AllDiff);
    ASSERT_NE(go->GetComponent<EnemyDifficultyConf>(), nullptr);
    // The -1 must survive loading as it stands, because a negative override means that the level's
    // configured percentage is kept.
    EXPECT_EQ(go->GetComponent<EnemyDifficultyConf>()->OvHPAddPercentList, (std::vector<int>{10, -1}));
}
}  // namespace
