/*
 * Every carrier kind shares one path: SetParam stores the preview, Execute activates the object,
 * and the kind's motion, timer or animation ends in Release, which takes cells, cards and user
 * from that preview. SetParam therefore has to come before Execute. Late callbacks check
 * hasReleased, while twr and seq hold the motion to stop when the carrier releases early or is
 * destroyed.
 */
#include "game/cards/ActionEffectContainer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/creatures/ActorAct.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/map/FightContext.h"
#include "game/map/FTCameraEffectsCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

}  // namespace

void ActionEffectContainer::Awake() {
    if (!SR && !SRPath.empty())
        if (eng::GameObject* go = SRPath == "." ? gameObject() : gameObject()->Find(SRPath))
            SR = go->GetComponent<eng::SpriteRenderer>();
}

void ActionEffectContainer::SetParam(ParamsDefine p) {
    param = std::move(p);
    // Rolled once here and not per frame, so the percentage holds for the whole journey: with 30,
    // a roll of 29 passes and 30 does not.
    if (param.CanHitTeammate) shouldHitTeammate = RandomUtil::RandomIdx(100, false) < param.HitTeammatePercent;
}

eng::Vec2 ActionEffectContainer::PosOf(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map ? map->GetPosOnTile(c, false) : eng::Vec2{0, 0};
}

void ActionEffectContainer::MoveTo(::Crdnt c) { gameObject()->transform().SetPosition(PosOf(c)); }

void ActionEffectContainer::Execute() {
    gameObject()->SetActive(true);
    if (!FTCameraEffectKeyOnExecute.empty())
        if (eng::Camera* cam = eng::Camera::main())
            if (auto* fx = cam->gameObject()->GetComponent<FTCameraEffectsCtrl>())
                fx->StartEffects(FTCameraEffectKeyOnExecute);
    if (SR && UseSRFacing)
        if (Map64Ctrl* map = FightContext::CurrentMap()) {
            // Facing is judged from the play's recorded cells, not from where the user stands now.
            const auto& p = param.ReleasePosPreview;
            if (map->FacingTargetCrdnt(p.ExecutorPosCrdnt, p.ReleaseAtCrdnt) != SRFacing)
                SR->gameObject()->transform().SetLocalScale({-1, 1});
        }
}

// Later cards replace earlier ones, with no sum or maximum: rates 200, 0 and 50 give 50.
int ActionEffectContainer::GetMissRate(const CardV3Actuator::CardList& cards) {
    int rate = 0;
    for (const auto& c : cards)
        if (c && c->Base.MissRate > 0) rate = c->Base.MissRate;
    return rate;
}

// releaseAt reaches only the log here: cells come from the preview's slices and the tile effect
// from its ReleaseAtCrdnt, so a caller with a new target must change the preview first.
// hasReleased is set but not tested; callers that must release once test it themselves.
void ActionEffectContainer::Release(::Crdnt releaseAt) {
    hasReleased = true;
    ++releaseCount;
    CancelInvoke("WaitBound");
    eng::Log::Info(gameObject()->name() + " Container releaseAt " + CellText(releaseAt) +
                   ", use anim Eff = " + param.ActAnimEffectOnTilePath);
    const auto& preview = param.ReleasePosPreview;
    auto groups = CardV3Actuator::GetAllToTargetTrgrAndEffOnActorFromRlsPreview(preview);
    const int missRate = GetMissRate(preview.ToRunCards);
    // One roll decides for all cells: a rate of 250 misses on rolls below 250. Without a rate no
    // random number is drawn.
    const bool missed = missRate >= 1 && RandomUtil::RandomIdx(1000, false) < missRate;
    FightContext* stage = FightContext::Current();
    eng::GameObject* parent = stage ? stage->ActAnimEffectOnTileParent() : nullptr;
    PoolFactory* pools = PoolFactory::Instance();
    for (const auto& slice : preview.ReleasePosHLSlices) {
        if (slice.SliceName == "EmptyPath") continue;
        auto* anim = pools ? pools->Spawn<ActAnimEffectOnTile>(param.ActAnimEffectOnTilePath, parent, true) : nullptr;
        if (!anim) {
            eng::Log::Warning(gameObject()->name() + " can not spawn tile animation " + param.ActAnimEffectOnTilePath);
            continue;
        }
        anim->SetParams(preview.Executor.Get(), slice.Crdnt, groups, preview);
        if (param.IsOvAnimEffLET) {
            if (param.OvAnimEffOKLET.IsValidConf()) anim->LETOnDetectOKRun = param.OvAnimEffOKLET;
            if (param.OvAnimEffFailLET.IsValidConf()) anim->LETOnDetectFailRun = param.OvAnimEffFailLET;
        }
        if (missed) anim->IsMissAtt = true;
        // Comes last, because the animation may detect during this call and needs its overrides
        // and miss flag by then.
        anim->StartEffect();
    }
    if (TriggerEffectOnReleasePos.IsValidConf())
        CardTileEffects::Get().RunTileEffect(TriggerEffectOnReleasePos, preview.Executor.Get(), preview.ReleaseAtCrdnt);
    if (!SoundOnRelease.empty()) MapFeedbackHooks::SharedSound(SoundOnRelease);
    if (!RumbleNameKeyOnRelease.empty())
        if (RumbleMgr* r = RumbleMgr::Instance()) r->SetToRunRumble(RumbleNameKeyOnRelease);
    if (IsDestroyAfterRelease) DestroyMe();
}

