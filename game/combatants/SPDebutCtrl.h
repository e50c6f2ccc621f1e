#pragma once
// The special entrance an enemy template may carry next to its Enemy. The birth step offers the
// cells of GetPossibleBornPosList as special-debut birth cells; the birth act then calls DealOnBorn,
// and the enemy's set-up calls DealAfterStartInStage (for enemies placed at the start as well as
// those born later).
//
// The Tremorg arrives hidden under the player's cell with an "ImpaleWarning" there as its early
// zone; one placed at the fight's start begins with the defence of "ec_tremorg_attUnderground".
// The rune golem only announces itself to the map.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

class Enemy;
class HSV3ZoneCtrl;

class SPDebutCtrl : public eng::Component {
public:
    // The cells the entrance may start from, in its own order; none by default.
    virtual std::vector<Crdnt> GetPossibleBornPosList() { return {}; }
    // A warning zone for an entry cell; none by default. Nothing in the fight asks for it.
    virtual HSV3ZoneCtrl* GetSPHLZoneCtrl(Crdnt bornAt);
    virtual void DealOnBorn();
    virtual void DealAfterStartInStage();

protected:
    virtual const char* TypeName() const { return "SPDebutCtrl"; }
    Enemy* MyEnemy() const;
};

class TremorgDebutCtrl : public SPDebutCtrl {
public:
    std::vector<Crdnt> GetPossibleBornPosList() override;
    HSV3ZoneCtrl* GetSPHLZoneCtrl(Crdnt bornAt) override;
    // The map's creation decided the plan already, so the entrance does not decide it again (a
    // second decision would advance the card sequence twice).
    void DealOnBorn() override;
    void DealAfterStartInStage() override;

protected:
    const char* TypeName() const override { return "TremorgDebutCtrl"; }
};

class RuneGolemDebutCtrl : public SPDebutCtrl {
public:
    void DealAfterStartInStage() override;

protected:
    const char* TypeName() const override { return "RuneGolemDebutCtrl"; }
};

// The three by class name.
void RegisterSPDebutCtrls();
