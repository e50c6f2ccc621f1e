#pragma once
// Internal: the walk over a canvas's graphics shared by drawing and ray casts.
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"

namespace eng::detail {

struct UIVisit {
    Graphic* graphic;
    Rect screen;               // the graphic's rectangle in pixels
    std::optional<Rect> clip;  // the masks' rectangle in pixels
    float alpha;               // of the canvas groups above
    bool interactable;         // no canvas group above forbids interaction
    bool blocksRaycasts;       // no canvas group above lets ray casts through
    float scale = 1;           // of the rect transforms from the canvas down (the height's)
};

// Enabled graphics on active objects below the canvas, in draw order.
void WalkCanvas(Canvas& canvas, const std::function<void(const UIVisit&)>& visit);
// The same visits for the graphics that are ray cast targets only, placing only the objects
// above them.
void WalkCastTargets(Canvas& canvas, const std::function<void(const UIVisit&)>& visit);
// Root canvases from the back (lowest sorting order) to the front.
std::vector<Canvas*> RootCanvasesInOrder();
// The canvas groups above an object allow interaction.
bool GroupsAllowInteraction(const GameObject* go);

}  // namespace eng::detail
