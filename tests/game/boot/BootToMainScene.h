#pragma once
// The running game started from its boot scene on the headless screen until its main scene
// loads: the boot waits at its tip on the first two launches, so up to three launches, each after
// `restart` (the application ending and starting again). The game-wide controller, or nothing.
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"

inline GamePlayCtrl* BootToMainScene(const std::function<void()>& restart, uint64_t seed) {
    GamePlayCtrl* ctrl = nullptr;
    for (int launch = 0; launch < 3 && !ctrl; ++launch) {
        restart();
        eng::Random::InitState(seed);
        if (!eng::Display::Open({true, 720, 1280, "cardgrid"})) return nullptr;
        GameAPPGlobal::Clear();
        RegisterGameScenes();
        eng::SceneManager::LoadScene("BootScene");
        for (int i = 0; i < 600 && !ctrl; ++i) {
            eng::Engine::Step();
            if (eng::SceneManager::GetActiveScene()->name() == "MainScene") ctrl = GamePlayCtrl::Existing();
        }
    }
    return ctrl;
}
