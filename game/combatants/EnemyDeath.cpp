// An enemy's end: the kill tip and environment award when its HP runs out, its death with the
// round loop report, the teammate notice, the artifacts' death effects (poison explosion,
// induction-mark explosion, burn-kill jump), statistics and achievements, fake death, the drop
// and the run's kill count when its object goes; its reactions to the damage it takes; and its
// hiding off the grid.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

namespace {
using Glb = GameStatCollectorGLB;

void Unlock(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}

// A global counter grows by one, then its achievement is tested against it.
void CountAndTest(Glb::EGlbStatConstKeys key, const std::string& achKey) {
    if (Glb* glb = GameCtrlQueries::Get().StatGLB()) glb->AddStat(key, 1);
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->CheckStatAndUnlockAch(achKey);
}

constexpr const char* kPoisonExplosion = "la_c3_poisonExplosion";
constexpr const char* kPoisonExplosionFX = "Prefabs/FXEffectInStage/PS_PoisonExplosion";
constexpr const char* kJumpFireFX = "Prefabs/FXEffectInStage/PS_JumpFireSmall";
// The stage stays busy until the death thing has appeared.
constexpr float kDropWait = 1.3f;

void FlashLA(const std::string& key) {
    RunQueries::PlayLAEffectAnim(key);
}

// A whole integer, or none (for empty text, trailing characters or out of range).
std::optional<int> ParseWholeInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and takes no plus sign, so "12" and "-3" parse while "
    // 12" and "+5" give none. For "12a" it stops at the letter, which the comparison with end
    // catches.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The constant damage of a record's first effect, 0 without one.
int FirstConstDamage(const Creature::ToReceiveActEffect& rec) {
    if (rec.TriggerAndEffects.empty() || !rec.TriggerAndEffects.front()) return 0;
    const auto& effs = rec.TriggerAndEffects.front()->EffList;
    if (effs.empty() || !effs.front() || !effs.front()->AttPreview) return 0;
    return effs.front()->AttPreview->DamageConstVal;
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
        // A state set by someone else, for example burning that the player caused, passes this
        // test by and ends at the empty text.
        OnFloorThing* by = rec.Executor.Get();
        if (!by || by == this || dynamic_cast<OFTTrap*>(by))
            return eng::Localization::Translate("ui_moneyAwardType_EnvKill");
    }
    return {};
}

void Enemy::OnHPEmptyDead() {
    Creature::OnHPEmptyDead();
    StageCtrl* stage = StageCtrl::Current();
    // The frame's first record stands for the one that killed: tip, award, poison and strike-back
    // are judged by it alone. The boar and mummy achievements look through all records of the
    // frame instead. With no record, this whole part is skipped.
    if (!toRcvActEffRecsThisFrame.empty() && toRcvActEffRecsThisFrame.front()) {
        const ToReceiveActEffect& first = *toRcvActEffRecsThisFrame.front();
        const std::string tip = KillTipTextOf(first);
        int money = 0;
        if (!tip.empty() && stage) money = stage->RecordEnvKillAward();
        if (first.IsPoisonAttAttribute()) {
            // The explosion needs the artifact and a poisoning state still held by this enemy; the
            // poison kill below is counted with or without it.
            if (RunQueries::HasThisLA(kPoisonExplosion) && IsHoldingActBuffDebuff("hs_actDebuff_poisoning"))
                RunPoisonExplosion();
            CountAndTest(Glb::EGlbStatConstKeys::CNT_P_POISON_KILL, "ACH_POISON_DIE");
        }
        if (!tip.empty()) EnemyDisplays::Get().ShowEnvTrapKillTip(this, tip, money);
        if (NameKey == "e_011_wildBoar" && HasKeyTag(toRcvActEffRecsThisFrame, "hs_actDebuff_onFire"))
            Unlock("ACH_BURN_WILDBOAR");
        if (NameKey == "e_021_mummy" &&
            (HasKeyTag(toRcvActEffRecsThisFrame, "oft_thorns") || HasKeyTag(toRcvActEffRecsThisFrame, "oft_cactus")))
            Unlock("ACH_PVZ");
        if (NameKey == "e_014_hedgehog" && first.IsFromStrikeBack()) Unlock("ACH_SPIKE_KILL_HEDGEHOG");
    }
    if (auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr)
        if (GridMapUtils::GetBlockCntDistance(player->Crdnt, Crdnt) >= 7) Unlock("ACH_KILL_FAR");
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // Separate from the environment award above: a mutated enemy pays the chaos option's IntVal2
    // however it died, and nothing when that option is not in use.
    if (IsMutated && stage && sess)
        if (const ChaosOption* chaos = sess->GetUsingChaos("chaos_moreMumate"))
            stage->RecordExtraMoneyAward(chaos->IntVal2);
}

