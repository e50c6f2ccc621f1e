/*
 * Hands out copies of a template and takes them back. There is no separate list of idle copies:
 * being a child of RecycleParent is what makes a copy idle, so fetching and recycling are both a
 * change of parent. Fetch makes a new copy only when no idle one is left, and the tag put on at
 * creation tells RecycleMe where to return it.
 */
#include "game/core/GamePlayObjPool.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "game/core/GameObjectUtil.h"

void GamePlayObjPool::Awake() {
    // A pool laid out in a scene template has its template as its first child.
    if (!Template && gameObject()->childCount() > 0) Template = gameObject()->GetChild(0);
    if (Template) Template->SetActive(false);
    if (RecycleParent) return;
    RecycleParent = GameObjectUtil::FindIgnoreActive(gameObject(), "RecycleParent");
    // Made only after the template was taken from the first child, so a new holder can't be
    // mistaken for the template.
    if (!RecycleParent) RecycleParent = eng::GameObject::Create("RecycleParent", gameObject());
}

int GamePlayObjPool::IdleCount() const {
    int n = 0;
    if (RecycleParent)
        for (auto& ch : RecycleParent->children())
            if (!ch->IsDestroying()) ++n;
    return n;
}

eng::GameObject* GamePlayObjPool::MakeOne(eng::GameObject* parent) {
    if (!Template) return nullptr;
    eng::GameObject* go = MakeCopy ? MakeCopy(parent) : GameObjectUtil::CopyInactive(Template.Get(), parent);
    if (!go) return nullptr;
    // The number only grows, so a template named Orb gives Orb_0, Orb_1 and so on, with no number
    // used twice by this pool.
    go->SetName(Template->name() + "_" + std::to_string(id));
    ++id;
    // A copy can bring a tag along from its source; that one is pointed at this pool in place of
    // adding a second.
    auto* tag = go->GetComponent<PoolItemTag>();
    if (!tag) tag = go->AddComponent<PoolItemTag>();
    tag->ToRecycleParent = RecycleParent.Get();
    return go;
}

void GamePlayObjPool::Prewarm(int idle) {
    if (!RecycleParent) return;
    // With 2 idle copies and 5 asked for, three are made. The first copy that fails ends the loop.
    for (int have = IdleCount(); have < idle; ++have) {
        eng::GameObject* go = MakeOne(RecycleParent.Get());
        if (!go) return;
        go->GetComponent<PoolItemTag>()->Unused = true;
    }
}

eng::GameObject* GamePlayObjPool::Fetch(eng::GameObject* newParentTrans, bool withActive) {
    eng::GameObject* go = nullptr;
    // A copy that RecycleAsNew had to destroy can still sit here until its destruction is carried
    // out, so those are passed over.
    if (RecycleParent)
        for (auto& ch : RecycleParent->children())
            if (!ch->IsDestroying()) {
                go = ch.get();
                break;
            }
    if (!go) {
        go = MakeOne(newParentTrans);
        if (!go) return nullptr;
    } else if (auto* tag = go->GetComponent<PoolItemTag>(); tag && tag->Unused) {
        tag->Unused = false;
        go->SetParent(newParentTrans, false);
        if (!newParentTrans) eng::SceneManager::MoveToActiveScene(go);
    } else {
        // A copy that was used before keeps its world placement under the new parent, unlike the
        // unused one above.
        go->SetParent(newParentTrans, true);
        if (!newParentTrans) eng::SceneManager::MoveToActiveScene(go);
    }
    if (withActive) go->SetActive(true);
    // Runs after the activation, so with withActive the item is already active when it is reset.
    if (auto* item = go->GetComponent<IPoolItem>()) item->ReuseReset();
    return go;
}

void PoolItemTag::RecycleMe() {
    if (ForceDestroy) {
        eng::Destroy(gameObject());
        return;
    }
    // Without a pool to return to the object is left as it is, still active.
    if (!ToRecycleParent) return;
    gameObject()->SetActive(false);
    gameObject()->SetParent(ToRecycleParent.Get(), true);
}

PoolItemTag* PoolItemTag::RecyclableOrDestroy(eng::Component& item, const eng::TreeLook& look) {
    auto* tag = item.GetComponent<PoolItemTag>();
    if (tag && tag->ToRecycleParent && !tag->ForceDestroy && look.captured()) return tag;
    eng::Destroy(item.gameObject());
    return nullptr;
}

bool PoolItemTag::RecycleAsNew(eng::TreeLook& look, const char* who) {
    eng::GameObject* root = gameObject();
    // Tweens can be bound to an object or to one of its components, so both are ended, on inactive
    // children too. This comes before the look is restored, or a running tween could change it
    // again.
    root->VisitTree(true, [](const eng::GameObject& g) {
        eng::Tweens::Kill(&g);
        for (auto& c : g.components()) {
            eng::Tweens::Kill(c.get());
            c->StopAllRoutines();
            c->CancelInvoke();
        }
        return true;
    });
    RecycleMe();
    if (!look.Restore()) {
        eng::Log::Warning(std::string(who) + ": " + root->name() + " lost a part and can not be reused; destroyed");
        eng::Destroy(root);
        return false;
    }
    // Set only once the look is back, since Fetch trusts this flag to place the copy by its local
    // placement.
    Unused = true;
    return true;
}
