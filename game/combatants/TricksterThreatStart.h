#pragma once
// The threat at which the trickster's penalty tiers start. The one place outside the trickster's
// controller that knows it: its own value once the controller has one, else the rule's 4, or 5
// when the run owns "la_c3_boss_threatStartLater".
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/creatures/RunQueries.h"

template <class Ctrl = TricksterPlayerCtrl>
int TricksterEffStartVal(const Ctrl& ctrl) {
    if constexpr (requires { ctrl.GetEffStartVal(); })
        return ctrl.GetEffStartVal();
    else
        return RunQueries::HasThisLA("la_c3_boss_threatStartLater") ? 5 : 4;
}
