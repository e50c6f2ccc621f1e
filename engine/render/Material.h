#pragma once
// A material: a shader name and its parameters, shared by every sprite and image that draws
// with it, so one parameter change shows on all of them at once. Without a material a sprite
// draws plainly. The one shader drawn differently is "Custom/SpriteGlow": the sprite with a
// blurred halo behind it, tinted by "_GlowColor" at "_GlowStrength", of radius "_GlowSize"
// (x 10 pixels); opaque black pixels of its image count as empty.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Sprite;

class Material {
public:
    static constexpr const char* kGlowShader = "Custom/SpriteGlow";

    // A material of the shader with the shader's own defaults.
    static std::shared_ptr<Material> Create(const std::string& shader, const std::string& name = {});

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& shader() const { return shader_; }

    bool HasFloat(const std::string& param) const { return floats_.count(param) > 0; }
    // 0 for a parameter never set.
    float GetFloat(const std::string& param) const;
    void SetFloat(const std::string& param, float value) { floats_[param] = value; }
    Color GetColor(const std::string& param) const;
    void SetColor(const std::string& param, Color value) { colors_[param] = value; }

    // Draws the sprite into the screen rectangle as this material's shader does (the arguments
    // of Painter::DrawSprite).
    void DrawSprite(const std::shared_ptr<Sprite>& sprite, Rect dst, Color color, float rotation = 0,
                    Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) const;

private:
    std::string name_, shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace eng
