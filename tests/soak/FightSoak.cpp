// The soak of whole fights: one chapter-one fight per seed, played by the fight driver, each in
// a child process of its own so a crash, a sanitizer report or a leak found at its exit names
// its seed. The seed picks the character and the fight's difficulty; the stage is hand-made for
// the chapter's share of fights, as in the game, and the save folder is keyed as the game keys
// it (a failing seed's folder is kept). Prints every failing seed
// with the command that replays it and exits non-zero when any failed.
//
//   fight_soak [--first S] [--fights N] [--seconds T]   seeds S, S+1, ... until N fights or T s
//   fight_soak --seed S                                  replays one seed in this process
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FightDriver.h"
#include "support/SoakSupport.h"
#include "support/TempDir.h"

namespace {

struct Args {
    long long first = 1;
    long long fights = 40;
    long long seconds = 0;
    long long seed = -1;
};

// One fight: 0 when it ended cleanly, soak::kFault when the driver found a fault.
using soak::kFault;
int PlayOne(long long seed) {
    const auto& chars = fight_driver::Characters();
    fight_driver::Options o;
    o.seed = static_cast<uint64_t>(seed);
    o.character = chars[static_cast<size_t>(seed) % chars.size()];
    o.difficulty = 1 + static_cast<int>((seed / static_cast<long long>(chars.size())) % 3);
    o.assets = CG_TEST_ASSETS;
    o.handMadeStages = true;
    o.gameKeyDerivation = true;
    const std::filesystem::path tmpl = MakeTempDir("cg-soak");
    if (tmpl.empty()) return 2;
    o.saveDir = std::filesystem::path(tmpl) / "save";
    int rc = 0;
    {
        fight_driver::Driver driver(o);
        std::string why;
        if (!driver.Start(why)) {
            std::printf("seed %lld (%s): no fight: %s\n", seed, o.character.c_str(), why.c_str());
            rc = kFault;
        } else {
            const fight_driver::Report r = driver.Play();
            const bool ok = r.faults.empty() && r.end != fight_driver::Report::End::None && r.stageGone;
            std::printf("seed %lld (%s, difficulty %d): %s\n", seed, o.character.c_str(), o.difficulty,
                        r.Describe().c_str());
            if (!ok) {
                rc = kFault;
                // The error lines the game logged, for the report.
                for (const std::string& e : driver.errorLines()) std::printf("  error line: %s\n", e.c_str());
            }
        }
    }
    GameAPPGlobal::Clear();
    eng::Engine::Reset();
    // A failing seed's save folder stays, for the game to open by hand.
    std::error_code ec;
    if (rc == 0)
        std::filesystem::remove_all(tmpl, ec);
    else
        std::printf("  save folder kept: %s\n", o.saveDir.string().c_str());
    std::fflush(stdout);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!soak::ReadArgs(
            argc, argv,
            {{"--first", &a.first}, {"--fights", &a.fights}, {"--seconds", &a.seconds}, {"--seed", &a.seed}})) {
        std::fprintf(stderr, "usage: %s [--first S] [--fights N] [--seconds T] | --seed S\n", argv[0]);
        return 2;
    }
    if (a.seed >= 0) return PlayOne(a.seed);

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> failed;
    long long played = 0;
    for (long long seed = a.first; played < a.fights; ++seed) {
        if (a.seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(a.seconds)) break;
        // A fight that hangs outside the game clock is stopped and counted as a stall.
        const std::string what = soak::Failure(soak::InChild(600, [seed] { return PlayOne(seed); }), 600);
        ++played;
        if (!what.empty()) {
            failed.push_back("seed " + std::to_string(seed) + ": " + what + "; replay: " + argv[0] + " --seed " +
                             std::to_string(seed));
        }
    }
    std::printf("%lld fights, %zu failed\n", played, failed.size());
    for (const std::string& f : failed) std::printf("FAILED %s\n", f.c_str());
    return failed.empty() ? 0 : 1;
}
