/*
 * Builds an enlarged copy of an image's sprite and places it behind that image. Start triggers the
 * build, which copies the pixels into a padded texture, creates a sibling object and matches its
 * rectangle to the original. UpdateEffect works only after a successful build, because it needs
 * both the object and the material made there.
 */
#include "game/core/GlowEffect.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

void GlowEffect::Start() { GenerateGlowObject(); }

std::shared_ptr<eng::Sprite> GlowEffect::GetTextureFromSprite(const std::shared_ptr<eng::Sprite>& sprite) {
    if (!sprite) return nullptr;
    // A sprite is its whole image here: the rectangle starts at (0, 0).
    int rectX = 0, rectY = 0, rectW = sprite->width(), rectH = sprite->height();
    eng::Log::Info(std::to_string(rectY));
    // The rectangle's y counts from the bottom, pixel rows from the top.
    return sprite->CopyPixels(rectX, sprite->height() - (rectH + rectY), rectW, rectH);
}

void GlowEffect::GenerateGlowObject() {
    // glowObject is assigned at the very end, so a call that returned early leaves it empty and a
    // later call can try again.
    if (glowObject) return;
    auto* img = gameObject()->GetComponent<eng::Image>();
    if (!img || !img->sprite) {
        eng::Log::Warning("GlowEffect: " + gameObject()->name() + " has no image sprite to glow");
        return;
    }
    baseImg = GetTextureFromSprite(img->sprite);
    int bw = baseImg->width(), bh = baseImg->height();
    if (bw <= 0 || bh <= 0) return;
    // This is the total added to each dimension, not the margin per side: glowRange 5 adds 50
    // pixels, about 25 on each side.
    int g = static_cast<int>(glowRange * 10);
    int gw = bw + g, gh = bh + g;
    int offX = gw / 2 - bw / 2, offY = gh / 2 - bh / 2;  // from the bottom-left
    // The two margins differ when the padding is odd: heights 64 and 69 give offY 34 - 32 = 2 and
    // topY 69 - 2 - 64 = 3.
    int topY = gh - offY - bh;                           // the same place counted from the top
    std::vector<eng::Color> pixels(static_cast<size_t>(gw * gh), eng::Color::Black());
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            eng::Color c = baseImg->GetPixel(x, y);
            // Fully transparent pixels are skipped and stay opaque black like the padding; partly
            // transparent ones keep their own alpha.
            if (c.a != 0) pixels[static_cast<size_t>((topY + y) * gw + offX + x)] = c;
        }
    glowImg = eng::Sprite::Create(gw, gh, pixels);
    glowImg->SetPivot({0.5f, 0.5f});

    auto* parent = gameObject()->parent();
    auto* go = eng::GameObject::Create(gameObject()->name() + "_GlowEffect", parent);
    go->SetAsFirstSibling();
    go->transform().SetLocalScale({1, 1});
    auto* rt = go->AddComponent<eng::RectTransform>();
    auto* own = img->rectTransform();
    eng::Vec2 size = own ? own->size() : eng::Vec2{static_cast<float>(bw), static_cast<float>(bh)};
    if (own) {
        // The same anchors and pivot, so that the same anchored position is the same place.
        rt->anchorMin = own->anchorMin;
        rt->anchorMax = own->anchorMax;
        rt->pivot = own->pivot;
        rt->anchoredPosition = own->anchoredPosition;
    }
    // The rectangle grows by the same ratio as the texture, so the sprite inside it keeps its
    // displayed size. A width of 100 with bw 64 and gw 114 gives 178.125, cut to 178.
    rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                  static_cast<float>(static_cast<int>(size.x * static_cast<float>(gw) / bw)));
    rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                  static_cast<float>(static_cast<int>(size.y * static_cast<float>(gh) / bh)));
    auto* glow = go->AddComponent<eng::Image>();
    glow->sprite = glowImg;
    material = eng::Material::Create(eng::Material::kGlowShader);
    glow->material = material;
    glowObject = go;
}

void GlowEffect::UpdateEffect() {
    if (!glowObject || !material) return;
    material->SetFloat("_GlowSize", glowSize);
    material->SetFloat("_GlowStrength", glowStrength);
    material->SetColor("_GlowColor", glowColor);
}
