/*
 * Fills the by-name factory with the artifact dealers, each entered under the base class through
 * which its trigger point uses it. Plain dealers go in through Dealer, stay dealers through Stay,
 * and the card play and damage filter classes are registered directly. Start-up must run this
 * before an artifact asks for a dealer by name. A new dealer class needs its own entry here, since
 * nothing in this code finds classes by itself.
 */
#include "game/artifacts_items/LAEffectDealerTables.h"

#include "game/artifacts_items/LAEffectDealersFirst.h"
#include "game/artifacts_items/LAEffectDealersSecond.h"
#include "game/artifacts_items/LAEffectDealersThird.h"
#include "game/artifacts_items/LAEffectsOnPlay.h"
#include "game/artifacts_items/LAStayDealersBuild.h"
#include "game/artifacts_items/LAStayDealersCount.h"
#include "game/core/ObjectMaker.h"

namespace {
// The class and its name are given separately, and the compiler does not compare them. A name that
// differs from the class still builds, so a mismatch would show only when a dealer is looked up;
// keep both halves of an entry alike.
template <class T>
void Dealer(const char* name) {
    ObjectMaker::Register<LAEffectDealer, T>(name);
}
// Same pattern with LAStayDealer as the base. An entry belongs here or under Dealer according to
// the base its class derives from, not according to what its effect does.
template <class T>
void Stay(const char* name) {
    ObjectMaker::Register<LAStayDealer, T>(name);
}
}  // namespace

