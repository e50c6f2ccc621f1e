#pragma once
// Static helpers over scene objects: paths, children, copies.
//
// A copy is a copy of the live object (eng::GameObject::Clone), with what play changed since it
// was built. Only when one of its components can't be copied is it built again from the template
// it came from: objects made by LoadAndInstantiateActiveGO and by the pools carry a
// TemplateOrigin naming it. A source with neither can't be copied (logged, nothing made).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// The template path an object was built from, kept so the object can be copied.
class TemplateOrigin : public eng::Component {
public:
    std::string Path;
};

class GameObjectUtil {
public:
    static std::string GetGameObjectPath(const eng::GameObject* obj);
    static void DestroyAllChildren(eng::GameObject* parent, bool isImmediate);
    static void InactiveAllChildren(eng::GameObject* parent);
    static eng::GameObject* InstantiateActiveGO(eng::GameObject* toSpawnThing, eng::GameObject* parent);
    static eng::GameObject* LoadAndInstantiateActiveGO(const std::string& path, eng::GameObject* parent);
    static eng::GameObject* FindIgnoreActive(eng::GameObject* parent, const std::string& find);
    static void MoveAllChildren(eng::GameObject* parentFrom, eng::GameObject* parentTo);

    template <class T>
    static void DestroyAllInList(const std::vector<T*>& list, bool isImmediate) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
            if (list[i]) DestroyObject(list[i]->gameObject(), isImmediate);
    }
    template <class T>
    static void DestroyAllInArray(const std::vector<T*>& array, bool isImmediate) {
        DestroyAllInList(array, isImmediate);
    }
    template <class T>
    static std::vector<T*> GetComponentsIgnoreActive(const eng::GameObject* parent) {
        std::vector<T*> out;
        if (!parent) return out;
        for (auto& ch : parent->children())
            if (T* t = ch->GetComponent<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    static T* InstantiateActive(T* toSpawnThing, eng::GameObject* parent) {
        if (!toSpawnThing) return nullptr;
        eng::GameObject* go = InstantiateActiveGO(toSpawnThing->gameObject(), parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // An inactive copy of the template at path under parent, its start-up held back until it is
    // activated; tagged with its origin. Nothing (and the loader's log line) when there is none.
    static eng::GameObject* InstantiateInactive(const std::string& path, eng::GameObject* parent);
    // An inactive copy of source under parent with source's local placement; nothing and a log
    // line when source has no TemplateOrigin.
    static eng::GameObject* CopyInactive(eng::GameObject* source, eng::GameObject* parent);

private:
    static void DestroyObject(eng::GameObject* go, bool isImmediate);
};
