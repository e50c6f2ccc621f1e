#pragma once
// The six edit commands the trickster's edit menu creates, one per confirmed operation, run by
// the editing card's tile effect (LET_EditTrap) on the thing they were chosen for. Each does
// nothing when the thing is gone, except trigger-now, which still shows its tip. The relocate
// and directional commands outlive Execute through the zone's and the picker's answers; while
// they wait, a hold act on the player keeps the stage busy.
#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/floor_things/TricksterEditConf.h"

class HSV3ZoneCtrl;
class HighlightSliceV3;
class OFTPutConf;
class OnFloorThing;
class Player;

class TE_CMD_Upgrade : public I_TE_CMD {
public:
    void Execute(TricksterEditConf* tec, OnFloorThing* oft) override;
};

class TE_CMD_TriggerNow : public I_TE_CMD {
public:
    void Execute(TricksterEditConf* tec, OnFloorThing* oft) override;
};

class TE_CMD_Destroy : public I_TE_CMD {
public:
    void Execute(TricksterEditConf* tec, OnFloorThing* oft) override;
};

class TE_CMD_Repair : public I_TE_CMD {
public:
    void Execute(TricksterEditConf* tec, OnFloorThing* oft) override;
};

class TE_CMD_TriggerDirectional : public I_TE_CMD, public std::enable_shared_from_this<TE_CMD_TriggerDirectional> {
public:
    eng::Ref<OnFloorThing> oft;

    void Execute(TricksterEditConf* tec, OnFloorThing* thing) override;
    // The picker's answer: the hold ends; a container is hit from the side opposite `dir`.
    void DealTheDir(OnFloorThing* thing, EAxisDirection dir);
};

class TE_CMD_Relocate : public I_TE_CMD, public std::enable_shared_from_this<TE_CMD_Relocate> {
public:
    eng::Ref<OnFloorThing> oft;
    eng::Ref<OFTPutConf> putConf;
    eng::Ref<HSV3ZoneCtrl> movableZoneCtrl;

    void Execute(TricksterEditConf* tec, OnFloorThing* thing) override;
    bool IsThisPosValid(::Crdnt cell);
    // The zone's click: the thing moves there; the relocation cannot be cancelled.
    void ConfirmedMoveTo(HighlightSliceV3* slice);
    void OnMoveEnd();
    void OnRelocateFinish();
};

// The player's running hold act ends (one that has not started yet ends as it starts).
void EndPlayerHold(Player* p);
// A hold act with `giver` on the player's act manager; nothing without a player.
void StartPlayerHold(Player* p, OnFloorThing* giver);