void Enemy::Die() {
    // Returning here, before the report, means that an immortal enemy or one already being
    // destroyed gives no round loop report, no event, no teammate notice and no statistics.
    if (IsImmortal || isDestroying) return;
    eng::Log::Info("Enmey " + gameObject()->name() + " Die");
    ReportToRoundLoop();
    Creature::Die();
    StageCtrl* stage = StageCtrl::Current();
    if (IsSummonLeader && stage) stage->CleanDelayToBorn();
    // RunFakeDeath fires this event too, so an enemy that is reborn and later dies raises it
    // twice. The teammate notice and the kill counts below belong to the real death alone.
    EventManager::TriggerEvent("AnyEnemyDie");
    NTFTeammateIDied();
    // The two artifact effects run after Creature::Die yet still read this enemy's held states,
    // its cell and the frame's received records. The base death must therefore leave these in
    // place, or the effects find nothing to work with.
    if (RunQueries::HasThisLA("la_c2B_indMarkDeathBoom") && IsHoldingActBuffDebuff("hs_actDebuff_inductiveMarking"))
        RunIndMarkExplosion();
    if (RunQueries::HasThisLA("la_c2A_burnKillAttack")) RunBurnKillJump();

    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->AddKillEnemyStat(NameKey);
    Glb* glb = GameCtrlQueries::Get().StatGLB();
    if (IsBoss) {
        // A boss without a statistics key gets neither the boss counter nor the achievement built
        // from that key. The two style achievements below go by NameKey and do not depend on it.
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

// The held states learn that a teammate died, but not which one; an override that needs the dead
// enemy has it in e.
void Enemy::RcvAnyTeammateDied(Enemy* e) {
    (void)e;
    TriggerForHSMgrs("RcvAnyTeammateDied");
}

void Enemy::RunFakeDeath() {
    // Tested before the base call so that a repeated call during one fake death neither reports to
    // the round loop nor fires the event again.
    if (isInFakeDeath) return;
    Creature::RunFakeDeath();
    ReportToRoundLoop();
    if (ActorHUD) ActorHUD->HideAll();
    DestroyHLActionZone();
    EventManager::TriggerEvent("AnyEnemyDie");
    CanTalkThisTurn = false;
}

bool Enemy::RebirthFromFakeDeath() {
    // When the base refuses the rebirth, the HUD stays hidden and the old cards and plan are left
    // untouched.
    if (!Creature::RebirthFromFakeDeath()) return false;
    if (ActorHUD) ActorHUD->ShowAll();
    CanTalkThisTurn = true;
    // Difficulty scaling is not run again: the reborn enemy plays its cards as they are defined.
    BuildRuntimeAICards();
    // The plan has to be one of runtimeAICards, so the choice follows the rebuild; the plan held
    // until now points at a copy from the replaced list.
    DecideToUseCard();
    return true;
}

void Enemy::OnDestroy() {
    // Every enemy object that goes while the game runs counts, also one removed without dying.
    if (GamePlayCtrl::Existing()) {
        // The notice to the states and the drop come before the base clean-up because they still
        // use this enemy's state managers, cell and position. When no GamePlayCtrl exists any
        // more, neither happens and nothing is counted.
        TriggerForHSMgrs("OnMyDestroy");
        DropOnDeadV2();
        if (GameSessionData* sess = GameCtrlQueries::Get().Session()) ++sess->InSessStat.EnemyKillAmt;
    }
    Creature::OnDestroy();
}

void Enemy::DestroyMe() {
    // A second call stops here, so the wait below is not registered twice for one enemy.
    if (isDestroying) return;
    if (StateFSM) StateFSM->CheckAndChangeState("ActorStateNormal", true);
    Creature::DestroyMe();
    if (!OnDeadBornOFTPath.empty())
        if (StageCtrl* stage = StageCtrl::Current()) {
            // The wait is put on another creature because this one is leaving the stage. It is
            // registered whenever a drop path is set; DropOnDeadV2 tests the HP later, when the
            // object goes. With neither a living player nor a living enemy there is no wait.
            auto* waiter = dynamic_cast<Creature*>(stage->PlayerRuntime.Get());
            if (!waiter || waiter->HasDead()) {
                const auto living = stage->GetAllEnemies(true);
                waiter = living.empty() ? nullptr : living.front();
            }
            if (waiter && waiter->ActMgr)
                waiter->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(kDropWait), nullptr, nullptr);
        }
    DestroyHLActionZone();
}

void Enemy::DropOnDeadV2() {
    if (HPCurr > 0 || OnDeadBornOFTPath.empty()) return;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* parent = stage ? stage->OnFloorThingRuntimeParent.Get() : nullptr;
    // A stage going away takes its things with it: nothing is dropped into it.
    if (!map || !pools || !parent || stage->IsDestroying() || parent->IsDestroying()) return;
    auto* thing = pools->Spawn<OnFloorThing>(OnDeadBornOFTPath, parent);
    if (!thing) {
        eng::Log::Warning(name() + " drops nothing: no thing at " + OnDeadBornOFTPath);
        return;
    }
    thing->transform().SetPosition(transform().position());
    // The thing has to be on its cell before the three refreshes below, since occlusion, the
    // player's walkable area and the hovered tile are worked out again to take it into account.
    thing->SetMeAsSpawnedHere(Crdnt);
    map->CheckAndRefreshAllOcclusion(nullptr, false);
    if (auto* player = dynamic_cast<Creature*>(stage->PlayerRuntime.Get())) player->DetectWalkableArea();
    map->RefreshMouseHover(true);
}

void Enemy::SetKilledBy(OnFloorThing* oft, const ToReceiveActEffect* orgRecEff) {
    Creature::SetKilledBy(oft, orgRecEff);
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    // Without a running round step or a record, the kill is credited by the base class and goes no
    // further.
    if (!rounds || !rounds->StepFSM || !orgRecEff) return;
    const std::string step = rounds->CurrentStepName();
    if (step == "FTRoundStepPlayerStep" || step == "FTRoundStepBeforePlayerStep" ||
        step == "FTRoundStepAfterPlayerStep")
        return;
    // What is left are kills in the other steps, such as a strike-back during the enemies' turn
    // whose record names the player as executor. The executor must also be the stage's current
    // player.
    auto* player = dynamic_cast<Player*>(orgRecEff->Executor.Get());
    if (!player || player != stage->PlayerRuntime.Get()) return;
    player->NTFAnyEnemyDieByMeNotMyTurn();
    EnemyDisplays::Get().NTFEnemyNotInPlayerRoundKill(this);
}

void Enemy::DealAfterTakeDamage(const DamageEffectPreview& damagePreview, const ToReceiveActEffect& orgRcvEff) {
    Creature::DealAfterTakeDamage(damagePreview, orgRcvEff);
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    if (player && orgRcvEff.Executor.Get() == player) {
        const bool ex = RunQueries::HasThisLA("la_c1B_defValStealEX");
        const char* steal = ex ? "la_c1B_defValStealEX" : "la_c1B_defValSteal";
        // Measures the defence this hit removed. A fall from 10 to 4 gives 6, so the player gains
        // 6 with the plain artifact and 12 with the EX one. Holding both does not add up, as EX
        // takes the place of the plain one.
        const int dropped = damagePreview.DefenseValBefore - damagePreview.DefenseValAfter;
        if ((ex || RunQueries::HasThisLA(steal)) && damagePreview.DefenseValBefore > 0 && dropped > 0) {
            if (!player->HasDead()) player->AddDefenseVal(ex ? 2 * dropped : dropped);
            MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate(steal), player->transform().position());
            FlashLA(steal);
        }
        // Added per damaged enemy, so an act that hits three enemies for 5 each brings the sum to
        // 15.
        if (damagePreview.DamageVal > 0) player->DeltDamageThisCoreAct += damagePreview.DamageVal;
    }
    // Kept outside the player test above: the source of the effect decides, not its executor. The
    // poison goes onto this enemy, the one that was struck back, with its strength taken from the
    // artifact.
    if (orgRcvEff.IsFromStrikeBack() && RunQueries::HasThisLA("la_c1B_sting")) {
        AddBuffDebuffWrap(nullptr, "hs_actDebuff_poisoning", -1,
                          RunQueries::LAHoldingIntParam("la_c1B_sting").value_or(0));
        MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate("la_c1B_sting"), transform().position());
        FlashLA("la_c1B_sting");
    }
}

