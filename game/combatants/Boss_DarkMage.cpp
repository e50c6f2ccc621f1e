/*
 * Takes the dark mage through its three phases and lets the two warriors report to the same stage
 * script. A blow that brings the mage to its last point in the first phase notifies the script and
 * puts the mage to rest; the later phases begin when their start methods are called, which heal
 * it, swap its cards and decide anew. The mage itself creates the script in RefreshOnPlayStart,
 * and StageScript finds it again through the stage, giving null when another script or none is
 * there.
 */
#include "game/combatants/Boss_DarkMage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/MapComponents.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"

namespace {
constexpr const char* kMageCardFolder = "e_boss_darkMage";

FightSP_BossDarkMage* StageScript() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get()) : nullptr;
}

// The mage's cards live in its own folder whatever its name key has become.
void ReplaceMageCards(Boss_DarkMage& mage, const std::vector<std::string>& keys, bool setToRun) {
    // BossReplaceCards loads the folder of the current NameKey, and the rampage changes that key,
    // so the mage's own folder has to be loaded here first.
    if (CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get()) loader->LoadCardsOfEnemy(kMageCardFolder);
    BossReplaceCards(mage, keys, setToRun);
}

}  // namespace

// ---- the mage ----

void Boss_DarkMage::Awake() {
    Enemy::Awake();
    if (SRShadowTemplatePath.empty()) return;
    if (eng::GameObject* go = gameObject()->Find(SRShadowTemplatePath))
        SRShadowTemplate = go->GetComponent<eng::SpriteRenderer>();
    // Not fatal: MakeShadowCopy then uses the mage's own sprite as the model.
    if (!SRShadowTemplate) eng::Log::Warning(name() + ": no shadow model at \"" + SRShadowTemplatePath + "\"");
}

void Boss_DarkMage::RefreshOnPlayStart() {
    Enemy::RefreshOnPlayStart();
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    auto* script = stage->gameObject()->AddComponent<FightSP_BossDarkMage>();
    script->DarkMage = this;
    BossNameStageScript(script, "DarkMage");
}

void Boss_DarkMage::ReduceHP(int reduce) {
    if (Phase != EPhase::MagicRampage) reduce = KeptAboveOne(reduce, HPCurr);
    Enemy::ReduceHP(reduce);
    // HPCurr is read after the blow: from 5 HP a blow of 9 is cut to 4 and leaves 1, which ends
    // the power test.
    if (Phase == EPhase::PowerTest && HPCurr < 2) {
        if (FightSP_BossDarkMage* script = StageScript()) script->NTFToGoPortalAndServantPhase();
        EnterImmortalStateToRest();
    }
}

void Boss_DarkMage::EnterImmortalStateToRest() {
    if (IsImmortal) return;
    BossBeginRest(*this, true);
    ChangeAIToOnlyWait();
}

void Boss_DarkMage::ChangeAIToOnlyWait() {
    ReplaceMageCards(*this, {"ec_boss_dm_wait"}, true);
    BossDecideAndShow(*this);
}

void Boss_DarkMage::StopImmortal() {
    IsImmortal = false;
    if (BodyDispEffMgr) BodyDispEffMgr->DestroyDispEffectByName("Immortal");
}

void Boss_DarkMage::StartPhaseFloatAndGod() {
    Phase = EPhase::FloatAndGod;
    RegenerateHP(GetHPMax());
    WalkStepPoint = 0;
    walkStepPointRuntime = 0;
    StartSRShadow();
    ReplaceMageCards(*this, {"ec_boss_dm_p2_circle", "ec_boss_dm_p2_mine", "ec_boss_dm_p2_plantBH",
                             "ec_boss_dm_p2_cardDropLong"},
                     true);
    DealDifficultyChangeThings(false);
    BossDecideAndShow(*this);
}

void Boss_DarkMage::StartSRShadow() { nextCopySRAt = eng::Time::time(); }

