/*
 * Runs a spirit that walks toward the nearest enemy, strikes the one on its cell and is used up by
 * the strike. A turn start sets moveCount, and MoveOneStep spends it one step at a time, each
 * finished move calling it again. Starting, changing cell, being trampled and ending the walk all
 * lead to CheckRun, which either marks an enemy as target or tries to merge with spirits on the
 * cell. The strike itself is left to Update, where a stage tag spaces out strikes on the same
 * enemy.
 */
#include "game/floor_things/OFTLightningSpirit.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
constexpr const char* kIndMark = "hs_actDebuff_inductiveMarking";
constexpr const char* kTxtPath = "DmgNode/TxtDamageVal";

bool InFight() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && !stage->HasStageEnd() && stage->MapCtrl;
}

std::string CellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

OFTLightningSpirit* OFTLightningSpirit::PlantAt(::Crdnt at, int damage, bool showName) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return nullptr;
    auto* ls = PoolFactory::Instance()->Spawn<OFTLightningSpirit>(kTemplatePath, stage->OnFloorThingRuntimeParent.Get());
    if (!ls) {
        eng::Log::Warning(std::string("lightning spirit: no spirit at ") + kTemplatePath);
        return nullptr;
    }
    // Zero or a negative damage keeps the value the template gave.
    if (damage > 0) ls->Damage = damage;
    map->AddOnFloorThing(at, ls);
    map->RefreshOnFloorThingsPos(at);
    // Must follow AddOnFloorThing, since CheckRun searches the spirit's cell. A spirit planted on
    // an enemy targets it at once, and one planted on others may merge, so the returned spirit can
    // already be on its way out.
    ls->RefreshOnPlayStart();
    if (showName)
        MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate("oft_lightningSpirit"),
                                         ls->transform().position());
    return ls;
}

void OFTLightningSpirit::RefreshOnPlayStart() {
    if (IsDestroying()) return;
    OnFloorThing::RefreshOnPlayStart();
    CheckRun();
    RefreshDamageDisp();
}

void OFTLightningSpirit::RefreshDamageDisp() {
    if (!TxtDamageVal) TxtDamageVal = gameObject()->FindComponent<eng::TextMesh>(kTxtPath);
    if (TxtDamageVal) TxtDamageVal->text = std::to_string(Damage);
    // 30 is not enough, 31 is. Merging refreshes the text too, so damage gained by eating counts.
    if (Damage > 30) HSDealerSteps::UnlockAchievement("ACH_LS_DMG_OV30");
}

void OFTLightningSpirit::RefreshOnMyTurnStart() {
    OnFloorThing::RefreshOnMyTurnStart();
    // The pause lasts one turn start: the flag clears itself, and isLA_chargeLS_Eff is left as it
    // was.
    if (PauseMoveThisTurn) {
        PauseMoveThisTurn = false;
        return;
    }
    moveCount = GetMoveStepAmount();
    MoveOneStep();
    // Cleared after the step count was taken. MoveOneStep has only started the first step by now;
    // the rest follow from callbacks.
    isLA_chargeLS_Eff = false;
}

void OFTLightningSpirit::SetMoveCountAndStartMove(int mc) {
    // Replaces the steps still left; it does not add to them.
    moveCount = mc;
    MoveOneStep();
}

void OFTLightningSpirit::OnStandPosChanged(::Crdnt from) {
    OnFloorThing::OnStandPosChanged(from);
    // Cells passed on the way are checked too, not just the last one.
    CheckRun();
}

void OFTLightningSpirit::OnBeTrampled(OnFloorThing* thing) {
    OnFloorThing::OnBeTrampled(thing);
    eng::Log::Info(name() + " trampled by " + (thing ? thing->name() : std::string("nothing")));
    CheckRun();
}

void OFTLightningSpirit::CheckRun() {
    if (!InFight() || Busy() || IsDestroying()) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    Enemy* e = map ? map->GetOnFloorThingTypeHere<Enemy>(Crdnt) : nullptr;
    // A dead or hidden enemy counts as an empty cell, so the spirit may merge there.
    if (!e || e->HasDead() || e->IsHidingSomewhere) {
        CheckAndMerge();
        return;
    }
    // Marks the target only; Update makes the strike, in a later call.
    State = EState::HittingEnemy;
    checkEnemy = e;
}

