/*
 * Turns a string into a straight path and drives a thing along it, away from a source or toward
 * the giver. Parsing picks a direction, lays out the cells and fills param; without a direction or
 * cells, or for the protected player, it leaves param untouched. While the path runs, a blocked
 * step becomes an impact that can hurt both sides and then stops the series, and a drag can also
 * record damage after its steps. The damage derives from the hit previewed in ContextUtil, and
 * artifacts held in the run can raise it for things other than the player.
 */
#include "game/behaviour_series/AAS_MvAP_BeBlowAway.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTContainers.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnFloorThing.h"

namespace {
// A diagonal direction away from the source becomes one of its two axes by a fair coin.
EAxisDirection AwayFrom(Crdnt from, Crdnt to) {
    switch (GridMapUtils::GetRelDirection(from, to)) {
    case ECrossDirection::D1: return EAxisDirection::X_Positive;
    case ECrossDirection::D2: return EAxisDirection::Y_Negative;
    case ECrossDirection::D3: return EAxisDirection::X_Negative;
    case ECrossDirection::D4: return EAxisDirection::Y_Positive;
    case ECrossDirection::Z1: return RandomUtil::RandomBool() ? EAxisDirection::Y_Positive : EAxisDirection::X_Positive;
    case ECrossDirection::Z2: return RandomUtil::RandomBool() ? EAxisDirection::Y_Negative : EAxisDirection::X_Positive;
    case ECrossDirection::Z3: return RandomUtil::RandomBool() ? EAxisDirection::Y_Negative : EAxisDirection::X_Negative;
    case ECrossDirection::Z4: return RandomUtil::RandomBool() ? EAxisDirection::Y_Positive : EAxisDirection::X_Negative;
    }
    // Reached when the relation is none of the eight directions; the push then goes along
    // X_Positive.
    return EAxisDirection::X_Positive;
}

float Secs(const std::string& s) {
    // Unreadable, zero and negative times become 0.1, so a step's duration is above zero.
    const float v = ActParams::ReadFloat(s).value_or(0);
    return v > 0 ? v : 0.1f;
}

bool IsPlayer(const OnFloorThing* t) { return dynamic_cast<const Player*>(t) != nullptr; }
}  // namespace

bool AAS_MvAP_BeBlowAway::ShowsNoForcedMoveTip(OnFloorThing* exe) {
    // A null thing fails the player test first, so its transform is not touched below.
    if (!IsPlayer(exe) || !RunQueries::HasThisLA("la_noKnockBackOrDrag")) return false;
    MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate("la_noKnockBackOrDrag"), exe->transform().position(),
                                     eng::Color::White());
    RunQueries::PlayLAEffectAnim("la_noKnockBackOrDrag");
    return true;
}

void AAS_MvAP_BeBlowAway::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    OnFloorThing* exe = Executor.Get();
    if (!exe) return;
    const auto f = ActParams::Split(strParams);
    std::optional<EAxisDirection> dir;
    int len = 0;
    float secs = 0.1f;
    if (f.size() == 4 && f[0] == "BlowByTrap") {
        // An unreadable direction becomes 4, which lies outside 0 to 3, so dir stays unset and no
        // path is built.
        const int d = ActParams::ReadInt(f[3]).value_or(4);
        if (d >= 0 && d <= 3) dir = static_cast<EAxisDirection>(d);
        len = ActParams::ReadInt(f[1]).value_or(0);
        secs = Secs(f[2]);
    } else if (f.size() == 3 && f[0] == "PushByGiver") {
        // A thing that is its own giver has no direction to be pushed in and gets no path.
        if (Giver && Giver.Get() != exe) dir = AwayFrom(Giver->Crdnt, exe->Crdnt);
        len = ActParams::ReadInt(f[1]).value_or(0);
        secs = Secs(f[2]);
    } else if (f.size() == 3 && f[0] == "PushFromRlsPos") {
        if (ContextUtil && ContextUtil->ActReleasePreview)
            dir = AwayFrom(ContextUtil->ActReleasePreview->ReleaseAtCrdnt, exe->Crdnt);
        len = ActParams::ReadInt(f[1]).value_or(0);
        secs = Secs(f[2]);
    }
    std::vector<Crdnt> line;
    if (dir) line = GridMapUtils::GetCrdntsAlongALineOfCross(*dir, exe->Crdnt, len, false);
    // This runs before param is set, so the protected player gets no path from this parse. It also
    // runs before the test for an empty line, so the tip shows even when the string gave no path.
    if (ShowsNoForcedMoveTip(exe)) return;
    if (line.empty()) return;
    auto p = std::make_shared<ParamsDefine>();
    p->PathNodes = std::move(line);
    p->OneTileMoveDuration = secs;
    p->TakeSnapshotOnEnd = true;
    param = std::move(p);
}

