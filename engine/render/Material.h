#pragma once
// A material: a shader name and its parameters, shared by every sprite and image that draws
// with it, so one parameter change shows on all of them at once. Without a material a sprite
// draws plainly. The one shader drawn differently is "Custom/SpriteGlow": the sprite with a
// blurred halo behind it, tinted by "_GlowColor" at "_GlowStrength", of radius "_GlowSize"
// (x 10 pixels); opaque black pixels of its image count as empty. "Custom/SpriteDissolve" burns
// the sprite away: a pixel is hidden where the noise texture "_FadeTex" (its red channel, moved
// by the texture's offset and repeated) is below "_FadeAmount"; pixels just above the line glow
// in "_EdgeColor". Without the texture it draws plainly.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Sprite;

class Material {
public:
    static constexpr const char* kGlowShader = "Custom/SpriteGlow";
    static constexpr const char* kDissolveShader = "Custom/SpriteDissolve";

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
    // Null for a texture never set.
    std::shared_ptr<Sprite> GetTexture(const std::string& param) const;
    void SetTexture(const std::string& param, std::shared_ptr<Sprite> texture) { textures_[param] = std::move(texture); }
    // In texture widths and heights; (0, 0) when never set.
    Vec2 GetTextureOffset(const std::string& param) const;
    void SetTextureOffset(const std::string& param, Vec2 offset) { offsets_[param] = offset; }
    // A new material of the same shader and parameters (textures shared), for one drawer alone.
    std::shared_ptr<Material> Clone() const;

    // Draws the sprite into the screen rectangle as this material's shader does (the arguments
    // of Painter::DrawSprite).
    void DrawSprite(const std::shared_ptr<Sprite>& sprite, Rect dst, Color color, float rotation = 0,
                    Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) const;

private:
    void DrawDissolved(const std::shared_ptr<Sprite>& sprite, Rect dst, Color color, float rotation, Vec2 pivot,
                       bool flipX, bool flipY) const;

    std::string name_, shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Sprite>> textures_;
    std::map<std::string, Vec2> offsets_;
    // The dissolve's last picture, made again only when its inputs change.
    struct DissolveCache {
        std::weak_ptr<Sprite> source, noise;
        uint64_t version = 0;
        float amount = 0;
        Vec2 offset{};
        Color edge{};
        std::shared_ptr<Sprite> image;
    };
    mutable DissolveCache dissolve_;
};

}  // namespace eng
