/*
 * Loads the fight flow's settings on the first Get and keeps them afterwards.
 */
#include "game/fight/FightFlowConf.h"

#include <memory>

#include "engine/core/Fields.h"
#include "game/core/GameAPPGlobal.h"

CG_RECORD_READ(FightFlowConf, IdleWatchdogSeconds)

const FightFlowConf& FightFlowConf::Get() {
    static const std::shared_ptr<FightFlowConf> loaded = [] {
        auto c = GameAPPGlobal::LoadConfAsset<FightFlowConf>("Conf_Fight/FightFlowConf");
        if (!c) c = std::make_shared<FightFlowConf>();
        // Negated so that NaN falls back to 20 as well, like 0 or -5.
        if (!(c->IdleWatchdogSeconds > 0)) c->IdleWatchdogSeconds = 20;
        return c;
    }();
    return *loaded;
}