void Enemy::MakePreviewEffect(const std::shared_ptr<ToReceiveActEffect>& orgRcvEff,
                              const ReceiveActEffectPreview& preview) {
    // Read before the base applies the record, which may kill. Comparing it with HasDead()
    // afterwards counts a trap kill once, at the change from alive to dead, and ignores records
    // that reach an enemy already dead.
    const bool deadBefore = HasDead();
    Creature::MakePreviewEffect(orgRcvEff, preview);
    if (!orgRcvEff) return;
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (player && orgRcvEff->Executor.Get() == player && !orgRcvEff->IsFromLegendArtifact()) {
        const auto& hit = preview.ToExePreviewOnHit.DamagePreview;
        // A record without a damage preview counts as 0 and unlocks nothing. By the ranges below,
        // 51 to 100 unlocks the high achievement and 101 to 499 unlocks both, so 100 gives one and
        // 101 gives two.
        const int v = hit ? hit->DamageVal : 0;
        if (v >= 101 && v <= 499) {
            Unlock("ACH_DMG_ULTRAHIGH");
            Unlock("ACH_DMG_HIGH");
        } else if (v >= 51 && v <= 100) {
            Unlock("ACH_DMG_HIGH");
        }
    }
    if (orgRcvEff->IsFromTrap() && !deadBefore && HasDead()) {
        CountAndTest(Glb::EGlbStatConstKeys::CNT_P_TRAP_KILL, "ACH_CNT_TRAP_KILL");
        if (IsElite) Unlock("ACH_KILL_ELITE_WITH_TRAP");
    }
}

