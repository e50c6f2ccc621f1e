/*
 * Runs a star from its appearance to its end. It reaches its cell by PopToFloor or
 * StandJustAtCrdnt, and both finish in OnPopEnd, which deals the landing damage, starts the
 * floating and frees the held cell. RefreshOnPlayStart sets the round counter and may make the
 * star ultra, and CountdownAndDestroy lowers that counter until the star goes. Every tween started
 * here has the star as its target, so OnDestroy can end them together.
 */
#include "game/floor_things/OFTStar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/cards/CardTileEffects.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"

namespace {
constexpr const char* kStarGroup = "Star";

Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

void Unlock(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}
}  // namespace

// Resets the counter from StayRound, so rounds added before this call are lost. With StayRound 1
// and "hs_c1_ab_starStay" held, the star starts at 2 and goes at the second countdown.
void OFTStar::RefreshOnPlayStart() {
    hasInitOnPlayStart = true;
    MapFeedbackHooks::SharedSound("Misc/Star/Popup");
    runtimeStayRound = StayRound;
    if (Player* player = StagePlayer()) {
        if (player->AbilityHSMgr && player->AbilityHSMgr->IsHoldingThisState("hs_c1_ab_starStay")) ++runtimeStayRound;
        if (player->StarshieldCtrl) player->StarshieldCtrl->AddStarProduceStat();
    }
    if (SAnim) SAnim->PlayAnimByName("Normal", false);
    StageCtrl* stage = StageCtrl::Current();
    // The roll is open while the stage has counted 0, 1 or 2 ultra stars, so it can bring the
    // third but not a fourth.
    if (stage && RunQueries::HasThisLA("la_c1B_luckyStar") && stage->Stat.UltraStarAmt <= 2)
        if (const std::optional<int> percent = RunQueries::LAHoldingIntParam("la_c1B_luckyStar");
            percent && RandomUtil::RandomPercent(*percent))
            ChangeToUltraStar();
    if (Map64Ctrl* map = Map()) {
        // This star may or may not be on the grid yet, so it is added only when the list lacks it.
        // Five others and this one make 6, which passes the limit of 5.
        auto stars = map->GetAllOnMapByType<OFTStar>();
        const bool counted = std::find(stars.begin(), stars.end(), this) != stars.end();
        if (static_cast<int>(stars.size()) + (counted ? 0 : 1) > 5) Unlock("ACH_6STARS");
    }
}

void OFTStar::ChangeToUltraStar() {
    if (doNotChangeToUltra) return;
    isUltraStar = true;
    if (SAnim) SAnim->PlayAnimByName("Ultra", false);
    if (StageCtrl* stage = StageCtrl::Current()) stage->Stat.UltraStarAmt += 1;
    NameKey = "starLightUltra";
    DescKey = "starLightUltra_desc";
}

void OFTStar::PopToFloor(::Crdnt startCrdnt, ::Crdnt endCrdnt) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = Map();
    if (!stage || !map) return;
    endAtCrdnt = endCrdnt;
    // Holds the landing cell before the flight begins; OnPopEnd releases it.
    stage->RecordGroupToGoPosHold(kStarGroup, endCrdnt);
    eng::Log::Info(name() + " pops from " + OFTTrap::CellText(startCrdnt) + " to " + OFTTrap::CellText(endCrdnt));
    map->AddOnFloorThing(endCrdnt, this);
    const eng::Vec2 from = map->GetPosOnTile(startCrdnt, false);
    const eng::Vec2 to = map->GetPosOnTile(endCrdnt, false);
    transform().SetPosition(from);
    // With 0.25 per unit a pop over 3 units takes 0.75 s, and one shorter than 1 unit still takes
    // 0.25 s.
    const float duration = std::max(PopDurationPerDist, (to - from).Length() * PopDurationPerDist);
    eng::Ref<OFTStar> self(this);
    eng::Tweens::DOMove(gameObject(), to, duration)->SetTarget(this)->OnComplete([self] {
        if (self) self->OnPopEnd();
    });
    if (eng::GameObject* node = SpriteNode()) {
        const float baseY = node->transform().localPosition().y;
        // Up and down take duration / 2.1 each, about 95% of the flight. The picture is thus back
        // at baseY before OnPopEnd starts the floating, which takes the current height as its
        // base.
        auto* hop = eng::Tweens::NewSequence();
        hop->Append(eng::Tweens::DOLocalMoveY(node, PopYOffset, duration / 2.1f));
        hop->Append(eng::Tweens::DOLocalMoveY(node, baseY, duration / 2.1f));
        hop->SetTarget(this);
        node->transform().SetLocalRotation(static_cast<float>(RandomUtil::RangeInclude(-200, -160)));
        eng::Tweens::DOLocalRotate(node, 0, duration)->SetTarget(this);
    }
    // The tween changes nothing and serves as a timer: after two thirds of the flight, 0.5 s of
    // 0.75 s, the things on the landing cell are arranged again. The star may have left the grid
    // by then, hence the check.
    eng::Tweens::To([] { return 0.f; }, [](float) {}, 1, duration / 1.5f)->SetTarget(this)->OnComplete([self] {
        if (self && self->OnGrid) self->OnGrid->RefreshOnFloorThingsPos(self->Crdnt);
    });
}

