#include "game/cards/FightDeck.h"
#include "game/holding_states/HSActorDebuffDealers.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSDisplays.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"

using S = HSDealerSteps;

namespace {
bool Holds(HoldingStateMgr* m, std::string_view key) { return m && m->IsHoldingThisState(key); }

// A × factor, rounded half to even; factor 0.51 with auto armour, less 0.5 with force body.
int ProtectedBurn(Creature* owner, int value) {
    HoldingStateMgr* m = S::ActMgr(owner);
    float factor = Holds(m, "hs_actBuff_autoArmor") ? 0.51f : 1.0f;
    if (Holds(m, "hs_actBuff_forceBody")) factor -= 0.5f;
    return RoundUtil::HalfToEven(factor * static_cast<float>(value));
}

// Halved (rounded) under force body.
int ForceBodyHalf(Creature* owner, int dmg) {
    if (!Holds(S::ActMgr(owner), "hs_actBuff_forceBody")) return dmg;
    return RoundUtil::HalfToEven(static_cast<float>(dmg) * 0.5f);
}

bool IsDeadOrDestroying(Creature* c) { return !c || c->HasDead() || c->IsDestroying(); }

// The burn both fires share: the hit, the artifact's growth, the miasma's fire.
void RunBurn(HoldingState* hs, const char* triggerFx) {
    Creature* owner = S::Owner(hs);
    const int v = hs->GetEffectValue();
    if (IsDeadOrDestroying(owner)) return;
    S::StateHit(*hs, owner, S::Att(v, EAttackAttribute::Fire));
    S::Body(owner, triggerFx, true);
    if (RunQueries::HasThisLA("la_onFireAddDmg")) {
        const LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
        auto la = inventory ? inventory->GetLADefine("la_onFireAddDmg") : nullptr;
        if (la) {
            hs->RuntimeEffectValue = eng::AddSaturated(hs->RuntimeEffectValue, la->DealerStayInStage.Param.IntParam);
            S::PlayLAEffectAnim("la_onFireAddDmg");
        }
    }
    // A burning creature in a miasma sets it alight.
    if (Map64Ctrl* map = FightContext::CurrentMap(); map && map->GetOnFloorThingTypeHere<OFTMiasma>(owner->Crdnt))
        S::RunEnemyCard("ec_emptyFire", nullptr, owner->Crdnt, owner->Crdnt, nullptr, true);
}

// Move, act and talk taken away, and the walk points left cut by a turn's worth.
void LoseControl(Creature* c) {
    c->CanDoMove = false;
    c->CanDoCoreAct = false;
    c->CostWalkStepPoint(c->WalkStepPoint);
    c->CanTalkThisTurn = false;
}

void ResumeMove(Creature* c) {
    if (c->ShouldResumeCanDoMoveAfterMyTurn()) c->CanDoMove = true;
}

void TellValueChanged(HoldingState* hs) {
    if (hs && hs->BelongToMgr) {
        for (auto& held : hs->BelongToMgr->HSList())
            if (held.get() == hs) {
                hs->BelongToMgr->DealStateOPOut(held, HoldingStateMgr::EStateOp::ValueChanged);
                return;
            }
    }
}

std::shared_ptr<HoldingState> Shared(HoldingState* hs) {
    if (hs && hs->BelongToMgr)
        for (auto& held : hs->BelongToMgr->HSList())
            if (held.get() == hs) return held;
    return nullptr;
}

std::string CrdntText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

// ---- Burning --------------------------------------------------------------------------------

int HSActorDebuffDlr_OnFire::GetDamage() const {
    int base = RunQueries::HasThisLA("la_c2_onFireMoreDmg") ? 7 : 5;
    if (RunQueries::HasThisLA("la_c2A_burnCountAddDmg")) base += (HS->RuntimeCountdownInt / 3) * 4;
    return ProtectedBurn(S::Owner(HS), base);
}

void HSActorDebuffDlr_OnFire::RunDamage() { RunBurn(HS, "OnFireDebuffTrigger"); }

void HSActorDebuffDlr_OnFire::DealHSOnEnable() {
    DealHSAfterCountdownChange();
    S::Body(S::Owner(HS), "OnFireDebuff", true);
}

void HSActorDebuffDlr_OnFire::DealHSAfterCountdownChange() {
    HS->RuntimeEffectValue = GetDamage();
    if (HS->RuntimeCountdownInt > 20) S::UnlockAchievement("ACH_BURNX");
}

void HSActorDebuffDlr_OnFire::DealHSOnEnd() { S::Body(S::Owner(HS), "OnFireDebuff", false); }

void HSActorDebuffDlr_OnFire::DealHSOnTrigger() {
    RunDamage();
    if (!RunQueries::HasThisLA("la_c2A_doubleFireTriggerPerN")) return;
    Creature* owner = S::Owner(HS);
    if (IsDeadOrDestroying(owner) || dynamic_cast<Player*>(owner)) return;
    const int round = S::RoundNum();
    if (round < 1 || round % 3 != 0 || HS->RuntimeCountdownInt <= 1) return;
    // The extra step also recomputes the value; the wait's end burns again.
    if (HS->BelongToMgr) HS->BelongToMgr->ForceSomeHSCountdownInt(HS->GetKey());
    // The wait may outlast the state: the second burn runs only while the state is alive.
    std::weak_ptr<HoldingState> weak = Shared(HS);
    if (owner->ActMgr)
        owner->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.3f), nullptr, [weak] {
            if (auto* d = dynamic_cast<HSActorDebuffDlr_OnFire*>(S::HeldDealer(weak))) d->RunDamage();
        });
    S::PlayLAEffectAnim("la_c2A_doubleFireTriggerPerN");
}

