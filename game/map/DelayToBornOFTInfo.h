#pragma once
// A thing (as a rule an enemy) that arrives on the grid later in a fight. The stage controller
// builds one per held-back enemy; summons and rebirths build their own.
#include <string>

#include "engine/core/Object.h"
#include "game/core/Crdnt.h"

class OnFloorThing;
class HSV3ZoneCtrl;

struct DelayToBornOFTInfo {
    enum class EBornPosStyle { MapEdge = 0, HideoutOFT = 1, FloorBreak = 2, SPDebut = 3 };

    // The loaded template of the thing.
    eng::Ref<OnFloorThing> OFTOrgObj;
    std::string OnFloorThingPath;
    // Rounds until it arrives; -1 = not used.
    int Trigger_RoundCountdown = -1;
    // It arrives when the living enemies drop to this number; -1 = not used.
    int Trigger_AliveEnemyLeftAmt = -1;
    EBornPosStyle BornPosStyle = EBornPosStyle::MapEdge;
    Crdnt PossibleBornAtPos{-1, -1};
    bool CanAutoCalculateBorn = true;
    // The highlight zone that shows its arrival cell.
    eng::Ref<HSV3ZoneCtrl> BornHLZoneTip;
    bool IsBornAsRebirth = false;
    bool IsSummon = false;

    // The saved part: everything but the live template and the highlight zone.
    DelayToBornOFTInfo CloneForSave() const {
        DelayToBornOFTInfo c;
        c.OnFloorThingPath = OnFloorThingPath;
        c.Trigger_RoundCountdown = Trigger_RoundCountdown;
        c.Trigger_AliveEnemyLeftAmt = Trigger_AliveEnemyLeftAmt;
        c.BornPosStyle = BornPosStyle;
        c.PossibleBornAtPos = PossibleBornAtPos;
        c.CanAutoCalculateBorn = CanAutoCalculateBorn;
        c.IsBornAsRebirth = IsBornAsRebirth;
        c.IsSummon = IsSummon;
        return c;
    }
};
