/*
 * Builds a repeatable fight for the tests: registers the tables, generates stage data from a fixed
 * seed, starts canvas and stage, and plays cards by tapping the map. A test goes through SetUp, a
 * deck, generation, an open view, StartFight and ReachPlay in that order, as each step uses what
 * the one before left in the session, the data or the stage. StartFight fills the stage, panel,
 * hand and player pointers that the later helpers use without checking. Waiting is done by
 * stepping engine frames up to a limit, so a fight that hangs ends as a failed check.
 */
#include "game/ui_fight/InFightFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureTables.h"
#include "game/fight/FightComponents.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/CellPoint.h"
#include "support/CurrentFight.h"
#include "support/ScreenComponents.h"

void InFightTest::SetUp() {
    StageTest::SetUp();
    RegisterCreatureTables();
    MapWalkerQueries::Use(&CreatureWalkerQueries());
    RegisterFightComponents();
    RegisterCardTables();
    RegisterScreenComponents();
    ASSERT_TRUE(UseShippedRecipes());
    run->ChapterNo = 1;
    EnemyTemplate("Grunt", 50);
    // The stage is still null here. The lambda reads the member at each call, so it answers the
    // real stage once StartFight has set it.
    MakeFightCurrent([this] { return stage.Get(); });
    // A new backpack for each test, so the deck holds just the cards that test adds.
    sess->CardBackpack = std::make_shared<CardBackpackV3>();
    sess->StageHandCardSlotAmt = 5;
}
void InFightTest::TearDown() {
    // The lambda set in SetUp captures this fixture, so it is dropped before the fixture goes
    // away.
    MakeFightCurrent(nullptr);
    StageTest::TearDown();
}

std::shared_ptr<CardV3Define> InFightTest::FreeCard(const std::string& name, int i) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = name + std::to_string(i);
    c->Base.APCostVal = 0;
    return c;
}
void InFightTest::FreeDeck(int n) {
    for (int i = 0; i < n; ++i) sess->CardBackpack->AddNewCard(FreeCard("card", i));
}

void InFightTest::GenerateFight(int grunts, const std::string& enemy) {
    auto* conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
    conf->EnemyConfs.assign(grunts, E(enemy));
    // Equal ends pin the number of enemies: two grunts give the range {2, 2} and two equal entries
    // to pick from.
    conf->EnemyTypePickRng = {grunts, grunts};
    StageGenParamDefine p;
    p.ChapterNo = 1;
    // Seeded right before generating, so random numbers drawn earlier in the test cannot change
    // the stage.
    eng::Random::InitState(2024);
    data = StageGenerator::GenRandomStageData(p, conf);
    ASSERT_TRUE(data);
}


// Needs data from one of the generate methods, since the optional is dereferenced without a check.
// The canvas comes first and gets one frame for its start-up, because the panel and the hand are
// reached through it once the stage has started.
void InFightTest::StartFight() {
    eng::GameObject* canvasGo = eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas");
    ASSERT_TRUE(canvasGo);
    ASSERT_EQ(UIGameCanvas::Instance(), canvasGo->GetComponent<UIGameCanvas>());  // as the boot finds it
    eng::Engine::Step();
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/FTStageCtrl");
    ASSERT_TRUE(go);
    stage = go->GetComponent<StageCtrl>();
    stage->StartSituation = StageCtrl::EStartSituation::Normal;
    stage->StartStage(*data);
    ASSERT_TRUE(UIGameCanvas::Existing());
    // The cast gives null for a panel of another class, which the next check turns into a failure
    // here and not in a later helper.
    panel = dynamic_cast<UIPanelGamePlay*>(UIGameCanvas::Existing()->PanelGamePlay.Get());
    ASSERT_TRUE(panel);
    hand = panel->CardPlayCtrl.Get();
    ASSERT_TRUE(hand && hand->FSM);
    player = dynamic_cast<Player*>(stage->PlayerRuntime.Get());
    ASSERT_TRUE(player);
}


void InFightTest::OpenFightView(int width, int height) {
    eng::SortingLayers::SetLayers({"Default", "StageMapLineDisp"});
    ASSERT_TRUE(eng::Display::Open({true, width, height, "cardgrid"}));
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 1.2f});
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographicSize = 8;
    cam->backgroundColor = {0.06f, 0.07f, 0.1f, 1};
}


void InFightTest::TakeFirstStartCell() {
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(player->startPosPlaceHLSCtrl); }));
    auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
    ASSERT_FALSE(starts.empty());
    HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.front().Crdnt);
    ASSERT_TRUE(start);
    ASSERT_TRUE(StepUntil(
        [&] {
            // StepUntil asks its condition at least twice, even when the first answer is true, so
            // the click has to be guarded or it would be repeated after the cell is taken. Until
            // then it is retried each frame, for up to 400 frames.
            if (!player->HasSetStartPos()) start->OnClick(start);
            return player->HasSetStartPos();
        },
        400));
}


