/*
 * Covers two separate areas. The first is the warning that a held attack paints on the map:
 * entering the hold state builds a preview, moving the holder rebuilds it, and leaving the state
 * removes it. The second is the timed states a creature can carry, whose defaults and display
 * templates come from an information asset in a global. That global is shared by all tests in the
 * program, so the second fixture installs its own asset and clears it again. Both areas are also
 * tested with absent or broken data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/input/Physics2D.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/behaviour_series/ActorBehavior.h"
#include "game/behaviour_series/ActorHoldingState.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/behaviour_series/EnemyWalkNAttack.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/creatures/NPCInStage.h"
#include "game/map/StageGenerator.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {
// A held act that would hit the three cells in front of the holder.
class ThreeCellAct : public HeldBSAct {
public:
    // Reports success without calling the callback; these tests need the act only for its list of
    // cells.
    bool RunHeldAt(Crdnt, Crdnt, std::function<void()>) override { return true; }
    // The cells depend on the start cell alone, so a warning built after a move shows where the
    // holder now stands.
    std::vector<Crdnt> HeldExecutableCells(Crdnt start, Crdnt) override {
        return {{start.x, start.y + 1}, {start.x, start.y + 2}, {start.x, start.y + 3}};
    }
};

class HoldWarningTest : public FightFixture {
protected:
    ActorStateHoldThenRelease* Hold(bool withRefresh) {
        auto* hold = enemyA->GetStateHoldThenRelease();
        // The parameters must be in place before the state changes, since entering the state
        // builds the warning from them.
        hold->Param =
            ActorStateHoldThenRelease::ParamsDefine{"", std::make_shared<ThreeCellAct>(), {6, 3}, withRefresh};
        enemyA->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
        return hold;
    }
    int Registered(ActionModeCtrlr* root) {
        int n = 0;
        // Adds one for each matching entry, so a controller registered twice would give 2.
        for (const auto& c : map->RunningActionModeCtrlrs()) n += c.Get() == root;
        return n;
    }
};
}  // namespace

TEST_F(HoldWarningTest, AHeldAttackShowsItsThreeWarnedCellsUntilTheHoldEnds) {
    auto* hold = Hold(true);
    ActionModeCtrlr* root = hold->attWarningViewCtrlr.Get();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->gameObject()->name(), "EnemyA_AttHoldingPreviewMCtrlr");
    EXPECT_EQ(root->Excutor.Get(), enemyA);
    EXPECT_EQ(Registered(root), 1);
    eng::GameObject* previewGo = root->gameObject()->Find("PreviewCtrlr");
    ASSERT_TRUE(previewGo);
    ASSERT_EQ(root->ActionPreviewCtrl.Get(), previewGo->GetComponent<ActionPreviewAreaCtrlr>());
    EXPECT_FALSE(root->ActionPreviewCtrl->IsForPlayerUse);
    // The holder stands at (6,0), so slices 0 to 2 cover (6,1), (6,2) and (6,3). Their colliders
    // are off, in line with a preview that is not for player use.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* s = previewGo->Find("HighlightSlice_" + std::to_string(i));
        ASSERT_TRUE(s) << i;
        auto* slice = s->GetComponent<HighlightTileSlice>();
        ASSERT_TRUE(slice && slice->Info);
        EXPECT_EQ(slice->Info->SliceName, "RoundAttWarning");
        EXPECT_EQ(slice->Info->Crdnt, (Crdnt{6, i + 1}));
        auto* cldr = s->GetComponent<eng::Collider2D>();
        ASSERT_TRUE(cldr);
        EXPECT_FALSE(cldr->enabled());
    }
    EXPECT_EQ(root->ActionPreviewCtrl->HighlighSlices.size(), 3u);

    // A move rebuilds the view once, from the holder's new cell.
    map->TransOnFloorThing(enemyA, {5, 0});
    ActionModeCtrlr* rebuilt = hold->attWarningViewCtrlr.Get();
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, root);
    // A size of 1 shows that the old controller was taken off the map's list when the new one was
    // added.
    EXPECT_EQ(map->RunningActionModeCtrlrs().size(), 1u);
    EXPECT_EQ(rebuilt->ActionPreviewCtrl->DetectedValidTiles->front().Crdnt, (Crdnt{5, 1}));

    enemyA->StateFSM->ChangeState("ActorStateNormal", true);
    // The hold's pointer and the map's list are cleared at once, while the scene object is looked
    // up only after an engine step has given its removal time to finish.
    EXPECT_FALSE(hold->attWarningViewCtrlr);
    EXPECT_TRUE(map->RunningActionModeCtrlrs().empty());
    eng::Engine::Step();
    EXPECT_FALSE(stage->gameObject()->Find("EnemyA_AttHoldingPreviewMCtrlr"));
}

TEST_F(HoldWarningTest, ANullTileListLogsAnEmptyOneShowsNothingQuietlyAndAMissingTemplateGivesNoSlice) {
    auto* go = eng::GameObject::Create("Preview", stage->gameObject());
    auto* preview = go->AddComponent<ActionPreviewAreaCtrlr>();
    {
        LogCapture log(eng::LogLevel::Error);
        preview->HighlightAllValidTiles();
        EXPECT_EQ(log.Count("Valid Tiles are empty error!"), 1);
    }
    {
        LogCapture log(eng::LogLevel::Error);
        // The list is now present but has no entries, which counts as a normal result with nothing
        // to show, unlike the unset list above that is reported as an error.
        preview->DetectedValidTiles.emplace();
        preview->HighlightAllValidTiles();
        EXPECT_EQ(log.Count(""), 0);
        EXPECT_TRUE(preview->HighlighSlices.empty());
    }
    HighlightTileInfo bad, good;
    bad.SliceName = "NoSuchSlice";
    good.SliceName = "RoundAttWarning";
    good.Crdnt = {2, 2};
    preview->DetectedValidTiles = std::vector<HighlightTileInfo>{bad, good};
    preview->HighlightAllValidTiles();
    ASSERT_EQ(preview->HighlighSlices.size(), 1u);
    // The slice is named after its position in the tile list, not after the number of slices made,
    // so skipping the first tile still gives index 1.
    EXPECT_EQ(preview->HighlighSlices[0]->gameObject()->name(), "HighlightSlice_1");
    EXPECT_EQ(preview->GetInfoByCrdnt({2, 2})->SliceName, "RoundAttWarning");
    EXPECT_FALSE(preview->GetInfoByCrdnt({3, 3}));
}

TEST_F(HoldWarningTest, AProtectStageWithAWalkerWithoutMoveCardsBuildsWithoutError) {
    auto* walker = Thing<EnemyWalkNAttack>("Walker", {7, 7});
    EXPECT_FALSE(walker->GetToUseMove());
    auto transport = std::make_shared<BSMovTransport>(BSMovTransport::ParamDefine{1, 2}, walker, nullptr);
    walker->MoveActionList.push_back(std::make_shared<EnemyBSCard>(transport, E_BSCardType::Shoe));
    // With one card in the list the walker offers that card, and its behaviour is the very object
    // passed in. The list is then emptied again so that the stage is built while the walker has no
    // move to offer.
    ASSERT_TRUE(walker->GetToUseMove());
    EXPECT_EQ(walker->GetToUseMove()->BS, transport);
    walker->MoveActionList.clear();
    Thing<NPCInStage>("Npc", {4, 5});
    // Capturing starts just before the repositioning, so errors from the setup above are not
    // counted.
    LogCapture log(eng::LogLevel::Error);
    map->DynamicRepositionOFTs(StageGenerator::StageGenerateData{});
    EXPECT_EQ(stage->CurrStageTask, StageCtrl::EStageTask::ProtectNPC);
    EXPECT_EQ(log.Count(""), 0);
}

namespace {
class HoldingStateTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // Every entry gets the same value of 4 and countdown of 9, which makes it easy to tell a
        // default from a value set by a test.
        auto conf = std::make_shared<ActorHoldingStateInfoConfSO>();
        for (const char* key : {"hs_DebuffBleed", "hs_DebuffPoison", "hs_DebuffOnFire"}) {
            ActorHoldingStateInfo info;
            info.NameKey = key;
            info.DefaultEffectVal = 4;
            info.DefaultCountdown = 9;
            info.IconName = "Icon";
            conf->DebuffInfoList.push_back(info);
        }
        // Index 1 is the poison entry, following the order of the keys above. The detail template
        // embeds the simple display as well as the raw value.
        conf->DebuffInfoList[1].EffectValSimpleDispTmplt = "-{{v}}";
        conf->DebuffInfoList[1].EffectValDetailDispTmplt = "[{{sdisp}}] of {{v}}";
        GameAPPGlobal::Conf_AHSInfo = conf;
    }
    void TearDown() override {
        // The asset would otherwise stay in the global and leak into tests that run later.
        GameAPPGlobal::Conf_AHSInfo.reset();
        FightFixture::TearDown();
    }
    static std::shared_ptr<ActorHoldingState> Gen(const std::string& cls, int val) {
        // The countdown is passed as 0, which keeps the default of the information entry, while
        // the value is the one asked for.
        return BuffDebuffExeParamDefine::GenByExeParam(BuffDebuffExeParamDefine(cls, 0, val));
    }
};
}  // namespace

TEST_F(HoldingStateTest, EachKindReadsItsValueAndStartsWithItsOwnCountdown) {
    struct Case {
        const char* cls;
        int raw, shown, countdown;
    } cases[] = {
        {"DebuffBleed", 10, 3, 2}, {"DebuffPoison", 8, 5, 3}, {"DebuffOnFire", 2, 5, 2}, {"DebuffOnFire", 7, 7, 2}};
    for (const Case& c : cases) {
        auto hs = Gen(c.cls, c.raw);
        ASSERT_TRUE(hs) << c.cls;
        EXPECT_EQ(hs->GetInfoNameKey(), std::string("hs_") + c.cls);
        // Until the state is enabled it holds the asset's 9; OnEnableRun then replaces that with
        // the countdown of its own kind.
        EXPECT_EQ(hs->RuntimeCountdownVal, 9) << c.cls;
        EXPECT_EQ(hs->GetEffectVal(), c.shown) << c.cls << " " << c.raw;
        hs->OnEnableRun();
        EXPECT_EQ(hs->GetCountdown(), c.countdown) << c.cls;
    }
    EXPECT_TRUE(dynamic_cast<DebuffPoison*>(Gen("DebuffPoison", 1).get()));
}

TEST_F(HoldingStateTest, TheKeyConstructorKeepsDefaultsForZeroAndTheDisplaysFillTheirTemplates) {
    // Zero means "not given" for both numbers, so the asset's 4 and 9 remain.
    ActorHoldingState kept("hs_DebuffPoison", 0, 0);
    EXPECT_EQ(kept.RuntimeEffectVal, 4);
    EXPECT_EQ(kept.RuntimeCountdownVal, 9);
    ActorHoldingState set("hs_DebuffPoison", 6, 2);
    EXPECT_EQ(set.GetEffectValDisp(), "-6");
    // The simple display is filled in first: 6 becomes "-6", and that text goes into the brackets
    // of the detail template.
    EXPECT_EQ(set.GetEffectValDetailDisp(), "[-6] of 6");
    EXPECT_EQ(set.GetCountdownValDisp(), "2");
    EXPECT_EQ(set.GetIconName(), "Icon");
}

TEST_F(HoldingStateTest, AStateWithoutInformationLogsOnceAndShowsItsKeyAndValue) {
    LogCapture log(eng::LogLevel::Error);
    ActorHoldingState unknown("hs_Nothing", 7, 2);
    EXPECT_EQ(log.Count("Can not get info : hs_Nothing"), 1);
    EXPECT_FALSE(unknown.Info);
    EXPECT_EQ(unknown.GetDispName(), "hs_Nothing");
    EXPECT_EQ(unknown.GetEffectValDisp(), "7");
    EXPECT_EQ(unknown.GetEffectValDetailDisp(), "7");
    EXPECT_EQ(unknown.GetIconName(), "");

    // With no information asset at all every state shows the same way.
    GameAPPGlobal::Conf_AHSInfo.reset();
    auto poison = Gen("DebuffPoison", 3);
    EXPECT_FALSE(poison->Info);
    EXPECT_EQ(poison->GetEffectValDisp(), "3");
    EXPECT_EQ(poison->GetDispName(), "hs_DebuffPoison");
    // A name without a class of its own still gives a usable state, of the base type and with the
    // usual prefix on its key.
    auto plain = Gen("DebuffNoAct", 2);
    EXPECT_EQ(plain->GetInfoNameKey(), "hs_DebuffNoAct");
    const auto& plainState = *plain;
    // Comparing the exact type matters here, because a dynamic cast to the base would accept a
    // derived state too.
    EXPECT_EQ(typeid(plainState), typeid(ActorHoldingState));
}

TEST_F(HoldingStateTest, ADamagedInformationAssetIsOneLineAndEveryStateThenShowsItsKeyAndValue) {
    const auto root = std::filesystem::temp_directory_path() / "cg_ahs_damaged";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The JSON breaks off inside its first entry. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before anything loads it.
    std::ofstream(root / "ActorHoldingStateInfoConf.json") << R"({"DebuffInfoList": [{"NameKey": "hs_DebuffPoison",)";
    eng::Resources::SetRoot(root);
    // A copy cached from the normal root could otherwise be served in place of the damaged file.
    eng::Resources::ClearCache();
    {
        LogCapture log(eng::LogLevel::Error);
        for (const ConfAssetEntry& e : BehaviourSeriesConfAssets())
            if (std::string(e.Field) == "Conf_AHSInfo") e.Load(e.Path);
        EXPECT_EQ(log.Count(""), 1);
        EXPECT_EQ(log.Count("ActorHoldingStateInfoConf"), 1);
    }
    // SetUp had installed a working asset, so a null here shows that the failed load replaced it
    // instead of leaving it in place.
    EXPECT_FALSE(GameAPPGlobal::Conf_AHSInfo);
    // The normal root and an empty cache are restored before the folder is deleted, so that later
    // tests load their own assets again.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    eng::Resources::ClearCache();
    std::filesystem::remove_all(root);
    auto poison = Gen("DebuffPoison", 4);
    ASSERT_TRUE(poison);
    EXPECT_FALSE(poison->Info);
    EXPECT_EQ(poison->GetDispName(), "hs_DebuffPoison");
    EXPECT_EQ(poison->GetEffectValDisp(), "4");
    EXPECT_EQ(poison->GetEffectValDetailDisp(), "4");
    EXPECT_EQ(poison->GetIconName(), "");
}
