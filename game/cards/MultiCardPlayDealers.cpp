/*
 * Sums the turns of one named state over the selected cards and the effects already gathered, and
 * returns one new effect that holds the state for that sum. The base dealer adds nothing, so a
 * dealer contributes only through its override.
 */
#include "game/cards/MultiCardPlayDealers.h"

#include "game/cards/CardV3Define.h"
#include "game/core/ObjectMaker.h"

MultiCardPlayDealer::EffList MultiCardPlayDealer::GetExtraEffToActor(const CardList& selectedCards,
                                                                     const std::shared_ptr<CardV3Define>& selfCard,
                                                                     const EffList* extraEffList) {
    (void)selectedCards, (void)selfCard, (void)extraEffList;
    return {};
}

MultiCardPlayDealer::EffList MCPD_DoubleSpHSCD::GetExtraEffToActor(const CardList& selectedCards,
                                                                   const std::shared_ptr<CardV3Define>& selfCard,
                                                                   const EffList* extraEffList) {
    (void)selfCard;
    const std::string& key = orgParams.StrParam;
    int sum = 0;
    // Countdowns of 3, 0 and -1 add 3 + 1 + 1 = 5. Each match adds at least 1, so a sum of 0 means
    // that nothing matched.
    auto count = [&](const std::shared_ptr<EffectsUtilToActor>& e) {
        if (!e || !e->BuffDebuffToHold || e->BuffDebuffToHold->KeyName != key) return;
        sum += e->BuffDebuffToHold->OvCountdownInt >= 1 ? e->BuffDebuffToHold->OvCountdownInt : 1;
    };
    for (const auto& card : selectedCards) {
        if (!card) continue;
        for (const auto& g : card->TriggerAndRunList)
            if (g)
                for (const auto& e : g->EffectsToActor) count(e);
    }
    // An earlier dealer's result counts too: if the cards give 2 turns and a first dealer of this
    // kind has added 2, the second one returns 4.
    if (extraEffList)
        for (const auto& e : *extraEffList) count(e);
    if (sum <= 0) return {};
    auto eff = std::make_shared<EffectsUtilToActor>();
    HoldingStatePreview hs;
    hs.KeyName = key;
    hs.OvCountdownInt = sum;
    eff->BuffDebuffToHold = hs;
    return {eff};
}

void RegisterMultiCardPlayDealers() {
    ObjectMaker::Register<MultiCardPlayDealer, MCPD_DoubleSpHSCD>("MCPD_DoubleSpHSCD");
}
