#pragma once
// The trickster's nature powers: a landscape object carrying a TricksterNaturePwrConf turns into
// a weapon. Stones, trees and logs ask for a direction first and hit the next cell that way; a
// shrub snaps shut on whoever hides in it, thorns lash out, a cactus bursts, a huge rock shatters
// onto every cell around it. The damage is the conf's Val plus its RuntimeAdditionVal. While the
// direction picker is open a hold act keeps the stage busy, and the answer runs with the conf the
// picker was opened for.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/floor_things/TricksterNaturePwrConf.h"

class OnFloorThing;
struct EffectsUtilToActor;

class TricksterNaturePwrDealer {
public:
    using EffList = std::vector<std::shared_ptr<EffectsUtilToActor>>;

    // The configuration of the power being carried out, read by every handler.
    static eng::Ref<TricksterNaturePwrConf> currTnpc;

    static void Run(TricksterNaturePwrConf* conf);
    static void DealTheDirForStone(OnFloorThing* oft, EAxisDirection dir);
    static void DealTheDirForTree(OnFloorThing* oft, EAxisDirection dir);
    static void DealTheDirForWood(OnFloorThing* oft, EAxisDirection dir);
    static void DealForShrub(OnFloorThing* oft);
    static void DealForThorn(OnFloorThing* oft);
    static void DealForCactus(OnFloorThing* oft);
    static void DealForStoneHuge(OnFloorThing* oft);
    static void DealDestroy(OnFloorThing* oft);
    // The compass effects that join a directional power: none without "la_c3_luopanEffToNaturePwr",
    // else the effects of every ready compass dealer pointing `dir`.
    static std::optional<EffList> GetExtraEffByLuopan(EAxisDirection dir);
    // Val + RuntimeAdditionVal of currTnpc, 0 without one.
    static int PowerDamage();
};