// The entries are independent of one another, and the groups and name order only help a reader
// find them. Adding an entry to its group in name order keeps a doubled or forgotten class easy to
// spot.
void RegisterArtifactDealerTables() {
    // The first group, in name order.
    Dealer<LAE_3DefCardsAddDraw>("LAE_3DefCardsAddDraw");
    // This group, down to LAE_DrawCardTB, holds the dealers whose bodies stand in
    // LAEffectDealersFirst.cpp, in the same order, so the two can be checked side by side.
    Dealer<LAE_3MoreCardsAttIndMarkEnemies>("LAE_3MoreCardsAttIndMarkEnemies");
    Dealer<LAE_3MoreMdlMCPAddDef>("LAE_3MoreMdlMCPAddDef");
    Dealer<LAE_4MoreAttCardsRegenHP>("LAE_4MoreAttCardsRegenHP");
    Dealer<LAE_4MoreCardsAddDraw>("LAE_4MoreCardsAddDraw");
    Dealer<LAE_AddCardLock>("LAE_AddCardLock");
    // The string is the lookup name letter by letter, so its spelling has to stay in step with the
    // class name and with whatever configuration names it.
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
    // The second group, in name order.
    Dealer<LAE_DrawMoreCardAtComboMax>("LAE_DrawMoreCardAtComboMax");
    Dealer<LAE_DrawMoreFirstNRound>("LAE_DrawMoreFirstNRound");
    Dealer<LAE_DrawSPCard>("LAE_DrawSPCard");
    Dealer<LAE_DrawSPCardIfHaveModel>("LAE_DrawSPCardIfHaveModel");
    Dealer<LAE_DrawSSCardIfEnoughModels>("LAE_DrawSSCardIfEnoughModels");
    Dealer<LAE_ElecCurrentOfCP>("LAE_ElecCurrentOfCP");
    Dealer<LAE_EveryEnemyInitDebuff>("LAE_EveryEnemyInitDebuff");
    Dealer<LAE_ExtraAPEveryOddRound>("LAE_ExtraAPEveryOddRound");
    Dealer<LAE_ExtraAPEveryRound>("LAE_ExtraAPEveryRound");
    Dealer<LAE_FillDefInStar>("LAE_FillDefInStar");
    Dealer<LAE_GetChargingPileCard>("LAE_GetChargingPileCard");
    Dealer<LAE_GetMoreAPAtComboMax>("LAE_GetMoreAPAtComboMax");
    Dealer<LAE_GetSimpleStrikeIfMdl2>("LAE_GetSimpleStrikeIfMdl2");
    Dealer<LAE_InCrossGetHSFirstRound>("LAE_InCrossGetHSFirstRound");
    Dealer<LAE_InRange3GetHSFirstRound>("LAE_InRange3GetHSFirstRound");
    Dealer<LAE_InRange4GetHSFirstRound>("LAE_InRange4GetHSFirstRound");
    Dealer<LAE_KillEnemyIfLowHP>("LAE_KillEnemyIfLowHP");
    Dealer<LAE_LightningSpiritOnStart>("LAE_LightningSpiritOnStart");
    Dealer<LAE_LoseHPToFury>("LAE_LoseHPToFury");
    Dealer<LAE_LowHPAddAP>("LAE_LowHPAddAP");
    Dealer<LAE_LowHPDrawMoreCard>("LAE_LowHPDrawMoreCard");
    Dealer<LAE_LowHPRegenHP>("LAE_LowHPRegenHP");
    Dealer<LAE_MakeElecOnMultiElecCards>("LAE_MakeElecOnMultiElecCards");
    Dealer<LAE_MarkCardDrawFirst>("LAE_MarkCardDrawFirst");
    Dealer<LAE_MarkCardHoldInHand>("LAE_MarkCardHoldInHand");
    // The third group, in name order.
    Dealer<LAE_MoreMOVPIfLeftOK>("LAE_MoreMOVPIfLeftOK");
    Dealer<LAE_MultiAttCardsAddBuff>("LAE_MultiAttCardsAddBuff");
    Dealer<LAE_OpenDelCard>("LAE_OpenDelCard");
    Dealer<LAE_PathMapNoUnknown>("LAE_PathMapNoUnknown");
    Dealer<LAE_PathMapRandomOpen>("LAE_PathMapRandomOpen");
    Dealer<LAE_PickDiscardThenDrawCard>("LAE_PickDiscardThenDrawCard");
    Dealer<LAE_RandomUpCards>("LAE_RandomUpCards");
    Dealer<LAE_ReduceFirstMdlAP>("LAE_ReduceFirstMdlAP");
    Dealer<LAE_ReduceRndCardAPIfHaveModels>("LAE_ReduceRndCardAPIfHaveModels");
    Dealer<LAE_RegenApIfHaveModels>("LAE_RegenApIfHaveModels");
    Dealer<LAE_RegenDefOnFirstRound>("LAE_RegenDefOnFirstRound");
    Dealer<LAE_RegenHPOnStageEnd>("LAE_RegenHPOnStageEnd");
    Dealer<LAE_RmvAllCardsAPAddition>("LAE_RmvAllCardsAPAddition");
    Dealer<LAE_RmvMdlCardsFisrtOneAPAddition>("LAE_RmvMdlCardsFisrtOneAPAddition");
    Dealer<LAE_SessMore1AP>("LAE_SessMore1AP");
    Dealer<LAE_SessMore1HandCard>("LAE_SessMore1HandCard");
    Dealer<LAE_SessMore1ItemSlot>("LAE_SessMore1ItemSlot");
    Dealer<LAE_SessMoreMaxHP>("LAE_SessMoreMaxHP");
    Dealer<LAE_StarComboMax>("LAE_StarComboMax");
    Dealer<LAE_StarLightAfterDefValCard>("LAE_StarLightAfterDefValCard");
    Dealer<LAE_StrikeAddGuts>("LAE_StrikeAddGuts");
    Dealer<LAE_StrikebackOnFirstRound>("LAE_StrikebackOnFirstRound");
    Dealer<LAE_StunEnemy>("LAE_StunEnemy");
    Dealer<LAE_UpgradeRndCardAPIfMultiModels>("LAE_UpgradeRndCardAPIfMultiModels");
    Dealer<LAE_UpTheCardsOnPick>("LAE_UpTheCardsOnPick");
    Dealer<LAE_UseMdlGetMOVP>("LAE_UseMdlGetMOVP");
    Dealer<LAE_UseMdlNextDrawMore>("LAE_UseMdlNextDrawMore");
    // The turn's end.
    Dealer<LAEPRE_AddHSBHasHSA>("LAEPRE_AddHSBHasHSA");
    // The LAEPRE_ classes share the LAEffectDealer base with the LAE_ ones, so they too are run
    // through RunEffects; the prefix marks the group and does not change the kind of object made.
    Dealer<LAEPRE_CheckAndGetDef>("LAEPRE_CheckAndGetDef");
    Dealer<LAEPRE_CountStepSave>("LAEPRE_CountStepSave");
    Dealer<LAEPRE_NoMoveAddMP>("LAEPRE_NoMoveAddMP");
    Dealer<LAEPRE_NoMoveDrawCard>("LAEPRE_NoMoveDrawCard");
    // Card play and the damage filter.
    ObjectMaker::Register<LAEffectOnCardPlay, LAECP_FirstMdlExtraDmgPrcnt>("LAECP_FirstMdlExtraDmgPrcnt");
    // These derive from LAEffectOnCardPlay, which has GetEffects and no RunEffects. They therefore
    // cannot go through Dealer, whose base is unrelated except for the shared parameter parser.
    ObjectMaker::Register<LAEffectOnCardPlay, LAECP_LowHPAddDmgPercent>("LAECP_LowHPAddDmgPercent");
    ObjectMaker::Register<LAEffectOnCardPlay, LAECP_MultiAttCardAddHSCD>("LAECP_MultiAttCardAddHSCD");
    ObjectMaker::Register<LAEffectOnCardPlay, LAECP_MultiAttCardDmg>("LAECP_MultiAttCardDmg");
    ObjectMaker::Register<LAEffectOnCardPlay, LAECP_MultiAttCardGuts>("LAECP_MultiAttCardGuts");
    ObjectMaker::Register<LAEffectOnCardPlay, LAECP_MultiDefCardAddDef>("LAECP_MultiDefCardAddDef");
    // A damage filter has a base of its own because it edits a damage preview in place instead of
    // returning effects or running a step.
    ObjectMaker::Register<LAEffectOnDamageFilter, LAEDF_LowDmgToLower>("LAEDF_LowDmgToLower");
    // The stay dealers that count, in name order.
    Stay<LASD_AddAPRoundInterval>("LASD_AddAPRoundInterval");
    // Several of these differ from one another only in a short part of the name, as LASD_KillAddAP
    // and LASD_KillAddDefVal do, so compare whole names when adding or moving an entry.
    Stay<LASD_CardPlayCountAddAP>("LASD_CardPlayCountAddAP");
    Stay<LASD_CountStepAddAP>("LASD_CountStepAddAP");
    Stay<LASD_FirstRoundKillAddAP>("LASD_FirstRoundKillAddAP");
    Stay<LASD_JustCounter>("LASD_JustCounter");
    Stay<LASD_KillAddAP>("LASD_KillAddAP");
    Stay<LASD_KillAddDefVal>("LASD_KillAddDefVal");
    Stay<LASD_KillDrawCard>("LASD_KillDrawCard");
    Stay<LASD_LuopanCombo>("LASD_LuopanCombo");
    Stay<LASD_MCPCountAddAPNext>("LASD_MCPCountAddAPNext");
    Stay<LASD_MCPCountDraw1Next>("LASD_MCPCountDraw1Next");
    Stay<LASD_UseAttCardAddAnger>("LASD_UseAttCardAddAnger");
    Stay<LASD_UseMdlGetDef>("LASD_UseMdlGetDef");
    // LAE_UseMdlGetMOVP is a separate class under the other base. The prefix is part of the name
    // and tells the two apart.
    Stay<LASD_UseMdlGetMOVP>("LASD_UseMdlGetMOVP");
    // The stay dealers that build effects, in name order.
    Stay<LASD_All0APAttCardAddDmg>("LASD_All0APAttCardAddDmg");
    Stay<LASD_AngerOnHPLose>("LASD_AngerOnHPLose");
    // Here too a plain dealer has the same ending, LAE_AngerOnHPPercent. Changing one of the pair
    // leaves the other as it was.
    Stay<LASD_AngerOnHPPercent>("LASD_AngerOnHPPercent");
    Stay<LASD_DefCardPopStar>("LASD_DefCardPopStar");
    Stay<LASD_FirstMdlMakeSimpleAtt>("LASD_FirstMdlMakeSimpleAtt");
    Stay<LASD_LandingSlash>("LASD_LandingSlash");
    Stay<LASD_LoseNHpGetRegenHPCard>("LASD_LoseNHpGetRegenHPCard");
    Stay<LASD_RegenHPAddArmor>("LASD_RegenHPAddArmor");
    // The entries ending in 2 are classes of their own, not a second registration of the class
    // before them, so both lines of such a pair are needed.
    Stay<LASD_RegenHPAddArmor2>("LASD_RegenHPAddArmor2");
    Stay<LASD_RegenHPAddFury>("LASD_RegenHPAddFury");
    Stay<LASD_RegenHPAddFury2>("LASD_RegenHPAddFury2");
}
