#pragma once
// The act debuff dealers: damage over time (burning, poison, torn legs, frostbite, mind attack,
// damage for having attacked), loss of control (the cold chain, freeze, dizziness, no move, the
// countdown to death), marks and bombs (the inductive mark, the trap hit mark, the time bombs)
// and card penalties (less defence, weakness, hidden plans).
#include "engine/core/Object.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/PlayerDirTip.h"

class OnFloorThing;

class HSActorDebuffDlr_OnFire : public HSEvntDealer {
public:
    int GetDamage() const;
    void RunDamage();
    void DealHSOnEnable() override;
    void DealHSAfterCountdownChange() override;
    void DealHSOnEnd() override;
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_OnFireDark : public HSEvntDealer {
public:
    int GetDamage() const;
    void RunDamage();
    void DealHSOnEnable() override;
    void DealHSAfterCountdownChange() override;
    void DealHSOnEnd() override;
    void DealHSOnTrigger() override { RunDamage(); }
};

class HSActorDebuffDlr_Cold : public HSEvntDealer {
public:
    void ChangeToFrostbite();
    void DealHSOnEnable() override { ChangeToFrostbite(); }
    void DealHSOnHSStacked() override { ChangeToFrostbite(); }
};

class HSActorDebuffDlr_Frostbite : public HSEvntDealer {
public:
    void ChangeToFreeze();
    void DealHSOnEnable() override { ChangeToFreeze(); }
    void DealHSOnHSStacked() override { ChangeToFreeze(); }
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_Freeze : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_Dizz : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_NoMove : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_7StepsDizz : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_Poison : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_LegTorn : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_MindAttack : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_DmgIfAttacked : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_CountdownDeath : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

// Its work is the turn start's: one walk step point less while the state is held.
class HSActorDebuffDlr_LessStepPoints : public HSEvntDealer {};

// Steps its owner one cell along a marker at every trigger; the marker turns after each step.
class HSActorDebuffDlr_Deterrent : public HSEvntDealer {
public:
    eng::Ref<PlayerDirTip> dirTip;
    void RandomDirection();
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_RandomHandCardAP : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

// Moves its owner as far from the giver as its steps allow.
class HSActorDebuffDlr_Intimidate : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class HSActorDebuffDlr_Entangled : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_DarkErosion : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

// Drops the knives stuck in the owner as pickables that give the knife cards back; the upgraded
// twin drops the upgraded knives.
class HSActorDebuffDlr_StabbedThrowingKnife : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_StabbedThrowingKnife2 : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSActorDebuffDlr_IndMark : public HSEvntDealer {
public:
    int GetDamage() const;
    // Sets the mark off when the player, or another marked enemy, is in reach.
    bool TryToTrigger();
    void DealHSOnEnable() override;
    void DealHSAfterCountdownChange() override;
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_TrapHitMark : public HSEvntDealer {
public:
    void DealHSOnHSStacked() override;
    void DealHSAfterCountdownChange() override;
};

// The bomb grows at every tick and explodes once around its carrier; the stronger one (Plus)
// grows by 6 instead of 5 and sets no fire on black sand. Each is its own dealer class.
template <bool Plus>
class HSTimebombDealer : public HSEvntDealer {
public:
    bool hasExplosed = false;
    int GetDamage() const;
    void TryToApplyTrapHitMark(OnFloorThing* thing) const;
    void DealHSAfterCountdownChange() override;
    void DealHSOnTrigger() override { RunExplosion(); }
    void DealHSOnEnd() override { RunExplosion(); }

private:
    void RunExplosion();
};
using HSActorDebuffDlr_Timebomb = HSTimebombDealer<false>;
using HSActorDebuffDlr_TimebombPlus = HSTimebombDealer<true>;

class HSActorDebuffDlr_LessDef : public HSEvntDealer {
public:
    void MakeEffects(bool enable);
    void DealHSOnEnable() override { MakeEffects(true); }
    void DealHSOnEnd() override { MakeEffects(false); }
};

class HSActorDebuffDlr_Weak : public HSEvntDealer {
public:
    void MakeEffects(bool enable);
    void DealHSOnEnable() override { MakeEffects(true); }
    void DealHSOnEnd() override { MakeEffects(false); }
};

class HSActorDebuffDlr_HidePlan : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;
};

class HSActorDebuffDlr_HatredMark : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};
