// The whole run through the interrupted-run store: the full save, the restore on the path map and
// inside a fight, faults during a full save, and giving a run up.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PersistenceFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FightComponents.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapComponents.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"
#include "support/LogCapture.h"
#include "support/RunApp.h"

namespace {

using Store = GameInterruptSaveLoad;

class InterruptRunTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        StartApp();
    }
    void TearDown() override {
        Store::SetBeforeWriteHook({});
        eng::SaveFile::SetBeforeRenameHook({});
        TestGameCtrl().ClearAll();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }
    // The application (again) after a restart: the game-wide controller, no run.
    void StartApp() { ctrl = StartRunApp(2718); }
    void RestartApp() {
        TestGameCtrl().ClearAll();
        Restart();
        StartApp();
    }

    // A run in chapter 1 on a path map of two nodes, visiting the fight node at (2, 3).
    GameSessionData* StartRun(const std::string& character = "Warrior_Hero") {
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, character);
        // The chapter's map is built (a cell a frame) and stored; each case starts from no
        // stored run.
        for (int i = 0; i < 300 && !ctrl->IsReadyToPlay; ++i) eng::Engine::StepFrames(1);
        // The map's full save lands a frame after it is asked for.
        eng::Engine::StepFrames(2);
        Store::JustDeleteSaveFile(-1);
        NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
        run->ChapterNo = 1;
        run->AppearedEnemyLastStage = {"W2"};
        MakeTwoNodeMap(run);
        GameSessionData* sess = ctrl->GetSessionData();
        sess->Money = 77;
        sess->PlayerCurrHP = 31;
        sess->SoulOrbsTemp = 40;
        return sess;
    }
    // A map of 3 x 4 cells read from the store: the start at (0, 0) finished, the fight at
    // (2, 3) open and being visited.
    static void MakeTwoNodeMap(NormalModeCtrl* run) {
        Store::Save("PathMap_xlen", 3);
        Store::Save("PathMap_ylen", 4);
        PathMapV3Ctrl::InterruptPMNodeData start{{0, 0}, true, true, true, false, {}, "PMN_Start"};
        PathMapV3Ctrl::InterruptPMNodeData fight{{2, 3}, true, true, false, true, {}, "PMN_Fight"};
        Store::Save("PathMap_Node_0_0", start);
        Store::Save("PathMap_Node_2_3", fight);
        Store::Save("PMN_0_0_visitCnt", 1);
        run->PathMapV3 = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")->GetComponent<PathMapV3Ctrl>();
        run->PathMapV3->LoadInterruptThings();
        run->PathMapV3->currVisitCrdnt = {2, 3};
        run->PathMapV3->NodeEnterCntDict = {{"PMN_Start", 1}, {"PMN_Fight", 1}};
    }
    static void HoldFight(PathMapV3Node* node, StageGenerator::StageGenerateData data) {
        dynamic_cast<PMN_FightBase&>(*node->Data).RestoreFight(StageGenParamDefine{}, data);
    }
    // All grass, the player at (3, 4).
    static StageGenerator::StageGenerateData GrassStage() {
        StageGenerator::StageGenerateData d;
        for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
            MapGenTileData t;
            t.Crdnt = c;
            t.FloorName = "GrassLand";
            if (c == Crdnt{3, 4}) t.OnFloorThingPath = "Player";
            d.TileDataList.push_back(t);
        }
        d.AwardType = "Normal";
        return d;
    }
    // The fight node holds its fight, the run is stored whole and the fight's start is then
    // written on top, as the fight does.
    void StoreRunInFight(StageGenerator::StageGenerateData data) {
        HoldFight(ctrl->ModeNormalCtrl->PathMapV3->GetCurrVisitingNode(), std::move(data));
        ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
        Store::Save("FTPMNCrdnt", Crdnt{2, 3});
        Store::SaveLastInterrupIsInFight(true);
        Store::Save<int>("FTStartSituation", static_cast<int>(StageKinds::EStartSituation::BeSurpriseAttack));
        Store::SaveToFileNow();
    }
    // Continue from the title in a new application run.
    void Continue() {
        RestartApp();
        ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
        eng::Engine::StepFrames(3);
    }
    // What the device holds, read in a new application run.
    int StoredMoney() {
        RestartApp();
        Store::CacheInterruptFile();
        return Store::Load<int>("Sess_Money", -1);
    }
    PathMapV3Ctrl* PathMap() { return ctrl->ModeNormalCtrl ? ctrl->ModeNormalCtrl->PathMapV3.Get() : nullptr; }

    GamePlayCtrl* ctrl = nullptr;
};

