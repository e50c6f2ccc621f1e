#pragma once
// A headless screen of 200 by 200 pixels and a camera showing 10 by 10 world units, so one
// world unit is 20 pixels and the world origin is the screen's centre (100, 100).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace cgtest {

using namespace eng;

inline const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

inline bool Near(Color a, Color b, float tol = 0.04f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// prefix + i, appended: GCC 12 at -O3 warns wrongly about "a" + std::to_string(i).
inline std::string Numbered(const char* prefix, long i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

inline std::string Show(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

#define EXPECT_PIXEL(x, y, color)                                                                                      \
    do {                                                                                                               \
        ::eng::Color got_ = ::eng::Display::ReadPixel(x, y);                                                           \
        EXPECT_TRUE(::cgtest::Near(got_, color)) << "pixel (" << (x) << ", " << (y) << ") is " << ::cgtest::Show(got_) \
                                                 << ", expected " << ::cgtest::Show(color);                            \
    } while (0)

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Sprite::ClearCache();
        SortingLayers::SetLayers({"Back", "Default", "Front"});
        ASSERT_TRUE(Display::Open({true, 200, 200, "cardgrid"}));
        camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = kBlack;
    }
    void TearDown() override {
        Engine::Reset();
        Display::Close();
    }

    // A square sprite of one colour, size world units wide, at pos.
    SpriteRenderer* Square(const std::string& name, Vec2 pos, Color color, const std::string& layer = "Default",
                           int order = 0, float size = 2, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Solid(4, 4, color);
        sr->sprite->SetPixelsPerUnit(4 / size);
        sr->SetSortingLayerName(layer);
        sr->SetSortingOrder(order);
        return sr;
    }

    // World point to the screen pixel under it.
    static std::pair<int, int> Px(Vec2 world) { return {int(100 + world.x * 20), int(100 + world.y * 20)}; }

    GameObject* camGo = nullptr;
    Camera* cam = nullptr;
};

}  // namespace cgtest
