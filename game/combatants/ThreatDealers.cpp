/*
 * Applies the trickster's threat penalties at the end of the player's turn. Each tier changes one
 * target, such as the player, the draw pile or a round-loop flag, and then calls the base
 * operation, which may add defence. Several tiers reached in one turn therefore run the base
 * operation once each. The player, deck and round controller are looked up on every call, and a
 * missing one skips just the step that needs it.
 */
#include "game/cards/FightDeck.h"
#include "game/combatants/ThreatDealers.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}
// TD_Die uses StagePlayer instead, so that it can record the cause of death even for a player who
// is already dead.
Player* LivePlayer() {
    Player* p = StagePlayer();
    return p && !p->HasDead() ? p : nullptr;
}
FTRoundCtrl* Rounds() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->RoundCtrl.Get() : nullptr;
}
}  // namespace

std::string ThreatDealer::ToString() const {
    return std::to_string(RunAtVal) + ": " + eng::Localization::Translate(ClassName());
}

void ThreatDealer::DealOnPlayerTurnEnd() {
    Player* p = LivePlayer();
    if (!p || !RunQueries::HasThisLA("la_c3_punishToAward")) return;
    // When the LA is held but yields no int parameter, no defence is added.
    if (const std::optional<int> def = RunQueries::LAHoldingIntParam("la_c3_punishToAward")) p->AddDefenseVal(*def);
}

void TD_DrawLess::DealOnPlayerTurnEnd() {
    // Subtracts instead of setting a value, so it adds up with other changes to the draw: an extra
    // 1 becomes -1.
    if (Player* p = LivePlayer()) p->extraToDrawCardAmt -= 2;
    ThreatDealer::DealOnPlayerTurnEnd();
}

void TD_DirtyCards::DealOnPlayerTurnEnd() {
    FightDeck* deck = FightDeck::Current();
    FightDeck::CardList* pile = deck ? &deck->ToDrawList : nullptr;
    if (LivePlayer() && pile) {
        if (!GameAPPGlobal::CardV3Loader) {
            eng::Log::Warning("TD_DirtyCards: no card index, no dirty cards");
        } else {
            for (int i = 0; i < 2; ++i) {
                auto card = GameAPPGlobal::CardV3Loader->GetCardDefineByKey("spc_tired", true);
                // Starting from an empty pile both cards are appended, as the size is 0 and then
                // 1; in a pile of 5 both go in at a random index.
                if (pile->size() < 2)
                    pile->push_back(card);
                else
                    pile->insert(pile->begin() + RandomUtil::RandomIdx(static_cast<int>(pile->size()), false), card);
            }
        }
    }
    ThreatDealer::DealOnPlayerTurnEnd();
}

void TD_ExtraInitThreat::DealOnPlayerTurnEnd() {
    // Raises the next start value and not ThreatVal, because the turn end overwrites ThreatVal
    // after the tiers have run.
    if (Player* p = LivePlayer(); p && p->TricksterCtrl) p->TricksterCtrl->NextInitThreatVal += 3;
    ThreatDealer::DealOnPlayerTurnEnd();
}

void TD_NoMove::DealOnPlayerTurnEnd() {
    if (Player* p = LivePlayer(); p && p->ActBuffDebuffHSMgr)
        p->ActBuffDebuffHSMgr->AddState(p, "hs_actDebuff_noMove", -1, 2);
    ThreatDealer::DealOnPlayerTurnEnd();
}

void TD_SkipRound::DealOnPlayerTurnEnd() {
    if (FTRoundCtrl* rounds = Rounds()) rounds->SkipNextPlayerTurn = true;
    ThreatDealer::DealOnPlayerTurnEnd();
}

void TD_Die::DealOnPlayerTurnEnd() {
    if (FTRoundCtrl* rounds = Rounds()) rounds->PlayerDieOnNextTurn = true;
    if (Player* p = StagePlayer())
        if (GameSessionData* sess = GameCtrlQueries::Get().Session()) {
            // The player's own sprite stands as the killer, with an empty path when there is no
            // renderer or sprite.
            sess->KilledBySprite = p->SR && p->SR->sprite ? p->SR->sprite->path() : "";
            sess->KilledByKey = "tipKilledByCurse";
        }
    ThreatDealer::DealOnPlayerTurnEnd();
}
