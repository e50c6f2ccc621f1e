/*
 * Assembles a complete small fight by hand: an 8 by 8 floor, a rock, the player and two enemies,
 * on a stage whose lookups and run queries are answered from the fixture's own members. SetUp
 * leaves out the rule tables, the round loop, the collider layout and the display, which tests add
 * through the other methods once it has run. TearDown withdraws the hooks before resetting the
 * engine that owns the objects.
 */
#include "game/support/FightFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/cards/CardTables.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/CreatureTables.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapComponents.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "support/FightStageObjects.h"
#include "support/GridComponents.h"
#include "support/RunQueriesTap.h"
#include "support/CurrentFight.h"

void FightFixture::SetUp() {
    eng::Engine::Reset();
    eng::Random::InitState(20261227);
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    RegisterGridComponents();
    // The edges are inclusive, so 0 to 7 matches the eight rows and columns laid below.
    GridMapUtils::SetMapEdge({0, 7}, {0, 7});
    eng::SceneManager::RegisterScene("Fight", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("Fight");
    stage = MakeFightStageObjects();
    map = stage->MapCtrl.Get();
    eng::GameObject* go = stage->gameObject();
    stage->ActAnimEffectOnTileRuntimeParent = eng::GameObject::Create("ActAnim", go);
    stage->HLSlicesRuntimeParent = eng::GameObject::Create("HLSlices", go);
    monitor = go->AddComponent<ActionPhaseActMonitor>();
    stage->ActionPhaseMonitor = monitor;
    RegisterCreatureTables();
    MapWalkerQueries::Use(&CreatureWalkerQueries());
    RegisterBehaviourSeriesTables();
    MakeFightCurrent([this] { return stage.Get(); });
    soundTap.emplace(sounds);
    tipTap.onText = [this](const std::string& t, eng::Vec2, eng::Color) { tips.push_back(t); };
    // The lambda searches artifacts at each query, so a key that a test adds after SetUp counts
    // from the next query on.
    TestRunQueries().HasThisLAHook = [this](const std::string& key) {
        return std::find(artifacts.begin(), artifacts.end(), key) != artifacts.end();
    };
    TestRunQueries().CharactorCategoryKeyHook = [this] { return charactorCategoryKey; };

    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // Names run from "Floor00" to "Floor77", x digit first; they stay distinct because
            // both coordinates are single digits.
            auto* fgo = eng::GameObject::Create("Floor" + std::to_string(x) + std::to_string(y),
                                                stage->FloorRuntimeParent.Get());
            auto* ft = fgo->AddComponent<FloorTile>();
            ft->NameKey = "flr_grass";
            fgo->transform().SetPosition(map->GetCenterPosByCrdnt({x, y}));
            map->AddFloorTile({x, y}, ft);
        }
    // These lookups are dereferenced directly, so they must follow the loop that adds the floor
    // tiles.
    for (Crdnt c : {Crdnt{5, 6}, Crdnt{6, 6}}) map->GetFloorGOByCrdnt(c)->StepCost = 3;
    rock = Thing<OFTCanBeHit>("Rock", {0, 7});
    rock->CanStepIn = false;
    player = Thing<Player>("Player", {3, 3});
    stage->PlayerRuntime = player;
    enemyA = Thing<Enemy>("EnemyA", {6, 0});
    enemyB = Thing<Enemy>("EnemyB", {1, 6});
    // The runtime step points are copied by hand from each creature's configured value. The casts
    // give the braced list one common element type, which it needs to be looped over.
    for (Creature* c :
         {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
        c->walkStepPointRuntime = c->WalkStepPoint;
    eng::Engine::Step();
}
// SetUp doesn't call this; a fixture that needs the tables does so after FightFixture::SetUp, as
// BossFightFixture does.
void FightFixture::RegisterRuleTables() {
    RegisterHoldingStateTables();
    RegisterCardTables();
    RegisterLogicEffectTables();
}

void FightFixture::TearDown() {
    plays.Release();
    // The stage lookup captures this fixture, so it is taken away before the fixture and the stage
    // are gone.
    MakeFightCurrent(nullptr);
    soundTap.reset();
    // Every answer a test may have set, so none outlives what it captured.
    RunQueriesTap& run = TestRunQueries();
    run.HasThisLAHook = nullptr;
    run.CharactorCategoryKeyHook = nullptr;
    run.LAHoldingIntParamHook = nullptr;
    run.LAHoldingStrParamHook = nullptr;
    run.PlayLAEffectAnim = nullptr;
    run.LACounterCountOKHook = nullptr;
    run.LACounterAddCountHook = nullptr;
    eng::Engine::Reset();
}

// Nests three objects, the named one, "SpriteNode" and "Sprite". The outermost is returned for the
// caller to put components on, and the innermost one's renderer comes back through the reference
// parameter.
eng::GameObject* FightFixture::ThingObject(const std::string& name, eng::SpriteRenderer*& sprite) {
    auto* go = eng::GameObject::Create(name, stage->OnFloorThingRuntimeParent.Get());
    auto* node = eng::GameObject::Create("SpriteNode", go);
    auto* spriteGo = eng::GameObject::Create("Sprite", node);
    sprite = spriteGo->AddComponent<eng::SpriteRenderer>();
    return go;
}

// Needs the stage and player that SetUp makes. Both health values are set to 50, so the player
// starts at full health.
FTRoundCtrl* FightFixture::AddRoundLoop() {
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    stage->RoundCtrl = rounds;
    player->HPMax = player->HPCurr = 50;
    player->hasSetStartPos = true;
    return rounds;
}

void FightFixture::LayCellsOneUnitApart() {
    // A step of 0.6 across and 0.8 up has length 1, since 0.36 + 0.64 = 1. The sizes are set
    // before the loop so that the centres it asks for follow the new layout.
    map->TileHalfSize = {0.6f, 0.8f};
    map->YTileSpriteOffset = 0;
    for (auto& [c, ft] : map->FloorGODict()) {
        ft->gameObject()->SetLayer(kTileFloorLayer);
        ft->transform().SetPosition(map->GetCenterPosByCrdnt(c));
        // Boxes of 0.5 by 0.5 don't overlap when their centres are 0.6 and 0.8 apart. Each call
        // adds another collider to every tile, so call this once per test.
        ft->gameObject()->AddComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
    }
}

// Returns null when the display can't be opened, so callers must check before using the camera.
eng::Camera* FightFixture::OpenHeadlessDisplay() {
    if (!eng::Display::Open({true, 240, 240, "cardgrid"})) return nullptr;
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographicSize = 6;
    // Cell (3, 3) is where SetUp places the player, so the view is centred there.
    camGo->transform().SetPosition(map->GetPosOnTile({3, 3}, false));
    return cam;
}

void FightFixture::RunActorEffect(const std::string& cls, Creature* on, const std::string& param) {
    auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(cls);
    // ASSERT_TRUE leaves only this helper. On an unknown class name the calling test is marked as
    // failed but keeps running, with no effect applied.
    ASSERT_TRUE(e) << cls;
    e->Init(on, param);
    e->RunEffect();
}
