// Runs a fuzz target without libFuzzer: every seed of the corpus folders once, then random
// mutations of them until the time is up. Takes libFuzzer's flags that .ci/run passes
// (-max_total_time=S, -seed=N, -artifact_prefix=P) and folders of seeds. On a crash (a signal,
// an escaped exception, a sanitizer report) the input is written to P + "crash-input" first.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
// Only defined when the compiler announces AddressSanitizer and its interface header exists, so
// main calls the sanitizer function only where it can be linked.
#define CG_HAVE_SANITIZER_CALLBACK 1
#endif

namespace {

// Global because a signal handler and the sanitizer's death callback receive no input of their
// own; Run fills it before each call of the target.
std::string g_input;  // the input being run
// A fixed array, so the crash path needs no memory allocation at the moment it is used.
char g_crashPath[4096] = "crash-input";

// Runs inside a signal handler or the death callback, so it keeps to open, write and close and
// leaves streams and the heap alone.
void SaveInput() {
    int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    // A write may take fewer bytes than asked, so the loop goes on from done; an error ends it and
    // keeps what has been written.
    while (done < g_input.size()) {
        ssize_t n = ::write(fd, g_input.data() + done, g_input.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    static const char msg[] = "fuzz driver: crash, input saved\n";
    (void)!::write(2, msg, sizeof msg - 1);
}

void OnSignal(int sig) {
    SaveInput();
    // The default action must be back before the raise: the process then ends by the same signal
    // and its exit status shows it, where the handler would otherwise just be entered again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

constexpr size_t kMaxSize = 1 << 16;

// Takes s by value as its working copy. The seeds must not be empty, because cases 6 indexes into
// them; main sees to that.
std::string Mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937_64& rng) {
    // An index in 0..n-1, or 0 for n == 0, which avoids a modulo by zero.
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    static const char* const tokens[] = {"[",
                                         "]",
                                         "{",
                                         "}",
                                         "\"",
                                         ",",
                                         ":",
                                         "null",
                                         "true",
                                         "1e999",
                                         "-1e400",
                                         "2147483648",
                                         "18446744073709551616",
                                         "1.5",
                                         "\"\\u0000\"",
                                         "\xff",
                                         "{\"name\":",
                                         "{\"children\":[",
                                         "{\"Languages\":[",
                                         "{\"Name\":"};
    // One to six changes are stacked on each other, so an input can differ from its seed in
    // several places.
    int ops = 1 + int(rng() % 6);
    for (int i = 0; i < ops; ++i) {
        switch (rng() % 8) {
        case 0:
            // Flipping one bit always changes the byte, while the random byte of the next case can
            // equal the old one.
            if (!s.empty()) s[pick(s.size())] ^= char(1u << (rng() % 8));
            break;
        case 1:
            if (!s.empty()) s[pick(s.size())] = char(rng());
            break;
        case 2: {
            const char* t = tokens[pick(std::size(tokens))];
            // The + 1 lets the token also land behind the last byte, and makes this work on an
            // empty input.
            s.insert(pick(s.size() + 1), t);
            break;
        }
        case 3:
            if (!s.empty()) {
                // len depends on at and stays inside the string: with 20 bytes and at = 15, five
                // remain, so 1 to 5 bytes go.
                size_t at = pick(s.size()), len = 1 + pick(std::min<size_t>(16, s.size() - at));
                s.erase(at, len);
            }
            break;
        case 4:
            if (!s.empty()) {
                size_t at = pick(s.size()), len = 1 + pick(std::min<size_t>(64, s.size() - at));
                s.insert(pick(s.size() + 1), s.substr(at, len));
            }
            break;
        // Up to 4000 equal opening brackets in a row drive a parser into deep nesting.
        case 5: s.insert(pick(s.size() + 1), std::string(1 + pick(4000), rng() % 2 ? '[' : '{')); break;
        case 6: {
            const std::string& o = seeds[pick(seeds.size())];
            // Joins a head of s, possibly empty or whole, to a tail of a seed that has at least
            // one byte.
            if (!o.empty()) s = s.substr(0, pick(s.size() + 1)) + o.substr(pick(o.size()));
            break;
        }
        case 7: s.resize(pick(s.size() + 1)); break;
        }
    }
    // main feeds results back in as bases, so without this cap inputs could keep growing from
    // round to round.
    if (s.size() > kMaxSize) s.resize(kMaxSize);
    return s;
}

void Run(const std::string& input) {
    g_input = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(g_input.data()), g_input.size());
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // rfind with position 0 is a prefix test; the numbers given to substr are the lengths of
        // the flags, 16 for this one.
        if (a.rfind("-max_total_time=", 0) == 0) {
            seconds = std::stod(a.substr(16));
        } else if (a.rfind("-seed=", 0) == 0) {
            seed = std::stoull(a.substr(6));
        } else if (a.rfind("-artifact_prefix=", 0) == 0) {
            // The prefix is joined as it stands: "out/" gives "out/crash-input", but "out" gives
            // "outcrash-input".
            std::snprintf(g_crashPath, sizeof g_crashPath, "%scrash-input", a.substr(17).c_str());
        } else if (a.rfind("-", 0) == 0) {
            // Other libFuzzer flags mean nothing here.
        } else if (std::filesystem::is_directory(a)) {
            for (auto& e : std::filesystem::recursive_directory_iterator(a))
                if (e.is_regular_file()) seeds.push_back(ReadAll(e.path()));
        } else {
            seeds.push_back(ReadAll(a));
        }
    }
    // Both seeds[0] and the modulo by seeds.size() below need at least one seed.
    if (seeds.empty()) seeds.push_back("{}");
    // Set after the arguments are read, so the crash path is final. An escaped exception arrives
    // here too, as std::terminate calls abort, which raises SIGABRT.
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnSignal);
#ifdef CG_HAVE_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(SaveInput);
#endif
    std::printf("fuzz driver: seed %llu, %zu seeds, %.0f s\n", static_cast<unsigned long long>(seed), seeds.size(),
                seconds);
    std::mt19937_64 rng(seed);
    // The clock starts before the seeds run, so they use up part of the time; they all run even if
    // it is exceeded, and then no mutation follows.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    for (const auto& s : seeds) {
        Run(s);
        ++runs;
    }
    std::string last = seeds[0];
    while (std::chrono::steady_clock::now() < end) {
        // About one round in four builds on the previous mutation, so changes can pile up beyond
        // six. base may refer to last itself, which works because Mutate copies it before last is
        // assigned.
        const std::string& base = rng() % 4 == 0 ? last : seeds[rng() % seeds.size()];
        last = Mutate(base, seeds, rng);
        Run(last);
        ++runs;
    }
    std::printf("fuzz driver: %ld runs, no crash\n", runs);
    return 0;
}
