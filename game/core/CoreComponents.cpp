#include "game/core/CoreComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRegistry.h"
#include "game/core/CachedPathGOFinder.h"
#include "game/core/DelayDealerProxy.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/JsonHelper.h"
#include "game/core/PoolItems.h"
#include "game/core/PoolLibrary.h"
#include "game/core/SelfActingBehaviours.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/core/TweenUtilAnim.h"

namespace {
using eng::ComponentRegistry;
using nlohmann::json;

eng::Vec2 ReadVec2(const json& j, const char* name, eng::Vec2 def) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->size() < 2) return def;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Frames are sprite paths ("FrameSprites"), or numbered frames ("FramePrefix" + "_0" ...
// "_" + (FrameCount - 1)).
void ReadFrameAnim(const json& j, FrameAnimDef& a) {
    JsonHelper::Read(j, "Name", a.Name);
    JsonHelper::Read(j, "Cycle", a.Cycle);
    if (auto it = j.find("FrameSprites"); it != j.end() && it->is_array())
        for (auto& p : *it) a.FrameSprites.push_back(eng::Sprite::Load(p.get<std::string>()));
    if (auto it = j.find("FramePrefix"); it != j.end() && it->is_string())
        a.FrameSprites = FrameAnimStep::NumberedFrames(it->get<std::string>(), j.value("FrameCount", 1));
    if (auto it = j.find("OnFrameEventList"); it != j.end() && it->is_array())
        for (auto& e : *it) a.OnFrameEventList.push_back({e.value("RunAtFrame", 0), {}});
}

// StartAtName and the definitions; extra reads what one kind of animation adds.
template <class Animator, class Extra>
void ReadAnimator(const json& j, Animator& c, Extra extra) {
    JsonHelper::Read(j, "StartAtName", c.StartAtName);
    auto it = j.find("AnimDefList");
    if (it == j.end() || !it->is_array()) return;
    for (auto& aj : *it) {
        typename decltype(c.AnimDefList)::value_type a;
        ReadFrameAnim(aj, a);
        extra(aj, a);
        c.AnimDefList.push_back(std::move(a));
    }
}

}  // namespace

void RegisterCoreComponents() {
    eng::RegisterEngineComponents();
    ComponentRegistry::Register<TemplateOrigin>("TemplateOrigin");
    ComponentRegistry::Register<CachedPathGOFinder>("CachedPathGOFinder");
    ComponentRegistry::Register<ChildrenHider>("ChildrenHider");
    ComponentRegistry::Register<DelayDealerProxy>("DelayDealerProxy", [](DelayDealerProxy& c, const json& j) {
        JsonHelper::Read(j, "CanDuplicate", c.CanDuplicate);
    });
    ComponentRegistry::Register<DelaySelfDestroy>(
        "DelaySelfDestroy", [](DelaySelfDestroy& c, const json& j) { JsonHelper::Read(j, "Delay", c.Delay); });
    ComponentRegistry::Register<DelaySelfInactive>(
        "DelaySelfInactive", [](DelaySelfInactive& c, const json& j) { JsonHelper::Read(j, "Delay", c.Delay); });
    ComponentRegistry::Register<TweenSafeKeeper>("TweenSafeKeeper");

    ComponentRegistry::Register<GamePlayObjPool>("GamePlayObjPool", [](GamePlayObjPool& c, const json& j) {
        JsonHelper::Read(j, "PreMakeAmount", c.PreMakeAmount);
    });
    ComponentRegistry::Register<PoolItemTag>(
        "PoolItemTag", [](PoolItemTag& c, const json& j) { JsonHelper::Read(j, "ForceDestroy", c.ForceDestroy); });
    ComponentRegistry::Register<AutoDelayRecyler>(
        "AutoDelayRecyler", [](AutoDelayRecyler& c, const json& j) { JsonHelper::Read(j, "DelayTime", c.DelayTime); });
    ComponentRegistry::Register<PoolLibrary>("PoolLibrary");
    ComponentRegistry::Register<ParticleFXLibrary>("ParticleFXLibrary");
    ComponentRegistry::Register<SimpleSpriteAnimPoolItem>("SimpleSpriteAnimPoolItem");
    ComponentRegistry::Register<SimplePSPoolItem>("SimplePSPoolItem", [](SimplePSPoolItem& c, const json& j) {
        JsonHelper::Read(j, "AddtionDelay", c.AddtionDelay);
    });

    ComponentRegistry::Register<SimpleGlobal2DAnimator>(
        "SimpleGlobal2DAnimator", [](SimpleGlobal2DAnimator& c, const json& j) {
            c.RunChannel = static_cast<SimpleGlobal2DAnimMGR::EChannelNames>(j.value("RunChannel", 0));
            ReadAnimator(j, c, [](const json& aj, SimpleGlobal2DAnimation& a) {
                JsonHelper::Read(aj, "IsRandomStartFrame", a.IsRandomStartFrame);
            });
        });
    ComponentRegistry::Register<Simple2DAnimator>("Simple2DAnimator", [](Simple2DAnimator& c, const json& j) {
        JsonHelper::Read(j, "UseUpdate", c.UseUpdate);
        ReadAnimator(j, c,
                     [](const json& aj, Simple2DAnimation& a) { JsonHelper::Read(aj, "FrameRate", a.FrameRate); });
    });
    ComponentRegistry::Register<TweenUtilAnim>("TweenUtilAnim", [](TweenUtilAnim& c, const json& j) {
        if (auto it = j.find("UseTwAnimations"); it != j.end() && it->is_array())
            for (auto& dj : *it) {
                TweenUtilAnim::TwrDefine d;
                d.Type = static_cast<TweenUtilAnim::TwType>(dj.value("Type", 0));
                d.FloatValFromTo = ReadVec2(dj, "FloatValFromTo", d.FloatValFromTo);
                JsonHelper::Read(dj, "Duration", d.Duration);
                d.AnimEase = static_cast<eng::Ease>(dj.value("AnimEase", static_cast<int>(d.AnimEase)));
                c.UseTwAnimations.push_back(d);
            }
    });
}
