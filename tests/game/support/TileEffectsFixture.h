#pragma once
// The small fight of FightFixture with the cell effects, the holding states and the shipped
// neutral cards loaded; the card actuator's plays are recorded instead of run (ran() lets them
// run), and a cell effect is made by name with the player as executor.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Param3Types.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/support/FightFixture.h"

class TileEffectsFixture : public FightFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // One recorded play: its card's key, where it was placed, and whether it was in its zone.
    struct Shot {
        std::string card;
        Crdnt at;
        bool inZone;
        std::vector<Crdnt> released;
        int damage;
        std::string series;  // the first effect's act series: "class|params", empty without one
    };
    // A fresh effect of that class, parsed, at the cell, with `executor` (the player by default).
    std::unique_ptr<LogicEffectOnMapTile> Let(const std::string& cls, Param3Types p, Crdnt at,
                                              OnFloorThing* executor = nullptr);
    void Run(const std::string& cls, Param3Types p, Crdnt at, OnFloorThing* executor = nullptr);
    // Steps the frames of that many seconds.
    void Seconds(float s);
    // The cell's living things of kind T.
    template <class T>
    int CountOn(Crdnt c) {
        int n = 0;
        for (T* t : map->GetAllOnFloorThingTypeHere<T>(c))
            if (!t->IsDestroying()) ++n;
        return n;
    }
    template <class T>
    std::vector<T*> AllOnMap() {
        std::vector<T*> out;
        for (T* t : map->GetAllOnMapByType<T>())
            if (!t->IsDestroying()) out.push_back(t);
        return out;
    }
    // A thing that blocks its cell and cannot be hit.
    OnFloorThing* Block(Crdnt c);
    // Steps until no thing on the grid runs an act or series, at most `frames`; whether it came.
    bool UntilNothingMoves(int frames);
    // Lets the recorded plays run from now on.
    void LetPlaysRun() { plays.Release(); }

    std::vector<Shot> shots;
};
