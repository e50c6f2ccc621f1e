#pragma once
// Two standing hazards that strike with an enemy card from their own cell. The rune stone fires a
// rune seal at the player standing within reach on one of its four lines (walls do not block) and
// burrows to a new cell every few environment steps. The unstable pillar collapses after a drawn
// number of steps, earlier when the player stands beside it from its second step on, when a
// damaging attack or an impact strikes it, and then strikes its free cross neighbours. Both show
// the common trap action zone while hovered.
#include <memory>
#include <vector>

#include "game/creatures/IOFTExtraActEffRcver.h"
#include "game/floor_things/OFTTrap.h"

class HSV3ZoneCtrl;

class TrapRuneStone : public OFTTrap {
public:
    static constexpr const char* kCard = "ec_att_crossdist3";

    int Damage = 10;
    int AttackableLength = 3;
    int ChangePosRoundCnt = 3;
    int roundCnt = 0;
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    bool HasSetPos() const { return hasSetPos; }
    ::Crdnt TogoPos() const { return togoPos; }
    std::vector<::Crdnt> GetAttackablePos(::Crdnt start) const;
    std::vector<::Crdnt> GetPutablePosList();
    void SetPosInit();
    void ResetMyPos();
    void StopAnim();

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void OnDestroy() override;

private:
    void BurrowTo(::Crdnt to);
    bool hasSetPos = false;
    ::Crdnt togoPos{0, 0};
};

class TrapUnstablePillar : public OFTTrap, public IOFTExtraActEffRcver {
public:
    static constexpr const char* kCard = "ec_att_crossdist1";

    int Damage = 10;
    ::Crdnt AliveRoundCntRng{4, 6};
    int AliveRoundCnt = 5;
    int roundCnt = 0;
    bool hasCollapse = false;
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    std::vector<::Crdnt> GetAttackablePos() const;
    void Collapse();

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void OnDestroy() override;
    void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt,
                       const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& triggerAndEffects) override;
};
