/*
 * Gives the base behaviour of the after-hit and pick dealers and the two after-fight changes to
 * the run deck. A pick either settles at once or waits for the overlay, and both ways end in
 * DealResult, which resumes the play. The deck changes share ReadyToRun as their gate.
 */
#include "game/logic_effects/CardPlugins.h"

#include "engine/core/Log.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/GameAPPGlobal.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/run/GameSessionData.h"

// typeid on *this names the derived class, so the log shows which dealer was reached.
void CardV3ExtNTFAfterHitDealer::DealNTF() { eng::Log::Info(PlainClassName(typeid(*this)) + " 收到了处理消息"); }

bool CardV3PickBeforeUseDealer::StartPick() {
    auto candidates = PickFromHandCard();
    if (!candidates || candidates->empty()) return false;
    // With amt 2, two candidates settle at once, while one or five open the overlay.
    if (static_cast<int>(candidates->size()) == amt) {
        DealResult(std::move(*candidates));
        return true;
    }
    // The overlay's confirm calls DealResult: a dealer held by a shared pointer lives as long as
    // that callback does.
    std::shared_ptr<CardV3PickBeforeUseDealer> self = weak_from_this().lock();
    EffectsHand::Get().OpenPickOverlay(GetPickAmt(), std::move(*candidates),
                                       [this, self](CardList picked) { DealResult(std::move(picked)); });
    return true;
}

void CardV3PickBeforeUseDealer::DealResult(CardList cards) {
    (void)cards;
    EffectsHand::Get().RunCoreAct();
}

namespace {

GameSessionData* SessionData() { return lea::Session(); }

}  // namespace

bool CardInSessUseDealer::ReadyToRun() const {
    if (!cardDefine || !orgParam || !cardDefine->RuntimeThings) return false;
    // With IntParam 3, a card played 2 times is refused and one played 3 or 4 times passes.
    if (cardDefine->RuntimeThings->PlayedTimes < orgParam->IntParam) return false;
    GameSessionData* sess = SessionData();
    // Callers rely on this check when they dereference the session and its CardBackpack unchecked.
    return sess && sess->CardBackpack;
}

void CISUD_ChngFromDeckAtPlayedTimes::RunEffect() {
    if (!ReadyToRun()) return;
    const auto& loader = GameAPPGlobal::CardV3Loader;
    std::shared_ptr<CardV3Define> fresh;
    try {
        // A missing loader and an unknown key both leave fresh empty and share the error path
        // below.
        if (loader) fresh = loader->GetCardDefineByKey(orgParam->StrParam, true);
    } catch (const CardKeyNotFoundError&) {}
    // Looked up first, so an unknown key never costs the player the deck card.
    if (!fresh) {
        eng::Log::Error("CISUD_ChngFromDeckAtPlayedTimes: no card " + orgParam->StrParam + "; the deck card stays");
        return;
    }
    auto& deck = *SessionData()->CardBackpack;
    deck.RemoveCard(cardDefine, true);
    deck.AddNewCard(fresh);
}

void CISUD_RmvFromDeckAtPlayedTimes::RunEffect() {
    if (!ReadyToRun()) return;
    SessionData()->CardBackpack->RemoveCard(cardDefine, true);
}
