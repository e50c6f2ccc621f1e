#pragma once
// Loaded object templates, kept by path for reading their settings (an enemy's fight value, a
// thing's placement settings) without putting anything in the scene. Each template is built
// once, inactive, under a hidden holder kept across scene loads; a missing template answers
// nothing without a log line (callers log what their rules say) and is remembered as missing,
// so a generator asking again does not touch the disk. An engine reset forgets both.
#include <string>

#include "engine/core/GameObject.h"

class TemplateProtoCache {
public:
    TemplateProtoCache() = delete;

    // The template's root object, or nothing when there is no template at path.
    static eng::GameObject* LoadObject(const std::string& path);
    // The T on the template's root object, or nothing.
    template <class T>
    static T* Load(const std::string& path) {
        eng::GameObject* go = LoadObject(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static bool Exists(const std::string& path);
};
