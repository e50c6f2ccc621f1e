#include "game/run/PMN_PlainNodeKinds.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/LocTextUtil.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapRunAccess.h"

int PMN_Rest::GetHPRegenPercent() const {
    int h = restoreHPPercent;
    if (PathMapRun::TalentUpgraded("talV3_restMoreHP"))
        h += TalentTreeManager::GetEffectValOfCurrLevel("talV3_restMoreHP");
    h -= std::max(0, PathMapRun::LadderSum("dfv2_item_bonfireLessRestore"));
    return std::max(h, leastRestoreHPPercent);
}

void PMN_Rest::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    if (GameSessionData* sess = PathMapRun::Session()) {
        const int percent = GetHPRegenPercent();
        const int before = sess->PlayerCurrHP;
        sess->RegenHP(percent, true, true);
        ++sess->InSessStat.RestPMNUsedCnt;
        eng::Log::Info("rest: +" + std::to_string(percent) + "% HP, now " + std::to_string(sess->PlayerCurrHP) + "/" +
                       std::to_string(sess->PlayerMaxHP));
        // What the rest did, said on the map: the node leaves at once.
        std::string text = eng::Localization::Translate("ui_restResult");
        LocTextUtil::ReplaceAll(text, "{{hp}}", std::to_string(sess->PlayerCurrHP - before));
        LocTextUtil::ReplaceAll(text, "{{curr}}", std::to_string(sess->PlayerCurrHP));
        LocTextUtil::ReplaceAll(text, "{{max}}", std::to_string(sess->PlayerMaxHP));
        PathMapRun::ShowAlert(nullptr, text, 1.6f, nullptr);
    }
    LeaveNodeDo();
}

void PMN_PlainNodeKinds::Register() {
    ObjectMaker::Register<PathMapV3NodeData, PMN_Rest>(kRest);
    ObjectMaker::Register<PathMapV3NodeData, PMN_Blacksmith>(kBlacksmith);
}
