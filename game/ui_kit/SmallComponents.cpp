/*
 * Implements the small effects and helpers the screens share, and registers the components among
 * them for templates. The effects hand their work to the animator or the tween library and return
 * at once, so later steps run from callbacks. Those callbacks hold checked references, because the
 * object they act on may be destroyed before the tween ends.
 */
#include "game/ui_kit/SmallComponents.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/RandomUtil.h"
#include "game/core/Simple2DAnimator.h"
#include "game/creatures/Creature.h"
#include "game/creatures/EffectRecords.h"

// The animator is looked up below this object on first use and then kept. The callback and the
// destroy flag are stored for FinishDo and replace those of an earlier call, whose callback is
// dropped if it has not run yet.
void SpriteAnimEffect::PlayEffect(std::function<void()> onFinishDo, bool destroyWhenFinish) {
    gameObject()->SetActive(true);
    if (!SAnim) SAnim = GetComponentInChildren<Simple2DAnimator>(true);
    if (SAnim) SAnim->PlayAnimByName(SAnim->StartAtName, true);
    OnFinishDo = std::move(onFinishDo);
    isDestroyWhenFinish = destroyWhenFinish;
}

// The callback runs while the object is still active. It is not cleared afterwards, so a further
// FinishDo runs it again until PlayEffect replaces it.
void SpriteAnimEffect::FinishDo() {
    if (OnFinishDo) OnFinishDo();
    if (isDestroyWhenFinish)
        eng::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

void RandomActiveGOPicker::Awake() {
    // The two lists run in parallel, entry i of one belonging to entry i of the other. An object
    // set directly wins over its path.
    for (size_t i = 0; i < GOConfList.size() && i < GOConfPaths.size(); ++i)
        if (!GOConfList[i].GO && !GOConfPaths[i].empty()) GOConfList[i].GO = gameObject()->Find(GOConfPaths[i]);
    if (GOConfList.empty()) return;
    const int keep = RandomUtil::RandomIdxUseWeightList(GOConfList);
    // Every entry is set, not just the drawn one, so the result does not depend on which children
    // were active before.
    for (int i = 0; i < static_cast<int>(GOConfList.size()); ++i)
        if (GOConfList[i].GO) GOConfList[i].GO->SetActive(i == keep);
}

void TweenLocalYAndFade::OnEnable() {
    // The start height is set on every enabling, because an earlier run leaves the object at
    // LocalYTo; x is kept.
    const eng::Vec2 p = transform().localPosition();
    transform().SetLocalPosition({p.x, LocalYInit});
    eng::Tweens::DOLocalMoveY(gameObject(), LocalYTo, LocalMoveDuration);
    if (!SR) SR = GetComponent<eng::SpriteRenderer>();
    // Without a sprite renderer the move still runs and only the fade is left out.
    if (!SR) return;
    // Set right away rather than by the tween, so the sprite already shows FadeInit during
    // FadeDelay.
    SR->color.a = FadeInit;
    eng::Ref<eng::SpriteRenderer> sr(SR);
    eng::Tweens::DOFade(
        sr.Get(), [sr] { return sr ? sr->color : eng::Color{}; },
        [sr](eng::Color c) {
            if (sr) sr->color = c;
        },
        FadeTo, FadeDuration)
        ->SetDelay(FadeDelay);
}

// Only Physical looks at the target: a creature gives the body sound, while any other target or a
// null one gives an empty path. The other kinds sound the same whatever they hit.
std::string SoundFXHelper::SoundOnHit(EAttackAttribute attackType, OFTCanBeHit* target) {
    switch (attackType) {
    case EAttackAttribute::Physical: return dynamic_cast<Creature*>(target) ? "AttHitSounds/MeleeHitBody" : "";
    case EAttackAttribute::Fire: return "AttHitSounds/HitByFire";
    case EAttackAttribute::Burn: return "AttHitSounds/HitByBurn";
    case EAttackAttribute::Ice: return "AttHitSounds/HitByIce";
    case EAttackAttribute::Force: return "AttHitSounds/HitByForce";
    default: return "";
    }
}

// A kind without a sound, or a missing sound library, ends here silently.
void SoundFXHelper::PlaySoundOnHit(EAttackAttribute attackType, OFTCanBeHit* target) {
    const std::string path = SoundOnHit(attackType, target);
    if (path.empty()) return;
    if (GameSoundFXLib* lib = GameSoundFXLib::Instance()) lib->FetchAudioSource(path, true, true, false);
}

void CameraShakeTester::Awake() {
    if (!TheCamera) TheCamera = GetComponent<eng::Camera>();
}

void CameraShakeTester::DoTestShake() {
    if (!TheCamera) return;
    eng::GameObject* cam = TheCamera->gameObject();
    // Remembered before the shake starts, so that ResetCameraPos can put the camera back exactly.
    orgPos = cam->transform().position();
    eng::Ref<eng::GameObject> ref(cam);
    // The tween targets the camera's object, which need not be the one holding this component, so
    // the component is checked separately when the shake completes.
    eng::Ref<CameraShakeTester> self(this);
    eng::Tweens::Shake([ref] { return ref ? ref->transform().position() : eng::Vec2{}; },
                       [ref](eng::Vec2 p) {
                           if (ref) ref->transform().SetPosition(p);
                       },
                       Duration, {Strength, Strength}, Vibrato, Randomness, FadeOut)
        ->SetTarget(cam)
        ->OnComplete([self] {
            if (self) self->ResetCameraPos();
        });
}

void CameraShakeTester::ResetCameraPos() {
    if (TheCamera) TheCamera->gameObject()->transform().SetPosition(orgPos);
}

void MobileVibrationMgr::VibrationOnPlayerLoseHP() { eng::Haptics::PlayPreset(eng::HapticPreset::MediumImpact); }

// Compare gives 1 for equal values in both orders, so the comparer's call operator is false both
// ways and the sort sees them as equivalent. Values 2, 1, 2 with indices 0, 1, 2 come out with
// indices 1, 0, 2. ReserveValue plays no part.
void SortValueIdx(std::vector<ValueIdx>& list) { std::stable_sort(list.begin(), list.end(), ValueIdxSortComparer{}); }

void RegisterSmallComponents() {
    eng::ComponentRegistry::Register<SpriteAnimEffect>("SpriteAnimEffect");
    eng::ComponentRegistry::Register<CameraShakeTester>("CameraShakeTester");
    eng::ComponentRegistry::Register<RandomActiveGOPicker>(
        "RandomActiveGOPicker", [](RandomActiveGOPicker& c, const nlohmann::json& j) {
            // A missing list, or one that is not an array, leaves the component empty, and its
            // Awake then does nothing.
            const auto list = j.find("GOConfList");
            if (list == j.end() || !list->is_array()) return;
            for (const auto& row : *list) {
                // Each row adds one entry to both lists, even when it is malformed, so that the
                // indices Awake relies on stay aligned.
                RandomActiveGOPicker::GOWeightConf conf;
                std::string path;
                if (row.is_object()) {
                    if (auto go = row.find("GO"); go != row.end() && go->is_string()) path = go->get<std::string>();
                    // Only whole numbers are accepted; a weight of 1.5 or "2" is ignored and the
                    // entry keeps weight 0.
                    if (auto w = row.find("Weight"); w != row.end() && w->is_number_integer())
                        conf.Weight = w->get<int>();
                }
                if (path.empty()) eng::Log::Warning("RandomActiveGOPicker: an entry names no object; it is never kept");
                c.GOConfList.push_back(conf);
                c.GOConfPaths.push_back(path);
            }
        });
    eng::ComponentRegistry::Register<MobileMgr>("MobileMgr");
    eng::ComponentRegistry::Register<EngineServiceMgr>("EngineServiceMgr");
    eng::ComponentRegistry::Register<TweenLocalYAndFade>(
        "TweenLocalYAndFade", [](TweenLocalYAndFade& c, const nlohmann::json& j) {
            // Keys for the move come first, then those for the fade. The durations and the delay
            // are in seconds.
            eng::ReadField(j, "TweenLocalYAndFade", "LocalYInit", c.LocalYInit);
            eng::ReadField(j, "TweenLocalYAndFade", "LocalYTo", c.LocalYTo);
            eng::ReadField(j, "TweenLocalYAndFade", "LocalMoveDuration", c.LocalMoveDuration);
            eng::ReadField(j, "TweenLocalYAndFade", "FadeInit", c.FadeInit);
            eng::ReadField(j, "TweenLocalYAndFade", "FadeDelay", c.FadeDelay);
            eng::ReadField(j, "TweenLocalYAndFade", "FadeTo", c.FadeTo);
            eng::ReadField(j, "TweenLocalYAndFade", "FadeDuration", c.FadeDuration);
        });
}
