/*
 * Works out neighbours, directions and straight paths on the two grid axes, and shakes the main
 * camera for acts that want an impact.
 */
#include "game/creatures/ActorActHelper.h"

#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "game/core/GridMapUtils.h"

Crdnt ActorActHelper::GetNextCrdntInAxisDir(Crdnt crdnt, EAxisDirection dir) {
    switch (dir) {
    case EAxisDirection::X_Positive: return {crdnt.x + 1, crdnt.y};
    case EAxisDirection::Y_Negative: return {crdnt.x, crdnt.y - 1};
    case EAxisDirection::X_Negative: return {crdnt.x - 1, crdnt.y};
    case EAxisDirection::Y_Positive: return {crdnt.x, crdnt.y + 1};
    }
    return crdnt;
}

bool ActorActHelper::GetAxisDir(Crdnt from, Crdnt to, EAxisDirection& dir) {
    // From (2,3) to (5,3) gives X_Positive; a diagonal pair or twice the same cell falls through
    // to false.
    if (from.y == to.y && from.x != to.x) {
        dir = to.x > from.x ? EAxisDirection::X_Positive : EAxisDirection::X_Negative;
        return true;
    }
    if (from.x == to.x && from.y != to.y) {
        dir = to.y > from.y ? EAxisDirection::Y_Positive : EAxisDirection::Y_Negative;
        return true;
    }
    return false;
}

std::vector<Crdnt> ActorActHelper::GetPathAlongAxisDir(Crdnt startCrdnt, EAxisDirection dir, int maxLength) {
    std::vector<Crdnt> out;
    Crdnt c = startCrdnt;
    // The start is not part of the path: from (2,3) along X_Positive, a maxLength of 2 gives (3,3)
    // and (4,3) if both are on the map. A maxLength of 0 or less gives an empty path.
    while (static_cast<int>(out.size()) < maxLength) {
        c = GetNextCrdntInAxisDir(c, dir);
        if (!GridMapUtils::IsInMap(c)) break;
        out.push_back(c);
    }
    return out;
}

void ActorActHelper::ShakeMainCamera(float seconds, float strength, int vibrato) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    // The shake outlasts this call, so the callback holds a reference it can test instead of a raw
    // pointer to a camera that may be gone by then.
    eng::Ref<eng::GameObject> camGO(cam->gameObject());
    eng::Tweens::DOShakePosition(cam->gameObject(), seconds, {strength, strength}, vibrato, 90, true)->OnComplete([camGO] {
        if (eng::GameObject* g = camGO.Get()) g->transform().SetPosition({0, 0});
    });
}