// Expects 1 or 2. Everything but 1 takes the look and name of style B, while B's body state and
// cards need exactly 2; with another value the key list stays empty and the mage is left without
// cards.
void Boss_DarkMage::StartPhaseMagicRampage(int styleIdx) {
    Phase = EPhase::MagicRampage;
    const bool styleA = styleIdx == 1;
    const char* anim = styleA ? "RampageStyleA" : "RampageStyleB";
    if (SAnim) {
        SAnim->PlayAnimByName(anim, true);
        SAnim->StartAtName = anim;
    }
    NameKey = styleA ? "e_boss_darkMageRampageA" : "e_boss_darkMageRampageB";
    SRShadowDistance *= 2;
    // Raised before the heal, so that the heal reaches the new maximum: an HPMax of 300 becomes
    // 420 with the default addition.
    if (styleA) HPMax += Phase3StyleA_HPMaxAdd;
    RegenerateHP(GetHPMax());
    WalkStepPoint = 3;
    walkStepPointRuntime = 3;
    if (ActBuffDebuffHSMgr) {
        if (styleA) ActBuffDebuffHSMgr->AddState(this, "hs_actBuff_steelBody", -1, -1);
        if (styleIdx == 2) ActBuffDebuffHSMgr->AddState(this, "hs_actBuff_forceBody", -1, -1);
    }
    std::vector<std::string> keys;
    if (styleA)
        keys = {"ec_boss_dm_p3stlA_circle", "ec_boss_dm_p3stlA_mine", "ec_boss_dm_p3stlA_fire",
                "ec_boss_dm_p3stlA_circle", "ec_boss_dm_p3stlA_powerUp"};
    else if (styleIdx == 2)
        keys = {"ec_boss_dm_p3stlB_fullMap", "ec_boss_dm_p3stlB_meteor", "ec_boss_dm_p3stlB_dropCard",
                "ec_boss_dm_p3stlB_blackGasToEnemy", "ec_boss_dm_p3stlB_powerUp"};
    ReplaceMageCards(*this, keys, true);
    DealDifficultyChangeThings(false);
    BossDecideAndShow(*this);
    if (styleA) {
        // Style A also plays one card at once, outside the mage's own card list: it has no
        // executor, and the mage's cell serves as both stand and target.
        if (CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get())
            if (auto card = loader->GetEnemyCardDefineByKey("ec_boss_dm_p3stlA_powerUpWeak")) {
                CardV3Actuator::CardList cards{card};
                const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr);
                CardV3Actuator::ExecuteCards(CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, Crdnt, &cards,
                                                                                  nullptr, tiles, nullptr, nullptr));
            }
    }
    // NameKey already holds the rampage name here, so the profile records the style and not the
    // plain mage.
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->MetEnemyInStage(NameKey);
}

void Boss_DarkMage::Update() {
    if (!StageCtrl::Current() || !SR) return;
    Enemy::Update();
    // The start value -1 fails the first test, so no copies are made until StartSRShadow sets a
    // time.
    if (nextCopySRAt > 0 && nextCopySRAt <= eng::Time::time()) MakeShadowCopy();
}

void Boss_DarkMage::MakeShadowCopy() {
    eng::SpriteRenderer* sr = SR.Get();
    eng::SpriteRenderer* model = SRShadowTemplate ? SRShadowTemplate.Get() : sr;
    // Counted from now and not from the time that was due, so with an interval of 0.05 s a slow
    // frame of 0.2 s gives one copy and not four.
    nextCopySRAt = eng::Time::time() + SRShadowInterval;
    if (sr && model) MakeBossShadowCopy(*model, *sr, SRShadowInitColor, SRShadowDistance, SRShadowDuration);
}

// ---- the servant warriors ----

void Servitor_XWarrior::RefreshOnPlayStart() {
    Enemy::RefreshOnPlayStart();
    // The mage's RefreshOnPlayStart puts the script on the stage; a warrior set up before that
    // leaves its field unset.
    FightSP_BossDarkMage* script = StageScript();
    if (!script) return;
    // The casts rely on Number giving 1 in Servitor_X1 and 2 in Servitor_X2.
    if (Number() == 1)
        script->X1 = static_cast<Servitor_X1*>(this);
    else
        script->X2 = static_cast<Servitor_X2*>(this);
}

void Servitor_XWarrior::Die() {
    if (FightSP_BossDarkMage* script = StageScript()) script->NTFXWarriorDied();
    // IsImmortal is read after the report: the script may have put this warrior to rest meanwhile,
    // which keeps it alive.
    if (!IsImmortal) Enemy::Die();
}

void Servitor_XWarrior::EnterImmortalStateToRest() {
    if (IsImmortal) return;
    // Lifted first, as a warrior can come here from Die with no HP left.
    if (HPCurr < 1) HPCurr = 1;
    BossBeginRest(*this, true);
    ChangeAIToOnlyWait();
}

void Servitor_XWarrior::ChangeAIToOnlyWait() {
    BossReplaceCards(*this, {WaitCardKey()}, true);
    BossDecideAndShow(*this);
}

void RegisterDarkMageFight() {
    const auto load = LoadBossTemplateFields;
    eng::ComponentRegistry::Register<Boss_DarkMage>("Boss_DarkMage", [load](Boss_DarkMage& c, const nlohmann::json& j) {
        load(c, j);
        eng::ReadField(j, "Boss_DarkMage", "Phase3StyleA_HPMaxAdd", c.Phase3StyleA_HPMaxAdd);
        eng::ReadField(j, "Boss_DarkMage", "SRShadowInterval", c.SRShadowInterval);
        eng::ReadField(j, "Boss_DarkMage", "SRShadowDistance", c.SRShadowDistance);
        eng::ReadField(j, "Boss_DarkMage", "SRShadowDuration", c.SRShadowDuration);
        eng::ReadField(j, "Boss_DarkMage", "SRShadowInitColor", c.SRShadowInitColor);
        // Only the path is read here; Awake looks up the sprite with it.
        eng::ReadField(j, "Boss_DarkMage", "SRShadowTemplate", c.SRShadowTemplatePath);
    });
    eng::ComponentRegistry::Register<Servitor_X1>("Servitor_X1", [load](Servitor_X1& c, const nlohmann::json& j) { load(c, j); });
    eng::ComponentRegistry::Register<Servitor_X2>("Servitor_X2", [load](Servitor_X2& c, const nlohmann::json& j) { load(c, j); });
}
