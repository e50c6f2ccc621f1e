// The classes of the game's foundation that its running screens don't reach, or reach only
// through a template: each template component answers its class name with a component of its
// class, and each other class is referenced here, so removing one fails this program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Tilemap.h"
#include "game/boot/GameScenes.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/CameraFitters.h"
#include "game/core/CanvasUtils.h"
#include "game/core/EventManager.h"
#include "game/core/FXMoveEffectInStage.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameScreenUtil.h"
#include "game/core/GameSoundFXCommDef.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/GameSoundFXPlayer.h"
#include "game/core/GameWorldGridLayout.h"
#include "game/core/GlowEffect.h"
#include "game/core/JLocalization.h"
#include "game/core/JsonConfigLoader.h"
#include "game/core/JsonHelper.h"
#include "game/core/KeyedConfSO.h"
#include "game/core/LocalSpriteChanger.h"
#include "game/core/LocalizeText.h"
#include "game/core/PreloadedAssetsConf.h"
#include "game/core/SimpleEventSys.h"
#include "game/core/SpriteShaderCtrl.h"
#include "game/core/SpriteShaderDefine.h"
#include "game/core/StateActionDealerMgr.h"
#include "game/core/TilemapDebug.h"
#include "game/core/TweenFadeScaleUtil.h"
#include "game/fight/EffectInStageComm.h"
#include "game/map/ChapterConfigs.h"
#include "game/map/ModeDev.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageDropConfs.h"

namespace {

// Pairs a name with a runtime check of the class behind it, so one table can drive the first test
// through many unrelated component types. That test asks the component registry, filled by the
// fixture, to make an object for each name and passes the result to the row's check. The second
// test needs no registry: it takes type information and member addresses, so most of what it
// guards shows up when the program is compiled and linked rather than when it runs.
struct Registered {
    std::string name;
    std::function<bool(eng::Component*)> isOfClass;
};
// T appears only inside the lambda's cast, which is what lets rows for different classes share one
// vector. The cast also accepts a class derived from T, and gives false for a null pointer.
template <class T>
Registered Of(const std::string& name) {
    return {name, [](eng::Component* c) { return dynamic_cast<T*>(c) != nullptr; }};
}

// The engine, log, resource root and game globals are reached through static calls, so what one
// test leaves there would be seen by the next in the same process. Hence the clearing on both
// sides of each test.
class KeptClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(false);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        GameAPPGlobal::Clear();
        // Registration comes last, after both clears, so neither of them can undo it.
        RegisterGameComponents();
    }
    // GoogleTest runs this even when an ASSERT has ended the test body early, so stderr logging
    // comes back after a failure too.
    void TearDown() override {
        GameAPPGlobal::Clear();
        eng::Log::SetStderrEnabled(true);
        eng::Engine::Reset();
    }
};

}  // namespace

