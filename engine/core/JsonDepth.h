#pragma once
// A bound on how deeply JSON from outside (assets, save files) may nest. Copying, printing and
// converting a JSON value recurse once per level, so a file nested a million levels deep would
// overflow the stack; such text is refused before it is parsed.
#include <string_view>

namespace eng {

// Deeper than any asset or save file the game writes.
constexpr int kMaxJsonDepth = 128;

// True when the arrays and objects of `text` nest deeper than `maxDepth` (brackets inside
// strings do not count). Does not check the syntax otherwise.
bool JsonNestsTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace eng
