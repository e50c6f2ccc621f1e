#pragma once
// A number that changes whenever any scene tree changes what a walk of it finds: an object
// made, moved, reordered, switched on or off, destroyed or freed, a component added,
// switched on or off, or destroyed. A list gathered from a tree stays exact while the number holds.
#include <cstdint>

namespace eng {

uint64_t TreeVersion();

namespace detail {
void TouchTree();
}

}  // namespace eng
