/*
 * Binds component class names to readers that carry template JSON values into component fields. A
 * single call of RegisterCameraMotionComponents makes all the registrations, and a class
 * registered by name alone has no fields read here. Most values are taken as they come, while
 * those of the grid layout are held to ranges. The JSON keys are part of the template format, so
 * renaming one here also means changing the templates that use it.
 */
#include "game/core/CameraMotionComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/CameraFitters.h"
#include "game/core/Followers.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GameWorldGridLayout.h"
#include "game/core/MouseCursorCtrl.h"
#include "game/core/Movement.h"
#include "game/core/SelfTransformRotater.h"

namespace {
using eng::ComponentRegistry;
using eng::ReadField;
using nlohmann::json;

// A size or gap in world units whose two parts lie within [lo, hi], else the field's default
// with one warning: nodes a trillion units away, or of no size, are out of every tap's reach.
void ReadSizeIn(const json& j, const char* record, const char* key, eng::Vec2& field, float lo, float hi) {
    // Read into a copy, so the field changes only when both parts pass. An ItemSize of [0.02, 1]
    // fails on its first part against the lower bound of 0.05, and the default then stays for both
    // parts.
    eng::Vec2 v = field;
    // Nothing was read, so the default stays and the range warning below does not apply.
    if (!ReadField(j, record, key, v)) return;
    if (v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi) {
        field = v;
        return;
    }
    // The json is const here, and indexing a const object by a key it lacks is undefined; the
    // successful ReadField above means that the key is there.
    eng::fields::Warn(record, key,
                      "outside " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + j[key].dump());
}
}  // namespace

void RegisterCameraMotionComponents() {
    // The controller supplies its own registration, so its template fields are changed in its
    // class and not in this function.
    GameCameraCtrl::RegisterComponent();
    ComponentRegistry::Register<CameraAutoAdapter>("CameraAutoAdapter", [](CameraAutoAdapter& c, const json& j) {
        ReadField(j, "CameraAutoAdapter", "devWidth", c.devWidth);
        ReadField(j, "CameraAutoAdapter", "devHeight", c.devHeight);
    });
    ComponentRegistry::Register<MobileCameraAspectRatio>(
        "MobileCameraAspectRatio", [](MobileCameraAspectRatio& c, const json& j) {
            ReadField(j, "MobileCameraAspectRatio", "LeastAspect", c.LeastAspect);
        });
    ComponentRegistry::Register<GameWorldGridLayout>("GameWorldGridLayout", [](GameWorldGridLayout& c, const json& j) {
        // The lower bound is 1 because a grid without columns has no place for a node.
        eng::ReadFieldIn(j, "GameWorldGridLayout", "MaxColumnCnt", c.MaxColumnCnt, 1, 100);
        // An item needs some extent to be tapped, hence the lower bound above 0. The gap on the
        // next line may be 0, which only makes neighbours touch.
        ReadSizeIn(j, "GameWorldGridLayout", "ItemSize", c.ItemSize, 0.05f, 10.0f);
        ReadSizeIn(j, "GameWorldGridLayout", "Space", c.Space, 0.0f, 10.0f);
    });
    ComponentRegistry::Register<MouseCursorCtrl>("MouseCursorCtrl", [](MouseCursorCtrl& c, const json& j) {
        ReadField(j, "MouseCursorCtrl", "CursorMethod", c.CursorMethod);
        ReadField(j, "MouseCursorCtrl", "SysCursorTexture", c.SysCursorTexture);
        ReadField(j, "MouseCursorCtrl", "UseTapAnim", c.UseTapAnim);
        ReadField(j, "MouseCursorCtrl", "GOTapAnimTemplate", c.GOTapAnimTemplate);
    });
    // Registering the bare name is still needed: it is what lets a template place the component by
    // its class name.
    ComponentRegistry::Register<SpriteMouseCursor>("SpriteMouseCursor");
    ComponentRegistry::Register<MouseFollower>(
        "MouseFollower", [](MouseFollower& c, const json& j) { ReadField(j, "MouseFollower", "Offset", c.Offset); });
    ComponentRegistry::Register<PositionFollower>("PositionFollower", [](PositionFollower& c, const json& j) {
        ReadField(j, "PositionFollower", "Offset", c.Offset);
    });
    ComponentRegistry::Register<SpriteFollower>("SpriteFollower", [](SpriteFollower& c, const json& j) {
        ReadField(j, "SpriteFollower", "WithColorFollow", c.WithColorFollow);
    });
    ComponentRegistry::Register<AlwaysKeepDirTransform>(
        "AlwaysKeepDirTransform", [](AlwaysKeepDirTransform& c, const json& j) {
            // Only the z angle can come from a template, under a key of its own; x and y of
            // ToKeepAngle keep their defaults.
            ReadField(j, "AlwaysKeepDirTransform", "ToKeepAngleZ", c.ToKeepAngle.z);
        });
    ComponentRegistry::Register<AlwaysUp>("AlwaysUp");
    ComponentRegistry::Register<SelfTransformRotater>(
        "SelfTransformRotater", [](SelfTransformRotater& c, const json& j) {
            ReadField(j, "SelfTransformRotater", "SpeedRange", c.SpeedRange);
            ReadField(j, "SelfTransformRotater", "IsTimeScaleSence", c.IsTimeScaleSence);
        });
    ComponentRegistry::Register<Movement>("Movement", [](Movement& c, const json& j) {
        // Each field is read on its own and keeps the class default when its key is absent, so a
        // template lists only what it changes. Nothing here relates one field to another, so a new
        // option that depends on a second one needs its check in Movement itself.
        ReadField(j, "Movement", "Direction", c.Direction);
        ReadField(j, "Movement", "VelocityValue", c.VelocityValue);
        ReadField(j, "Movement", "UseRandomStartVelocity", c.UseRandomStartVelocity);
        ReadField(j, "Movement", "RandomMinVel", c.RandomMinVel);
        ReadField(j, "Movement", "RandomMaxVel", c.RandomMaxVel);
        ReadField(j, "Movement", "UseRigidbodyPostion", c.UseRigidbodyPostion);
        ReadField(j, "Movement", "UseLocalPostion", c.UseLocalPostion);
        ReadField(j, "Movement", "Runable", c.Runable);
        ReadField(j, "Movement", "UseReduceVelocity", c.UseReduceVelocity);
        ReadField(j, "Movement", "ReduceDeltaVelocity", c.ReduceDeltaVelocity);
        ReadField(j, "Movement", "ReduceAtLeastKeepV", c.ReduceAtLeastKeepV);
        ReadField(j, "Movement", "ScaleCase", c.ScaleCase);
    });
    ComponentRegistry::Register<RandomMovementStartDirection>("RandomMovementStartDirection");
}
