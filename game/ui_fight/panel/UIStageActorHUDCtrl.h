#pragma once
// Makes the display of every hittable thing when play starts and opens each display's property
// request for the player's step: the HP bars show while the player plays, and hovering or
// previews add their own requests on top. Displays are made before the fight panel first opens
// (the grid starts its things first), so making one needs no controller; the controller on the
// panel follows the round loop.
#include <vector>

#include "engine/core/GameObject.h"

class ActorHUDCtrl;
class OFTCanBeHit;

class UIStageActorHUDCtrl : public eng::Component {
public:
    static ActorHUDCtrl* CreateHUDForActor(OFTCanBeHit* owner);
    static void SetRefreshHUDLayerNextUpdate() { shouldRefreshHUDLayer = true; }
    // Sorts the active displays made so far and gives each its drawing rank.
    static void RefreshHUDLayer();
    // The sorting key of a display: owner x + 100 owner y (0 without owner).
    static int LayerKeyOf(const ActorHUDCtrl& hud);
    // Moves the head rows of displays that come nearer than the looks' clearance apart sideways,
    // from where they stand unshifted, so that neighbours' HP and plans never stack into one
    // column; where a cluster leaves no room sideways, lifts the rows further back. Called each
    // frame after the creatures have moved.
    static void KeepHeadRowsApart();
    void Update() override;
    void LateUpdate() override;

private:
    static bool IsPlayerStep();
    // The displays made, each holding the player-step request while its controller saw that step.
    struct Made {
        eng::Ref<ActorHUDCtrl> Hud;
        bool HoldsStepReq = false;
    };
    static inline std::vector<Made> made;
    static inline bool shouldRefreshHUDLayer = false;
    // The keys of the last sort, so that a thing moving re-sorts without being told.
    static inline std::vector<int> lastKeys;
    // This frame's keys, in a list kept from frame to frame.
    static inline std::vector<int> keysNow;
};
