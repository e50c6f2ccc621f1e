#pragma once
// Enemy cards' dealers that change the board around a roar.
//
// CardPlayEXDlr_E_Wolf_Howl ("anger"): every living wolf of the stage gets that anger for a turn.
// CardPlayEXDlr_E_Yeti_roar ("anger"): the yeti gets that anger, the camera shakes, and 0.7 s later
// the ice within 3 cracks (a creature on it takes no step-in effect), snowy trees shed their snow
// and icicles are hit for 1.
// CardPlayEXDlr_SummonUnstablePillar: 10 unstable pillars in round 1, 6 to 8 later, one beside the
// player first, never cutting the board apart; the golem waits 2 s.
#include <memory>
#include <string>

#include "game/core/Crdnt.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"

class CardPlayEXDlr_E_Wolf_Howl : public ICardV3PlayExtraDealer {
public:
    int add = 0;
    void ParseStrParams(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_E_Yeti_roar : public ICardV3PlayExtraDealer {
public:
    int add = 0;
    void ParseStrParams(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    static void RunEvnEffects(Creature* owner);
};

class CardPlayEXDlr_SummonUnstablePillar : public ICardV3PlayExtraDealer {
public:
    void ParseStrParams(const std::string&) override {}
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    static void PlantUnstableStone(Crdnt plantAt);
};
