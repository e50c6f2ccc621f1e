/*
 * Instantiates the floor prefabs under an inactive holder object and answers lookups by object
 * name from one shared map. LoadCache has to run before GetFloorDefine, which loads nothing itself
 * and gives null for an unknown name.
 */
#include "game/map/FloorDefineLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/core/GameObjectUtil.h"
#include "game/map/FloorTile.h"

std::map<std::string, eng::Ref<FloorTile>>& FloorDefineLibrary::cacheDict() {
    static std::map<std::string, eng::Ref<FloorTile>> dict;
    static bool hooked = false;
    // The map is static, so an engine reset must empty it; the flag registers that hook just once.
    if (!hooked) {
        hooked = true;
        eng::Engine::AddResetHook([] { dict.clear(); });
    }
    return dict;
}

void FloorDefineLibrary::LoadCache() {
    auto& dict = cacheDict();
    eng::GameObject* holder = nullptr;
    for (const std::string& file : eng::Resources::ListFolder("Prefabs/FloorTiles")) {
        if (!holder) {
            holder = eng::GameObject::Create("(FloorDefineLibrary)");
            holder->SetActive(false);
            eng::SceneManager::DontDestroyOnLoad(holder);
        }
        eng::GameObject* go = GameObjectUtil::InstantiateInactive("Prefabs/FloorTiles/" + file, holder);
        FloorTile* ft = go ? go->GetComponent<FloorTile>() : nullptr;
        // Compared by object name, not file name; a rejected instance is destroyed so it does not
        // stay under the holder.
        if (!ft || dict.count(go->name())) {
            if (go) eng::DestroyImmediate(go);
            continue;
        }
        dict[go->name()] = ft;
    }
    // A call that kept nothing would otherwise leave an empty holder behind.
    if (holder && holder->childCount() == 0) eng::DestroyImmediate(holder);
}

FloorTile* FloorDefineLibrary::GetFloorDefine(const std::string& name) {
    auto& dict = cacheDict();
    auto it = dict.find(name);
    return it == dict.end() ? nullptr : it->second.Get();
}
