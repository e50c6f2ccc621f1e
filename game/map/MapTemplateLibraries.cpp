/*
 * Fetches pooled enemies for the floor, handing them back active under their parent, and puts
 * effects on board cells.
 */
#include "game/map/MapTemplateLibraries.h"

#include "game/combatants/Enemy.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

Enemy* EnemyDefineLibrary::FetchFloor(const std::string& path, eng::GameObject* parent) {
    eng::GameObject* go = FetchInPool(path, parent, true, false, {});
    if (!go) return nullptr;
    go->SetParent(parent, true);
    go->SetActive(true);
    return go->GetComponent<Enemy>();
}

void OnMapTileAnimEffect::PlayAnimAtCrdnt(Crdnt crdnt) {
    FightContext* stage = FightContext::Current();
    if (!stage || !stage->Board()) return;
    stage->Board()->SetThingToOnFloorPos(crdnt, gameObject(), Offset);
    // The default delay of -1 schedules nothing, so the effect then stays until something else
    // destroys it.
    if (DelayToDestroy > 0) Invoke("DestroyMe", DelayToDestroy, [this] { DestroyMe(); });
}

void OnMapTileAnimEffect::DestroyMe() { eng::Destroy(gameObject()); }
