/*
 * Turns one generated cell into a map node: the cell's kind name selects the data object, and the
 * visible, visited and hover states then drive the icon and child objects. Data is null until
 * SetData runs, so the other methods check it first. SetData leaves the icon alone, so RefreshDisp
 * has to follow it for the sprite to match.
 */
#include "game/run/PathMapV3Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/core/ObjectMaker.h"
#include "game/run/PathMapHud.h"

namespace {
// A visited node's icon is greyed through its colour.
const eng::Color kVisitedColor{0.45f, 0.45f, 0.45f, 1};
}  // namespace

void PathMapV3Node::Awake() {
    ResolveParts();
    if (GOHover) GOHover->SetActive(false);
}

// Fills only the parts that are still null, so references set beforehand win and a repeated call
// is harmless. The search covers direct children, not deeper ones, and a missing part stays null.
void PathMapV3Node::ResolveParts() {
    eng::GameObject* go = gameObject();
    auto part = [go](const char* name) -> eng::GameObject* {
        for (const auto& c : go->children())
            if (c->name() == name) return c.get();
        return nullptr;
    };
    if (!SRIcon)
        if (eng::GameObject* icon = part("Icon")) SRIcon = icon->GetComponent<eng::SpriteRenderer>();
    if (!GOVisible) GOVisible = part("Visible");
    if (!GOInvisible) GOInvisible = part("Invisible");
    if (!GOHover) GOHover = part("Hover");
}

void PathMapV3Node::SetData(const PathMapV3Generator::NodeEntityData& entityData) {
    if (entityData.TypeClassName.empty()) {
        Data = std::make_shared<PMN_Empty>();
        gameObject()->SetActive(false);
    } else {
        std::unique_ptr<PathMapV3NodeData> made =
            ObjectMaker::MakeObjectByName<PathMapV3NodeData>(entityData.TypeClassName);
        // An unknown kind name falls back to an inactive empty node, so Data is non-null for the
        // lines below.
        if (!made) {
            eng::Log::Error("can not make object : " + entityData.TypeClassName);
            made = std::make_unique<PMN_Empty>();
            gameObject()->SetActive(false);
        }
        Data = std::move(made);
    }
    Data->Crdnt = entityData.Crdnt;
    Data->BelongTo = this;
    Data->DistanceFromStart = entityData.DistanceFromStart;
    Data->SetParams(entityData.ParamToParse);
}

void PathMapV3Node::RefreshDisp() {
    if (!Data || !SRIcon) return;
    SRIcon->SetSprite(Data->GetIconPath());
}

void PathMapV3Node::SetVisible(bool v) {
    IsVisible = v;
    if (GOVisible) GOVisible->SetActive(v);
    if (GOInvisible) GOInvisible->SetActive(!v);
    // OnVisibled is skipped while Data is null, so SetData should come before the first
    // SetVisible(true).
    if (v && Data && !Data->IsVisible()) Data->OnVisibled();
}

void PathMapV3Node::SetVisited(bool v) {
    HasVisited = v;
    if (v) {
        if (SRIcon) SRIcon->color = kVisitedColor;
        // Must precede RefreshDisp, which asks Data for the icon path.
        if (Data) Data->SetIconAsUnknown(false);
        RefreshDisp();
    } else if (SRIcon) {
        SRIcon->color = eng::Color::White();
    }
}

void PathMapV3Node::ShowAsHover(bool isHover) {
    if (!isHover) {
        PathMapHud::HideNodeTip();
        OutlinePixelWidth = 0;
    } else {
        // A visited node keeps its current width: after a hover end that is 0, so GOHover stays
        // off while the tip can still show.
        if (!HasVisited) OutlinePixelWidth = 2;
        if (IsVisible) PathMapHud::ShowNodeTip(*this);
    }
    if (GOHover) GOHover->SetActive(OutlinePixelWidth > 0);
}

void PathMapV3Node::AddLinkedNode(PathMapV3Node* node) {
    // Links are one-way here; the other node needs its own call.
    if (!node || node == this) return;
    auto same = [node](const eng::Ref<PathMapV3Node>& r) { return r.Get() == node; };
    if (std::find_if(LinkedNodes.begin(), LinkedNodes.end(), same) == LinkedNodes.end()) LinkedNodes.emplace_back(node);
}

void PathMapV3Node::RegisterComponents() {
    eng::ComponentRegistry::Register<PathMapV3Node>("PathMapV3Node");
    eng::ComponentRegistry::Register<PathMapV3Link>("PathMapV3Link");
}
