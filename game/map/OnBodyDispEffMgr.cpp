/*
 * Queues small effects for a thing and plays them one after another. Requests only append an
 * entry; Update takes the oldest once the interval has passed, instantiates its template under the
 * thing's sprite and gives the copy the entry's name. That name is the only link back to a shown
 * effect, so removal by name searches both the queue and the children. Each copy then runs its own
 * life: it restarts its animation when enabled and is destroyed by a timer or from outside.
 */
#include "game/map/OnBodyDispEffMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/core/TweenUtilAnim.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/OnFloorThing.h"

void OnBodyDispEffMgr::Awake() {
    if (!Owner) Owner = GetComponent<OnFloorThing>();
}

void OnBodyDispEffMgr::Enqueue(EBodyPos pos, const std::string& name, const std::string& templ,
                               const std::string& sprite) {
    ToRunInfoList.push_back({pos, name, templ, sprite});
}

void OnBodyDispEffMgr::CreateDispEffect(const std::string& effName, EBodyPos bodyPos) {
    if (effName.empty()) return;
    Enqueue(bodyPos, effName, dirBase + effName, "");
}

void OnBodyDispEffMgr::MakePropRegenEff(EActorProp prop) {
    switch (prop) {
    case EActorProp::HP: CreateDispEffect("HPRestore", EBodyPos::Body); break;
    case EActorProp::WalkStepPoint:
        Enqueue(EBodyPos::Body, "WalkStepPoint", dirBase + "TwrFadeScaleIn", "Sprites/OnHeadTips/WalkStepPoint");
        break;
    case EActorProp::DefenseVal:
        Enqueue(EBodyPos::Body, "DefenseVal", dirBase + "TwrFadeScaleIn", "Sprites/OnHeadTips/Defense");
        break;
    case EActorProp::AP: break;
    }
}

void OnBodyDispEffMgr::MakeFadeOut(const std::string& name, const std::string& spritePath) {
    Enqueue(EBodyPos::Body, name, dirBase + "TwrFadeScaleOut", spritePath);
}

void OnBodyDispEffMgr::MakeFlyFadeOutDown(const std::string& name, const std::string& spritePath) {
    Enqueue(EBodyPos::Body, name, dirBase + "TwrFadeFlyOutDown", spritePath);
}

eng::GameObject* OnBodyDispEffMgr::EffectParent() const {
    if (!Owner) return nullptr;
    return Owner->SR ? Owner->SR->gameObject() : Owner->gameObject();
}

void OnBodyDispEffMgr::DestroyDispEffectByName(const std::string& name) {
    // Walks backwards so that erasing an entry does not shift the ones still to be checked.
    for (size_t i = ToRunInfoList.size(); i-- > 0;)
        if (ToRunInfoList[i].Name == name) ToRunInfoList.erase(ToRunInfoList.begin() + static_cast<long>(i));
    eng::GameObject* parent = EffectParent();
    if (!parent) return;
    for (OnBodyDispEffect* eff : parent->GetComponentsInChildren<OnBodyDispEffect>(false))
        if (eff->gameObject()->name() == name && !eff->gameObject()->IsDestroying()) eff->DestroyMe();
}

void OnBodyDispEffMgr::Update() {
    if (ToRunInfoList.empty() || !Owner) return;
    // A negative lastRunAt means nothing has played yet, so the first effect does not wait. With
    // the interval at 0.16, an effect played at 10.00 holds the next one back until 10.16.
    if (lastRunAt >= 0 && eng::Time::time() - lastRunAt < playInterval) return;
    PlayFirst();
}

void OnBodyDispEffMgr::PlayFirst() {
    // Copied, not referenced, because the erase below would leave a reference to the front entry
    // pointing at something else.
    const ToRunDispEffInfo info = ToRunInfoList.front();
    ToRunInfoList.erase(ToRunInfoList.begin());
    // Stamped before the template check, so an entry whose template is missing still uses up its
    // turn and the next one waits the full interval.
    lastRunAt = eng::Time::time();
    eng::GameObject* parent = EffectParent();
    if (!eng::Templates::Exists(info.TemplatePath)) {
        eng::Log::Warning("OnBodyDispEffMgr: no body effect template " + info.TemplatePath + " for " +
                          Owner->gameObject()->name() + ", nothing shows");
        return;
    }
    eng::GameObject* copy = eng::Templates::Instantiate(info.TemplatePath, parent);
    if (!copy) return;
    auto* sr = copy->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (sr && !info.SpritePath.empty()) sr->SetSprite(info.SpritePath);
    copy->transform().SetLocalPosition(Owner->GetNativePosByBodyPos(info.BodyPos));
    // Must run before the copy is renamed, as it uses the template copy's own name. If the
    // renderer sits on the copy itself, the rename below wins, which keeps lookup by name working.
    if (sr) sr->gameObject()->SetName("SR_" + copy->name() + "_" + info.Name);
    copy->SetName(info.Name);
    for (InStageDispLayerConf* conf : copy->GetComponentsInChildren<InStageDispLayerConf>(true)) {
        conf->BelongToOFT = Owner;
        conf->RefreshAsAtCrdnt(Owner->Crdnt);
    }
}

// ---- one effect ----

void OnBodyDispEffect::Awake() {
    if (!SR) SR = GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!SAnim) SAnim = GetComponentInChildren<Simple2DAnimator>(true);
    if (!SGloabalAnim) SGloabalAnim = GetComponentInChildren<SimpleGlobal2DAnimator>(true);
    if (!PS) PS = GetComponentInChildren<eng::ParticleSystem>(true);
    if (!twutilAnim) twutilAnim = GetComponentInChildren<TweenUtilAnim>(true);
}

void OnBodyDispEffect::Start() {
    started = true;
    if (DestoryMethod == EDestoryMethod::DelayTime) Invoke("DestroyMe", DelayDuration, [this] { DestroyMe(); });
    EnableStep();
}

void OnBodyDispEffect::OnEnable() {
    // An enable before Start does nothing, since Start plays the first run itself; later enables
    // restart the animation.
    if (started) EnableStep();
}

void OnBodyDispEffect::EnableStep() {
    ReuseReset();
    if (twutilAnim) twutilAnim->Play();
}

void OnBodyDispEffect::DestroyMe() { eng::Destroy(gameObject()); }

void OnBodyDispEffect::OnDestroy() {
    // Tweens may be registered on the object, the renderer or the renderer's object, so all three
    // are cleared before they can touch something destroyed.
    eng::Tweens::Kill(gameObject());
    if (SR) {
        eng::Tweens::Kill(SR.Get());
        eng::Tweens::Kill(SR->gameObject());
    }
}
