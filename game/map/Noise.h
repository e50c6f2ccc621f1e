#pragma once
// A height map of fractal Perlin noise, normalised to 0 to 1. The Perlin function and the seeded
// generator of the octave offsets are our own and portable: the same arguments give the same
// map with every compiler and standard library. Nothing here touches the shared random source.
#include <vector>

#include "engine/core/Math.h"

class Noise {
public:
    Noise() = delete;

    // [x][y], x from 0 to mapWidth - 1, y from 0 to mapHeight - 1.
    static std::vector<std::vector<float>> GenerateNoiseMap(int mapWidth, int mapHeight, int seed, float scale,
                                                            int octaves, float persistance, float lacunarity,
                                                            eng::Vec2 offset);
    // Perlin noise of the plane, about 0 to 1.
    static float Perlin(float u, float v);
};
