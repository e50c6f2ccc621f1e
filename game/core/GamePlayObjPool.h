#pragma once
// One pool of copies of a template. Idle copies wait inactive under the pool's "RecycleParent"
// child and are handed out first-in, first-out; a copy marks its pool with a PoolItemTag and
// goes back through PoolItemTag::RecycleMe.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/TreeLook.h"

// Objects a pool hands out, new or reused, are reset through this.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual void ReuseReset() = 0;
};

class GamePlayObjPool : public eng::Component {
public:
    int PreMakeAmount = 0;
    eng::Ref<eng::GameObject> Template;
    eng::Ref<eng::GameObject> RecycleParent;
    int id = 0;
    // Makes a copy of Template (inactive, under the given parent) for templates not made from a
    // template file, such as objects built in code; unset, copies come from Template's file.
    std::function<eng::GameObject*(eng::GameObject* parent)> MakeCopy;

    // Runs when the pool is created: without a Template the first child is taken as it; the
    // Template is deactivated; the "RecycleParent" child is made when missing.
    virtual void Awake() override;
    eng::GameObject* Fetch(eng::GameObject* newParentTrans, bool withActive);
    int IdleCount() const;
    // Makes idle copies until the pool holds `idle` of them, so that a later burst of fetches
    // reuses copies in place of cloning the template mid-frame.
    void Prewarm(int idle);

private:
    // A new copy of Template, tagged for this pool, inactive under the parent.
    eng::GameObject* MakeOne(eng::GameObject* parent);
};

class PoolItemTag : public eng::Component {
public:
    eng::Ref<eng::GameObject> ToRecycleParent;
    bool ForceDestroy = false;
    // Made ahead, or put back reset to as new, and not handed out since: its fetch places it as
    // a new copy would be, at its own local placement under the new parent.
    bool Unused = false;

    void RecycleMe();
    // Back to the pool as a new copy: what runs on the tree (tweens, routines, delayed calls)
    // ends as it would with the tree's destruction, the look taken when it was new is put back,
    // and the next fetch places it as a new copy. A tree whose look can not be put back is
    // destroyed with a warning naming `who`; false then.
    bool RecycleAsNew(eng::TreeLook& look, const char* who);
    // The tag of `item`'s tree when the tree can go back to its pool as new (a pooled tree, not
    // forced to go, its new look taken); otherwise the tree is destroyed and null comes back.
    static PoolItemTag* RecyclableOrDestroy(eng::Component& item, const eng::TreeLook& look);
};
