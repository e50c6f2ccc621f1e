#pragma once
// A number that changes whenever any scene tree changes what a walk of it finds: an object
// made, moved, reordered, switched on or off, destroyed or freed, a component added,
// switched on or off, or destroyed. A list gathered from a tree stays exact while the number holds.
#include <cstdint>

namespace eng {

uint64_t TreeVersion();
// The same, but blind to switching objects and components on or off: it changes only when
// what a walk that includes inactive objects finds changes (an object made, moved, reordered,
// destroyed or freed, a component added or destroyed). What is looked up through parents and
// components whatever their state (a rect transform's links) stays exact while it holds, and
// a pool's activations, many a frame, leave it be.
uint64_t ShapeVersion();

namespace detail {
void TouchTree();
// An object or component switched on or off: TreeVersion changes, ShapeVersion does not.
void TouchActivation();
}

}  // namespace eng