TEST_F(InterruptRunTest, AFullSaveOutsideAPlayingRunWritesNothing) {
    EXPECT_FALSE(Store::SaveInterruptGamePlay()) << "no run controller";
    StartRun();
    ctrl->IsGamePlaying = false;
    LogCapture log;
    EXPECT_FALSE(Store::SaveInterruptGamePlay());
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(log.Has("SaveInterruptGamePlay but game is not playing"));
    EXPECT_FALSE(Store::HaveAnInterruptSave());
    EXPECT_EQ(Store::Load<int>("Sess_Money", -1), -1);
}

TEST_F(InterruptRunTest, TheFullSaveStoresOneFrameLaterAndDropsKeysOnlyPartialWritesSet) {
    StartRun();
    Store::SaveLastInterrupIsInFight(true);
    Store::Save<int>("FT_RoundNum", 4);
    Store::SaveToFileNow();
    ASSERT_TRUE(Store::SaveInterruptGamePlay());
    EXPECT_EQ(Store::Load<int>("FT_RoundNum", 0), 4) << "nothing happens in the frame it is asked";
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(Store::IsLastInterrupInFight());
    EXPECT_EQ(Store::Load<int>("FT_RoundNum", 0), 0);
    EXPECT_EQ(StoredMoney(), 77);
    EXPECT_EQ(Store::Load<int>("FT_RoundNum", 0), 0);
}

// A part a screen stores while the run plays (the forge's offer), before the run's first full
// save, would make a file of that part alone, offered to continue and unreadable: it waits for
// the full save, which writes it with the rest; after it, parts are stored at once.
TEST_F(InterruptRunTest, APartStoredBeforeTheRunsFirstFullSaveWaitsForIt) {
    GameSessionData* sess = StartRun();
    using Strings = std::vector<std::string>;
    sess->InterruptLAFragResults = {"la_first"};
    sess->SaveInterruptKeys(sess->InterruptLAFragResults);
    Store::SaveToFileNow();
    EXPECT_FALSE(Store::HaveAnInterruptSave());
    ASSERT_TRUE(Store::SaveInterruptGamePlay());
    eng::Engine::StepFrames(2);
    ASSERT_TRUE(Store::HaveAnInterruptSave());
    sess->InterruptLAFragResults = {"la_second"};
    sess->SaveInterruptKeys(sess->InterruptLAFragResults);
    Store::SaveToFileNow();
    EXPECT_EQ(StoredMoney(), 77);
    EXPECT_EQ(Store::Load("Sess_InterruptLAFragResults", Strings{}), Strings{"la_second"});
    EXPECT_EQ(Store::Load<std::string>("Sess_CharactorNameKey", ""), "Warrior_Hero");
}

TEST_F(InterruptRunTest, ARunOnThePathMapComesBackWithoutCountingARestore) {
    StartRun();
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    Continue();
    ASSERT_TRUE(ctrl->IsGamePlaying);
    GameSessionData* sess = ctrl->GetSessionData();
    ASSERT_NE(sess, nullptr);
    EXPECT_EQ(sess->CharactorNameKey, "Warrior_Hero");
    EXPECT_EQ(sess->Money, 77);
    EXPECT_EQ(sess->PlayerCurrHP, 31);
    EXPECT_EQ(ctrl->ModeNormalCtrl->ChapterNo, 1);
    EXPECT_EQ(ctrl->ModeNormalCtrl->AppearedEnemyLastStage, std::set<std::string>{"W2"});
    ASSERT_NE(PathMap(), nullptr);
    ASSERT_NE(PathMap()->GetNode({2, 3}), nullptr);
    EXPECT_EQ(PathMap()->GetNode({2, 3})->Data->visitCnt, 0);
    EXPECT_TRUE(PathMap()->GetNode({2, 3})->CanVisit);
    EXPECT_EQ(PathMap()->NodeEnterCntDict,
              (std::vector<std::pair<std::string, int>>{{"PMN_Start", 1}, {"PMN_Fight", 1}}));
    EXPECT_EQ(ctrl->FTStage.Get(), nullptr);
    EXPECT_EQ(sess->InSessStat.FTLoadInterruptCount, 0);
    EXPECT_EQ(Store::Load<int>("FTLoadTimesAt_1_2_3", 0), 0);
}

