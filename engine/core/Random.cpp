/*
 * Turns raw 32-bit draws into integers and floats within a range. Random's functions share one
 * static generator, so a draw by one caller moves the sequence for the others. Until it is
 * reseeded, that sequence starts from a fixed seed.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace eng {

Pcg32::Pcg32(uint64_t seed, uint64_t stream) { Seed(seed, stream); }

void Pcg32::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

uint32_t Pcg32::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Pcg32::Bounded(uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound. For bound 10 it is 6: draws 0 to 5 are thrown away, and the
    // 4294967290 left divide evenly by 10.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

Pcg32& Random::Generator() {
    static Pcg32 gen(42u);
    return gen;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // The difference is taken in 64 bits because high - low can exceed int's range.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(high) - static_cast<int64_t>(low));
    return static_cast<int>(static_cast<int64_t>(low) + Generator().Bounded(span));
}

float Random::Value() {
    // 24 bits mapped onto [0, 1] with both ends reachable.
    uint32_t r = Generator().Next() >> 8;
    return static_cast<float>(r) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float low, float high) { return low + (high - low) * Value(); }

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

void Random::SeedFromClock() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Generator().Seed(static_cast<uint64_t>(now));
}

}  // namespace eng
