#pragma once
// The scene's table of named sprite materials: each entry a material, the float parameter of it
// to animate and the curve that drives it (SpriteShaderCtrl switches sprites to them by name).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/render/Material.h"
#include "game/core/SceneSingleton.h"

class SpriteShaderDefine : public SceneSingleton<SpriteShaderDefine> {
public:
    struct MaterialDefine {
        std::string Name;
        // Shared by every sprite using the entry: the animated parameter shows on all at once.
        std::shared_ptr<eng::Material> Mat;
        bool IsJustChangeMat = false;
        std::string Variable;
        eng::EaseCurve Anm;
        float Mul = 1;
        float Speed = 1;
    };

    std::vector<MaterialDefine> MaterialDefineList;

    // The first entry of that name; nothing when there is none.
    MaterialDefine* GetMaterialDefineByName(const std::string& name);
};
