/*
 * Turns taps, long presses and upward flicks during a fight into calls on the fight's grid and its
 * hand of cards. Start finds the UI canvas and the event system and registers three recognisers;
 * their callbacks convert the screen point to a world point for the current Map64Ctrl, or hand a
 * flicked card to FightScreenView. Update separately records, at each new press, whether it began
 * on a card. The long-press and swipe callbacks read that record, so it has to be refreshed when
 * the press starts. The grid is looked up afresh for each gesture, since there may be none.
 */
#include "game/map/InStageTouchInputMgr.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/map/FightContext.h"
#include "game/map/FightScreenView.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"

namespace {
constexpr float kSwipeMinDistance = 0.5f;
constexpr float kSwipeMinSpeed = 0.6f;
constexpr float kSwipeDirectionThreshold = 1;

std::string PointText(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

Map64Ctrl* FightGrid() {
    FightContext* stage = FightContext::Current();
    return stage ? stage->Board() : nullptr;
}

// An active object of that name in the loaded scenes.
eng::GameObject* FindActiveNamed(const std::string& name) {
    eng::GameObject* found = nullptr;
    eng::SceneManager::VisitObjects(false, [&](const eng::GameObject& go) {
        if (go.name() == name) found = const_cast<eng::GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}
}  // namespace

void InStageTouchInputMgr::Start() {
    // Assigned only when the view has a canvas, so a value already in uiRaycaster is not
    // overwritten with null.
    if (eng::Canvas* canvas = FightScreenView::Get().RootCanvas()) uiRaycaster = canvas;
    eventSystem = FindActiveNamed("EventSystem");
    CreateTapGesture();
    CreateLongPressGesture();
    CreateSwipeUpGesture();
}

void InStageTouchInputMgr::OnDestroy() {
    // Double tap and pan are listed although Start does not create them, because their Create
    // methods are public; null ones are skipped.
    for (const std::shared_ptr<eng::GestureRecognizer>& g :
         std::initializer_list<std::shared_ptr<eng::GestureRecognizer>>{tapGesture, doubleTapGesture, panGesture,
                                                                        longPressGesture, swipeUpGesture})
        if (g) eng::Gestures::Remove(g);
}

void InStageTouchInputMgr::Register(const std::shared_ptr<eng::GestureRecognizer>& g,
                                    void (InStageTouchInputMgr::*callback)(eng::GestureRecognizer&)) {
    // The recogniser is shared with the gesture service and can outlive this component, so the
    // lambda holds a Ref instead of a bare this and drops the event when Get() gives null.
    eng::Ref<InStageTouchInputMgr> self(this);
    g->StateUpdated = [self, callback](eng::GestureRecognizer& r) {
        if (InStageTouchInputMgr* me = self.Get()) (me->*callback)(r);
    };
    eng::Gestures::Add(g);
}

void InStageTouchInputMgr::CreateTapGesture() {
    tapGesture = std::make_shared<eng::TapGestureRecognizer>();
    // Taps wait for a double tap to fail; until one exists they are reported at once.
    if (doubleTapGesture) tapGesture->RequireGestureRecognizerToFail(doubleTapGesture);
    Register(tapGesture, &InStageTouchInputMgr::TapGestureCallback);
}

void InStageTouchInputMgr::CreateLongPressGesture() {
    longPressGesture = std::make_shared<eng::LongPressGestureRecognizer>();
    longPressGesture->maximumNumberOfTouchesToTrack = 1;
    Register(longPressGesture, &InStageTouchInputMgr::LongPressGestureCallback);
}

void InStageTouchInputMgr::CreateSwipeUpGesture() {
    swipeUpGesture = std::make_shared<eng::SwipeGestureRecognizer>();
    swipeUpGesture->direction = eng::SwipeDirection::Up;
    swipeUpGesture->minimumDistanceUnits = kSwipeMinDistance;
    swipeUpGesture->minimumSpeedUnits = kSwipeMinSpeed;
    swipeUpGesture->directionThreshold = kSwipeDirectionThreshold;
    Register(swipeUpGesture, &InStageTouchInputMgr::SwipeUpGestureCallback);
}

// To hold back single taps this has to run before CreateTapGesture: that method reads
// doubleTapGesture once, and a double tap created afterwards changes nothing for the existing tap.
void InStageTouchInputMgr::CreateDoubleTapGesture() {
    doubleTapGesture = std::make_shared<eng::TapGestureRecognizer>();
    doubleTapGesture->numberOfTapsRequired = 2;
    Register(doubleTapGesture, &InStageTouchInputMgr::DoubleTapGestureCallback);
}

void InStageTouchInputMgr::CreatePanGesture() {
    panGesture = std::make_shared<eng::PanGestureRecognizer>();
    // The callback is empty; IsPanning reads the recogniser's state instead of being told of
    // changes.
    Register(panGesture, &InStageTouchInputMgr::PanGestureCallback);
}

void InStageTouchInputMgr::RemoveTapGesture() {
    if (tapGesture) eng::Gestures::Remove(tapGesture);
}

void InStageTouchInputMgr::RemoveDoubleTapGesture() {
    if (doubleTapGesture) eng::Gestures::Remove(doubleTapGesture);
}

bool InStageTouchInputMgr::ScreenToWorld(eng::Vec2 screen, eng::Vec2& world) {
    // The camera the board is seen by, as the grid's hover reads the pointer: the game's UI
    // camera frames the screen differently, and its points land on other cells.
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        GameCameraCtrl* cams = GameCameraCtrl::Instance();
        cam = cams ? cams->UICamera.Get() : nullptr;
    }
    if (!cam) {
        // Each tap comes through here, so the flag limits the warning to one line per component.
        // On failure world is left untouched, and callers must test the result.
        if (!warnedNoCamera) eng::Log::Warning("InStageTouchInputMgr: no camera to turn taps into world points");
        warnedNoCamera = true;
        return false;
    }
    const eng::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y};
    return true;
}

void InStageTouchInputMgr::TapGestureCallback(eng::GestureRecognizer& gesture) {
    const eng::Vec2 s = gesture.focus();
    eng::Vec2 w;
    if (!ScreenToWorld(s, w)) return;
    // Possible is no result yet and leaves before the log line; the other states are logged, but
    // only Ended goes on to the grid.
    if (gesture.state() == eng::GestureState::Possible) return;
    eng::Log::Info(std::string("Tap Gesture [") + eng::GestureStateName(gesture.state()) + "] @" + PointText(s));
    Map64Ctrl* map = FightGrid();
    if (gesture.state() != eng::GestureState::Ended || !map) return;
    // Beside the board is where the grid picks no cell: a creature's body drawn past the last
    // faces has no floor under it and still means the creature.
    const Crdnt pointed = map->GetPointedCrdnt(w);
    const bool onBoard = GridMapUtils::IsInMap(pointed) || IsAnyRaycastHit(w.x, w.y);
    // The UI is ray cast only for a tap off the board, the one case its answer decides.
    if (!onBoard && !GetRaycastUICard(s.x, s.y, false)) {
        // The cards put down may take highlights with them: the click picks its cell again.
        FightScreenView::Get().UnselectCardsOnTapBeside();
        map->NTFClickPos(w);
        return;
    }
    // Only ray casts have run since the cell was picked: the click takes it as it stands.
    map->NTFClickPos(w, pointed);
}

void InStageTouchInputMgr::DoubleTapGestureCallback(eng::GestureRecognizer& gesture) {
    eng::Log::Info(std::string("Double Tap Gesture state=") + eng::GestureStateName(gesture.state()));
    Map64Ctrl* map = FightGrid();
    if (gesture.state() != eng::GestureState::Ended || !map || !map->IsHoverMode()) return;
    eng::Vec2 w;
    // Converted before the mode switch, so that a missing camera leaves the hover mode as it was.
    if (!ScreenToWorld(gesture.focus(), w)) return;
    FightScreenView::Get().SwitchHoverMode();
    map->NTFClickPos(w);
}

// Three states are logged but only Began acts, so the details open as soon as the press is
// recognised and not on release.
void InStageTouchInputMgr::LongPressGestureCallback(eng::GestureRecognizer& gesture) {
    const eng::GestureState st = gesture.state();
    if (st == eng::GestureState::Failed || st == eng::GestureState::Ended || st == eng::GestureState::Began)
        eng::Log::Info(std::string("Long Press Gesture [") + eng::GestureStateName(st) + "] @" +
                       PointText(gesture.focus()));
    // A press held on a hand card is the card's own detail, not the board's.
    if (st == eng::GestureState::Began && !isStartOnCardArea) LongPressAt(gesture.focus());
}

void InStageTouchInputMgr::LongPressAt(eng::Vec2 screen) {
    Map64Ctrl* map = FightGrid();
    eng::Vec2 w;
    if (map && ScreenToWorld(screen, w)) map->NTFLongPressAtPos(w);
}

void InStageTouchInputMgr::SwipeUpGestureCallback(eng::GestureRecognizer& gesture) {
    // The card recorded when the press began, not the one under the finger at the end, since a
    // flick can leave the card. The Ref may have become null in the meantime.
    UIPlayerCardV3* card = startCard.Get();
    if (gesture.state() != eng::GestureState::Ended || !card || !FightContext::Current()) return;
    FightScreenView::Get().SwipeUpCard(card);
}

void InStageTouchInputMgr::Update() {
    // With a mouse, the right button is the long press: an enemy's details.
    if (eng::Input::GetMouseButtonDown(1)) {
        const eng::Vec2 at = eng::Input::mousePosition();
        // isFirstDown is false here, so a right click does not overwrite the recorded start of a
        // left press.
        if (!GetRaycastUICard(at.x, at.y, false)) LongPressAt(at);
    }
    eng::Vec2 point;
    // The left button is asked first, and the first touch only if the button did not go down in
    // this frame. A press that is merely held leaves the record as it is.
    if (eng::Input::GetMouseButtonDown(0)) {
        point = eng::Input::mousePosition();
    } else if (eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began) {
        point = eng::Input::GetTouch(0).position;
    } else {
        return;
    }
    // Called for its side effect: the returned card is dropped, while isStartOnCardArea and
    // startCard hold until the next press.
    GetRaycastUICard(point.x, point.y, true);
}

UIPlayerCardV3* InStageTouchInputMgr::GetRaycastUICard(float screenPos_x, float screenPos_y, bool isFirstDown) {
    // Cleared before the early return below, so a press that cannot be ray cast does not keep the
    // card of the previous press.
    if (isFirstDown) {
        isStartOnCardArea = false;
        startCard = nullptr;
    }
    if (!uiRaycaster || !eventSystem) {
        if (!warnedNoRaycaster) eng::Log::Warning("InStageTouchInputMgr: no UI canvas or event system to ray cast");
        warnedNoRaycaster = true;
        return nullptr;
    }
    const std::vector<eng::RaycastResult> hits = eng::EventSystem::RaycastAll({screenPos_x, screenPos_y});
    // There are two kinds of absence: an empty optional means the element is no card frame, while
    // an optional holding a null Ref still counts as the card area, though startCard is then null.
    std::optional<eng::Ref<UIPlayerCardV3>> card;
    for (const eng::RaycastResult& hit : hits) {
        eng::Log::Info("RaycastResult Hit " + hit.gameObject->name());
        // Overwritten for each hit, also with nothing. With the hits [frame of A, plain element]
        // the function returns null, yet startCard is A, because the start is stored only when a
        // frame is met.
        card = FightScreenView::Get().CardOfFrame(*hit.gameObject);
        if (!card) continue;
        eng::Log::Info("Tap到了Card");
        if (isFirstDown) {
            isStartOnCardArea = true;
            startCard = *card;
        }
    }
    // The rearmost element decides, as the card frames lie behind the card's own graphics.
    return card ? card->Get() : nullptr;
}

bool InStageTouchInputMgr::IsAnyRaycastHit(float worldPos_x, float worldPos_y) const {
    return static_cast<bool>(eng::Physics2D::Raycast({worldPos_x, worldPos_y}, {0, 0}, eng::Physics2D::kInfinity,
                                                     eng::LayerMask::kAllLayers));
}

FloorTile* InStageTouchInputMgr::GetRaycastFloorTile(float worldPos_x, float worldPos_y) const {
    // The direction is zero, so this tests the single point. It is limited to the TileFloor layer
    // so that colliders on other layers cannot stand in for the floor.
    auto hit = eng::Physics2D::Raycast({worldPos_x, worldPos_y}, {0, 0}, eng::Physics2D::kInfinity,
                                       eng::LayerMask::GetMask({"TileFloor"}));
    return hit ? hit.collider->GetComponent<FloorTile>() : nullptr;
}

bool InStageTouchInputMgr::IsPanning() const {
    return panGesture && panGesture->state() == eng::GestureState::Executing;
}

bool InStageTouchInputMgr::IsAnyTouching() { return eng::Input::touchCount() > 0 || eng::Input::GetMouseButton(0); }
