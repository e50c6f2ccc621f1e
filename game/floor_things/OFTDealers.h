#pragma once
// The handlers a thing's template names to run when it is destroyed (OnFloorThing's
// DealerOnDestroyMe, made by class name), and the undead spawner, which schedules an undead
// enemy to rise through the floor at its cell.
#include <string>

#include "game/map/IOFTDealer.h"
#include "game/map/OnFloorThing.h"

#define CG_OFT_DEALER(Name)                    \
    class Name : public IOFTDealer {           \
    public:                                    \
        void Deal(OnFloorThing* oft) override; \
    };

// Two frost bugs hatch around the cell, unless a creature's HP at death was 0 or less.
CG_OFT_DEALER(OFTD_BornPopFrostBugs)
// The card of DealerParamOnDestroyMe onto the draw pile, then the frost bugs.
CG_OFT_DEALER(OFTD_BornPopFrostBugsEX)
// A copy of the player card DealerParamOnDestroyMe on top of the draw pile, flying in from the cell.
CG_OFT_DEALER(OFTD_GenCardsToDrawPile)
CG_OFT_DEALER(OFTD_CrossAcid)
CG_OFT_DEALER(OFTD_DropApple)
// Ice slag nine times in ten, else the item "item_icePostion".
CG_OFT_DEALER(OFTD_IcicleBroken)
CG_OFT_DEALER(OFTD_MakeBlackSand)
CG_OFT_DEALER(OFTD_MakeIce)
CG_OFT_DEALER(OFTD_SlimeWater)
CG_OFT_DEALER(OFTD_MakeThickSnow)
// Sand holes on an enemy's early action zone's first cell (else its cell) and that cell's cross.
CG_OFT_DEALER(OFTD_MakeSandHoles)
#undef CG_OFT_DEALER

namespace oft_dealers {
constexpr const char* kFrostBugPath = "Prefabs/Enemies/Enemy032_FrostBug";
constexpr const char* kIceSlagPath = "Prefabs/OnMapThings/Comm/Traps/Trap_IceSlag";
constexpr const char* kSandHoleTrap = "Trap_SandHole";
}  // namespace oft_dealers

class OFTUndeadSpawner : public OnFloorThing {
public:
    enum class ESpawnStyle { BornStepFloorBreak = 0 };
    std::string SpawnEnemyName;
    ESpawnStyle SpawnStyle = ESpawnStyle::BornStepFloorBreak;

    void RunSpawn();
    void RefreshOnPlayStart() override;
};

void RegisterOFTDealers();
