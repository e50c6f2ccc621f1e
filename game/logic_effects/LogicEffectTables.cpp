/*
 * Ties class-name strings to C++ effect classes and keeps, beside the ObjectMaker registrations, a
 * list of the names entered here for each name prefix. RegisterLogicEffectTables fills both
 * through Enter and EnterIn, then calls the registration functions of the other effect groups and
 * registers one component with its JSON reader. The rest makes cell effects by name: one entry
 * point runs an effect at a cell, the other asks it which cells of a list it accepts, and both
 * prepare it through MakeTileEffect. Registration comes first, because a name that makes nothing
 * yields only false or nullopt there.
 */
#include "game/logic_effects/LogicEffectTables.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/cards/CardTileEffects.h"
#include "game/core/JsonRecords.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/CardPluginsAfterHit.h"
#include "game/logic_effects/CardPluginsCAED.h"
#include "game/logic_effects/CardPluginsEXDlr.h"
#include "game/logic_effects/CardPluginsEnemyCards.h"
#include "game/logic_effects/CardPluginsJumps.h"
#include "game/logic_effects/CardPluginsPick.h"
#include "game/logic_effects/LEA_CardChanges.h"
#include "game/logic_effects/CardPluginsRoars.h"
#include "game/logic_effects/LEA_Cauldron.h"
#include "game/logic_effects/LEA_DarkMage.h"
#include "game/logic_effects/LEA_DragonKnights.h"
#include "game/logic_effects/LEA_ClassMechanics.h"
#include "game/logic_effects/LEA_EnemySurfacing.h"
#include "game/logic_effects/LEA_DrawDiscard.h"
#include "game/logic_effects/LEA_DropCards.h"
#include "game/logic_effects/LEA_HoldingStates.h"
#include "game/logic_effects/LEA_MarksPoisonGuts.h"
#include "game/logic_effects/LEA_PlantTimebomb.h"
#include "game/logic_effects/LEA_Planting.h"
#include "game/logic_effects/LEA_StarsLightning.h"
#include "game/logic_effects/LEA_Resources.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/logic_effects/LEA_SpiritsPosts.h"
#include "game/logic_effects/LETRunOnObjDestroy.h"
#include "game/logic_effects/LET_EnemyZones.h"
#include "game/logic_effects/LET_Moves.h"
#include "game/logic_effects/LET_Summons.h"
#include "game/logic_effects/LET_TargetFilters.h"
#include "game/logic_effects/LET_ChargeSpirits.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LET_BlackGas.h"
#include "game/logic_effects/LET_Floors.h"
#include "game/logic_effects/LET_Sprays.h"
#include "game/logic_effects/LET_TrapRemoval.h"
#include "game/logic_effects/LET_Stars.h"
#include "game/logic_effects/LE_FightHand.h"
#include "game/logic_effects/LE_Interactive.h"
#include "game/logic_effects/LE_RunResources.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/OnFloorThing.h"