// ---- the artifact effects of a death ----

void Enemy::RunPoisonExplosion() {
    const int dmg = RunQueries::LAHoldingIntParam(kPoisonExplosion).value_or(0);
    const std::string text = RunQueries::LAHoldingStrParam(kPoisonExplosion).value_or("");
    // The artifact's text parameter carries the countdown of the poison to hand out, while its
    // integer parameter is the damage. If the text does not parse, the explosion still deals its
    // damage, only without poison.
    std::optional<int> countdown = ParseWholeInt(text);
    if (!countdown)
        eng::Log::Error(std::string(kPoisonExplosion) + ": StrParam \"" + text +
                        "\" is no integer, the explosion gives no poison");
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return;
    OnFloorThing* player = stage->PlayerRuntime.Get();
    PoolFactory* pools = PoolFactory::Instance();
    for (::Crdnt cell : GridMapUtils::GetNB8Grid(Crdnt, false)) {
        if (pools)
            pools->SpawnAt(kPoisonExplosionFX, stage->FXRuntimeParent.Get(), map->GetPosOnTile(cell, false));
        // The test stands after the effect is spawned: the player's cell shows the explosion, but
        // nothing on that cell is hit.
        if (player && cell == player->Crdnt) continue;
        const Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(cell);
        if (!here) continue;
        // Copied because a container's Die() in the loop may change the cell's own list while it
        // is being walked.
        const Map64Ctrl::OFTList things = *here;
        for (OnFloorThing* t : things) {
            if (auto* c = dynamic_cast<Creature*>(t)) {
                // Each creature gets its own record with this enemy as executor, queued for the
                // frame rather than applied here. The front() calls rely on CreateEmptyRec
                // supplying one effect group.
                auto rec = ToReceiveActEffect::CreateEmptyRec(this);
                rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::LegendArtifact;
                auto eff = std::make_shared<EffectsUtilToActor>();
                eff->AttPreview.emplace();
                eff->AttPreview->AttAttribute = EAttackAttribute::Force;
                eff->AttPreview->DamageConstVal = dmg;
                if (countdown) eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_poisoning", *countdown, -1};
                rec->TriggerAndEffects.front()->EffList.push_back(eff);
                c->RecordActEffToRcvThisFrame(rec);
            } else if (auto* box = dynamic_cast<OFTContainer*>(t)) {
                // A container takes no damage record; it dies at once, whatever the damage value
                // is.
                box->Die();
            }
        }
    }
    MapFeedbackHooks::NewSound("AttMoveSounds/Explosion");
    FlashLA(kPoisonExplosion);
}

