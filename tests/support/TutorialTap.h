#pragma once
// The run's tutorial as the fight's parts see it, set by a test: the step it answers and the
// count of requests for the next step (which move the step on when asked to).
#include "game/combatants/PlayerHooks.h"

struct TutorialTap final : PlayerRunServices {
    int* step;
    int* advanced;
    bool stepFollows;
    TutorialTap(int* s, int* a, bool follows) : step(s), advanced(a), stepFollows(follows) {}
    int TutorialCurrentStep() override { return *step; }
    void TutorialGoNextStep() override {
        ++*advanced;
        if (stepFollows) ++*step;
    }
};
