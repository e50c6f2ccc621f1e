/*
 * Draws the path map as a grid of labelled, coloured buttons and sends a tap back to the
 * controller as a visit to that cell. Build names each button after its cell, and Refresh finds it
 * again by that name to recolour it, so both must spell the name alike.
 */
#include "game/run/PathMapV3StandInView.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/UIGameCanvas.h"

namespace {
constexpr float kCell = 64;
constexpr float kButton = 58;

// rfind from position 0 can match only at the start, so "PMN_Rest" becomes "Rest" and a name
// without the prefix is kept whole.
std::string ShortName(const std::string& cls) { return cls.rfind("PMN_", 0) == 0 ? cls.substr(4) : cls; }

// The visit test comes first, so a visited fight turns grey and no longer shows red.
eng::Color ColourOf(const PathMapV3Node& node) {
    if (node.Data.visitCnt > 0) return {0.35f, 0.35f, 0.38f, 1};
    if (PathMapV3Ctrl::IsFightClass(node.ClassName)) return {0.62f, 0.22f, 0.22f, 1};
    return {0.22f, 0.32f, 0.5f, 1};
}
}  // namespace

eng::GameObject* PathMapV3StandInView::Build(PathMapV3Ctrl* map) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (!map || !canvas) return nullptr;
    auto* root = eng::GameObject::Create("PathMapStandInView", canvas->gameObject());
    eng::RectTransform::Of(root)->Stretch();
    int width = 0, height = 0;
    for (const auto& n : map->Nodes) {
        width = std::max(width, n.Data.Crdnt.x + 1);
        height = std::max(height, n.Data.Crdnt.y + 1);
    }
    // The click handler holds a checked reference and its own copy of the cell, so a tap after the
    // controller is gone does nothing.
    eng::Ref<PathMapV3Ctrl> ref = map;
    for (const auto& n : map->Nodes) {
        const Crdnt c = n.Data.Crdnt;
        auto* go = eng::GameObject::Create(std::to_string(c.x) + "_" + std::to_string(c.y), root);
        auto* rt = eng::RectTransform::Of(go);
        rt->sizeDelta = {kButton, kButton};
        // Centres the grid on the root: with a width of 5, column 0 lies at (0 - 2) * 64 = -128
        // and column 4 at 128.
        rt->anchoredPosition = {(c.x - (width - 1) / 2.0f) * kCell, (c.y - (height - 1) / 2.0f) * kCell};
        go->AddComponent<eng::Image>()->color = ColourOf(n);
        go->AddComponent<eng::Button>()->onClick.AddListener([ref, c] {
            if (ref) ref->VisitNode(c);
        });
        auto* label = eng::GameObject::Create("Txt", go);
        eng::RectTransform::Of(label)->sizeDelta = {kButton, kButton};
        auto* t = label->AddComponent<eng::Text>();
        t->text = ShortName(n.ClassName);
        t->fontSize = 11;
        t->color = {1, 1, 1, 1};
        t->style.alignment = eng::TextAnchor::MiddleCenter;
        // The label covers the whole button, so it must let the pointer through to it.
        t->raycastTarget = false;
    }
    return root;
}

void PathMapV3StandInView::Refresh(PathMapV3Ctrl* map, eng::GameObject* view) {
    if (!map || !view) return;
    for (const auto& n : map->Nodes)
        if (eng::GameObject* go = view->Find(std::to_string(n.Data.Crdnt.x) + "_" + std::to_string(n.Data.Crdnt.y)))
            if (auto* img = go->GetComponent<eng::Image>()) img->color = ColourOf(n);
}
