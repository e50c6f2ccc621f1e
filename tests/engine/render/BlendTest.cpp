// The software renderer's bulk blends give, byte for byte, what blending each pixel alone gives,
// whatever a run's length, its place in memory, its alphas and its tint; the screenshots depend
// on it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/Blend.h"

using namespace eng::detail;

namespace {

// Pixels whose alphas are mostly clear, opaque or soft, as edges and see-through art have them.
uint32_t RandomPixel(std::mt19937& rng) {
    const uint32_t v = rng();
    switch (v % 4) {
    case 0: return v & 0x00FFFFFFu;
    case 1: return v | 0xFF000000u;
    default: return v;
    }
}

uint8_t RandomTintChannel(std::mt19937& rng) {
    const uint32_t v = rng();
    return v % 3 == 0 ? 255 : static_cast<uint8_t>(v >> 8);
}

}  // namespace

TEST(BlendTest, ThePixelBlendKeepsClearAndOpaqueAndRoundsDown) {
    struct Case {
        uint32_t src, dst, want;
    };
    const Case cases[] = {
        {0x00FFFFFFu, 0xFF123456u, 0xFF123456u},  // clear leaves the target
        {0xFF808080u, 0x00FFFFFFu, 0xFF808080u},  // opaque replaces it
        {0x80FFFFFFu, 0xFF000000u, 0xFF808080u},  // half white over black
        {0x40FF0000u, 0xFF0000FFu, 0xFF4000BFu},  // a quarter red over blue
        {0x80010101u, 0x00000000u, 0x80000000u},  // 128 / 255 of one rounds down to nothing
        {0x80FFFFFFu, 0x00000000u, 0x80808080u},  // over clear the alpha is the source's
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverPixel(c.src, c.dst), c.want) << std::hex << c.src << " over " << c.dst;
    EXPECT_EQ(TintPixel(0xFFFFFFFFu, 255, 128, 0, 204), 0xCCFF8000u);
}

TEST(BlendTest, BulkBlendsGiveThePixelBlendsBytes) {
    std::mt19937 rng(20261230);
    // Room for a run at any offset from a vector's alignment and any length up to past two steps.
    constexpr int kMax = 40, kPad = 8;
    std::vector<uint32_t> src(kMax + kPad), dst(kMax + kPad), want(kMax + kPad);
    for (int trial = 0; trial < 40; ++trial) {
        for (int offset = 0; offset < 4; ++offset)
            for (int n = 0; n <= kMax - offset; ++n) {
                for (int i = 0; i < kMax + kPad; ++i) src[i] = RandomPixel(rng), dst[i] = rng();
                const uint8_t r = RandomTintChannel(rng), g = RandomTintChannel(rng), b = RandomTintChannel(rng),
                              a = RandomTintChannel(rng);
                auto check = [&](const char* what, auto bulk, auto pixel) {
                    want = dst;
                    for (int i = offset; i < offset + n; ++i) want[i] = pixel(src[i], want[i]);
                    std::vector<uint32_t> got = dst;
                    bulk(got.data() + offset);
                    for (int i = 0; i < kMax + kPad; ++i)
                        ASSERT_EQ(got[i], want[i]) << what << ": pixel " << i << " of a run of " << n << " at "
                                                   << offset << ", tint " << int(r) << " " << int(g) << " " << int(b)
                                                   << " " << int(a);
                };
                check(
                    "over", [&](uint32_t* d) { BlendOver(src.data() + offset, d, n); },
                    [](uint32_t s, uint32_t d) { return OverPixel(s, d); });
                check(
                    "short over", [&](uint32_t* d) { for (int i = 0; i < n; ++i) d[i] = OverPixelPairs(src[offset + i], d[i]); },
                    [](uint32_t s, uint32_t d) { return OverPixel(s, d); });
                check(
                    "tinted", [&](uint32_t* d) { BlendTinted(src.data() + offset, d, n, r, g, b, a); },
                    [&](uint32_t s, uint32_t d) { return OverPixel(TintPixel(s, r, g, b, a), d); });
                check(
                    "colour", [&](uint32_t* d) { BlendColour(d, n, r, g, b, a); },
                    [&](uint32_t, uint32_t d) { return BlendPixel(r, g, b, a, d); });
            }
    }
}
