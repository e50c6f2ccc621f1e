#pragma once
// An obstacle covering a 2 by 2 block: one master and three slaves, drawn as one sprite centred
// on the block whichever corner the master ends up on after rotations.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/map/OnFloorThing.h"

class OFTGroupObstacle : public OnFloorThing {
public:
    enum class EGroupRole { Master = 0, Slave = 1 };
    enum class EGroupStyle { Group4x4 = 0 };

    EGroupRole GroupRole = EGroupRole::Master;
    EGroupStyle GroupStyle = EGroupStyle::Group4x4;
    std::vector<OFTGroupObstacle*> Slaves;
    std::string FixedFloorPrefabName;
    eng::Ref<OFTGroupObstacle> MyMaster;

    void RefreshOnPlayStart() override;
    bool CanStepInto() override { return false; }
    void RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                    ::Crdnt from, ::Crdnt to) override;

    void FindAllMySlaves();
    void MakeFloorsTheSame();
    ::Crdnt GetDispLayerAt();
    void RefreshMyDisp();
    void RefreshSRDispPos();

private:
    eng::Routine RefreshDispNextFrame();
};
