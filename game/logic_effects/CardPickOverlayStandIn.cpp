/*
 * Keeps one open card picker in a function-local static and moves shared card pointers between its
 * two rows. Opening stops map taps; confirming or cancelling destroys the object first and then
 * tells the outside, through the callback or through the player's GetReadyToDoCoreAct.
 */
#include "game/logic_effects/CardPickOverlayStandIn.h"

#include <algorithm>

#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/InStageTouchInputMgr.h"

namespace {

std::unique_ptr<CardPickOverlayStandIn>& Slot() {
    static std::unique_ptr<CardPickOverlayStandIn> open;
    return open;
}

InStageTouchInputMgr* MapInput() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->gameObject()->GetComponent<InStageTouchInputMgr>() : nullptr;
}

}  // namespace

CardPickOverlayStandIn* CardPickOverlayStandIn::Current() { return Slot().get(); }

void CardPickOverlayStandIn::Open(int amt, CardList candidates, std::function<void(CardList)> onConfirm) {
    if (Slot()) return;  // one at a time
    auto o = std::make_unique<CardPickOverlayStandIn>();
    o->amt = amt;
    o->toPick = std::move(candidates);
    o->onConfirm = std::move(onConfirm);
    Slot() = std::move(o);
    if (auto* input = MapInput()) input->RemoveTapGesture();
}

// With amt 2 and two cards picked, tapping a third does nothing until one is tapped back; a
// returned card goes to the end of toPick.
void CardPickOverlayStandIn::Tap(const std::shared_ptr<CardV3Define>& card) {
    if (auto it = std::find(picked.begin(), picked.end(), card); it != picked.end()) {
        picked.erase(it);
        toPick.push_back(card);
        return;
    }
    auto it = std::find(toPick.begin(), toPick.end(), card);
    if (it == toPick.end() || static_cast<int>(picked.size()) >= amt) return;
    toPick.erase(it);
    picked.push_back(card);
}

bool CardPickOverlayStandIn::Confirm() {
    if (static_cast<int>(picked.size()) != amt) return false;
    // The callback and the picks are taken out of the object before Close destroys it. Running the
    // callback after that leaves the slot free, so it may open the next overlay.
    auto done = std::move(onConfirm);
    CardList result = picked;
    Close();  // this object is gone from here on
    if (done) done(std::move(result));
    return true;
}

void CardPickOverlayStandIn::Cancel() {
    Close();
    StageCtrl* stage = StageCtrl::Current();
    if (auto* p = dynamic_cast<Creature*>(stage ? stage->PlayerRuntime.Get() : nullptr)) p->GetReadyToDoCoreAct();
}

void CardPickOverlayStandIn::Close() {
    Slot().reset();
    if (auto* input = MapInput()) input->CreateTapGesture();
}
