/*
 * Keeps one of four axis arrows visible according to Dir and lets the rest of the game reach the
 * tip through a static hook. Changes to the direction only need to set Dir, because Update redraws
 * from it each frame; the random pick also redraws at once. Awake has to run first, since it finds
 * the arrows and takes the hook.
 */
#include "game/holding_states/PlayerDirTip.h"

#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/map/FightContext.h"
#include "game/map/OnFloorThing.h"

namespace {
// The one tip the map's turns reach; a later tip takes over.
PlayerDirTip* hooked = nullptr;

void SetShown(eng::GameObject* go, bool shown) {
    // Touches the object only on a real change, as this runs for the arrows every frame.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void PlayerDirTip::Awake() {
    auto find = [this](eng::Ref<eng::GameObject>& ref, const char* path) {
        if (!ref) ref = gameObject()->Find(path);
    };
    find(GODirParent, "DirParent");
    find(GODirXPos, "DirParent/XPos");
    find(GODirXNeg, "DirParent/XNeg");
    find(GODirYPos, "DirParent/YPos");
    find(GODirYNeg, "DirParent/YNeg");
    if (!P)
        if (FightContext* fight = FightContext::Current()) P = fight->PlayerThing();
    hooked = this;
    RefreshPosAndDirection();
}

void PlayerDirTip::Update() { RefreshPosAndDirection(); }

void PlayerDirTip::OnDestroy() {
    // A tip that a later one has replaced must not clear the later one's hook.
    if (hooked != this) return;
    hooked = nullptr;
}

PlayerDirTip* PlayerDirTip::Current() { return hooked; }

void PlayerDirTip::RefreshPosAndDirection() {
    if (!P) {
        SetShown(GODirParent.Get(), false);
        return;
    }
    SetShown(GODirParent.Get(), true);
    SetShown(GODirXPos.Get(), Dir == EAxisDirection::X_Positive);
    SetShown(GODirYNeg.Get(), Dir == EAxisDirection::Y_Negative);
    SetShown(GODirXNeg.Get(), Dir == EAxisDirection::X_Negative);
    SetShown(GODirYPos.Get(), Dir == EAxisDirection::Y_Positive);
}

void PlayerDirTip::RandomDirection() {
    Dir = static_cast<EAxisDirection>(RandomUtil::RandomIdx(4, false));
    RefreshPosAndDirection();
}

void PlayerDirTip::OnMapRotate(bool isClockwise) { Dir = GridMapUtils::GetRotatedDirection(Dir, isClockwise); }
