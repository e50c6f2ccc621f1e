#pragma once
// Whether two rectangles overlap, with the rule for rectangles that only share an edge or a
// corner stated by the caller: drawing keeps a sprite that just touches the view, while a pad
// that only touches a cell leaves the cell uncovered.
#include "engine/core/Math.h"

namespace eng {

enum class RectEdges { Inclusive, Exclusive };

constexpr bool Overlaps(const Rect& a, const Rect& b, RectEdges edges) {
    if (edges == RectEdges::Inclusive) return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace eng
