#pragma once
// Places a UI element by its bottom-left corner in its parent's bottom-left frame, the layout
// the UI tests draw and click by.
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

inline void PlaceBottomLeft(eng::RectTransform* rt, eng::Rect r) {
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
}
