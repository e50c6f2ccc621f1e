/*
 * Sends pooled objects back through their PoolItemTag, either at once or by a delayed call.
 * SpawnTimedEffect joins the two halves: it takes an object from PoolFactory, restarts its
 * particles and starts the AutoDelayRecyler that returns it.
 */
#include "game/core/PoolItems.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/PoolFactory.h"
#include "game/core/Simple2DAnimator.h"

void AutoDelayRecyler::StartDelayRecycle() {
    Invoke("RecycleNow", DelayTime, [this] { RecycleNow(); });
}

void AutoDelayRecyler::RecycleNow() {
    if (auto* tag = GetComponent<PoolItemTag>())
        tag->RecycleMe();
    else
        eng::Log::Error("can not auto delay recycle");
}

eng::GameObject* SpawnTimedEffect(const std::string& path, eng::GameObject* parent) {
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* fx = pools ? pools->Spawn(path, parent) : nullptr;
    if (!fx) return nullptr;
    if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) {
        // A reused object may still hold the state of its last run, so the system is stopped
        // before it is played.
        ps->Stop();
        ps->Play();
    }
    auto* back = fx->GetComponent<AutoDelayRecyler>();
    // A recycler added here keeps the default DelayTime of 1.
    if (!back) back = fx->AddComponent<AutoDelayRecyler>();
    back->StartDelayRecycle();
    return fx;
}

void SimpleSpriteAnimPoolItem::Awake() {
    if (!Anim) Anim = GetComponent<Simple2DAnimator>();
}

void SimpleSpriteAnimPoolItem::PlayAnim() {
    if (Anim) Anim->PlayAnimByNameWithRestart("Start");
}

void SimpleSpriteAnimPoolItem::Recycle() {
    if (auto* tag = GetComponent<PoolItemTag>()) tag->RecycleMe();
}

void SimplePSPoolItem::Awake() {
    if (!PS) PS = GetComponent<eng::ParticleSystem>();
}

void SimplePSPoolItem::OnDisable() {
    if (PS) PS->Stop();
}

void SimplePSPoolItem::PlayParticle() {
    if (!PS) PS = GetComponent<eng::ParticleSystem>();
    if (!PS) return;
    PS->gameObject()->SetActive(true);
    PS->Stop();
    PS->Clear();
    PS->Play();
    // Drops the return still pending from an earlier play, which would otherwise cut this one
    // short.
    CancelInvoke();
    // A duration of 2 with AddtionDelay 0.5 returns the object after 2.6.
    Invoke("Recycle", PS->duration + AddtionDelay + 0.1f, [this] { Recycle(); });
}

void SimplePSPoolItem::Recycle() {
    if (PS) PS->Stop();
    if (auto* tag = GetComponent<PoolItemTag>()) tag->RecycleMe();
}