// A non-player takes the full hit with la_moreBeBlowAwayEff; otherwise the share is 30 percent,
// rounded half to even and at least 1. With la_leastBeBlowAwayAtt a non-player's share is at least
// 10. A hit of 15 gives 4.5, so 4, or 10 with that artifact; a hit of 40 gives 12 either way.
int AAS_MvAP_BeBlowAway::GetImpactDmg(int totalDmg, OnFloorThing* executor) {
    const bool notPlayer = !IsPlayer(executor);
    int amt = RunQueries::HasThisLA("la_moreBeBlowAwayEff") && notPlayer
                  ? totalDmg
                  : RoundUtil::HalfToEven(static_cast<float>(totalDmg) * 30.0f / 100.0f);
    if (amt < 2) amt = 1;
    if (RunQueries::HasThisLA("la_leastBeBlowAwayAtt") && amt <= 9 && notPlayer) amt = 10;
    return amt;
}

int AAS_MvAP_BeBlowAway::TotalDmg() const {
    return ContextUtil && ContextUtil->DmgEffPreview ? ContextUtil->DmgEffPreview->DamageVal : 0;
}

// Hands the crash to AAImpactTo with both damage values already worked out by the caller. The
// callback holds only a weak pointer, so it does nothing if the series is freed or has ended by
// then.
void AAS_MvAP_BeBlowAway::RegisterImpact(Crdnt at, float duration, int dmgToMe, int dmgToObstacle) {
    OnFloorThing* exe = Executor.Get();
    if (!exe || !exe->ActMgr) {
        EndSeries();
        return;
    }
    AAImpactTo::ParamDefine p;
    p.ImpactToCrdnt = at;
    p.OnImpactObstacleDo = AAImpactTo::EOnImpactObstacleDoType::HitEachOther;
    p.IsProactive = false;
    p.MoveDuration = duration;
    p.DamageValToMe = dmgToMe;
    p.DamageValToObstacle = dmgToObstacle;
    p.OnImpactHitDo = [] {};
    // The rest of the path is dropped once the impact is over.
    std::weak_ptr<ActorActSeries> weak = weak_from_this();
    exe->ActMgr->RegisterAndRun(std::make_shared<AAImpactTo>(p), Giver.Get(), [weak] {
        if (auto self = weak.lock(); self && !self->hasEndSeries) self->StopSeries();
    });
}

void AAS_MvAP_BeBlowAway::DealMeetObstacle(OnFloorThing* theObstacle) {
    OnFloorThing* exe = Executor.Get();
    // A container already being destroyed makes no further impact; its move just ends.
    if (auto* box = dynamic_cast<OFTContainer*>(exe); box && box->IsDestroying()) {
        EndSeries();
        return;
    }
    const int total = TotalDmg();
    // Each side is worked out separately because the artifacts count only for non-players. With
    // la_moreBeBlowAwayEff and a hit of 20, a player pushed into an enemy takes 6 and the enemy
    // takes 20.
    RegisterImpact(theObstacle->Crdnt, param->OneTileMoveDuration, GetImpactDmg(total, exe),
                   GetImpactDmg(total, theObstacle));
}

void AAS_MvAP_BeBlowAway::DealNextCrdntNotInMap(Crdnt nextCrdnt) {
    OnFloorThing* exe = Executor.Get();
    // The map's edge acts as a wall only with this artifact and only for non-players; otherwise
    // the move stops there without damage.
    if (!RunQueries::HasThisLA("la_moreBeBlowAwayEff") || IsPlayer(exe)) {
        EndSeries();
        return;
    }
    // The artifact is known to be held here, so a hit of 12 gives the full 12. The bump takes 0.3
    // of a tile's time, for example 0.045 seconds at 0.15 per tile.
    const int dmg = GetImpactDmg(TotalDmg(), exe);
    RegisterImpact(nextCrdnt, param->OneTileMoveDuration * 0.3f, dmg, dmg);
}

