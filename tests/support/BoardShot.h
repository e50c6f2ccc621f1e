#pragma once
// Saves the headless screen beside the test's results and checks that it shows a board: floors
// of several looks and things, not one colour, and the 64 floor diamonds covering a good part of
// the view (about a fifth with drawn tiles, more with placeholders).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"

// A 400 by 400 headless screen with the main camera framing the board.
inline void OpenBoardView() {
    eng::SortingLayers::SetLayers({"Default", "StageMapLineDisp"});
    ASSERT_TRUE(eng::Display::Open({true, 400, 400, "cardgrid"}));
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 1.6f});
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = {0, 0, 0, 1};
}

inline void SaveAndCheckBoardShot(const std::string& fileName) {
    const auto shot = std::filesystem::current_path() / fileName;
    EXPECT_TRUE(eng::Display::SaveScreenshot(shot.string()));
    std::cout << "[ shot     ] " << shot.string() << "\n";
    std::set<std::tuple<int, int, int>> colours;
    int lit = 0, samples = 0;
    for (int x = 0; x < 400; x += 5)
        for (int y = 0; y < 400; y += 5) {
            const eng::Color c = eng::Display::ReadPixel(x, y);
            colours.insert({int(c.r * 20), int(c.g * 20), int(c.b * 20)});
            lit += (c.r + c.g + c.b) > 0.05f;
            ++samples;
        }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_GT(lit * 5, samples);
}