namespace {

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation. Enter and EnterIn are the only functions here that add to it.
std::vector<LogicEffectFamilyNames>& Names() {
    // The position of a row is its family number: Enter takes 0 for LEAF_, 2 for LEA_, 7 for
    // CardPlayEXDlr_. A row put in the middle would shift those after it, and their names would
    // land under the wrong prefix without any error. New prefixes belong at the end, or go through
    // EnterIn, which finds its row by prefix.
    static std::vector<LogicEffectFamilyNames> names = {{"LEAF_", {}},  {"CISUD_", {}}, {"LEA_", {}},
                                                         {"CAED_", {}},  {"CBCF_", {}},  {"CHED_", {}},
                                                         {"CPickDlr_", {}}, {"CardPlayEXDlr_", {}}};
    return names;
}

// Registers T under the name for callers that ask for a Base, and notes the name in the list of
// that family. The family number must be below the size of Names(), since operator[] does not
// check it; the direct calls pass 0 to 7, and the table starts with eight rows.
template <class Base, class T>
void Enter(size_t family, const char* name) {
    // This runs on every call, also when the name is listed already. The search below guards only
    // the list against repeats and does not skip a second registration.
    ObjectMaker::Register<Base, T>(name);
    auto& list = Names()[family].Names;
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// A row of the family with that prefix, which is added to the list when it is new.
template <class Base, class T>
void EnterIn(const char* prefix, const char* name) {
    // The first CardPlayEXDlr_E_ call finds no row, appends one at index 8 and passes 8 to Enter;
    // later calls with that prefix find 8 at once. CardV3ExtNTF_ then gets 9 in the same way. The
    // prefix is not checked against the name, so a mistyped one would quietly start a new family.
    auto& names = Names();
    auto at = std::find_if(names.begin(), names.end(), [&](const auto& f) { return f.Prefix == prefix; });
    if (at == names.end()) names.push_back({prefix, {}});
    // Searching again is needed after an append: push_back invalidates the iterator, which pointed
    // at the end anyway. This time the prefix is found, so the difference to begin() is a valid
    // index and the cast to size_t loses nothing.
    at = std::find_if(names.begin(), names.end(), [&](const auto& f) { return f.Prefix == prefix; });
    Enter<Base, T>(static_cast<size_t>(at - names.begin()), name);
}

// The cell effect of conf, made with that executor at that cell and parsed.
std::unique_ptr<LogicEffectOnMapTile> MakeTileEffect(const CommClassWith3TypesParamConf& conf, OnFloorThing* executor,
                                                     Crdnt at, const char* hook) {
    // The hook text tells the two callers apart, RunTileEffect and FullMapWithLETFilter; it goes
    // to Make and changes nothing else here. A null result leaves before any member is touched,
    // and each caller turns it into its own answer, false or nullopt.
    auto let = MakeByName::Make<LogicEffectOnMapTile>(conf.ClassName, hook, "TriggerEffectOnMapTile");
    if (!let) return nullptr;
    // Executor and cell are set before ParseParams because that is virtual and an override may
    // read them. executorCrdnt is not set here, so during parsing it still holds its initial 0, 0;
    // an effect that needs it has to wait until it is asked about cells.
    let->OftExecutor = executor;
    let->crdnt = at;
    let->ParseParams(conf.Param);
    return let;
}

}  // namespace

// Gives the live table, not a copy. Before registration it shows eight prefixes with empty lists.
// Pointers or iterators to rows should be taken only after registration, because EnterIn may grow
// the vector and move them.
const std::vector<LogicEffectFamilyNames>& LogicEffectTableNames() { return Names(); }

// In a new row two things must agree with the class, and the compiler checks neither: the string
// has to spell the class name exactly, since effects are made by exact class name, and the family
// number or prefix has to fit the start of that name.
void RegisterLogicEffectTables() {
    // LEAF_ has a family of its own, number 0. Its names do not begin with LEA_, as the fourth
    // character is F, so the two prefixes cannot both fit one name.
    Enter<LogicEffectOnActor, LEAF_CheckAndAddMoreMarks>(0, "LEAF_CheckAndAddMoreMarks");
    // Holding states.
    Enter<LogicEffectOnActor, LEA_AddEnemyHSInRange>(2, "LEA_AddEnemyHSInRange");
    Enter<LogicEffectOnActor, LEA_AddHSAIfHasHSB>(2, "LEA_AddHSAIfHasHSB");
    Enter<LogicEffectOnActor, LEA_AddHSBIfHasHSAAllEnemies>(2, "LEA_AddHSBIfHasHSAAllEnemies");
    Enter<LogicEffectOnActor, LEA_AddHSCountdownPercent>(2, "LEA_AddHSCountdownPercent");
    Enter<LogicEffectOnActor, LEA_AddHSIfNotHave>(2, "LEA_AddHSIfNotHave");
    Enter<LogicEffectOnActor, LEA_AddHSToEnemyInRng>(2, "LEA_AddHSToEnemyInRng");
    Enter<LogicEffectOnActor, LEA_AllOthersAngry>(2, "LEA_AllOthersAngry");
    Enter<LogicEffectOnActor, LEA_CleanDebuff>(2, "LEA_CleanDebuff");
    Enter<LogicEffectOnActor, LEA_DamageByHSCountdown>(2, "LEA_DamageByHSCountdown");
    Enter<LogicEffectOnActor, LEA_FillBuffCDTo>(2, "LEA_FillBuffCDTo");
    Enter<LogicEffectOnActor, LEA_HPRegenAndAddHSToEnemyInRng>(2, "LEA_HPRegenAndAddHSToEnemyInRng");
    Enter<LogicEffectOnActor, LEA_HSSpreadCDEnemy>(2, "LEA_HSSpreadCDEnemy");
    Enter<LogicEffectOnActor, LEA_ReduceHSEffectVal>(2, "LEA_ReduceHSEffectVal");
    Enter<LogicEffectOnActor, LEA_ReduceRngEnemyHSGetArmor>(2, "LEA_ReduceRngEnemyHSGetArmor");
    Enter<LogicEffectOnActor, LEA_RmvHS>(2, "LEA_RmvHS");
    Enter<LogicEffectOnActor, LEA_RmvHSEffAsHPRegen>(2, "LEA_RmvHSEffAsHPRegen");
    Enter<LogicEffectOnActor, LEA_TriggerHSEvent>(2, "LEA_TriggerHSEvent");
    Enter<LogicEffectOnActor, LEA_TriggerHSRunEff>(2, "LEA_TriggerHSRunEff");
    // Marks, poison, guts, curse and strike-back.
    Enter<LogicEffectOnActor, LEA_AddStrikebackBaseOnOffensivePlan>(2, "LEA_AddStrikebackBaseOnOffensivePlan");
    Enter<LogicEffectOnActor, LEA_AddStrikebackByDodge>(2, "LEA_AddStrikebackByDodge");
    Enter<LogicEffectOnActor, LEA_AddWeakAndHitMarkToEnemy>(2, "LEA_AddWeakAndHitMarkToEnemy");
    Enter<LogicEffectOnActor, LEA_ChangeHMToPoison>(2, "LEA_ChangeHMToPoison");
    Enter<LogicEffectOnActor, LEA_CostGutsForArmor>(2, "LEA_CostGutsForArmor");
    Enter<LogicEffectOnActor, LEA_CostHitMarkForHP>(2, "LEA_CostHitMarkForHP");
    Enter<LogicEffectOnActor, LEA_CostPoisonForHP>(2, "LEA_CostPoisonForHP");
    Enter<LogicEffectOnActor, LEA_GutsBurstThings>(2, "LEA_GutsBurstThings");
    Enter<LogicEffectOnActor, LEA_PoisonIfIsEnemy>(2, "LEA_PoisonIfIsEnemy");
    Enter<LogicEffectOnActor, LEA_ReduceCurse>(2, "LEA_ReduceCurse");
    Enter<LogicEffectOnActor, LEA_TricksterTrapHitMark>(2, "LEA_TricksterTrapHitMark");
    Enter<LogicEffectOnActor, LEA_TriggerAllEnemyIndMark>(2, "LEA_TriggerAllEnemyIndMark");
    // This name and its three neighbours differ only in their endings, yet each is a class and a
    // row of its own. Effects are made by exact name, so LEA_TriggerAllEnemyIndMark does not stand
    // in for the form ending in Def, Draw or DefDraw.
    Enter<LogicEffectOnActor, LEA_TriggerAllEnemyIndMarkDef>(2, "LEA_TriggerAllEnemyIndMarkDef");
    Enter<LogicEffectOnActor, LEA_TriggerAllEnemyIndMarkDefDraw>(2, "LEA_TriggerAllEnemyIndMarkDefDraw");
    Enter<LogicEffectOnActor, LEA_TriggerAllEnemyIndMarkDraw>(2, "LEA_TriggerAllEnemyIndMarkDraw");
    Enter<LogicEffectOnActor, LEA_TriggerEnemyIndMarkTimes>(2, "LEA_TriggerEnemyIndMarkTimes");
    Enter<LogicEffectOnActor, LEA_TriggerEnemyPoison>(2, "LEA_TriggerEnemyPoison");
    // Planting around a creature.
    Enter<LogicEffectOnActor, LEA_PlantDarkFireAround>(2, "LEA_PlantDarkFireAround");
    Enter<LogicEffectOnActor, LEA_PlantSmallFireAround>(2, "LEA_PlantSmallFireAround");
    Enter<LogicEffectOnActor, LEA_PlantStarWallAround>(2, "LEA_PlantStarWallAround");
    Enter<LogicEffectOnActor, LEA_SandDustAroundMe>(2, "LEA_SandDustAroundMe");
    Enter<LogicEffectOnActor, LEA_PlantVoidSpikeOnMe>(2, "LEA_PlantVoidSpikeOnMe");
    Enter<LogicEffectOnActor, LEA_SpawnCurseMark>(2, "LEA_SpawnCurseMark");
    Enter<LogicEffectOnActor, LEA_PlantBlackHoleNearPlayer>(2, "LEA_PlantBlackHoleNearPlayer");
    Enter<LogicEffectOnActor, LEA_PlantDarkMines>(2, "LEA_PlantDarkMines");
    // Spawning and moving.
    Enter<LogicEffectOnActor, LEA_LetEnemyMove>(2, "LEA_LetEnemyMove");
    Enter<LogicEffectOnActor, LEA_PlantTimebomb>(2, "LEA_PlantTimebomb");
    Enter<LogicEffectOnActor, LEA_RndmTransport>(2, "LEA_RndmTransport");
    Enter<LogicEffectOnActor, LEA_SpawnBubbleFromMe>(2, "LEA_SpawnBubbleFromMe");
    Enter<LogicEffectOnActor, LEA_SpawnEnemyFromMe>(2, "LEA_SpawnEnemyFromMe");
    Enter<LogicEffectOnActor, LEA_TreeCage>(2, "LEA_TreeCage");
    // Stars and lightning cards.
    Enter<LogicEffectOnActor, LEA_DestroyStarFromMe>(2, "LEA_DestroyStarFromMe");
    Enter<LogicEffectOnActor, LEA_LightningAttraction>(2, "LEA_LightningAttraction");
    Enter<LogicEffectOnActor, LEA_LightningChainAtt>(2, "LEA_LightningChainAtt");
    Enter<LogicEffectOnActor, LEA_PopStarFromMe>(2, "LEA_PopStarFromMe");
    Enter<LogicEffectOnActor, LEA_PopStarFromMeLocal>(2, "LEA_PopStarFromMeLocal");
    // Lightning spirits and charging posts.
    Enter<LogicEffectOnActor, LEA_AllLSAddDmgAndMove>(2, "LEA_AllLSAddDmgAndMove");
    Enter<LogicEffectOnActor, LEA_PlantLightningSpiritAround>(2, "LEA_PlantLightningSpiritAround");
    Enter<LogicEffectOnActor, LEA_PlantLightningSpiritNB4>(2, "LEA_PlantLightningSpiritNB4");
    Enter<LogicEffectOnActor, LEA_TriggerAllCPInRange>(2, "LEA_TriggerAllCPInRange");
    // Creature resources.
    Enter<LogicEffectOnActor, LEA_AddAPForNextTurn>(2, "LEA_AddAPForNextTurn");
    Enter<LogicEffectOnActor, LEA_AddAPIfEmpty>(2, "LEA_AddAPIfEmpty");
    Enter<LogicEffectOnActor, LEA_AddHPMax>(2, "LEA_AddHPMax");
    Enter<LogicEffectOnActor, LEA_AddHPMaxAndHP>(2, "LEA_AddHPMaxAndHP");
    Enter<LogicEffectOnActor, LEA_AddHPMaxAndHPPercent>(2, "LEA_AddHPMaxAndHPPercent");
    Enter<LogicEffectOnActor, LEA_AddHPMaxAndHPWithSess>(2, "LEA_AddHPMaxAndHPWithSess");
    Enter<LogicEffectOnActor, LEA_AddMaxMana>(2, "LEA_AddMaxMana");
    Enter<LogicEffectOnActor, LEA_AddMOVPForNextTurn>(2, "LEA_AddMOVPForNextTurn");
    Enter<LogicEffectOnActor, LEA_AddThreatForNextTurn>(2, "LEA_AddThreatForNextTurn");
    Enter<LogicEffectOnActor, LEA_CostAllMOVP>(2, "LEA_CostAllMOVP");
    Enter<LogicEffectOnActor, LEA_CostMoney>(2, "LEA_CostMoney");
    Enter<LogicEffectOnActor, LEA_Die>(2, "LEA_Die");
    Enter<LogicEffectOnActor, LEA_DoubleDefWithMOVPLoseNext>(2, "LEA_DoubleDefWithMOVPLoseNext");
    Enter<LogicEffectOnActor, LEA_EveryAttCardAddDmg>(2, "LEA_EveryAttCardAddDmg");
    Enter<LogicEffectOnActor, LEA_EveryBodyTakeDamage>(2, "LEA_EveryBodyTakeDamage");
    Enter<LogicEffectOnActor, LEA_KeepDefenseVal>(2, "LEA_KeepDefenseVal");
    Enter<LogicEffectOnActor, LEA_KillUnderHP>(2, "LEA_KillUnderHP");
    Enter<LogicEffectOnActor, LEA_PlayFXOnMe>(2, "LEA_PlayFXOnMe");
    Enter<LogicEffectOnActor, LEA_ReduceHPMax>(2, "LEA_ReduceHPMax");
    Enter<LogicEffectOnActor, LEA_RefillStepPoint>(2, "LEA_RefillStepPoint");
    Enter<LogicEffectOnActor, LEA_RegenHPThenReduceHPMax>(2, "LEA_RegenHPThenReduceHPMax");
    Enter<LogicEffectOnActor, LEA_RegenStepPoint>(2, "LEA_RegenStepPoint");
    Enter<LogicEffectOnActor, LEA_SkipEnemyTurn>(2, "LEA_SkipEnemyTurn");
    // Draws and discards.
    Enter<LogicEffectOnActor, LEA_DiscardRndmHandCard>(2, "LEA_DiscardRndmHandCard");
    Enter<LogicEffectOnActor, LEA_DiscardToDrawAndDraw>(2, "LEA_DiscardToDrawAndDraw");
    Enter<LogicEffectOnActor, LEA_DrawAssCardsDrawPile>(2, "LEA_DrawAssCardsDrawPile");
    Enter<LogicEffectOnActor, LEA_DrawAttCardRdcAP>(2, "LEA_DrawAttCardRdcAP");
    Enter<LogicEffectOnActor, LEA_DrawCardAdjacentFlame>(2, "LEA_DrawCardAdjacentFlame");
    Enter<LogicEffectOnActor, LEA_DrawCardMOVPNextTurn>(2, "LEA_DrawCardMOVPNextTurn");
    Enter<LogicEffectOnActor, LEA_DrawCardNextTurn>(2, "LEA_DrawCardNextTurn");
    Enter<LogicEffectOnActor, LEA_DrawMoreCardNextTurn>(2, "LEA_DrawMoreCardNextTurn");
    Enter<LogicEffectOnActor, LEA_PlayerDrawIfLowMPMore>(2, "LEA_PlayerDrawIfLowMPMore");
    Enter<LogicEffectOnActor, LEA_PlayerLessDraw>(2, "LEA_PlayerLessDraw");
    Enter<LogicEffectOnActor, LEA_PullOutKniviesToHands>(2, "LEA_PullOutKniviesToHands");
    // Card changes.
    Enter<LogicEffectOnActor, LEA_AllInitCardsUp>(2, "LEA_AllInitCardsUp");
    Enter<LogicEffectOnActor, LEA_AllStrikeCardsCanGainBuff>(2, "LEA_AllStrikeCardsCanGainBuff");
    Enter<LogicEffectOnActor, LEA_CardDestroyOrDmg>(2, "LEA_CardDestroyOrDmg");
    Enter<LogicEffectOnActor, LEA_ChangeTricksterBaseAttToAss>(2, "LEA_ChangeTricksterBaseAttToAss");
    Enter<LogicEffectOnActor, LEA_ExhaustsForOtherCard>(2, "LEA_ExhaustsForOtherCard");
    Enter<LogicEffectOnActor, LEA_PickAndDestroyHandCardsForDef>(2, "LEA_PickAndDestroyHandCardsForDef");
    Enter<LogicEffectOnActor, LEA_ReplaceMdlToFreeAtt>(2, "LEA_ReplaceMdlToFreeAtt");
    Enter<LogicEffectOnActor, LEA_SwitchMageAttMode>(2, "LEA_SwitchMageAttMode");
    // Class mechanics: the star combo and the compass.
    Enter<LogicEffectOnActor, LEA_AddStarCombo>(2, "LEA_AddStarCombo");
    Enter<LogicEffectOnActor, LEA_CostStarCombo>(2, "LEA_CostStarCombo");
    Enter<LogicEffectOnActor, LEA_StarComboMax>(2, "LEA_StarComboMax");
    Enter<LogicEffectOnActor, LEA_DoubleLuopan>(2, "LEA_DoubleLuopan");
    Enter<LogicEffectOnActor, LEA_LuopanRedirect>(2, "LEA_LuopanRedirect");
    Enter<LogicEffectOnActor, LEA_RefreshLuopanCD>(2, "LEA_RefreshLuopanCD");
    // The witch fight's cauldron.
    Enter<LogicEffectOnActor, LEA_DamageByGuoDistance>(2, "LEA_DamageByGuoDistance");
    // The dragon fight.
    Enter<LogicEffectOnActor, LEA_BossDragonRegenOK>(2, "LEA_BossDragonRegenOK");
    // The dark mage fight.
    Enter<LogicEffectOnActor, LEA_DarkMageNTFGoPhase2>(2, "LEA_DarkMageNTFGoPhase2");
    Enter<LogicEffectOnActor, LEA_DarkMageP1Summon>(2, "LEA_DarkMageP1Summon");
    Enter<LogicEffectOnActor, LEA_DarkMageStyleBPowUp>(2, "LEA_DarkMageStyleBPowUp");
    // Single enemies: the snow bull and the burrowing enemy's surfacing.
    Enter<LogicEffectOnActor, LEA_BullSnowMeat>(2, "LEA_BullSnowMeat");
    Enter<LogicEffectOnActor, LEA_DrillOutLocatePlayer>(2, "LEA_DrillOutLocatePlayer");
    // Cards dropped to the floor.
    Enter<LogicEffectOnActor, LEA_DropCardsToFloor>(2, "LEA_DropCardsToFloor");
    Enter<LogicEffectOnActor, LEA_DropCardsToFloorAndPutAThing>(2, "LEA_DropCardsToFloorAndPutAThing");
    // Here the base changes to CardInSessUseDealer and the number to 1, so these two names are
    // entered for callers that ask for that type and not for LogicEffectOnActor. They come after
    // the LEA_ rows although their family stands before it in the table; the number picks the
    // list, not the order of the calls.
    Enter<CardInSessUseDealer, CISUD_ChngFromDeckAtPlayedTimes>(1, "CISUD_ChngFromDeckAtPlayedTimes");
    Enter<CardInSessUseDealer, CISUD_RmvFromDeckAtPlayedTimes>(1, "CISUD_RmvFromDeckAtPlayedTimes");

    // Card plug-ins: extra dealers of a card play, then pick-before-use dealers; sorted by name
    // within each family.
    using XD = ICardV3PlayExtraDealer;
    // One base serves five families: CAED_, CBCF_, CHED_, CardPlayEXDlr_ and CardPlayEXDlr_E_.
    // Their classes are entered for the same type, and the prefix only sorts the names into lists.
    Enter<XD, CAED_AddCardsToDrawPile>(3, "CAED_AddCardsToDrawPile");
    Enter<XD, CAED_AddIntFlag>(3, "CAED_AddIntFlag");
    Enter<XD, CAED_AddSaveInt1>(3, "CAED_AddSaveInt1");
    Enter<XD, CAED_BF_LetMdlTopDraw>(3, "CAED_BF_LetMdlTopDraw");
    Enter<XD, CAED_DamageForMOVP>(3, "CAED_DamageForMOVP");
    Enter<XD, CAED_DelayAndTriggerIndMark>(3, "CAED_DelayAndTriggerIndMark");
    Enter<XD, CAED_DestroyAllStars>(3, "CAED_DestroyAllStars");
    Enter<XD, CAED_DestroyCardForDodge>(3, "CAED_DestroyCardForDodge");
    Enter<XD, CAED_DestroyOtherAddSelfMP>(3, "CAED_DestroyOtherAddSelfMP");
    Enter<XD, CAED_MdlAddDmg>(3, "CAED_MdlAddDmg");
    Enter<XD, CAED_RedestriHCAPAndExhaustCard>(3, "CAED_RedestriHCAPAndExhaustCard");
    Enter<XD, CAED_ReduceDrawAmt>(3, "CAED_ReduceDrawAmt");
    Enter<XD, CAED_ReduceThreat>(3, "CAED_ReduceThreat");
    Enter<XD, CAED_SelectAndDiscard>(3, "CAED_SelectAndDiscard");
    Enter<XD, CAED_SlashAgain>(3, "CAED_SlashAgain");
    // The number has to change together with the prefix. CBCF_DrawCards entered with 3 would
    // compile and still be registered for XD, but its name would stand in the CAED_ list and be
    // absent from the CBCF_ one.
    Enter<XD, CBCF_DrawCards>(4, "CBCF_DrawCards");
    Enter<XD, CBCF_DrawCardsAndUpgrade>(4, "CBCF_DrawCardsAndUpgrade");
    Enter<XD, CBCF_DrawCardsAndUpgradeIfMulti>(4, "CBCF_DrawCardsAndUpgradeIfMulti");
    Enter<XD, CBCF_ExhaustAll>(4, "CBCF_ExhaustAll");
    Enter<XD, CBCF_Retrieve>(4, "CBCF_Retrieve");
    Enter<XD, CBCF_RplcMdlToFreeAtt>(4, "CBCF_RplcMdlToFreeAtt");
    Enter<XD, CHED_Fuzhi>(5, "CHED_Fuzhi");
    // (CardPlayEXDlr_ rows go here.)
    Enter<XD, CardPlayEXDlr_AddAPNextTurnIfMCP>(7, "CardPlayEXDlr_AddAPNextTurnIfMCP");
    Enter<XD, CardPlayEXDlr_AllAttUp>(7, "CardPlayEXDlr_AllAttUp");
    Enter<XD, CardPlayEXDlr_AllAttUpRng>(7, "CardPlayEXDlr_AllAttUpRng");
    Enter<XD, CardPlayEXDlr_AllDefTgthrDefUp>(7, "CardPlayEXDlr_AllDefTgthrDefUp");
    Enter<XD, CardPlayEXDlr_AllNoneMdlTgthrAttUp>(7, "CardPlayEXDlr_AllNoneMdlTgthrAttUp");
    Enter<XD, CardPlayEXDlr_AllOnFireUp>(7, "CardPlayEXDlr_AllOnFireUp");
    Enter<XD, CardPlayEXDlr_AngerToDef>(7, "CardPlayEXDlr_AngerToDef");
    Enter<XD, CardPlayEXDlr_CopyAttCardToDAUnFree>(7, "CardPlayEXDlr_CopyAttCardToDAUnFree");
    Enter<XD, CardPlayEXDlr_CopyAttCardToDAUnFreeLv2>(7, "CardPlayEXDlr_CopyAttCardToDAUnFreeLv2");
    Enter<XD, CardPlayEXDlr_CopyAttCardToDAUnFreeLv2Discard>(7, "CardPlayEXDlr_CopyAttCardToDAUnFreeLv2Discard");
    Enter<XD, CardPlayEXDlr_DefCardToAnger>(7, "CardPlayEXDlr_DefCardToAnger");
    Enter<XD, CardPlayEXDlr_DefCardToCrossAtt>(7, "CardPlayEXDlr_DefCardToCrossAtt");
    Enter<XD, CardPlayEXDlr_DrawAttCardAndAddDmg>(7, "CardPlayEXDlr_DrawAttCardAndAddDmg");
    Enter<XD, CardPlayEXDlr_DrawAttMdlAddTmpDmg>(7, "CardPlayEXDlr_DrawAttMdlAddTmpDmg");
    Enter<XD, CardPlayEXDlr_GetBackDiscard>(7, "CardPlayEXDlr_GetBackDiscard");
    Enter<XD, CardPlayEXDlr_GetBackExhausted>(7, "CardPlayEXDlr_GetBackExhausted");
    Enter<XD, CardPlayEXDlr_HandMdlCardDestroyAndUp>(7, "CardPlayEXDlr_HandMdlCardDestroyAndUp");
    // The string repeats the class's own spelling letter by letter, Exhoust included. Other
    // letters would make another name, and a record that carries the present one would then make
    // nothing.
    Enter<XD, CardPlayEXDlr_InsertExhoustCards>(7, "CardPlayEXDlr_InsertExhoustCards");
    Enter<XD, CardPlayEXDlr_InsertExhoustVoidCards>(7, "CardPlayEXDlr_InsertExhoustVoidCards");
    Enter<XD, CardPlayEXDlr_InsertNewtCardsDrawPile>(7, "CardPlayEXDlr_InsertNewtCardsDrawPile");
    Enter<XD, CardPlayEXDlr_InsertVoidCards>(7, "CardPlayEXDlr_InsertVoidCards");
    Enter<XD, CardPlayEXDlr_RandomHandCardAPReduce>(7, "CardPlayEXDlr_RandomHandCardAPReduce");
    Enter<XD, CardPlayEXDlr_RedestriHandCardAPCost>(7, "CardPlayEXDlr_RedestriHandCardAPCost");
    Enter<XD, CardPlayEXDlr_ReleaseDef>(7, "CardPlayEXDlr_ReleaseDef");
    Enter<XD, CardPlayEXDlr_RndHandCardAPFree>(7, "CardPlayEXDlr_RndHandCardAPFree");
    Enter<XD, CardPlayEXDlr_RndHandCardAPReduce>(7, "CardPlayEXDlr_RndHandCardAPReduce");
    Enter<XD, CardPlayEXDlr_RndHandCardUpgrade>(7, "CardPlayEXDlr_RndHandCardUpgrade");
    Enter<XD, CardPlayEXDlr_SaveIntFlag1AsOnHitCnt>(7, "CardPlayEXDlr_SaveIntFlag1AsOnHitCnt");
    Enter<XD, CardPlayEXDlr_SetPlayedAtThisDraw>(7, "CardPlayEXDlr_SetPlayedAtThisDraw");
    Enter<XD, CardPlayEXDlr_StrikebackByPlayCnt>(7, "CardPlayEXDlr_StrikebackByPlayCnt");
    // The rune golem's card names this one.
    Enter<XD, CardPlayEXDlr_SummonUnstablePillar>(7, "CardPlayEXDlr_SummonUnstablePillar");
    // Enemy cards' dealers on the player's piles and states.
    EnterIn<XD, CardPlayEXDlr_E_CardFromDiscardToDestroyPile>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_CardFromDiscardToDestroyPile");
    // EnterIn is used because the eight starting rows have no CardPlayEXDlr_E_. That prefix itself
    // begins with CardPlayEXDlr_, so CardPlayEXDlr_E_MoveGuo fits both, and code that sorts a name
    // by the first prefix that fits would stop at row 7. Only the longer prefix tells the two
    // families apart.
    EnterIn<XD, CardPlayEXDlr_E_CardToDrawStack>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_CardToDrawStack");
    EnterIn<XD, CardPlayEXDlr_E_CardToDrawStackTop>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_CardToDrawStackTop");
    EnterIn<XD, CardPlayEXDlr_E_DirectBuffDebuffForPlayer>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_DirectBuffDebuffForPlayer");
    EnterIn<XD, CardPlayEXDlr_E_MoveGuo>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_MoveGuo");
    EnterIn<XD, CardPlayEXDlr_E_RunToMe>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_RunToMe");
    EnterIn<XD, CardPlayEXDlr_E_Wolf_Howl>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_Wolf_Howl");
    EnterIn<XD, CardPlayEXDlr_E_Yeti_roar>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_Yeti_roar");
    EnterIn<XD, CardPlayEXDlr_E_DDK_DarkHug>("CardPlayEXDlr_E_", "CardPlayEXDlr_E_DDK_DarkHug");
    using PD = CardV3PickBeforeUseDealer;
    // Number 6 is filled after 7 and after the appended row 8, which makes no difference, as the
    // number alone picks the list. PD is a different base from XD, so these names are entered for
    // callers that ask for a pick-before-use dealer.
    Enter<PD, CPickDlr_DrawAttCardAddDmg>(6, "CPickDlr_DrawAttCardAddDmg");
    Enter<PD, CPickDlr_DrawMovesCardAddDmg>(6, "CPickDlr_DrawMovesCardAddDmg");
    Enter<PD, CPickDlr_EditTrap>(6, "CPickDlr_EditTrap");
    Enter<PD, CPickDlr_ExhaustForBuff>(6, "CPickDlr_ExhaustForBuff");
    Enter<PD, CPickDlr_ExhaustForCards>(6, "CPickDlr_ExhaustForCards");
    Enter<PD, CPickDlr_ExhaustForCardsDelay>(6, "CPickDlr_ExhaustForCardsDelay");
    Enter<PD, CPickDlr_ExhaustForDamage>(6, "CPickDlr_ExhaustForDamage");
    Enter<PD, CPickDlr_ExhaustForUpgrade>(6, "CPickDlr_ExhaustForUpgrade");
    Enter<PD, CPickDlr_GoDiscardAndAddDmg>(6, "CPickDlr_GoDiscardAndAddDmg");
    Enter<PD, CPickDlr_NaturePwr>(6, "CPickDlr_NaturePwr");
    Enter<PD, CPickDlr_ReduceAttModelAPCost>(6, "CPickDlr_ReduceAttModelAPCost");
    // After-hit and after-kill dealers, sorted by name.
    using AH = CardV3ExtNTFAfterHitDealer;
    // This call appends the CardV3ExtNTF_ row, and the ones below reuse it. The list keeps the
    // order of the calls and nothing sorts it, so a new name has to be put in its alphabetical
    // place by hand.
    EnterIn<AH, CardV3ExtNTF_AddAPCost>("CardV3ExtNTF_", "CardV3ExtNTF_AddAPCost");
    EnterIn<AH, CardV3ExtNTF_AddAPIfHasHS>("CardV3ExtNTF_", "CardV3ExtNTF_AddAPIfHasHS");
    EnterIn<AH, CardV3ExtNTF_AddAPIfHit>("CardV3ExtNTF_", "CardV3ExtNTF_AddAPIfHit");
    EnterIn<AH, CardV3ExtNTF_AddAPIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_AddAPIfKill");
    EnterIn<AH, CardV3ExtNTF_AddAngerIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_AddAngerIfKill");
    EnterIn<AH, CardV3ExtNTF_AddDefIfHit>("CardV3ExtNTF_", "CardV3ExtNTF_AddDefIfHit");
    EnterIn<AH, CardV3ExtNTF_AddHPMaxIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_AddHPMaxIfKill");
    EnterIn<AH, CardV3ExtNTF_BossHPReg>("CardV3ExtNTF_", "CardV3ExtNTF_BossHPReg");
    EnterIn<AH, CardV3ExtNTF_DemonSword>("CardV3ExtNTF_", "CardV3ExtNTF_DemonSword");
    EnterIn<AH, CardV3ExtNTF_DmgAsArmor>("CardV3ExtNTF_", "CardV3ExtNTF_DmgAsArmor");
    EnterIn<AH, CardV3ExtNTF_DrawCardIfHit>("CardV3ExtNTF_", "CardV3ExtNTF_DrawCardIfHit");
    EnterIn<AH, CardV3ExtNTF_DrawCardIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_DrawCardIfKill");
    EnterIn<AH, CardV3ExtNTF_ExplosionFireIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_ExplosionFireIfKill");
    EnterIn<AH, CardV3ExtNTF_ExplosionIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_ExplosionIfKill");
    EnterIn<AH, CardV3ExtNTF_GetDefByHSCD>("CardV3ExtNTF_", "CardV3ExtNTF_GetDefByHSCD");
    EnterIn<AH, CardV3ExtNTF_GetDefByHSCDN>("CardV3ExtNTF_", "CardV3ExtNTF_GetDefByHSCDN");
    EnterIn<AH, CardV3ExtNTF_GetMoneyIfHit>("CardV3ExtNTF_", "CardV3ExtNTF_GetMoneyIfHit");
    EnterIn<AH, CardV3ExtNTF_GetMoneyIfKill>("CardV3ExtNTF_", "CardV3ExtNTF_GetMoneyIfKill");
    EnterIn<AH, CardV3ExtNTF_GuoAttack>("CardV3ExtNTF_", "CardV3ExtNTF_GuoAttack");
    EnterIn<AH, CardV3ExtNTF_HPSteal>("CardV3ExtNTF_", "CardV3ExtNTF_HPSteal");
    EnterIn<AH, CardV3ExtNTF_JumpDart>("CardV3ExtNTF_", "CardV3ExtNTF_JumpDart");
    EnterIn<AH, CardV3ExtNTF_JumpFire>("CardV3ExtNTF_", "CardV3ExtNTF_JumpFire");
    EnterIn<AH, CardV3ExtNTF_JumpLightning>("CardV3ExtNTF_", "CardV3ExtNTF_JumpLightning");
    EnterIn<AH, CardV3ExtNTF_LightningChainIfHit>("CardV3ExtNTF_", "CardV3ExtNTF_LightningChainIfHit");
    EnterIn<AH, CardV3ExtNTF_NoMoveIfLessMove>("CardV3ExtNTF_", "CardV3ExtNTF_NoMoveIfLessMove");
    EnterIn<AH, CardV3ExtNTF_PoisonSpread>("CardV3ExtNTF_", "CardV3ExtNTF_PoisonSpread");
    EnterIn<AH, CardV3ExtNTF_PopStarIfArmored>("CardV3ExtNTF_", "CardV3ExtNTF_PopStarIfArmored");
    EnterIn<AH, CardV3ExtNTF_RdcThreatIfHasHS>("CardV3ExtNTF_", "CardV3ExtNTF_RdcThreatIfHasHS");
    EnterIn<AH, CardV3ExtNTF_ResetBlueFire>("CardV3ExtNTF_", "CardV3ExtNTF_ResetBlueFire");

    // From here on each function does its own registering. Names() is private to this unit and
    // LogicEffectTableNames gives it out as const, so the names they register do not appear in the
    // family lists; code that needs every effect name cannot rely on those lists alone.
    RegisterRunResourceEffects();
    RegisterFightHandEffects();
    RegisterInteractiveEffects();
    // Cell effects: trap, fire and acid planting, stars and the pick-up from a cell.
    RegisterPlantTrapEffects();
    RegisterStarEffects();
    RegisterChargeSpiritEffects();
    // Enemy team zones, target filters, hit-detection overrides and the freeze.
    RegisterEnemyZoneEffects();
    RegisterTargetFilterEffects();
    // Swaps, jumps and steps; summons and the decoy.
    RegisterMoveEffects();
    RegisterSummonEffects();
    // Trap removal and editing, sprays and explosions, black gas, floors, cold air and hail.
    RegisterTrapRemovalEffects();
    RegisterSprayEffects();
    RegisterBlackGasEffects();
    RegisterFloorEffects();

    // A component, not an effect made through ObjectMaker: it is registered under its name
    // together with a function that copies settings from JSON into an object that exists already,
    // which is why c is a reference and nothing is returned. The lambda captures nothing, so it
    // depends on nothing that ends with this function.
    eng::ComponentRegistry::Register<LETRunOnObjDestroy>(
        "LETRunOnObjDestroy", [](LETRunOnObjDestroy& c, const nlohmann::json& j) {
            eng::ReadField(j, "LETRunOnObjDestroy", "RunLETPercent", c.RunLETPercent);
            eng::ReadField(j, "LETRunOnObjDestroy", "LETParamConf", c.LETParamConf);
        });

}

namespace {
// A carrier's release and a tile animation's detection end run one cell effect; the executor's
// cell is not known there.
class TileEffectsOfLibrary final : public CardTileEffects {
public:
    // True means that an effect was made and run, not that it changed anything, as RunEffect
    // returns nothing and may do nothing. The cell is not tested with IsThisPosValid first, so an
    // effect that is particular about its cell has to check it in RunEffect. executorCrdnt is left
    // at its initial 0, 0 and must not be taken for a real position.
    bool RunTileEffect(const CommClassWith3TypesParamConf& conf, OnFloorThing* executor, Crdnt at) override {
        auto let = MakeTileEffect(conf, executor, at, "RunTileEffect");
        if (!let) return false;
        let->RunEffect();
        return true;
    }
};
}  // namespace

CardTileEffects& LogicEffectTileEffects() {
    // One object serves every caller. It adds no members of its own, and each run makes a new
    // effect, so a run started from inside another effect works on a separate object.
    static TileEffectsOfLibrary effects;
    return effects;
}

// An empty vector and nullopt say different things: nullopt means the class name made no effect,
// so no filter was applied; an empty vector means the effect was made and accepted no cell, or
// cells was empty. With the base class's list function, an effect that accepts only 1, 1 turns the
// cells 1, 1 then 2, 3 then 1, 1 into 1, 1 twice.
std::optional<std::vector<Crdnt>> FilterCellsByTileEffect(const CommClassWith3TypesParamConf& conf,
                                                          OnFloorThing* executor, Crdnt executorCrdnt,
                                                          const std::vector<Crdnt>& cells) {
    // There is no target cell yet, so crdnt gets a default one. The candidates reach the effect as
    // the argument of IsThisPosValid, and a test that reads crdnt instead would not tell them
    // apart.
    auto let = MakeTileEffect(conf, executor, Crdnt{}, "FullMapWithLETFilter");
    if (!let) return std::nullopt;
    // This has to come before the list is filtered, because a test may measure from the executor's
    // cell, and it can only come after parsing, because MakeTileEffect parses before it returns.
    let->executorCrdnt = executorCrdnt;
    return let->GetAllValidCrdntsInList(cells);
}
