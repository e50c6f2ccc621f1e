/*
 * Builds the fight screen's two weather tips and slides them in from the top edge and out again.
 * BuildWeatherTips creates both inactive and hands them to the panel; a later show call fills in
 * icon and text, activates the object and starts the slide. The banner runs through one sequence
 * and hides itself, while the cell tip stays until GoBack. The cell tip keeps a pointer to its
 * running slide, and each direction kills the other first, so two slides never pull at the same y.
 */
#include "game/ui_fight/panel/UIWeatherTips.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {

eng::RectTransform* RectOf(eng::Component* c) { return c ? eng::RectTransform::Of(c->gameObject()) : nullptr; }

void SetY(eng::Component* c, float y) {
    if (eng::RectTransform* rt = RectOf(c)) rt->anchoredPosition.y = y;
}

eng::Tween* SlideY(eng::Component* c, float to, float duration) {
    // The tween may outlive the component, so both functions hold a Ref and test it. The component
    // itself must not be null when the slide is made.
    eng::Ref<eng::Component> self(c);
    auto get = [self] {
        eng::RectTransform* rt = self ? RectOf(self.Get()) : nullptr;
        return rt ? rt->anchoredPosition.y : 0.0f;
    };
    auto set = [self](float y) {
        if (self) SetY(self.Get(), y);
    };
    // The game object as target is what lets a kill by object find this slide.
    return eng::Tweens::To(get, set, to, duration)->SetTarget(c->gameObject());
}

void SetIcon(eng::Image* img, StageKinds::EWeather weather) {
    if (!img) return;
    img->sprite = eng::Sprite::Load(std::string("Sprites/UI/Weather/") + StageKinds::WeatherName(weather));
    // The sprite's own size replaces the one given when the image was built. A missing sprite
    // leaves the image empty and its size unchanged.
    if (img->sprite) img->SetNativeSize();
}

}  // namespace

// ---- the banner ----

std::string UIWeatherTip::TitleKeyOf(StageKinds::EWeather weather) {
    std::string name = StageKinds::WeatherName(weather);
    // Takes unsigned char because tolower is undefined for negative values. A weather named "Rain"
    // would give "weather_rain", with its description under "weather_rain_desc".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return "weather_" + name;
}

void UIWeatherTip::ShowWeatherTip(StageKinds::EWeather weather) {
    SetIcon(ImgIcon.Get(), weather);
    const std::string key = TitleKeyOf(weather);
    eng::Log::Info("UIWeatherTip title key:" + key);
    if (TxtTitle) TxtTitle->text = eng::Localization::Translate(key);
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(key + "_desc");
    // Ends a showing still under way; otherwise its last callback would hide the new banner early.
    eng::Tweens::Kill(gameObject());
    SetY(this, AnimStartY);
    gameObject()->SetActive(true);
    eng::Ref<UIWeatherTip> self(this);
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->Append(SlideY(this, AnimEndY, AnimDuration));
    seq->AppendInterval(AnimStayDuration);
    seq->Append(SlideY(this, AnimStartY, AnimDuration)->SetEase(eng::Ease::OutCubic));
    // Hiding comes after the slide out, so the whole showing lasts twice AnimDuration plus
    // AnimStayDuration.
    seq->AppendCallback([self] {
        if (self) self->gameObject()->SetActive(false);
    });
    seq->SetTarget(gameObject());
}

// ---- the tip of a warned cell ----

void UIWeatherAboutGridTip::ShowWeatherTip(StageKinds::EWeather weather, const std::string& descKey) {
    // A slide back left running would hide the tip again when it completes.
    if (twrBack) {
        twrBack->Kill();
        twrBack = nullptr;
    }
    showingKey_ = descKey;
    SetIcon(ImgIcon.Get(), weather);
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(descKey);
    gameObject()->SetActive(true);
    // While the tip is still sliding in, a repeated call only changes icon and text, and the slide
    // goes on without a jerk.
    if (twrShow && twrShow->IsActive()) return;
    eng::Ref<UIWeatherAboutGridTip> self(this);
    twrShow = SlideY(this, AnimEndY, AnimDuration)->OnComplete([self] {
        if (self) self->SetAnimEnd();
    });
}

void UIWeatherAboutGridTip::GoBack() {
    // The key is cleared at once, although the tip stays visible until the slide back ends.
    showingKey_.clear();
    if (twrShow) {
        twrShow->Kill();
        twrShow = nullptr;
    }
    // A hidden tip has nothing to slide, and one already going back keeps its tween.
    if (!gameObject()->activeSelf() || IsGoingBack()) return;
    eng::Ref<UIWeatherAboutGridTip> self(this);
    twrBack = SlideY(this, AnimStartY, AnimDuration)->OnComplete([self] {
        if (self) self->HideMe();
    });
}

