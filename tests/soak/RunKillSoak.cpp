// The kill soak of whole runs: a run played by the run driver in a child process is killed hard
// (SIGKILL) at a frame the seed picks, or right after a step of the run's end reached the
// device; a second child starts the game again on the same save folder and checks what a player
// would find. The interrupted-run file is the last one stored before the kill, never an older or
// a damaged one; the profile, statistics and history files load without an error line; the
// title offers Continue exactly when the file holds a run to continue, and Continue plays on
// (a fight restored from its start, the reload counted); an end cut short by the kill is
// finished at the start, counted once, and leaves nothing to continue. Each failing case is
// printed with the command that replays it; the program exits non-zero when any failed.
//
//   run_kill_soak [--first S] [--runs N] [--seconds T]   seeds S, S+1, ... until N runs or T s
//   run_kill_soak --seed S --kill-at F                    one seed killed at frame F
//   run_kill_soak --seed S --kill-at-end-step K           one seed killed after end step K
//   run_kill_soak --whole 1 [--first S] [--runs N]       whole runs, no kill: each ends once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "support/RunDriver.h"
#include "support/SoakSupport.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Args {
    long long first = 1;
    long long runs = 20;
    long long seconds = 0;
    long long seed = -1;
    long long killAt = -1;
    long long killAtEndStep = -1;
    long long whole = 0;
};

// The characters a fresh profile may choose.
const std::vector<std::string>& Characters() {
    static const std::vector<std::string> all = {"Warrior_Hero", "Wizard_Fire"};
    return all;
}

run_driver::Options RunOptions(long long seed, const fs::path& saveDir) {
    run_driver::Options o;
    o.seed = static_cast<uint64_t>(seed);
    o.character = Characters()[static_cast<size_t>(seed) % Characters().size()];
    o.assets = CG_TEST_ASSETS;
    o.saveDir = saveDir;
    o.fewestFights = true;
    o.gameKeyDerivation = true;
    return o;
}

// The interrupted-run files of the folder, name and bytes, as one fingerprint ("" when none).
std::string FilesPrint(const fs::path& dir) {
    std::string print;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("InterruptGamePlay_", 0) != 0 || it->path().extension() != ".sav") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        uint64_t h = 1469598103934665603ull;
        for (unsigned char ch : bytes.str()) h = (h ^ ch) * 1099511628211ull;
        print += name + ":" + std::to_string(h) + ";";
    }
    return print;
}

// ---- the first child: plays and is killed ----
// Writes each new state of the interrupted-run files to `log`, one line per change ("-" for
// none), so the parent knows the last one stored before the kill.
int PlayAndDie(long long seed, long long killAt, long long killAtEndStep, const fs::path& saveDir,
               const fs::path& log) {
    std::string last = "\x01";
    std::ofstream out(log);
    auto note = [&] {
        std::string now = FilesPrint(saveDir);
        if (now == last) return;
        last = now;
        out << (now.empty() ? std::string("-") : now) << std::endl;
    };
    run_driver::Options o = RunOptions(seed, saveDir);
    o.onReset = [&] {
        eng::Engine::AddFrameHook(eng::FramePhase::EndOfFrame, [&, killAt] {
            note();
            if (killAt >= 0 && eng::Time::frameCount() >= killAt) kill(getpid(), SIGKILL);
        });
        if (killAtEndStep >= 0)
            EventManager::StartListening(GameInterruptSaveLoad::kRunEndStepStoredEvent,
                                         EventCallback(&note, "kill at the end step", [&, killAtEndStep] {
                                             note();
                                             auto s = GameInterruptSaveLoad::StoredRunEndStep();
                                             if (s && static_cast<int>(*s) == killAtEndStep) kill(getpid(), SIGKILL);
                                         }));
    };
    run_driver::Driver driver(o);
    std::string why;
    if (!driver.Boot(why) || !driver.StartRun(why)) {
        std::printf("  first start: %s\n", why.c_str());
        return soak::kFault;
    }
    const run_driver::Report r = driver.Play();
    note();
    std::printf("  the run was not killed: %s\n", r.Describe().c_str());
    return r.faults.empty() ? 0 : soak::kFault;
}

