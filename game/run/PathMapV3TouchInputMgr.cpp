/*
 * Runs the tap and long-press recognisers of the path map and turns their reports into controller
 * calls. StartGesture registers both and EndGesture takes them out again. For a tap, the
 * permission read at the press is kept in canRunClick and tested at the release; then the screen
 * point is turned into a world point, the node under it is looked up and the controller gets the
 * click. A long press takes the same way to its node but does not ask for that permission.
 */
#include "game/run/PathMapV3TouchInputMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/GameCameraCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"

// The current map goes first; the controller on this same object is the fallback.
PathMapV3Ctrl* PathMapV3TouchInputMgr::Map() const {
    if (PathMapV3Ctrl* run = PathMapV3Ctrl::Current()) return run;
    return GetComponent<PathMapV3Ctrl>();
}

void PathMapV3TouchInputMgr::StartGesture() {
    CreateTapGesture();
    CreateLongPressGesture();
}

void PathMapV3TouchInputMgr::EndGesture() {
    if (tapGesture) eng::Gestures::Remove(tapGesture);
    if (longPressGesture) eng::Gestures::Remove(longPressGesture);
    // With the pointers cleared a second call finds nothing to remove, which matters because
    // OnDestroy calls this even after an explicit EndGesture.
    tapGesture.reset();
    longPressGesture.reset();
}

void PathMapV3TouchInputMgr::CreateTapGesture() {
    // An earlier recogniser is taken out first, otherwise both would stay registered and one tap
    // could be reported twice.
    if (tapGesture) eng::Gestures::Remove(tapGesture);
    tapGesture = std::make_shared<eng::TapGestureRecognizer>();
    eng::Ref<PathMapV3TouchInputMgr> self = this;
    tapGesture->StateUpdated = [self](eng::GestureRecognizer& g) {
        // The reference is tested because a report may come after this component is gone.
        if (self) self->TapGestureCallback(g);
    };
    eng::Gestures::Add(tapGesture);
}

void PathMapV3TouchInputMgr::CreateLongPressGesture() {
    if (longPressGesture) eng::Gestures::Remove(longPressGesture);
    longPressGesture = std::make_shared<eng::LongPressGestureRecognizer>();
    longPressGesture->maximumNumberOfTouchesToTrack = 1;
    longPressGesture->minimumDurationSeconds = 0.4f;
    eng::Ref<PathMapV3TouchInputMgr> self = this;
    longPressGesture->StateUpdated = [self](eng::GestureRecognizer& g) {
        if (self) self->LongPressGestureCallback(g);
    };
    eng::Gestures::Add(longPressGesture);
}

// On false the output point is left as it was, so callers must not use it.
bool PathMapV3TouchInputMgr::ScreenToWorld(eng::Vec2 screen, eng::Vec2& world) const {
    GameCameraCtrl* cams = GameCameraCtrl::Instance();
    eng::Camera* cam = cams ? cams->PathMapCamera.Get() : nullptr;
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(screen);
    return true;
}

bool PathMapV3TouchInputMgr::PressBeganThisFrame() {
    bool began = eng::Input::GetMouseButtonDown(0);
    for (int i = 0; i < eng::Input::touchCount() && !began; ++i)
        began = eng::Input::GetTouch(i).phase == eng::TouchPhase::Began;
    return began;
}

void PathMapV3TouchInputMgr::Update() {
    if (!PressBeganThisFrame()) return;
    // Permission is taken at the press and not at the release, so a map that starts to accept
    // moves while the finger is down does not turn that press into a click. Without a map the old
    // value stays.
    if (PathMapV3Ctrl* map = Map()) canRunClick = map->CanOpMove();
}

void PathMapV3TouchInputMgr::TapGestureCallback(eng::GestureRecognizer& gesture) {
    if (gesture.state() == eng::GestureState::Possible) {
        if (PathMapV3Ctrl* map = Map()) canRunClick = map->CanOpMove();
        return;
    }
    if (gesture.state() != eng::GestureState::Ended) return;
    // The gestures run before Update: a press released within its own frame ends the tap before
    // Update has read the permission for that press.
    if (PressBeganThisFrame())
        if (PathMapV3Ctrl* map = Map()) canRunClick = map->CanOpMove();
    if (!canRunClick) return;
    eng::Vec2 world;
    if (!ScreenToWorld(gesture.focus(), world)) return;
    PathMapV3Node* node = GetRaycastMapNode(world);
    PathMapV3Ctrl* map = Map();
    if (node && map) map->OnNodeClick(*node);
}

void PathMapV3TouchInputMgr::LongPressGestureCallback(eng::GestureRecognizer& gesture) {
    eng::Log::Info(std::string("LongPressGestureCallback ") + eng::GestureStateName(gesture.state()));
    PathMapV3Ctrl* map = Map();
    eng::Vec2 world;
    if (!map || !ScreenToWorld(gesture.focus(), world)) return;
    // Only the start and the two endings matter; the other states of the gesture leave the hover
    // as it is.
    if (gesture.state() == eng::GestureState::Began) {
        if (PathMapV3Node* node = GetRaycastMapNode(world)) map->OnNodeHoverEnter(*node);
    } else if (gesture.state() == eng::GestureState::Ended || gesture.state() == eng::GestureState::Failed) {
        map->OnNodeHoverExitAll();
    }
}

PathMapV3Node* PathMapV3TouchInputMgr::GetRaycastMapNode(eng::Vec2 worldPos) const {
    // The zero direction makes this a test of the single point and not of a line.
    eng::RaycastHit2D hit =
        eng::Physics2D::Raycast(worldPos, {0, 0}, eng::Physics2D::kInfinity, eng::LayerMask::GetMask({"Water"}));
    if (!hit) return nullptr;
    // The collider may sit on a child of the node's object, so the search goes up through the
    // parents.
    return hit.collider->gameObject()->GetComponentInParent<PathMapV3Node>();
}

void PathMapV3TouchInputMgr::RegisterComponent() {
    eng::ComponentRegistry::Register<PathMapV3TouchInputMgr>("PathMapV3TouchInputMgr");
}
