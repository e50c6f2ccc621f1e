#pragma once
// The apple tree: it may have an apple lying under it when the fight starts, and the first time
// something is knocked into it, it shakes and may drop one beside it. A falling apple lands on a
// free cell as an item pick-up; on a creature it hits for DropDmg instead, and it breaks a
// container. Shaken or dropped, a tree never drops again, even when the shake dropped nothing.
#include <string>
#include <vector>

#include "game/map/OnFloorThing.h"

class OFTPickable;

class OFTAppleTree : public OnFloorThing {
public:
    static constexpr const char* kApplePath = "Prefabs/OFTPickable/PickableItem_Apple";

    std::string AfterDropSprite, AfterDropOccSprite;  // sprite paths; empty keeps the sprite
    float SRChangeDelay = 0.2f;
    float EffectDelay = 0.4f;
    int DropDmg = 4;
    int InitDropApplePercent = 10;
    int ImpactDropApplePercent = 30;
    bool hasDropApple = false;
    ::Crdnt dropAt{};

    void RefreshOnPlayStart() override;
    // A moving thing struck the tree (withDelay) or a caller shakes it at once.
    void ShakeDropApple(bool withDelay);
    void TryPutAppleOnFloor();
    void PutAppleOnFloor();
    // An apple pick-up born on the cell; none on a trapped cell or outside a fight.
    static OFTPickable* PutAppleAt(::Crdnt cell);
    // Cross neighbours on the grid a creature could step into, not water, without a bush or a
    // pick-up.
    std::vector<::Crdnt> CanInitDropCrdnts();
    // Those, and the blocked neighbours whose first hittable thing is a creature or a container.
    std::vector<::Crdnt> CanDropCrdnts();
    void ChangeSRToDropped();
    void DetectAndMakeAppleDropEffects();

private:
    bool IsFreeLandingCell(::Crdnt c);
    void MarkDropped();
};