int HSActorDebuffDlr_OnFireDark::GetDamage() const { return ProtectedBurn(S::Owner(HS), HS->GetEffectValue()); }

void HSActorDebuffDlr_OnFireDark::RunDamage() { RunBurn(HS, "OnFireDebuffTriggerDark"); }

void HSActorDebuffDlr_OnFireDark::DealHSOnEnable() {
    DealHSAfterCountdownChange();
    S::Body(S::Owner(HS), "OnFireDebuffDark", true);
}

void HSActorDebuffDlr_OnFireDark::DealHSAfterCountdownChange() { HS->RuntimeEffectValue = GetDamage(); }

void HSActorDebuffDlr_OnFireDark::DealHSOnEnd() { S::Body(S::Owner(HS), "OnFireDebuffDark", false); }

// ---- The cold chain -------------------------------------------------------------------------

void HSActorDebuffDlr_Cold::ChangeToFrostbite() {
    Creature* owner = S::Owner(HS);
    HoldingStateMgr* m = S::ActMgr(owner);
    if (!m || HS->GetEffectValue() <= 1) return;
    S::Tip(owner, "hs_actDebuff_frostbite");
    const std::string key = HS->GetKey();
    m->RemoveAllHSByKey(key);
    m->AddState(nullptr, "hs_actDebuff_frostbite", 1, 3);
}

void HSActorDebuffDlr_Frostbite::ChangeToFreeze() {
    Creature* owner = S::Owner(HS);
    HoldingStateMgr* m = S::ActMgr(owner);
    if (!m || HS->GetEffectValue() <= 2) return;
    S::Tip(owner, "hs_actDebuff_freeze");
    const std::string key = HS->GetKey();
    m->RemoveAllHSByKey(key);
    m->AddState(nullptr, "hs_actDebuff_freeze", -1, 2);
}

void HSActorDebuffDlr_Frostbite::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!S::IsAlive(owner)) return;
    const int dmg = ForceBodyHalf(owner, owner->IsAnyMoveInTurn ? 5 : 10);
    S::StateHit(*HS, owner, S::Att(dmg, EAttackAttribute::Ice));
    S::Body(owner, "FrostbiteDebuffTrigger", true);
    S::Tip(owner, "hs_actDebuff_frostbite");
}

