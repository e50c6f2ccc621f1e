#pragma once
// The player's behaviour-series cards: a weight for the backpack, shop and sell prices, a
// usability test against the player's action points, and the select, preview and execute cycle
// on the fight grid through the selection view. The equipment cards (weapon, shoe, armour) and
// the item cards (uses left) derive from it. The player is the running fight's.
#include <memory>
#include <optional>
#include <string>

#include "game/behaviour_series/ActionExecuteView.h"
#include "game/behaviour_series/BSDefines.h"

class Creature;

class PlayerBSCard : public ActorBSCard {
public:
    PlayerBSCard();
    ~PlayerBSCard() override;
    PlayerBSCard(const PlayerBSCard&) = delete;
    PlayerBSCard& operator=(const PlayerBSCard&) = delete;

    int Weight = 1;

    // The class name: the selection view's root is named after it.
    virtual const char* ClassName() const { return "PlayerBSCard"; }
    void InitBeforeUse() override;
    virtual void OnSelectRun();
    virtual void CleanSelectRun();
    virtual std::optional<HLInfoList> DetectPlaceableTiles();
    virtual std::optional<HLInfoList> DetectExecutableTiles(Crdnt exeCrdnt);
    virtual void ExecuteOnTileSlice(HighlightTileSlice* slice);
    virtual void DoSomethingBeforeUse() {}
    virtual void DoSomethingAfterUse() {}
    virtual bool ShouldReselectAfterUse() { return false; }
    virtual bool ShouldAutoEndRoundAfterUse() { return false; }
    // The act's end: the card is idle again.
    virtual void DealAfterUse();
    virtual bool CanUse();

    int GetWeight() const { return Weight; }
    int GetShopSellPrice() const;
    // 0.6 of the price in single precision, rounded up: 25 gives 16.
    int GetPlayerSellPrice() const;
    bool IsInPlacableArea(Crdnt crdnt) const;
    void GoNextRoundStep();
    void UISelectAgain() {}
    ActionModeCtrlr* ActionModeCtrlrRT() const { return actionModeCtrlr.Get(); }
    bool IsExecuting() const { return isExecuting; }

protected:
    // The running fight's player, or null.
    static Creature* FightPlayer();

    eng::Ref<ActionModeCtrlr> actionModeCtrlr;
    bool isExecuting = false;
    // Cleared when the card goes, so an act ending later does not call into it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class PC_EQPCard : public PlayerBSCard {
public:
    const char* ClassName() const override { return "PC_EQPCard"; }
};

class PC_EQPWeaponCard : public PC_EQPCard {
public:
    explicit PC_EQPWeaponCard(const std::string& key);
    explicit PC_EQPWeaponCard(std::shared_ptr<BSActorAct> act);
    const char* ClassName() const override { return "PC_EQPWeaponCard"; }
    bool ShouldReselectAfterUse() override;
};

class PC_EQPShoeCard : public PC_EQPCard {
public:
    explicit PC_EQPShoeCard(const std::string& key);
    explicit PC_EQPShoeCard(std::shared_ptr<BSActorAct> act);
    const char* ClassName() const override { return "PC_EQPShoeCard"; }
    // Any point left and the player may move; the act's cost is not asked.
    bool CanUse() override;
    bool ShouldReselectAfterUse() override;
};

class PC_EQPArmorCard : public PC_EQPCard {
public:
    explicit PC_EQPArmorCard(const std::string& key);
    explicit PC_EQPArmorCard(std::shared_ptr<BSActorAct> act);
    const char* ClassName() const override { return "PC_EQPArmorCard"; }
    bool ShouldAutoEndRoundAfterUse() override { return true; }
};

class PC_ItemCard : public PlayerBSCard {
public:
    int Amt = 1;
    const char* ClassName() const override { return "PC_ItemCard"; }
    // One use, whatever amt asks; never below 0.
    void CostAmt(int amt);
};

class PC_ItemAttCard : public PC_ItemCard {
public:
    explicit PC_ItemAttCard(const std::string& key);
    PC_ItemAttCard(std::shared_ptr<BSActorAct> act, E_BSCardType kind);
    const char* ClassName() const override { return "PC_ItemAttCard"; }
};

class PC_ItemSupCard : public PC_ItemCard {
public:
    explicit PC_ItemSupCard(const std::string& key);
    PC_ItemSupCard(std::shared_ptr<BSActorAct> act, E_BSCardType kind);
    const char* ClassName() const override { return "PC_ItemSupCard"; }
};

struct BSFactoryHelper {
    // The player card of the factory the key names ("_att_", "_sup_", "_mov_", tested in that
    // order), or null.
    static std::shared_ptr<PlayerBSCard> GenCardAuto(const std::string& cardKey);
    static std::shared_ptr<BSActorAct> GenBSActAuto(const std::string& cardKey);
};
