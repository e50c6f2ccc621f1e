/*
 * Decides how each kind of carrier travels and what triggers its release. An Execute here runs the
 * base Execute and then releases at once, starts a timer, animation or tween whose end releases,
 * or leaves a warning zone on the grid and waits for a round step. Targets are read from param's
 * preview, so changes made to it during the journey show up in the release. Several triggers can
 * compete for one carrier (arrival, a frame event, the wait bound, a teammate hit), and
 * hasReleased settles which of them counts. Tween and frame callbacks hold a Ref to the carrier,
 * since it can be destroyed before they run.
 */
#include "game/cards/ActionEffectContainers.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorAct.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

float Dist(eng::Vec2 a, eng::Vec2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// Fills ref when it is still unset, so a reference assigned earlier wins; the path "." means root
// itself. When nothing is found ref stays empty, and the callers test it before use.
template <class T>
void FindRef(eng::GameObject* root, const std::string& path, eng::Ref<T>& ref) {
    if (ref || path.empty()) return;
    if (eng::GameObject* go = path == "." ? root : root->Find(path)) ref = go->GetComponent<T>();
}

void FindGO(eng::GameObject* root, const std::string& path, eng::Ref<eng::GameObject>& ref) {
    if (!ref && !path.empty()) ref = root->Find(path);
}

// The user's world position, or the play's start cell without a user.
eng::Vec2 StartPos(const CardV3Actuator::ActReleasePosPreview& p, Map64Ctrl* map) {
    if (Creature* u = p.Executor.Get()) return u->gameObject()->transform().position();
    return map ? map->GetPosOnTile(p.ExecutorPosCrdnt, false) : eng::Vec2{0, 0};
}

}  // namespace

// ---- waiting kinds

void ActionEffectContainerWithHLAndRoundWt::Execute() {
    // This kind does not release when its Execute ends: it marks its cells and waits for
    // ReleaseAllWaitingAt to reach its step. With ReleaseOnce it releases now and again at that
    // step.
    ActionEffectContainer::Execute();
    auto& p = param.ReleasePosPreview;
    for (const auto& c : p.ToRunCards)
        if (c) copyCards.push_back(std::make_shared<CardV3Define>(*c));
    // Copies, so later changes to the play's effects do not reach the round step; the play's own
    // records keep their attack previews for the release at play.
    for (const auto& e : p.ExtraToTargetEffects)
        if (e) copyExtraToTargetEffects.push_back(ObjectMaker::DeepClone(e));
    // One warning tile per release slice, on the same cell but drawn with HLSliceName instead of
    // the slice's own name.
    std::vector<HighlightTileInfo> infos;
    for (const auto& s : p.ReleasePosHLSlices) {
        HighlightTileInfo i;
        i.Crdnt = s.Crdnt;
        i.SliceName = HLSliceName;
        infos.push_back(i);
    }
    noticeZone = HSV3ZoneCtrl::CreateNew("ContainerWarning_" + gameObject()->name(), nullptr, &infos, nullptr, nullptr,
                                         nullptr, false);
    if (ReleaseOnce) {
        // The carrier has to survive this first release to be there for the round step;
        // ReleaseWith turns destruction back on.
        IsDestroyAfterRelease = false;
        Release(p.ReleaseAtCrdnt);
    }
    // Set after the optional release above, so that one keeps the play's own origin and the later
    // one counts as StrikeBack.
    p.EffectFrom = EEffectFrom::StrikeBack;
}

// With a grid the zone goes through the grid's unregister call; without one its object is
// destroyed directly. Clearing noticeZone makes a repeated call do nothing.
void ActionEffectContainerWithHLAndRoundWt::DropZone() {
    if (HSV3ZoneCtrl* z = noticeZone.Get()) {
        if (Map64Ctrl* map = FightContext::CurrentMap())
            map->UnregisterHLSliceV3Ctrl(z, true);
        else
            eng::Destroy(z->gameObject());
    }
    noticeZone = nullptr;
}

