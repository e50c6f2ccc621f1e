#pragma once
// Frame rate, screen sleep and volume settings applied at start, and resolution helpers.
#include <string>
#include <utility>
#include <vector>

class GameInitConfigEffect {
public:
    static void RunConfigBeforePlayInit();
    static void RunConfigEffectInit();
    // A saved linear volume text ("0.50") as decibels: 20 log10 v, -80 below 0.01, never above 0.
    static float VolumeTextToDecibels(const std::string& text, float* unclamped = nullptr);

    static std::vector<std::pair<int, int>> GetValid16_9Resolutions();
    static std::string GetAutoWindowResolution(int screenWidth, int screenHeight);
    static std::string GetAutoFullScreenResolution(int screenWidth, int screenHeight);
};
