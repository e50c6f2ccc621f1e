// A whole run of the running game auto-played by the tests' run driver, without a display:
//  - the peak memory of the run from the boot to the title again, as a counter in MB
//    (goal: under 100 MB);
//  - the game logic of its fight frames (the frame from its input phase to its end-of-frame
//    phase, while a fight is on, in the thread's CPU time): the mean, the 99th percentile and the busiest frame, in us
//    (goal: under 167 us, 1 % of a 60 Hz frame);
//  - the sprite cache at its largest (sampled every 64 frames): its MB, its sprites, the MB of
//    those still drawn, beside the heap in use then;
//  - the turn-start draw frames (a frame of a fight already on whose hand grows by 3 cards or
//    more): their count, mean and busiest, in us of the thread's CPU, and their frame numbers on
//    stderr (for CG_CALLGRIND_FRAMES); and the card widgets the pool made; the frames that open a fight and draw its first hand (the stage built, its
//    sprites loaded) apart, as open_*;
//  - every fight frame over that budget, one line each on stderr with the wall time of each step
//    of the frame (the steps after the end-of-frame hooks, scene loads and destruction, are not in
//    the frame's figure but shown), and the slow frames' count and mean steps as counters.
// Under callgrind (--collect-atstart=no), CG_CALLGRIND_FRAMES names what is collected: "fight"
// for every fight frame, or a file of frame numbers (such as those printed here) for just those.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <time.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CG_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define CG_TOGGLE_COLLECT() ((void)0)
#endif

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/core/PoolFactory.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "support/PeakMemory.h"
#include "support/RunDriver.h"
#include "support/TempDir.h"

