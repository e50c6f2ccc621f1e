#pragma once
// Scenes are registered builder functions. One scene is active at a time; objects marked to
// survive scene loads live in a scene of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveLists.h"
#include "engine/core/TreeVersion.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an asynchronous scene load; done on a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Replaces the active scene. Outside a frame it happens now; inside one, at the end of
    // that frame, so the code that asked keeps running on live objects.
    static bool LoadScene(const std::string& name);
    // Completes on a later frame (at the end of the next one).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // A load asked for and not yet done (it runs at a frame's end).
    static bool HasPendingLoad();
    static Scene* GetActiveScene();
    // The scene of the objects kept across loads.
    static Scene* GetPersistentScene();
    static void DontDestroyOnLoad(GameObject* root);
    // Moves a root object into the active scene.
    static void MoveToActiveScene(GameObject* root);

    // Objects in the loaded scenes (the active one, then the persistent one), depth first.
    static void VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>())
                if (includeInactive || t->isActiveAndEnabled()) out.push_back(t);
            return true;
        });
        return out;
    }
    // The switched-on components of the active objects, in walk order; kept up to date as the
    // trees change, so valid until the next change.
    static const std::vector<Component*>& LiveComponents() { return detail::LiveIndex::All(); }
    // FindObjectsOfType<T>() kept the same way, for lookups made every frame.
    template <class T>
    static const std::vector<T*>& LiveObjectsOfType() {
        return detail::LiveListOf<T>().items();
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>())
                if (includeInactive || t->isActiveAndEnabled()) {
                    found = t;
                    break;
                }
            return found == nullptr;
        });
        return found;
    }

private:
    friend class Engine;
    friend class GameObject;
    friend struct detail::LiveIndex;
    friend struct detail::LiveOrder;
    static int SceneRank(const Scene* scene);
    static Scene* ActiveOrDefault();
    static void MoveRoot(GameObject* go, Scene* target);
    static void DoLoad(const std::string& name);
    static void ProcessPending();
    static void ResetAll();
};

}  // namespace eng
