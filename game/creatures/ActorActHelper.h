#pragma once
// Direction helpers of the acts on grid cells.
#include <vector>

#include "game/core/Crdnt.h"

struct ActorActHelper {
    // The neighbour in dir, without a bounds check; any other value gives the cell itself.
    static Crdnt GetNextCrdntInAxisDir(Crdnt crdnt, EAxisDirection dir);
    // True with dir set when the cells share a row or column and differ; dir untouched otherwise.
    static bool GetAxisDir(Crdnt from, Crdnt to, EAxisDirection& dir);
    // Up to maxLength cells after the start along dir, stopping before the first off the map.
    static std::vector<Crdnt> GetPathAlongAxisDir(Crdnt startCrdnt, EAxisDirection dir, int maxLength);
    // The main camera shakes its position (randomness 90, fading out) and is put back at the
    // origin when done; nothing without a camera.
    static void ShakeMainCamera(float seconds, float strength, int vibrato);
};
