#pragma once
// The one shared random source: PCG32 (O'Neill's PCG-XSH-RR 64/32) with our own range
// mapping, so a seed gives the same sequence with every compiler and standard library.
#include <cstdint>

namespace eng {

class Pcg32 {
public:
    // Where the sequence stands: restoring it replays every later draw.
    struct Snapshot {
        uint64_t state = 0;
        uint64_t inc = 1;
    };
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);
    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);
    uint32_t Next();
    // Unbiased integer in [0, bound) by rejection; 0 when bound is 0.
    uint32_t Bounded(uint32_t bound);
    Snapshot Save() const { return {state_, inc_}; }
    // An even increment is no sequence of this generator; it is made odd.
    void Restore(Snapshot at) {
        state_ = at.state;
        inc_ = at.inc | 1u;
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

class Random {
public:
    // Integer from low (included) to high (excluded); low when they are equal or high < low.
    static int Range(int low, int high);
    // Float from low to high, both ends included.
    static float Range(float low, float high);
    // Float from 0 to 1, both ends included.
    static float Value();
    static void InitState(uint64_t seed);
    // Seeds from the clock (the game does this once at start).
    static void SeedFromClock();
    static Pcg32& Generator();
};

}  // namespace eng
