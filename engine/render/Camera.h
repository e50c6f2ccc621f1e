#pragma once
// Orthographic cameras and their full-screen effects. Viewport points run from (0, 0) at the
// bottom-left to (1, 1) at the top-right of the camera's viewport rectangle; screen points are
// pixels of the screen with (0, 0) at the bottom-left.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

// The size of the screen in pixels: the open display's, else 720 by 1280.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    // Counts the changes of size, so what fits itself to the screen sees a resize.
    static int sizeRevision();
};

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};  // viewport rectangle, normalized
    float depth = 0;        // lower depths draw first
    int cullingMask = -1;   // layers drawn (bit per GameObject layer)

    // The main camera: the first enabled one tagged "MainCamera", else the first enabled one.
    static Camera* main();
    // Enabled cameras on active objects, by depth.
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    float aspect() const;
    // World units per screen pixel's inverse: pixels per world unit.
    float pixelsPerUnit() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
};

// Full-screen filters drawn over what the camera on the same object shows. Each is a real
// pass over the rendered pixels: a colour blend, a box blur, a wave distortion, a white flash.
class CameraEffects : public Component {
public:
    // Colour filter: the view blends towards (multiplies by) filterColor by filterAmount.
    bool colorFilterEnabled = false;
    Color filterColor{1.0f, 0.55f, 0.25f, 1};
    float filterAmount = 0;  // 0 no effect, 1 full
    // Blur over this radius in pixels of a view 720 pixels high (scaled with the view).
    bool blurEnabled = false;
    float blurRadius = 0;
    // A horizontal wave that moves over time.
    bool distortionEnabled = false;
    float distortionAmplitude = 6;  // pixels of a view 720 pixels high
    // A white flash: white drawn over the view with this alpha.
    bool whiteFlashEnabled = false;
    float whiteFlashAlpha = 0.65f;
};

}  // namespace eng