void OFTLightningSpirit::MoveOneStep() {
    StageCtrl* stage = StageCtrl::Current();
    if (moveCount > 0 && stage && ActMgr && !IsDestroying()) {
        --moveCount;
        Enemy* target = nullptr;
        // The target is chosen anew at each step. The strict comparison keeps the first enemy
        // found on equal distance.
        int best = 999;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            // Immortal enemies are not chased, yet CheckRun still targets one that shares the
            // cell.
            if (e->IsImmortal || e->IsHidingSomewhere) continue;
            const int d = GridMapUtils::GetBlockCntDistance(e->Crdnt, Crdnt);
            if (d < best) {
                best = d;
                target = e;
            }
        }
        if (target) {
            std::optional<::Crdnt> next;
            int nearest = 999;
            // Takes the neighbour closest to the target, the first one on a tie, without looking
            // at what stands there. From (2, 2) toward (5, 2) that is (3, 2).
            for (::Crdnt c : GridMapUtils::GetNB4Grid(Crdnt, false)) {
                const int d = GridMapUtils::GetBlockCntDistance(c, target->Crdnt);
                if (d < nearest) {
                    nearest = d;
                    next = c;
                }
            }
            if (next) {
                AAMoveTo::ParamsDefine move;
                move.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::None;
                move.ToGoCrdnt = *next;
                // Between 0.4 and 0.6 seconds: a draw of 50 gives 0.45. Spirits that start
                // together thus seldom land together.
                move.MoveDuration = 0.4f + static_cast<float>(RandomUtil::RangeInclude(0, 200)) / 1000.f;
                move.ShouldCostStepPoint = false;
                move.ShouldFacingMoveDir = false;
                move.ShouldPlayBodyMoveSound = false;
                move.ShouldTakeSnapshotOnEnd = false;
                move.IsForceRefreshToMove = false;
                eng::Log::Info(name() + " moves " + CellText(Crdnt) + " -> " + CellText(*next));
                // The spirit may be eaten or removed during the move, so the callback goes on only
                // if it still exists.
                eng::Ref<OFTLightningSpirit> self(this);
                ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), this, [self] {
                    if (self) self->MoveOneStep();
                });
                return;
            }
        }
    }
    // Reached when no step was started: no steps left, no target or no stage. A started step
    // returns above and comes back through its callback.
    CheckRun();
}

void OFTLightningSpirit::CheckAndMerge() {
    if (IsDestroying()) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    std::vector<OFTLightningSpirit*> here = map->GetAllOnFloorThingTypeHere<OFTLightningSpirit>(Crdnt);
    // Eating destroys spirits while the loop runs, so it walks over checked references and stops
    // once this spirit is itself being destroyed.
    std::vector<eng::Ref<OFTLightningSpirit>> refs(here.begin(), here.end());
    for (auto it = refs.rbegin(); it != refs.rend() && !IsDestroying(); ++it) {
        OFTLightningSpirit* other = it->Get();
        if (!other || other == this || other->IsDestroying()) continue;
        // The higher level eats; on equal levels this spirit eats the other.
        if (Level < other->Level)
            other->CheckAndEat(this);
        else
            CheckAndEat(other);
    }
}

void OFTLightningSpirit::CheckAndEat(OFTLightningSpirit* toEatOne) {
    if (!toEatOne || toEatOne == this || toEatOne->IsDestroying()) return;
    if (Busy() || toEatOne->Busy()) return;
    // A spirit on its way to another cell is left alone, while one moving to this cell may be
    // eaten.
    if (toEatOne->ActMgr)
        if (auto act = std::dynamic_pointer_cast<AAMoveTo>(toEatOne->ActMgr->GetOneRunningAct("AAMoveTo")))
            if (act->GetParam() && act->GetParam()->ToGoCrdnt != Crdnt) {
                eng::Log::Info(name() + " cannot eat " + toEatOne->name() + " moving elsewhere");
                return;
            }
    // Only the damage carries over: 5 eating 4 becomes 9, and Level stays.
    Damage += toEatOne->Damage;
    RefreshDamageDisp();
    MapFeedbackHooks::TextTip(eng::Localization::Translate("tip_merged"), toEatOne->transform().position());
    toEatOne->DestroyMe();
}

