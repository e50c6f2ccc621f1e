/*
 * Carries the dragon and the knight through their phases and holds the helpers shared by the boss
 * fights, such as fresh cards, rest and shadow copies. In ReduceHP the blow is first capped so
 * that 1 HP stays, then the fill rate is compared with the threshold of the current phase, and a
 * phase that has ended sends the boss to rest. Waking the dragon is a separate call, RunOnRegenOK.
 * A change of behaviour replaces the cards first and then calls BossDecideAndShow, which chooses
 * among them and refreshes the displayed plan.
 */
#include "game/combatants/Boss_DragonKnights.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyAI.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/fight/FightSP_BossDarkKnight.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/MapComponents.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
// Null without a stage or when the stage runs another script, so callers test it before each use.
FightSP_BossDarkKnight* StageScript() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<FightSP_BossDarkKnight*>(stage->SPCtrl.Get()) : nullptr;
}
}  // namespace

// From 10 HP a blow of 4 stays 4, and one of 10 or 25 becomes 9; at 1 HP a blow of 1 or more
// becomes 0. Needs hpCurr of at least 1.
int KeptAboveOne(int reduce, int hpCurr) { return reduce < hpCurr ? reduce : hpCurr - 1; }

namespace {
// A phase ends at its fill rate, or once the HP rule holds the boss at its last point: a maximum
// or a rate no blow can reach (a damaged template) must not keep the fight from its end.
bool WornDownTo(Enemy& e, float fillRate) { return e.GetHPFillRate() <= fillRate || e.HPCurr <= 1; }
}  // namespace

// Keeps the order and the repeats of the keys. An unknown key is logged and left out, so the
// result can be shorter than the list of keys, and without a loader it is empty.
std::vector<Enemy::CardPtr> BossFreshCards(Enemy& e, const std::vector<std::string>& keys) {
    std::vector<Enemy::CardPtr> out;
    CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get();
    if (!loader) return out;
    // The knight's rest card also bears a dragon key, so this folder is loaded whichever boss
    // asks.
    loader->LoadCardsOfEnemy("e_boss_theDragon");
    loader->LoadCardsOfEnemy(e.NameKey);
    for (const std::string& key : keys) {
        if (Enemy::CardPtr card = loader->GetEnemyCardDefineByKey(key))
            out.push_back(std::move(card));
        else
            eng::Log::Error(e.gameObject()->name() + ": no enemy card \"" + key + "\"");
    }
    return out;
}

void BossReplaceCards(Enemy& e, const std::vector<std::string>& keys, bool setToRun) {
    e.runtimeAICards = BossFreshCards(e, keys);
    // The index belongs to the old list; -1 lets the sequence start over with the new one.
    if (auto* ai = dynamic_cast<EnemyAISeqPickCard*>(e.MyAI.Get())) ai->ToRunIdx = -1;
    // With setToRun false the former ToRunCard stays until the next decision, so BossDecideAndShow
    // has to follow.
    if (setToRun) e.ToRunCard = e.runtimeAICards.empty() ? nullptr : e.runtimeAICards.front();
}

void BossDecideAndShow(Enemy& e) {
    e.DecideToUseCard();
    e.RefreshDispPlan();
}

// Callers test IsImmortal before they come here, so the effect is created and the trigger fires
// once per rest. The trigger comes before the negative states are removed, while they are still
// held.
void BossBeginRest(Enemy& e, bool removeNegatives) {
    e.IsImmortal = true;
    if (e.BodyDispEffMgr) e.BodyDispEffMgr->CreateDispEffect("Immortal", EBodyPos::Body);
    e.TriggerForHSMgrs("OnMyDestroy");
    if (removeNegatives)
        for (HoldingStateMgr* mgr :
             {e.AbilityHSMgr.get(), e.EnvBuffDebuffHSMgr.get(), e.ActBuffDebuffHSMgr.get(), e.LogicHSMgr.get()}) {
            if (!mgr) continue;
            for (const auto& hs : mgr->GetAllNegativeHS())
                if (hs) mgr->RemoveAllHSByKey(hs->GetKey());
        }
    e.WalkStepPoint = 0;
    e.walkStepPointRuntime = 0;
}

