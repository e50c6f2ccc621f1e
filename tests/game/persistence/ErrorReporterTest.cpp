/*
 * Checks what the error reporter does with log lines: which it keeps, when it shows its tip and
 * writes a crash file, and what it puts into the report form. Tests log through eng::Log and then
 * look at the component's fields, the UI objects and the save folder. Uploads go to a replaced
 * PostForm that records each form and hands back a request that the test finishes itself. The
 * report address and several hooks are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PersistenceFixture.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/ErrorReporter.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "support/GameCtrlTap.h"
#include "support/CurrentFight.h"
#include "game/run/GameSessionData.h"

namespace {

class ErrorReporterTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        eng::SceneManager::RegisterScene("Main", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Main");
        auto* go = eng::GameObject::Create("ErrorReporter");
        tip = eng::GameObject::Create("SorryTip", go);
        tip->SetActive(false);
        auto* txtGo = eng::GameObject::Create("TxtLogInfo", go);
        txtGo->AddComponent<eng::RectTransform>();
        txt = txtGo->AddComponent<eng::Text>();
        confirm = eng::GameObject::Create("Confirm", go);
        confirm->SetActive(false);
        reportBtn = eng::GameObject::Create("ReportBtn", go);
        // Fields as a scene template sets them, before the component starts.
        go->SetActive(false);
        rep = go->AddComponent<ErrorReporter>();
        rep->TxtLogInfo = txt;
        rep->GOSorryErrorTip = tip;
        rep->GOConfirmKillInterrupt = confirm;
        rep->GOReportBtn = reportBtn;
        // Activating the object lets the component start, and by now its four fields are filled.
        go->SetActive(true);
        ErrorReporter::ReportServer().clear();
        // Nothing leaves the machine: the form is copied for later checks, and the request stays
        // pending until a test ends it. Both lists grow together, so posts[1] belongs to
        // requests[1].
        ErrorReporter::PostForm = [this](const std::string& url, const eng::HttpForm& form) {
            posts.push_back({url, form});
            auto r = eng::Http::MakeUnsentRequest(url);
            requests.push_back(r);
            return r;
        };
    }
    // The replaced PostForm captures this fixture, and the hooks of the play info test refer to
    // its local variables. Both are static and would outlive what they point to, so they are
    // dropped before the base class tears down.
    void TearDown() override {
        ErrorReporter::PostForm = {};
        ErrorReporter::ReportServer().clear();
        TestGameCtrl().ClearAll();
        MakeFightCurrent(nullptr);
        PersistenceTest::TearDown();
    }

    std::vector<std::string> CrashFiles() const {
        std::vector<std::string> out;
        // directory_iterator throws on a folder that does not exist, and a test that writes no
        // file may never have created one.
        if (!std::filesystem::exists(saveDir)) return out;
        for (auto& e : std::filesystem::directory_iterator(saveDir))
            if (e.path().extension() == ".crash") out.push_back(e.path().filename().string());
        return out;
    }
    // Handy for lookups by name, but the map sorts the fields and keeps the last of two with the
    // same name. Order has to be checked on form.fields() itself.
    static std::map<std::string, std::string> Fields(const eng::HttpForm& form) {
        std::map<std::string, std::string> out;
        for (auto& [k, v] : form.fields()) out[k] = v;
        return out;
    }
    // The routine runs up to its first wait inside this call, which is why tests can look at posts
    // without stepping a frame.
    void StartUpload() { uploadRun = rep->StartRoutine(rep->Upload()); }

    ErrorReporter* rep = nullptr;
    eng::GameObject* tip = nullptr;
    eng::GameObject* confirm = nullptr;
    eng::GameObject* reportBtn = nullptr;
    eng::Text* txt = nullptr;
    std::vector<std::pair<std::string, eng::HttpForm>> posts;
    std::vector<eng::HttpRequestPtr> requests;
    eng::RoutineHandle uploadRun;
};

}  // namespace

TEST_F(ErrorReporterTest, AtCreationTheTextAndReportButtonAreHidden) {
    EXPECT_FALSE(txt->gameObject()->activeSelf());
    EXPECT_FALSE(reportBtn->activeSelf());
}

TEST_F(ErrorReporterTest, KeepsTheLastTwentyPlainLinesAndTheFormStartsWithTheSixth) {
    for (int i = 1; i <= 25; ++i) eng::Log::Info("line " + std::to_string(i));
    eng::Log::Warning("a warning is not kept");
    ASSERT_EQ(rep->logQueue.size(), 20u);
    EXPECT_EQ(rep->logQueue.front(), "line 6");
    EXPECT_EQ(rep->logQueue.back(), "line 25");
    std::string log = Fields(rep->BuildReportForm())["context_log"];
    std::string expect = "ver=" + eng::Application::version() + "\n";
    for (int i = 6; i <= 25; ++i) expect += "line " + std::to_string(i) + ";\n";
    EXPECT_EQ(log, expect);
    // The warning stays out of the queue, yet it is still recorded as the latest log type.
    EXPECT_EQ(rep->logType, eng::LogLevel::Warning);
}

TEST_F(ErrorReporterTest, AnInputLayerLineIsIgnoredEvenAtErrorLevel) {
    // At error level such a line would otherwise bring up the tip and use up the one crash file of
    // the run.
    eng::Log::Error("RI.Hid device lost");
    EXPECT_TRUE(rep->message.empty());
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(CrashFiles().empty());
    eng::Log::Info("RI.Hid chatter");
    EXPECT_TRUE(rep->logQueue.empty());
}

TEST_F(ErrorReporterTest, OnlyTheFirstErrorOfARunReachesAFileTheTextShowsTheLatest) {
    eng::Log::Error("first failure", "at A");
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(rep->message, "[ERROR] condition=first failure, stackTrace=at A");
    // The second error replaces the text on screen, but the crash file below still holds the
    // first.
    eng::Log::Exception("second failure", "at B");
    EXPECT_EQ(txt->text, "[EXCEPTION] condition=second failure, stackTrace=at B");
    EXPECT_TRUE(tip->activeSelf());
    auto files = CrashFiles();
    ASSERT_EQ(files.size(), 1u);
    // The name is a time stamp that changes with each run, so only its length is compared: 8 + 1 +
    // 6 digits and separator plus 6 for the extension, 21 in all.
    EXPECT_EQ(files[0].size(), std::string("yyyyMMdd_HHmmss.crash").size());
    EXPECT_EQ(Read(files[0]), "[ERROR] condition=first failure, stackTrace=at A");
    EXPECT_TRUE(rep->hasWroteReport);
}

TEST_F(ErrorReporterTest, AnErrorWhileQuittingWritesNoFile) {
    eng::Application::Quit();
    eng::Log::Error("failure on the way out");
    // Quitting holds back the crash file only; the tip is still shown.
    EXPECT_TRUE(rep->isQuiting);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(CrashFiles().empty());
}

TEST_F(ErrorReporterTest, ACrashFileThatCannotBeWrittenChangesNothingElse) {
    // The save folder is a plain file, so no file can be made in it.
    WriteAll(dir / "blocked", "x");
    eng::Application::SetSaveDir(dir / "blocked");
    eng::Log::Error("failure");
    // The flag is set only by a successful write, and the failure must not keep the tip, the text
    // or later log lines from working.
    EXPECT_FALSE(rep->hasWroteReport);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(txt->text, "[ERROR] condition=failure, stackTrace=");
    eng::Log::Info("the log goes on");
    EXPECT_EQ(rep->logQueue.back(), "the log goes on");
}

TEST_F(ErrorReporterTest, ErrorDescKeepsTheLastErrorAfterLaterLinesWhileMessageIsCleared) {
    eng::Log::Error("broken", "trace");
    eng::Log::Info("later");
    // A plain line clears message, so the form has to take its error from a separate copy that
    // later lines leave alone.
    EXPECT_TRUE(rep->message.empty());
    EXPECT_EQ(Fields(rep->BuildReportForm())["error_desc"], "[ERROR] condition=broken, stackTrace=trace");
}

TEST_F(ErrorReporterTest, PlayInfoFollowsWhereThePlayerIs) {
    // Without a run in progress there is nothing to describe, and the text is empty.
    EXPECT_EQ(ErrorReporter::BuildPlayInfo(), "");

    GameSessionData sess;
    sess.CharactorNameKey = "Warrior_Hero";
    sess.Money = 12;
    sess.PlayerCurrHP = 30;
    sess.PlayerMaxHP = 50;
    sess.SoulOrbsTemp = 4;
    sess.LAFragAmount = 2;
    sess.LAFragExchangeLevel = 1;
    sess.LAInventory = std::make_shared<LegendArtifactInventory>();
    // The three entries are left empty: LACnt counts the list and does not look into it. The same
    // goes for the ten cards and cardCnt.
    sess.LAInventory->LAList.resize(3);
    sess.CardBackpack = std::make_shared<CardBackpackV3>();
    sess.CardBackpack->allCards.resize(10);
    // The hooks below capture this pointer by reference, so assigning it later puts the player
    // into a fight without setting any hook again.
    StageCtrl* stage = nullptr;
    TestGameCtrl().HasRunController = [] { return true; };
    TestGameCtrl().GetChapterNo = [] { return 2; };
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    TestGameCtrl().HasFightStage = [&] { return stage != nullptr; };
    MakeFightCurrent([&] { return stage; });
    const std::string onMap =
        "chapter=2;char=Warrior_Hero; money=12; hp=30/50; SOT=4; LACnt=3; LAFrag=2; LAFragExLv=1; cardCnt=10; "
        "isInFight=";
    EXPECT_EQ(ErrorReporter::BuildPlayInfo(), onMap + "False");

    auto* stageGo = eng::GameObject::Create("FTStageCtrl");
    stage = stageGo->AddComponent<StageCtrl>();
    // The enemies are created under this object, which is where the play info finds them.
    stage->OnFloorThingRuntimeParent = eng::GameObject::Create("Things", stageGo);
    // "Dead" has 0 HP and must be missing from the list. A comma follows each name, so the text
    // ends in "Slime,".
    for (auto [key, hp] : std::vector<std::pair<std::string, int>>{{"Goblin", 5}, {"Dead", 0}, {"Slime", 3}}) {
        auto* e = eng::GameObject::Create(key, stage->OnFloorThingRuntimeParent.Get())->AddComponent<Enemy>();
        e->NameKey = key;
        e->HPCurr = hp;
    }
    EXPECT_EQ(ErrorReporter::BuildPlayInfo(), onMap + "True; Enemies=Goblin,Slime,");
}

TEST_F(ErrorReporterTest, TheFormHasItsFieldsInOrderWithTheHomeFolderHidden) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    std::string h = home;
    eng::Log::Info("opened " + h + "/save/APP.sav");
    // The second path merely begins with the same characters: with a home of /home/u it would be
    // /home/ux/other. It is a different folder and stays as it is, while the first becomes
    // ~/save/x.
    eng::Log::Error("cannot read " + h + "/save/x and " + h + "x/other");
    auto form = rep->BuildReportForm();
    std::vector<std::string> names;
    for (auto& [k, v] : form.fields()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"clientId", "version", "localtion", "language", "context_log",
                                               "context_play_info", "error_desc"}));
    auto f = Fields(form);
    EXPECT_EQ(f["clientId"], eng::Application::deviceUniqueIdentifier());
    EXPECT_EQ(f["version"], "mobile_" + eng::Application::version());
    EXPECT_EQ(f["localtion"], "uncollect");
    EXPECT_NE(f["context_log"].find("opened ~/save/APP.sav;"), std::string::npos);
    EXPECT_EQ(f["error_desc"], "[ERROR] condition=cannot read ~/save/x and " + h + "x/other, stackTrace=");
}

TEST_F(ErrorReporterTest, NothingIsSentWithoutAnAddressOrOverPlainHttp) {
    // SetUp has cleared the address, so this upload ends with a log line before anything is
    // posted.
    StartUpload();
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "no report server address"), 1);
    ErrorReporter::ReportServer() = "http://reports.example";
    StartUpload();
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "not https"), 1);
    // A refused upload must not count as running, or it would block the next one.
    EXPECT_FALSE(rep->IsUploading());
}

TEST_F(ErrorReporterTest, OneUploadAtATimeNeverRetriedAndItsOutcomeLogged) {
    ErrorReporter::ReportServer() = "https://reports.example";
    StartUpload();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, "https://reports.example/quillbrook/public/index.php/errorreport");
    EXPECT_TRUE(rep->IsUploading());
    // The first request is still pending, so this start is turned away with a log line and posts
    // nothing.
    StartUpload();
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "already running"), 1);

    eng::Http::FinishUnsentRequest(requests[0], "timed out", 0);
    // The routine notices the finished request only when frames pass, and IsUploading stays true
    // until then.
    eng::Engine::StepFrames(3);
    EXPECT_FALSE(rep->IsUploading());
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "upload error:timed out"), 1);
    eng::Engine::StepFrames(30);
    EXPECT_EQ(posts.size(), 1u);  // never retried

    // A failed upload is not repeated by itself, but it leaves the way free for a new one.
    StartUpload();
    ASSERT_EQ(posts.size(), 2u);
    eng::Http::FinishUnsentRequest(requests[1], "", 200);
    eng::Engine::StepFrames(3);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "Form upload complete!"), 1);
}

TEST_F(ErrorReporterTest, DeleteRunAndQuitRemovesTheInterruptedRunOfTheSlot) {
    // This puts a real interrupted run on disk; without it the checks after the deletion would
    // pass with nothing deleted.
    GameInterruptSaveLoad::CacheInterruptFile();
    GameInterruptSaveLoad::SaveToFileNow();
    ASSERT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());
    rep->ShowConfirmKillInterrupt();
    EXPECT_TRUE(confirm->activeSelf());
    rep->HideShowConfirmKillInterrupt();
    EXPECT_FALSE(confirm->activeSelf());
    // The panel is hidden again by now, so the call does not depend on it being open. It deletes
    // the saved run and asks the application to quit.
    rep->KillInterruptAndQuit();
    EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
    EXPECT_FALSE(Exists(GameInterruptSaveLoad::GetInterruptSaveFileName(-1)));
    EXPECT_TRUE(eng::Application::isQuitting());
}