TEST_F(InterruptRunTest, EachRestoreOfAFightRebuildsItsStageAndCountsIt) {
    StartRun();
    StoreRunInFight(GrassStage());
    for (int restore = 1; restore <= 2; ++restore) {
        Continue();
        StageCtrl* stage = ctrl->FTStage.Get();
        ASSERT_NE(stage, nullptr) << restore;
        ASSERT_NE(stage->MapCtrl.Get(), nullptr);
        EXPECT_NE(stage->MapCtrl->GetFloorGOByCrdnt({7, 7}), nullptr) << "the grid is built from the saved stage";
        EXPECT_EQ(stage->StartSituation, StageKinds::EStartSituation::BeSurpriseAttack);
        EXPECT_EQ(stage->AwardType, "Normal");
        EXPECT_NE(stage->UsingFightConf.Get(), nullptr) << "looked up again from the saved parameters";
        EXPECT_FALSE(PathMap()->gameObject()->activeSelf());
        ASSERT_NE(FightSceneSwitcherCircle::Existing(), nullptr);
        EXPECT_TRUE(FightSceneSwitcherCircle::Existing()->IsRunning()) << "the screen opens onto the fight";
        EXPECT_TRUE(FightSceneSwitcherCircle::Existing()->TheMask->activeSelf());

        // The node's counts live in memory until the next full save; the restore counters are
        // stored at once.
        EXPECT_EQ(PathMap()->GetCurrVisitingNode()->Data->visitCnt, 1);
        EXPECT_EQ(PathMap()->NodeEnterCntDict[1], (std::pair<std::string, int>{"PMN_Fight", 2}));
        EXPECT_EQ(ctrl->GetSessionData()->InSessStat.FTLoadInterruptCount, restore);
        // Counted on the device too, so the next restore goes on from here.
        EXPECT_EQ(Store::Load<int>("FTLoadTimesAt_1_2_3", 0), restore);
        EXPECT_EQ(ctrl->GetSessionData()->Money, 77);
        EXPECT_EQ(ctrl->GetSessionData()->CharactorNameKey, "Warrior_Hero");
    }
    // The restored node holds its fight again: a full save in the fight keeps the stage.
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    EXPECT_EQ(Store::Load<StageGenerator::StageGenerateData>("FTGenData", {}).TileDataList.size(), 64u);
    EXPECT_FALSE(Store::IsLastInterrupInFight());
}

// The fight node that opens a stage it is given, as a node opens the stage it generated.
class GivenStageFight : public PMN_Fight {
public:
    bool Open(StageGenerator::StageGenerateData data) {
        genParams = StageGenParamDefine{};
        return StartGeneratedFight(std::move(data), StageKinds::EStartSituation::Normal);
    }
};

// The things on each cell, by name without the pool's number, the player's cell among them.
std::map<std::pair<int, int>, std::multiset<std::string>> Board() {
    std::map<std::pair<int, int>, std::multiset<std::string>> out;
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    StageCtrl* stage = gpc ? gpc->FTStage.Get() : nullptr;
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return out;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (const auto* things = map->GetOnFloorThingsByCrdnt(c))
            for (OnFloorThing* t : *things) {
                if (!t || t->IsDestroying()) continue;
                std::string name = t->gameObject()->name();
                if (const size_t cut = name.find_last_of('_');
                    cut != std::string::npos && name.find_first_not_of("0123456789", cut + 1) == std::string::npos)
                    name.resize(cut);
                out[{c.x, c.y}].insert(name);
            }
    return out;
}

int CountOf(const std::map<std::pair<int, int>, std::multiset<std::string>>& board, const std::string& name) {
    int n = 0;
    for (const auto& [cell, names] : board) n += static_cast<int>(names.count(name));
    return n;
}

