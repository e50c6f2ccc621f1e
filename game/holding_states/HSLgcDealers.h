#pragma once
// The logic-state dealers: invisible or auxiliary states, mostly delayed effects that act once
// when their state leaves the logic manager (its countdown ran out, a kill list or a forced
// removal took it), a few reacting to a hit or a step while held. No fields of their own.
#include "game/holding_states/HSEvntDealer.h"

class HSLgc_AddAP : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_AddDefenseVal : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_BeHitGiveIndMark : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSLgc_DieOnNextTurn : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_DizzOnStepableTile : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
};

class HSLgc_GetTrickComboOnEnd : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_GiveOnFireInDist : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSLgc_NoStarPrdcDrawMore : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_OnFireIfArmorLeft : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class HSLgc_PerfectDefGetSmplAtk : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_RandomUpgrade : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};

class HSLgc_SandDustAfterMyTurn : public HSEvntDealer {
public:
    void DealHSOnEnd() override;
};
