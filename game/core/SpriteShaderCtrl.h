#pragma once
// Switches one sprite to a named material of SpriteShaderDefine, for a time or until told back,
// and drives the entry's parameter by its curve on the game clock while it is in use.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/SpriteShaderDefine.h"

namespace eng {
class SpriteRenderer;
class Material;
}  // namespace eng

class SpriteShaderCtrl : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;  // its own sprite renderer unless set
    // The material to return to (none is the plain one).
    std::shared_ptr<eng::Material> defaultMat;
    // Copied out of the table: the table's entries may move, the material they share does not.
    std::optional<SpriteShaderDefine::MaterialDefine> currentUse;
    float durationEndAt = -1;

    void Awake() override;
    void Update() override;

    // Nothing for a name not in the table. A duration of 0 or less keeps the material until
    // told otherwise.
    void UseShaderByName(const std::string& name, float duration);
    void SetToDefaltShaderMat();

private:
    bool hasDefaultMat_ = false;
};
