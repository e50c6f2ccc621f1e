/*
 * Binds class names, written as strings, to the dealer classes behind them, so that a definition
 * naming a dealer in its data can be turned into an object of that class. One start-up function
 * first makes sure of the list loader and then goes through the dealers one line at a time, all
 * through the same small helper. The entries do not depend on one another; what they fill is the
 * registry behind ObjectMaker. The table has to be filled before a definition first asks for one
 * of these dealers by name.
 */
#include "game/holding_states/HoldingStateTables.h"

#include "game/core/ObjectMaker.h"
#include "game/holding_states/ActorAbHSDealers.h"
#include "game/holding_states/HSActorBuffDealers.h"
#include "game/holding_states/HSActorDebuffDealers.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/HSLgcDealers.h"

namespace {
// Leaves a table line with only the two parts that vary, the class and its name. The two are
// independent: the compiler checks that T exists but not that the string spells it, so a slip
// inside the quotes still builds and enters the dealer under the misspelt name.
template <class T>
void Dealer(const char* name) {
    // The base comes first, the concrete class second. Nothing but the name travels with them, so
    // values meant for a single state cannot be given here.
    ObjectMaker::Register<HSEvntDealer, T>(name);
}
}  // namespace

// Adding a dealer takes its header among the includes, unless one there already declares it, and
// one line below with the class name in both places. When a class is renamed, the template
// argument has to follow, but the string is what definitions carry and may change only together
// with them. The function keeps no flag of its own: each call goes through the whole table again.
void RegisterHoldingStateTables() {
    // The list assets' reader (managers also make sure of it when they load a list first).
    HSDefine_ListConf::EnsureLoader();

    // Act buffs.
    Dealer<HSActorBuff>("HSActorBuff");
    // The section headings serve the reader alone. Register gets the same base for every entry and
    // is not told whether a dealer belongs to a buff, a debuff, an ability or a logic state, so
    // the section a line stands in does not affect what is passed.
    Dealer<HSActorBuffDlr_StrikeBack>("HSActorBuffDlr_StrikeBack");
    // For example, a definition naming "HSActorBuffDlr_Dodge" is meant to get an
    // HSActorBuffDlr_Dodge, made and handled as an HSEvntDealer.
    Dealer<HSActorBuffDlr_Dodge>("HSActorBuffDlr_Dodge");
    Dealer<HSActorBuffDlr_StrikeBackConst>("HSActorBuffDlr_StrikeBackConst");
    // Three entries share the StrikeBack stem and differ only in the suffix. A definition that
    // loses the suffix still names a registered dealer, just a different one, so the mistake shows
    // up as wrong behaviour and not as an unknown name.
    Dealer<HSActorBuffDlr_StrikeBackUp>("HSActorBuffDlr_StrikeBackUp");
    Dealer<HSActorBuffDlr_AddAttOnBeHit>("HSActorBuffDlr_AddAttOnBeHit");
    Dealer<HSActorBuffDlr_AddEvilChargeOnHit>("HSActorBuffDlr_AddEvilChargeOnHit");
    Dealer<HSActorBuffDlr_ColdShield>("HSActorBuffDlr_ColdShield");
    Dealer<HSActorBuffDlr_LoseHPAsArmor>("HSActorBuffDlr_LoseHPAsArmor");
    Dealer<HSActorBuffDlr_TeleportNB8OnBeHit>("HSActorBuffDlr_TeleportNB8OnBeHit");
    Dealer<HSActorBuffDlr_TeleportNB8OnBeHitEX>("HSActorBuffDlr_TeleportNB8OnBeHitEX");
    Dealer<HSActorBuffDlr_TPAndDropCardOnHit>("HSActorBuffDlr_TPAndDropCardOnHit");
    Dealer<HSActorBuffDlr_Anger>("HSActorBuffDlr_Anger");
    Dealer<HSActorBuffDlr_Berserk>("HSActorBuffDlr_Berserk");
    Dealer<HSActorBuffDlr_BossDarkArmor>("HSActorBuffDlr_BossDarkArmor");
    Dealer<HSActorBuffDlr_DeathGainPwr>("HSActorBuffDlr_DeathGainPwr");
    Dealer<HSActorBuffDlr_InCrossGainPwr>("HSActorBuffDlr_InCrossGainPwr");
    Dealer<HSActorBuffDlr_MindLink>("HSActorBuffDlr_MindLink");
    Dealer<HSActorBuffDlr_EvilCharge>("HSActorBuffDlr_EvilCharge");
    Dealer<HSActorBuffDlr_ColdInRange>("HSActorBuffDlr_ColdInRange");
    Dealer<HSActorBuffDlr_FirePath>("HSActorBuffDlr_FirePath");
    Dealer<HSActorBuffDlr_Fly>("HSActorBuffDlr_Fly");
    Dealer<HSActorBuffDlr_Guts>("HSActorBuffDlr_Guts");
    Dealer<HSActorBuffDlr_HuntZone>("HSActorBuffDlr_HuntZone");
    Dealer<HSActorBuffDlr_ImmuneToDebuff>("HSActorBuffDlr_ImmuneToDebuff");
    Dealer<HSActorBuffDlr_RegenDefenseVal>("HSActorBuffDlr_RegenDefenseVal");
    Dealer<HSActorBuffDlr_RobustShell>("HSActorBuffDlr_RobustShell");
    Dealer<HSActorBuffDlr_Sneak>("HSActorBuffDlr_Sneak");
    Dealer<HSActorBuffDlr_TreeTeam>("HSActorBuffDlr_TreeTeam");
    Dealer<HSActorBuffDlr_TrickCombo>("HSActorBuffDlr_TrickCombo");

    // Act debuffs.
    Dealer<HSActorDebuffDlr_OnFire>("HSActorDebuffDlr_OnFire");
    // The prefix is part of the name a definition has to spell out: HSActorDebuffDlr_ here,
    // HSActorBuffDlr_ in the section above.
    Dealer<HSActorDebuffDlr_OnFireDark>("HSActorDebuffDlr_OnFireDark");
    Dealer<HSActorDebuffDlr_Cold>("HSActorDebuffDlr_Cold");
    Dealer<HSActorDebuffDlr_Frostbite>("HSActorDebuffDlr_Frostbite");
    Dealer<HSActorDebuffDlr_Freeze>("HSActorDebuffDlr_Freeze");
    Dealer<HSActorDebuffDlr_Dizz>("HSActorDebuffDlr_Dizz");
    Dealer<HSActorDebuffDlr_NoMove>("HSActorDebuffDlr_NoMove");
    Dealer<HSActorDebuffDlr_7StepsDizz>("HSActorDebuffDlr_7StepsDizz");
    Dealer<HSActorDebuffDlr_Poison>("HSActorDebuffDlr_Poison");
    Dealer<HSActorDebuffDlr_LegTorn>("HSActorDebuffDlr_LegTorn");
    Dealer<HSActorDebuffDlr_MindAttack>("HSActorDebuffDlr_MindAttack");
    Dealer<HSActorDebuffDlr_DmgIfAttacked>("HSActorDebuffDlr_DmgIfAttacked");
    Dealer<HSActorDebuffDlr_CountdownDeath>("HSActorDebuffDlr_CountdownDeath");
    Dealer<HSActorDebuffDlr_LessStepPoints>("HSActorDebuffDlr_LessStepPoints");
    Dealer<HSActorDebuffDlr_Deterrent>("HSActorDebuffDlr_Deterrent");
    Dealer<HSActorDebuffDlr_RandomHandCardAP>("HSActorDebuffDlr_RandomHandCardAP");
    Dealer<HSActorDebuffDlr_Intimidate>("HSActorDebuffDlr_Intimidate");
    Dealer<HSActorDebuffDlr_Entangled>("HSActorDebuffDlr_Entangled");
    Dealer<HSActorDebuffDlr_DarkErosion>("HSActorDebuffDlr_DarkErosion");
    Dealer<HSActorDebuffDlr_StabbedThrowingKnife>("HSActorDebuffDlr_StabbedThrowingKnife");
    // The final 2 is all that separates this name from the entry above, so both the class and the
    // string need it.
    Dealer<HSActorDebuffDlr_StabbedThrowingKnife2>("HSActorDebuffDlr_StabbedThrowingKnife2");
    Dealer<HSActorDebuffDlr_IndMark>("HSActorDebuffDlr_IndMark");
    Dealer<HSActorDebuffDlr_TrapHitMark>("HSActorDebuffDlr_TrapHitMark");
    Dealer<HSActorDebuffDlr_Timebomb>("HSActorDebuffDlr_Timebomb");
    Dealer<HSActorDebuffDlr_TimebombPlus>("HSActorDebuffDlr_TimebombPlus");
    Dealer<HSActorDebuffDlr_LessDef>("HSActorDebuffDlr_LessDef");
    Dealer<HSActorDebuffDlr_Weak>("HSActorDebuffDlr_Weak");
    Dealer<HSActorDebuffDlr_HidePlan>("HSActorDebuffDlr_HidePlan");
    Dealer<HSActorDebuffDlr_HatredMark>("HSActorDebuffDlr_HatredMark");

    // Abilities.
    Dealer<ActorAbHSDlr_AddTrickCombo>("ActorAbHSDlr_AddTrickCombo");
    // Ability names begin with ActorAbHSDlr_ and not with HSActor, so a name cannot be carried
    // over from the buff sections by changing its ending alone.
    Dealer<ActorAbHSDlr_AllStarAddLife>("ActorAbHSDlr_AllStarAddLife");
    Dealer<ActorAbHSDlr_AngerIfNoMdlHandCard>("ActorAbHSDlr_AngerIfNoMdlHandCard");
    Dealer<ActorAbHSDlr_AngerPerRound>("ActorAbHSDlr_AngerPerRound");
    Dealer<ActorAbHSDlr_ApplyBuffCD>("ActorAbHSDlr_ApplyBuffCD");
    Dealer<ActorAbHSDlr_ApplyBuffCDIfAttacked>("ActorAbHSDlr_ApplyBuffCDIfAttacked");
    Dealer<ActorAbHSDlr_AttModelUpCntDmg>("ActorAbHSDlr_AttModelUpCntDmg");
    Dealer<ActorAbHSDlr_AttUp>("ActorAbHSDlr_AttUp");
    Dealer<ActorAbHSDlr_BaseDefCardAddStarCombo>("ActorAbHSDlr_BaseDefCardAddStarCombo");
    Dealer<ActorAbHSDlr_CreateRandomAttCard>("ActorAbHSDlr_CreateRandomAttCard");
    Dealer<ActorAbHSDlr_Def0ToAtt>("ActorAbHSDlr_Def0ToAtt");
    Dealer<ActorAbHSDlr_DefByTrickCombo>("ActorAbHSDlr_DefByTrickCombo");
    Dealer<ActorAbHSDlr_DefOkAddAnger>("ActorAbHSDlr_DefOkAddAnger");
    Dealer<ActorAbHSDlr_DefOnLoseHP>("ActorAbHSDlr_DefOnLoseHP");
    Dealer<ActorAbHSDlr_DefPerRoundIfNoMPMore>("ActorAbHSDlr_DefPerRoundIfNoMPMore");
    Dealer<ActorAbHSDlr_DrawOnDrawSPCard>("ActorAbHSDlr_DrawOnDrawSPCard");
    Dealer<ActorAbHSDlr_GainDefVal>("ActorAbHSDlr_GainDefVal");
    Dealer<ActorAbHSDlr_GetStrikeback>("ActorAbHSDlr_GetStrikeback");
    Dealer<ActorAbHSDlr_HatredOnLoseHP>("ActorAbHSDlr_HatredOnLoseHP");
    Dealer<ActorAbHSDlr_HPLoseAddAnger>("ActorAbHSDlr_HPLoseAddAnger");
    Dealer<ActorAbHSDlr_InsertTheCardToHand>("ActorAbHSDlr_InsertTheCardToHand");
    Dealer<ActorAbHSDlr_KillDrawCards>("ActorAbHSDlr_KillDrawCards");
    Dealer<ActorAbHSDlr_LoseHPDrawCard>("ActorAbHSDlr_LoseHPDrawCard");
    Dealer<ActorAbHSDlr_LoseHPGetAPAndSlash>("ActorAbHSDlr_LoseHPGetAPAndSlash");
    Dealer<ActorAbHSDlr_LoseHPToDefRound>("ActorAbHSDlr_LoseHPToDefRound");
    Dealer<ActorAbHSDlr_LuopanDouble>("ActorAbHSDlr_LuopanDouble");
    Dealer<ActorAbHSDlr_MakeLSAroundMe>("ActorAbHSDlr_MakeLSAroundMe");
    Dealer<ActorAbHSDlr_MakeOnFireDist2>("ActorAbHSDlr_MakeOnFireDist2");
    Dealer<ActorAbHSDlr_MakeOnFireDistN>("ActorAbHSDlr_MakeOnFireDistN");
    Dealer<ActorAbHSDlr_PopStar>("ActorAbHSDlr_PopStar");
    Dealer<ActorAbHSDlr_RegenHP>("ActorAbHSDlr_RegenHP");
    Dealer<ActorAbHSDlr_RndAttOnAPOvldEvOne>("ActorAbHSDlr_RndAttOnAPOvldEvOne");

    // Logic states.
    Dealer<HSLgc_AddAP>("HSLgc_AddAP");
    // Logic-state classes have no Dlr in their names; the string follows the class exactly,
    // without adding one.
    Dealer<HSLgc_AddDefenseVal>("HSLgc_AddDefenseVal");
    Dealer<HSLgc_BeHitGiveIndMark>("HSLgc_BeHitGiveIndMark");
    Dealer<HSLgc_DieOnNextTurn>("HSLgc_DieOnNextTurn");
    Dealer<HSLgc_DizzOnStepableTile>("HSLgc_DizzOnStepableTile");
    Dealer<HSLgc_GetTrickComboOnEnd>("HSLgc_GetTrickComboOnEnd");
    Dealer<HSLgc_GiveOnFireInDist>("HSLgc_GiveOnFireInDist");
    Dealer<HSLgc_NoStarPrdcDrawMore>("HSLgc_NoStarPrdcDrawMore");
    Dealer<HSLgc_OnFireIfArmorLeft>("HSLgc_OnFireIfArmorLeft");
    Dealer<HSLgc_PerfectDefGetSmplAtk>("HSLgc_PerfectDefGetSmplAtk");
    Dealer<HSLgc_RandomUpgrade>("HSLgc_RandomUpgrade");
    Dealer<HSLgc_SandDustAfterMyTurn>("HSLgc_SandDustAfterMyTurn");
}
