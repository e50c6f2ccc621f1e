/*
 * Loads the shared configuration once and holds it in static pointers for the rest of the game.
 * Init guards LoadConfs with a flag; LoadConfs walks the subsystems' asset tables in a fixed order
 * and then builds the card, artifact, item and encounter loaders. Clear drops the pointers and the
 * flag together, so the next Init loads everything afresh. Before Init and after Clear the
 * pointers are null, and readers have to allow for that.
 */
#include "game/core/GameAPPGlobal.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/artifacts_items/ArtifactsItemsConfAssets.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/CombatantsConfAssets.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/map/MapConfAssets.h"
#include "game/persistence/PersistenceConfAssets.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/RunConfAssets.h"

// The behaviour-series and equipment types are only named here; their subsystems define them.
bool GameAPPGlobal::hasInited = false;
// These start out null. shared_ptr works with a type that is merely declared, because the deleter
// is fixed where the object is made, so neither these definitions nor the resets in Clear need the
// full types.
std::shared_ptr<AttackBSDefineSO> GameAPPGlobal::Conf_AttBS;
std::shared_ptr<SupBSDefineSO> GameAPPGlobal::Conf_SupBS;
std::shared_ptr<MoveBSDefineSO> GameAPPGlobal::Conf_MoveBS;
std::shared_ptr<EquipmentV3ConfLoader> GameAPPGlobal::EquipmentV3Loader;
std::shared_ptr<PlayerCharactorDefConf_SO> GameAPPGlobal::Conf_PlayerCharactorDefines;
std::shared_ptr<CardV3ConfLoader> GameAPPGlobal::CardV3Loader;
std::shared_ptr<LegendArtifactConfLoader> GameAPPGlobal::LegendArtifactLoader;
std::shared_ptr<CachedConfLoaderUtil<ItemsV3Define>> GameAPPGlobal::ItemV3Loader;
std::shared_ptr<EncounterConfLoader> GameAPPGlobal::EncounterLoader;
std::shared_ptr<LAFragFormulaConfSO> GameAPPGlobal::Conf_LAFragFormula;
std::shared_ptr<ActorHoldingStateInfoConfSO> GameAPPGlobal::Conf_AHSInfo;
std::shared_ptr<UpgradeListDefConfSO> GameAPPGlobal::Conf_Talent;
std::shared_ptr<DifficultyDefinesSO> GameAPPGlobal::Conf_Difficulty;
std::shared_ptr<DifficultyV2DefinesSO> GameAPPGlobal::Conf_DifficultyV2;
std::shared_ptr<ChaosDefinesSO> GameAPPGlobal::Conf_Chaos;
std::shared_ptr<AchievementDefineConfSO> GameAPPGlobal::Conf_Achievements;
std::shared_ptr<StoryPPTConfSO> GameAPPGlobal::Conf_StoryPPT;
std::shared_ptr<DialogBunchConfSO> GameAPPGlobal::Conf_DialogBunch;
std::shared_ptr<ChapterStageMapEnvConfSO> GameAPPGlobal::Conf_ChapterStageMapEnv;
std::shared_ptr<NextFightEffectDefines_SO> GameAPPGlobal::Conf_NextFightEffects;

namespace {
const char* const kItemsFolder = "Conf_Items";
}

// Gives an empty list while no card loader exists.
std::vector<std::string> GameAPPGlobal::AllCardKeys() {
    return CardV3Loader ? CardV3Loader->GetAllCardKeys() : std::vector<std::string>{};
}

void GameAPPGlobal::Init() {
    if (hasInited) return;
    // Raised before loading, so an Init call made from within the loading returns instead of
    // starting over. Such a caller sees a registry that is only partly filled.
    hasInited = true;
    LoadConfs();
}

