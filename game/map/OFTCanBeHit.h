#pragma once
// A thing on the grid with hit points and defence that can be killed: creatures, containers,
// hittable traps and props. Owns the HP and defence arithmetic and the order of a hit's
// consequences (HP loss, death start, notifications); the death itself ends in DestroyMe.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/ActorProp.h"
#include "game/map/OnFloorThing.h"

class ActorHUDCtrl;
class HSV3ZoneCtrl;
enum class EEffectFrom;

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
    // The on-die card's effect source replaced by OvCardOnDieFrom.
    bool IsOvCardOnDieFrom = false;
    EEffectFrom OvCardOnDieFrom{};  // Card
    // WarningAreaForPlayer answers the on-die card's cells.
    bool IsCardOnDieCanWarnPlayer = false;
    // Hovering shows the on-die card's cells, each with OvCardOnDieAlwaysShowHLName when not empty.
    bool IsCardOnDieAlwaysShowZone = false;
    std::string OvCardOnDieAlwaysShowHLName;
    std::string SoundOnDie;
    eng::Ref<HSV3ZoneCtrl> onDeadCardHLZoneCtrl;  // the on-die zone while shown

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
    // The card whose cells the on-die warning and zone show: the one the thing plays when it dies.
    virtual const std::string& OnDieCardKey() const { return UseCardV3OnDie; }
    virtual void DoAttackActAnim();

    void ImpactDestroy() override { Die(); }
    void RefreshOnPlayStart() override;
    // Hovering opens the display's request for its property part; leaving closes it.
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    // Null without IsCardOnDieCanWarnPlayer; empty when the on-die key names no enemy card.
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override;
    // The things whose displays this one's may cover: the first hittable thing with a display at
    // (x-1, y), (x-1, y-1) and (x, y-1), in this order.
    std::vector<OFTCanBeHit*> GetMayHUDJamThings();
    void ShowOnDieCardHLSlices();
    void DestroyAllOnDeadCardHLSlices();

    int HPBeforeReduce() const { return hpBeforeReduce; }
    int LastRegenHP() const { return lastRegenHP; }
    int AddOnHPLoseEvents(IntPropChanged cb);
    void RemoveOnHPLoseEvents(int id);
    void AddMaxHP(int add, bool withCurrHPAdd);
    void ReduceMaxHP(int reduce, bool isPercent);
    float GetHPFillRate() { return static_cast<float>(HPCurr) / static_cast<float>(GetHPMax()); }
    float GetHPLoseRate() { return static_cast<float>(GetHPMax() - HPCurr) / static_cast<float>(GetHPMax()); }
    void CleanDefenseVal();


protected:
    eng::Routine DieAtNextFrame();
    int hpBeforeReduce = 0;
    int lastRegenHP = 0;

private:
    static int CurrentRoundNum();
    void BodyEffects(EActorProp prop);  // the regeneration pop, once the manager is there
    std::map<int, IntPropChanged> hpLoseEvents_;
    int nextHpLoseId_ = 1;
};