// ---- the second child: starts again and checks ----
int RestartAndCheck(long long seed, const fs::path& saveDir, const std::string& lastStored, bool wasKilled) {
    std::vector<std::string> faults;
    const std::string onDisk = FilesPrint(saveDir);
    if (wasKilled && onDisk != (lastStored == "-" ? std::string() : lastStored))
        faults.push_back("the interrupted-run file is not the last one stored before the kill (stored \"" + lastStored +
                         "\", found \"" + onDisk + "\")");
    run_driver::Options o = RunOptions(seed, saveDir);
    o.continueRun = true;
    // One fight after the restart shows the run goes on; the rest of it is the run test's.
    o.fightLimit = 1;
    run_driver::Driver driver(o);
    std::string why;
    if (!driver.Boot(why)) faults.push_back("the restart: " + why);
    GamePlayCtrl* gpc = driver.Ctrl();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    for (const std::string& e : driver.errorLines()) faults.push_back("an error line at the restart: " + e);
    if (faults.empty() && profile) {
        auto history = GamePlayHistory::Instance()->GetLatest10History();
        const int records = history ? static_cast<int>(history->size()) : 0;
        const int ends = profile->ProfileStat ? profile->ProfileStat->GetCharactorWinOrLoseAmt(o.character, true) +
                                                    profile->ProfileStat->GetCharactorWinOrLoseAmt(o.character, false)
                                              : 0;
        const bool offered = driver.ContinueOffered();
        if (offered != GameInterruptSaveLoad::HaveAnInterruptSave())
            faults.push_back(std::string("the title offers ") + (offered ? "Continue without" : "New Game over") +
                             " an interrupted run");
        std::printf("  restart: %s, %d records, %d ends\n", offered ? "Continue" : "New Game", records, ends);
        if (records > 1 || ends > 1 || records != ends)
            faults.push_back("the run's end was counted " + std::to_string(records) + " times in the history and " +
                             std::to_string(ends) + " times in the statistics");
        if (offered && records != 0) faults.push_back("a run whose end was counted is offered to continue");
        if (!offered && !onDisk.empty() && records == 0)
            faults.push_back("a stored run is neither offered to continue nor counted as ended");
        if (offered) {
            using Stat = GameAppData::EStatSaveKey;
            const int reloadsBefore = GameAppData::Instance()->GetStatCnt(Stat::InterruptContinueTimes);
            const bool inFight = GameInterruptSaveLoad::IsLastInterrupInFight();
            if (!driver.StartRun(why)) {
                faults.push_back("Continue: " + why);
            } else {
                const run_driver::Report r = driver.Play();
                std::printf("  continued: %s%s\n", r.Describe().c_str(), r.fightRestored ? " (fight restored)" : "");
                for (const auto& f : r.faults) faults.push_back("after Continue: " + f);
                if (GameAppData::Instance()->GetStatCnt(Stat::InterruptContinueTimes) != reloadsBefore + 1)
                    faults.push_back("the reload was not counted once");
                if (inFight && !r.fightRestored) faults.push_back("a run left in a fight came back without it");
                if (r.fightRestored && r.restoredRound > 1)
                    faults.push_back("the fight came back at round " + std::to_string(r.restoredRound) +
                                     ", not from its start");
                if (r.end == run_driver::Report::End::None) faults.push_back("the continued run did not go on");
            }
        }
    }
    for (const std::string& f : faults) std::printf("  fault: %s\n", f.c_str());
    return faults.empty() ? 0 : soak::kFault;
}

// ---- a whole run, no kill ----
// The run's end is written once: one record, the orbs the run earned, one win or loss, no file
// left to continue, New Game on the title.
int PlayWhole(long long seed, const fs::path& saveDir) {
    run_driver::Options o = RunOptions(seed, saveDir);
    o.takeResets = seed % 2 == 1;
    run_driver::Driver driver(o);
    std::string why;
    if (!driver.Boot(why) || !driver.StartRun(why)) {
        std::printf("  start: %s\n", why.c_str());
        return soak::kFault;
    }
    const run_driver::Report r = driver.Play();
    std::printf("  %s: %s\n", o.character.c_str(), r.Describe().c_str());
    std::vector<std::string> faults;
    const bool won = r.end == run_driver::Report::End::Ending;
    if (!won && r.end != run_driver::Report::End::Death) faults.push_back("the run reached no end");
    if (r.historyAdded != 1) faults.push_back(std::to_string(r.historyAdded) + " history records");
    if (r.orbsAdded != driver.Ctrl()->CalculateSoulOrbsToGet())
        faults.push_back("orbs up by " + std::to_string(r.orbsAdded) + ", not " +
                         std::to_string(driver.Ctrl()->CalculateSoulOrbsToGet()));
    if (r.winsAdded != (won ? 1 : 0) || r.lossesAdded != (won ? 0 : 1))
        faults.push_back(std::to_string(r.winsAdded) + " wins and " + std::to_string(r.lossesAdded) + " losses");
    if (r.interruptFileLeft) faults.push_back("the interrupted-run file is left");
    if (!r.titleShowsNewGame) faults.push_back("the title offers no New Game");
    // Content not built yet logs its error lines (an enemy whose prefab is missing): shown only.
    for (const std::string& e : driver.errorLines()) std::printf("  error line: %s\n", e.c_str());
    for (const std::string& f : faults) std::printf("  fault: %s\n", f.c_str());
    return faults.empty() && r.faults.empty() ? 0 : soak::kFault;
}

