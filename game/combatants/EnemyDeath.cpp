// An enemy's end: the kill tip and environment award when its HP runs out, its death with the
// round loop report, the teammate notice, statistics and achievements, fake death, and the
// run's kill count when its object goes.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyHooks.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/CreatureRecords.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameSessionData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/run/ChaosDefinesSO.h"

namespace {
using Glb = GameStatCollectorGLB;

void Unlock(const std::string& key) {
    if (AchievementMgr* ach = PersistenceHooks::AchGLB()) ach->UnlockAchievement(key);
}

// A global counter grows by one, then its achievement is tested against it.
void CountAndTest(Glb::EGlbStatConstKeys key, const std::string& achKey) {
    if (Glb* glb = PersistenceHooks::StatGLB()) glb->AddStat(key, 1);
    if (AchievementMgr* ach = PersistenceHooks::AchGLB()) ach->CheckStatAndUnlockAch(achKey);
}

bool HasKeyTag(const Creature::RecList& recs, const std::string& tag) {
    for (const auto& r : recs)
        if (r && r->KeyTag == tag) return true;
    return false;
}
}  // namespace

// The kill tip's text for the record that killed: environment, trap, or burning (or another
// state) that no one, the enemy itself or a trap set; empty when the kill earns no tip.
std::string Enemy::KillTipTextOf(const ToReceiveActEffect& rec) const {
    if (rec.IsFromEnv()) return eng::Localization::Translate("ui_tip_envKill");
    if (rec.IsFromTrap()) return eng::Localization::Translate("ui_tip_trapKill");
    if (rec.IsFromBuffDebuff()) {
        OnFloorThing* by = rec.Executor.Get();
        if (!by || by == this || dynamic_cast<OFTTrap*>(by))
            return eng::Localization::Translate("ui_moneyAwardType_EnvKill");
    }
    return {};
}

void Enemy::OnHPEmptyDead() {
    Creature::OnHPEmptyDead();
    StageCtrl* stage = StageCtrl::Current();
    if (!toRcvActEffRecsThisFrame.empty() && toRcvActEffRecsThisFrame.front()) {
        const ToReceiveActEffect& first = *toRcvActEffRecsThisFrame.front();
        const std::string tip = KillTipTextOf(first);
        int money = 0;
        if (!tip.empty() && stage) money = stage->RecordEnvKillAward();
        if (first.IsPoisonAttAttribute()) CountAndTest(Glb::EGlbStatConstKeys::CNT_P_POISON_KILL, "ACH_POISON_DIE");
        if (!tip.empty() && EnemyHooks::ShowEnvTrapKillTip) EnemyHooks::ShowEnvTrapKillTip(this, tip, money);
        if (NameKey == "e_011_wildBoar" && HasKeyTag(toRcvActEffRecsThisFrame, "hs_actDebuff_onFire"))
            Unlock("ACH_BURN_WILDBOAR");
        if (NameKey == "e_021_mummy" &&
            (HasKeyTag(toRcvActEffRecsThisFrame, "oft_thorns") || HasKeyTag(toRcvActEffRecsThisFrame, "oft_cactus")))
            Unlock("ACH_PVZ");
        if (NameKey == "e_014_hedgehog" && first.IsFromStrikeBack()) Unlock("ACH_SPIKE_KILL_HEDGEHOG");
    }
    if (auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr)
        if (GridMapUtils::GetBlockCntDistance(player->Crdnt, Crdnt) >= 7) Unlock("ACH_KILL_FAR");
    GameSessionData* sess = PersistenceHooks::Session();
    if (IsMutated && stage && sess)
        if (const ChaosOption* chaos = sess->GetUsingChaos("chaos_moreMumate"))
            stage->RecordExtraMoneyAward(chaos->IntVal2);
}

void Enemy::Die() {
    if (IsImmortal || isDestroying) return;
    eng::Log::Info("Enmey " + gameObject()->name() + " Die");
    ReportToRoundLoop();
    Creature::Die();
    StageCtrl* stage = StageCtrl::Current();
    if (IsSummonLeader && stage) stage->CleanDelayToBorn();
    EventManager::TriggerEvent("AnyEnemyDie");
    NTFTeammateIDied();

    if (GameProfileData* profile = PersistenceHooks::Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->AddKillEnemyStat(NameKey);
    Glb* glb = PersistenceHooks::StatGLB();
    if (IsBoss) {
        if (auto key = Glb::GetBossStatKey(NameKey)) {
            if (glb) glb->AddStatDynmc(Glb::EGlbStatDynKeys::CNT_BOSS_xxx_KILLED, *key, 1);
            Unlock("ACH_KILL_BOSS_" + *key);
        }
        if (NameKey == "e_boss_darkMageRampageA") Unlock("ACH_KILL_DM_STYLE_A");
        if (NameKey == "e_boss_darkMageRampageB") Unlock("ACH_KILL_DM_STYLE_B");
        // The rest of the fight cannot hurt the player any more.
        if (auto* player = stage ? dynamic_cast<OFTCanBeHit*>(stage->PlayerRuntime.Get()) : nullptr)
            player->IsImmortal = true;
    } else if (IsElite) {
        if (auto key = Glb::GetEliteStatKey(NameKey)) {
            if (glb) glb->AddStatDynmc(Glb::EGlbStatDynKeys::CNT_ELITE_xxx_KILLED, *key, 1);
            Unlock("ACH_KILL_ELITE_" + *key);
        }
    } else if (NameKey == "e_036_eggOfFrostBug" && HPAtDead < 1) {
        Unlock("ACH_KILL_EGGOFFROSTBUG");
    }
    CountAndTest(Glb::EGlbStatConstKeys::CNT_P_KILL_MONSTER, "ACH_CNT_KILL_MONSTER");
}

void Enemy::NTFTeammateIDied() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !gameObject()) return;
    for (Enemy* e : stage->GetAllEnemiesExceptThis(this)) e->RcvAnyTeammateDied(this);
}

void Enemy::RcvAnyTeammateDied(Enemy* e) {
    (void)e;
    TriggerForHSMgrs("RcvAnyTeammateDied");
}

void Enemy::RunFakeDeath() {
    if (isInFakeDeath) return;
    Creature::RunFakeDeath();
    ReportToRoundLoop();
    EventManager::TriggerEvent("AnyEnemyDie");
    CanTalkThisTurn = false;
}

void Enemy::OnDestroy() {
    // Every enemy object that goes while the game runs counts, also one removed without dying.
    if (GamePlayCtrl::Existing())
        if (GameSessionData* sess = PersistenceHooks::Session()) ++sess->InSessStat.EnemyKillAmt;
    Creature::OnDestroy();
}