// The final release. The copied cards and effects must be back in the preview and the destroy flag
// set before Release, which reads all of them.
void ActionEffectContainerWithHLAndRoundWt::ReleaseWith(::Crdnt at) {
    DropZone();
    IsDestroyAfterRelease = true;
    param.ReleasePosPreview.ToRunCards = copyCards;
    param.ReleasePosPreview.ExtraToTargetEffects = copyExtraToTargetEffects;
    Release(at);
}

void ActionEffectContainerWithHLAndRoundWt::ReleaseAllWaitingAt(ERunAtRoundStep step) {
    FightContext* stage = FightContext::Current();
    if (!stage || !stage->HLSlicesParent()) return;
    // Gathered first: each release destroys its carrier.
    std::vector<eng::Ref<ActionEffectContainerWithHLAndRoundWt>> waiting;
    // The search covers what lies below HLSlicesParent, so a waiting carrier has to be placed
    // there to be found.
    for (auto* c : stage->HLSlicesParent()->GetComponentsInChildren<ActionEffectContainerWithHLAndRoundWt>(false))
        if (c->RunAtRoundStep == step) waiting.emplace_back(c);
    // Each Ref is tested again, because the effects of one release may already have removed a
    // carrier later in the list.
    for (auto& w : waiting)
        if (auto* c = w.Get(); c && !c->gameObject()->IsDestroying()) c->ReleaseMe();
}

void ActionEffectContainerWithHLAndRoundWt::ReleaseMe() { ReleaseWith(param.ReleasePosPreview.ReleaseAtCrdnt); }

void ActionEffectContainerWithHLAndRoundWtFollow::Execute() {
    Map64Ctrl* map = FightContext::CurrentMap();
    // The target is looked up before the base Execute, because with ReleaseOnce that call already
    // releases on the cell and may change who stands there. Without a target the carrier stays on
    // its first cell.
    ToFollow = map ? map->GetOnFloorThingTypeHere<OFTCanBeHit>(param.ReleasePosPreview.ReleaseAtCrdnt) : nullptr;
    releaseAt = param.ReleasePosPreview.ReleaseAtCrdnt;
    ActionEffectContainerWithHLAndRoundWt::Execute();
    // Gives the first zone the prefix that Update uses for its rebuilt ones:
    // "ContainerWarning_Bolt" becomes "AEContainerFollow_Bolt".
    if (HSV3ZoneCtrl* z = noticeZone.Get()) {
        std::string name = z->gameObject()->name();
        const std::string from = "ContainerWarning_";
        if (auto pos = name.find(from); pos != std::string::npos) name.replace(pos, from.size(), "AEContainerFollow_");
        z->gameObject()->SetName(name);
    }
}

void ActionEffectContainerWithHLAndRoundWtFollow::Update() {
    ActionEffectContainer::Update();
    OFTCanBeHit* target = ToFollow.Get();
    // A target that is gone or dead leaves the carrier on the last cell it followed to; an unmoved
    // one needs no rebuild.
    if (!target || target->HasDead() || target->Crdnt == releaseAt) return;
    eng::Log::Info("ActionEffectContainerWithHLAndRoundWtFollow 跟随对象位置改变：" + CellText(releaseAt) + " to " +
                   CellText(target->Crdnt));
    // The whole pattern moves by the target's step: from (3, 4) to (5, 4) the shift is (2, 0), so
    // a warning tile on (3, 5) goes to (5, 5).
    const ::Crdnt shift = target->Crdnt - releaseAt;
    releaseAt = target->Crdnt;
    auto& p = param.ReleasePosPreview;
    p.ReleaseAtCrdnt = releaseAt;
    p.ReleasePosHLSlices.clear();
    HSV3ZoneCtrl* zone = noticeZone.Get();
    if (!zone) return;
    std::vector<HighlightTileInfo> infos;
    for (const auto& s : zone->HLSlices) {
        HighlightSliceV3* slice = s.Get();
        if (!slice || !slice->Info) continue;
        HighlightTileInfo i;
        i.Crdnt = slice->Info->Crdnt + shift;
        i.SliceName = HLSliceName;
        infos.push_back(i);
        // The preview gets the same shifted cells as the new zone, so the release hits what the
        // warning shows.
        p.ReleasePosHLSlices.push_back(i);
    }
    // The old zone may go only now, after its slices have been read for the new one.
    DropZone();
    noticeZone = HSV3ZoneCtrl::CreateNew("AEContainerFollow_" + gameObject()->name(), nullptr, &infos, nullptr, nullptr,
                                         nullptr, false);
}

