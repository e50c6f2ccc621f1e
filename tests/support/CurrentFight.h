#pragma once
// Makes a test's stage the running fight in place of the game-wide controller's: the stage the
// getter answers is what FightContext::Current() and StageCtrl::Current() answer. An empty
// getter leaves no running fight at all, until a game-wide controller wires its own again.
#include <functional>
#include <utility>

#include "game/fight/StageCtrl.h"
#include "game/map/FightContext.h"

struct CurrentFightTap : RunningFight {
    std::function<StageCtrl*()> stage;
    FightContext* Fight() override { return stage ? stage() : nullptr; }
};

inline void MakeFightCurrent(std::function<StageCtrl*()> stage) {
    static CurrentFightTap tap;
    tap.stage = std::move(stage);
    RunningFight::Use(tap.stage ? &tap : nullptr);
}