namespace {

// The thread's CPU time in us: the frame's own work, not the other processes of a busy machine.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

constexpr double kBudgetUs = 167;

// The card widgets the pool has made so far (reused ones are not counted again).
int CardCopiesMade() {
    PoolFactory* pools = PoolFactory::Existing();
    GamePlayObjPool* pool = pools ? pools->FindPoolDef(UICardPlayCtrlV3::kCardPrefab) : nullptr;
    return pool ? pool->id : 0;
}

// The cards in the fight's hand, 0 without one.
size_t HandSize() {
    const auto& hands = eng::SceneManager::LiveObjectsOfType<UICardPlayCtrlV3>();
    return hands.empty() ? 0 : hands.front()->GetAllHandCard().size();
}

struct SlowFrame {
    long long frame = 0;
    double us = 0;
    eng::FrameSteps steps;
};

// Which frames callgrind collects: every fight frame, or the frames a file lists.
struct CollectedFrames {
    bool fights = false;
    std::set<long long> listed;
    CollectedFrames() {
        const char* spec = getenv("CG_CALLGRIND_FRAMES");
        if (!spec) return;
        if (std::string(spec) == "fight") {
            fights = true;
            return;
        }
        std::ifstream in(spec);
        for (long long n = 0; in >> n;) listed.insert(n);
    }
};

void BM_WholeRun(benchmark::State& state) {
    const CollectedFrames collect;
    bool collecting = false, lastWasFight = false;
    const auto seed = static_cast<uint64_t>(state.range(0));
    eng::Engine::SetStepTiming(true);
    for (auto _ : state) {
        const std::filesystem::path tmpl = MakeTempDir("cg-bench-run");
        if (tmpl.empty()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        ResetPeak();
        const long before = PeakKB();
        std::vector<double> fightFrames;
        std::vector<double> drawFrames, openFrames;
        std::vector<long long> drawFrameNumbers;
        bool fightAtStart = false;
        size_t handAtStart = 0;
        int cardCopies = 0;
        std::vector<SlowFrame> slow;
        eng::Sprite::CacheUse cacheMax;
        size_t heapAtCacheMax = 0;
        auto sampleCache = [&] {
            const eng::Sprite::CacheUse use = eng::Sprite::CacheStats();
            if (use.bytes < cacheMax.bytes) return;
            cacheMax = use;
            heapAtCacheMax = mallinfo2().uordblks;
        };
        double frameStart = 0;
        // A slow frame's steps are known once the frame has ended: read at the next frame's start.
        bool lastWasSlow = false;
        auto takeSteps = [&] {
            if (lastWasSlow) slow.back().steps = eng::Engine::LastFrameSteps();
            lastWasSlow = false;
        };
        // The hooks capture this repetition's locals: removed before it ends, so the next
        // repetition counts its own frames once.
        std::vector<int> hooks;
        auto dropHooks = [&] {
            for (int id : hooks) eng::Engine::RemoveFrameHook(id);
            hooks.clear();
        };
        {
            run_driver::Options o;
            o.seed = seed;
            o.fewestFights = true;
            o.assets = CG_TEST_ASSETS;
            o.saveDir = std::filesystem::path(tmpl) / "save";
            o.onReset = [&] {
                dropHooks();
                hooks.push_back(eng::Engine::AddFrameHook(eng::FramePhase::Input, [&] {
                    takeSteps();
                    // A fight frame is known at its end, so the frame after one is taken: each
                    // fight's frames but its first, and the frame after its last.
                    if ((collect.fights && lastWasFight) || collect.listed.count(eng::Time::frameCount())) {
                        CG_TOGGLE_COLLECT();
                        collecting = true;
                    }
                    handAtStart = HandSize();
                    fightAtStart = lastWasFight;
                    frameStart = ThreadMicros();
                }));
                hooks.push_back(eng::Engine::AddFrameHook(eng::FramePhase::EndOfFrame, [&] {
                    if (collecting) {
                        CG_TOGGLE_COLLECT();
                        collecting = false;
                    }
                    if (eng::Time::frameCount() % 64 == 0) sampleCache();
                    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
                    lastWasFight = gpc && gpc->FTStage;
                    if (!lastWasFight) return;
                    const double us = ThreadMicros() - frameStart;
                    fightFrames.push_back(us);
                    if (HandSize() >= handAtStart + 3) {
                        (fightAtStart ? drawFrames : openFrames).push_back(us);
                        if (fightAtStart) drawFrameNumbers.push_back(eng::Time::frameCount());
                    }
                    cardCopies = std::max(cardCopies, CardCopiesMade());
                    if (us > kBudgetUs) {
                        slow.push_back({eng::Time::frameCount(), us, {}});
                        lastWasSlow = true;
                    }
                }));
            };
            run_driver::Driver driver(o);
            std::string why;
            if (!driver.Boot(why) || !driver.StartRun(why)) {
                state.SkipWithError(why.c_str());
                return;
            }
            const run_driver::Report r = driver.Play();
            state.counters["fights"] = r.fights;
            state.counters["chapter"] = r.chapter;
            state.counters["ending"] = r.end == run_driver::Report::End::Ending;
            state.counters["faults"] = static_cast<double>(r.faults.size());
            state.counters["frames"] = static_cast<double>(r.frames);
            takeSteps();  // the last frame has ended too
            sampleCache();
        }
        dropHooks();
        GameAPPGlobal::Clear();
        eng::Engine::Reset();
        state.counters["peak_MB"] = PeakKB() / 1024.0;
        state.counters["before_MB"] = before / 1024.0;
        state.counters["cache_MB"] = static_cast<double>(cacheMax.bytes) / (1 << 20);
        state.counters["cache_sprites"] = static_cast<double>(cacheMax.sprites);
        state.counters["cache_held_MB"] = static_cast<double>(cacheMax.heldBytes) / (1 << 20);
        state.counters["cache_held"] = static_cast<double>(cacheMax.held);
        state.counters["heap_MB"] = static_cast<double>(heapAtCacheMax) / (1 << 20);
        if (!fightFrames.empty()) {
            std::vector<double> sorted = fightFrames;
            std::sort(sorted.begin(), sorted.end());
            double sum = 0;
            for (double t : sorted) sum += t;
            state.counters["fight_frames"] = static_cast<double>(sorted.size());
            state.counters["frame_mean_us"] = sum / static_cast<double>(sorted.size());
            state.counters["frame_p99_us"] = sorted[sorted.size() * 99 / 100];
            state.counters["frame_max_us"] = sorted.back();
        }
        auto mean = [](const std::vector<double>& v) {
            double sum = 0;
            for (double t : v) sum += t;
            return sum / static_cast<double>(v.size());
        };
        if (!drawFrames.empty()) {
            state.counters["draw_frames"] = static_cast<double>(drawFrames.size());
            state.counters["draw_mean_us"] = mean(drawFrames);
            state.counters["draw_max_us"] = *std::max_element(drawFrames.begin(), drawFrames.end());
        }
        if (!openFrames.empty()) {
            state.counters["open_frames"] = static_cast<double>(openFrames.size());
            state.counters["open_mean_us"] = mean(openFrames);
        }
        state.counters["card_copies"] = cardCopies;
        state.counters["slow_frames"] = static_cast<double>(slow.size());
        eng::FrameSteps slowMean;
        std::fprintf(stderr, "fight frames over %.0f us: %zu (frame number, us of thread CPU, then each step's wall us)\n",
                     kBudgetUs, slow.size());
        for (const SlowFrame& f : slow) {
            std::fprintf(stderr, "  frame %lld %.0f us:", f.frame, f.us);
            for (int i = 0; i < eng::FrameSteps::Count; ++i) {
                slowMean.us[i] += f.steps.us[i] / static_cast<double>(slow.size());
                if (f.steps.us[i] >= 1) std::fprintf(stderr, " %s %.0f", eng::FrameSteps::Name(i), f.steps.us[i]);
            }
            std::fprintf(stderr, "\n");
        }
        if (!slow.empty())
            for (int i = 0; i < eng::FrameSteps::Count; ++i)
                state.counters[std::string("slow_") + eng::FrameSteps::Name(i) + "_us"] = slowMean.us[i];
        std::fprintf(stderr, "turn-start draw frames (frame numbers):");
        for (long long n : drawFrameNumbers) std::fprintf(stderr, " %lld", n);
        std::fprintf(stderr, "\n");
        std::error_code ec;
        std::filesystem::remove_all(tmpl, ec);
    }
    eng::Engine::SetStepTiming(false);
}
// Seed 1 takes the hero past chapter one's boss into chapter two.
BENCHMARK(BM_WholeRun)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
