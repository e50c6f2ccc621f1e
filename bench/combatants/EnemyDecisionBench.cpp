// One enemy's whole decision on a busy chapter-one-sized board: six enemies, rocks, traps and
// water. Each iteration chooses the card, builds and scores the stand table, picks the stand
// cell, then runs the turn-end search of the branch without the core act; one case per style.
// The log is silenced as in a release game's fight.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/CreatureTables.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapComponents.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/core/CoreComponents.h"
#include "support/CurrentFight.h"

namespace {
// The fight fixture: call Build first, then MakeEnemy as often as needed, then TearDown. The
// pointers own nothing; they refer to components on engine objects and must not be used after
// TearDown resets the engine.
struct Board {
    StageCtrl* stage = nullptr;
    Map64Ctrl* map = nullptr;

    // Nests the new object, a "SpriteNode" and a "Sprite", with the renderer on the innermost, and
    // puts the component on the outermost. SR is assigned only for types derived from OFTCanBeHit;
    // if constexpr drops the line for other types, which then need no such member. The thing is
    // placed on its cell last, when its renderer is already set.
    template <class T>
    T* Thing(const std::string& name, Crdnt at) {
        auto* go = eng::GameObject::Create(name, stage->OnFloorThingRuntimeParent.Get());
        auto* sprite = eng::GameObject::Create("Sprite", eng::GameObject::Create("SpriteNode", go));
        sprite->AddComponent<eng::SpriteRenderer>();
        T* t = go->template AddComponent<T>();
        if constexpr (std::is_base_of_v<OFTCanBeHit, T>) t->SR = sprite->GetComponent<eng::SpriteRenderer>();
        t->SetMeAsSpawnedHere(at);
        return t;
    }

    Enemy* MakeEnemy(const std::string& name, Crdnt at, EnemyAI::EMoveLocStyle style) {
        auto* e = Thing<Enemy>(name, at);
        e->NameKey = "e_bench";
        // Both names must be keys that Build puts in EnemyCardsDict.
        e->CardKeysForAI = {"ec_bench_bite", "ec_bench_guard", "ec_bench_bite"};
        // The object is switched off while the AI component is added, so the sequence type and
        // move style are already set when the component becomes active.
        e->gameObject()->SetActive(false);
        auto* ai = e->gameObject()->AddComponent<EnemyAISeqPickCard>();
        ai->CardSeqType = EnemyAISeqPickCard::ECardSeqType::Original;
        ai->DefualtMoveLocStyle = style;
        e->gameObject()->SetActive(true);
        e->RefreshOnPlayStart();
        return e;
    }

