/*
 * Holds the registered builders, the active and persistent scenes and a single slot for a waiting
 * load in one shared state. A load either runs DoLoad at once or, inside a frame, fills that slot,
 * which ProcessPending empties once the frame counter has passed the recorded number. DoLoad
 * empties the old scene, installs a new one and lets the builder fill it. Each scene owns its root
 * objects, and MoveRoot hands that ownership from one scene to another.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace detail {
void RunDestroyGameObject(GameObject* go);
}

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingName;
    bool pending = false;
    std::shared_ptr<AsyncOperation> pendingOp;
    // The load runs once frameCount exceeds this. Asked in frame 10, LoadScene stores 9 and may
    // run in frame 10; LoadSceneAsync stores 10 and waits for frame 11.
    int pendingAfterFrame = 0;
};
SceneState& S() {
    static SceneState s;
    return s;
}

// Reads the list again on every turn because destroying a root changes it; the loop relies on each
// call taking its root out. The scene itself goes last, so it still exists while its objects are
// destroyed.
void ClearScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    while (!scene->rootObjects().empty()) detail::RunDestroyGameObject(scene->rootObjects().back().get());
    scene.reset();
}
}  // namespace

Scene::~Scene() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

Scene* SceneManager::GetActiveScene() { return S().active.get(); }

Scene* SceneManager::ActiveOrDefault() {
    auto& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return s.active.get();
}

Scene* SceneManager::GetPersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return s.persistent.get();
}

void SceneManager::MoveRoot(GameObject* go, Scene* target) {
    if (go->scene() == target) return;
    auto mine = go->DetachFromParent();
    if (!mine) return;
    go->SetSceneRecursive(target);
    go->siblingIndex_ = static_cast<int>(target->roots_.size());
    target->roots_.push_back(std::move(mine));
    // Comes last, when owner, scene and sibling index already describe the new place.
    if (detail::LiveIndex::Listed(go)) detail::LiveIndex::AddTree(go);
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go->name() + "'");
        return;
    }
    MoveRoot(go, GetPersistentScene());
}

void SceneManager::MoveToActiveScene(GameObject* go) {
    if (go && !go->parent()) MoveRoot(go, ActiveOrDefault());
}

void SceneManager::DoLoad(const std::string& name) {
    auto& s = S();
    auto it = s.builders.find(name);
    // An unknown name returns before anything is cleared, so the current scene stays.
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    ClearScene(s.active);
    s.active = std::make_unique<Scene>(name);
    // A copy, because a builder that registers its own name again would otherwise replace the
    // function while it runs.
    auto builder = it->second;
    builder(*s.active);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    if (!Engine::InFrame()) {
        DoLoad(name);
        return true;
    }
    auto& s = S();
    s.pending = true;
    s.pendingName = name;
    s.pendingOp.reset();
    s.pendingAfterFrame = Time::frameCount() - 1;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        // The caller gets an operation that is done at once, with progress still 0, so isDone
        // alone does not mean that a scene was loaded.
        op->isDone = true;
        return op;
    }
    auto& s = S();
    s.pending = true;
    s.pendingName = name;
    s.pendingOp = op;
    s.pendingAfterFrame = Time::frameCount();
    op->progress = 0.1f;
    return op;
}

bool SceneManager::HasPendingLoad() { return S().pending; }

void SceneManager::ProcessPending() {
    auto& s = S();
    if (!s.pending || Time::frameCount() <= s.pendingAfterFrame) return;
    // The slot is emptied before DoLoad, so a load requested by the builder is kept for a later
    // call instead of being wiped here.
    s.pending = false;
    auto op = std::move(s.pendingOp);
    DoLoad(s.pendingName);
    if (op) {
        op->isDone = true;
        op->progress = 1;
        if (op->completed) {
            auto cb = std::move(op->completed);
            op->completed = nullptr;
            cb();
        }
    }
}

int SceneManager::SceneRank(const Scene* scene) {
    auto& s = S();
    // The null test matters: without it a null scene would match an absent active scene and rank
    // 0.
    if (scene && scene == s.active.get()) return 0;
    if (scene && scene == s.persistent.get()) return 1;
    return -1;
}

void SceneManager::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) {
    auto& s = S();
    bool go = true;
    for (Scene* scene : {s.active.get(), s.persistent.get()}) {
        if (!scene || !go) continue;
        // Root pointers are copied so that visit may add roots without upsetting the loop; it must
        // not destroy a root still to come.
        std::vector<GameObject*> roots;
        for (auto& r : scene->rootObjects()) roots.push_back(r.get());
        for (auto* r : roots) {
            r->VisitTree(includeInactive, [&](const GameObject& g) {
                go = visit(g);
                return go;
            });
            if (!go) break;
        }
    }
}

void SceneManager::ResetAll() {
    auto& s = S();
    ClearScene(s.active);
    ClearScene(s.persistent);
    detail::LiveIndex::Clear();
    s.pending = false;
    s.pendingOp.reset();
}

}  // namespace eng
