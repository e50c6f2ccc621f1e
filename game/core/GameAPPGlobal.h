#pragma once
// The configuration registry: every application-wide configuration asset, loaded once at
// start-up, and the loaders built over them. Every subsystem reads configuration from here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

class AttackBSDefineSO;
class SupBSDefineSO;
class MoveBSDefineSO;
class EquipmentV3ConfLoader;
class PlayerCharactorDefConf_SO;
class CardV3ConfLoader;
class LegendArtifactConfLoader;
template <class T>
class CachedConfLoaderUtil;
class ItemsV3Define;
class EncounterConfLoader;
class LAFragFormulaConfSO;
class ActorHoldingStateInfoConfSO;
class UpgradeListDefConfSO;
class DifficultyDefinesSO;
class DifficultyV2DefinesSO;
class ChaosDefinesSO;
class AchievementDefineConfSO;
class StoryPPTConfSO;
class DialogBunchConfSO;
class ChapterStageMapEnvConfSO;
class NextFightEffectDefines_SO;

class GameAPPGlobal {
public:
    GameAPPGlobal() = delete;

    static bool hasInited;
    // Behaviour-series definitions and the equipment loader: nothing fills them.
    static std::shared_ptr<AttackBSDefineSO> Conf_AttBS;
    static std::shared_ptr<SupBSDefineSO> Conf_SupBS;
    static std::shared_ptr<MoveBSDefineSO> Conf_MoveBS;
    static std::shared_ptr<EquipmentV3ConfLoader> EquipmentV3Loader;
    static std::shared_ptr<PlayerCharactorDefConf_SO> Conf_PlayerCharactorDefines;
    static std::shared_ptr<CardV3ConfLoader> CardV3Loader;
    static std::shared_ptr<LegendArtifactConfLoader> LegendArtifactLoader;
    static std::shared_ptr<CachedConfLoaderUtil<ItemsV3Define>> ItemV3Loader;
    static std::shared_ptr<EncounterConfLoader> EncounterLoader;
    static std::shared_ptr<LAFragFormulaConfSO> Conf_LAFragFormula;
    static std::shared_ptr<ActorHoldingStateInfoConfSO> Conf_AHSInfo;
    static std::shared_ptr<UpgradeListDefConfSO> Conf_Talent;
    static std::shared_ptr<DifficultyDefinesSO> Conf_Difficulty;
    static std::shared_ptr<DifficultyV2DefinesSO> Conf_DifficultyV2;
    static std::shared_ptr<ChaosDefinesSO> Conf_Chaos;
    static std::shared_ptr<AchievementDefineConfSO> Conf_Achievements;
    static std::shared_ptr<StoryPPTConfSO> Conf_StoryPPT;
    static std::shared_ptr<DialogBunchConfSO> Conf_DialogBunch;
    static std::shared_ptr<ChapterStageMapEnvConfSO> Conf_ChapterStageMapEnv;
    static std::shared_ptr<NextFightEffectDefines_SO> Conf_NextFightEffects;

    // Loads the configuration once; a second call does nothing.
    static void Init();
    // The card index: the card loader's keys in load order; none without a loader.
    static std::vector<std::string> AllCardKeys();
    // Empties the registry so that a test can load another assets tree.
    static void Clear();

    // One configuration asset by resource path, read with the type's from_json. A missing asset
    // logs one error line naming the path; a broken one is reported by the resource service;
    // both give null.
    template <class T>
    static std::shared_ptr<T> LoadConfAsset(const std::string& path) {
        EnsureConfLoader<T>();
        if (!eng::Resources::Resolve(path, {".json", ""})) {
            eng::Log::Error("configuration asset missing: \"" + path + "\"");
            return nullptr;
        }
        return eng::Resources::Load<T>(path);
    }

    // The load of a subsystem's configuration-asset table entry: the asset at path into field.
    template <class T, std::shared_ptr<T>& Field>
    static void LoadInto(const char* path) {
        Field = LoadConfAsset<T>(path);
    }

    // Registers the type's from_json as its resource loader, once.
    template <class T>
    static void EnsureConfLoader() {
        if (!eng::Resources::HasLoader<T>())
            eng::Resources::RegisterLoader<T>([](const nlohmann::json& j, T& t) { from_json(j, t); });
    }

private:
    static void LoadConfs();
};
