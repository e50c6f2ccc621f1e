/*
 * Finds entries by scanning the list in order; the returned pointer holds only until the list
 * changes.
 */
#include "game/core/SpriteShaderDefine.h"

SpriteShaderDefine::MaterialDefine* SpriteShaderDefine::GetMaterialDefineByName(const std::string& name) {
    for (auto& def : MaterialDefineList)
        if (def.Name == name) return &def;
    return nullptr;
}