void GameAPPGlobal::LoadConfs() {
    // The registry keeps the loaded assets themselves, not copies. Each subsystem's table says
    // what it loads; they are walked in the registry's order, and an asset this order does not
    // name yet loads after the named ones, in table order.
    static const char* const kOrder[] = {
        "Conf_PlayerCharactorDefines",
        "Conf_LAFragFormula",
        "Conf_AHSInfo",
        "Conf_Talent",
        "Conf_Difficulty",
        "Conf_DifficultyV2",
        "Conf_Chaos",
        "Conf_Achievements",
        "Conf_StoryPPT",
        "Conf_DialogBunch",
        "Conf_ChapterStageMapEnv",
        "Conf_NextFightEffects",
    };
    // Holds pointers into the subsystems' tables, so the table functions must return references to
    // tables that outlive this call.
    std::vector<const ConfAssetEntry*> entries;
    for (const ConfAssetTable* table :
         {&CombatantsConfAssets(), &ArtifactsItemsConfAssets(), &BehaviourSeriesConfAssets(), &PersistenceConfAssets(),
          &RunConfAssets(), &MapConfAssets()})
        for (const ConfAssetEntry& e : *table) entries.push_back(&e);
    // The rank is the index in kOrder, compared by text and not by address: "Conf_Talent" gets 3.
    // A name that is not listed gets 12, one past the last index, and so sorts behind the named
    // ones.
    auto rank = [](const ConfAssetEntry* e) {
        auto named = std::find_if(std::begin(kOrder), std::end(kOrder),
                                  [e](const char* field) { return std::string_view(field) == e->Field; });
        return named - std::begin(kOrder);
    };
    // Has to be stable: all unlisted entries share the rank 12, and only a stable sort keeps them
    // in table order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const ConfAssetEntry* a, const ConfAssetEntry* b) { return rank(a) < rank(b); });
    for (const ConfAssetEntry* e : entries) e->Load(e->Path);

    // The loaders are built after the assets above are in place, so their Init can rely on the
    // Conf_ pointers.
    CardV3Loader = std::make_shared<CardV3ConfLoader>();
    CardV3Loader->Init();
    // The artifact loader reads the character keys, so it comes after the characters.
    LegendArtifactLoader = std::make_shared<LegendArtifactConfLoader>();
    LegendArtifactLoader->Init();

    ItemV3Loader = std::make_shared<CachedConfLoaderUtil<ItemsV3Define>>();
    EnsureConfLoader<ItemsV3Define>();
    if (eng::Resources::ListFolder(kItemsFolder).empty())
        eng::Log::Error(std::string("configuration assets missing: \"") + kItemsFolder + "\"");
    // Also reached when the folder was empty: that is logged as an error but does not stop the
    // start. The keys are taken from the file names before the items themselves are loaded.
    ItemV3Loader->RefreshKeyAsFileName(kItemsFolder);
    ItemV3Loader->LoadAll(kItemsFolder);

    EncounterLoader = std::make_shared<EncounterConfLoader>();
    EncounterLoader->Init();
}

// Gives up only the registry's share; an asset that someone else holds by shared_ptr lives on. A
// pointer added to the registry needs its reset here too, or the old object would remain after
// Clear.
void GameAPPGlobal::Clear() {
    hasInited = false;
    Conf_AttBS.reset();
    Conf_SupBS.reset();
    Conf_MoveBS.reset();
    EquipmentV3Loader.reset();
    Conf_PlayerCharactorDefines.reset();
    CardV3Loader.reset();
    LegendArtifactLoader.reset();
    ItemV3Loader.reset();
    EncounterLoader.reset();
    Conf_LAFragFormula.reset();
    Conf_AHSInfo.reset();
    Conf_Talent.reset();
    Conf_Difficulty.reset();
    Conf_DifficultyV2.reset();
    Conf_Chaos.reset();
    Conf_Achievements.reset();
    Conf_StoryPPT.reset();
    Conf_DialogBunch.reset();
    Conf_ChapterStageMapEnv.reset();
    Conf_NextFightEffects.reset();
}