void ActionEffectContainer::Update() {
    if (!shouldHitTeammate) return;
    Creature* user = param.ReleasePosPreview.Executor.Get();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!user || !map) return;
    const ::Crdnt cell = map->GetFloorCrdntByPos(gameObject()->transform().position());
    if (cell.x < 0 || cell == user->Crdnt || !dynamic_cast<Enemy*>(user)) return;
    auto* mate = map->GetOnFloorThingTypeHere<Enemy>(cell);
    if (!mate || mate == user || mate->HasDead()) return;
    // Cleared before the release, so later frames cannot hit a second teammate.
    shouldHitTeammate = false;
    ReleaseAtTeammate(mate);
}

void ActionEffectContainer::ReleaseAtTeammate(Enemy* e) {
    if (!e) return;
    // The journey is stopped first, so its completion cannot release a second time.
    if (auto* t = twr.Get()) t->Kill();
    DropSeq();
    const ::Crdnt at = e->Crdnt;
    param.ReleasePosPreview.ReleaseAtCrdnt = at;
    // All slices move to the teammate's cell, so a play with three ordinary slices spawns three
    // animations there.
    for (auto& s : param.ReleasePosPreview.ReleasePosHLSlices) s.Crdnt = at;
    Creature* user = param.ReleasePosPreview.Executor.Get();
    Release(at);
    eng::Log::Info("执行误伤队友：" + e->gameObject()->name() + " at " + CellText(at));
    if (!e->ActMgr) return;
    // The callbacks hold Refs and test them again, because either creature may be gone by the time
    // they run.
    eng::Ref<Enemy> mate(e);
    eng::Ref<Creature> who(user);
    e->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.3f), user, [mate, who] {
        if (Enemy* m = mate.Get(); m) CardPlayScreen::Get().ShowTalkWord(m, "?", 1.0f);
        Creature* u = who.Get();
        if (!u || !u->ActMgr) return;
        u->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), u, [who] {
            Creature* u2 = who.Get();
            if (!u2 || !u2->ActMgr) return;
            u2->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), u2, nullptr);
            CardPlayScreen::Get().ShowTalkWord(u2, "...", 1.0f);
        });
    });
}

// The carrier's override wins; otherwise the first group alone decides, so Fire followed by
// Lightning counts as Fire. No groups, or a null first one, match nothing.
bool ActionEffectContainer::CarriesAttribute(EAttackAttribute attr) const {
    if (IsOvAttAttribute) return OvAttAttribute == attr;
    auto groups = CardV3Actuator::GetAllToTargetTrgrAndEffOnActorFromRlsPreview(param.ReleasePosPreview);
    return !groups.empty() && groups.front() && groups.front()->GetAttackAttribute() == attr;
}

void ActionEffectContainer::DestroyMe() {
    if (gameObject()->IsDestroying()) return;
    CancelInvoke();
    if (auto* t = twr.Get()) t->Kill();
    DropSeq();
    eng::Destroy(gameObject());
}

// Fallback for a motion or animation that does not end in time. Release cancels this timer by
// name, and the hasReleased test covers a bound armed after the release.
void ActionEffectContainer::ArmWaitBound() {
    Invoke("WaitBound", MaxWaitDuration, [this] {
        if (hasReleased) return;
        eng::Log::Warning(gameObject()->name() + " did not release within " + std::to_string(MaxWaitDuration) +
                          " s; released now");
        if (auto* t = twr.Get()) t->Kill();
        DropSeq();
        Release(param.ReleasePosPreview.ReleaseAtCrdnt);
    });
}

void ActionEffectContainer::ReleaseAtSeqEnd() {
    if (hasReleased) return;
    // Read before Release, because a release that destroys the carrier runs DropSeq, which clears
    // seq.
    eng::Tween* s = seq.Get();
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
    if (s) DropSequenceFromStage(s);
}

void ActionEffectContainer::KeepSeq(eng::Sequence* s) {
    seq = s;
    AddSequenceToStage(s);
}

// Undoes KeepSeq: the sequence leaves the stage's set before it is killed, and clearing seq makes
// a second call do nothing.
void ActionEffectContainer::DropSeq() {
    if (auto* s = seq.Get()) {
        DropSequenceFromStage(s);
        s->Kill();
    }
    seq = nullptr;
}
