// The full save of a run left in a fight: a deck of 40 cards, 12 artifacts, full item slots and a
// generated chapter-1 stage on the visited path-map node, written into an emptied cached copy and
// stored through the temporary file, flush and rename, under the shipped key derivation.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/services/Application.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/map/MapComponents.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/creatures/CreatureTables.h"
#include "game/core/CoreComponents.h"
#include "game/combatants/Enemy.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"

namespace fs = std::filesystem;

namespace {

// The constructor builds the whole run and stores it once; the destructor takes it down. The run
// itself lives in the GamePlayCtrl singleton, so the benchmark reaches it there and this struct
// keeps only the folder.
struct MidFightRun {
    fs::path dir;

    MidFightRun() {
        eng::Log::SetStderrEnabled(false);
        std::string tmpl = (fs::temp_directory_path() / "cg-bench-XXXXXX").string();
        // mkdtemp writes the real name over the X characters in place, so it needs the string's
        // own writable buffer. Without a folder there is nowhere to store the save, and the
        // program stops.
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Application::SetSaveDir(dir);
        // With a fixed seed the stage is generated from the same random sequence in each process.
        eng::Random::InitState(7);
        RegisterCoreComponents();
        RegisterMapComponents();
        RegisterCreatureComponents();
        RegisterCombatantsComponents();
        RegisterFloorThingsComponents();
        NormalModeCtrl::RegisterComponent();
        GridMapUtils::SetMapEdge({0, 7}, {0, 7});

        GamePlayCtrl* gpc = GamePlayCtrl::Instance();
        gpc->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        // The mode controller and the session data are fetched only after StartNewGamePlay has
        // begun the run they belong to.
        NormalModeCtrl* run = gpc->ModeNormalCtrl.Get();
        run->ChapterNo = 1;
        GameSessionData* sess = gpc->GetSessionData();

        // A new backpack replaces the session's own, so the deck holds exactly the 40 cards added
        // here, whatever the hero starts with. The artifacts and items below are replaced in the
        // same way.
        sess->CardBackpack = std::make_shared<CardBackpackV3>();
        for (int i = 0; i < 40; ++i) {
            auto card = std::make_shared<CardV3Define>();
            card->Base.LocNameKey = "pc_card_" + std::to_string(i);
            // The values vary from card to card so that the records are not all alike: card 5 gets
            // upgrade level 2, 35 plays and ID 5.
            card->RuntimeThings->UpgradeLv = i % 3;
            card->RuntimeThings->PlayedTimes = i * 7;
            card->RuntimeThings->IDInBackpack = i;
            sess->CardBackpack->allCards.push_back(card);
        }
        sess->LAInventory = std::make_shared<LegendArtifactInventory>();
        for (int i = 0; i < 12; ++i) {
            auto la = std::make_shared<LegendArtifactDefine>();
            la->Key = "la_artifact_" + std::to_string(i);
            sess->LAInventory->LAList.push_back(la);
        }
        sess->ItemBackpack = std::make_shared<ItemV3Backpack>();
        // Equal to the number of items added below, which is what makes the slots full.
        sess->ItemBackpack->MAX_SLOT = 3;
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_shared<ItemsV3Define>();
            item->Key = "item_" + std::to_string(i);
            sess->ItemBackpack->ItemSlots.push_back(item);
        }

        // Eight columns of fight nodes, the one at (2, 3) in its fight.
        PathMapV3Ctrl::RegisterComponents();
        run->PathMapV3 = eng::GameObject::Create("PathMapV3Ctrl")->AddComponent<PathMapV3Ctrl>();
        PathMapV3Generator::NodeMatrix matrix(8, 4);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y) {
                matrix.At(x, y)->TypeClassName = "PMN_Fight";
                // Links run only along a row, which gives four separate chains. Node (2, 3) points
                // to (1, 3), and the nodes of column 0 have no left link.
                if (x > 0) matrix.At(x, y)->LinkLeft = matrix.At(x - 1, y);
            }
        run->PathMapV3->GenMapObjectByData(matrix);
        // Set after the map objects are generated and before GetCurrVisitingNode is called, which
        // needs both the nodes and the visited cell.
        run->PathMapV3->currVisitCrdnt = {2, 3};
        StageGenParamDefine params;
        // The same params serve the configuration, the generation and RestoreFight, so the
        // restored fight matches its stage data.
        auto data = StageGenerator::GenStageDataV2(params, StageGenerator::GetConfStageFight(params));
        if (!data) std::abort();
        // A cast to a reference throws std::bad_cast if the node's data is not a fight, so a wrong
        // TypeClassName stops the setup at once.
        dynamic_cast<PMN_FightBase&>(*run->PathMapV3->GetCurrVisitingNode()->Data).RestoreFight(params, *data);
        // The first store derives the file's key, as the first full save of a session does.
        if (!GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl)) std::abort();
    }
    // The engine is reset while the save folder still exists. The error_code overload reports a
    // failed removal without throwing, which matters in a destructor.
    ~MidFightRun() {
        eng::Engine::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_FullSaveMidFight(benchmark::State& state) {
    // The library enters this function several times, for its trial runs and for the repetitions.
    // Being static, the run is built on the first entry only, so its setup and first store stay
    // outside the timed loop; it is destroyed at program exit.
    static MidFightRun run;
    for (auto _ : state)
        if (!GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl))
            state.SkipWithError("the full save failed");
    // Measures the file the last store left on disk, so it has to come after the loop.
    state.counters["file_bytes"] =
        double(fs::file_size(eng::SaveFile::FullPath(GameInterruptSaveLoad::GetInterruptSaveFileName(-1))));
}
BENCHMARK(BM_FullSaveMidFight)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