void HSActorDebuffDlr_Freeze::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    LoseControl(owner);
    owner->StopAllMoveAboutSeries();
    S::SelfRec(owner, S::Regen(EActorProp::DefenseVal, HS->GetEffectValue()));
    if (owner->SR) owner->SR->color = eng::Color{0.5411765f, 0.9529412f, 1, 1};
    if (owner->SAnim) owner->SAnim->PauseAnim();
    S::Body(owner, "Frozen", true);
    S::Sound("BuffDebuff/Freeze", false);
    S::Pooled("Prefabs/FXEffectInStage/Freeze", owner->Crdnt);
    S::RefreshEnemyPlan(owner);
}

void HSActorDebuffDlr_Freeze::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    LoseControl(owner);
    owner->AddDefenseVal(HS->GetEffectValue());
}

void HSActorDebuffDlr_Freeze::DealHSOnEnd() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    ResumeMove(owner);
    owner->ReduceDefenseVal(owner->DefenseVal);
    if (owner->SR) owner->SR->color = eng::Color{1, 1, 1, 1};
    if (owner->SAnim) owner->SAnim->ResumeAnimPlay();
    S::Body(owner, "Frozen", false);
    S::RefreshEnemyPlan(owner);
}

// ---- Dizziness and no move ------------------------------------------------------------------

void HSActorDebuffDlr_Dizz::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    LoseControl(owner);
    S::RefreshEnemyPlan(owner);
}

void HSActorDebuffDlr_Dizz::DealHSOnEnd() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    ResumeMove(owner);
    S::RefreshEnemyPlan(owner);
}

void HSActorDebuffDlr_NoMove::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    owner->CanDoMove = false;
    if (auto* p = dynamic_cast<Player*>(owner)) p->RedetectWalkableAreaOnCardPlayST();
}

void HSActorDebuffDlr_NoMove::DealHSOnEnd() {
    if (Creature* owner = S::Owner(HS)) ResumeMove(owner);
}

void HSActorDebuffDlr_7StepsDizz::DealHSOnEnd() {
    Creature* owner = S::Owner(HS);
    HoldingStateMgr* m = S::ActMgr(owner);
    if (!m || !S::IsAlive(owner)) return;
    const int poisonTurns = HS->GetEffectValue();
    m->AddState(nullptr, "hs_actDebuff_dizzy", -1, S::RoundStep() == "FTRoundStepEnemyStep" ? 2 : 1);
    m->AddState(nullptr, "hs_actDebuff_poisoning", -1, poisonTurns);
}

// ---- Damage over time -----------------------------------------------------------------------

void HSActorDebuffDlr_Poison::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!dynamic_cast<Enemy*>(owner) || !RunQueries::HasThisLA("la_c3_firstPoisonMore")) return;
    const std::optional<int> more =
        RunQueries::LAHoldingIntParam("la_c3_firstPoisonMore");
    if (!more) return;
    HS->RuntimeCountdownInt = eng::AddSaturated(HS->RuntimeCountdownInt, *more);
    TellValueChanged(HS);
}

void HSActorDebuffDlr_Poison::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    S::StateHit(
        *HS, owner,
        S::Att(ForceBodyHalf(owner, HS->GetEffectValue()), EAttackAttribute::Poison, {EAttackTag::ArmorIgnore}));
}

void HSActorDebuffDlr_LegTorn::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || owner->IsFloating) return;
    S::StateHit(*HS, owner, S::Att(ForceBodyHalf(owner, HS->GetEffectValue()), EAttackAttribute::Bleed));
    S::Tip(owner, HS->GetKey());
    if (auto* p = dynamic_cast<Player*>(owner)) p->TakeWalkSnapshot();
}

