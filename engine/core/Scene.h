#pragma once
// Scenes are registered builder functions. One scene is active at a time; objects marked to
// survive scene loads live in a scene of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
    // The switched-on components of the active objects, in walk order, kept while the trees
    // hold still: valid until the next change to a tree.
    static const std::vector<Component*>& LiveComponents();
    // FindObjectsOfType<T>() kept the same way, for lookups made every frame.
    template <class T>
    static const std::vector<T*>& LiveObjectsOfType() {
        static uint64_t version = ~uint64_t{0};
        static std::vector<T*> kept;
        if (version != TreeVersion()) {
            kept.clear();
            for (Component* c : LiveComponents())
                if (T* t = detail::CachedCast<T>(c)) kept.push_back(t);
            version = TreeVersion();
        }
        return kept;
    }
    // Whether a component is one LiveComponents lists: switched on, its object active and not
    // being destroyed, in a loaded scene.
    static bool IsLive(const Component& c);
    // Components put in the order a walk of the trees meets them.
    static void SortInWalkOrder(std::vector<Component*>& comps);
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
    static int SceneRank(const Scene* scene);
    static Scene* ActiveOrDefault();
    static void MoveRoot(GameObject* go, Scene* target);
    static void DoLoad(const std::string& name);
    static void ProcessPending();
    static void ResetAll();
};

// The instances of a class that has few and is asked for them every frame (cameras, canvases):
// each registers itself between Awake and OnDestroy, and the live ones are listed in walk
// order from those alone, never from a walk of the trees, whose objects come and go all the
// time in a fight.
template <class T>
class KeptInstances {
public:
    void Add(T* t) {
        all_.push_back(t);
        version_ = ~uint64_t{0};
    }
    void Remove(T* t) {
        std::erase(all_, t);
        version_ = ~uint64_t{0};
    }
    // The live ones, the order and contents of LiveObjectsOfType<T>(); valid until the next
    // change to a tree.
    const std::vector<T*>& Live() {
        if (version_ != TreeVersion()) {
            std::vector<Component*> live;
            for (T* t : all_)
                if (SceneManager::IsLive(*t)) live.push_back(t);
            SceneManager::SortInWalkOrder(live);
            live_.clear();
            for (Component* c : live) live_.push_back(static_cast<T*>(c));
            version_ = TreeVersion();
        }
        return live_;
    }

private:
    std::vector<T*> all_, live_;
    uint64_t version_ = ~uint64_t{0};
};

}  // namespace eng
