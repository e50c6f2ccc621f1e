// The hand in a started fight: the canvas from its template, a generated chapter-one stage, the
// run's deck drawn at the player's turn start as card widgets, and a tap selecting one.
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/Display.h"
#include "engine/ui/UIRegistry.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/creatures/CreatureTables.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightComponents.h"
#include "game/fight/StageCtrl.h"
#include "game/stage/StageFixture.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "support/BoardShot.h"

namespace {

class HandInFightTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        RegisterCreatureTables();
        RegisterFightComponents();
        UIGameCanvas::RegisterComponents();
        ASSERT_TRUE(UseShippedRecipes());
        run->ChapterNo = 1;
        EnemyTemplate("Grunt", 50);
        auto* conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
        conf->EnemyConfs = {E("Grunt")};
        conf->EnemyTypePickRng = {1, 1};
        StageGenParamDefine p;
        p.ChapterNo = 1;
        eng::Random::InitState(2024);
        data = StageGenerator::GenRandomStageData(p, conf);
        ASSERT_TRUE(data);
        StageCtrl::CurrentGetter = [this] { return stage.Get(); };
        sess->CardBackpack = std::make_shared<CardBackpackV3>();
        sess->StageHandCardSlotAmt = 5;
        for (int i = 0; i < 8; ++i) {
            auto c = std::make_shared<CardV3Define>();
            c->Base.LocNameKey = "card" + std::to_string(i);
            c->Base.APCostVal = 0;
            sess->CardBackpack->AddNewCard(c);
        }
    }
    void TearDown() override {
        StageCtrl::CurrentGetter = nullptr;
        StageTest::TearDown();
    }

    std::optional<StageGenerator::StageGenerateData> data;
    eng::Ref<StageCtrl> stage;
};

TEST_F(HandInFightTest, ThePlayersTurnDrawsCardWidgetsAndATapSelectsOne) {
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    eng::GameObject* canvasGo = eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas");
    ASSERT_TRUE(canvasGo);
    ASSERT_EQ(UIGameCanvas::Instance(), canvasGo->GetComponent<UIGameCanvas>());  // as the boot finds it
    eng::Engine::Step();
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/FTStageCtrl");
    ASSERT_TRUE(go);
    stage = go->GetComponent<StageCtrl>();
    stage->StartSituation = StageCtrl::EStartSituation::Normal;
    stage->StartStage(*data);

    auto* panel = dynamic_cast<UIPanelGamePlay*>(UIGameCanvas::Existing()->PanelGamePlay.Get());
    ASSERT_TRUE(panel);
    UICardPlayCtrlV3* hand = panel->CardPlayCtrl.Get();
    ASSERT_TRUE(hand && hand->FSM);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(hand->GetAllHandCard().size(), 5u);
    EXPECT_EQ(hand->ToDrawList.size(), 3u);

    // The cards rise; the Play state begins while the player step runs.
    for (int i = 0; i < 120 && hand->FSM->GetCurrentStateName() != "CardCtrlV3ST_Play"; ++i) eng::Engine::Step();
    ASSERT_EQ(hand->FSM->GetCurrentStateName(), "CardCtrlV3ST_Play");
    EXPECT_EQ(stage->RoundCtrl->CurrentStepName(), "FTRoundStepPlayerStep");
    eng::Engine::Step();
    UIPlayerCardV3* first = hand->GetAllHandCardSeq().front();
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    first->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{first}));
    EXPECT_TRUE(hand->BtnUnselectCards->activeSelf());
    eng::Display::Close();
}

}  // namespace