// A fight continued from its start is the fight its first play had: what the start places at
// random stands again where it stood, from the board's build to the artifacts told the stage is
// ready, and the player stands on the start cell it took.
TEST_F(InterruptRunTest, AFightContinuedFromItsStartHasTheBoardOfItsFirstPlay) {
    const std::string traps = "Prefabs/OnMapThings/Comm/Traps/";
    const std::string skeleton = "Prefabs/Enemies/Enemy002_Skeleton";
    struct Case {
        const char* name;
        std::vector<std::pair<Crdnt, std::string>> things;
        const char* placed;  // what the start places, by name
        int atLeast;
        const char* artifact = nullptr;  // held by the run
    };
    const std::vector<Case> cases = {
        {"a sand portal places its exit far away", {{{3, 3}, traps + "Trap_SandPortal"}}, "TrapPortalExit", 1},
        {"a sand hole digs a neighbour", {{{4, 4}, traps + "Trap_SandHole"}}, "Trap_SandHole", 2},
        {"the sand bug lays its moving sands", {{{4, 3}, traps + "Trap_BigSandBug"}}, "Trap_MoveSand", 1},
        {"enemies far apart are brought together",
         {{{0, 7}, skeleton}, {{1, 0}, skeleton}, {{3, 3}, skeleton}},
         "Enemy002_Skeleton",
         4},
        // Its picks come after the continued fight's player has taken the saved start cell.
        {"the spirits' artifact plants spirits on empty cells", {}, "LightningSpirit", 2, "la_c2B_spiritStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartApp();
        GameSessionData* sess = StartRun(c.artifact ? "Wizard_Lightning" : "Warrior_Hero");
        if (c.artifact) {
            RegisterArtifactDealerTables();  // as the boot does
            sess->LAInventory->AddLegendArtifact(c.artifact);
        }
        StageGenerator::StageGenerateData stage = GrassStage();
        for (MapGenTileData& t : stage.TileDataList) {
            // An enemy far off, so the fight goes on.
            if (t.Crdnt == Crdnt{7, 7}) t.OnFloorThingPath = skeleton;
            for (const auto& [at, path] : c.things)
                if (t.Crdnt == at) t.OnFloorThingPath = path;
        }
        PathMapV3Node* node = PathMap()->GetCurrVisitingNode();
        auto fight = std::make_shared<GivenStageFight>();
        fight->BelongTo = node;
        fight->Crdnt = node->Data->Crdnt;
        node->Data = fight;
        // Stored on the map first, as a run is before any node opens.
        ASSERT_TRUE(Store::StoreWholeRun(*ctrl->ModeNormalCtrl));
        ASSERT_TRUE(fight->Open(stage));

        Player* player = dynamic_cast<Player*>(ctrl->FTStage->PlayerRuntime.Get());
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < 300 && !player->startPosPlaceHLSCtrl; ++i) eng::Engine::StepFrames(1);
        ASSERT_TRUE(player->startPosPlaceHLSCtrl);
        // Some frames pass before the tap, as they do for a player.
        eng::Engine::StepFrames(40);
        const auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
        ASSERT_FALSE(starts.empty());
        HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.back().Crdnt);
        ASSERT_NE(start, nullptr);
        for (int i = 0; i < 400 && !player->HasSetStartPos(); ++i) {
            start->OnClick(start);
            eng::Engine::StepFrames(1);
        }
        ASSERT_TRUE(player->HasSetStartPos());
        eng::Engine::StepFrames(120);
        const auto first = Board();
        ASSERT_GE(CountOf(first, c.placed), c.atLeast);

        Continue();
        ASSERT_NE(ctrl->FTStage.Get(), nullptr);
        player = dynamic_cast<Player*>(ctrl->FTStage->PlayerRuntime.Get());
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->HasSetStartPos()) << "the saved start cell is taken again";
        eng::Engine::StepFrames(120);
        EXPECT_EQ(Board(), first);
    }
}