void Enemy::RunIndMarkExplosion() {
    auto mark = ActBuffDebuffHSMgr ? ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_inductiveMarking") : nullptr;
    const auto& loader = GameAPPGlobal::CardV3Loader;
    CardPtr card = mark && loader ? loader->GetEnemyCardDefineByKey("ec_lightningIndMarkExp") : nullptr;
    if (!card) return;
    auto& groups = card->TriggerAndRunList;
    // The card's damage becomes the mark's remaining countdown times its effect value: 3 left at
    // value 4 gives 12. A card whose first effect has no attack part runs with the values it came
    // with.
    if (!groups.empty() && groups.front() && !groups.front()->EffectsToActor.empty() &&
        groups.front()->EffectsToActor.front() && groups.front()->EffectsToActor.front()->AttPreview)
        groups.front()->EffectsToActor.front()->AttPreview->DamageConstVal =
            mark->RuntimeCountdownInt * mark->GetEffectValue();
    CardV3Actuator::CardList cards{card};
    // The card is played without a user, from the dead enemy's cell. It is aimed at the first
    // placeable tile; with no such tile nothing is executed, though the artifact still flashes.
    const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr);
    if (!tiles.empty())
        CardV3Actuator::ExecuteCards(CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, tiles.front().Crdnt, &cards,
                                                                          nullptr, tiles, nullptr, nullptr));
    FlashLA("la_c2B_indMarkDeathBoom");
}

