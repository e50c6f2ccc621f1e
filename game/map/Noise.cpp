/*
 * Builds height maps by summing octaves of gradient noise and stretching the result over 0 to 1.
 * GenerateNoiseMap draws one offset per octave from its own seeded generator, samples Perlin for
 * each cell, then rescales the whole map by the lowest and highest sums found. The rescaling needs
 * a finished first pass, so a cell's final value depends on the rest of the map.
 */
#include "game/map/Noise.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace {
// Ken Perlin's reference permutation, repeated to spare the wrap.
constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the index, so sums such as 255 + 255 + 1 stay inside the table.
int P(int i) { return kPerm[i & 255]; }
// Eases 0 to 1 with flat ends, so neighbouring squares join without a crease; 0.5 stays 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + t * (b - a); }
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}
}  // namespace

float Noise::Perlin(float u, float v) {
    const float fu = std::floor(u), fv = std::floor(v);
    // Masking after the floor also wraps negative squares: -1 becomes 255. The pattern therefore
    // repeats every 256 units.
    const int xi = static_cast<int>(static_cast<long long>(fu) & 255);
    const int yi = static_cast<int>(static_cast<long long>(fv) & 255);
    const float x = u - fu, y = v - fv;
    const float a = Fade(x), b = Fade(y);
    const int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
    // At whole coordinates x, y and both fades are 0, so n is 0 and the result exactly 0.5.
    const float n =
        Lerp(Lerp(Grad(aa, x, y), Grad(ba, x - 1, y), a), Lerp(Grad(ab, x, y - 1), Grad(bb, x - 1, y - 1), a), b);
    // n lies in about -1 to 1.
    return (n + 1) * 0.5f;
}

std::vector<std::vector<float>> Noise::GenerateNoiseMap(int mapWidth, int mapHeight, int seed, float scale, int octaves,
                                                        float persistance, float lacunarity, eng::Vec2 offset) {
    const int w = mapWidth > 0 ? mapWidth : 0, h = mapHeight > 0 ? mapHeight : 0;
    std::vector<std::vector<float>> map(static_cast<size_t>(w), std::vector<float>(static_cast<size_t>(h), 0.0f));
    eng::Pcg32 prng(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    auto range = [&prng](int a, int b) { return a + static_cast<int>(prng.Bounded(static_cast<uint32_t>(b - a))); };
    std::vector<eng::Vec2> octaveOffsets;
    for (int i = 0; i < octaves; ++i) {
        // x is drawn before y, octave by octave. Changing this order would change the map of every
        // seed, while adding an octave keeps the earlier offsets.
        const int ox = range(-100000, 100000);
        const int oy = range(-100000, 100000);
        octaveOffsets.push_back({static_cast<float>(ox) + offset.x, static_cast<float>(oy) + offset.y});
    }
    if (scale <= 0) scale = 0.0001f;
    float maxH = -std::numeric_limits<float>::max();
    float minH = std::numeric_limits<float>::max();
    // Measuring from the centre makes a change of scale zoom about the middle of the map instead
    // of its corner.
    const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float amplitude = 1, frequency = 1, value = 0;
            for (const eng::Vec2& o : octaveOffsets) {
                const float u = (static_cast<float>(x) - halfW) / scale * frequency + o.x;
                const float v = (static_cast<float>(y) - halfH) / scale * frequency + o.y;
                // Perlin's 0 to 1 goes back to -1 to 1 here, so an octave can lower the height as
                // well as raise it.
                value += (Perlin(u, v) * 2 - 1) * amplitude;
                amplitude *= persistance;
                frequency *= lacunarity;
            }
            // Both bounds are tested on every value, so a rising sequence still sets the minimum.
            if (value > maxH) maxH = value;
            if (value < minH) minH = value;
            map[static_cast<size_t>(x)][static_cast<size_t>(y)] = value;
        }
    for (auto& col : map)
        for (float& v : col) {
            // A flat map, such as one with no octaves, would divide 0 by 0 below; it becomes all
            // zeros.
            if (minH == maxH) {
                v = 0;
                continue;
            }
            const float t = (v - minH) / (maxH - minH);
            v = t < 0 ? 0 : std::min(t, 1.0f);
        }
    return map;
}
