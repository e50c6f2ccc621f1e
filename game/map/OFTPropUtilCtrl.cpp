/*
 * Copies a hittable thing's HP and defence into its bar and shield number, and snaps bar, shield
 * and on-head tip to marker objects. References may be unset, and the step that needs one is then
 * skipped.
 */
#include "game/map/OFTPropUtilCtrl.h"

#include "game/map/FightScreenView.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/ShieldValDisp.h"

namespace {
void MoveTo(eng::GameObject* go, const eng::Ref<eng::GameObject>& place) {
    if (go && place) go->transform().SetPosition(place->transform().position());
}
}  // namespace

void OFTPropUtilCtrl::Start() {
    if (!ShouldShowHPBar && HPBarAreaGO) HPBarAreaGO->SetActive(false);
}

void OFTPropUtilCtrl::HandlePropChanged() {
    if (!Owner) return;
    if (HPBar) FightScreenView::Get().SetBarValues(*HPBar, Owner->HPCurr, Owner->GetHPMax());
    SetShieldDispVal(Owner->DefenseVal);
}

void OFTPropUtilCtrl::SetShieldDispVal(int val) {
    if (ShieldDisp) ShieldDisp->SetVal(val);
    eng::GameObject* bar = HPBar ? FightScreenView::Get().BarObject(*HPBar) : nullptr;
    eng::GameObject* shield = ShieldDisp ? ShieldDisp->gameObject() : nullptr;
    if (val < 1) {
        // Without a shield the bar's place is its parent's origin, not a marker, so the bar must
        // be parented where it should rest.
        if (bar) bar->transform().SetLocalPosition({0, 0});
        if (shield) shield->SetActive(false);
        return;
    }
    if (shield) shield->SetActive(true);
    MoveTo(bar, HPBarWithShieldPos);
    MoveTo(shield, ShieldDispPos);
}

void OFTPropUtilCtrl::DispHPBarLine() {
    // When bars are switched off the tip is not moved either, so it keeps its position.
    if (!ShouldShowHPBar) return;
    if (HPBarAreaGO) HPBarAreaGO->SetActive(true);
    MoveTo(OnHeadTipGO.Get(), OnHeadTipPosWithBar);
}

void OFTPropUtilCtrl::HideHPBarLine() {
    if (HPBarAreaGO) HPBarAreaGO->SetActive(false);
    MoveTo(OnHeadTipGO.Get(), OnHeadTipPosNoBar);
}
