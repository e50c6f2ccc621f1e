#pragma once
// The witch fight's effects.
//
// LEA_DamageByGuoDistance ("distance;damage", both required): the target takes `dmg` Force from
// the last living cauldron when it stands within `dist` blocks of it; a malformed parameter is one
// error line and nothing happens.
//
// CardPlayEXDlr_E_MoveGuo: the cauldron leaps next to the player (never onto the player's last
// free cross neighbour; within 2, then 5, when the near rings are full), then a bone card
// "spc_witchBone" flies from it into the player's draw pile.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffect.h"

class LEA_DamageByGuoDistance : public LogicEffectOnActor {
public:
    int dist = 1;
    int dmg = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};

class CardPlayEXDlr_E_MoveGuo : public ICardV3PlayExtraDealer {
public:
    Crdnt transpos{0, 0};
    void ParseStrParams(const std::string&) override {}
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    // From the last cell to the first: those that can be entered and are not in notGoodList.
    static std::vector<Crdnt> FindGoodCrdnts(const std::vector<Crdnt>& possibleList,
                                             const std::vector<Crdnt>& notGoodList);
    static void OnTransEnd(Crdnt transpos);
    static void PutSPCard();
};
