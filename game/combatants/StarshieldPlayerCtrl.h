#pragma once
// STAND-IN for the starshield class controller: the star count and the combo the turn end
// changes. The starshield's own issue replaces it.
#include <algorithm>

class StarshieldPlayerCtrl {
public:
    int StarEatCnt = 0;
    int Combo = 0;
    int ComboMax = 5;

    void AddStarEatCnt() { ++StarEatCnt; }
    void AddCombo() { Combo = std::min(Combo + 1, ComboMax); }
    void ReduceCombo() { Combo = std::max(Combo - 1, 0); }
    void CleanCombo() { Combo = 0; }
    int GetCombo() const { return Combo; }
    bool IsComboMax() const { return Combo >= ComboMax; }
};
