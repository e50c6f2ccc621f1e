/*
 * Makes the game's core components creatable by class name and turns their template JSON into
 * fields, lists and loaded assets. RegisterCoreComponents is the way in: it runs the engine's
 * registrations, then the camera and motion ones, then its own, with the small visual components
 * grouped in a helper. Nested records go through shared readers for frame animations and
 * materials, and the two animators share one template function that takes a lambda for what
 * differs between them. List entries are appended in template order.
 */
#include "game/core/CoreComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRegistry.h"
#include "game/core/CachedPathGOFinder.h"
#include "game/core/CameraMotionComponents.h"
#include "game/core/DelayDealerProxy.h"
#include "game/core/FXMoveEffectInStage.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/GlowEffect.h"
#include "game/core/LocalSpriteChanger.h"
#include "game/core/LocalizeText.h"
#include "game/core/PoolItems.h"
#include "game/core/PoolLibrary.h"
#include "game/core/SelfActingBehaviours.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/core/SpriteShaderCtrl.h"
#include "game/core/SpriteShaderDefine.h"
#include "game/core/StateActionDealerMgr.h"
#include "game/core/TilemapDebug.h"
#include "game/core/TweenFadeScaleUtil.h"
#include "game/core/TweenUtilAnim.h"

namespace {
using eng::ComponentRegistry;
using nlohmann::json;

// Frames are sprite paths ("FrameSprites"), or numbered frames ("FramePrefix" + "_0" ...
// "_" + (FrameCount - 1)).
void ReadFrameAnim(const json& j, const char* record, FrameAnimDef& a) {
    eng::ReadField(j, record, "Name", a.Name);
    eng::ReadField(j, record, "Cycle", a.Cycle);
    std::vector<std::string> sprites;
    // Sprites are loaded here, while the template is read, and keep the order of the list, which
    // is the order of the frames.
    if (eng::ReadField(j, record, "FrameSprites", sprites))
        for (auto& path : sprites) a.FrameSprites.push_back(eng::Sprite::Load(path));
    std::string prefix;
    // One frame unless the template says otherwise, so a FramePrefix without FrameCount gives just
    // the frame ending in "_0".
    int frameCount = 1;
    eng::ReadField(j, record, "FrameCount", frameCount);
    // This assigns where the list above appends, so a record with both keys ends up with the
    // numbered frames alone. A prefix "Hit" with FrameCount 3 asks for Hit_0, Hit_1 and Hit_2.
    if (eng::ReadField(j, record, "FramePrefix", prefix))
        a.FrameSprites = FrameAnimStep::NumberedFrames(prefix, frameCount);
    for (auto& e : eng::ListField(j, record, "OnFrameEventList")) {
        // Declared inside the loop so that an event without RunAtFrame falls back to frame 0 and
        // not to the frame of the event before it.
        int runAtFrame = 0;
        eng::ReadField(e, record, "RunAtFrame", runAtFrame);
        std::string call;
        eng::ReadField(e, record, "Call", call);
        // Only the frame and the call name come from the template; the third member starts out
        // empty.
        a.OnFrameEventList.push_back({runAtFrame, call, {}});
    }
}

// StartAtName and the definitions; extra reads what one kind of animation adds.
template <class Animator, class Extra>
void ReadAnimator(const json& j, const char* record, Animator& c, Extra extra) {
    eng::ReadField(j, record, "StartAtName", c.StartAtName);
    for (auto& aj : eng::ListField(j, record, "AnimDefList")) {
        // The entry type is taken from the animator's own list, which lets one function fill both
        // kinds of animation. Another animator fits too if it has StartAtName and an AnimDefList
        // whose entries derive from FrameAnimDef.
        typename decltype(c.AnimDefList)::value_type a;
        ReadFrameAnim(aj, record, a);
        // Runs after the common fields are read and must stay before the move below, which leaves
        // the local entry unusable. It gets the same JSON entry, so the added keys stand beside
        // Name and Cycle.
        extra(aj, a);
        c.AnimDefList.push_back(std::move(a));
    }
}

// A material entry: the material is "Shader" (and "MatName"); the curve "Anm" is a list of
// [time, value] keys, linear unless "AnmSmooth".
void ReadMaterialDefine(const json& j, const char* record, SpriteShaderDefine::MaterialDefine& d) {
    eng::ReadField(j, record, "Name", d.Name);
    std::string shader, matName;
    // Read ahead of the shader because Create takes both. A MatName without a Shader creates
    // nothing, and d.Mat keeps its default.
    eng::ReadField(j, record, "MatName", matName);
    if (eng::ReadField(j, record, "Shader", shader)) d.Mat = eng::Material::Create(shader, matName);
    eng::ReadField(j, record, "IsJustChangeMat", d.IsJustChangeMat);
    eng::ReadField(j, record, "Variable", d.Variable);
    std::vector<eng::Vec2> keys;
    bool smooth = false;
    // Must be known before the curve is built, since the mode is passed to the curve's
    // constructor.
    eng::ReadField(j, record, "AnmSmooth", smooth);
    // Without this key the definition keeps the curve it was constructed with.
    if (eng::ReadField(j, record, "Anm", keys)) {
        std::vector<eng::EaseCurve::Key> k;
        // Each pair becomes one key, x as the time and y as the value. The keys [0, 0] and [2, 1]
        // in linear mode give 0.5 at time 1.
        for (eng::Vec2 p : keys) k.push_back({p.x, p.y});
        d.Anm = eng::EaseCurve(std::move(k), smooth ? eng::EaseCurve::Mode::Smooth : eng::EaseCurve::Mode::Linear);
    }
    eng::ReadField(j, record, "Mul", d.Mul);
    eng::ReadField(j, record, "Speed", d.Speed);
}

// The small visual and localization components scene templates place: materials by name, the
// glow, the pop-in, the effect flight, the language's sprite and text, and the state switcher.
void RegisterSmallVisualComponents() {
    ComponentRegistry::Register<SpriteShaderDefine>("SpriteShaderDefine", [](SpriteShaderDefine& c, const json& j) {
        for (auto& dj : eng::ListField(j, "SpriteShaderDefine", "MaterialDefineList")) {
            // A fresh definition for each entry, so a key left out falls back to the class default
            // and not to the value of the entry before.
            SpriteShaderDefine::MaterialDefine d;
            ReadMaterialDefine(dj, "SpriteShaderDefine", d);
            c.MaterialDefineList.push_back(std::move(d));
        }
    });
    ComponentRegistry::Register<SpriteShaderCtrl>("SpriteShaderCtrl");
    ComponentRegistry::Register<GlowEffect>("GlowEffect", [](GlowEffect& c, const json& j) {
        eng::ReadField(j, "GlowEffect", "glowRange", c.glowRange);
        eng::ReadField(j, "GlowEffect", "glowSize", c.glowSize);
        eng::ReadField(j, "GlowEffect", "glowStrength", c.glowStrength);
        eng::ReadField(j, "GlowEffect", "glowColor", c.glowColor);
    });
    ComponentRegistry::Register<TweenFadeScaleUtil>("TweenFadeScaleUtil", [](TweenFadeScaleUtil& c, const json& j) {
        // The key SR fills SRPath, so the template key and the field name differ here. A search
        // for the field name alone does not lead to the templates that set it.
        eng::ReadField(j, "TweenFadeScaleUtil", "SR", c.SRPath);
        eng::ReadField(j, "TweenFadeScaleUtil", "StartScale", c.StartScale);
        eng::ReadField(j, "TweenFadeScaleUtil", "StartAlpha", c.StartAlpha);
        eng::ReadField(j, "TweenFadeScaleUtil", "FadeInDuration", c.FadeInDuration);
        eng::ReadField(j, "TweenFadeScaleUtil", "StayDuration", c.StayDuration);
        eng::ReadField(j, "TweenFadeScaleUtil", "FadeOutDuration", c.FadeOutDuration);
    });
    ComponentRegistry::Register<FXMoveEffectInStage>("FXMoveEffectInStage", [](FXMoveEffectInStage& c, const json& j) {
        eng::ReadField(j, "FXMoveEffectInStage", "MoveSpd", c.MoveSpd);
        eng::ReadField(j, "FXMoveEffectInStage", "PosStart", c.PosStart);
        eng::ReadField(j, "FXMoveEffectInStage", "PosEnd", c.PosEnd);
        eng::ReadField(j, "FXMoveEffectInStage", "MoveDelay", c.MoveDelay);
        eng::ReadField(j, "FXMoveEffectInStage", "MoveEase", c.MoveEase);
        eng::ReadField(j, "FXMoveEffectInStage", "SRJumpHeight", c.SRJumpHeight);
        eng::ReadField(j, "FXMoveEffectInStage", "SoundOnStart", c.SoundOnStart);
        eng::ReadField(j, "FXMoveEffectInStage", "SoundOnEnd", c.SoundOnEnd);
    });
    ComponentRegistry::Register<LocalSpriteChanger>("LocalSpriteChanger", [](LocalSpriteChanger& c, const json& j) {
        eng::ReadField(j, "LocalSpriteChanger", "IsImgUseNativeSize", c.IsImgUseNativeSize);
        for (auto& e : eng::ListField(j, "LocalSpriteChanger", "SpriteConfList")) {
            LocalSpriteChanger::SpriteConf conf;
            eng::ReadField(e, "LocalSpriteChanger", "LanguageKey", conf.LanguageKey);
            std::string sprite;
            // The template holds a path and the sprite is loaded at once. An entry without a path
            // is still added below, with its language key and the default sprite value.
            if (eng::ReadField(e, "LocalSpriteChanger", "SpriteToSet", sprite)) conf.SpriteToSet = eng::Sprite::Load(sprite);
            c.SpriteConfList.push_back(std::move(conf));
        }
    });
    ComponentRegistry::Register<LocalizeText>("LocalizeText", [](LocalizeText& c, const json& j) {
        eng::ReadField(j, "LocalizeText", "LocalizationKey", c.LocalizationKey);
    });
    ComponentRegistry::Register<StateActionDealerMgr>("StateActionDealerMgr");
    ComponentRegistry::Register<TilemapDebug>("TilemapDebug", [](TilemapDebug& c, const json& j) {
        // Another key that differs from its field: ToDebugTileMap in the template fills
        // TileMapPath.
        eng::ReadField(j, "TilemapDebug", "ToDebugTileMap", c.TileMapPath);
    });
}

}  // namespace

