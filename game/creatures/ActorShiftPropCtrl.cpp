/*
 * Labels an enemy with its position in the stage's current list of living enemies. The position is
 * never stored: RefreshSeq looks the owner up afresh, on enabling and on the two thing events that
 * Awake subscribes to and OnDestroy gives up.
 */
#include "game/creatures/ActorShiftPropCtrl.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/core/EventManager.h"
#include "game/map/FightContext.h"

void ActorShiftPropCtrl::Awake() {
    if (!GOSeq) {
        auto* go = eng::GameObject::Create("GOSeq", gameObject());
        go->transform().SetLocalPosition({0.42f, 1.3f});
        TxtSeq = go->AddComponent<eng::TextMesh>();
        TxtSeq->fontSize = 0.24f;
        TxtSeq->color = {1, 0.9f, 0.4f, 1};
        GOSeq = go;
    }
    EventManager::StartListening("OFTDestroyed", this, &ActorShiftPropCtrl::RefreshSeq);
    EventManager::StartListening("OFTAdded", this, &ActorShiftPropCtrl::RefreshSeq);
}

// RefreshSeq ignores events while the object is inactive, so enabling has to catch up with
// whatever changed meanwhile.
void ActorShiftPropCtrl::OnEnable() { RefreshSeq(); }

void ActorShiftPropCtrl::OnDestroy() {
    EventManager::StopListening("OFTDestroyed", this, &ActorShiftPropCtrl::RefreshSeq);
    EventManager::StopListening("OFTAdded", this, &ActorShiftPropCtrl::RefreshSeq);
}

void ActorShiftPropCtrl::RefreshSeq() {
    if (!gameObject()->activeInHierarchy() || !GOSeq) return;
    auto* enemy = dynamic_cast<Enemy*>(Owner.Get());
    FightContext* stage = FightContext::Current();
    std::vector<Enemy*> alive = stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{};
    // An owner that is no Enemy, a missing stage and a dead enemy all end at alive.end(), which
    // hides the label.
    auto it = enemy ? std::find(alive.begin(), alive.end(), enemy) : alive.end();
    const bool shown = it != alive.end();
    GOSeq->SetActive(shown);
    if (shown && TxtSeq) TxtSeq->text = std::to_string(it - alive.begin() + 1);
}
