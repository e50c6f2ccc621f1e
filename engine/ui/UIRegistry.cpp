/*
 * Gives the component registry a name and a loader for each component type that a JSON template
 * can set here. Each loader gets a component and the JSON record for it, and copies the fields it
 * knows into the component's members. A field missing from the record leaves the member's present
 * value, so a component's own defaults hold unless the template overrides them; a Text's
 * raycastTarget is the exception. The helpers in the unnamed namespace cover what a plain field
 * copy can't: renderer sorting, anchor names and sprite paths.
 */
#include "engine/ui/UIRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"

namespace eng {
namespace {
using json = nlohmann::json;

// Renderer keeps its sorting behind accessors, so the current values are read into locals,
// overwritten by the fields that are present, and written back. Given only "sortingOrder": 5, the
// order becomes 5 and the layer is set again to the name it had.
void ReadSorting(const json& j, const char* record, Renderer& r) {
    std::string layer = r.sortingLayerName();
    int order = r.sortingOrder();
    ReadField(j, record, "sortingLayer", layer);
    ReadField(j, record, "sortingOrder", order);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
}

// Turns an anchor name into its enum value by its place in the table. The match is exact,
// including case; a string that isn't in the table gives def.
TextAnchor ParseAnchor(const std::string& s, TextAnchor def) {
    // The order must match the enumerators of TextAnchor, because the index is cast straight to
    // the enum: "MiddleCenter" is at index 4 and becomes the value 4. A change to the enum needs
    // the same change here.
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAnchor>(i);
    return def;
}

// A sprite path; an empty or missing one leaves the renderer's sprite as it is.
template <class R>
void ReadSprite(const json& j, const char* record, R& r) {
    std::string sprite;
    if (ReadField(j, record, "sprite", sprite) && !sprite.empty()) r.SetSprite(sprite);
}
}  // namespace

// The string passed to Register is the name a template uses for the type, and it is repeated as
// the record argument of the reads. The loaders capture nothing and work only on the component and
// record they are given. To let a template set one more member, add a read to that type's loader.
void RegisterEngineComponents() {
    ComponentRegistry::Register<Tilemap>("Tilemap", [](Tilemap& t, const json& j) { ReadField(j, "Tilemap", "cellSize", t.cellSize); });
    ComponentRegistry::Register<RectTransform>("RectTransform", [](RectTransform& r, const json& j) {
        ReadField(j, "RectTransform", "anchorMin", r.anchorMin);
        ReadField(j, "RectTransform", "anchorMax", r.anchorMax);
        ReadField(j, "RectTransform", "pivot", r.pivot);
        ReadField(j, "RectTransform", "anchoredPosition", r.anchoredPosition);
        ReadField(j, "RectTransform", "sizeDelta", r.sizeDelta);
    });
    ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const json& j) {
        ReadField(j, "Canvas", "referenceResolution", c.referenceResolution);
        ReadField(j, "Canvas", "matchWidthOrHeight", c.matchWidthOrHeight);
        ReadField(j, "Canvas", "minHeight", c.minHeight);
        ReadField(j, "Canvas", "sortingOrder", c.sortingOrder);
    });
    // These values reach beyond the object itself: widgets below the group ask for its
    // interactable through GroupsAllowInteraction, and the canvas walk reports the groups' alpha
    // and ray cast blocking with each graphic.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& j) {
        ReadField(j, "CanvasGroup", "alpha", g.alpha);
        ReadField(j, "CanvasGroup", "interactable", g.interactable);
        ReadField(j, "CanvasGroup", "blocksRaycasts", g.blocksRaycasts);
    });
    ComponentRegistry::Register<Image>("Image", [](Image& img, const json& j) {
        ReadSprite(j, "Image", img);
        ReadField(j, "Image", "color", img.color);
        ReadField(j, "Image", "raycastTarget", img.raycastTarget);
        ReadField(j, "Image", "preserveAspect", img.preserveAspect);
    });
    ComponentRegistry::Register<Text>("Text", [](Text& t, const json& j) {
        ReadField(j, "Text", "text", t.text);
        ReadField(j, "Text", "fontSize", t.fontSize);
        ReadField(j, "Text", "color", t.color);
        // The JSON record is flat, while bold, wrap and alignment are stored in the nested style.
        ReadField(j, "Text", "bold", t.style.bold);
        ReadField(j, "Text", "wrap", t.style.wrap);
        std::string alignment;
        ReadField(j, "Text", "alignment", alignment);
        // Without an alignment in the record the local string stays empty and matches no name, so
        // ParseAnchor returns the alignment passed in as its default and nothing changes.
        t.style.alignment = ParseAnchor(alignment, t.style.alignment);
        std::string overflow;
        // Only a missing field keeps the current mode. Of the strings given, "Page" selects paging
        // and every other one selects Overflow.
        if (ReadField(j, "Text", "overflowMode", overflow))
            t.overflowMode = overflow == "Page" ? Text::OverflowMode::Page : Text::OverflowMode::Overflow;
        ReadField(j, "Text", "maxVisibleCharacters", t.maxVisibleCharacters);
        // Texts of a layout catch no clicks unless they say so.
        t.raycastTarget = false;
        // Must come after the reset above, or a value from the template would be lost.
        ReadField(j, "Text", "raycastTarget", t.raycastTarget);
    });
    ComponentRegistry::Register<Shadow>("Shadow", [](Shadow& sh, const json& j) {
        ReadField(j, "Shadow", "effectColor", sh.effectColor);
        ReadField(j, "Shadow", "effectDistance", sh.effectDistance);
    });
    ComponentRegistry::Register<LocalizedText>(
        "LocalizedText", [](LocalizedText& l, const json& j) { ReadField(j, "LocalizedText", "key", l.key); });
    // Only the flag comes from the template; click listeners have to be added to onClick in code.
    ComponentRegistry::Register<Button>(
        "Button", [](Button& b, const json& j) { ReadField(j, "Button", "interactable", b.interactable); });
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, const json& j) {
        ReadSprite(j, "SpriteRenderer", r);
        ReadField(j, "SpriteRenderer", "color", r.color);
        ReadSorting(j, "SpriteRenderer", r);
        ReadField(j, "SpriteRenderer", "flipX", r.flipX);
    });
    ComponentRegistry::Register<SortingGroup>("SortingGroup", [](SortingGroup& g, const json& j) {
        // SortingGroup has plain members for its sorting, so it is read directly and not through
        // ReadSorting.
        ReadField(j, "SortingGroup", "sortingLayer", g.sortingLayerName);
        ReadField(j, "SortingGroup", "sortingOrder", g.sortingOrder);
    });
    ComponentRegistry::Register<TextMesh>("TextMesh", [](TextMesh& t, const json& j) {
        ReadSorting(j, "TextMesh", t);
        ReadField(j, "TextMesh", "text", t.text);
        ReadField(j, "TextMesh", "fontSize", t.fontSize);
        ReadField(j, "TextMesh", "color", t.color);
    });
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const json& j) {
        ReadSorting(j, "ParticleSystem", p);
        ReadField(j, "ParticleSystem", "duration", p.duration);
        ReadField(j, "ParticleSystem", "loop", p.loop);
        ReadField(j, "ParticleSystem", "playOnAwake", p.playOnAwake);
        ReadField(j, "ParticleSystem", "emissionRate", p.emissionRate);
        ReadField(j, "ParticleSystem", "burstCount", p.burstCount);
        ReadField(j, "ParticleSystem", "startLifetime", p.startLifetime);
    });
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const json& j) {
        ReadField(j, "BoxCollider2D", "size", c.size);
        ReadField(j, "BoxCollider2D", "offset", c.offset);
        ReadField(j, "BoxCollider2D", "isTrigger", c.isTrigger);
    });
    ComponentRegistry::Register<Camera>("Camera", [](Camera& c, const json& j) {
        ReadField(j, "Camera", "orthographicSize", c.orthographicSize);
        ReadField(j, "Camera", "backgroundColor", c.backgroundColor);
        bool clear = true;
        // The flags change only when the field is present; the initial true of the local is never
        // applied by itself. True selects SolidColor, false selects Nothing.
        if (ReadField(j, "Camera", "clearSolidColor", clear))
            c.clearFlags = clear ? Camera::ClearFlags::SolidColor : Camera::ClearFlags::Nothing;
        ReadField(j, "Camera", "depth", c.depth);
        ReadField(j, "Camera", "cullingMask", c.cullingMask);
    });
    ComponentRegistry::Register<CameraEffects>("CameraEffects", [](CameraEffects& c, const json& j) {
        ReadField(j, "CameraEffects", "distortionAmplitude", c.distortionAmplitude);
        ReadField(j, "CameraEffects", "whiteFlashAlpha", c.whiteFlashAlpha);
    });
}

}  // namespace eng
