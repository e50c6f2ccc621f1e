#pragma once
// The seed a seeded row plays: its own, or CG_E2E_SEED's when that is set, so that
// scripts/e2e-seeds can play one row over many seeds from the built test program.
#include <stdlib.h>

#include <cstdint>
#include <string>

namespace row_seed {

inline uint64_t Played(uint64_t own) {
    const char* set = getenv("CG_E2E_SEED");
    if (!set || !*set) return own;
    try {
        return std::stoull(set);
    } catch (...) {
        return own;
    }
}

}  // namespace row_seed
