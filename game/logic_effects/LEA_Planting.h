#pragma once
// Creature effects that put things on the grid around their target: dark fire, small fire, star
// walls, sand dust and tree cages. Most hand each cell to the matching cell effect, which decides
// whether the thing can go there; the star walls and cages are placed here. No target, no
// template or no candidate cell: nothing happens.
#include <limits>
#include <string>

#include "game/logic_effects/LogicEffect.h"

// percent;aliveRound (exactly two items, else the defaults): dark fire, by chance, within 2.
class LEA_PlantDarkFireAround : public LogicEffectOnActor {
public:
    int percent = 1;
    int aliveRound = 4;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};

// dmg (at least 1): a damaging small fire on every axis neighbour without a fire.
class LEA_PlantSmallFireAround : public LEAOneInt {
public:
    LEA_PlantSmallFireAround() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};

// A dark mage black hole on a random enterable cell 2 or 3 from the player; the target is not used.
class LEA_PlantBlackHoleNearPlayer : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// add (at least 1; cut to the cells there are): dark mines on distinct enterable cells of the
// whole board that hold neither a mine nor a black hole.
class LEA_PlantDarkMines : public LEAOneInt {
public:
    LEA_PlantDarkMines() : LEAOneInt(1, 1) {}
    int Add() const { return value; }
    void RunEffect() override;
};

// A star wall on every enterable cell of the 3 by 3 block around the target, an old wall replaced.
class LEA_PlantStarWallAround : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// gridRange;percent (empty: 2;60): sand dust on that share (at least 2) of the cells around.
class LEA_SandDustAroundMe : public LogicEffectOnActor {
public:
    int gridRange = 2;
    int percent = 60;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};

// A fresh void spike on the target's cell, an old one there replaced; the parameter is not read.
class LEA_PlantVoidSpikeOnMe : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// amount (at least one is drawn): curse marks on enterable cells within 3 of the player that hold
// none; the border ring only while the player stands on it. Then the target waits 0.7 s.
class LEA_SpawnCurseMark : public LEAOneInt {
public:
    LEA_SpawnCurseMark() : LEAOneInt(0, std::numeric_limits<int>::min()) {}
    void RunEffect() override;
};

// A tree cage on every enterable axis neighbour of the target.
class LEA_TreeCage : public LogicEffectOnActor {
public:
    static constexpr const char* kCageTemplate = "Prefabs/OnMapThings/Comm/NeutralCreatures/TreeCage";
    void RunEffect() override;
};
