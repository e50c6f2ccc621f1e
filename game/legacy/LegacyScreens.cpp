/*
 * Small helpers that reach the stores, session, alerts and run controller anew on each call and
 * hold nothing themselves. A missing link in the chain gives null, empty text or no action, so
 * callers need to test pointers only.
 */
#include "game/legacy/LegacyScreens.h"

#include "engine/ui/Widgets.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/core/AppFeedback.h"
#include "game/core/GamePlayCtrl.h"
#include "game/legacy/LegacyBSStores.h"
#include "game/legacy/UIHelper.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"

namespace LegacyScreens {

Warehouse* WH() { return LegacyBSStores::Get().WH(); }

WeightBearingSpace* WBS() { return LegacyBSStores::Get().WBS(); }

Backpack* BP() {
    WeightBearingSpace* wbs = WBS();
    return wbs ? wbs->BP.get() : nullptr;
}

GameSessionData* Session() {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    return ctrl ? ctrl->GetSessionData() : nullptr;
}

void Alert(const std::string& key) { ShowBSCardAlert(key); }

void PlaySound(const std::string& path) { AppFeedback::Get().PlaySound(path); }

std::string BackpackGridsText(bool withBrackets) {
    Backpack* bp = BP();
    if (!bp) return {};
    // With 3 cards and MaxGrids 20 this makes "3 / 20", or "(3 / 20)" with brackets.
    const std::string cnt = std::to_string(bp->AllCards().size()) + " / " + std::to_string(bp->MaxGrids);
    return withBrackets ? "(" + cnt + ")" : cnt;
}

UIPlayerBSCardObj* ShowAsDetail(std::shared_ptr<PlayerBSCard> card, eng::GameObject* parent) {
    UIPlayerBSCardObj* obj = UIHelper::LoadBSCardObj(std::move(card), parent);
    if (obj) obj->SetJustShowAsDetail();
    return obj;
}

void BindClick(eng::GameObject* go, std::function<void()> onClick) {
    if (auto* btn = go ? go->GetComponent<eng::Button>() : nullptr) {
        // Clearing first means that binding a button again replaces its callback; otherwise one
        // press would run both.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener(std::move(onClick));
    }
}

void SetEarlierMapCanMove(bool canMove) {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    // Both the controller and its normal-mode run can be absent, and the switch is then dropped,
    // not remembered.
    if (NormalModeCtrl* run = ctrl ? ctrl->ModeNormalCtrl.Get() : nullptr) run->SetEarlierPathMapCanMove(canMove);
}

}  // namespace LegacyScreens
