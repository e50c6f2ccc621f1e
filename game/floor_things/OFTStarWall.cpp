/*
 * Destroys a star wall and may leave a star on its cell.
 */
#include "game/floor_things/OFTStarWall.h"

#include "engine/core/Log.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTStar.h"
#include "game/logic_effects/LET_Stars.h"
#include "game/map/Map64Ctrl.h"

void OFTStarWall::DestroyMe() {
    eng::Log::Info(name() + " star wall DestroyMe at " + CellText(Crdnt));
    // Both values are read before the base destroys the wall, so a repeated call does not roll for
    // another star.
    const bool destroysNow = !IsDestroying();
    const ::Crdnt at = Crdnt;
    OFTTrap::DestroyMe();
    if (!destroysNow || !RandomUtil::RandomPercent(ChangeToStarPercent)) return;
    LET_PlantStarHere plant;
    plant.crdnt = at;
    plant.RunEffect();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (OFTStar* star = map ? map->GetOnFloorThingTypeHere<OFTStar>(at) : nullptr) star->AddRuntimeStayRound();
}