void HSActorDebuffDlr_MindAttack::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    HoldingStateMgr* m = HS->BelongToMgr;
    if (!owner || !m) return;
    const int n = ExtParam ? ExtParam->IntParam : 0;
    if (HS->RuntimeCountdownInt < n) return;
    auto keep = Shared(HS);
    if (HS->RuntimeCountdownInt > n)
        HS->RuntimeCountdownInt -= n;
    else
        m->RemoveAllHSByKey(HS->GetKey());
    owner->DealOnActBuffDebuffChange(keep, HoldingStateMgr::EStateOp::ValueChanged);
    const std::string& text = ExtParam ? ExtParam->StrParam : std::string();
    int dmg = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dmg);
    if (ec != std::errc() || end != text.data() + text.size()) {
        eng::Log::Warning("HSActorDebuffDlr_MindAttack: damage is not a whole number: \"" + text + "\"");
        dmg = 0;
    }
    if (dmg <= 0) return;
    S::StateHit(*HS, owner, S::Att(dmg, EAttackAttribute::Force));
    S::Tip(owner, HS->GetKey(), 1.6f);
    S::Sound("ActorSounds/MindKiller/DebuffEff", false);
}

void HSActorDebuffDlr_DmgIfAttacked::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || !owner->RoundThatAttRun.count(S::RoundNum())) return;
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(owner);
    auto& g = *rec->TriggerAndEffects.front();
    g.EffectFrom = EEffectFrom::BuffDebuff;
    g.EffList.push_back(S::Att(HS->GetEffectValue(), EAttackAttribute::Force));
    rec->KeyTag = HS->GetKey();
    rec->SpriteTag = HS->GetIconPath();
    owner->RecordActEffToRcvThisFrame(rec);
}

void HSActorDebuffDlr_CountdownDeath::DealHSOnEnd() {
    if (Creature* owner = S::Owner(HS)) owner->Die();
}

// ---- Marks ----------------------------------------------------------------------------------

int HSActorDebuffDlr_IndMark::GetDamage() const {
    const int cd = HS->RuntimeCountdownInt;
    int dmg = cd + 5;
    if (Player* p = S::FightPlayer())
        if (HoldingStateMgr* ab = S::AbilityMgr(p))
            if (auto per = ab->GetHSByKey("hs_c2B_ab_indMarkDmgPerStack")) dmg += cd * per->GetEffectValue();
    return dmg;
}

bool HSActorDebuffDlr_IndMark::TryToTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return false;
    if (auto* e = dynamic_cast<Enemy*>(owner); e && e->IsHidingSomewhere) return false;
    Player* player = S::FightPlayer();
    int radius = 3;
    if (player)
        if (HoldingStateMgr* ab = S::AbilityMgr(player))
            if (auto dist = ab->GetHSByKey("hs_c2B_ab_indMarkDist")) radius = dist->GetEffectValue() + 3;
    auto inZone = [&](::Crdnt c) {
        return c != owner->Crdnt && GridMapUtils::GetBlockCntDistance(c, owner->Crdnt) <= radius;
    };
    bool goesOff = S::IsAlive(player) && inZone(player->Crdnt);
    if (!goesOff) {
        FightContext* stage = FightContext::Current();
        if (stage)
            for (Enemy* e : stage->GetAllEnemies(true))
                if (e && e != owner && !e->IsHidingSomewhere && inZone(e->Crdnt) && Holds(S::ActMgr(e), HS->GetKey())) {
                    goesOff = true;
                    break;
                }
    }
    if (!goesOff) return false;
    int dmg = HS->GetEffectValue();
    if (player && GridMapUtils::GetBlockCntDistance(player->Crdnt, owner->Crdnt) == 1) {
        const std::optional<int> more =
            RunQueries::LAHoldingIntParam("la_c2B_moreIndMarkDmgNearP");
        if (more) {
            dmg += *more;
            S::PlayLAEffectAnim("la_c2B_moreIndMarkDmgNearP");
        }
    }
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(HS->OFTGiver.Get());
    auto& g = *rec->TriggerAndEffects.front();
    g.EffectFrom = EEffectFrom::BuffDebuff;
    g.EffList.push_back(S::Att(dmg, EAttackAttribute::Lightning));
    owner->RecordActEffToRcvThisFrame(rec);
    S::Sound("AttMoveSounds/MagicLightning", true);
    S::Tip(owner, HS->GetKey());
    return true;
}

