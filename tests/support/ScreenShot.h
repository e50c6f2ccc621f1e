#pragma once
// A shot of the running game on a headless 720 by 1280 screen opened for it alone (the fight
// runs without drawing), saved as build/<preset>/screens/<name>; its path is printed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Display.h"

inline bool Shot(const std::string& name) {
    std::filesystem::create_directories(CG_SCREENS_DIR);
    if (!eng::Display::Open({true, 720, 1280, "cardgrid"})) return false;
    eng::Display::RenderNow();
    const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
    const bool ok = eng::Display::SaveScreenshot(path);
    eng::Display::Close();
    if (ok) std::printf("%s\n", path.c_str());
    return ok;
}
