/*
 * Overrides a floor thing's destroy parameter on enable, once the fight's player is known to have
 * a trickster controller.
 */
#include "game/combatants/TricksterCompatibility.h"

#include "game/combatants/Player.h"
#include "game/map/FightContext.h"
#include "game/map/OnFloorThing.h"

void TricksterCompatibility::OnEnable() {
    FightContext* fight = FightContext::Current();
    auto* player = fight ? dynamic_cast<Player*>(fight->PlayerThing()) : nullptr;
    if (!player || !player->TricksterCtrl) return;
    // A reference that is already set is kept; the lookup runs only while it is empty.
    if (!oft) oft = GetComponent<OnFloorThing>();
    if (OnFloorThing* thing = oft.Get(); thing && !OvOFTDealerParamOnDestroyMe.empty())
        thing->DealerParamOnDestroyMe = OvOFTDealerParamOnDestroyMe;
}
