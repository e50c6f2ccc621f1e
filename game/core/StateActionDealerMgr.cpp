/*
 * Hides the current child before the lookup, so a failed lookup leaves it hidden; a child without
 * an IStateActionDealer is just shown.
 */
#include "game/core/StateActionDealerMgr.h"

void StateActionDealerMgr::RunStateAction(const std::string& stateName) {
    if (_currentChildGO) _currentChildGO->SetActive(false);
    eng::GameObject* found = gameObject()->Find(stateName);
    if (!found) return;
    _currentChildGO = found;
    found->SetActive(true);
    if (auto* dealer = found->GetComponent<IStateActionDealer>()) dealer->Action();
}