void ActionEffectContainerWithHLAndRoundWtFollow::ReleaseMe() {
    FightContext* stage = FightContext::Current();
    if (!stage) return;
    auto* player = dynamic_cast<Player*>(stage->PlayerThing());
    // A carrier without its own sound takes one by the session's character key, provided the
    // player has a MageCtrl. Other keys leave it silent. This comes before ReleaseWith because
    // Release plays the sound.
    if (SoundOnRelease.empty() && player && player->MageCtrl) {
        const GameSessionData* sess = GameCtrlQueries::Get().Session();
        const std::string key = sess ? sess->CharactorNameKey : "";
        if (key == "Wizard_Fire") SoundOnRelease = "AttMoveSounds/MagicFire";
        if (key == "Wizard_Lightning") SoundOnRelease = "AttMoveSounds/MagicLightningLand";
    }
    ReleaseWith(releaseAt);
}

// ---- kinds that release by themselves

void ActionEffectContainerDirectRls::Execute() {
    ActionEffectContainer::Execute();
    // The release happens inside Execute, and with IsDestroyAfterRelease on the carrier is being
    // destroyed when Execute returns, so callers should not keep using it.
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
}

// With IsPosAtRls off the carrier waits wherever it was placed; the delay is the same either way.
void ActionEffectContainerDelayRelease::Execute() {
    ActionEffectContainer::Execute();
    Invoke("ReleaseNow", Delay, [this] { ReleaseNow(); });
    if (IsPosAtRls) MoveTo(param.ReleasePosPreview.ReleaseAtCrdnt);
}

void ActionEffectContainerDelayRelease::ReleaseNow() {
    // Clears the pending timer, so calling this early does not lead to a second release when the
    // delay runs out.
    CancelInvoke();
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
}

void ActionEffectContainerAnim::Awake() {
    ActionEffectContainer::Awake();
    FindRef(gameObject(), SGlobalAnimPath, SGlobalAnim);
    if (!SGlobalAnim) return;
    eng::Ref<ActionEffectContainer> self(this);
    for (auto& a : SGlobalAnim->AnimDefList)
        for (auto& e : a.OnFrameEventList)
            if (e.Call == "Release")
                e.RunEvent.assign(1, [self] {
                    if (auto* s = self.Get()) s->Release(s->param.ReleasePosPreview.ReleaseAtCrdnt);
                });
}

void ActionEffectContainerAnim::Execute() {
    ActionEffectContainer::Execute();
    if (SGlobalAnim) SGlobalAnim->PlayAnimByName("Play", true);
    // Without an animator, or with an animation that has no "Release" event, this bound is what
    // releases the carrier.
    ArmWaitBound();
}

void ActionEffectContainerFrameReleased::Awake() {
    ActionEffectContainer::Awake();
    FindRef(gameObject(), SAnimPath, SAnim);
    if (!SAnim) return;
    eng::Ref<ActionEffectContainer> self(this);
    for (auto& a : SAnim->AnimDefList)
        for (auto& e : a.OnFrameEventList)
            if (e.Call == "ReleaseNow")
                e.RunEvent.assign(1, [self] {
                    if (auto* s = dynamic_cast<ActionEffectContainerFrameReleased*>(self.Get())) s->ReleaseNow();
                });
}

// Last step of the kinds that release on a frame event; they put the carrier in place first, as
// the event may come early in the animation.
void ActionEffectContainerFrameReleased::PlayTheAnim() {
    if (SAnim) SAnim->PlayAnimByName("Play", true);
    ArmWaitBound();
}

void ActionEffectContainerFrameReleased::ReleaseNow() {
    // Repeated events are dropped only for a carrier that ends with its release. With
    // IsDestroyAfterRelease off, an animation with three "ReleaseNow" events releases three times.
    if (hasReleased && IsDestroyAfterRelease) return;
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
}

void ActionEffectContainerAnim2::Execute() {
    ActionEffectContainer::Execute();
    if (PosAtRls) MoveTo(param.ReleasePosPreview.ReleaseAtCrdnt);
    PlayTheAnim();
}

