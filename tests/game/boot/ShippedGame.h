#pragma once
// The game's components and configuration read from the shipped assets, as at start-up, with
// the log kept off stderr; everything is cleared again when the scope ends.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/legacy/UIHelper.h"

struct ShippedGame {
    ShippedGame() {
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(false);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        GameAPPGlobal::Clear();
        RegisterGameComponents();
        // The earlier card layer's templates ship though no live part opens them or registers
        // their components.
        RegisterLegacyComponents();
    }
    ~ShippedGame() {
        GameAPPGlobal::Clear();
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(true);
    }
};
