#pragma once
// Creature effects of single enemies.
//
// LEA_BullSnowMeat ("base;perSnow;distance", all required): the target melts the thick snow within
// `distance` into plain snow and, 0.8 s later, gains base + perSnow per melted cell as maximum HP
// (at once without snow); a malformed parameter is one error line and nothing happens.
//
// LEA_DrillOutLocatePlayer: a burrowing enemy underground picks where it will come out (the
// player's cell, or its own when it cannot move; by a lake, the nearest dry cell of its shore) and
// warns that cell with "ImpaleWarning" as its early zone.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/logic_effects/LogicEffect.h"

class LEA_BullSnowMeat : public LogicEffectOnActor {
public:
    int upBase = 1;
    int upPerSnowTile = 1;
    int distance = 1;
    int totalUp = 0;
    std::vector<eng::Ref<eng::GameObject>> fxGOList;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;
    void AddMaxHPWithFXGOKill();

private:
    bool malformed = false;
};

class LEA_DrillOutLocatePlayer : public LogicEffectOnActor {
public:
    void ParseParam(const std::string&) override {}
    void RunEffect() override;
    void RunDrillOutPreview();
};