void ActionEffectContainerStandStillAnim::Execute() {
    ActionEffectContainer::Execute();
    // Uses the user's current cell; without a user the carrier stays where it was placed.
    if (Creature* u = param.ReleasePosPreview.Executor.Get()) MoveTo(u->Crdnt);
    PlayTheAnim();
}

void ActionEffectContainerStandStillStabbing::Execute() {
    ActionEffectContainer::Execute();
    if (Creature* u = param.ReleasePosPreview.Executor.Get()) {
        gameObject()->transform().SetPosition(PosOf(u->Crdnt) + Offset);
        if (ShouldChangeTransDir) {
            // Y_Negative is the orientation the template is drawn in and also the fallback if
            // GetAxisDir leaves dir untouched, so that case keeps the scale. The others mirror the
            // picture: X_Negative across, X_Positive up and down, Y_Positive both ways, which
            // equals a half turn.
            EAxisDirection dir = EAxisDirection::Y_Negative;
            ActorActHelper::GetAxisDir(u->Crdnt, param.ReleasePosPreview.ReleaseAtCrdnt, dir);
            auto& t = gameObject()->transform();
            switch (dir) {
            case EAxisDirection::Y_Positive: t.SetLocalScale({-1, -1}); break;
            case EAxisDirection::X_Negative: t.SetLocalScale({-1, 1}); break;
            case EAxisDirection::X_Positive: t.SetLocalScale({1, -1}); break;
            case EAxisDirection::Y_Negative: break;
            }
        }
    }
    PlayTheAnim();
}

void ActionEffectContainerWeatherLightning::Execute() {
    ActionEffectContainer::Execute();
    MoveTo(param.ReleasePosPreview.ReleaseAtCrdnt);
    PlayTheAnim();
}

void ActionEffectContainerWeatherLightning::ReleaseNow() {
    // Guards both the release and the notice to the play screen, so a second frame event repeats
    // neither.
    if (hasReleased) return;
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
    CardPlayScreen::Get().WeatherLightningLanded();
}

void ActionEffectContainerStandStillPS::Awake() {
    ActionEffectContainer::Awake();
    FindRef(gameObject(), PSPath, PS);
}

void ActionEffectContainerStandStillPS::Execute() {
    ActionEffectContainer::Execute();
    const auto& p = param.ReleasePosPreview;
    if (Creature* u = p.Executor.Get()) MoveTo(u->Crdnt);
    // Overrides the position set just above: the carrier then stands on the cell recorded at play,
    // even if the user has moved since.
    if (UseRedExecutorPosCrdnt) MoveTo(p.ExecutorPosCrdnt);
    if (PS) {
        // Stopped first, so a system that is already playing starts anew.
        PS->Stop();
        PS->Play();
    }
    Invoke("ReleaseNow", ReleaseDelay, [this] { ReleaseNow(); });
    // Separate from the release, so with IsDestroyAfterRelease off the particles can play on after
    // the hit. DestroyDelay has to be longer than ReleaseDelay, because DestroyMe cancels a
    // release still pending.
    Invoke("DestroyMe", DestroyDelay, [this] { DestroyMe(); });
}

void ActionEffectContainerStandStillPS::ReleaseNow() {
    if (hasReleased) return;
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
}

// ---- moving kinds

void ActionEffectContainerProjectile::Execute() {
    ActionEffectContainer::Execute();
    const auto& p = param.ReleasePosPreview;
    Map64Ctrl* map = FightContext::CurrentMap();
    // Starts from the user's real position, which may lie off its cell's centre, and ends on the
    // release cell.
    const eng::Vec2 start = StartPos(p, map), end = PosOf(p.ReleaseAtCrdnt);
    gameObject()->transform().SetPosition(start);
    // Time grows with distance, which keeps the speed constant: 4 units at 0.1 per unit take 0.4
    // s.
    twr = eng::Tweens::DOMove(gameObject(), end, Dist(start, end) * MoveDurationPerDistance)
              ->SetEase(eng::Ease::Linear)
              ->OnComplete([self = eng::Ref<ActionEffectContainerProjectile>(this)] {
                  if (auto* s = self.Get()) s->ReleaseAtRlsCrdnt();
              });
    StartAtCrdnt = p.Executor ? p.Executor->Crdnt : p.ExecutorPosCrdnt;
    ArmWaitBound();
}

