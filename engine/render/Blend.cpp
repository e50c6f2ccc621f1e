// The bulk blends as plain loops over 32-bit words (OverPairs), which the compiler turns into
// vector code. The sums and the division are BlendPixel's, channel by channel, so the bytes match.
#include "engine/render/Blend.h"

namespace eng::detail {

CG_VECTOR_CLONES void BlendOver(const uint32_t* __restrict s, uint32_t* __restrict d, int n) {
    for (int i = 0; i < n; ++i) d[i] = OverPixelPairs(s[i], d[i]);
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
