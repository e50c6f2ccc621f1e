/*
 * Flies a dropped thing from its cell to the player and hands it over on arrival. SetAndRun builds
 * the whole flight as one tween sequence whose last step calls ReceiveThing, which credits the
 * amount and destroys the object. Meanwhile a wait runs on the player's act manager. OnDestroy
 * kills the tweens, so a drop removed in mid-flight is not received.
 */
#include "game/floor_things/DropThingOnStage.h"

#include "game/map/MapFeedbackHooks.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

void DropThingOnStage::Awake() {
    // An empty path leaves the part unset, "." means the drop's own object, and anything else is
    // looked up below it. The parts are optional, so later code tests each before use.
    auto at = [this](const std::string& path) -> eng::GameObject* {
        if (path.empty()) return nullptr;
        return path == "." ? gameObject() : gameObject()->Find(path);
    };
    if (auto* go = at(DispTransPath)) DispTrans = go;
    if (auto* go = at(SRPath)) SR = go->GetComponent<eng::SpriteRenderer>();
    if (auto* go = at(PSPath)) PS = go->GetComponent<eng::ParticleSystem>();
}

void DropThingOnStage::OnDestroy() {
    if (seq) seq->Kill();
    seq = nullptr;
    // The fade's callbacks hold a plain pointer to the renderer, so that tween must not outlive
    // it.
    if (SR) eng::Tweens::Kill(SR.Get());
    if (DispTrans) eng::Tweens::Kill(DispTrans.Get());
    eng::Tweens::Kill(gameObject());
}

void DropThingOnStage::SetAndRun(const Param3Types& info, ::Crdnt fromCrdnt) {
    paramInfo = info;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (!map || !player) {
        // Nothing to fly to: hand it over now so an idle drop never holds the fight's end.
        eng::Log::Warning("drop started without a fight or a player: received at once");
        // ReceiveThing may destroy the drop itself, as the soul orbs do; the reference and the
        // IsDestroying test keep it from being destroyed twice.
        eng::Ref<DropThingOnStage> self(this);
        ReceiveThing();
        if (self && !gameObject()->IsDestroying()) eng::Destroy(gameObject());
        return;
    }
    const eng::Vec2 from = map->GetPosOnTile(fromCrdnt, false);
    // The target is read once; a player who moves later does not bend the flight.
    const eng::Vec2 to = map->GetPosOnTile(player->Crdnt, false);
    gameObject()->transform().SetPosition(from);
    // Fully transparent at first, so the sprite stays unseen during the start delay.
    if (SR) SR->color = eng::Color{1, 1, 1, 0};
    if (PS) PS->Stop();
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Time grows with distance: dx 3 and dy 4 give length 5, so five times DurationPerFlyUnit.
    const float flyDuration = DurationPerFlyUnit * std::sqrt(dx * dx + dy * dy);

    eng::Ref<DropThingOnStage> self(this);
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->AppendInterval(AnimStartDelay);
    if (DispTrans) {
        s->Append(eng::Tweens::DOLocalMoveY(DispTrans.Get(), PopLocalYTo, DurationPopLocalY)->OnStart([self] {
            if (self && self->PS) self->PS->Play();
        }));
        if (SR) {
            eng::SpriteRenderer* sr = SR.Get();
            // Joined to the pop but three times as quick: a 0.3 s pop is fully opaque after 0.1 s.
            s->Join(eng::Tweens::DOFade(
                sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 1, DurationPopLocalY / 3));
        }
    } else {
        // Without a display part the pop's time still passes, so the timeline keeps its length.
        s->AppendInterval(DurationPopLocalY);
    }
    s->AppendInterval(DelayToFly);
    s->Append(eng::Tweens::DOMove(gameObject(), to, flyDuration)->SetEase(eng::Ease::InOutQuad));
    // Runs beside the move with its own easing: the object eases across the board while the
    // display part changes height evenly.
    if (DispTrans)
        s->Join(eng::Tweens::DOLocalMoveY(DispTrans.Get(), FlyEndLocalY, flyDuration)->SetEase(eng::Ease::Linear));
    s->AppendCallback([self] {
        if (self) self->ReceiveThing();
    });
    seq = s;
    // The wait lasts 0.2 s beyond the total, so it is still running when the drop is received.
    if (player->ActMgr)
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(TotalDuration(flyDuration) + 0.2f), nullptr,
                                       nullptr);
}

bool DropThingOnStage::IsAnyDropOnStage(StageCtrl* stage) {
    if (!stage || !stage->FXRuntimeParent) return false;
    // Drops already being destroyed do not count, so a received one no longer reports as on stage.
    for (DropThingOnStage* d : stage->FXRuntimeParent->GetComponentsInChildren<DropThingOnStage>())
        if (!d->gameObject()->IsDestroying()) return true;
    return false;
}

DropThingOnStage* DropThingOnStage::SpawnSoulOrbs(int amount, ::Crdnt fromCrdnt) {
    StageCtrl* stage = StageCtrl::Current();
    eng::GameObject* parent = stage ? stage->FXRuntimeParent.Get() : nullptr;
    auto* drop = PoolFactory::Instance()->Spawn<DropThingOnStage>(kSoulOrbsPath, parent);
    if (!drop) {
        eng::Log::Warning("drop template missing: " + std::string(kSoulOrbsPath));
        return nullptr;
    }
    Param3Types info;
    info.IntParam = amount;
    drop->SetAndRun(info, fromCrdnt);
    // Without a map or a player SetAndRun has already delivered the orbs, and the returned drop is
    // then being destroyed.
    return drop;
}

void DTSoulOrbs::ReceiveThing() {
    MapFeedbackHooks::DropReceive(0, paramInfo.IntParam);
    // Session and stage statistics are credited independently; whichever is absent is skipped.
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->AddSoulOrbs(paramInfo.IntParam);
    if (StageCtrl* stage = StageCtrl::Current()) stage->Stat.PlayerSoulOrbsGet += paramInfo.IntParam;
    if (!gameObject()->IsDestroying()) eng::Destroy(gameObject());
}