void ActionEffectContainerProjectile::ReleaseAtRlsCrdnt() {
    // The wait bound or a teammate hit may have released before the arrival.
    if (hasReleased) return;
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
}

void ActionEffectContainerHighShot::Awake() {
    ActionEffectContainer::Awake();
    FindGO(gameObject(), TransToGoHighPath, TransToGoHigh);
}

void ActionEffectContainerHighShot::Execute() {
    ActionEffectContainer::Execute();
    const auto& p = param.ReleasePosPreview;
    // Two motions make the arc: the carrier moves in a straight line while its child rises and
    // falls in local height. Both last T, and the end of the height sequence triggers the release.
    const eng::Vec2 start = StartPos(p, FightContext::CurrentMap()), end = PosOf(p.ReleaseAtCrdnt);
    const float d = Dist(start, end);
    // At distance 4 with DurationPerUnit 0.2 the flight takes 0.8 s, or 0.2 s with ConstUnit1. The
    // apex with FlyLocalY 1 is 4 * 0.25 * 1 + 0.6 = 1.6, while FixLocalY takes FlyLocalY as it is.
    const float T = ConstUnit1 ? DurationPerUnit : d * DurationPerUnit;
    const float apex = FixLocalY ? FlyLocalY : d * 0.25f * FlyLocalY + 0.6f;
    eng::Sequence* s = eng::Tweens::NewSequence();
    if (eng::GameObject* child = TransToGoHigh.Get()) {
        child->transform().SetLocalPosition({0, 0.6f});
        s->Append(eng::Tweens::DOLocalMoveY(child, apex, T / 2)->SetEase(eng::Ease::OutCubic));
        s->Append(eng::Tweens::DOLocalMoveY(child, 0.6f, T / 2)->SetEase(eng::Ease::InCubic));
    } else {
        // Without a child the sequence is a plain wait, so the release still comes at the end of
        // the flight.
        s->AppendInterval(T);
    }
    s->OnComplete([self = eng::Ref<ActionEffectContainerHighShot>(this)] {
        if (auto* c = self.Get()) c->ReleaseAtEndCrdnt();
    });
    KeepSeq(s);
    gameObject()->transform().SetPosition(start);
    // Kept in twr so that an early release or DestroyMe can stop the move.
    twr = eng::Tweens::DOMove(gameObject(), end, T)->SetEase(eng::Ease::Linear);
    ArmWaitBound();
}

void ActionEffectContainerHighShot::ReleaseAtEndCrdnt() { ReleaseAtSeqEnd(); }

void ActionEffectContainerHighShotArrow::Awake() {
    ActionEffectContainer::Awake();
    FindGO(gameObject(), TransToGoHighPath, TransToGoHigh);
}

