/*
 * Offers three bomb countdowns on the target's cell and records the chosen one on the target as a
 * state. RunEffect builds the options, shows them and then puts a hold on the player; Handler,
 * called by the chosen option, ends that hold and records the bomb. Both steps share one copy of
 * the effect, which carries the target, the plus flag and the hold from the first to the second.
 */
#include "game/logic_effects/LEA_PlantTimebomb.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/combatants/Player.h"
#include "game/core/LocTextUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/logic_effects/LEAShared.h"

void LEA_PlantTimebomb::ParseParam(const std::string& s) {
    strParam = s;
    isPlus = s == "plus";
}

int LEA_PlantTimebomb::ShownDamage(int countdown, bool plus) {
    // Countdown 3 shows 2 * 5 + 8 = 18, or 2 * 6 + 10 = 22 with plus. The number only fills the
    // option's text; the recorded state gets the countdown, not this damage.
    return plus ? (countdown - 1) * 6 + 10 : (countdown - 1) * 5 + 8;
}

void LEA_PlantTimebomb::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t) return;
    Player* player = lea::StagePlayer();
    // The options hold a copy of this effect until one is chosen; the caller drops this one.
    auto self = std::make_shared<LEA_PlantTimebomb>(*this);
    std::vector<TileOptionChoice> options;
    for (int countdown : {2, 3, 4}) {
        TileOptionChoice o;
        o.TargetOFT = t;
        o.Param.IntParam = countdown;
        o.Handler = [self](const TileOptionChoice& info) { self->Handler(&info); };
        o.Txt = eng::Localization::Translate("ui_timebomb_cd");
        LocTextUtil::ReplaceAll(o.Txt, "{{val}}", std::to_string(countdown));
        LocTextUtil::ReplaceAll(o.Txt, "{{dmg}}", std::to_string(ShownDamage(countdown, isPlus)));
        options.push_back(std::move(o));
    }
    if (!TileOptions::Get().ShowOptions(t->Crdnt, std::move(options), false)) {
        eng::Log::Warning("LEA_PlantTimebomb: no tile option menu; no bomb planted");
        return;
    }
    if (player && player->ActMgr) {
        // Stored in the copy, not in this object, because Handler runs on the copy and must find
        // the hold there.
        self->hold = std::make_shared<AAJustHold>();
        player->ActMgr->RegisterAndRun(self->hold, player, nullptr);
    }
}

void LEA_PlantTimebomb::Handler(const TileOptionChoice* info) {
    Player* player = lea::StagePlayer();
    if (!player || !player->ActMgr) return;
    // Ended before the target is checked: if the target died while the menu was open, returning
    // first would leave the player held.
    if (hold && !hold->HasEndRun()) hold->EndRun();
    hold.reset();
    Creature* t = lea::Alive(TargetC.Get());
    if (!t || !info) return;
    const char* key = isPlus ? "hs_actDebuff_timebombPlus" : "hs_actDebuff_timebomb";
    lea::Record(t, player, EEffectFrom::Card, lea::StateEff(key, info->Param.IntParam, -1));
}