// Has to run before a template that names one of these classes is built, since a class name can be
// resolved only once it is registered. A new core component needs its line here or in one of the
// helpers called from here, and the string must match the name used in the templates.
void RegisterCoreComponents() {
    eng::RegisterEngineComponents();
    RegisterCameraMotionComponents();
    // Classes registered without a reader, like this one, take no values from the code here;
    // giving one a template field means adding a lambda as its neighbours have.
    ComponentRegistry::Register<TemplateOrigin>("TemplateOrigin");
    ComponentRegistry::Register<CachedPathGOFinder>("CachedPathGOFinder");
    ComponentRegistry::Register<ChildrenHider>("ChildrenHider");
    ComponentRegistry::Register<DelayDealerProxy>("DelayDealerProxy", [](DelayDealerProxy& c, const json& j) {
        eng::ReadField(j, "DelayDealerProxy", "CanDuplicate", c.CanDuplicate);
    });
    ComponentRegistry::Register<DelaySelfDestroy>("DelaySelfDestroy", [](DelaySelfDestroy& c, const json& j) {
        eng::ReadField(j, "DelaySelfDestroy", "Delay", c.Delay);
    });
    ComponentRegistry::Register<DelaySelfInactive>("DelaySelfInactive", [](DelaySelfInactive& c, const json& j) {
        eng::ReadField(j, "DelaySelfInactive", "Delay", c.Delay);
    });
    ComponentRegistry::Register<TweenSafeKeeper>("TweenSafeKeeper");

    ComponentRegistry::Register<GamePlayObjPool>("GamePlayObjPool", [](GamePlayObjPool& c, const json& j) {
        eng::ReadField(j, "GamePlayObjPool", "PreMakeAmount", c.PreMakeAmount);
    });
    ComponentRegistry::Register<PoolItemTag>("PoolItemTag", [](PoolItemTag& c, const json& j) {
        eng::ReadField(j, "PoolItemTag", "ForceDestroy", c.ForceDestroy);
    });
    ComponentRegistry::Register<AutoDelayRecyler>("AutoDelayRecyler", [](AutoDelayRecyler& c, const json& j) {
        eng::ReadField(j, "AutoDelayRecyler", "DelayTime", c.DelayTime);
    });
    ComponentRegistry::Register<PoolLibrary>("PoolLibrary");
    ComponentRegistry::Register<ParticleFXLibrary>("ParticleFXLibrary");
    ComponentRegistry::Register<SimpleSpriteAnimPoolItem>("SimpleSpriteAnimPoolItem");
    ComponentRegistry::Register<SimplePSPoolItem>("SimplePSPoolItem", [](SimplePSPoolItem& c, const json& j) {
        eng::ReadField(j, "SimplePSPoolItem", "AddtionDelay", c.AddtionDelay);
    });

    ComponentRegistry::Register<SimpleGlobal2DAnimator>(
        "SimpleGlobal2DAnimator", [](SimpleGlobal2DAnimator& c, const json& j) {
            // Belongs to the component as a whole, so it is read from j, whereas
            // IsRandomStartFrame is read from the entry aj and can differ between the animations
            // of one animator.
            eng::ReadField(j, "SimpleGlobal2DAnimator", "RunChannel", c.RunChannel);
            ReadAnimator(j, "SimpleGlobal2DAnimator", c, [](const json& aj, SimpleGlobal2DAnimation& a) {
                eng::ReadField(aj, "SimpleGlobal2DAnimator", "IsRandomStartFrame", a.IsRandomStartFrame);
            });
        });
    ComponentRegistry::Register<Simple2DAnimator>("Simple2DAnimator", [](Simple2DAnimator& c, const json& j) {
        eng::ReadField(j, "Simple2DAnimator", "UseUpdate", c.UseUpdate);
        ReadAnimator(j, "Simple2DAnimator", c, [](const json& aj, Simple2DAnimation& a) {
            // The record name stays that of the component even for a nested entry, so it matches
            // the one ReadAnimator passes for the common fields.
            eng::ReadField(aj, "Simple2DAnimator", "FrameRate", a.FrameRate);
        });
    });
    RegisterSmallVisualComponents();
    ComponentRegistry::Register<TweenUtilAnim>("TweenUtilAnim", [](TweenUtilAnim& c, const json& j) {
        for (auto& dj : eng::ListField(j, "TweenUtilAnim", "UseTwAnimations")) {
            // Each entry starts from the defaults of TwrDefine, so a template entry may give just
            // the keys that differ.
            TweenUtilAnim::TwrDefine d;
            eng::ReadField(dj, "TweenUtilAnim", "Type", d.Type);
            eng::ReadField(dj, "TweenUtilAnim", "FloatValFromTo", d.FloatValFromTo);
            eng::ReadField(dj, "TweenUtilAnim", "Duration", d.Duration);
            eng::ReadField(dj, "TweenUtilAnim", "AnimEase", d.AnimEase);
            c.UseTwAnimations.push_back(d);
        }
    });
}
