#pragma once
// The act buff dealers: reactions to their owner being hit (strike back and its helpers, dodge,
// cold shield, attack growth, evil charge from the player's hits) and the buffs of turns, cards
// and the grid (anger and berserk, dark armour, enemy power-ups, evil charge, cold around the
// owner, flying, guts, the hunt zone, debuff immunity, defence regeneration, sneaking, tree team
// healing, the trick combo).
#include "engine/core/Object.h"
#include "game/core/Crdnt.h"
#include "game/holding_states/HSEvntDealer.h"

class Creature;

// A state without behaviour.
class HSActorBuff : public HSEvntDealer {};

class HSActorBuffDlr_StrikeBack : public HSEvntDealer {
public:
    // Decided once, when the state is enabled.
    int Times = 1;
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_Dodge : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_StrikeBackConst : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_StrikeBackUp : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class HSActorBuffDlr_AddAttOnBeHit : public HSEvntDealer {
public:
    int cnt = 0;
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_AddEvilChargeOnHit : public HSEvntDealer {
public:
    Creature* attacker = nullptr;
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_ColdShield : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_LoseHPAsArmor : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

// Away from the attacker once the blow's action phase is over: next to it, else the nearest free
// cell of the grid. Teleports of one frame reserve their cells, so none share a target.
class HSActorBuffDlr_TeleportNB8OnBeHit : public HSEvntDealer {
public:
    eng::Ref<Creature> creatureBeStrikedBack;
    void RunTeleport();
    void DealHSOnTrigger() override;
};

// The same, leaving cold air on the cell it left.
class HSActorBuffDlr_TeleportNB8OnBeHitEX : public HSEvntDealer {
public:
    eng::Ref<Creature> creatureBeStrikedBack;
    ::Crdnt preCrdnt{0, 0};
    void RunTeleport();
    void LeaveColdAirAtPrecrdnt();
    void DealHSOnTrigger() override;
};

// Away from the player to a ring of cells, dropping one of the player's cards near the player.
class HSActorBuffDlr_TPAndDropCardOnHit : public HSEvntDealer {
public:
    eng::Ref<Creature> attacker;
    void RunTeleport();
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_Anger : public HSEvntDealer {
public:
    void RefreshDispPlan();
    void DealHSOnEnable() override { RefreshDispPlan(); }
    void DealHSOnHSStacked() override { RefreshDispPlan(); }
    void DealHSOnEnd() override { RefreshDispPlan(); }
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_Berserk : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class HSActorBuffDlr_BossDarkArmor : public HSEvntDealer {
public:
    int lastRecDefVal = 999;
    bool runAttUp = false;
    void OnPropChangedDo();
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
    void DealHSOnTrigger() override;
    ~HSActorBuffDlr_BossDarkArmor() override;

private:
    void Unsubscribe();
    int propListenId = 0;
    Creature* subscribedTo = nullptr;
};

class HSActorBuffDlr_DeathGainPwr : public HSEvntDealer {
public:
    int hpAdd = 1;
    int attAdd = 1;
    void ParseParam() override;
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_InCrossGainPwr : public HSEvntDealer {
public:
    int attAdd = 1;
    void ParseParam() override;
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_MindLink : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_EvilCharge : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_ColdInRange : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_FirePath : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_Fly : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
};

class HSActorBuffDlr_Guts : public HSEvntDealer {
public:
    int lastCountdown = -1;
    void RunEffect();
    void DealHSOnEnable() override { lastCountdown = -1; }
    void DealHSAfterCountdownChange() override;
};

class HSActorBuffDlr_HuntZone : public HSEvntDealer {
public:
    bool skipNextHunt = false;
    void Hunt();
    void DealHSOnTrigger() override { skipNextHunt = true; }
    void DealHSAfterCountdownChange() override { Hunt(); }
    void DealHSOnEnd() override;
};

class HSActorBuffDlr_ImmuneToDebuff : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
};

class HSActorBuffDlr_RegenDefenseVal : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_RobustShell : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_Sneak : public HSEvntDealer {
public:
    int nextInitThreatAdd = 2;
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
    void DealHSOnEnd() override;
};

class HSActorBuffDlr_TreeTeam : public HSEvntDealer {
public:
    int Regen = 1;
    void ParseParam() override;
    void DealHSOnTrigger() override;
};

class HSActorBuffDlr_TrickCombo : public HSEvntDealer {
public:
    void DealHSAfterCountdownChange() override;
    void DealHSOnTrigger() override;
};