// The play state alone is not enough, as actions may still be running when it is entered; the
// second wait covers those, and one more frame follows before the test goes on.
void InFightTest::ReachPlay() {
    ASSERT_NO_FATAL_FAILURE(TakeFirstStartCell());
    ASSERT_TRUE(StepUntil([&] { return hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play"; }));
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }));
    eng::Engine::Step();
}

// Does not touch the deck, so the test adds its cards before calling this. The character keys are
// set first because generation and the start come after them.
void InFightTest::StartAs(const std::string& category, const std::string& charactor, int grunts) {
    sess->CharactorCategoryKey = category;
    sess->CharactorNameKey = charactor;
    profile->SaveStoryPlayed("TipMage");
    ASSERT_NO_FATAL_FAILURE(GenerateFight(grunts));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
}

void InFightTest::PutBesidePlayer(Enemy* enemy) {
    Map64Ctrl* map = stage->MapCtrl.Get();
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (map->CanStepInto(c) && !(c == enemy->Crdnt)) {
            map->TransOnFloorThing(enemy, c);
            break;
        }
    ASSERT_EQ(GridMapUtils::GetBlockCntDistance(player->Crdnt, enemy->Crdnt), 1);
}

void InFightTest::ShippedDeck(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        auto asset = eng::Resources::Load<CardV3Define>("Conf_CardV3/" + p);
        ASSERT_TRUE(asset) << p;
        // A clone, so that renaming the card leaves the loaded asset as it is. Listing a path
        // twice gives two separate cards with the same key.
        auto card = std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*asset));
        // Keeps what follows the last slash: "A/B/Strike" becomes "Strike". Without a slash rfind
        // gives npos, and npos + 1 wraps to 0, so the whole path is kept.
        card->Base.LocNameKey = p.substr(p.rfind('/') + 1);
        sess->CardBackpack->AddNewCard(card);
    }
}

Crdnt InFightTest::PlayCard(const std::string& key, const std::function<bool(Crdnt)>& pick) {
    UIPlayerCardV3* widget = nullptr;
    for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
        if (w->CardDefine && w->CardDefine->Base.LocNameKey == key) widget = w;
    // EXPECT and an early return are used because the ASSERT macros work only in functions that
    // return void.
    EXPECT_TRUE(widget) << key;
    if (!widget) return {-1, -1};
    EXPECT_TRUE(StepUntil([&] { return widget->IsUsable(); })) << key << " with " << player->ActionPointCurr;
    widget->RunTapEvent();
    EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl) << key;
    if (!player->CoreActionPlacableHLZoneCtrl) return {-1, -1};
    Crdnt at{-1, -1};
    for (const auto& info : player->CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices())
        if (pick(info.Crdnt)) {
            at = info.Crdnt;
            break;
        }
    EXPECT_NE(at, (Crdnt{-1, -1})) << key << ": no placeable cell fits";
    Map64Ctrl* map = stage->MapCtrl.Get();
    const eng::Vec2 point = WorldPointOfCell(*map, at);
    map->SetHoverPos(point);
    map->NTFClickPos(point);
    map->NTFClickPos(point);
    // The zone going away shows that the taps were taken as the card's target. The longer wait
    // after it covers the card's effects.
    EXPECT_TRUE(StepUntil([&] { return !player->CoreActionPlacableHLZoneCtrl; }, 60)) << key;
    EXPECT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900)) << key;
    return at;
}

void InFightTest::GenerateShippedBossFight(int chapter, const std::string& name) {
    const std::string folder = "Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/Boss";
    eng::GameObject* shipped = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_TRUE(shipped);
    ConfStageFight* fight = Fight(folder + "/" + name);
    bool found = false;
    // Copies the enemies and the power totals into the fixture's own configuration, so generation
    // below works from that one.
    for (ConfStageFight* c : shipped->GetComponent<NormalModeConfMGR>()->GetAllConfMBByPath<ConfStageFight>(folder))
        if (c->ConfName() == name) {
            fight->EnemyConfs = c->EnemyConfs;
            fight->EnemyTypePickRng = c->EnemyTypePickRng;
            fight->TotalFTPowThisFight = c->TotalFTPowThisFight;
            fight->TotalFTPowOnStage = c->TotalFTPowOnStage;
            found = true;
        }
    // Comes before the check on found, so the instantiated prefab is removed even when the name is
    // missing.
    eng::DestroyImmediate(shipped);
    ASSERT_TRUE(found) << name;
    StageGenParamDefine p;
    p.ChapterNo = chapter;
    p.StageType = StageKinds::EStageType::Boss;
    p.IsBossStage = true;
    p.SpecifyConfName = name;
    eng::Random::InitState(2024);
    data = StageGenerator::GenRandomStageData(p, fight);
    ASSERT_TRUE(data);
}

void InFightTest::UseShippedEffects() {
    RegisterLogicEffectTables();
    CardTileEffects::Use(&LogicEffectTileEffects());
    GameAPPGlobal::EnsureConfLoader<CardV3Define>();
}