void OFTStar::StandJustAtCrdnt(::Crdnt crdnt) {
    Map64Ctrl* map = Map();
    if (!map) return;
    endAtCrdnt = crdnt;
    map->AddOnFloorThing(crdnt, this);
    map->RefreshOnFloorThingsPos(crdnt);
    OnPopEnd();
}

// With the landing artifact, a visible enemy on the cell takes the damage, and only such a hit
// also runs "LET_PopStar" on that cell.
void OFTStar::OnPopEnd() {
    Map64Ctrl* map = Map();
    if (map && RunQueries::HasThisLA("la_starLandingDmgAndNew")) {
        Enemy* e = map->GetOnFloorThingTypeHere<Enemy>(Crdnt);
        if (e && !e->IsHidingSomewhere) {
            AttEffPreview att = OFTTrap::Damage(RunQueries::LAHoldingIntParam("la_starLandingDmgAndNew").value_or(0),
                                                EAttackAttribute::Force);
            att.TagList.push_back(EAttackTag::Star);
            OFTTrap::SendRecord(this, e, EEffectFrom::LegendArtifact, att, std::nullopt);
            CommClassWith3TypesParamConf conf;
            conf.ClassName = "LET_PopStar";
            conf.Param.IntParam = 1;
            CardTileEffects::Get().RunTileEffect(conf, this, Crdnt);
        }
    }
    StartStarFloating();
    // Uses endAtCrdnt, the cell the hold was recorded for, and not the star's present cell.
    if (StageCtrl* stage = StageCtrl::Current()) stage->RmvGroupToGoPosHold(kStarGroup, endAtCrdnt);
}

// Swings between the current height and 0.06 above it without end, so it must not start while the
// hop is still moving the picture.
void OFTStar::StartStarFloating() {
    eng::GameObject* node = SpriteNode();
    if (!node) return;
    const float y = node->transform().localPosition().y;
    eng::Tweens::DOLocalMoveY(node, y + 0.06f, 0.8f)->SetLoops(-1, eng::LoopType::Yoyo)->SetTarget(this);
}

void OFTStar::RefreshOnMyTurnStart() {
    OnFloorThing::RefreshOnMyTurnStart();
    CountdownAndDestroy();
}

void OFTStar::CountdownAndDestroy() {
    --runtimeStayRound;
    if (runtimeStayRound <= 0) DestroyMe();
}

void OFTStar::OnBeTrampled(OnFloorThing* oft) {
    if (auto* e = dynamic_cast<Enemy*>(oft)) CheckAndSpike(e);
}

void OFTStar::OnBeTrampledLeave(OnFloorThing* oft) {
    if (auto* e = dynamic_cast<Enemy*>(oft)) CheckAndSpike(e);
}

// The damage is the player's current strike-back value; without that state, or at 0 or less,
// nothing happens. Entering and leaving both come here, so an enemy crossing the cell is hit
// twice.
void OFTStar::CheckAndSpike(Enemy* e) {
    Player* player = StagePlayer();
    if (!e || !player || !RunQueries::HasThisLA("la_spikeStar") || !player->ActBuffDebuffHSMgr) return;
    auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack");
    if (!hs || hs->GetEffectValue() <= 0) return;
    AttEffPreview att = OFTTrap::Damage(hs->GetEffectValue());
    att.TagList.push_back(EAttackTag::Star);
    OFTTrap::SendRecord(this, e, EEffectFrom::LegendArtifact, att, std::nullopt);
}

void OFTStar::OnDestroy() {
    eng::Tweens::Kill(this);
    OnFloorThing::OnDestroy();
}
