#include "engine/ui/UIRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"

namespace eng {
namespace {
using json = nlohmann::json;

void ReadVec2(const json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_array() && it->size() >= 2) out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadColor(const json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
           it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

void ReadSorting(const json& j, Renderer& r) {
    r.SetSortingLayerName(j.value("sortingLayer", r.sortingLayerName()));
    r.SetSortingOrder(j.value("sortingOrder", r.sortingOrder()));
}

TextAnchor ParseAnchor(const std::string& s, TextAnchor def) {
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAnchor>(i);
    return def;
}
}  // namespace

void RegisterEngineComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform", [](RectTransform& r, const json& j) {
        ReadVec2(j, "anchorMin", r.anchorMin);
        ReadVec2(j, "anchorMax", r.anchorMax);
        ReadVec2(j, "pivot", r.pivot);
        ReadVec2(j, "anchoredPosition", r.anchoredPosition);
        ReadVec2(j, "sizeDelta", r.sizeDelta);
    });
    ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const json& j) {
        ReadVec2(j, "referenceResolution", c.referenceResolution);
        c.matchWidthOrHeight = j.value("matchWidthOrHeight", c.matchWidthOrHeight);
        c.sortingOrder = j.value("sortingOrder", c.sortingOrder);
    });
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& j) {
        g.alpha = j.value("alpha", g.alpha);
        g.interactable = j.value("interactable", g.interactable);
        g.blocksRaycasts = j.value("blocksRaycasts", g.blocksRaycasts);
    });
    ComponentRegistry::Register<Image>("Image", [](Image& img, const json& j) {
        if (auto s = j.value("sprite", std::string()); !s.empty()) img.SetSprite(s);
        ReadColor(j, "color", img.color);
        img.raycastTarget = j.value("raycastTarget", img.raycastTarget);
        img.preserveAspect = j.value("preserveAspect", img.preserveAspect);
    });
    ComponentRegistry::Register<Text>("Text", [](Text& t, const json& j) {
        t.text = j.value("text", t.text);
        t.fontSize = j.value("fontSize", t.fontSize);
        ReadColor(j, "color", t.color);
        t.style.bold = j.value("bold", t.style.bold);
        t.style.wrap = j.value("wrap", t.style.wrap);
        t.style.alignment = ParseAnchor(j.value("alignment", std::string()), t.style.alignment);
        t.raycastTarget = j.value("raycastTarget", false);
    });
    ComponentRegistry::Register<LocalizedText>("LocalizedText",
                                               [](LocalizedText& l, const json& j) { l.key = j.value("key", l.key); });
    ComponentRegistry::Register<Button>(
        "Button", [](Button& b, const json& j) { b.interactable = j.value("interactable", b.interactable); });
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, const json& j) {
        if (auto s = j.value("sprite", std::string()); !s.empty()) r.SetSprite(s);
        ReadColor(j, "color", r.color);
        ReadSorting(j, r);
        r.flipX = j.value("flipX", r.flipX);
    });
    ComponentRegistry::Register<SortingGroup>("SortingGroup", [](SortingGroup& g, const json& j) {
        g.sortingLayerName = j.value("sortingLayer", g.sortingLayerName);
        g.sortingOrder = j.value("sortingOrder", g.sortingOrder);
    });
    ComponentRegistry::Register<TextMesh>("TextMesh", [](TextMesh& t, const json& j) {
        ReadSorting(j, t);
        t.text = j.value("text", t.text);
        t.fontSize = j.value("fontSize", t.fontSize);
        ReadColor(j, "color", t.color);
    });
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const json& j) {
        ReadSorting(j, p);
        p.duration = j.value("duration", p.duration);
        p.loop = j.value("loop", p.loop);
        p.playOnAwake = j.value("playOnAwake", p.playOnAwake);
        p.emissionRate = j.value("emissionRate", p.emissionRate);
        p.burstCount = j.value("burstCount", p.burstCount);
        p.startLifetime = j.value("startLifetime", p.startLifetime);
    });
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const json& j) {
        ReadVec2(j, "size", c.size);
        ReadVec2(j, "offset", c.offset);
        c.isTrigger = j.value("isTrigger", c.isTrigger);
    });
}

}  // namespace eng
