#pragma once
// The scene side of one path-map cell: its icon, its fog and hover looks, the nodes linked to
// it and its node kind's behaviour (Data). The path-map controller copies it from its node
// template for every cell, fills LinkedNodes, wires the three callbacks and decides what a
// hover or a click means; this view only shows. A cell without a node holds an empty kind and
// an inactive object. PathMapV3Link is the plain visual between two linked nodes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/run/PathMapV3Generator.h"
#include "game/run/PathMapV3NodeData.h"

namespace eng {
class SpriteRenderer;
}

class PathMapV3Link : public eng::Component {};

class PathMapV3Node : public eng::Component {
public:
    using OnEventNTF = std::function<void(PathMapV3Node&)>;

    // Shared so the view can be copied from its template; never shared between two views.
    std::shared_ptr<PathMapV3NodeData> Data;
    eng::Ref<eng::SpriteRenderer> SRIcon;
    eng::Ref<eng::GameObject> GOVisible;
    eng::Ref<eng::GameObject> GOInvisible;
    eng::Ref<eng::GameObject> GOHover;
    std::vector<eng::Ref<PathMapV3Node>> LinkedNodes;
    eng::Ref<PathMapV3Link> LinkLeft;
    eng::Ref<PathMapV3Link> LinkDown;
    bool IsVisible = false;
    bool HasVisited = false;
    bool CanVisit = false;
    OnEventNTF OnHoverDoOut;
    OnEventNTF OnHoverLeaveDoOut;
    OnEventNTF OnClickDoOut;
    // The map that made the view (set by the controller).
    eng::Ref<PathMapV3Ctrl> Map;
    // The icon's outline width ("_OutlinePixelWidth" of its material): 2 while hovered.
    int OutlinePixelWidth = 0;

    void Awake() override;

    // Makes the behaviour named by the entity's class (an empty kind and an inactive object for
    // none) and hands it the cell, the distance and the generator's parameters.
    void SetData(const PathMapV3Generator::NodeEntityData& entityData);
    void RefreshDisp();
    void SetVisible(bool v);
    void SetVisited(bool v);
    void ShowAsHover(bool isHover);
    // Appends the node unless it is there already.
    void AddLinkedNode(PathMapV3Node* node);

    static void RegisterComponents();

private:
    void ResolveParts();
};