void AAS_MvAP_Pull::ParseStrParams(const std::string& strParams) {
    // The base parse does not know the "PullByGiver" form, so it builds no path from it, but it
    // still does the common parsing and may show the tip.
    AAS_MvAP_BeBlowAway::ParseStrParams(strParams);
    if (strParams.empty()) return;
    OnFloorThing* exe = Executor.Get();
    const auto f = ActParams::Split(strParams);
    std::vector<Crdnt> path;
    float secs = 0.1f;
    int percent = 0;
    if (exe && f.size() == 4 && f[0] == "PullByGiver" && Giver && Giver.Get() != exe) {
        const int len = ActParams::ReadInt(f[1]).value_or(0);
        secs = Secs(f[2]);
        percent = ActParams::ReadInt(f[3]).value_or(0);
        // Measured from the executor to the giver, so the line leads toward the giver. A relation
        // of 4 or above is not a straight one and leaves the path empty. The cast relies on the
        // straight directions being numbered like EAxisDirection.
        const auto rel = static_cast<int>(GridMapUtils::GetRelDirection(exe->Crdnt, Giver->Crdnt));
        if (rel < 4)
            path = GridMapUtils::GetCrdntsAlongALineOfCross(static_cast<EAxisDirection>(rel), exe->Crdnt, len, true);
    }
    // The protected player sees the tip a second time, as the knock-back parse showed it once.
    if (ShowsNoForcedMoveTip(exe)) return;
    if (path.empty()) return;
    auto p = std::make_shared<PullParamDefine>();
    p->PathNodes = std::move(path);
    p->OneTileMoveDuration = secs;
    p->TakeSnapshotOnEnd = true;
    p->DmgPercentOnDrag = percent;
    param = std::move(p);
}

void AAS_MvAP_Pull::DealMeetObstacle(OnFloorThing* theObstacle) {
    // Being dragged up against the giver ends the pull without an impact, so neither side is hurt
    // by it.
    if (theObstacle && theObstacle == Giver.Get()) {
        EndSeries();
        return;
    }
    AAS_MvAP_BeBlowAway::DealMeetObstacle(theObstacle);
}

// Takes the drag's percentage of the hit, at least 1: 25 percent of 30 is 7.5, so 8, or 10 for a
// non-player with la_leastBeBlowAwayAtt.
int AAS_MvAP_Pull::GetPullDmg(int totalDmg) {
    const auto* p = dynamic_cast<const PullParamDefine*>(param.get());
    const int percent = p ? p->DmgPercentOnDrag : 0;
    int amt = RoundUtil::HalfToEven(static_cast<float>(totalDmg * percent) / 100.0f);
    if (amt <= 9 && RunQueries::HasThisLA("la_leastBeBlowAwayAtt") && !IsPlayer(Executor.Get())) amt = 10;
    if (amt < 2) amt = 1;
    return amt;
}

void AAS_MvAP_Pull::DealMustOnMoveOnStepEnd() {
    const auto* p = dynamic_cast<const PullParamDefine*>(param.get());
    if (!p || p->DmgPercentOnDrag <= 0) return;
    auto* pulled = dynamic_cast<Creature*>(Executor.Get());
    if (!pulled) return;
    // Without a previewed hit in the context, a damaging drag deals 1 per step.
    const int amt = ContextUtil && ContextUtil->DmgEffPreview ? GetPullDmg(ContextUtil->DmgEffPreview->DamageVal) : 1;
    // The giver hears of a kill by the drag as it would of the card's own hit.
    const CommClassWithStrParamsConf* ntf = nullptr;
    if (ContextUtil && ContextUtil->ActReleasePreview)
        for (const auto& card : ContextUtil->ActReleasePreview->ToRunCards) {
            if (!card) continue;
            // The search does not stop at a match, so the last matching effect among all the cards
            // is the one used.
            for (const auto& group : card->TriggerAndRunList) {
                if (!group) continue;
                for (const auto& eff : group->EffectsToActor)
                    if (eff && eff->ExtNTFToExecutor &&
                        eff->ExtNTFToExecutor->ClassName == "CardV3ExtNTF_AddHPMaxIfKill")
                        ntf = &*eff->ExtNTFToExecutor;
            }
        }
    auto eff = SeriesEffectUtil::DamageEffect(amt);
    // The notification is copied into the new effect only if the creature is still alive before
    // this damage.
    if (ntf && !pulled->HasDead()) {
        eng::Log::Info("特殊传递NTF：" + ntf->ClassName);
        eff->ExtNTFToExecutor = *ntf;
    }
    pulled->RecordActEffToRcvThisFrame(SeriesEffectUtil::MakeRecord(Giver.Get(), eff));
}