void ActionEffectContainerHighShotArrow::Execute() {
    ActionEffectContainer::Execute();
    const auto& p = param.ReleasePosPreview;
    Map64Ctrl* map = FightContext::CurrentMap();
    // Without a user the arrow leaves from the play's start cell.
    eng::Vec2 start = StartPos(p, map);
    // With a user the arrow leaves from its body position instead of its feet; the end point is
    // raised by 0.6 as well.
    if (Creature* u = p.Executor.Get()) start = u->GetNativePosByBodyPos(OnFloorThing::EBodyPos::Body);
    const eng::Vec2 end = PosOf(p.ReleaseAtCrdnt) + eng::Vec2{0, 0.6f};
    const float d = Dist(start, end);
    // Half the flight time: the sequence below has two halves of h, rising and falling, and the
    // ground move takes 2 * h, so both end together.
    const float h = d * DurationPerUnit / 2;
    // Shots to the right, or straight up and down, turn through -45, -90 and -135 degrees; shots
    // to the left through the same positive angles.
    const float sign = end.x >= start.x ? -1.0f : 1.0f;
    eng::GameObject* pic = SR ? SR->gameObject() : nullptr;
    if (pic) pic->transform().SetLocalRotation(45 * sign);
    eng::Sequence* s = eng::Tweens::NewSequence();
    if (pic)
        s->Append(eng::Tweens::DOLocalRotate(pic, 90 * sign, h)->SetEase(eng::Ease::Linear));
    else
        s->AppendInterval(h);
    if (eng::GameObject* child = TransToGoHigh.Get())
        s->Join(eng::Tweens::DOLocalMoveY(child, d * 0.25f * FlyLocalY, h)->SetEase(eng::Ease::OutCubic));
    if (pic)
        s->Append(eng::Tweens::DOLocalRotate(pic, 135 * sign, h)->SetEase(eng::Ease::Linear));
    else
        s->AppendInterval(h);
    // Joined to the second half, so the child comes back to height 0 just as the arrow arrives.
    if (eng::GameObject* child = TransToGoHigh.Get())
        s->Join(eng::Tweens::DOLocalMoveY(child, 0, h)->SetEase(eng::Ease::InCubic));
    s->OnComplete([self = eng::Ref<ActionEffectContainerHighShotArrow>(this)] {
        if (auto* c = self.Get()) c->ReleaseAtEndCrdnt();
    });
    KeepSeq(s);
    gameObject()->transform().SetPosition(start);
    eng::Tweens::DOMove(gameObject(), end, d * DurationPerUnit)->SetEase(eng::Ease::Linear)->SetTarget(this);
    ArmWaitBound();
}

void ActionEffectContainerHighShotArrow::ReleaseAtEndCrdnt() { ReleaseAtSeqEnd(); }

void ActionEffectContainerHighDrop::Execute() {
    ActionEffectContainer::Execute();
    const eng::Vec2 target = PosOf(param.ReleasePosPreview.ReleaseAtCrdnt);
    auto& t = gameObject()->transform();
    // With PosAtRls the carrier falls straight down onto the cell; otherwise it is raised above
    // its present place and slides to the cell as it falls.
    if (PosAtRls) t.SetPosition(target);
    t.SetPosition(t.position() + eng::Vec2{0, Hight});
    if (eng::SpriteRenderer* sr = SR.Get()) {
        // Starts fully transparent and fades in over FadeInDuration, which is independent of the
        // fall's own duration.
        sr->color = eng::Color{1, 1, 1, 0};
        eng::Tweens::DOFade(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 1.0f, FadeInDuration);
    }
    twr = eng::Tweens::DOMove(gameObject(), target, DropDuration)
              ->SetEase(eng::Ease::InCubic)
              ->OnComplete([self = eng::Ref<ActionEffectContainerHighDrop>(this)] {
                  if (auto* c = self.Get()) c->ReleaseNow();
              });
    ArmWaitBound();
}

void ActionEffectContainerHighDrop::ReleaseNow() {
    // Arrival and the wait bound can both get here or to Release; the first one counts.
    if (hasReleased) return;
    Release(param.ReleasePosPreview.ReleaseAtCrdnt);
}

void ActionEffectContainerPenetrate::Execute() {
    ActionEffectContainer::Execute();
    const auto& p = param.ReleasePosPreview;
    const ::Crdnt start = p.Executor ? p.Executor->Crdnt : p.ExecutorPosCrdnt;
    nextCrdnt = p.ReleaseAtCrdnt;
    if (static_cast<int>(GridMapUtils::GetRelDirection(start, p.ReleaseAtCrdnt)) > 3) return;
    // The path runs between the positions of two cells, not from the user's exact position as the
    // projectile's does.
    const eng::Vec2 from = PosOf(start), to = PosOf(nextCrdnt);
    gameObject()->transform().SetPosition(from);
    twr = eng::Tweens::DOMove(gameObject(), to, Dist(from, to) * MoveDurationPerDistance)
              ->SetEase(eng::Ease::Linear)
              ->OnComplete([self = eng::Ref<ActionEffectContainerPenetrate>(this)] {
                  if (auto* c = self.Get()) c->ReleaseAtRlsCrdnt();
              });
    ArmWaitBound();
}

void ActionEffectContainerPenetrate::ReleaseAtRlsCrdnt() {
    if (hasReleased) return;
    // nextCrdnt was fixed in Execute, but the cells that are hit still come from the preview's
    // slices.
    Release(nextCrdnt);
}
