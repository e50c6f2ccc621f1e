#pragma once
// The small fight with creatures sturdy enough to take several hits (100 HP each).
#include "game/support/FightFixture.h"

class SeriesFixture : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 100;
    }
};
