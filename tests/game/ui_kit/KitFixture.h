#pragma once
// A headless screen with the game canvas at one canvas unit per pixel, and helpers that drive
// widgets with injected pointer events and stepped frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "support/UiPlacement.h"

class KitTest : public ::testing::Test {
protected:
    void SetUp() override { Open(400, 400); }
    void TearDown() override {
        if (logId) eng::Log::RemoveListener(logId);
        eng::Engine::Reset();
        eng::Display::Close();
    }

    void Open(int w, int h) {
        eng::Engine::Reset();
        eng::Display::Close();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Localization::Reload();
        eng::Localization::SetCurrentLanguage("English");
        ASSERT_TRUE(eng::Display::Open({true, w, h, "cardgrid"}));
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>()->orthographicSize = 5;
        root = eng::GameObject::Create("UIGameCanvas");
        auto* c = root->AddComponent<eng::Canvas>();
        c->scaleMode = eng::Canvas::ScaleMode::ConstantPixelSize;
        eng::RectTransform::Of(root)->Stretch();
    }

    // Lines of these levels logged from now on.
    void CatchLog() {
        logId = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            if (level != eng::LogLevel::Log) lines.push_back(text);
        });
    }

    // Adds the canvas component last, so it finds the panels and overlays already in place.
    UIGameCanvas* MakeCanvas() {
        canvas = root->AddComponent<UIGameCanvas>();
        return canvas;
    }

    // A full-screen panel, created disabled so its flag is set before any enable.
    template <class P = UIPanel>
    P* AddPanel(const std::string& name, bool timeStop = false) {
        auto* go = eng::GameObject::Create(name, root);
        go->SetActive(false);
        eng::RectTransform::Of(go)->Stretch();
        auto* p = go->AddComponent<P>();
        p->UseTimeStop = timeStop;
        return p;
    }

    // An image at (x, y) of the parent's bottom-left, w by h, that takes pointer events.
    static eng::Image* Box(const std::string& name, eng::GameObject* parent, eng::Rect r,
                           eng::Color c = eng::Color::White()) {
        auto* go = eng::GameObject::Create(name, parent);
        auto* img = go->AddComponent<eng::Image>();
        PlaceBottomLeft(img->rectTransform(), r);
        img->color = c;
        return img;
    }

    static eng::Vec2 CentreOf(eng::GameObject* go) {
        eng::Canvas::ForceUpdateCanvases();
        eng::Rect r = eng::RectTransform::Of(go)->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static void MoveTo(eng::Vec2 p) {
        eng::Input::InjectMouseMove(p);
        eng::Engine::Step();
    }
    static void Press(eng::Vec2 p) {
        eng::Input::InjectMouseButton(0, true, p);
        eng::Engine::Step();
    }
    static void Release(eng::Vec2 p) {
        eng::Input::InjectMouseButton(0, false, p);
        eng::Engine::Step();
    }
    // A touch: the pointer enters, presses, releases and leaves.
    static void Tap(eng::Vec2 p) {
        MoveTo(p);
        Press(p);
        Release(p);
        MoveTo({-50, -50});
    }
    static void TapOn(eng::GameObject* go) { Tap(CentreOf(go)); }

    eng::GameObject* root = nullptr;
    UIGameCanvas* canvas = nullptr;
    std::vector<std::string> lines;
    int logId = 0;
};
