// A card played by hand in a started fight: the turn's draw, a tap on a card widget, the
// placeable zone on the grid, a click on the enemy's cell through the grid's input, the flight,
// the blow landing on the enemy, the action point paid, and the turn ended. The moment after the
// blow is saved to build/<preset>/screens/card_play.png.
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/Display.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/creatures/CreatureTables.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightComponents.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/stage/StageFixture.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "support/BoardShot.h"

namespace {

// A 1-point attack of 5 that may be placed anywhere and lands on the placed cell.
std::shared_ptr<CardV3Define> StrikeCard(int i) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = "strike" + std::to_string(i);
    c->Base.MainType = ECardMainType::Attack;
    c->Base.APCostVal = 1;
    auto& ov = c->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    ov.IsOverrideActEffectContainer = true;
    ov.ActionEffectContainerType = EActionEffectContainerType::TargetPos;
    auto hit = std::make_shared<EffectsUtilToActor>();
    hit->AttPreview = AttEffPreview{};
    hit->AttPreview->DamageConstVal = 5;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(hit);
    c->TriggerAndRunList.push_back(g);
    return c;
}

class CardPlayInFightTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        RegisterCreatureTables();
        RegisterFightComponents();
        RegisterCardTables();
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
        for (int i = 0; i < 8; ++i) sess->CardBackpack->AddNewCard(StrikeCard(i));
    }
    void TearDown() override {
        StageCtrl::CurrentGetter = nullptr;
        StageTest::TearDown();
    }

    template <class F>
    bool StepUntil(F done, int frames = 240) {
        for (int i = 0; i < frames && !done(); ++i) eng::Engine::Step();
        return done();
    }

    std::optional<StageGenerator::StageGenerateData> data;
    eng::Ref<StageCtrl> stage;
};

TEST_F(CardPlayInFightTest, ATappedCardPlayedOnTheEnemysCellHitsItAndPaysItsPoint) {
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    eng::GameObject* canvasGo = eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas");
    ASSERT_TRUE(canvasGo);
    ASSERT_EQ(UIGameCanvas::Instance(), canvasGo->GetComponent<UIGameCanvas>());
    eng::Engine::Step();
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/FTStageCtrl");
    ASSERT_TRUE(go);
    stage = go->GetComponent<StageCtrl>();
    stage->StartSituation = StageCtrl::EStartSituation::Normal;
    stage->StartStage(*data);
    ASSERT_TRUE(UIGameCanvas::Existing());
    auto* panel = dynamic_cast<UIPanelGamePlay*>(UIGameCanvas::Existing()->PanelGamePlay.Get());
    ASSERT_TRUE(panel);
    UICardPlayCtrlV3* hand = panel->CardPlayCtrl.Get();
    ASSERT_TRUE(hand && hand->FSM);
    auto* player = dynamic_cast<Player*>(stage->PlayerRuntime.Get());
    ASSERT_TRUE(player);
    Map64Ctrl* map = stage->MapCtrl.Get();
    ASSERT_TRUE(map);

    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(player->startPosPlaceHLSCtrl); }));
    auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
    ASSERT_FALSE(starts.empty());
    HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.front().Crdnt);
    ASSERT_TRUE(start);
    ASSERT_TRUE(StepUntil([&] {
        if (start && !player->HasSetStartPos()) start->OnClick(start);
        return player->HasSetStartPos();
    }));
    ASSERT_TRUE(StepUntil([&] { return hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play"; }));
    eng::Engine::Step();
    ASSERT_EQ(hand->GetAllHandCard().size(), 5u);
    UIPlayerCardV3* first = hand->GetAllHandCardSeq().front();
    ASSERT_TRUE(StepUntil([&] { return first->IsUsable(); }));

    std::vector<std::string> events;
    for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
        EventManager::StartListening(e, EventCallback(this, e, [&events, e] { events.push_back(e); }));

    // The tap selects the card and puts the player in the core-action mode with its zone.
    first->RunTapEvent();
    ASSERT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{first}));
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_CoreAction");
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    Enemy* enemy = enemies.front();
    const ::Crdnt target = enemy->Crdnt;
    EXPECT_TRUE(player->IsInPlacableHLZone(target));

    // Hovering the enemy's cell shows the release preview; a click there plays the card.
    const int hpBefore = enemy->HPCurr + enemy->DefenseVal;
    const int apBefore = player->ActionPointCurr;
    // A point the grid's pointer picking reads as the enemy's cell.
    eng::Vec2 at = map->GetCenterPosByCrdnt(target);
    for (float dy = 0; dy <= 1.0f && map->GetFloorCrdntByPos(at) != target; dy += 0.05f)
        at = map->GetCenterPosByCrdnt(target) + eng::Vec2{0, dy};
    map->SetHoverPos(at);
    EXPECT_EQ(map->MouseHoverCrdnt(), target);
    EXPECT_TRUE(player->IsInExecutableHLZone(target));
    // The first tap on a previewed cell selects it; the second plays.
    map->NTFClickPos(at);
    EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    EXPECT_TRUE(events.empty());
    map->NTFClickPos(at);
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl);
    EXPECT_EQ(events, (std::vector<std::string>{"AfterPlayerFlyCard"}));
    EXPECT_TRUE(StepUntil([&] { return enemy->HPCurr + enemy->DefenseVal < hpBefore; }, 600))
        << "hp " << enemy->HPCurr << " def " << enemy->DefenseVal << " before " << hpBefore;
    EXPECT_EQ(player->ActionPointCurr, apBefore - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"}));
    EXPECT_EQ(hand->GetAllHandCard().size(), 4u);
    EXPECT_EQ(hand->DiscardList.size(), 1u);

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/card_play.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The card play: %s\n", path.c_str());

    // Once the stage is idle the play ends; the turn can then be ended.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_Move");
    player->EndMyTurn();
    EXPECT_TRUE(StepUntil([&] { return stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep"; }, 600));
    for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
        EventManager::StopListening(e, EventCallback(this, e, nullptr));
    eng::Display::Close();
}

}  // namespace
