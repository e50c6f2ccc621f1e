#pragma once
// The process's peak resident memory: VmHWM of /proc/self/status in kB; writing 5 to
// clear_refs sets it back to the current size.
#include <cstdlib>
#include <fstream>
#include <string>

inline long PeakKB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
