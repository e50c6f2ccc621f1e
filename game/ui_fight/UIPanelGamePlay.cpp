#include "game/ui_fight/UIPanelGamePlay.h"

#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

namespace {
Map64Ctrl* FightGrid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}
}  // namespace

void UIPanelGamePlay::SwitchHoverMode() {
    if (Map64Ctrl* map = FightGrid()) map->SetHoverMode(!map->IsHoverMode());
}

void UIPanelGamePlay::CancelHoverMode() {
    if (Map64Ctrl* map = FightGrid(); map && map->IsHoverMode()) SwitchHoverMode();
}
