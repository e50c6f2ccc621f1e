#pragma once
// The stage-long artifact dealers that build effects: anger and defence from HP changes and
// plays, stars after a defence play, a simple strike after the first model play, the landing
// slash, the regeneration card after HP lost, and the zero-cost attack bonus.
#include <algorithm>
#include <memory>
#include <string>

#include "game/artifacts_items/LAStayDealer.h"

class LASD_All0APAttCardAddDmg : public LAStayDealer {
public:
    int add = 0;
    void ParseParams(const Param3Types& p) override { add = p.IntParam; }
    void Init() override;
    // The additions already made stay on the cards: only the events are let go.
    void Scan();
};

class LASD_AngerOnHPLose : public LAStayDealer {
public:
    int val = 1;
    void ParseParams(const Param3Types& p) override { val = p.IntParam; }
    void Init() override;
    void OnLoseHP();
};

// Once a round, at the round's first attack play: anger by how low the HP is.
class LASD_AngerOnHPPercent : public LAStayDealer {
public:
    int angerOn50 = 1;
    int angerOn25 = 1;
    int lastEffRound = 0;
    void ParseParams(const Param3Types& p) override;
    void Init() override;
    void OnPlay();
};

class LASD_DefCardPopStar : public LAStayDealer {
public:
    int lastEffAtRound = -1;
    int defBeforeCardEff = 0;
    int popAmt = 1;
    void ParseParams(const Param3Types& p) override { popAmt = std::max(1, p.IntParam); }
    void Init() override;
    void OnFinish() override;
    void OnPlay();

private:
    // Cleared when the fight lets the dealer go, so a wait still running finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    void Check();
};

class LASD_FirstMdlMakeSimpleAtt : public LAStayDealer {
public:
    bool hasMadeTheCard = false;
    void Init() override;
    void OnPlay();
};

// A slash around the player when it sets its start cell and whenever it lands from a jump.
class LASD_LandingSlash : public LAStayDealer {
public:
    int dmg = 0;
    bool effInit = false;
    void ParseParams(const Param3Types& p) override { dmg = p.IntParam; }
    void Init() override;
    void OnInitPos();
    void Slash();
};

// One card into the hand for every n HP lost in the fight, given while the hand plays.
class LASD_LoseNHpGetRegenHPCard : public LAStayDealer {
public:
    std::string card;
    int n = 1;
    int putAmt = 0;
    void ParseParams(const Param3Types& p) override;
    void Init() override;
    void Check();
};

// Defence (Armor) or anger (Fury) when the player heals by its cards: the first two by the
// play and any HP steal, the second two by each regeneration after an armed play.
// Checks each play, and gains on an HP steal too.
class LASDHealGain : public LAStayDealer {
public:
    int val = 1;
    void ParseParams(const Param3Types& p) override { val = p.IntParam; }
    void Init() override;
    virtual void Check() = 0;
    virtual void Gain() = 0;
};

class LASD_RegenHPAddArmor : public LASDHealGain {
public:
    void Check() override;
    void Gain() override;
};

class LASD_RegenHPAddFury : public LASDHealGain {
public:
    void Check() override;
    void Gain() override;
};

class LASD_RegenHPAddArmor2 : public LAStayDealer {
public:
    bool isOK = false;
    void Init() override;
    void Check();
    virtual void Gain();
};

class LASD_RegenHPAddFury2 : public LASD_RegenHPAddArmor2 {
public:
    void Gain() override;
};
