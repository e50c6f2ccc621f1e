/*
 * Edits a drawn card list in place, either zeroing the cost on the drawn objects themselves or
 * swapping each slot for a temporary clone, and registers both dealers with ObjectMaker by name.
 */
#include "game/cards/AfterDrawCardDealers.h"

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/ObjectMaker.h"

void AfterDrawCardDealer::Deal(CardList& cards, const Param3Types& p) {
    (void)cards;
    ParseParam(p);
    eng::Log::Info("After Draw Card Dealer" + PlainClassName(typeid(*this)));
}

void ADCD_APFree::Deal(CardList& cards, const Param3Types& p) {
    AfterDrawCardDealer::Deal(cards, p);
    for (const auto& card : cards)
        if (card) card->Base.APCostVal = 0;
}

void ADCD_CopyTempAPFree::Deal(CardList& cards, const Param3Types& p) {
    AfterDrawCardDealer::Deal(cards, p);
    for (auto& card : cards) {
        if (!card) continue;
        // The loop variable is a reference, so the clone takes over the list slot while the drawn
        // object keeps its own cost and flags.
        auto copy = ObjectMaker::DeepClone(card);
        copy->Base.APCostVal = 0;
        copy->Base.DestroyAfterUseInStage = true;
        copy->Base.DestroyAfterTurnEnd = true;
        card = std::move(copy);
    }
}

void RegisterAfterDrawCardDealers() {
    using B = AfterDrawCardDealer;
    ObjectMaker::Register<B, ADCD_APFree>("ADCD_APFree");
    ObjectMaker::Register<B, ADCD_CopyTempAPFree>("ADCD_CopyTempAPFree");
}
