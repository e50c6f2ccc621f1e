#include "game/holding_states/HoldingStateTables.h"

#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSActorBuffDealers.h"
#include "game/holding_states/HSActorDebuffDealers.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/holding_states/HSEvntDealer.h"

namespace {
template <class T>
void Dealer(const char* name) {
    ObjectMaker::Register<HSEvntDealer, T>(name);
}
}  // namespace

void RegisterHoldingStateTables() {
    // The list assets' reader (managers also make sure of it when they load a list first).
    HSDefine_ListConf::EnsureLoader();

    // Act buffs.
    Dealer<HSActorBuff>("HSActorBuff");
    Dealer<HSActorBuffDlr_StrikeBack>("HSActorBuffDlr_StrikeBack");
    Dealer<HSActorBuffDlr_Dodge>("HSActorBuffDlr_Dodge");
    Dealer<HSActorBuffDlr_StrikeBackConst>("HSActorBuffDlr_StrikeBackConst");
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
    Dealer<HSActorDebuffDlr_StabbedThrowingKnife2>("HSActorDebuffDlr_StabbedThrowingKnife2");
    Dealer<HSActorDebuffDlr_IndMark>("HSActorDebuffDlr_IndMark");
    Dealer<HSActorDebuffDlr_TrapHitMark>("HSActorDebuffDlr_TrapHitMark");
    Dealer<HSActorDebuffDlr_Timebomb>("HSActorDebuffDlr_Timebomb");
    Dealer<HSActorDebuffDlr_TimebombPlus>("HSActorDebuffDlr_TimebombPlus");
    Dealer<HSActorDebuffDlr_LessDef>("HSActorDebuffDlr_LessDef");
    Dealer<HSActorDebuffDlr_Weak>("HSActorDebuffDlr_Weak");
    Dealer<HSActorDebuffDlr_HidePlan>("HSActorDebuffDlr_HidePlan");
    Dealer<HSActorDebuffDlr_HatredMark>("HSActorDebuffDlr_HatredMark");
}
