/*
 * Resolves a child path from this object; an empty path finds nothing.
 */
#include "game/core/CachedPathGOFinder.h"

eng::GameObject* CachedPathGOFinder::FindGOByPath(const std::string& path) const {
    if (path.empty()) return nullptr;
    return gameObject()->Find(path);
}
