#pragma once
// Put on each drawable part of a grid template: applies the display line of its owner's cell,
// plus an offset that orders the parts of one object among themselves.
#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

namespace eng {
class SpriteRenderer;
class SortingGroup;
class ParticleSystem;
class TextMesh;
}  // namespace eng
class FloorTile;
class OnFloorThing;

// Owners the grid does not build yet (highlight slices, tile effects) answer through this.
class IDispCellOwner {
public:
    virtual ~IDispCellOwner() = default;
    // Their cell, or nothing (a slice without tile info).
    virtual bool TryGetDispCrdnt(Crdnt& out) const = 0;
};

class InStageDispLayerConf : public eng::Component {
public:
    int OrderOffset = 0;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::SortingGroup> SG;
    eng::Ref<eng::ParticleSystem> PSR;
    eng::Ref<eng::TextMesh> TxtMesh;
    bool SkipBelongTo = false;
    eng::Ref<FloorTile> BelongToFloor;
    eng::Ref<OnFloorThing> BelongToOFT;
    eng::Ref<eng::Component> BelongToHlSlice;
    eng::Ref<eng::Component> BelongToActAnimEff;

    void Awake() override;
    void RefreshDispLayer();
    void RefreshAsAtCrdnt(Crdnt crdnt);
    void RefreshAsAtLine(int dispLayerLine);

private:
    void FillFromOwnObject();
};
