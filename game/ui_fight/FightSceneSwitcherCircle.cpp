/*
 * Draws the circle transition with a large cover, a sprite mask that cuts a square out of it, and
 * a rim sprite that fills the square's corners again. Awake copies the looks, builds the objects
 * and hides them. Both fades then take the same path: BeginFade stores the callback and shows the
 * display, the fade places and scales the mask, and ScaleMaskTo animates it until EndFade runs the
 * callback. The start scale has to be set before the tween is made, since the tween takes its
 * values from the mask itself.
 */
#include "game/ui_fight/FightSceneSwitcherCircle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"

// The looks asset's record: timings, scales and the sizes of the generated cover and hole.
struct FightSceneSwitcherCircleLooks {
    // Scales of the hole at start and end. With a hole of 1.6 units, 13 gives a circle 20.8 units
    // wide that closes to nothing; the opening's 15 gives 24 units.
    eng::Vec2 AnimFadeInScaleFromTo{13, 0};
    eng::Vec2 AnimFadeOutScaleFromTo{0, 15};
    float FadeInDuration = 1;
    float FadeOutDuration = 1;
    // World size of the hole at scale 1; at the closing's start scale it must clear the screen.
    float HoleWorldSize = 1.6f;
    int HoleTexturePx = 128;
    float CoverWorldSize = 400;
    eng::Color CoverColor{0, 0, 0, 1};
    std::string SortingLayer = "FightSceneSwitcher";
};

// A field has to be named here as well as in the struct to be part of the record that is read.
CG_RECORD_READ(FightSceneSwitcherCircleLooks, AnimFadeInScaleFromTo, AnimFadeOutScaleFromTo, FadeInDuration,
               FadeOutDuration, HoleWorldSize, HoleTexturePx, CoverWorldSize, CoverColor, SortingLayer)

namespace {
const FightSceneSwitcherCircleLooks& Looks() {
    return LooksAsset<FightSceneSwitcherCircleLooks>("FightSceneSwitcherCircleLooks");
}

// The cover draws over every other world layer: its layer is kept last.
void KeepLayerLast(const std::string& name) {
    // Nothing is written when the layer is already last. Otherwise every entry of that name is
    // removed before one is appended, so the list holds it once.
    auto layers = eng::SortingLayers::Layers();
    if (!layers.empty() && layers.back() == name) return;
    layers.erase(std::remove(layers.begin(), layers.end(), name), layers.end());
    layers.push_back(name);
    eng::SortingLayers::SetLayers(layers);
}

// A square of the cover's colour with a clear disc touching its sides.
std::shared_ptr<eng::Sprite> HoleSprite(int px, eng::Color cover, float worldSize) {
    // At least 8 pixels, so that a tiny or negative configured size still gives a usable disc.
    px = std::max(px, 8);
    std::vector<eng::Color> pixels(static_cast<size_t>(px) * px, cover);
    const float r = px / 2.0f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            // Distances are measured from pixel centres. With px = 8 the radius is 4: pixel (3,3)
            // lies 0.71 from the middle and turns fully clear, corner (0,0) lies 4.95 away and
            // keeps the full cover alpha, and edge pixel (0,3) at 3.54 keeps about 54 % of it.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // One pixel of soft edge.
            const float inside = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            eng::Color c = cover;
            c.a = cover.a * (1 - inside);
            pixels[static_cast<size_t>(y) * px + x] = c;
        }
    auto sprite = eng::Sprite::Create(px, px, pixels);
    // Makes the texture span worldSize units whatever its resolution: 128 pixels over 1.6 units is
    // 80 pixels per unit. The lower bound avoids a division by zero.
    sprite->SetPixelsPerUnit(px / std::max(worldSize, 0.01f));
    return sprite;
}
}  // namespace

void FightSceneSwitcherCircle::Awake() {
    // The fades read these copied fields, so values changed on the component after Awake take
    // effect in the next fade; the sorting layer is still read from the looks.
    const FightSceneSwitcherCircleLooks& looks = Looks();
    AnimFadeInScaleFromTo = looks.AnimFadeInScaleFromTo;
    AnimFadeOutScaleFromTo = looks.AnimFadeOutScaleFromTo;
    FadeInDuration = looks.FadeInDuration;
    FadeOutDuration = looks.FadeOutDuration;
    BuildDisp();
    CloseDisp();
}

void FightSceneSwitcherCircle::BuildDisp() {
    const FightSceneSwitcherCircleLooks& looks = Looks();
    KeepLayerLast(looks.SortingLayer);
    eng::GameObject* disp = eng::GameObject::Create("DispParent", gameObject());
    DispParent = disp;

    eng::GameObject* black = eng::GameObject::Create("SRBlack", disp);
    auto* cover = black->AddComponent<eng::SpriteRenderer>();
    const int coverPx = 16;
    cover->sprite = eng::Sprite::Solid(coverPx, coverPx, looks.CoverColor);
    // A small solid texture is stretched over the whole area: 16 pixels over 400 units is 0.04
    // pixels per unit.
    cover->sprite->SetPixelsPerUnit(coverPx / std::max(looks.CoverWorldSize, 1.0f));
    // The cover is left out inside the mask's area, which is what opens the hole.
    cover->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
    cover->SetSortingLayerName(looks.SortingLayer);
    SRBlack = black;

    eng::GameObject* mask = eng::GameObject::Create("TheMask", disp);
    auto* m = mask->AddComponent<eng::SpriteMask>();
    m->sprite = HoleSprite(looks.HoleTexturePx, looks.CoverColor, looks.HoleWorldSize);
    // Inside the mask's square the corners around the disc stay covered.
    auto* rim = mask->AddComponent<eng::SpriteRenderer>();
    // The rim shares the mask's sprite and object, so both keep the same outline through every
    // move and scale. Its order 1 puts it above the cover in the same layer.
    rim->sprite = m->sprite;
    rim->SetSortingLayerName(looks.SortingLayer);
    rim->SetSortingOrder(1);
    TheMask = mask;
}

