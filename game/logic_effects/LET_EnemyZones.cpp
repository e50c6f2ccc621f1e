/*
 * Strengthens the enemy team with defence, steps, healing, states or attack damage. A zone effect
 * reads an amount and a distance, walks the living enemies and serves those near enough to
 * executorCrdnt; the base class supplies the parsing, the range test and the search for the
 * caster. Bad parameters set a flag that the cell test and every zone run check first. Sibling
 * order stands for turn order: some effects give enemies that act after the caster a longer
 * lasting benefit. Two further effects ignore distance and serve the whole team.
 */
#include "game/logic_effects/LET_EnemyZones.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/map/FightContext.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/DifficultyDefinesSO.h"

namespace {

constexpr const char* kSpikeFX = "Prefabs/FXEffectInStage/SpikeBuff";
constexpr const char* kBuffSound = "BuffDebuff/BuffComm";

// Outside a fight the list is empty, so the callers' loops have nothing to do.
std::vector<Enemy*> LivingEnemies() {
    FightContext* s = FightContext::Current();
    return s ? s->GetAllEnemies(true) : std::vector<Enemy*>{};
}

// The player waits so that the fight's test for running acts waits for the feedback.
void PlayerWait(float seconds) {
    // The wait is dropped when there is no player creature with an act manager; what the effect
    // gave the enemies is not touched by that.
    FightContext* s = FightContext::Current();
    auto* p = s ? dynamic_cast<Creature*>(s->PlayerThing()) : nullptr;
    if (p && p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, nullptr);
}

void ParticleAt(const char* path, Enemy* e) {
    FightContext* s = FightContext::Current();
    // The particle is decoration: without a fight or a template it is left out and the effect goes
    // on.
    if (!s || !eng::Templates::Exists(path)) return;
    if (eng::GameObject* fx = eng::Templates::Instantiate(path, s->FXParent())) {
        fx->SetActive(true);
        fx->transform().SetPosition(e->transform().position());
    }
}

void TextOver(const char* key, Enemy* e) {
    MapFeedbackHooks::TextTip(eng::Localization::Translate(key), e->transform().position());
}

// An enemy without a state manager is passed over here, while the caller still goes on with its
// feedback.
void AddState(OnFloorThing* giver, Enemy* e, const char* key, int value, int countdown) {
    if (e->ActBuffDebuffHSMgr) e->ActBuffDebuffHSMgr->AddState(giver, key, value, countdown);
}

}  // namespace

// Returns the amount unchanged without a profile, below level 1, or without the configuration or
// its entry. Otherwise the level's value is a percentage: 10 at 25 percent adds 2.5, rounded to 2,
// and gives 12; 6 at 25 percent adds 1.5, rounded to 2, and gives 8.
int EnemyDmgDifficultyRaise(int amount) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const int level = profile ? profile->GetDifficultyLevel("dif_enemyDmg") : 0;
    if (level < 1 || !GameAPPGlobal::Conf_Difficulty) return amount;
    const DifficultyDefineItem* item = GameAPPGlobal::Conf_Difficulty->GetDefineByKey("dif_enemyDmg");
    if (!item) return amount;
    const float share = static_cast<float>(amount) * static_cast<float>(item->GetValOfLevel(level)) / 100.0f;
    return amount + RoundUtil::HalfToEven(share);
}

// "2;5" gives amount 2 and distance 5. "2" has one item and silently keeps the constructor values.
// "2;x" is reported and sets the flag.
void LETZoneOnEnemies::ParseParams(const Param3Types& p) {
    param = p;
    auto items = EffectParams::SplitList(p.StrParam);
    if (items.size() != 2) return;
    // Both numbers are read before either is stored, so a bad pair never leaves one new and one
    // old value.
    auto a = EffectParams::ReadInt(items[0]);
    auto d = EffectParams::ReadInt(items[1]);
    if (!a || !d) {
        EffectParams::MalformedParam(typeid(*this), p.StrParam);
        malformed = true;
        return;
    }
    amount = *a;
    distance = *d;
}

// The limit is inclusive: distance 3 admits a cell 3 blocks from the executor and refuses one at
// 4.
bool LETZoneOnEnemies::IsThisPosValid(::Crdnt c) {
    return !malformed && GridMapUtils::GetBlockCntDistance(c, executorCrdnt) <= distance;
}

// Measured from executorCrdnt, not from the target cell crdnt. An enemy at 0 HP is left out even
// if the fight still lists it.
bool LETZoneOnEnemies::InZone(const Enemy* e) const {
    return e->HPCurr != 0 && GridMapUtils::GetBlockCntDistance(e->Crdnt, executorCrdnt) <= distance;
}

