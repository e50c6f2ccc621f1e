/*
 * Feeds the running session's ladder level into the ladder sum, so that callers need to know only
 * the item key.
 */
#include "game/run/DifficultyV2Utils.h"

#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"

int DifficultyV2Utils::GetSumIntByDiffLvInSess(const std::string& itemKey) {
    const GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess || !GameAPPGlobal::Conf_DifficultyV2) return 0;
    return GameAPPGlobal::Conf_DifficultyV2->GetSumIntByDiffLv(sess->DifficultyV2Lv, itemKey);
}
