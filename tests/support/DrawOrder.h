#pragma once
// What the UI draws, in the order it draws it (the hierarchy's, later siblings over earlier
// ones), and whether a graphic shows at all: for the tests that look at what covers what.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

// The opacity a graphic is drawn with: its colour, its state's tint and its canvas groups.
inline float DrawnAlpha(const eng::Graphic& g) {
    float a = g.color.a * g.stateTint().a;
    for (eng::GameObject* at = g.gameObject(); at; at = at->parent())
        if (auto* group = at->GetComponent<eng::CanvasGroup>()) a *= group->alpha;
    return a;
}

// Shown, enabled, not see-through, and for a text not empty.
inline bool Drawn(const eng::Graphic& g) {
    if (!g.gameObject()->activeInHierarchy() || !g.enabled() || DrawnAlpha(g) < 0.02f) return false;
    auto* t = dynamic_cast<const eng::Text*>(&g);
    return !t || !t->text.empty();
}

inline void DrawOrder(eng::GameObject* go, std::vector<eng::Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    for (auto* g : go->GetComponents<eng::Graphic>()) out.push_back(g);
    for (auto& c : go->children()) DrawOrder(c.get(), out);
}

inline bool IsUnder(eng::GameObject* go, eng::GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// The names of what under root is drawn after obj and over its rectangle, shrunk by inset
// pixels on every side (so neighbours sharing an edge do not count).
inline std::vector<std::string> DrawnOver(eng::GameObject* obj, eng::GameObject* root, float inset = 1) {
    std::vector<eng::Graphic*> all;
    eng::Canvas::ForceUpdateCanvases();
    DrawOrder(root, all);
    eng::Rect r = eng::RectTransform::Of(obj)->screenRect();
    r = {r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    std::vector<std::string> over;
    bool after = false;
    for (eng::Graphic* g : all) {
        if (IsUnder(g->gameObject(), obj)) {
            after = true;
            continue;
        }
        if (!after || !Drawn(*g)) continue;
        const eng::Rect o = eng::RectTransform::Of(g->gameObject())->screenRect();
        if (o.x < r.x + r.w && r.x < o.x + o.w && o.y < r.y + r.h && r.y < o.y + o.h)
            over.push_back(g->gameObject()->name());
    }
    return over;
}
