/*
 * Finds, destroys, moves and copies scene objects. The copy functions meet in two inactive
 * builders: one builds from a template path, the other clones a live object and falls back on the
 * first when a component can't be cloned. The active variants only switch the result on
 * afterwards, so a copy is parented before it becomes active.
 */
#include "game/core/GameObjectUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

std::string GameObjectUtil::GetGameObjectPath(const eng::GameObject* obj) {
    std::string path;
    // Each ancestor's name is put in front while walking up: B under the root A gives "/A/B", and
    // a null object gives an empty string.
    for (const eng::GameObject* go = obj; go; go = go->parent()) path = "/" + go->name() + path;
    return path;
}

void GameObjectUtil::DestroyObject(eng::GameObject* go, bool isImmediate) {
    if (!go) return;
    if (isImmediate)
        eng::DestroyImmediate(go);
    else
        eng::Destroy(go);
}

void GameObjectUtil::DestroyAllChildren(eng::GameObject* parent, bool isImmediate) {
    if (!parent) return;
    // Counting down keeps the indices still to be visited valid when an immediate destruction
    // takes a child out of the list.
    for (int i = parent->childCount() - 1; i >= 0; --i) DestroyObject(parent->GetChild(i), isImmediate);
}

void GameObjectUtil::InactiveAllChildren(eng::GameObject* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) parent->GetChild(i)->SetActive(false);
}

eng::GameObject* GameObjectUtil::InstantiateInactive(const std::string& path, eng::GameObject* parent) {
    // Built under an inactive holder so no Awake runs before the caller has placed it.
    eng::GameObject* holder = eng::GameObject::Create("(copy holder)");
    holder->SetActive(false);
    eng::GameObject* go = eng::Templates::Instantiate(path, holder);
    if (go) {
        go->SetActive(false);
        go->AddComponent<TemplateOrigin>()->Path = path;
        // The copy must leave the holder before the holder is destroyed below, or it would go with
        // it. Its own inactive flag, set first, keeps it from starting once it is out.
        go->SetParent(parent, false);
        if (!parent) eng::SceneManager::MoveToActiveScene(go);
    }
    eng::DestroyImmediate(holder);
    return go;
}

eng::GameObject* GameObjectUtil::CopyInactive(eng::GameObject* source, eng::GameObject* parent) {
    if (!source) return nullptr;
    // A live copy keeps what play changed since the source was built.
    if (source->CanClone()) return eng::GameObject::CloneInactive(source, parent);
    // A component that can't be copied: built again from the source's template, as it was made.
    auto* origin = source->GetComponent<TemplateOrigin>();
    if (!origin) return eng::GameObject::CloneInactive(source, parent);  // logs what can't be copied
    eng::GameObject* go = InstantiateInactive(origin->Path, parent);
    if (!go) return nullptr;
    // The rebuilt object has the template's name and placement, so the source's are carried over.
    // Other changes made during play are not.
    go->SetName(source->name());
    go->transform().SetLocalPosition(source->transform().localPosition());
    go->transform().SetLocalScale(source->transform().localScale());
    go->transform().SetLocalRotation(source->transform().localRotation());
    return go;
}

eng::GameObject* GameObjectUtil::InstantiateActiveGO(eng::GameObject* toSpawnThing, eng::GameObject* parent) {
    eng::GameObject* go = CopyInactive(toSpawnThing, parent);
    if (go) go->SetActive(true);
    return go;
}

eng::GameObject* GameObjectUtil::LoadAndInstantiateActiveGO(const std::string& path, eng::GameObject* parent) {
    eng::GameObject* go = InstantiateInactive(path, parent);
    if (go) go->SetActive(true);
    return go;
}

eng::GameObject* GameObjectUtil::FindIgnoreActive(eng::GameObject* parent, const std::string& find) {
    if (!parent) return nullptr;
    // Looks at direct children only, active or not; with duplicate names the first one wins.
    for (auto& ch : parent->children())
        if (ch->name() == find) return ch.get();
    return nullptr;
}

void GameObjectUtil::MoveAllChildren(eng::GameObject* parentFrom, eng::GameObject* parentTo) {
    // Children moved onto their own parent would never leave it, and the loop below would not end.
    if (!parentFrom || parentFrom == parentTo) return;
    while (parentFrom->childCount() > 0) parentFrom->GetChild(0)->SetParent(parentTo, true);
}
