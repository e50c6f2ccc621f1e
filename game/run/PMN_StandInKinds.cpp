/*
 * Registers six map node classes with ObjectMaker as PathMapV3NodeData, one key constant for each
 * class, so that a node can be made from its key.
 */
#include "game/run/PMN_StandInKinds.h"

#include "game/core/ObjectMaker.h"

void PMN_StandInKinds::Register() {
    ObjectMaker::Register<PathMapV3NodeData, PMN_CardStore>(kCardStore);
    ObjectMaker::Register<PathMapV3NodeData, PMN_LgdArtifactStore>(kLgdArtifactStore);
    ObjectMaker::Register<PathMapV3NodeData, PMN_Rest>(kRest);
    ObjectMaker::Register<PathMapV3NodeData, PMN_Blacksmith>(kBlacksmith);
    ObjectMaker::Register<PathMapV3NodeData, PMN_LgdArtifactChest>(kLgdArtifactChest);
    ObjectMaker::Register<PathMapV3NodeData, PMN_Legacy>(kLegacy);
}
