// The bulk blends as plain loops over 32-bit words, which the compiler turns into vector code:
// two channels share each multiply, at bits 0-15 and 16-31 of a word. The sums and the
// division are BlendPixel's, channel by channel, so the bytes match.
#include "engine/render/Blend.h"

namespace eng::detail {

namespace {

// x / 255 in each 16-bit half of a word, each half at most 65025 (no half's sum reaches the
// next).
inline uint32_t Div255Pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Over on whole pixels: red with blue and green with alpha each share one multiply. The source
// pairs come premultiplied: (sr * sa, sb * sa) and (sg * sa, 255 * sa), so that the alpha half
// gives sa + da * (255 - sa) / 255 as BlendPixel does.
inline uint32_t OverPairs(uint32_t rbPre, uint32_t gaPre, uint32_t sa, uint32_t dv) {
    const uint32_t ia = 255 - sa;
    const uint32_t rb = Div255Pair(rbPre + (dv & 0x00FF00FFu) * ia);
    const uint32_t ga = Div255Pair(gaPre + ((dv >> 8) & 0x00FF00FFu) * ia);
    return rb | (ga << 8);
}

}  // namespace

CG_VECTOR_CLONES void BlendOver(const uint32_t* __restrict s, uint32_t* __restrict d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sv = s[i];
        const uint32_t sa = sv >> 24;
        d[i] = OverPairs((sv & 0x00FF00FFu) * sa, (((sv >> 8) & 0xFFu) | 255u << 16) * sa, sa, d[i]);
    }
}

CG_VECTOR_CLONES void BlendTinted(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint8_t r, uint8_t g,
                                  uint8_t b, uint8_t a) {
    const uint32_t tr = r, tg = g, tb = b, ta = a;
    for (int i = 0; i < n; ++i) {
        const uint32_t sv = s[i];
        const uint32_t sa = Div255((sv >> 24) * ta);
        const uint32_t rb = Div255Pair(((sv >> 16) & 0xFF) * tr << 16 | (sv & 0xFF) * tb);
        const uint32_t sg = Div255(((sv >> 8) & 0xFF) * tg);
        d[i] = OverPairs(rb * sa, (sg | 255u << 16) * sa, sa, d[i]);
    }
}

CG_VECTOR_CLONES void BlendColour(uint32_t* __restrict d, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The colour's share of each pair is the same for every pixel.
    const uint32_t sa = a, rbPre = (uint32_t(r) << 16 | b) * sa, gaPre = (uint32_t(g) | 255u << 16) * sa;
    for (int i = 0; i < n; ++i) d[i] = OverPairs(rbPre, gaPre, sa, d[i]);
}

}  // namespace eng::detail