void OFTLightningSpirit::Update() {
    OnFloorThing::Update();
    if (State != EState::HittingEnemy || IsDestroying()) return;
    Enemy* e = checkEnemy.Get();
    if (!e || e->HasDead()) {
        eng::Log::Info(name() + ": its enemy is gone before the strike");
        checkEnemy = nullptr;
        // Reset before CheckRun, so the spirit looks at its cell afresh: another enemy there
        // becomes the target, otherwise it tries to merge.
        State = EState::None;
        CheckRun();
        return;
    }
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    // The tag names the enemy, not the spirit, so of several spirits on one enemy a single one
    // strikes per DelayCheckEnemyDeath. If it dies in between, the others take the branch above
    // and are not wasted. Enemies of the same name share the lock.
    const std::string tag = "LightningSpirit hit " + e->name();
    if (stage->IsTheTagLocked(tag)) return;
    stage->SetTheTagLocked(tag, true);
    stage->DelayToUnlockTag(tag, DelayCheckEnemyDeath);
    RunHitEffect();
}

void OFTLightningSpirit::RunHitEffect() {
    Enemy* e = checkEnemy.Get();
    if (!e || e->HasDead() || IsDestroying()) return;
    eng::Log::Info(name() + " strikes " + e->name() + " for " + std::to_string(Damage));
    DealDamage();
}

void OFTLightningSpirit::DealDamage() {
    Enemy* e = checkEnemy.Get();
    if (!e || e->HasDead()) return;
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey("ec_lightning") : nullptr;
    if (!card) return;
    EffectsUtilToActor* eff = nullptr;
    if (!card->TriggerAndRunList.empty() && card->TriggerAndRunList.front() &&
        !card->TriggerAndRunList.front()->EffectsToActor.empty())
        eff = card->TriggerAndRunList.front()->EffectsToActor.front().get();
    if (eff && eff->AttPreview) {
        eff->AttPreview->DamageConstVal = Damage;
        // An enemy already holding the mark does not get it again. Otherwise the mark takes the
        // key and countdown of any state the effect had and keeps its other settings.
        if (RunQueries::HasThisLA("la_c2B_LSMakeIndMark") &&
            !(e->ActBuffDebuffHSMgr && e->ActBuffDebuffHSMgr->IsHoldingThisState(kIndMark))) {
            HoldingStatePreview mark = eff->BuffDebuffToHold.value_or(HoldingStatePreview{});
            mark.KeyName = kIndMark;
            mark.OvCountdownInt = 1;
            eff->BuffDebuffToHold = mark;
        }
        // The card is aimed at the spirit's cell, not at checkEnemy itself, and has no executor.
        HSDealerSteps::RunCard(card, nullptr, Crdnt, Crdnt, true);
    } else {
        eng::Log::Error("lightning spirit: \"ec_lightning\" has no first effect with an attack; no strike");
    }
    MapFeedbackHooks::SharedSound("AttMoveSounds/MagicLightning");
    // Leaving HittingEnemy stops Update from striking again while the spirit is being removed. It
    // is spent even when the card had no attack to run.
    State = EState::AttackedEnemy;
    DestroyMe();
}

void OFTLightningSpirit::DestroyMe() {
    // The text may not have been looked up yet if the spirit goes before its first display
    // refresh.
    if (!TxtDamageVal && gameObject()) TxtDamageVal = gameObject()->FindComponent<eng::TextMesh>(kTxtPath);
    // Hides the node holding the number, unless that is the spirit's own object, which would hide
    // the whole spirit.
    if (TxtDamageVal)
        if (eng::GameObject* p = TxtDamageVal->gameObject()->parent(); p && p != gameObject()) p->SetActive(false);
    OnFloorThing::DestroyMe();
}