// The search ignores the distance. Null means that nobody stands on crdnt; ActsAfter then answers
// false for every enemy, and none gets the longer benefit.
Enemy* LETZoneOnEnemies::Caster(const std::vector<Enemy*>& enemies) const {
    Enemy* caster = nullptr;
    for (Enemy* e : enemies)
        if (e->Crdnt == crdnt) caster = e;
    return caster;
}

// With the caster at sibling index 2, an enemy at 4 still has its turn to come and one at 1 does
// not. The caster never counts as acting after itself.
bool LETZoneOnEnemies::ActsAfter(const Enemy* caster, const Enemy* e) {
    return caster && caster != e &&
           caster->gameObject()->GetSiblingIndex() < e->gameObject()->GetSiblingIndex();
}

void LET_AttUpInZone::RunEffect() {
    if (malformed) return;
    for (Enemy* e : LivingEnemies()) {
        // The enemy on the card's cell is left out here, whereas the other zone effects serve it
        // too.
        if (e->HPCurr == 0 || e->Crdnt == crdnt || !InZone(e)) continue;
        auto cards = e->GetAllMyCardDefines();
        // A cardless enemy in reach ends the whole cry: the enemies after it are not raised.
        if (!cards || cards->empty()) return;
        // Feedback and the refresh of the plan are kept for enemies with at least one preview that
        // grew.
        bool raised = false;
        for (const auto& card : *cards) {
            if (!card) continue;
            for (const auto& group : card->GetAllTrigerRunOnHitTargetActor()) {
                if (!group) continue;
                for (const auto& eff : group->EffectsToActor) {
                    if (!eff || !eff->AttPreview) continue;
                    AttEffPreview& att = *eff->AttPreview;
                    // A preview needs constant damage, or a random part with y above 0, to be
                    // raised; one with 0 in both does not gain damage it never had.
                    if (att.DamageConstVal <= 0 && att.RndConstDmgBeforeUse.y <= 0) continue;
                    // Repeated cries grow the one entry under this key instead of adding further
                    // entries: two cries of 2 leave a single addition of 4.
                    auto add = att.GetRuntimeAddition("LET_AttUpInZone");
                    if (!add) add = std::make_shared<RuntimeAttEffAdditions>();
                    add->SourceKey = "LET_AttUpInZone";
                    add->DmgConstValAddition += amount;
                    att.AddOrRefreshRuntimeAddtion(add);
                    raised = true;
                }
            }
        }
        if (!raised) continue;
        if (e->BodyDispEffMgr) e->BodyDispEffMgr->CreateDispEffect("AttUp", EBodyPos::Body);
        // The raised enemy itself waits here; PlayerWait would put the pause on the player.
        if (e->ActMgr) e->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), e, nullptr);
        // Comes after the additions are stored, so that the displayed plan can take them in.
        e->RefreshDispPlan();
        TextOver("stage_attUp", e);
        MapFeedbackHooks::SharedSound(kBuffSound);
    }
}

void LET_BlueFireInZone::RunEffect() {
    if (malformed) return;
    for (Enemy* e : LivingEnemies()) {
        // Distance alone is not enough: the charge is meant for this one kind of enemy.
        if (!InZone(e) || e->NameKey != "e_elite_004_griffin") continue;
        AddState(OftExecutor.Get(), e, "hs_actBuff_blueFireCharge", amount, -1);
        ParticleAt("Prefabs/FXEffectInStage/BlueFireCharge", e);
    }
    PlayerWait(1.0f);
}

void LET_ColdShieldInZone::RunEffect() {
    if (malformed) return;
    auto enemies = LivingEnemies();
    Enemy* caster = Caster(enemies);
    bool any = false;
    for (Enemy* e : enemies) {
        if (!InZone(e)) continue;
        // Enemies that act after the caster still have a turn ahead in this round, so they get one
        // count more: with amount 2 they receive 3, while the caster and those before it receive
        // 2.
        AddState(OftExecutor.Get(), e, "hs_actBuff_coldShield", -1, ActsAfter(caster, e) ? amount + 1 : amount);
        any = true;
    }
    // One sound for the whole group, and none when nobody was reached.
    if (any) MapFeedbackHooks::NewSound(kBuffSound);
    PlayerWait(0.8f);
}

void LET_ColdToArmorInZone::RunEffect() {
    if (malformed) return;
    auto enemies = LivingEnemies();
    if (enemies.empty()) return;
    Enemy* caster = Caster(enemies);
    bool any = false;
    for (Enemy* e : enemies) {
        HoldingStateMgr* mgr = e->ActBuffDebuffHSMgr.get();
        if (!InZone(e) || !mgr) continue;
        if (!mgr->IsHoldingThisState("hs_actDebuff_cold") && !mgr->IsHoldingThisState("hs_actDebuff_frostbite"))
            continue;
        // Both states go whichever was found, and the armour is given once: an enemy with cold and
        // frostbite gets amount 3 as 3, not 6.
        mgr->RemoveAllHSByKey("hs_actDebuff_cold");
        mgr->RemoveAllHSByKey("hs_actDebuff_frostbite");
        e->AddDefenseVal(amount);
        // This enemy's turn start is still to come in this round and would otherwise clear the
        // defence just given.
        if (ActsAfter(caster, e)) e->DoNotCleanDefenseNextTurnStart = true;
        TextOver("ec_coldAssistant_coldToArmor", e);
        ParticleAt("Prefabs/FXEffectInStage/ColdToArmor", e);
        any = true;
    }
    if (any) PlayerWait(0.8f);
}