TEST_F(KeptClassesTest, EveryTemplateComponentIsRegisteredUnderItsClassName) {
    // Each name is matched as text against the registry, so renaming a class means changing its
    // string here as well as the type. The name carries no namespace: eng::Tilemap is listed as
    // "Tilemap".
    const std::vector<Registered> table = {
        Of<LocalSpriteChanger>("LocalSpriteChanger"),
        Of<LocalizeText>("LocalizeText"),
        Of<StateActionDealerMgr>("StateActionDealerMgr"),
        Of<CameraAutoAdapter>("CameraAutoAdapter"),
        Of<MobileCameraAspectRatio>("MobileCameraAspectRatio"),
        Of<GameWorldGridLayout>("GameWorldGridLayout"),
        Of<SpriteShaderDefine>("SpriteShaderDefine"),
        Of<SpriteShaderCtrl>("SpriteShaderCtrl"),
        Of<GlowEffect>("GlowEffect"),
        Of<TweenFadeScaleUtil>("TweenFadeScaleUtil"),
        Of<FXMoveEffectInStage>("FXMoveEffectInStage"),
        Of<TilemapDebug>("TilemapDebug"),
        Of<eng::Tilemap>("Tilemap"),
        Of<NormalModeConfMGR>("NormalModeConfMGR"),
        Of<ConfStageFight>("ConfStageFight"),
        Of<ConfStageFightNormal>("ConfStageFightNormal"),
        Of<UtilProduceConfMB>("UtilProduceConfMB"),
        Of<ItemV3ProduceConf>("ItemV3ProduceConf"),
        Of<PathMapChapterGenConfGO>("PathMapChapterGenConfGO"),
        Of<PathMapV3ChapterGenConfGO>("PathMapV3ChapterGenConfGO"),
        Of<ConfLAFragment>("ConfLAFragment"),
        Of<ConfStageCardAward>("ConfStageCardAward"),
        Of<ConfStageCardTrade>("ConfStageCardTrade"),
        Of<ConfStageContainerDrops>("ConfStageContainerDrops"),
        Of<ModeDev>("ModeDev"),
    };
    for (const Registered& row : table) {
        // The same checks run for each row, so the trace is what tells a failure message which
        // class it concerns.
        SCOPED_TRACE(row.name);
        // Asked before creating, so an unregistered name is told apart from a creation that
        // returns null. Either failure ends the test, leaving later rows unchecked, while a wrong
        // class below lets the loop go on.
        ASSERT_TRUE(eng::ComponentRegistry::Has(row.name));
        std::unique_ptr<eng::Component> made = eng::ComponentRegistry::Create(row.name, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(row.isOfClass(made.get()));
    }
}

// The classes made in code, not by templates: named here so that each stays linked.
TEST(KeptClassesLinked, TheClassesMadeInCodeAreLinked) {
    // A class template needs an argument before it can be named as a type, and this empty
    // configuration row serves as one.
    struct Row : KeyedConfSO {};
    // Taking typeid of a class constructs no object but needs its full definition, so a removed
    // class stops the build. The pointers stay valid because type information lives until the
    // program ends.
    const std::vector<const std::type_info*> types = {
        &typeid(PreloadedAssetsConf), &typeid(CachedConfLoaderUtil<Row>), &typeid(JsonHelper),
        &typeid(GameSoundFXPlayer),   &typeid(GameSoundFXLib),            &typeid(GameSoundFXCommDef),
        &typeid(JLocalization),       &typeid(EventManager),              &typeid(SimpleEventSys),
        &typeid(IStateActionDealer),  &typeid(GameScreenUtil),            &typeid(CanvasUtils),
        &typeid(EffectInStageComm),   &typeid(ChapterConfigs),            &typeid(ChapterConf),
        &typeid(StageConf),           &typeid(StageCompleteCardAwardConf), &typeid(StageEnemyConf),
    };
    // Six rows of three; the number has to change together with the list.
    EXPECT_EQ(types.size(), 18u);
    // And their operations, which a tidy-up could take out one by one.
    auto linked = [](auto... operations) { return ((operations != nullptr) && ...); };
    // The address of an existing function is never null, so the real check is that each name
    // compiles and links. Giving one of these functions an overload would also break this call,
    // since a bare name then no longer settles which type to deduce.
    EXPECT_TRUE(linked(&GameSoundFXPlayer::PlaySoundFX, &GameScreenUtil::GetJiugonggeIdxByPos,
                       &GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx, &GameScreenUtil::GetScreenEdgePos,
                       &GameScreenUtil::IsInScreenView, &EffectInStageComm::RegenAP,
                       &JsonHelper::FromJson<StageEnemyConf>, &ConfLAFragment::GetSyntheticNeedAmt,
                       &ConfStageCardAward::GetBSCards, &ConfStageContainerDrops::GetDropConfByContainerType,
                       &ModeDev::IsDev, &SpriteShaderCtrl::UseShaderByName, &GlowEffect::GenerateGlowObject,
                       &FXMoveEffectInStage::RunEffect, &StateActionDealerMgr::RunStateAction));
    // Nothing subscribes to this event here, so the call passes simply by returning.
    SimpleEventSys events;
    events.FireEvent("nothing");
    PreloadedAssetsConf preloaded;
    // Run on a freshly made object with nothing added to its list, which must still be empty
    // afterwards.
    preloaded.RunSetting();
    EXPECT_TRUE(preloaded.PreloadObjArr.empty());
}