void Enemy::RunBurnKillJump() {
    int burn = 0;
    // No break here, so the last burning record wins: 3 followed by 5 leaves 5. The value is the
    // record's constant damage, not the HP actually lost. Without a burning record it stays 0 and
    // no fire jumps.
    for (const auto& rec : lastRcvActEffRecsThisFrame)
        if (rec && rec->KeyTag == "hs_actDebuff_onFire") burn = FirstConstDamage(*rec);
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (burn <= 0 || IsBoss || !player || player->HasDead() || !map) return;
    std::vector<Enemy*> candidates;
    for (Enemy* e : stage->GetAllEnemiesExceptThis(this))
        if (!e->HasDead() && !e->IsHidingSomewhere && GridMapUtils::GetBlockCntDistance(Crdnt, e->Crdnt) <= 3)
            candidates.push_back(e);
    if (candidates.empty()) return;
    // Held as a Ref because the target may be destroyed while the fire is in flight; the landing
    // step tests it again.
    eng::Ref<Enemy> target = RandomUtil::RandomOneFromList(candidates);
    eng::GameObject* parent = stage->FXRuntimeParent ? stage->FXRuntimeParent.Get() : stage->gameObject();
    eng::GameObject* fx = eng::Templates::Instantiate(kJumpFireFX, parent);
    // Without its picture the flight still takes its time.
    if (!fx) fx = eng::GameObject::Create("PS_JumpFireSmall", parent);
    // The end point is fixed at the start. A target that moves meanwhile is still hit on landing,
    // although the fire flies to the cell it stood on.
    const eng::Vec2 from = map->GetPosOnTile(Crdnt, false), to = map->GetPosOnTile(target->Crdnt, false);
    // The particles are stopped before the move and restarted after it, so that they begin at the
    // dead enemy's cell and not where the object was created.
    for (auto* ps : fx->GetComponentsInChildren<eng::ParticleSystem>()) ps->Stop();
    fx->transform().SetPosition(from);
    for (auto* ps : fx->GetComponentsInChildren<eng::ParticleSystem>()) ps->Play();
    FlashLA("la_c2A_burnKillAttack");
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    // Keeps the player busy for the whole flight and 0.1 s beyond, so the landing comes before the
    // wait ends: a distance of 2 flies for 0.6 s and waits 0.7 s.
    if (player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(d * 0.3f + 0.1f), nullptr, nullptr);
    MapFeedbackHooks::NewSound("AttMoveSounds/MagicJumpFire");
    eng::Ref<Enemy> self = this;
    eng::Ref<eng::GameObject> carrier = fx;
    eng::Tweens::DOMove(fx, to, d * 0.3f)->SetEase(eng::Ease::Linear)->OnComplete([self, target, carrier, burn] {
        // Comes before the target test so that the effect object is removed a second after landing
        // even when the target has gone.
        if (carrier) eng::Destroy(carrier.Get(), 1.0f);
        if (!target) return;
        auto rec = std::make_shared<ToReceiveActEffect>();
        // This enemy may be gone by the time the fire lands, in which case the record has no
        // executor.
        rec->Executor = self.Get();
        rec->ExeFromCrdnt = target->Crdnt;
        auto group = std::make_shared<TriggerAndEffectsOnActor>();
        group->EffectFrom = EEffectFrom::LegendArtifact;
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->AttPreview.emplace();
        eff->AttPreview->AttAttribute = EAttackAttribute::Fire;
        eff->AttPreview->DamageConstVal = burn;
        group->EffList.push_back(eff);
        rec->TriggerAndEffects.push_back(group);
        target->RecordActEffToRcvThisFrame(rec);
    });
}

// ---- hiding ----

void Enemy::HideMe(bool withSRFade) {
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->RemoveOnFloorThing(this);
    IsHidingSomewhere = true;
    if (ActorHUD) ActorHUD->gameObject()->SetActive(false);
    if (withSRFade && SR) {
        // Lasts as long as the fade below, so the stage stays busy until the sprite has vanished.
        if (ActMgr) ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, nullptr);
        eng::SpriteRenderer* sr = SR.Get();
        eng::Tweens::DOFade(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 0, 1);
    }
    // Either kind of burning leads to one message and the removal of both, since the two can be
    // held together. A held state also shows that ActBuffDebuffHSMgr exists, which is why it is
    // used without a test.
    if (IsHoldingActBuffDebuff("hs_actDebuff_onFire") || IsHoldingActBuffDebuff("hs_actDebuff_onFireDark")) {
        MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate("hs_onFireDestroy"), transform().position());
        ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_onFire");
        ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_onFireDark");
    }
    // Switches off the mark's display but leaves the state itself held, unlike burning; ComeOutMe
    // relies on this to show the mark again.
    HSDealerSteps::Body(this, "IndMark", false);
}

void Enemy::ComeOutMe(bool withSRFade) {
    IsHidingSomewhere = false;
    if (ActorHUD) ActorHUD->gameObject()->SetActive(true);
    // No wait is registered for this fade, so unlike hiding it does not hold up the stage.
    if (withSRFade && SR) {
        eng::SpriteRenderer* sr = SR.Get();
        eng::Tweens::DOFade(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 1, 0.5f);
    }
    // The display returns only if the mark is still held, as it may have run out while the enemy
    // was hidden.
    if (IsHoldingActBuffDebuff("hs_actDebuff_inductiveMarking")) HSDealerSteps::Body(this, "IndMark", true);
}