void UIWeatherAboutGridTip::HideMe() {
    // The finished tween is forgotten, so the next showing does not try to kill it.
    twrBack = nullptr;
    gameObject()->SetActive(false);
}

void UIWeatherAboutGridTip::SetAnimEnd() {
    twrShow = nullptr;
    SetY(this, AnimEndY);
}

// ---- built ----

struct UIWeatherTipLooks {
    eng::Vec2 BannerSize{560, 150};
    // Measured from the top edge, up being positive. With a centred pivot the 150 high banner
    // starts between 45 and 195 above the edge, out of sight, and ends between 75 and 225 below
    // it.
    float BannerStartY = 120;
    float BannerEndY = -150;
    eng::Vec2 GridTipSize{420, 96};
    // Measured from the right edge: half of the 420 width is 210, which leaves a margin of 20.
    float GridTipX = -230;
    float GridTipStartY = 70;
    float GridTipEndY = -240;
    eng::Color PadColor{0.08f, 0.1f, 0.14f, 0.92f};
    float FontSize = 26;
    eng::Vec2 IconSize{64, 64};
};

// A new looks field has to be listed here as well to be read from the asset.
CG_RECORD_READ(UIWeatherTipLooks, BannerSize, BannerStartY, BannerEndY, GridTipSize, GridTipX, GridTipStartY,
               GridTipEndY, PadColor, FontSize, IconSize)

void BuildWeatherTips(UIPanelGamePlay& panel, eng::GameObject* root) {
    using namespace MenuWidgets;
    const UIWeatherTipLooks& l = LooksAsset<UIWeatherTipLooks>("UIWeatherTipLooks");
    auto topAnchored = [](eng::GameObject* go, float x) {
        auto* rt = eng::RectTransform::Of(go);
        rt->anchorMin = rt->anchorMax = {x, 1};
    };
    // The banner: icon at the left, title over the description.
    eng::GameObject* banner = Box("UIWeatherTip", root, l.BannerSize, {0, l.BannerStartY}, l.PadColor, false)->gameObject();
    topAnchored(banner, 0.5f);
    auto* tip = banner->AddComponent<UIWeatherTip>();
    const float left = -l.BannerSize.x / 2;
    tip->ImgIcon = Box("ImgIcon", banner, l.IconSize, {left + 20 + l.IconSize.x / 2, 0}, {1, 1, 1, 1}, false);
    // With the default looks the icon spans -260 to -196 and the text, 436 wide around x 42, spans
    // -176 to 260: gaps of 20 at both sides and between them.
    const float textW = l.BannerSize.x - l.IconSize.x - 60;
    const float textX = left + l.IconSize.x + 40 + textW / 2;
    tip->TxtTitle = Label("TxtTitle", banner, {textW, 44}, {textX, l.BannerSize.y / 2 - 34}, l.FontSize * 1.15f);
    tip->TxtDesc = Label("TxtDesc", banner, {textW, l.BannerSize.y - 70}, {textX, -24}, l.FontSize * 0.8f);
    tip->TxtDesc->style.alignment = eng::TextAnchor::UpperLeft;
    tip->AnimStartY = l.BannerStartY;
    tip->AnimEndY = l.BannerEndY;
    banner->SetActive(false);
    panel.WeatherTip = tip;
    // The warned cell's tip.
    eng::GameObject* small = Box("UIWeatherAboutGridTip", root, l.GridTipSize, {0, l.GridTipStartY}, l.PadColor, false)->gameObject();
    topAnchored(small, 1);
    // Set after the anchor has moved to the right edge, since x counts from there.
    eng::RectTransform::Of(small)->anchoredPosition.x = l.GridTipX;
    auto* grid = small->AddComponent<UIWeatherAboutGridTip>();
    const float gl = -l.GridTipSize.x / 2;
    grid->ImgIcon = Box("ImgIcon", small, l.IconSize * 0.75f, {gl + 14 + l.IconSize.x * 0.375f, 0}, {1, 1, 1, 1}, false);
    // The icon is drawn at three quarters, 48 by default, which leaves 332 for the text: it spans
    // -136 to 196, 12 from the icon and 14 from the edge.
    const float gw = l.GridTipSize.x - l.IconSize.x * 0.75f - 40;
    grid->TxtDesc = Label("TxtDesc", small, {gw, l.GridTipSize.y - 12}, {gl + l.IconSize.x * 0.75f + 26 + gw / 2, 0},
                          l.FontSize * 0.75f);
    grid->TxtDesc->style.alignment = eng::TextAnchor::MiddleLeft;
    // The slide positions come from the same looks the box was placed with, so the first slide
    // starts where the tip already stands.
    grid->AnimStartY = l.GridTipStartY;
    grid->AnimEndY = l.GridTipEndY;
    small->SetActive(false);
    panel.WeatherGridTip = grid;
}
