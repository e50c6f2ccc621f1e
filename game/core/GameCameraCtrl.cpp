/*
 * Looks the cameras up by path in Awake, notes the main camera's size in Start and then leaves the
 * main view showing. A switch activates one camera's object and deactivates the other's, so
 * everything else on those objects goes on and off with the view. The UI camera is looked up the
 * same way, but no switch touches it.
 */
#include "game/core/GameCameraCtrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace {
eng::Camera* CameraAt(eng::GameObject* root, const std::string& path) {
    eng::GameObject* go = path.empty() ? nullptr : root->Find(path);
    return go ? go->GetComponent<eng::Camera>() : nullptr;
}

void SetShown(const eng::Ref<eng::Camera>& cam, bool shown, const char* which) {
    if (!cam) {
        eng::Log::Warning(std::string("GameCameraCtrl: no ") + which + " camera in the scene");
        return;
    }
    cam->gameObject()->SetActive(shown);
}
}  // namespace

void GameCameraCtrl::Awake() {
    // Set in code (tests, other scenes) wins over the template's paths.
    if (!UICamera) UICamera = CameraAt(gameObject(), UICameraPath);
    if (!MainCamera) MainCamera = CameraAt(gameObject(), MainCameraPath);
    if (!PathMapCamera) PathMapCamera = CameraAt(gameObject(), PathMapCameraPath);
}

void GameCameraCtrl::Start() {
    // Read in Start, so a main camera set in code after Awake is still measured. Without one the
    // field keeps its default of 5.
    if (MainCamera) MainCameraOrthographicSize = MainCamera->orthographicSize;
    SwitchToMainCamera();
}

void GameCameraCtrl::SwitchToMainCamera() {
    SetShown(MainCamera, true, "main");
    SetShown(PathMapCamera, false, "path-map");
}

void GameCameraCtrl::SwitchToPathMapCamera() {
    SetShown(MainCamera, false, "main");
    SetShown(PathMapCamera, true, "path-map");
}

void GameCameraCtrl::RegisterComponent() {
    eng::ComponentRegistry::Register<GameCameraCtrl>("GameCameraCtrl", [](GameCameraCtrl& c, const nlohmann::json& j) {
        eng::ReadField(j, "GameCameraCtrl", "UICamera", c.UICameraPath);
        eng::ReadField(j, "GameCameraCtrl", "MainCamera", c.MainCameraPath);
        eng::ReadField(j, "GameCameraCtrl", "PathMapCamera", c.PathMapCameraPath);
    });
}