void HSActorDebuffDlr_IndMark::DealHSOnEnable() {
    if (Creature* owner = S::Owner(HS)) S::Body(owner, "IndMark", true);
    DealHSAfterCountdownChange();
}

void HSActorDebuffDlr_IndMark::DealHSAfterCountdownChange() { HS->RuntimeEffectValue = GetDamage(); }

void HSActorDebuffDlr_IndMark::DealHSOnEnd() {
    if (Creature* owner = S::Owner(HS)) S::Body(owner, "IndMark", false);
}

void HSActorDebuffDlr_TrapHitMark::DealHSOnHSStacked() {
    // The manager deals the countdown change of a stacking right after this.
    if (HS->GetEffectValue() > 5) S::UnlockAchievement("ACH_TRCKSTR_HITMARK6");
}

void HSActorDebuffDlr_TrapHitMark::DealHSAfterCountdownChange() {
    if (!RunQueries::HasThisLA("la_c3_comboMarkExistLong")) return;
    HS->RuntimeCountdownInt += 1;
    TellValueChanged(HS);
}

// ---- Time bombs -----------------------------------------------------------------------------

namespace {
int BombDamage(const HoldingState* hs) {
    const int v = hs->GetEffectValue();
    if (!RunQueries::HasThisLA("la_c3_hitMarkEffToTBAndHZ")) return v;
    HoldingStateMgr* m = S::ActMgr(S::Owner(hs));
    auto mark = m ? m->GetHSByKey("hs_actDebuff_trapHitMark") : nullptr;
    if (!mark) return v;
    return v + RoundUtil::HalfToEven(static_cast<float>(mark->GetEffectValue()) * 0.5f * static_cast<float>(v));
}

void ApplyBombTrapHitMark(OnFloorThing* thing, const char* log) {
    auto* c = dynamic_cast<Creature*>(thing);
    if (!c || dynamic_cast<Player*>(c) || RunQueries::CharactorCategoryKey() != "Trickster") return;
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(nullptr);
    auto& g = *rec->TriggerAndEffects.front();
    g.EffectFrom = EEffectFrom::Trap;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_trapHitMark", 2, 1};
    g.EffList.push_back(eff);
    c->RecordActEffToRcvThisFrame(rec);
    eng::Log::Info(std::string(log) + CrdntText(c->Crdnt));
}

void Explode(HoldingState* hs, bool fireOnBlackSand, int dmg, const char* log) {
    Creature* owner = S::Owner(hs);
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!owner || !map) return;
    Player* player = S::FightPlayer();
    S::Sound("AttMoveSounds/Explosion", false);
    auto cells = GridMapUtils::GetNB8Grid(owner->Crdnt, true);
    std::stable_sort(cells.begin(), cells.end(),
                     [](::Crdnt a, ::Crdnt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (::Crdnt cell : cells) {
        if (!GridMapUtils::IsInMap(cell)) continue;
        S::Pooled("Prefabs/FXEffectInStage/TimebombExp", cell);
        if (fireOnBlackSand && dynamic_cast<BlackSandFloorTile*>(map->GetFloorGOByCrdnt(cell)))
            S::RunEnemyCard("ec_emptyFire", nullptr, cell, cell, nullptr, true);
        if (player && player->Crdnt == cell) continue;
        auto* hit = map->GetOnFloorThingTypeHere<OFTCanBeHit>(cell);
        if (auto* c = dynamic_cast<Creature*>(hit)) {
            auto rec = CreatureToReceiveActEffect::CreateEmptyRec(player);
            auto& g = *rec->TriggerAndEffects.front();
            g.EffectFrom = EEffectFrom::BuffDebuff;
            auto eff = std::make_shared<EffectsUtilToActor>();
            eff->AttPreview.emplace();
            eff->AttPreview->DamageConstVal = dmg;
            g.EffList.push_back(eff);
            c->RecordActEffToRcvThisFrame(rec);
            ApplyBombTrapHitMark(c, log);
        } else if (auto* box = dynamic_cast<OFTContainer*>(hit)) {
            box->Die();
        }
    }
}

constexpr const char* kBombLog = "定时炸弹附加命中标记@";
constexpr const char* kBombPlusLog = "定时炸弹Plus附加命中标记@";
}  // namespace

template <bool Plus>
int HSTimebombDealer<Plus>::GetDamage() const {
    return BombDamage(HS);
}

template <bool Plus>
void HSTimebombDealer<Plus>::TryToApplyTrapHitMark(OnFloorThing* thing) const {
    ApplyBombTrapHitMark(thing, Plus ? kBombPlusLog : kBombLog);
}

template <bool Plus>
void HSTimebombDealer<Plus>::DealHSAfterCountdownChange() {
    S::Sound("BuffDebuff/Clock", false);
    HS->RuntimeEffectValue += Plus ? 6 : 5;
}

template <bool Plus>
void HSTimebombDealer<Plus>::RunExplosion() {
    if (hasExplosed) return;
    hasExplosed = true;
    Explode(HS, !Plus, GetDamage(), Plus ? kBombPlusLog : kBombLog);
}

template class HSTimebombDealer<false>;
template class HSTimebombDealer<true>;

// ---- Card penalties -------------------------------------------------------------------------

void HSActorDebuffDlr_LessDef::MakeEffects(bool enable) {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    const std::string key = "HSActorDebuffDlr_LessDef";
    const int percent = -HS->GetEffectValue();
    S::ForEachCardEffect(owner, [&](EffectsUtilToActor& eff) {
        auto& p = eff.PropChangePreview;
        if (!p || p->Prop != EActorProp::DefenseVal || p->ConstVal <= 0) return;
        if (enable) {
            auto add = std::make_shared<RuntimePropChngAdditions>();
            add->SourceKey = key;
            add->PercentAddition = percent;
            p->AddOrRefreshRuntimeAddtion(add);
        } else {
            p->RemoveRuntimeAddition(key);
        }
    });
    S::RefreshCardsOrPlan(owner);
}

void HSActorDebuffDlr_Weak::MakeEffects(bool enable) {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    const std::string key = HS->GetKey();
    const int percent = HS->GetEffectValue();
    S::ForEachCardEffect(owner, [&](EffectsUtilToActor& eff) {
        auto& a = eff.AttPreview;
        if (!a || (a->DamageConstVal <= 0 && a->RndConstDmgBeforeUse.x <= 0)) return;
        if (enable) {
            auto add = std::make_shared<RuntimeAttEffAdditions>();
            add->SourceKey = key;
            add->DmgPercentAddition = percent;
            a->AddOrRefreshRuntimeAddtion(add);
        } else {
            a->RemoveRuntimeAddition(key);
        }
    });
    S::RefreshCardsOrPlan(owner);
}

void HSActorDebuffDlr_HidePlan::DealHSOnEnable() {
    HSDisplays::Get().HideEnemyPlans(true);
}

void HSActorDebuffDlr_HidePlan::DealHSOnEnd() {
    HSDisplays::Get().HideEnemyPlans(false);
}

void HSActorDebuffDlr_HatredMark::DealHSOnEnd() {
    if (auto* p = dynamic_cast<Player*>(HS->OFTGiver.Get())) p->NTFHatredMarkEnd();
}

// ---- Forced moves, vines --------------------------------------------------------------------

void HSActorDebuffDlr_Intimidate::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    OnFloorThing* giver = HS->OFTGiver.Get();
    if (!owner || !giver || !owner->ActSeriesMgr) return;
    auto walkable = owner->GetAllWalkablePos(owner->Crdnt, HS->GetEffectValue(), nullptr, nullptr, nullptr);
    const CreatureMoveTargetPosInfo* best = nullptr;
    int bestDist = -1;
    for (auto& pos : walkable) {
        const int d = GridMapUtils::GetBlockCntDistance(pos.Crdnt, giver->Crdnt);
        if (d > bestDist) {
            bestDist = d;
            best = &pos;
        }
    }
    if (!best) return;
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    p->PathNodes = best->PathSteps;
    p->OneTileMoveDuration = owner->WalkTileDuration * 0.6f;
    // The giver runs the move, as every series given by another thing does.
    owner->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MoveAlongPath>(p), giver, nullptr);
}

