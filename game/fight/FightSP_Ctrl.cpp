/*
 * Gives the boss scripts the running stage's living player and a music switch, both looked up on
 * each call, so a missing stage or music manager is tolerated.
 */
#include "game/fight/FightSP_Ctrl.h"

#include "game/combatants/Player.h"
#include "game/core/BGMMgr.h"
#include "game/fight/StageCtrl.h"

Player* FightSP_Ctrl::LivingPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    auto* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    return p && !p->HasDead() ? p : nullptr;
}

void FightSP_Ctrl::SetBGM(const char* name, float fade) {
    if (BGMMgr* bgm = BGMMgr::Existing()) {
        if (name)
            bgm->PlayBGM(name, fade, false);
        else
            bgm->StopBGM(true, fade);
    }
}
