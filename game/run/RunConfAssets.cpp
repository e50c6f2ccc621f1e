/*
 * Lists the run's configuration assets as rows, each joining the name of a GameAPPGlobal member,
 * an asset name and the loader that fills that member with the right type.
 */
#include "game/run/RunConfAssets.h"

#include "game/core/GameAPPGlobal.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/NextFightEffectDefines_SO.h"
#include "game/run/StoryPPTConfSO.h"

const ConfAssetTable& RunConfAssets() {
    // Built once, on the first call, and then shared by reference. In every row the first string
    // repeats the member named in the loader's template arguments, so the two must be changed
    // together.
    static const ConfAssetTable table = {
        {"Conf_Difficulty", "DifficultyDefinesConf",
         &GameAPPGlobal::LoadInto<DifficultyDefinesSO, GameAPPGlobal::Conf_Difficulty>},
        {"Conf_DifficultyV2", "DifficultyV2DefinesConf",
         &GameAPPGlobal::LoadInto<DifficultyV2DefinesSO, GameAPPGlobal::Conf_DifficultyV2>},
        {"Conf_Chaos", "DifficultyChaosDefinesSO", &GameAPPGlobal::LoadInto<ChaosDefinesSO, GameAPPGlobal::Conf_Chaos>},
        {"Conf_StoryPPT", "Conf_Story/StoryPPTConf",
         &GameAPPGlobal::LoadInto<StoryPPTConfSO, GameAPPGlobal::Conf_StoryPPT>},
        {"Conf_DialogBunch", "Conf_Story/DialogBunchConf",
         &GameAPPGlobal::LoadInto<DialogBunchConfSO, GameAPPGlobal::Conf_DialogBunch>},
        {"Conf_NextFightEffects", "NextFightEffectDefines",
         &GameAPPGlobal::LoadInto<NextFightEffectDefines_SO, GameAPPGlobal::Conf_NextFightEffects>},
    };
    return table;
}
