#pragma once
// The ability dealers: the behaviour an ability card leaves on its holder for the rest of a
// fight. Each reads its state's effect value (and the definition's ExtParam) when it runs and
// keeps nothing of its own; abilities are never counted down, so what matters is the enable and
// the trigger on the key the definition names. Missing fights, players, cards or targets end a
// dealer quietly; a card looked up and changed in place logs once when it lacks what is changed.
#include "game/holding_states/HSEvntDealer.h"

class ActorAbHSDlr_AddTrickCombo : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_AllStarAddLife : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class ActorAbHSDlr_AngerIfNoMdlHandCard : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_AngerPerRound : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_ApplyBuffCD : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_ApplyBuffCDIfAttacked : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_AttModelUpCntDmg : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class ActorAbHSDlr_AttUp : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class ActorAbHSDlr_BaseDefCardAddStarCombo : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_CreateRandomAttCard : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_Def0ToAtt : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_DefByTrickCombo : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_DefOkAddAnger : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_DefOnLoseHP : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_DefPerRoundIfNoMPMore : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_DrawOnDrawSPCard : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_GainDefVal : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_GetStrikeback : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_HatredOnLoseHP : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_HPLoseAddAnger : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_InsertTheCardToHand : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_KillDrawCards : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnEnd() override;

private:
    void OnAnyEnemyDie();
};

class ActorAbHSDlr_LoseHPDrawCard : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_LoseHPGetAPAndSlash : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_LoseHPToDefRound : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_LuopanDouble : public HSEvntDealer {
public:
    void DealHSOnEnable() override;
};

class ActorAbHSDlr_MakeLSAroundMe : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_MakeOnFireDist2 : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_MakeOnFireDistN : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_PopStar : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_RegenHP : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};

class ActorAbHSDlr_RndAttOnAPOvldEvOne : public HSEvntDealer {
public:
    void DealHSOnTrigger() override;
};
