#pragma once
// Internal to the engine's software renderer: blending runs of 32-bit ARGB pixels over the frame.
// Every function gives exactly the bytes of BlendPixel, pixel by pixel, whatever the run's
// length or its place in memory; the bulk ones just do many pixels a step.
#include <cstdint>

// The loops over many pixels are built for AVX2 as well, picked at start-up where the processor
// has it: eight pixels a step instead of four.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CG_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CG_VECTOR_CLONES
#endif

namespace eng::detail {

// x / 255 rounded down, exact for x in 0..65025.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One pixel of colour (sr, sg, sb) at alpha sa over the pixel dv: each channel
// (s * sa + d * (255 - sa)) / 255, and the alpha sa + da * (255 - sa) / 255.
inline uint32_t BlendPixel(uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, uint32_t dv) {
    const uint32_t ia = 255 - sa;
    const uint32_t orr = Div255(sr * sa + ((dv >> 16) & 0xFF) * ia);
    const uint32_t og = Div255(sg * sa + ((dv >> 8) & 0xFF) * ia);
    const uint32_t ob = Div255(sb * sa + (dv & 0xFF) * ia);
    const uint32_t oa = sa + Div255((dv >> 24) * ia);
    return (oa << 24) | (orr << 16) | (og << 8) | ob;
}

// A source pixel tinted by (r, g, b, a): each channel times the tint's, over 255.
inline uint32_t TintPixel(uint32_t sv, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Div255((sv >> 24) * a) << 24 | Div255(((sv >> 16) & 0xFF) * r) << 16 | Div255(((sv >> 8) & 0xFF) * g) << 8 |
           Div255((sv & 0xFF) * b);
}

// The source pixel as it stands over dv. A clear source leaves dv, an opaque one replaces it.
inline uint32_t OverPixel(uint32_t sv, uint32_t dv) {
    return BlendPixel((sv >> 16) & 0xFF, (sv >> 8) & 0xFF, sv & 0xFF, sv >> 24, dv);
}

// x / 255 in each 16-bit half of a word, each half at most 65025 (no half's sum reaches the
// next).
inline uint32_t Div255Pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Over on whole pixels: red with blue and green with alpha each share one multiply, at bits 0-15
// and 16-31 of a word. The source pairs come premultiplied: (sr * sa, sb * sa) and
// (sg * sa, 255 * sa), so that the alpha half gives sa + da * (255 - sa) / 255 as BlendPixel does.
inline uint32_t OverPairs(uint32_t rbPre, uint32_t gaPre, uint32_t sa, uint32_t dv) {
    const uint32_t ia = 255 - sa;
    const uint32_t rb = Div255Pair(rbPre + (dv & 0x00FF00FFu) * ia);
    const uint32_t ga = Div255Pair(gaPre + ((dv >> 8) & 0x00FF00FFu) * ia);
    return rb | (ga << 8);
}

// OverPixel's bytes in half its work.
inline uint32_t OverPixelPairs(uint32_t sv, uint32_t dv) {
    const uint32_t sa = sv >> 24;
    return OverPairs((sv & 0x00FF00FFu) * sa, (((sv >> 8) & 0xFFu) | 255u << 16) * sa, sa, dv);
}

// n source pixels over n target pixels (the two do not overlap).
void BlendOver(const uint32_t* s, uint32_t* d, int n);
// The same with each source pixel tinted first (TintPixel).
void BlendTinted(const uint32_t* s, uint32_t* d, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// One colour at alpha a over n target pixels.
void BlendColour(uint32_t* d, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace eng::detail
