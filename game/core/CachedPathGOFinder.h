#pragma once
// Finds objects below its own object by a "/"-separated path of child names. Nothing is cached
// between lookups: every call searches the hierarchy afresh, so renamed or moved children are
// found where they are now.
#include <string>

#include "engine/core/GameObject.h"

class CachedPathGOFinder : public eng::Component {
public:
    eng::GameObject* FindGOByPath(const std::string& path) const;
    template <class T>
    T* FindByPath(const std::string& path) const {
        eng::GameObject* go = FindGOByPath(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};