void HSActorDebuffDlr_Entangled::DealHSOnEnd() {
    Player* player = S::FightPlayer();
    if (S::IsAlive(player) && S::ActMgr(player)) HSHand::Get().FreeVineEntangledCards();
}

// ---- Dark erosion and knives ----------------------------------------------------------------

namespace {
// A fresh copy of a player card; none (one log line) when the loader lacks it.
std::shared_ptr<CardV3Define> FreshCard(const std::string& key) {
    auto loader = GameAPPGlobal::CardV3Loader;
    // The loader's lookup throws on a missing key: ask for it only when it is there.
    if (!loader || !loader->Dict.count(key) || !loader->Dict.at(key)) {
        eng::Log::Warning("holding-state dealer: card not found: " + key);
        return nullptr;
    }
    return loader->GetCardDefineByKey(key, true);
}

bool IsTricksterPlayer(Creature* c) {
    auto* p = dynamic_cast<Player*>(c);
    return p && p->TricksterCtrl;
}

void DropKnives(HoldingState* hs, const char* path, bool upgradable, const char* log) {
    Creature* owner = S::Owner(hs);
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!owner || !map || !FightContext::Current()) return;
    for (int i = 0; i < hs->GetEffectValue(); ++i) {
        OnFloorThing* pickable =
            HSFloorThings::Get().TakePickableFromPool(path);
        if (!pickable) continue;
        std::shared_ptr<CardV3Define> knife;
        auto& hitBy = owner->CardsThatHitMeRecList;
        for (auto it = hitBy.begin(); it != hitBy.end(); ++it)
            if (*it && (*it)->Base.LocNameKey == "pc_c1_throwingKnife" &&
                CardBackpackV3::CanUpgrade(it->get()) == upgradable) {
                knife = *it;
                hitBy.erase(it);
                if (FightDeck* deck = FightDeck::Current(); deck && knife) deck->TakeOutOfPiles(knife);
                if (FightContext* stage = FightContext::Current()) stage->RefreshAllCardStackAmt();
                eng::Log::Info(log);
                break;
            }
        HSFloorThings::Get().SetPickableCard(pickable, knife);
        map->AddOnFloorThing(owner->Crdnt, pickable);
        map->RefreshOnFloorThingsPos(owner->Crdnt);
        pickable->RefreshOnPlayStart();
    }
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    if (Player* p = S::FightPlayer()) p->RedetectWalkableAreaOnCardPlayST();
}
}  // namespace

