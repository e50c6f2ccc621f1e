#pragma once
// What cameras draw: sprites, world texts and particles, ordered by sorting layer, then order in
// layer, then sorting group; renderers without a group that tie keep their scene order.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace eng {

class Camera;

// Sorting layers by name, drawn in list order. "Default" is always there; an unknown name
// draws as "Default" with one warning.
class SortingLayers {
public:
    static void SetLayers(const std::vector<std::string>& names);
    static const std::vector<std::string>& Layers();
    static int IndexOf(const std::string& name);
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(const std::string& name) { sortingLayer_ = name; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The world rectangle it covers.
    virtual Rect bounds() const = 0;
    // Draws into the frame through the camera.
    virtual void Render(const Camera& camera) = 0;

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    // Shared with every renderer given the same material; none draws plainly.
    std::shared_ptr<Material> material;
    Color color = Color::White();
    bool flipX = false, flipY = false;

    // The sprite of a resource path (a placeholder when there is no art).
    void SetSprite(const std::string& resourcePath) { sprite = Sprite::Load(resourcePath); }
    Rect bounds() const override;
    void Render(const Camera& camera) override;
    // Whether the sprite as drawn covers the world point with a pixel of at least minAlpha
    // (its colour's alpha included): a pick by what the player sees, not by the box.
    bool ShowsPixelAt(Vec2 world, float minAlpha = 0.5f) const;
};

// Renderers under this object sort as one item at the group's layer and order, and among
// themselves by their own.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

// Renderers below the mask's parent that ask for it show only inside (or outside) the mask's
// sprite rectangle.
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    void SetSprite(const std::string& resourcePath) { sprite = Sprite::Load(resourcePath); }
    Rect bounds() const;
};

// Text in the world. fontSize is the height of a line in world units; "<sprite=N>" draws the
// glyph N of the style's sprite asset.
class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextStyle style;  // font, bold, rich text, sprite asset; size and colour come from above

    Rect bounds() const override;
    void Render(const Camera& camera) override;

private:
    Rect BoxFor(float pixelsPerUnit, Vec2& sizePx) const;
    // The last measure and what it was taken of: a head's text is asked for its bounds every
    // frame and seldom changes.
    struct Measured {
        bool made = false;
        uint64_t generation = 0;
        std::string text;
        TextStyle style;
        Vec2 size;
    };
    mutable Measured measured_;
};

// A simple particle emitter: squares (or a sprite) shot from the object's position.
class ParticleSystem : public Renderer {
public:
    float duration = 1;  // seconds of one cycle of emission
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float emissionRate = 20;  // particles per second
    int burstCount = 0;       // emitted at once when a cycle starts
    int maxParticles = 500;
    float startLifetime = 1;
    float startSpeed = 2;     // world units per second
    float startSize = 0.15f;  // world units
    float endSizeFactor = 1;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float spreadAngle = 360;  // degrees around the up direction
    Vec2 gravity{0, 0};
    std::shared_ptr<Sprite> sprite;  // squares when unset
    uint32_t seed = 1;

    void Play();
    void Stop();  // stops emitting; live particles finish
    void Pause();
    void Clear();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }

    void Awake() override;
    void Update() override;
    Rect bounds() const override;
    void Render(const Camera& camera) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life;
    };
    void Emit(int n);
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false, paused_ = false, seeded_ = false;
    float cycleTime_ = 0, emitDebt_ = 0;
};

}  // namespace eng
