#pragma once
// What the soak programs share: their "--name number" arguments, and a child process to run
// one case in, so a crash, a sanitizer report or a leak found at its exit names its case.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace soak {

// Each "--name N" sets the number it names (N a whole number, 0 or more), each "--name WORD" of
// `words` the word it names; false on anything else.
inline bool ReadArgs(int argc, char** argv, const std::map<std::string, long long*>& slots,
                     const std::map<std::string, std::string*>& words = {}) {
    for (int i = 1; i < argc; ++i) {
        if (auto word = words.find(argv[i]); word != words.end() && i + 1 < argc) {
            *word->second = argv[++i];
            continue;
        }
        auto slot = slots.find(argv[i]);
        if (slot == slots.end() || i + 1 >= argc) return false;
        char* end = nullptr;
        const long long v = std::strtoll(argv[++i], &end, 10);
        if (!end || *end || v < 0) return false;
        *slot->second = v;
    }
    return true;
}

// The exit code a case gives when the driver found a fault (the sanitizers exit with 1, the
// leak checker with 23).
constexpr int kFault = 3;

// With CG_SOAK_PLANT_LEAK set in the environment, each child leaks a few blocks before it
// exits: the leak checker must then fail the soak (a check of the soak, not of the game).
[[gnu::noinline]] inline void PlantLeak() {
    struct Block {
        Block* next;
        char bytes[120];
    };
    Block* head = nullptr;
    for (int i = 0; i < 8; ++i) head = new Block{head, {}};
    // Only the last block is dropped here, the others through it: none stays reachable.
    head = nullptr;
}
// Overwrites the stack the planted blocks' addresses may linger on.
[[gnu::noinline]] inline void ClearStack() {
    volatile char bytes[8192];
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = 0;
}

// Runs `body` in a child (its return is the child's exit code, after `seconds` of real time it
// is stopped as a stall) and waits for it; the child's wait status, or -1 without a child. The
// child ends through exit(), so the leak checker runs at its end and a leak fails the case.
inline int InChild(unsigned seconds, const std::function<int()>& body) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        alarm(seconds);
        const int rc = body();
        if (std::getenv("CG_SOAK_PLANT_LEAK")) {
            PlantLeak();
            ClearStack();
        }
        std::fflush(stdout);
        std::exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// What a child's wait status says went wrong; "" for a clean exit.
inline std::string Failure(int status, unsigned seconds) {
    if (status < 0) return "no child process";
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "stalled for " + std::to_string(seconds) + " s of real time"
                                           : std::string("crashed (") + strsignal(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) == kFault) return "a fault";
    if (WEXITSTATUS(status) != 0)
        return "a sanitizer or leak report (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return "";
}

}  // namespace soak