void MakeBossShadowCopy(eng::SpriteRenderer& model, eng::SpriteRenderer& sr, eng::Color color, float distance,
                        float duration) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->FXRuntimeParent) return;
    eng::GameObject* copy = GameObjectUtil::InstantiateActiveGO(model.gameObject(), stage->FXRuntimeParent.Get());
    if (!copy) return;
    while (copy->childCount() > 0) eng::DestroyImmediate(copy->GetChild(0));
    copy->SetName("SRDarkShadow");
    if (auto* layer = copy->GetComponent<InStageDispLayerConf>()) eng::Destroy(layer);
    copy->transform().SetPosition(sr.gameObject()->transform().position());
    copy->transform().SetLocalScale(sr.gameObject()->transform().localScale());
    // A duration of 0.1 gives 0.3 s of life; the margin lets the fade and the move, which hold raw
    // pointers to the copy, finish before it goes.
    eng::Destroy(copy, duration + 0.2f);
    if (auto* csr = copy->GetComponent<eng::SpriteRenderer>()) {
        csr->sprite = sr.sprite;
        csr->SetSortingLayerName(sr.sortingLayerName());
        csr->SetSortingOrder(sr.sortingOrder() - 1);
        csr->color = color;
        eng::Tweens::DOFade(
            csr, [csr] { return csr->color; }, [csr](eng::Color c) { csr->color = c; }, 0, duration);
    }
    // A distance of 0.1 moves the copy by -0.05 to 0.05 along x and by 0 to 0.1 along y, so it
    // drifts to either side but never towards negative y.
    const float half = distance / 2;
    const eng::Vec2 at = copy->transform().position();
    const eng::Vec2 by{eng::Random::Range(-half, half), eng::Random::Range(0.0f, distance)};
    eng::Tweens::DOMove(copy, {at.x + by.x, at.y + by.y}, duration);
}

void BossNameStageScript(FightSP_Ctrl* script, const char* bossName) {
    // StageScript finds the fight's script through SPCtrl, so the bosses cannot notify it until
    // this is set.
    if (StageCtrl* stage = StageCtrl::Current()) stage->SPCtrl = script;
    if (GameSessionData* run = GameCtrlQueries::Get().Session()) run->Chapter3BossName = bossName;
}

void LoadBossTemplateFields(Enemy& e, const nlohmann::json& j) {
    LoadHittableTemplateFields(e, j);
    ReadEnemyTemplateFields(e, j);
}

// ---- the dragon ----

void Boss_TheDragon::RefreshOnPlayStart() {
    Enemy::RefreshOnPlayStart();
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    auto* script = stage->gameObject()->AddComponent<FightSP_BossDarkKnight>();
    script->TheDragon = this;
    BossNameStageScript(script, "DarkDragonKnight");
}

void Boss_TheDragon::ReduceHP(int reduce) {
    Enemy::ReduceHP(KeptAboveOne(reduce, HPCurr));
    if (Phase == EPhase::MeetPlayer && WornDownTo(*this, HPFillRateToRunRest1)) {
        if (FightSP_BossDarkKnight* script = StageScript()) script->NTFToRunDragonAndKnightPhase();
        EnterImmortalStateToRest();
        // Phase moves on once the rest has begun. Rest matches neither branch, so further blows do
        // not notify the script again.
        Phase = EPhase::Rest;
    } else if (Phase == EPhase::WithKnight && WornDownTo(*this, HPFillRateToRunRest2)) {
        EnterImmortalStateToRest();
        Phase = EPhase::Rest2;
    }
}

void Boss_TheDragon::EnterImmortalStateToRest() {
    if (IsImmortal) return;
    BossBeginRest(*this, true);
    BossReplaceCards(*this, {"ec_boss_theDragon_wait2"}, true);
    BossDecideAndShow(*this);
}

void Boss_TheDragon::DoAfterKnightLanding() {
    // setToRun is false here, so the choice between the two cards is left to the decision.
    BossReplaceCards(*this, {"ec_boss_theDragon_hpRegen", "ec_boss_theDragon_hpRegen2"}, false);
    BossDecideAndShow(*this);
}

