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
FightSP_BossDarkKnight* StageScript() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<FightSP_BossDarkKnight*>(stage->SPCtrl.Get()) : nullptr;
}

// Damage never takes the boss below 1 HP; an amount of 0 changes nothing.
int KeptAboveOne(int reduce, int hpCurr) { return reduce < hpCurr ? reduce : hpCurr - 1; }

// Steps 1, 2 and 4 of a rest; the caller removes states and sets the wait card.
void BeginRest(Enemy& e) {
    e.IsImmortal = true;
    if (e.BodyDispEffMgr) e.BodyDispEffMgr->CreateDispEffect("Immortal", EBodyPos::Body);
    e.TriggerForHSMgrs("OnMyDestroy");
}

void StopWalking(Enemy& e) {
    e.WalkStepPoint = 0;
    e.walkStepPointRuntime = 0;
}
}  // namespace

std::vector<Enemy::CardPtr> BossFreshCards(Enemy& e, const std::vector<std::string>& keys) {
    std::vector<Enemy::CardPtr> out;
    CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get();
    if (!loader) return out;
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
    if (auto* ai = dynamic_cast<EnemyAISeqPickCard*>(e.MyAI.Get())) ai->ToRunIdx = -1;
    if (setToRun) e.ToRunCard = e.runtimeAICards.empty() ? nullptr : e.runtimeAICards.front();
}

namespace {
void DecideAndShow(Enemy& e) {
    e.DecideToUseCard();
    e.RefreshDispPlan();
}
}  // namespace

// ---- the dragon ----

void Boss_TheDragon::RefreshOnPlayStart() {
    Enemy::RefreshOnPlayStart();
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    auto* script = stage->gameObject()->AddComponent<FightSP_BossDarkKnight>();
    stage->SPCtrl = script;
    script->TheDragon = this;
    if (GameSessionData* run = GameCtrlQueries::Get().Session()) run->Chapter3BossName = "DarkDragonKnight";
}

void Boss_TheDragon::ReduceHP(int reduce) {
    Enemy::ReduceHP(KeptAboveOne(reduce, HPCurr));
    if (Phase == EPhase::MeetPlayer && GetHPFillRate() <= HPFillRateToRunRest1) {
        if (FightSP_BossDarkKnight* script = StageScript()) script->NTFToRunDragonAndKnightPhase();
        EnterImmortalStateToRest();
        Phase = EPhase::Rest;
    } else if (Phase == EPhase::WithKnight && GetHPFillRate() <= HPFillRateToRunRest2) {
        EnterImmortalStateToRest();
        Phase = EPhase::Rest2;
    }
}

void Boss_TheDragon::EnterImmortalStateToRest() {
    if (IsImmortal) return;
    BeginRest(*this);
    for (HoldingStateMgr* mgr : {AbilityHSMgr.get(), EnvBuffDebuffHSMgr.get(), ActBuffDebuffHSMgr.get(), LogicHSMgr.get()}) {
        if (!mgr) continue;
        for (const auto& hs : mgr->GetAllNegativeHS())
            if (hs) mgr->RemoveAllHSByKey(hs->GetKey());
    }
    StopWalking(*this);
    BossReplaceCards(*this, {"ec_boss_theDragon_wait2"}, true);
    DecideAndShow(*this);
}

void Boss_TheDragon::DoAfterKnightLanding() {
    BossReplaceCards(*this, {"ec_boss_theDragon_hpRegen", "ec_boss_theDragon_hpRegen2"}, false);
    DecideAndShow(*this);
}

void Boss_TheDragon::RunOnRegenOK() {
    Phase = EPhase::WithKnight;
    IsImmortal = false;
    if (BodyDispEffMgr) BodyDispEffMgr->DestroyDispEffectByName("Immortal");
    WalkStepPoint = 3;
    BossReplaceCards(*this,
                     {"ec_boss_theDragon_wait", "ec_boss_theDragon_breatheFire", "ec_boss_theDragon_tailWhirlwind"},
                     false);
    DealDifficultyChangeThings(false);
    DecideAndShow(*this);
}

void Boss_TheDragon::EnterImmortalStateToBeRide() {
    StopWalking(*this);
    BossReplaceCards(*this, {"ec_boss_theDragon_wait"}, true);
    DecideAndShow(*this);
}

// ---- the knight ----

void Boss_DarkKnight::ReduceHP(int reduce) {
    Enemy::ReduceHP(KeptAboveOne(reduce, HPCurr));
    if (Phase == EPhase::WithDragon && GetHPFillRate() <= HPFillRateToRunRide) {
        if (FightSP_BossDarkKnight* script = StageScript()) script->NTFToRunDarkDragonKnightPhase();
        EnterImmortalStateToRest();
        Phase = EPhase::ReadyToRide;
    }
}

void Boss_DarkKnight::EnterImmortalStateToRest() {
    if (IsImmortal) return;
    BeginRest(*this);
    StopWalking(*this);
    BossReplaceCards(*this, {"ec_boss_theDragon_wait"}, true);
    DecideAndShow(*this);
}

void Boss_DarkKnight::StartSRShadow() { nextCopySRAt = eng::Time::time(); }

void Boss_DarkKnight::Update() {
    if (!StageCtrl::Current() || !SR) return;
    Enemy::Update();
    if (nextCopySRAt > 0 && nextCopySRAt <= eng::Time::time()) MakeShadowCopy();
}

void Boss_DarkKnight::MakeShadowCopy() {
    StageCtrl* stage = StageCtrl::Current();
    eng::SpriteRenderer* sr = SR.Get();
    nextCopySRAt = eng::Time::time() + SRShadowInterval;
    if (!stage || !sr || !stage->FXRuntimeParent) return;
    eng::GameObject* copy = GameObjectUtil::InstantiateActiveGO(sr->gameObject(), stage->FXRuntimeParent.Get());
    if (!copy) return;
    while (copy->childCount() > 0) eng::DestroyImmediate(copy->GetChild(0));
    copy->SetName("SRDarkShadow");
    if (auto* layer = copy->GetComponent<InStageDispLayerConf>()) eng::Destroy(layer);
    auto* csr = copy->GetComponent<eng::SpriteRenderer>();
    copy->transform().SetPosition(sr->gameObject()->transform().position());
    eng::Destroy(copy, SRShadowDuration + 0.2f);
    if (csr) {
        csr->SetSortingOrder(sr->sortingOrder() - 1);
        csr->color = SRShadowInitColor;
        eng::Tweens::DOFade(
            csr, [csr] { return csr->color; }, [csr](eng::Color c) { csr->color = c; }, 0, SRShadowDuration);
    }
    const float half = SRShadowDistance / 2;
    const eng::Vec2 at = copy->transform().position();
    const eng::Vec2 by{eng::Random::Range(-half, half), eng::Random::Range(0.0f, SRShadowDistance)};
    eng::Tweens::DOMove(copy, {at.x + by.x, at.y + by.y}, SRShadowDuration);
}

void RegisterDragonKnightFight() {
    const auto load = [](Enemy& c, const nlohmann::json& j) {
        LoadHittableTemplateFields(c, j);
        ReadEnemyTemplateFields(c, j);
    };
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
    eng::ComponentRegistry::Register<Boss_DarkDragonKnight>(
        "Boss_DarkDragonKnight", [load](Boss_DarkDragonKnight& c, const nlohmann::json& j) { load(c, j); });
}
