/*
 * Takes whole runs from start to end through GamePlayCtrl and checks what each ending leaves
 * behind: soul orbs, achievements, win and loss counts, global counters and history. StartRun
 * opens a session, the test adjusts it, and RunGameOver settles it and clears the current session.
 * The results are then read from the profile, the stat collector and the recording achievement
 * manager, which all outlive the session. Two further tests cover tearing down a fight stage and
 * restoring a damaged interrupted run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OnFloorThing.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/PersistenceFixture.h"
#include "support/GameCtrlTap.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_menus/UIPanelCover.h"
#include "support/LogCapture.h"

namespace {
// Stands in for the real achievement manager and just notes the keys. Being a set, it does not
// show whether a key was unlocked twice.
class RecordingAch : public AchievementMgr {
public:
    std::set<std::string> unlocked;
    void UnlockAchievement(const std::string& key) override { unlocked.insert(key); }
};

using Dyn = GameStatCollectorGLB::EGlbStatDynKeys;

class RunLifecycleTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        GameAPPGlobal::Clear();
        ctrl = GamePlayCtrl::Instance();
        ach = std::make_shared<RecordingAch>();
        // Must be in place before a run ends, since RunGameOver unlocks through this pointer.
        ctrl->AchGLB = ach;
        // One ladder level worth 10 % more soul orbs.
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        // Levels count from 1 and the list from 0, so DifficultyV2Lv 1 reads entry 0.
        ladder->DifficultyLevels.resize(1);
        ladder->DifficultyLevels[0].ExtraSoulOrbsPercent = 10;
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
    }
    void TearDown() override {
        TestGameCtrl().ClearAll();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }

    // The returned pointer is good for the current run. RunGameOver makes GetSessionData return
    // null, so each new run needs the new pointer.
    GameSessionData* StartRun(const std::string& character = "Warrior_Hero") {
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, character);
        return ctrl->GetSessionData();
    }
    // Replaces the session's backpack with two cards for each name. Five names already make ten
    // cards, so a check that counted cards instead of names would pass too early.
    static void GiveAttackModules(GameSessionData* sess, int distinct) {
        sess->CardBackpack = std::make_shared<CardBackpackV3>();
        for (int i = 0; i < distinct; ++i)
            for (int copy = 0; copy < 2; ++copy) {
                auto card = std::make_shared<CardV3Define>();
                card->Base.LocNameKey = "pc_mdl_" + std::to_string(i);
                sess->CardBackpack->allCards.push_back(card);
            }
    }
    int GlbDyn(Dyn key, const std::string& who) const { return ctrl->StatGLB->GetStat(key, who); }
    // No stored history comes back as null, which counts as zero records.
    size_t HistoryCount() {
        auto h = GamePlayHistory::Instance()->GetLatest10History();
        return h ? h->size() : 0;
    }

    GamePlayCtrl* ctrl = nullptr;
    std::shared_ptr<RecordingAch> ach;
};
}  // namespace

TEST_F(RunLifecycleTest, NoRunBeforeStartAndTheProfileFollowsTheSlot) {
    EXPECT_EQ(ctrl->GetSessionData(), nullptr);
    GameProfileData* p0 = ctrl->GetProfileData();
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(ctrl->GetProfileData(), p0) << "no reload without a slot change";
    GameAppData::Instance()->SetProfileIdx(2);
    GameProfileData* p2 = ctrl->GetProfileData();
    // The old pointer is compared but not read, since the slot change has replaced the profile it
    // came from.
    EXPECT_NE(p2, p0);
    EXPECT_EQ(p2->ProfileSlotIdx, 2);
}

TEST_F(RunLifecycleTest, SoulOrbBonusRoundsHalfToEven) {
    struct Case {
        int orbs, lv, expected;
    };
    // The bonus is rounded by itself and then added. For 25 orbs, 10 % is 2.5, which goes to the
    // even 2 and gives 27; for 35 it is 3.5, which goes to 4 and gives 39. Rounding the total
    // instead would give 28 and 38. Levels 0 and -1 add nothing, and a negative amount pays 0.
    const Case cases[] = {{25, 1, 27}, {35, 1, 39}, {25, 0, 25}, {25, -1, 25}, {-5, 0, 0}};
    StartRun();
    for (const auto& c : cases) {
        ctrl->GetSessionData()->SoulOrbsTemp = c.orbs;
        ctrl->GetSessionData()->DifficultyV2Lv = c.lv;
        EXPECT_EQ(ctrl->CalculateSoulOrbsToGet(), c.expected) << c.orbs << " at level " << c.lv;
    }
}

TEST_F(RunLifecycleTest, StartingCountsTheRunAndMakesAFreshController) {
    GameSessionData* first = StartRun();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CharactorNameKey, "Warrior_Hero");
    EXPECT_EQ(ctrl->ModeNormalCtrl->ChapterNo, 1);
    EXPECT_TRUE(ctrl->IsGamePlaying);
    EXPECT_EQ(GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::GamePlayTimes), 1);
    EXPECT_EQ(ctrl->StatGLB->GetStat(GameStatCollectorGLB::EGlbStatConstKeys::CNT_P_PLAY_START), 1);
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_START, "Warrior_Hero"), 1);
    // Starts while the first run is still open, so a new start has to replace the session without
    // a game over in between.
    GameSessionData* second = StartRun("Nobody");
    ASSERT_NE(second, nullptr) << "an unknown character still gets a controller";
    EXPECT_NE(second, first);
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_START, "Nobody"), 1) << "the counters count all the same";
}

TEST_F(RunLifecycleTest, WinUnlocksItsAchievementsPaysOrbsAndWritesHistory) {
    GameSessionData* sess = StartRun();
    sess->SoulOrbsTemp = 25;
    sess->DifficultyV2Lv = 1;
    GiveAttackModules(sess, 6);
    // The second related card has an empty name, which must not be recorded as a won card.
    sess->CardBackpack->allCards[0]->Base.RelCardsInfo = {{"pc_rel", false, false, false}, {"", false, false, false}};
    // Forty minutes is 2400 seconds, and 2400.4 must still pass. The edge test below shows that
    // 2400.6 does not.
    ctrl->focusDuration += 2400.4f;
    // Taken before the game over, because the payout goes straight to the profile.
    int orbsBefore = ctrl->GetProfileData()->SoulOrbsAmt;
    // The flags are, in order: the run reached its end, it was won, and it is being ended for a
    // restart. The first one decides whether orbs are paid and a history record is written.
    ctrl->RunGameOver(true, true, false);
    // The winning deck's cards and the related cards they name count as won.
    EXPECT_TRUE(ctrl->GetProfileData()->ProfileStat->IsWinWithTheCard("pc_mdl_0"));
    EXPECT_TRUE(ctrl->GetProfileData()->ProfileStat->IsWinWithTheCard("pc_rel"));
    EXPECT_FALSE(ctrl->GetProfileData()->ProfileStat->IsWinWithTheCard(""));

    EXPECT_EQ(ctrl->GetProfileData()->SoulOrbsAmt - orbsBefore, 27);
    // The whole set is compared, so an unexpected unlock fails as well. The win key carries the
    // character's name in capitals, and the item key is earned because this run used none.
    EXPECT_EQ(ach->unlocked, (std::set<std::string>{"ACH_WIN_WARRIOR_HERO", "ACH_HERO_MDLS", "ACH_NOT_USE_ITEM",
                                                    "ACH_PASS_IN_40MIN"}));
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_WIN, "Warrior_Hero"), 1);
    EXPECT_EQ(ctrl->GetProfileData()->ProfileStat->GetCharactorWinOrLoseAmt("Warrior_Hero", true), 1);
    EXPECT_EQ(ctrl->GetSessionData(), nullptr);
    EXPECT_FALSE(ctrl->IsGamePlaying);
    ASSERT_EQ(HistoryCount(), 1u);
    EXPECT_TRUE(GamePlayHistory::Instance()->GetLatest10History()->front().IsWin);
}

TEST_F(RunLifecycleTest, WinChecksAtTheirEdges) {
    struct Case {
        int modules;
        float seconds;
        int items;
        bool heroMdls, in40, noItem;
    };
    // The first case sits just beyond each limit and the second just meets the module count: five
    // names fail and six pass, 2400.6 seconds fail, and a single used item is enough to lose the
    // item achievement.
    const Case cases[] = {{5, 2400.6f, 1, false, false, false}, {6, 100, 0, true, true, true}};
    for (const auto& c : cases) {
        ach->unlocked.clear();
        GameSessionData* sess = StartRun();
        GiveAttackModules(sess, c.modules);
        sess->ItemUseCnt = c.items;
        // The second case adds 100 seconds and passes, so the time of the first run must not carry
        // over.
        ctrl->focusDuration += c.seconds;
        ctrl->RunGameOver(true, true, false);
        EXPECT_EQ(ach->unlocked.count("ACH_HERO_MDLS"), c.heroMdls ? 1u : 0u) << c.modules;
        EXPECT_EQ(ach->unlocked.count("ACH_PASS_IN_40MIN"), c.in40 ? 1u : 0u) << c.seconds;
        EXPECT_EQ(ach->unlocked.count("ACH_NOT_USE_ITEM"), c.noItem ? 1u : 0u) << c.items;
    }
}

TEST_F(RunLifecycleTest, EasyModeWinOnlyPaysAndRecords) {
    GameSessionData* sess = StartRun();
    sess->SoulOrbsTemp = 25;
    // Level -1 is the easy mode: the 25 orbs are paid without a bonus and the run enters the
    // history, but it counts neither as a win nor towards achievements.
    sess->DifficultyV2Lv = -1;
    int orbsBefore = ctrl->GetProfileData()->SoulOrbsAmt;
    ctrl->RunGameOver(true, true, false);
    EXPECT_EQ(ctrl->GetProfileData()->SoulOrbsAmt - orbsBefore, 25);
    EXPECT_TRUE(ach->unlocked.empty());
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_WIN, "Warrior_Hero"), 0);
    EXPECT_EQ(ctrl->GetProfileData()->ProfileStat->GetCharactorWinOrLoseAmt("Warrior_Hero", true), 0);
    EXPECT_EQ(HistoryCount(), 1u);
}

TEST_F(RunLifecycleTest, DefeatLeaveAndResetCountAsTheyShould) {
    // A defeat: orbs, a loss, a defeat count and a history record.
    GameSessionData* sess = StartRun();
    sess->SoulOrbsTemp = 10;
    ctrl->RunGameOver(true, false, false);
    // Kept through all three runs below, which works because the profile is not reloaded while the
    // slot stays the same.
    auto* pstat = ctrl->GetProfileData()->ProfileStat.get();
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_DEFEAT, "Warrior_Hero"), 1);
    EXPECT_EQ(pstat->GetCharactorWinOrLoseAmt("Warrior_Hero", false), 1);
    EXPECT_EQ(HistoryCount(), 1u);

    // Left from the pause screen: a loss and a break, no orbs, no history.
    sess = StartRun();
    sess->SoulOrbsTemp = 50;
    int orbsBefore = ctrl->GetProfileData()->SoulOrbsAmt;
    ctrl->RunGameOver(false, false, false);
    // The 50 collected orbs are forfeited when the player leaves early.
    EXPECT_EQ(ctrl->GetProfileData()->SoulOrbsAmt, orbsBefore);
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_BREAK, "Warrior_Hero"), 1);
    EXPECT_EQ(pstat->GetCharactorWinOrLoseAmt("Warrior_Hero", false), 2);
    EXPECT_EQ(HistoryCount(), 1u);

    // Ended for a fight restart: neither a win nor a loss.
    StartRun();
    ctrl->RunGameOver(false, false, true);
    EXPECT_EQ(pstat->GetCharactorWinOrLoseAmt("Warrior_Hero", false), 2);
    EXPECT_EQ(pstat->GetCharactorWinOrLoseAmt("Warrior_Hero", true), 0);
    // A restart still raises the break counter from 1 to 2, although the profile's loss count
    // stays at 2.
    EXPECT_EQ(GlbDyn(Dyn::CNT_CHRCTR_xxx_BREAK, "Warrior_Hero"), 2);
    EXPECT_EQ(HistoryCount(), 1u);
    EXPECT_NE(ctrl->GetLastPlaySessData(), nullptr) << "the ended run stays readable for the end screens";
}

TEST_F(RunLifecycleTest, EndFightStageStopsTheStageTweensAndDestroysIt) {
    auto* stageGo = eng::GameObject::Create("FTStageCtrl");
    auto* stage = stageGo->AddComponent<StageCtrl>();
    stage->OnFloorThingRuntimeParent = eng::GameObject::Create("Things", stageGo);
    auto* thingGo = eng::GameObject::Create("Thing", stage->OnFloorThingRuntimeParent.Get());
    thingGo->AddComponent<OnFloorThing>();
    auto* outside = eng::GameObject::Create("Outside");
    // Held as a Ref because ending the stage may destroy the tween. The checks below therefore
    // accept either a dead reference or a tween that is no longer active.
    eng::Ref<eng::Tween> onThing = eng::Tweens::DOMove(thingGo, {3, 3}, 5);
    eng::Ref<eng::Tween> kept = eng::Tweens::DOMove(outside, {3, 3}, 5);
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->AppendInterval(5)->SetId("stageSeq");
    // The sequence holds nothing but an interval and no stage object, so its id in this set is
    // what ties it to the stage.
    stage->RunningDotweenSeqIDSet.insert("stageSeq");
    eng::Ref<eng::Tween> seqRef = seq;
    ctrl->FTStage = stage;
    EXPECT_EQ(StageCtrl::Current(), stage);

    // The raw pointer cannot be asked whether its object still exists after the destruction; the
    // Ref can.
    eng::Ref<eng::GameObject> stageRef = stageGo;
    ctrl->EndFightStage();
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(ctrl->FTStage);
    EXPECT_EQ(StageCtrl::Current(), nullptr);
    EXPECT_FALSE(stageRef);
    EXPECT_FALSE(onThing && onThing->IsActive());
    EXPECT_FALSE(seqRef && seqRef->IsActive());
    EXPECT_TRUE(kept && kept->IsActive()) << "tweens outside the stage go on";
    ctrl->EndFightStage();  // no stage: harmless
}

TEST_F(RunLifecycleTest, ADamagedInterruptedRunIsSetAsideAndTheLoadingPanelCloses) {
    NormalModeCtrl::RegisterComponent();
    // The UI root given the two panels the restore uses, both closed.
    auto* canvas = UIGameCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    canvas->PanelLoading = eng::GameObject::Create("UIPanelLoading", canvas->gameObject())->AddComponent<UIPanel>();
    canvas->PanelCover = eng::GameObject::Create("UIPanelCover", canvas->gameObject())->AddComponent<UIPanelCover>();
    canvas->PanelLoading->ClosePanel();
    canvas->PanelCover->ClosePanel();

    // A stored run cut short on the device, then read fresh from it.
    GameInterruptSaveLoad::Save<int>("ModeBase_ChapterNo", 3);
    GameInterruptSaveLoad::SaveToFileNow();
    // With the cached copy gone, the load has to read the device file. Otherwise the intact cache
    // would answer and the damage would go unnoticed.
    eng::SaveFile::DeleteFile(GameInterruptSaveLoad::GetSaveSetting(-1).WithLocation(eng::SaveLocation::Cache));
    ASSERT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());
    const std::string name = GameInterruptSaveLoad::GetInterruptSaveFileName(-1);
    const std::string stored = Read(name);
    // Keeps the first half of the stored text, so the file exists but its content breaks off.
    Write(name, stored.substr(0, stored.size() / 2));

    LogCapture log(eng::LogLevel::Error);
    ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    // The loading panel opens within the call itself, while the restore and its failure come in
    // the frames stepped next.
    ASSERT_TRUE(canvas->PanelLoading->gameObject()->activeSelf());
    eng::Engine::StepFrames(3);

    EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Has("cannot be restored")) << log.Joined();
    EXPECT_FALSE(canvas->PanelLoading->gameObject()->activeSelf());
    EXPECT_TRUE(canvas->PanelCover->gameObject()->activeSelf());
    EXPECT_FALSE(ctrl->IsGamePlaying) << "no run is being played after a failed restore";
    // The damaged run must not be offered again, or each attempt to continue would fail in the
    // same way.
    EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
    int aside = 0;
    // rfind with position 0 matches at the start of the name only, so this counts the files
    // beginning with the save's name plus the damaged suffix.
    for (auto& entry : std::filesystem::directory_iterator(eng::SaveFile::FullPath(name).parent_path()))
        aside += entry.path().filename().string().rfind(name + ".damaged-", 0) == 0;
    EXPECT_EQ(aside, 1) << "the damaged file is kept, not deleted";
}