// Undoes the rest: the flag, its effect and the ban on walking. HP is not changed here, and from
// now on HPFillRateToRunRest2 is the rate that ends the phase.
void Boss_TheDragon::RunOnRegenOK() {
    Phase = EPhase::WithKnight;
    IsImmortal = false;
    if (BodyDispEffMgr) BodyDispEffMgr->DestroyDispEffectByName("Immortal");
    WalkStepPoint = 3;
    BossReplaceCards(*this,
                     {"ec_boss_theDragon_wait", "ec_boss_theDragon_breatheFire", "ec_boss_theDragon_tailWhirlwind"},
                     false);
    DealDifficultyChangeThings(false);
    BossDecideAndShow(*this);
}

// Stops the walking and leaves only the wait card; it sets neither IsImmortal nor Phase.
void Boss_TheDragon::EnterImmortalStateToBeRide() {
    WalkStepPoint = 0;
    walkStepPointRuntime = 0;
    BossReplaceCards(*this, {"ec_boss_theDragon_wait"}, true);
    BossDecideAndShow(*this);
}

// ---- the knight ----

void Boss_DarkKnight::ReduceHP(int reduce) {
    Enemy::ReduceHP(KeptAboveOne(reduce, HPCurr));
    if (Phase == EPhase::WithDragon && WornDownTo(*this, HPFillRateToRunRide)) {
        if (FightSP_BossDarkKnight* script = StageScript()) script->NTFToRunDarkDragonKnightPhase();
        EnterImmortalStateToRest();
        Phase = EPhase::ReadyToRide;
    }
}

void Boss_DarkKnight::EnterImmortalStateToRest() {
    if (IsImmortal) return;
    // Unlike the dragon, the knight keeps its negative states through the rest.
    BossBeginRest(*this, false);
    BossReplaceCards(*this, {"ec_boss_theDragon_wait"}, true);
    BossDecideAndShow(*this);
}

void Boss_DarkKnight::StartSRShadow() { nextCopySRAt = eng::Time::time(); }

void Boss_DarkKnight::Update() {
    if (!StageCtrl::Current() || !SR) return;
    Enemy::Update();
    if (nextCopySRAt > 0 && nextCopySRAt <= eng::Time::time()) MakeShadowCopy();
}

void Boss_DarkKnight::MakeShadowCopy() {
    // Set from the current time, so a late frame makes one copy and does not catch up on missed
    // ones.
    nextCopySRAt = eng::Time::time() + SRShadowInterval;
    if (eng::SpriteRenderer* sr = SR.Get())
        MakeBossShadowCopy(*sr, *sr, SRShadowInitColor, SRShadowDistance, SRShadowDuration);
}

void RegisterDragonKnightFight() {
    const auto load = LoadBossTemplateFields;
    eng::ComponentRegistry::Register<Boss_TheDragon>("Boss_TheDragon", [load](Boss_TheDragon& c, const nlohmann::json& j) {
        load(c, j);
        eng::ReadField(j, "Boss_TheDragon", "HPFillRateToRunRest1", c.HPFillRateToRunRest1);
        eng::ReadField(j, "Boss_TheDragon", "HPFillRateToRunRest2", c.HPFillRateToRunRest2);
    });
    eng::ComponentRegistry::Register<Boss_DarkKnight>("Boss_DarkKnight", [load](Boss_DarkKnight& c, const nlohmann::json& j) {
        load(c, j);
        eng::ReadField(j, "Boss_DarkKnight", "HPFillRateToRunRide", c.HPFillRateToRunRide);
        eng::ReadField(j, "Boss_DarkKnight", "SRShadowInterval", c.SRShadowInterval);
        eng::ReadField(j, "Boss_DarkKnight", "SRShadowDistance", c.SRShadowDistance);
        eng::ReadField(j, "Boss_DarkKnight", "SRShadowDuration", c.SRShadowDuration);
        eng::ReadField(j, "Boss_DarkKnight", "SRShadowInitColor", c.SRShadowInitColor);
    });
    // Reads no fields beyond the shared ones.
    eng::ComponentRegistry::Register<Boss_DarkDragonKnight>(
        "Boss_DarkDragonKnight", [load](Boss_DarkDragonKnight& c, const nlohmann::json& j) { load(c, j); });
}