    // Runs again each time the benchmark function is entered, so it starts from a reset engine.
    // Components are registered before the scene and its objects are made.
    void Build() {
        eng::Engine::Reset();
        // A fixed seed starts each build from the same random sequence.
        eng::Random::InitState(11);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Log::SetStderrEnabled(false);
        RegisterCoreComponents();
        RegisterMapComponents();
        RegisterCreatureComponents();
        RegisterCombatantsComponents();
        RegisterFloorThingsComponents();
        RegisterCreatureTables();
        MapWalkerQueries::Use(&CreatureWalkerQueries());
        // Both ranges are inclusive and match the 8 by 8 loop that lays the floor below; change
        // them together.
        GridMapUtils::SetMapEdge({0, 7}, {0, 7});
        // The scene's own callback does nothing, as the board is put together by hand after the
        // load.
        eng::SceneManager::RegisterScene("Bench", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Bench");
        auto* go = eng::GameObject::Create("FTStageCtrl");
        stage = go->AddComponent<StageCtrl>();
        map = go->AddComponent<Map64Ctrl>();
        stage->MapCtrl = map;
        stage->FloorRuntimeParent = eng::GameObject::Create("Floors", go);
        stage->OnFloorThingRuntimeParent = eng::GameObject::Create("Things", go);
        stage->FXRuntimeParent = eng::GameObject::Create("FX", go);
        stage->ActAnimEffectOnTileRuntimeParent = eng::GameObject::Create("ActAnim", go);
        stage->HLSlicesRuntimeParent = eng::GameObject::Create("HLSlices", go);
        stage->ActionPhaseMonitor = go->AddComponent<ActionPhaseActMonitor>();
        StageCtrl* s = stage;
        // The getter captures a copy of the stage pointer, not this, so it does not depend on the
        // Board object. It does depend on the stage, which is why TearDown clears it.
        MakeFightCurrent([s] { return s; });

        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        auto bite = std::make_shared<CardV3Define>();
        bite->Base.LocNameKey = "ec_bench_bite";
        bite->Base.MainType = ECardMainType::Attack;
        auto guard = std::make_shared<CardV3Define>();
        guard->Base.LocNameKey = "ec_bench_guard";
        guard->Base.MainType = ECardMainType::DefRegenImprove;
        GameAPPGlobal::CardV3Loader->EnemyCardsDict["ec_bench_bite"] = bite;
        GameAPPGlobal::CardV3Loader->EnemyCardsDict["ec_bench_guard"] = guard;
        // No card file is read here, so the record is set by hand. Its key is the NameKey that
        // MakeEnemy assigns.
        GameAPPGlobal::CardV3Loader->EnemyCardsLoadOKRec["e_bench"] = true;

        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                auto* fgo = eng::GameObject::Create("Floor", stage->FloorRuntimeParent.Get());
                auto* ft = fgo->AddComponent<FloorTile>();
                ft->NameKey = "flr_grass";
                map->AddFloorTile({x, y}, ft);
            }
        // Water: dearer to wade.
        for (Crdnt c : {Crdnt{1, 2}, Crdnt{1, 3}, Crdnt{2, 2}, Crdnt{5, 5}, Crdnt{6, 5}}) {
            FloorTile* ft = map->GetFloorGOByCrdnt(c);
            ft->FloorType = FloorTile::EFloorType::Water;
            ft->StepCost = 2;
        }
        // The cells of the rocks, traps, player and enemies are all different; keep them so when
        // moving one.
        for (Crdnt c : {Crdnt{0, 7}, Crdnt{4, 1}, Crdnt{2, 5}, Crdnt{6, 2}})
            Thing<OFTCanBeHit>("Rock", c)->CanStepIn = false;
        for (Crdnt c : {Crdnt{3, 5}, Crdnt{5, 3}}) Thing<TrapPop>("Trap", c);
        auto* player = Thing<Player>("Player", {3, 3});
        stage->PlayerRuntime = player;
    }
    // The getter is cleared before the reset, so nothing can fetch the old stage through it
    // afterwards. Logging to stderr is turned back on.
    void TearDown() {
        MakeFightCurrent(nullptr);
        GameAPPGlobal::CardV3Loader = nullptr;
        eng::Log::SetStderrEnabled(true);
        eng::Engine::Reset();
    }
};

void BM_EnemyWholeDecision(benchmark::State& state) {
    Board b;
    b.Build();
    // The benchmark argument, 0, 1 or 2, is the numeric value of the style, so renumbering the
    // enum changes what each case measures.
    const auto style = static_cast<EnemyAI::EMoveLocStyle>(state.range(0));
    Enemy* acting = b.MakeEnemy("Acting", {7, 7}, style);
    const Crdnt others[] = {{0, 0}, {7, 0}, {0, 4}, {6, 6}, {4, 6}};
    int i = 0;
    // The other five enemies keep one style in every case, so only the acting enemy's style
    // differs between the results.
    for (Crdnt c : others) b.MakeEnemy("Other" + std::to_string(i++), c, EnemyAI::EMoveLocStyle::Warrior_CloseAtt);
    // One frame runs before timing, to keep the first-frame work of the new objects out of the
    // loop.
    eng::Engine::Step();
    for (auto _ : state) {
        acting->DecideToUseCard();
        // The walk points and the two turn flags are put back in each iteration, so that every
        // decision starts with a full walk allowance and an unfinished turn.
        acting->walkStepPointRuntime = acting->WalkStepPoint;
        acting->SetHasEndMyTurn(false);
        acting->hasRunCoreActThisTurn = false;
        acting->RunAICycleV4();
        // The chosen command is dropped without being run, so the enemy does not act on it and the
        // board stays as it was for the next search.
        acting->toRunActionCMD = nullptr;
        acting->SetHasEndMyTurn(false);
        // With the core act marked as done, the second cycle takes the turn-end branch. The
        // end-of-turn flag is cleared again just before, as the first cycle may have set it.
        acting->hasRunCoreActThisTurn = true;
        acting->RunAICycleV4();
        benchmark::DoNotOptimize(acting->toRunActionCMD);
        acting->toRunActionCMD = nullptr;
    }
    b.TearDown();
}
BENCHMARK(BM_EnemyWholeDecision)
    ->ArgName("style")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