void HSActorDebuffDlr_DarkErosion::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    const int cd = HS->RuntimeCountdownInt;
    if (cd < 3) {
        auto rec = CreatureToReceiveActEffect::CreateEmptyRec(owner);
        rec->KeyTag = HS->GetKey();
        rec->SpriteTag = HS->GetIconPath();
        rec->TriggerAndEffects.front()->EffList.push_back(S::StateToHold("hs_actDebuff_darkErosion", 1, -1));
        owner->RecordActEffToRcvThisFrame(rec);
        S::Body(owner, "OnDarkErosionDebuffTrigger", true);
        return;
    }
    const std::string power = IsTricksterPlayer(owner) ? "pc_x_darkPowerTrickster" : "pc_x_darkPower";
    const std::string byIdx[3] = {"pc_x_darkAtt", "pc_x_darkDef", power};
    std::vector<std::string> keys(byIdx, byIdx + 3);
    for (int i = 0; i < cd - 3; ++i) keys.push_back(byIdx[RandomUtil::RandomIdx(3, false)]);
    std::vector<std::shared_ptr<CardV3Define>> cards;
    for (auto& key : keys)
        if (auto card = FreshCard(key)) cards.push_back(card);
    // The cards join the draw pile at once, then show flying there from the owner's cell.
    if (FightDeck* deck = FightDeck::Current())
        for (const auto& c : cards)
            if (c) deck->ToDrawList.push_back(c);
    HSHand::Get().ShowCardsFlyToDrawPile(cards, owner->Crdnt);
    if (FightContext* stage = FightContext::Current()) stage->RefreshAllCardStackAmt();
    auto keep = Shared(HS);
    if (HoldingStateMgr* m = S::ActMgr(owner)) m->RemoveAllHSByKey(HS->GetKey());
}

