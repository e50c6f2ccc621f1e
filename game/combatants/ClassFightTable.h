#pragma once
// What the class controllers ask of the fight table's compass and of the artifacts' fight-long
// dealers (the hand is HandStates). A later folder implements it and game/boot sets it; with
// none set nothing is shown and the compass combo adds nothing, so a fight runs without a screen.
#include "game/core/WiredInterface.h"

class ClassFightTable : public WiredInterface<ClassFightTable> {
public:
    virtual ~ClassFightTable() = default;
    // The compass on the fight table shows the current dealers (LuopanOnDesktop::RefreshDisp).
    virtual void RefreshLuopanDisp() {}
    // The compass combo artifact's extra damage: damage per combo times its combo
    // (LASD_LuopanCombo::GetExtraDamage).
    virtual int LuopanComboExtraDamage() { return 0; }
    // The compass combo artifact adds one combo on a compass hit and clears it otherwise.
    virtual void LuopanComboCount(bool /*hit*/) {}
    // The compass combo artifact's damage per combo (LASD_LuopanCombo's dmgPerCombo).
    virtual int LuopanComboDmgPerCombo() { return 0; }
};
