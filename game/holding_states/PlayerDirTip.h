#pragma once
// The arrow over a creature under the deterrent debuff: it points along one of the four axes,
// the debuff picks the axis at random, and it turns with the map (the arrow follows on the next
// frame). Exactly one of the four arrows shows; none without a player in the fight.
#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

class OnFloorThing;

class PlayerDirTip : public eng::Component {
public:
    eng::Ref<OnFloorThing> P;  // the fight's player, taken at creation when not set
    EAxisDirection Dir = EAxisDirection::X_Positive;
    // Found by name under the tip when not set: "DirParent" and its "XPos", "XNeg", "YPos", "YNeg".
    eng::Ref<eng::GameObject> GODirParent, GODirXPos, GODirXNeg, GODirYPos, GODirYNeg;

    void RefreshPosAndDirection();
    void RandomDirection();
    void OnMapRotate(bool isClockwise);
    // The tip a map turn reaches: the latest made that still exists.
    static PlayerDirTip* Current();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