void LET_DefenseAndStepInZone::RunEffect() {
    if (malformed) return;
    auto enemies = LivingEnemies();
    Enemy* caster = Caster(enemies);
    // Raised once, ahead of the loop, so everybody gets the same defence.
    const int def = EnemyDmgDifficultyRaise(amount);
    for (Enemy* e : enemies) {
        if (!InZone(e)) continue;
        e->AddDefenseVal(def);
        // With the caster second of three, the first enemy gets defence only, the caster a step
        // point at once, and the third keeps its defence and gets its step in its coming turn.
        // Without a caster everybody in the zone gets the step point at once.
        if (caster && caster != e) {
            if (ActsAfter(caster, e)) {
                e->DoNotCleanDefenseNextTurnStart = true;
                e->ExtraWalkStepNextTurn += 1;
            }
        } else {
            e->AddWalkStepPoint(1);
        }
        TextOver("stage_stepUpThisTurn", e);
    }
    PlayerWait(0.6f);
}

void LET_DefenseInZone::RunEffect() {
    if (malformed) return;
    auto enemies = LivingEnemies();
    Enemy* caster = Caster(enemies);
    for (Enemy* e : enemies) {
        if (!InZone(e)) continue;
        // The plain amount counts here; the difficulty raise of LET_DefenseAndStepInZone is not
        // applied.
        e->AddDefenseVal(amount);
        if (ActsAfter(caster, e)) e->DoNotCleanDefenseNextTurnStart = true;
    }
    PlayerWait(0.6f);
}

void LET_HealingInZone::RunEffect() {
    if (malformed) return;
    // Has its own test in place of InZone: enemies in hiding are not healed, though the other zone
    // effects would reach them.
    for (Enemy* e : LivingEnemies())
        if (GridMapUtils::GetBlockCntDistance(e->Crdnt, executorCrdnt) <= distance && !e->IsHidingSomewhere)
            e->RegenerateHP(amount);
    PlayerWait(0.6f);
}

void LET_StrikeBackInZone::RunEffect() {
    if (malformed) return;
    for (Enemy* e : LivingEnemies()) {
        if (!InZone(e)) continue;
        AddState(OftExecutor.Get(), e, "hs_actBuff_strikeBack", amount, -1);
        ParticleAt(kSpikeFX, e);
    }
    PlayerWait(1.0f);
}

// Uses neither distance nor caster, so no enemy is marked to keep this defence past its turn
// start.
void LET_DefenseSelfAndTeammate::RunEffect() {
    const int def = EnemyDmgDifficultyRaise(param.IntParam);
    for (Enemy* e : LivingEnemies()) e->AddDefenseVal(def);
}

void LET_StrikeBackAllTeam::ParseParams(const Param3Types& p) {
    param = p;
    buffEff = p.IntParam;
}

// The cell only has to hold some enemy; the run then serves the whole team whichever enemy was
// chosen.
bool LET_StrikeBackAllTeam::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map && map->GetOnFloorThingTypeHere<Enemy>(c);
}

void LET_StrikeBackAllTeam::RunEffect() {
    auto enemies = LivingEnemies();
    if (enemies.empty()) return;
    for (Enemy* e : enemies) {
        // StateEff takes the -1 before the strength, the reverse of AddState's order in
        // LET_StrikeBackInZone; mind this when copying arguments between the two.
        lea::Record(e, OftExecutor.Get(), EEffectFrom::Card, lea::StateEff("hs_actBuff_strikeBack", -1, buffEff));
        ParticleAt(kSpikeFX, e);
    }
    PlayerWait(0.6f);
}

// LETZoneOnEnemies has no entry: its constructor is protected, so it exists only as a base.
void RegisterEnemyZoneEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_AttUpInZone>("LET_AttUpInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlueFireInZone>("LET_BlueFireInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_ColdShieldInZone>("LET_ColdShieldInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_ColdToArmorInZone>("LET_ColdToArmorInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_DefenseAndStepInZone>("LET_DefenseAndStepInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_DefenseInZone>("LET_DefenseInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_DefenseSelfAndTeammate>("LET_DefenseSelfAndTeammate");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_HealingInZone>("LET_HealingInZone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_StrikeBackAllTeam>("LET_StrikeBackAllTeam");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_StrikeBackInZone>("LET_StrikeBackInZone");
}
