// Save and load of a 50 KB encrypted save file. "Cold" forgets the derived key first, as the
// first touch of a file in a session does; "Warm" is every later save and load of that file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Crypto.h"
#include "engine/services/SaveFileTyped.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Both the save and the load benchmarks work on this one set-up. The constructor points SaveFile
// at a new temporary folder and saves the payload once, so a load benchmark finds its file even
// when a filter runs it alone.
struct Fixture {
    fs::path dir;
    SaveSettings settings = SaveSettings::Encrypted("InterruptGamePlay_0.sav", SaveFile::BuildPassword(1));
    nlohmann::json payload;

    Fixture() {
        // mkdtemp overwrites the X's in place with the name it made, which is why the template
        // sits in a writable string.
        std::string tmpl = (fs::temp_directory_path() / "cg-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        SaveFile::SetSaveDir(dir);
        // About 50 KB of JSON: a deck of records, as the interrupted-run file holds.
        payload = nlohmann::json::array();
        // The size is measured by serialising the whole array again for each record. That is slow,
        // but F() is called before the timed loops, so it stays out of the figures.
        for (int i = 0; payload.dump().size() < 50 * 1024; ++i)
            payload.push_back({{"CardKey", "pc_card_" + std::to_string(i)},
                               {"UpgradeLv", i % 3},
                               {"PlayedTimes", i * 7},
                               {"MarkAsMustDrawFirst", i % 5 == 0}});
        SaveFile::SaveValue("CardBackpack_Cards", payload, settings);
    }
    ~Fixture() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        fs::remove_all(dir, ec);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_Save50KB(benchmark::State& state, bool cold) {
    auto& f = F();
    for (auto _ : state) {
        // The clearing is timed as part of a cold pass. As it comes before the save, a cold run
        // still leaves a derived key behind for a warm run that follows.
        if (cold) SaveFile::ClearCache();
        SaveFile::SaveValue("CardBackpack_Cards", f.payload, f.settings);
    }
    // The rate counts bytes of the file on disk, not of the JSON text.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(SaveFile::FullPath(f.settings.path))));
}

void BM_Load50KB(benchmark::State& state, bool cold) {
    auto& f = F();
    for (auto _ : state) {
        if (cold) SaveFile::ClearCache();
        benchmark::DoNotOptimize(SaveFile::LoadValue("CardBackpack_Cards", nullptr, f.settings));
    }
}

void BM_StoreCached50KB(benchmark::State& state) {
    auto& f = F();
    auto cache = f.settings.WithLocation(SaveLocation::Cache);
    // Cached once before the loop, so that an iteration times only the store.
    SaveFile::CacheFile(cache);
    for (auto _ : state) SaveFile::StoreCachedFile(cache);
}

void BM_KeyDerivation(benchmark::State& state) {
    auto params = crypto::NewParams(SaveFile::KdfIterations());
    for (auto _ : state) crypto::DeriveKeyForBenchmark("bench-password", params);
    state.counters["iterations"] = SaveFile::KdfIterations();
}

BENCHMARK_CAPTURE(BM_Save50KB, cold, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save50KB, warm, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Load50KB, cold, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Load50KB, warm, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreCached50KB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
