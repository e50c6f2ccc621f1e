#pragma once
// A thing on the grid with hit points and defence that can be killed: creatures, containers,
// hittable traps and props. Owns the HP and defence arithmetic and the order of a hit's
// consequences (HP loss, death start, notifications); the death itself ends in DestroyMe.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Routine.h"
#include "game/map/OnFloorThing.h"

class ActorHUDCtrl;

class OFTCanBeHit : public OnFloorThing {
public:
    using IntPropChanged = std::function<void(int before, int after)>;
    struct ActAndStateEffReport {};

    std::string OutPropChangeEvtName;
    bool ShouldShowHUD = true;
    // The thing's display over its head; made by the fight screen, nothing until then.
    eng::Ref<ActorHUDCtrl> ActorHUD;
    int HPMax = 1;
    int HPCurr = 0;
    int HPAtDead = 0;
    eng::Ref<eng::GameObject> HPBarDispPos;
    bool ShowHPBar = true;
    bool HideHPBar = false;
    bool IsImmortal = false;
    int StatHPLoseCnt = 0;
    std::set<int> HPLoseRoundRecSet;
    int DefenseVal = 0;
    bool DoNotCleanDefenseNextTurnStart = false;
    int KeepDefenseValPercent = 0;
    int KeepDefenseLimit = 0;
    std::map<int, int> DefenseValLoseSumDict;
    std::set<int> DefenseBrokenSet;
    int DefenseValAddAfterTurnStart = 0;
    std::string UseCardV3OnDie;
    std::string SoundOnDie;

    virtual int GetHPMax() { return HPMax; }
    virtual void ReduceHP(int reduce);
    virtual void OnHPEmptyDead();
    virtual void RegenerateHP(int amt);
    virtual int GetDefenseVal() { return DefenseVal; }
    virtual int ReduceDefenseVal(int reduce);
    virtual void AddDefenseVal(int add);
    virtual void DealDefenseValAtTurnStart();
    virtual bool HasDead() { return HPCurr < 1 || isDestroying; }
    virtual void Die();
    // UseCardV3OnDie run through the card actuator; an unknown key is one warning, nothing played.
    void PlayCardOnDie();
    virtual void DoAttackActAnim();

    void ImpactDestroy() override { Die(); }
    void RefreshOnPlayStart() override;
    // Hovering opens the display's request for its property part; leaving closes it.
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;

    int HPBeforeReduce() const { return hpBeforeReduce; }
    int LastRegenHP() const { return lastRegenHP; }
    int AddOnHPLoseEvents(IntPropChanged cb);
    void RemoveOnHPLoseEvents(int id);
    void AddMaxHP(int add, bool withCurrHPAdd);
    void ReduceMaxHP(int reduce, bool isPercent);
    float GetHPFillRate() { return static_cast<float>(HPCurr) / static_cast<float>(GetHPMax()); }
    float GetHPLoseRate() { return static_cast<float>(GetHPMax() - HPCurr) / static_cast<float>(GetHPMax()); }
    void CleanDefenseVal();

    // A body effect by name on the sprite's display (ThingDisplays).
    void BodyEffect(const std::string& what);

protected:
    eng::Routine DieAtNextFrame();
    int hpBeforeReduce = 0;
    int lastRegenHP = 0;

private:
    static int CurrentRoundNum();
    std::map<int, IntPropChanged> hpLoseEvents_;
    int nextHpLoseId_ = 1;
};