// A child's game is closed as the application closes it before the child exits, so what the
// leak checker sees at the exit is what the game left behind.
int Closed(int rc) {
    GameAPPGlobal::Clear();
    eng::Engine::Reset();
    return rc;
}

// A run killed or not is stopped after this much real time as a stall.
constexpr unsigned kChildSeconds = 1800;

// One case; "" when it passed, else what failed.
std::string OneCase(long long seed, long long killAt, long long killAtEndStep, bool whole) {
    const fs::path tmpl = MakeTempDir("cg-kill-soak");
    if (tmpl.empty()) return "no temporary folder";
    const fs::path saveDir = fs::path(tmpl) / "save";
    std::string what;
    if (whole) {
        what = soak::Failure(soak::InChild(kChildSeconds, [&] { return Closed(PlayWhole(seed, saveDir)); }), kChildSeconds);
    } else {
        const fs::path log = fs::path(tmpl) / "stored.log";
        const int first =
            soak::InChild(kChildSeconds, [&] { return Closed(PlayAndDie(seed, killAt, killAtEndStep, saveDir, log)); });
        std::string last = "-";
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) last = line;
        const bool killed = first >= 0 && WIFSIGNALED(first) && WTERMSIG(first) == SIGKILL;
        if (!killed) what = soak::Failure(first, kChildSeconds);
        if (!what.empty()) {
            what = "before the kill: " + what;
        } else {
            what = soak::Failure(
                soak::InChild(kChildSeconds, [&] { return Closed(RestartAndCheck(seed, saveDir, last, killed)); }),
                kChildSeconds);
            if (!what.empty()) what = "after the restart: " + what;
        }
    }
    // A failing case's save folder stays: the game opens it as it stands (same key derivation).
    std::error_code ec;
    if (what.empty())
        fs::remove_all(tmpl, ec);
    else
        what += "; save folder kept: " + saveDir.string();
    return what;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!soak::ReadArgs(argc, argv,
                        {{"--first", &a.first},
                         {"--runs", &a.runs},
                         {"--seconds", &a.seconds},
                         {"--seed", &a.seed},
                         {"--kill-at", &a.killAt},
                         {"--kill-at-end-step", &a.killAtEndStep},
                         {"--whole", &a.whole}})) {
        std::fprintf(stderr,
                     "usage: %s [--first S] [--runs N] [--seconds T] | --seed S (--kill-at F | --kill-at-end-step K)\n",
                     argv[0]);
        return 2;
    }
    struct Planned {
        long long seed, killAt, endStep;
    };
    auto plan = [](long long seed) {
        // Most kills land at a frame of the run's first stretch (the map's build, the first
        // nodes and fights); every fourth at a step of the run's end.
        std::mt19937_64 rng(static_cast<uint64_t>(seed) * 7919u);
        if (seed % 4 == 3) return Planned{seed, -1, static_cast<long long>(rng() % 3)};
        return Planned{seed, static_cast<long long>(200 + rng() % 6000), -1};
    };
    auto replay = [&](const Planned& p) {
        if (a.whole) return std::string(argv[0]) + " --whole 1 --first " + std::to_string(p.seed) + " --runs 1";
        return std::string(argv[0]) + " --seed " + std::to_string(p.seed) +
               (p.endStep >= 0 ? " --kill-at-end-step " + std::to_string(p.endStep)
                               : " --kill-at " + std::to_string(p.killAt));
    };
    std::vector<Planned> cases;
    if (a.seed >= 0) {
        Planned p = plan(a.seed);
        if (a.killAt >= 0) p = {a.seed, a.killAt, -1};
        if (a.killAtEndStep >= 0) p = {a.seed, -1, a.killAtEndStep};
        cases.push_back(p);
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> failed;
    long long played = 0;
    for (long long seed = a.first; a.seed >= 0 ? played < 1 : played < a.runs; ++seed) {
        if (a.seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(a.seconds)) break;
        const Planned p = a.seed >= 0 ? cases.front() : plan(seed);
        std::printf("%s\n", replay(p).c_str());
        const std::string what = OneCase(p.seed, p.killAt, p.endStep, a.whole != 0);
        ++played;
        if (!what.empty()) failed.push_back(what + "; replay: " + replay(p));
    }
    std::printf("%lld runs, %zu failed\n", played, failed.size());
    for (const std::string& f : failed) std::printf("FAILED %s\n", f.c_str());
    return failed.empty() ? 0 : 1;
}