void HSActorDebuffDlr_StabbedThrowingKnife::DealHSOnTrigger() {
    DropKnives(HS, "Prefabs/OFTPickable/PickableThrowingKnife", true, "掉落飞刀");
}

void HSActorDebuffDlr_StabbedThrowingKnife2::DealHSOnTrigger() {
    DropKnives(HS, "Prefabs/OFTPickable/PickableThrowingKnife2", false, "掉落飞刀plus");
}

// ---- Deterrence, hand costs -----------------------------------------------------------------

namespace {
bool LivingCreature(Creature* c) { return c && !c->HasDead() && !c->IsDestroying(); }

::Crdnt Step(::Crdnt from, EAxisDirection dir) {
    switch (dir) {
    case EAxisDirection::X_Positive: return {from.x + 1, from.y};
    case EAxisDirection::X_Negative: return {from.x - 1, from.y};
    case EAxisDirection::Y_Positive: return {from.x, from.y + 1};
    case EAxisDirection::Y_Negative: return {from.x, from.y - 1};
    }
    return from;
}
}  // namespace

void HSActorDebuffDlr_Deterrent::RandomDirection() {
    if (dirTip) dirTip->RandomDirection();
}

void HSActorDebuffDlr_Deterrent::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!LivingCreature(owner)) return;
    S::Body(owner, "Deterrent", true, EBodyPos::Head);
    eng::GameObject* go = GameObjectUtil::LoadAndInstantiateActiveGO("Prefabs/PlayerDirTip", owner->gameObject());
    if (!go) go = eng::GameObject::Create("PlayerDirTip", owner->gameObject());
    PlayerDirTip* tip = go->GetComponent<PlayerDirTip>();
    dirTip = tip ? tip : go->AddComponent<PlayerDirTip>();
    RandomDirection();
}

void HSActorDebuffDlr_Deterrent::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!LivingCreature(owner) || !dirTip || !map || !owner->ActMgr) return;
    const ::Crdnt to = Step(owner->Crdnt, dirTip->Dir);
    if (!GridMapUtils::IsInMap(to) || !map->CanStepInto(to)) return;
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::ChessWalk;
    p.ToGoCrdnt = to;
    p.MoveDuration = owner->WalkTileDuration;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = true;
    p.ShouldPlayBodyMoveSound = false;
    p.IsForceRefreshToMove = true;
    p.ShouldResetSRParentPos = false;
    std::weak_ptr<HoldingState> weak = Shared(HS);
    owner->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), nullptr, [weak] {
        if (auto* d = dynamic_cast<HSActorDebuffDlr_Deterrent*>(S::HeldDealer(weak))) d->RandomDirection();
    });
}

void HSActorDebuffDlr_Deterrent::DealHSOnEnd() {
    Creature* owner = S::Owner(HS);
    if (!LivingCreature(owner)) return;
    S::Body(owner, "Deterrent", false);
    if (dirTip) eng::Destroy(dirTip->gameObject());
    dirTip = nullptr;
}

void HSActorDebuffDlr_RandomHandCardAP::DealHSOnTrigger() {
    HSFight::Get().RunCardPlayExtraDealer("CardPlayEXDlr_RedestriHandCardAPCost", "1", S::Owner(HS));
}
