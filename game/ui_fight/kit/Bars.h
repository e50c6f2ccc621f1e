#pragma once
// STAND-IN for the UI kit's fill bar in the world: only the values it is given. The UI kit
// replaces it with the drawn bar.
#include "engine/core/GameObject.h"

class SpriteFillProgressBar : public eng::Component {
public:
    int CurrVal = 0;
    int MaxVal = 0;

    // Sets the bar's maximum and current value.
    void SetValues(int curr, int max) {
        MaxVal = max;
        CurrVal = curr;
    }
};