void FightSceneSwitcherCircle::SetBlocker(bool on) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    eng::GameObject* blocker = canvas ? canvas->NoUIActMask.Get() : nullptr;
    if (!blocker) return;
    // Moved behind its siblings in the list, the blocker lies over them and takes their input.
    // Without a canvas or a blocker the call does nothing.
    if (on) blocker->SetAsLastSibling();
    blocker->SetActive(on);
}

bool FightSceneSwitcherCircle::IsRunning() const {
    // Tweens that are gone, inactive or complete do not count, so leftover entries in the list do
    // no harm here.
    return std::any_of(running_.begin(), running_.end(),
                       [](const eng::Ref<eng::Tween>& t) { return t && t->IsActive() && !t->IsComplete(); });
}

void FightSceneSwitcherCircle::SetMaskScale(float s) {
    if (TheMask) TheMask->transform().SetLocalScale({s, s});
}

// Reading x is enough because SetMaskScale writes the same value to both axes.
float FightSceneSwitcherCircle::MaskScale() const { return TheMask ? TheMask->transform().localScale().x : 0; }

void FightSceneSwitcherCircle::BeginFade(std::function<void()> onEndDo, const char* what) {
    if (IsRunning())
        eng::Log::Warning(std::string("FightSceneSwitcherCircle: ") + what +
                          " asked while a transition runs; its callback replaces the waiting one");
    // Finished entries are dropped at each new fade, which keeps the list from growing over the
    // fights.
    std::erase_if(running_, [](const eng::Ref<eng::Tween>& t) { return !t || !t->IsActive() || t->IsComplete(); });
    onAnimEndDo = std::move(onEndDo);
    // The display is rebuilt when its object is gone, so the fades can use the mask and the cover
    // right after this call.
    if (!DispParent) BuildDisp();
    // Layers may have been added since the display was built, so the order is enforced again for
    // each fade.
    KeepLayerLast(Looks().SortingLayer);
    DispParent->SetActive(true);
    SetBlocker(true);
}

eng::Tween* FightSceneSwitcherCircle::ScaleMaskTo(float to, float duration, bool opening) {
    // The tween's callbacks hold a checked reference instead of a bare this, because the component
    // may be destroyed while the tween still runs.
    eng::Ref<FightSceneSwitcherCircle> self(this);
    eng::Tween* t = eng::Tweens::To([self] { return self ? self->MaskScale() : 0.0f; },
                                    [self](float s) {
                                        if (self) self->SetMaskScale(s);
                                    },
                                    to, duration)
                        ->SetUpdate(true)
                        ->SetTarget(this)
                        ->OnComplete([self, opening] {
                            if (self) self->EndFade(opening);
                        });
    running_.emplace_back(t);
    // Handed back so that the caller can still set an easing, as FadeOut does.
    return t;
}

void FightSceneSwitcherCircle::EndFade(bool opening) {
    eng::Ref<FightSceneSwitcherCircle> self(this);
    if (TheMask) TheMask->SetActive(false);
    // The callback is moved out and the field cleared before the call, so it runs once and a
    // callback stored during the call is not wiped afterwards.
    auto done = std::move(onAnimEndDo);
    onAnimEndDo = nullptr;
    if (done) done();
    // The callback may have destroyed this component, for instance by changing the scene; no
    // member may be touched after that.
    if (!self) return;
    SetBlocker(false);
    if (opening) CloseDisp();
}

// The closing leaves the cover visible at its end: the screen stays black until a FadeOut or
// CloseDisp.
void FightSceneSwitcherCircle::FadeIn(eng::Vec2 circleMoveTo, std::function<void()> onEndDo) {
    BeginFade(std::move(onEndDo), "FadeIn");
    TheMask->transform().SetPosition({0, 0});
    SetMaskScale(AnimFadeInScaleFromTo.x);
    TheMask->SetActive(true);
    SRBlack->SetActive(true);
    // The hole starts at the world origin and reaches the target in half the closing time, so
    // during the second half it shrinks in place around that point.
    running_.emplace_back(
        eng::Tweens::DOMove(TheMask.Get(), circleMoveTo, FadeInDuration / 2)->SetUpdate(true)->SetTarget(this));
    ScaleMaskTo(AnimFadeInScaleFromTo.y, FadeInDuration, false);
}

void FightSceneSwitcherCircle::FadeOut(eng::Vec2 circleStartAt, std::function<void()> onEndDo) {
    BeginFade(std::move(onEndDo), "FadeOut");
    TheMask->transform().SetPosition(circleStartAt);
    SetMaskScale(AnimFadeOutScaleFromTo.x);
    TheMask->SetActive(true);
    SRBlack->SetActive(true);
    // The cubic easing opens slowly at first: half way through the time the scale is 15 * 0.125 =
    // 1.875, and most of the growth comes at the end.
    ScaleMaskTo(AnimFadeOutScaleFromTo.y, FadeOutDuration, true)->SetEase(eng::Ease::InCubic);
}

void FightSceneSwitcherCircle::CloseDisp() {
    // Switches objects off and nothing more: the tweens, the stored callback and the input blocker
    // stay as they are.
    if (TheMask) TheMask->SetActive(false);
    if (SRBlack) SRBlack->SetActive(false);
    if (DispParent) DispParent->SetActive(false);
}
