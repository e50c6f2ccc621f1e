#include "game/artifacts_items/LAEffectDealerTables.h"

#include "game/artifacts_items/LAEffectDealersFirst.h"
#include "game/core/ObjectMaker.h"

namespace {
template <class T>
void Dealer(const char* name) {
    ObjectMaker::Register<LAEffectDealer, T>(name);
}
}  // namespace

void RegisterArtifactDealerTables() {
    // The first group, in name order.
    Dealer<LAE_3DefCardsAddDraw>("LAE_3DefCardsAddDraw");
    Dealer<LAE_3MoreCardsAttIndMarkEnemies>("LAE_3MoreCardsAttIndMarkEnemies");
    Dealer<LAE_3MoreMdlMCPAddDef>("LAE_3MoreMdlMCPAddDef");
    Dealer<LAE_4MoreAttCardsRegenHP>("LAE_4MoreAttCardsRegenHP");
    Dealer<LAE_4MoreCardsAddDraw>("LAE_4MoreCardsAddDraw");
    Dealer<LAE_AddCardLock>("LAE_AddCardLock");
    Dealer<LAE_AddDevenseVal>("LAE_AddDevenseVal");
    Dealer<LAE_AddHSOnRoundNumModN>("LAE_AddHSOnRoundNumModN");
    Dealer<LAE_AddMOVPEvenRound>("LAE_AddMOVPEvenRound");
    Dealer<LAE_AddMPOnFirstRound>("LAE_AddMPOnFirstRound");
    Dealer<LAE_AngerIfAngerNotEnough>("LAE_AngerIfAngerNotEnough");
    Dealer<LAE_AngerIfDebuff>("LAE_AngerIfDebuff");
    Dealer<LAE_AngerOnFirstRound>("LAE_AngerOnFirstRound");
    Dealer<LAE_AngerOnHPPercent>("LAE_AngerOnHPPercent");
    Dealer<LAE_APOnFirstRound>("LAE_APOnFirstRound");
    Dealer<LAE_CounterLightningOnArmorBrkn>("LAE_CounterLightningOnArmorBrkn");
    Dealer<LAE_DefCardsMCPAddMP>("LAE_DefCardsMCPAddMP");
    Dealer<LAE_DefenseHPPercent>("LAE_DefenseHPPercent");
    Dealer<LAE_DefPerMdlStillInHand>("LAE_DefPerMdlStillInHand");
    Dealer<LAE_Del2CardGet1Card>("LAE_Del2CardGet1Card");
    Dealer<LAE_DoubleStaffCardEff>("LAE_DoubleStaffCardEff");
    Dealer<LAE_DrawCard>("LAE_DrawCard");
    Dealer<LAE_DrawCardIfHaveModels>("LAE_DrawCardIfHaveModels");
    Dealer<LAE_DrawCardIfNoMP>("LAE_DrawCardIfNoMP");
    Dealer<LAE_DrawCards>("LAE_DrawCards");
    Dealer<LAE_DrawCardTB>("LAE_DrawCardTB");
}
