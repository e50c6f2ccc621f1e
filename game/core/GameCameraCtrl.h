#pragma once
// The game's three cameras: the UI camera (screen points become world points for input through
// it), the main camera showing the fight, and the path-map camera. One of the main and path-map
// cameras is shown at a time. The camera effects sit on the main camera's object.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/core/SceneSingleton.h"

class GameCameraCtrl : public SceneSingleton<GameCameraCtrl> {
public:
    eng::Ref<eng::Camera> UICamera;
    eng::Ref<eng::Camera> MainCamera;
    eng::Ref<eng::Camera> PathMapCamera;
    // The main camera's size as the scene set it; the camera effects zoom from it and back.
    float MainCameraOrthographicSize = 5;

    // From the template: the cameras' object paths below this object.
    std::string UICameraPath = "UICamera";
    std::string MainCameraPath = "MainCamera";
    std::string PathMapCameraPath = "PathMapCamera";

    void Awake() override;
    void Start() override;

    // Shows the main camera and hides the path-map camera; the reverse. A camera missing from
    // the scene is skipped with a log line.
    void SwitchToMainCamera();
    void SwitchToPathMapCamera();

    // The template entry of the controller.
    static void RegisterComponent();
};
