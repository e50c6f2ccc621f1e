// The bulk blends in GCC's vector extensions: eight pixels a step as two vectors of sixteen
// 16-bit lanes (blue, green, red, alpha of four pixels each), where one multiply does a channel
// of all of them. The sums and the division are BlendPixel's, lane by lane, so the bytes match.
#include "engine/render/Blend.h"

#include <cstring>

namespace eng::detail {

namespace {

typedef uint8_t U8x32 __attribute__((vector_size(32)));
typedef uint8_t U8x16 __attribute__((vector_size(16)));
typedef uint16_t U16x16 __attribute__((vector_size(32)));

#define CG_LANES_INLINE inline __attribute__((always_inline))

// Eight pixels' bytes into 16-bit lanes: the low and high half of each 128-bit part, the way
// the processor's unpack splits them, so joining them again needs no move across the parts.
CG_LANES_INLINE void Widen(const U8x32& v, U16x16& lo, U16x16& hi) {
    const U8x32 z = {};
    lo = reinterpret_cast<U16x16>(__builtin_shufflevector(v, z, 0, 32, 1, 32, 2, 32, 3, 32, 4, 32, 5, 32, 6, 32, 7, 32,
                                                          16, 32, 17, 32, 18, 32, 19, 32, 20, 32, 21, 32, 22, 32, 23, 32));
    hi = reinterpret_cast<U16x16>(__builtin_shufflevector(v, z, 8, 32, 9, 32, 10, 32, 11, 32, 12, 32, 13, 32, 14, 32, 15,
                                                          32, 24, 32, 25, 32, 26, 32, 27, 32, 28, 32, 29, 32, 30, 32, 31, 32));
}

// The reverse of Widen, for lanes that hold bytes, stored to eight pixels.
CG_LANES_INLINE void Narrow(const U16x16& lo, const U16x16& hi, uint32_t* to) {
    const U8x32 l = reinterpret_cast<U8x32>(lo), h = reinterpret_cast<U8x32>(hi);
    const U8x32 out = __builtin_shufflevector(l, h, 0, 2, 4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46, 16, 18, 20,
                                              22, 24, 26, 28, 30, 48, 50, 52, 54, 56, 58, 60, 62);
    std::memcpy(to, &out, sizeof out);
}

// (Vectors go by reference throughout: 32-byte ones by value would change the calling
// convention between the two builds of each loop.)
CG_LANES_INLINE void Div255Lanes(U16x16& x) { x = (x + 1 + (x >> 8)) >> 8; }

constexpr U16x16 kAlphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};

// Source lanes over target lanes. In the alpha lane the source counts as 255, which gives
// sa + da * (255 - sa) / 255 exactly.
CG_LANES_INLINE void OverLanes(const U16x16& s, U16x16& d) {
    const U16x16 sa = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const U16x16 sp = (s & ~kAlphaLanes) | (kAlphaLanes & 255);
    d = sp * sa + d * (255 - sa);
    Div255Lanes(d);
}

// One step of eight pixels; tint, when given, scales the source lanes first.
CG_LANES_INLINE void OverEight(const uint32_t* s, uint32_t* d, const U16x16* tint) {
    U8x32 sv, dv;
    std::memcpy(&sv, s, sizeof sv);
    std::memcpy(&dv, d, sizeof dv);
    U16x16 slo, shi, dlo, dhi;
    Widen(sv, slo, shi);
    Widen(dv, dlo, dhi);
    if (tint) {
        slo *= *tint;
        shi *= *tint;
        Div255Lanes(slo);
        Div255Lanes(shi);
    }
    OverLanes(slo, dlo);
    OverLanes(shi, dhi);
    Narrow(dlo, dhi, d);
}

// Four pixels, for what is left of a run after its steps of eight.
CG_LANES_INLINE void OverFour(const uint32_t* s, uint32_t* d, const U16x16* tint) {
    U8x16 sv, dv;
    std::memcpy(&sv, s, sizeof sv);
    std::memcpy(&dv, d, sizeof dv);
    U16x16 s16 = __builtin_convertvector(sv, U16x16), d16 = __builtin_convertvector(dv, U16x16);
    if (tint) {
        s16 *= *tint;
        Div255Lanes(s16);
    }
    OverLanes(s16, d16);
    const U8x16 out = __builtin_convertvector(d16, U8x16);
    std::memcpy(d, &out, sizeof out);
}

}  // namespace

CG_VECTOR_CLONES void BlendOver(const uint32_t* __restrict s, uint32_t* __restrict d, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) OverEight(s + i, d + i, nullptr);
    if (i + 4 <= n) OverFour(s + i, d + i, nullptr), i += 4;
    for (; i < n; ++i) d[i] = OverPixel(s[i], d[i]);
}

CG_VECTOR_CLONES void BlendTinted(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint8_t r, uint8_t g,
                                  uint8_t b, uint8_t a) {
    const U16x16 tint = {b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
    int i = 0;
    for (; i + 8 <= n; i += 8) OverEight(s + i, d + i, &tint);
    if (i + 4 <= n) OverFour(s + i, d + i, &tint), i += 4;
    for (; i < n; ++i) d[i] = OverPixel(TintPixel(s[i], r, g, b, a), d[i]);
}

CG_VECTOR_CLONES void BlendColour(uint32_t* __restrict d, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The colour's share of each lane is the same for every pixel: (c * a) and, for alpha, 255 * a.
    const uint16_t pb = b * a, pg = g * a, pr = r * a, pa = 255 * a, ia = 255 - a;
    const U16x16 pre = {pb, pg, pr, pa, pb, pg, pr, pa, pb, pg, pr, pa, pb, pg, pr, pa};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        U8x32 dv;
        std::memcpy(&dv, d + i, sizeof dv);
        U16x16 lo, hi;
        Widen(dv, lo, hi);
        lo = pre + lo * ia;
        hi = pre + hi * ia;
        Div255Lanes(lo);
        Div255Lanes(hi);
        Narrow(lo, hi, d + i);
    }
    for (; i < n; ++i) d[i] = BlendPixel(r, g, b, a, d[i]);
}

}  // namespace eng::detail
