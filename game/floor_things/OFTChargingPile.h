#pragma once
// The charging posts: each environment step a post gives the player ManaRestore action points
// when the player stands within ChargeRng block distance (its own cell included). The variants
// add their own effect: a walk step, defence, a lightning strike on the nearest enemy; the mana
// post only charges. Only the plain post can be upgraded.
//
// Promises:
// - A charge of a player already at its kept maximum still gives ManaRestore; with
//   "la_c2B_fullChargeMakeLS" it plants a spirit on the post (after 1 s when spirits exist).
// - The magnetic post strikes whatever the player's position, never a hiding enemy; on a tie of
//   distance the earlier enemy in turn order.
// - Outside the player step the walk step and the defence wait for the player's next turn.
#include <string>
#include <vector>

#include "game/map/OnFloorThing.h"

class HSV3ZoneCtrl;
class Player;

class OFTChargingPile : public OnFloorThing {
public:
    static constexpr const char* kTemplateDir = "Prefabs/OnMapThings/SP/";

    int ManaRestore = 1;
    int ChargeRng = 3;
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    // An active copy of the template kTemplateDir + name under the stage's things, not yet on the
    // grid; none (one warning, nothing left behind) when it has no post.
    static OFTChargingPile* LoadTemplate(const std::string& name);
    // Puts a loaded post on the grid at the cell and starts it.
    void PlaceOn(::Crdnt at);

    virtual bool IsUpgradable() { return true; }
    // ChargeRng, one more with "la_c2B_CPDist".
    virtual int GetChargeRng();
    virtual void DealOnPlayerAPMax();
    virtual void DealAfterPlayerRegen();
    virtual void RunExtraEffect() {}
    // One charge out of turn: RegenAP, then RunExtraEffect.
    virtual void RunForNow();

    bool CanStepInto() override { return true; }
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void OnBeTrampled(OnFloorThing* thing) override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;

    void RegenAP();
    void ShowHighlightActionZone();
    void DestroyHLActionZone();
    // "PowerUpAble" cells within the range, the post's own left out; none without a living player.
    std::vector<::Crdnt> GetToRunHighlightZone();

protected:
    virtual const char* ClassName() const { return "OFTChargingPile"; }
    // The living player when it stands within the range.
    Player* PlayerInRange();
};

class OFTChargingPile_MP : public OFTChargingPile {
public:
    bool IsUpgradable() override { return false; }

protected:
    const char* ClassName() const override { return "OFTChargingPile_MP"; }
};

class OFTChargingPile_MOVP : public OFTChargingPile {
public:
    bool IsUpgradable() override { return false; }
    void RunExtraEffect() override;

protected:
    const char* ClassName() const override { return "OFTChargingPile_MOVP"; }
};

class OFTChargingPile_Shield : public OFTChargingPile {
public:
    int DefenseVal = 7;
    bool IsUpgradable() override { return false; }
    void RunExtraEffect() override;
    int GetDispIntVal1() override { return DefenseVal; }

protected:
    const char* ClassName() const override { return "OFTChargingPile_Shield"; }
};

class OFTChargingPile_Magnetic : public OFTChargingPile {
public:
    int Damage = 9;
    bool IsUpgradable() override { return false; }
    void RunExtraEffect() override;
    int GetDispIntVal1() override { return Damage; }

protected:
    const char* ClassName() const override { return "OFTChargingPile_Magnetic"; }
};