TEST_F(InterruptRunTest, AFightWithoutAUsableStageIsGeneratedAgainOrResumedOnThePathMap) {
    struct Case {
        const char* name;
        bool dropTile;    // one cell short, else the stage is stored as null
        bool keepParams;  // else the generation parameters are gone too
        bool expectFight;
    } cases[] = {
        {"a cell short", true, true, true}, {"null", false, true, true}, {"no parameters", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSaveDir(c.name);
        RestartApp();
        StartRun();
        StoreRunInFight(GrassStage());
        if (c.dropTile) {
            auto d = GrassStage();
            d.TileDataList.pop_back();
            Store::Save("FTGenData", d);
        } else {
            Store::Save("FTGenData", nullptr);
        }
        if (!c.keepParams) Store::DeleteKey("FTGenParams");
        Store::SaveToFileNow();

        RestartApp();
        LogCapture log(eng::LogLevel::Warning);
        ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
        eng::Engine::StepFrames(3);
        EXPECT_EQ(log.Count("the saved fight's stage is missing or unusable"), 1) << log.Joined();
        EXPECT_EQ(log.Count("cannot be restored"), 0) << log.Joined();
        ASSERT_TRUE(ctrl->IsGamePlaying);
        EXPECT_EQ(ctrl->GetSessionData()->Money, 77);
        if (c.expectFight) {
            ASSERT_NE(ctrl->FTStage.Get(), nullptr);
            int floors = 0;
            for (Crdnt cell : GridMapUtils::GetFullMapCrdnts())
                floors += ctrl->FTStage->MapCtrl->GetFloorGOByCrdnt(cell) != nullptr;
            EXPECT_EQ(floors, 64) << "a whole new stage";
            EXPECT_EQ(ctrl->GetSessionData()->InSessStat.FTLoadInterruptCount, 1);
        } else {
            EXPECT_EQ(log.Count("resumes on the path map"), 1) << log.Joined();
            EXPECT_EQ(ctrl->FTStage.Get(), nullptr);
            EXPECT_TRUE(PathMap()->gameObject()->activeSelf());
            EXPECT_EQ(ctrl->GetSessionData()->InSessStat.FTLoadInterruptCount, 0);
        }
    }
}

// Whose keys a key belongs to, by its prefix.
std::string OwnerOf(const std::string& key) {
    const std::pair<const char*, const char*> owners[] = {{"ModeBase_", "the run controller"},
                                                          {"SoulOrbsProduce_", "the soul-orb budget"},
                                                          {"Sess_", "the run state"},
                                                          {"CardBackpack_", "the run deck"},
                                                          {"LAInventory_", "the artifacts"},
                                                          {"ItemBP_", "the item slots"},
                                                          {"PathMap_", "the path map"},
                                                          {"PMN_", "the path map"},
                                                          {"FTGen", "the path map"}};
    for (auto& [prefix, owner] : owners)
        if (key.rfind(prefix, 0) == 0) return owner;
    return "";
}

TEST_F(InterruptRunTest, AFaultAtAnyWriteOfAFullSaveKeepsTheStoredRun) {
    GameSessionData* sess = StartRun();
    PathMapV3Node* node = PathMap()->GetCurrVisitingNode();
    HoldFight(node, GrassStage());
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    std::vector<std::string> keys;
    Store::SetBeforeWriteHook([&](const std::string& key) { keys.push_back(key); });
    sess->Money = 78;
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    Store::SetBeforeWriteHook({});
    ASSERT_GT(keys.size(), 40u);
    EXPECT_EQ(keys.back(), "AppVer");

    for (size_t at = 0; at < keys.size(); ++at) {
        SCOPED_TRACE(keys[at]);
        sess->Money = 77;
        ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
        sess->Money = 99;
        size_t n = 0;
        Store::SetBeforeWriteHook([&](const std::string&) {
            if (n++ == at) throw std::runtime_error("write fault");
        });
        LogCapture log(eng::LogLevel::Warning);
        EXPECT_FALSE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
        Store::SetBeforeWriteHook({});
        ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
        const std::string& line = log.lines[0].second;
        if (keys[at] == "AppVer") {
            EXPECT_NE(line.find("InterruptFileSave Failed! "), std::string::npos) << line;
        } else {
            EXPECT_EQ(log.lines[0].first, eng::LogLevel::Error);
            EXPECT_NE(line.find("SaveInterruptGamePlay: " + OwnerOf(keys[at]) + " could not"), std::string::npos)
                << line;
            EXPECT_EQ(Store::Load<int>("Sess_Money", -1), 77) << "the cached copy is the stored run again";
        }
        EXPECT_EQ(Store::Load<int>("ModeBase_ChapterNo", -1), 1);
    }

    // A partial write after a failed full save goes on top of the stored run.
    sess->Money = 99;
    Store::SetBeforeWriteHook([](const std::string& key) {
        if (key == "CardBackpack_cardSaveList") throw std::runtime_error("write fault");
    });
    EXPECT_FALSE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    Store::SetBeforeWriteHook({});
    Store::Save<int>("Sess_UsableResetAmt", 3);
    Store::SaveToFileNow();
    EXPECT_EQ(StoredMoney(), 77);
    EXPECT_EQ(Store::Load<int>("Sess_UsableResetAmt", 0), 3);
    EXPECT_NE(Store::Load<nlohmann::json>("FTGenData", nullptr), nullptr);
}

TEST_F(InterruptRunTest, AStopBeforeTheRenameLeavesThePreviousRunAndAFinishedOneTheNew) {
    GameSessionData* sess = StartRun();
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    sess->Money = 99;
    // The application dies after the temporary file is written: nothing after it runs.
    eng::SaveFile::SetBeforeRenameHook([](const std::filesystem::path&) { throw eng::SaveFileError("killed"); });
    EXPECT_FALSE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    eng::SaveFile::SetBeforeRenameHook({});
    EXPECT_EQ(FilesStartingWith(Store::GetInterruptSaveFileName(-1) + ".tmp-").size(), 1u) << "the new run, unnamed";
    Continue();
    ASSERT_NE(ctrl->GetSessionData(), nullptr);
    EXPECT_EQ(ctrl->GetSessionData()->Money, 77);

    ctrl->GetSessionData()->Money = 99;
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    Continue();
    ASSERT_NE(ctrl->GetSessionData(), nullptr);
    EXPECT_EQ(ctrl->GetSessionData()->Money, 99);
}

TEST_F(InterruptRunTest, GivingUpCountsADefeatWithTheSavedTimeAndOrbs) {
    struct Case {
        const char* name;
        bool loaded;     // given up from the pause menu, else from the title after a restart
        bool withState;  // the file holds the run state
    } cases[] = {{"pause menu", true, true}, {"title", false, true}, {"title, no run state", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSaveDir(c.name);
        RestartApp();
        StartRun();
        if (c.withState) {
            ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
        } else {
            // A file of a few keys only (left by an older game: a playing run stores no part
            // before its first full save).
            ctrl->IsGamePlaying = false;
            Store::Save<int>("Sess_SoulOrbsTemp", 40);
        }
        Store::Save<float>("Sess_Duration", 125.75f);
        Store::SaveToFileNow();
        ctrl->IsGamePlaying = true;
        if (!c.loaded) RestartApp();
        GameProfileData* profile = ctrl->GetProfileData();
        const int deaths = profile->GetDeathCount();
        const int time = profile->GetGamePlayDuration();
        const int orbs = profile->SoulOrbsAmt;
        auto history = GamePlayHistory::Instance()->GetLatest10History();
        const size_t records = history ? history->size() : 0;

        LogCapture log;
        Store::KillInterruptSave();
        EXPECT_EQ(profile->GetDeathCount(), deaths + 1);
        // A loaded run's time is counted by the pause panel that gives it up, not again here.
        EXPECT_EQ(profile->GetGamePlayDuration(), time + (c.loaded ? 0 : 125));
        EXPECT_EQ(profile->SoulOrbsAmt, orbs + 40);
        EXPECT_TRUE(log.Has("中断存档销毁，补充魂球=40")) << log.Joined();
        history = GamePlayHistory::Instance()->GetLatest10History();
        const size_t after = history ? history->size() : 0;
        if (c.withState) {
            ASSERT_EQ(after, records + 1);
            EXPECT_FALSE(history->back().IsWin);
        } else {
            EXPECT_EQ(after, records);
            EXPECT_EQ(log.Count("no history record"), 1) << log.Joined();
        }
        EXPECT_FALSE(Store::HaveAnInterruptSave());
        EXPECT_EQ(Store::Load<int>("Sess_Money", -1), -1) << "the cached copy is gone too";
    }
}

}  // namespace
