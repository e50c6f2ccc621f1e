#include "game/core/CameraFitters.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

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
    eng::Log::Info("screenHeight = " + std::to_string(eng::Screen::height()));
    const float aspect = ScreenAspect();
    const float cameraWidth = 2 * cam->orthographicSize * aspect;
    eng::Log::Info("cameraWidth = " + std::to_string(cameraWidth));
    if (cameraWidth < devWidth) {
        const float size = devWidth / (aspect * 2);
        eng::Log::Info("new orthographicSize = " + std::to_string(size));
        cam->orthographicSize = size;
    }
}

void MobileCameraAspectRatio::Awake() {
    eng::Camera* cam = OwnCamera(*this, "MobileCameraAspectRatio");
    if (!cam || LeastAspect <= 0) return;
    const float r = ScreenAspect() / LeastAspect;
    if (r < 1) cam->rect = {0, (1 - r) * 0.5f, 1, r};
}
