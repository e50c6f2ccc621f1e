/*
 * Fits a camera to the screen's proportions, one component by its orthographic size and the other
 * by its viewport rect. Both fit in Awake and again in LateUpdate when the screen's size revision
 * differs from the one they last handled. The adapter computes from the size the scene set and not
 * from its last result, so repeated resizes do not pile up.
 */
#include "game/core/CameraFitters.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/core/GameCameraCtrl.h"

namespace {
eng::Camera* OwnCamera(const eng::Component& c, const char* who) {
    auto* cam = c.gameObject()->GetComponent<eng::Camera>();
    if (!cam) eng::Log::Warning(std::string(who) + ": no camera on " + c.gameObject()->name());
    return cam;
}

float ScreenAspect() { return static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()); }
}  // namespace

void CameraAutoAdapter::Awake() {
    eng::Camera* cam = OwnCamera(*this, "CameraAutoAdapter");
    if (!cam) return;
    sceneSize_ = cam->orthographicSize;
    eng::Log::Info("screenHeight = " + std::to_string(eng::Screen::height()));
    const float aspect = ScreenAspect();
    const float cameraWidth = 2 * cam->orthographicSize * aspect;
    eng::Log::Info("cameraWidth = " + std::to_string(cameraWidth));
    if (const float size = FittedSize(); size != cam->orthographicSize) {
        eng::Log::Info("new orthographicSize = " + std::to_string(size));
        cam->orthographicSize = size;
    }
    fittedSize_ = cam->orthographicSize;
    fittedRevision_ = eng::Screen::sizeRevision();
}

float CameraAutoAdapter::FittedSize() const {
    const float aspect = ScreenAspect();
    // The orthographic size is half the view's height. With size 5 and aspect 0.5 the view is 5
    // units wide, so a devWidth of 10.8 gives 10.8 / (0.5 * 2) = 10.8, which shows exactly 10.8
    // units across.
    if (2 * sceneSize_ * aspect < devWidth) return devWidth / (aspect * 2);
    // A landscape screen keeps the scene's size unless that is too short for what stands around
    // the board.
    return std::max(sceneSize_, devHeight / 2);
}

void CameraAutoAdapter::LateUpdate() {
    // sceneSize_ is still 0 when Awake found no camera, and then there is no base to fit from.
    if (fittedRevision_ == eng::Screen::sizeRevision() || sceneSize_ <= 0) return;
    fittedRevision_ = eng::Screen::sizeRevision();
    auto* cam = gameObject()->GetComponent<eng::Camera>();
    if (!cam || fittedSize_ <= 0) return;
    const float size = FittedSize();
    eng::Log::Info("screen " + std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height()) +
                   ": new orthographicSize = " + std::to_string(size));
    // Scaling by the ratio keeps a running zoom: a fitted size of 10 zoomed to 8, with a new fit
    // of 5, becomes 4, still 80 percent.
    cam->orthographicSize *= size / fittedSize_;
    // The camera controller above this camera keeps the main camera's resting size.
    for (eng::GameObject* at = gameObject()->parent(); at; at = at->parent())
        if (auto* ctrl = at->GetComponent<GameCameraCtrl>(); ctrl && ctrl->MainCamera.Get() == cam)
            ctrl->MainCameraOrthographicSize *= size / fittedSize_;
    // Updated last, because both scalings above divide by the previous fit.
    fittedSize_ = size;
}

void MobileCameraAspectRatio::Awake() { Fit(); }

void MobileCameraAspectRatio::LateUpdate() {
    if (fittedRevision_ != eng::Screen::sizeRevision()) Fit();
}

void MobileCameraAspectRatio::Fit() {
    // Recorded before the camera check, so a missing camera is logged once per size change and not
    // on every frame.
    fittedRevision_ = eng::Screen::sizeRevision();
    eng::Camera* cam = OwnCamera(*this, "MobileCameraAspectRatio");
    if (!cam || LeastAspect <= 0) return;
    const float r = ScreenAspect() / LeastAspect;
    // A square screen with LeastAspect 2 gives r = 0.5: the view takes the middle half of the
    // height, with a quarter left free above and below.
    cam->rect = r < 1 ? eng::Rect{0, (1 - r) * 0.5f, 1, r} : eng::Rect{0, 0, 1, 1};
}
