#pragma once
// The action-card models behind the older action-card hand: title, description, icon, shown
// cost, uses left and the used-up flag of one card, and its select and use. ACActorCardMdl
// works out its own cells in three overridable steps; ACActorCardMdlV2 hands cells and run to a
// behaviour-series act. Every use ends the player's round 0.3 s after the act ends, since the
// player's HasActionDoneInMyTurn is always true. ACHelper builds highlight lists for them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/behaviour_series/ActionExecuteView.h"
#include "game/behaviour_series/BehaviorSeries.h"

class Creature;

class ActionCardMdl {
public:
    ActionCardMdl();
    virtual ~ActionCardMdl();
    ActionCardMdl(const ActionCardMdl&) = delete;
    ActionCardMdl& operator=(const ActionCardMdl&) = delete;

    bool HasUsedUpThisRound = false;
    int Weight = 1;
    int ConsumableAmt = 1;
    std::string titleKey, descKey, iconName;
    int apCost = 1;
    bool isInAnim = false;

    // The class name, for the hand's widget names and the selection view's root.
    virtual const char* ClassName() const { return "ActionCardMdl"; }
    virtual void InitBeforeUse() {}
    virtual void CalculateHasUsedUpThisRound() { HasUsedUpThisRound = false; }
    virtual bool ShouldEndRoundAfterUse();
    virtual bool IsConsumable() { return true; }
    virtual std::string GetTitle() { return titleKey; }
    virtual std::string GetDesc() { return descKey; }
    virtual std::string GetIconPath() { return "Sprites/ActionCardIcons/" + iconName; }
    virtual std::string GetTitleOneWord() { return {}; }
    virtual int GetAPCostDisp() { return apCost; }
    virtual void OnExistRun() {}
    virtual void OnSelectRun() {}
    virtual void CleanSelectRun() {}
    virtual void DealAfterUse();

    int GetWeight() const { return Weight; }
    // The group of the first entry at crdnt, or none; and copies of every entry of that group.
    static std::optional<std::string> GetGroupName(Crdnt crdnt, const HLInfoList& allInfoList) {
        return BSActorAct::GetGroupName(crdnt, allInfoList);
    }
    static HLInfoList GetSameGroupTiles(Crdnt crdnt, HLInfoList allInfoList);
    // One use, whatever amt asks; never below 0.
    void CostConsumableAmt(int amt);

protected:
    static Creature* FightPlayer();
    // A selection view of this model whose callbacks go quiet once the model is gone.
    ActionModeCtrlr* BuildView(std::optional<HLInfoList> validTiles,
                               std::function<std::optional<HLInfoList>(Crdnt)> detector,
                               std::function<void(HighlightTileSlice*)> handler);
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};


class ACActorCardMdl : public ActionCardMdl {
public:
    ~ACActorCardMdl() override { CleanSelectRun(); }
    const char* ClassName() const override { return "ACActorCardMdl"; }
    void OnSelectRun() override;
    void CleanSelectRun() override;
    // The three steps; null in this class, a concrete model supplies them.
    virtual std::optional<CrdntList> GetPreviewTilesFull() { return std::nullopt; }
    virtual std::optional<CrdntList> FilterValidPreviewTiles(const std::optional<CrdntList>&) { return std::nullopt; }
    virtual std::optional<HLInfoList> GroupAndMakeHLTInfo(const std::optional<CrdntList>&) { return std::nullopt; }
    virtual std::optional<HLInfoList> DetectValidTiles();
    virtual std::optional<HLInfoList> DetectExecuteTiles(Crdnt) { return std::nullopt; }
    virtual void ExecuteOnTileSlice(HighlightTileSlice*) {}
    ActionModeCtrlr* ActionModeCtrlrRT() const { return actionModeCtrlr.Get(); }

protected:
    eng::Ref<ActionModeCtrlr> actionModeCtrlr;
};

class ACActorCardMdlV2 : public ActionCardMdl {
public:
    std::shared_ptr<BSActorAct> ActBS;

    ~ACActorCardMdlV2() override { CleanSelectRun(); }
    const char* ClassName() const override { return "ACActorCardMdlV2"; }
    // Icon, title, description and cost from the act.
    void InitDispThingByBSActorAct();
    void InitBeforeUse() override;
    void OnSelectRun() override;
    void CleanSelectRun() override;
    virtual std::optional<HLInfoList> DetectPlaceableTiles();
    virtual std::optional<HLInfoList> DetectExecutableTiles(Crdnt exeCrdnt);
    // No point test here: the act pays.
    virtual void ExecuteOnTileSlice(HighlightTileSlice* slice);
    ActionModeCtrlr* ActionModeCtrlrRT() const { return actionModeCtrlr.Get(); }

protected:
    // The act the key's factory makes (the key constructors), then the display from it.
    void FromKey(const std::string& key);
    eng::Ref<ActionModeCtrlr> actionModeCtrlr;
};

class AC_ItemCardMdl : public ACActorCardMdlV2 {
public:
    const char* ClassName() const override { return "AC_ItemCardMdl"; }
};

class AC_AttItemCardMdl : public ACActorCardMdlV2 {
public:
    explicit AC_AttItemCardMdl(const std::string& key) { FromKey(key); }
    const char* ClassName() const override { return "AC_AttItemCardMdl"; }
};

class AC_SupItemCardMdl : public AC_ItemCardMdl {
public:
    explicit AC_SupItemCardMdl(const std::string& key) { FromKey(key); }
    const char* ClassName() const override { return "AC_SupItemCardMdl"; }
};

class AC_ItemAPCostNRegenSmall : public AC_ItemCardMdl {
public:
    const char* ClassName() const override { return "AC_ItemAPCostNRegenSmall"; }
    std::string GetTitleOneWord() override { return "体力瓶-小(恢复1点行动力)"; }
};

class AC_ItemHPRegenSmall : public AC_ItemCardMdl {
public:
    const char* ClassName() const override { return "AC_ItemHPRegenSmall"; }
    std::string GetTitleOneWord() override { return "小血瓶(HP+3)"; }
};

class AC_EQCardMdl : public ACActorCardMdlV2 {
public:
    const char* ClassName() const override { return "AC_EQCardMdl"; }
    bool IsConsumable() override { return false; }
};

class AC_EQArmor : public AC_EQCardMdl {
public:
    AC_EQArmor() = default;
    explicit AC_EQArmor(const std::string& key) { FromKey(key); }
    int Shield = 1;
    const char* ClassName() const override { return "AC_EQArmor"; }
    int GetShield() const { return Shield; }
    bool ShouldEndRoundAfterUse() override { return true; }
};

class AC_EQShieldBasic : public AC_EQArmor {
public:
    explicit AC_EQShieldBasic(const std::string& key) : AC_EQArmor(key) {}
    const char* ClassName() const override { return "AC_EQShieldBasic"; }
    std::string GetTitleOneWord() override { return "小盾(护甲+1并结束回合)"; }
};

class AC_EQShoe : public AC_EQCardMdl {
public:
    const char* ClassName() const override { return "AC_EQShoe"; }
    // Used up once the player cannot move or has no point left; never cleared here.
    void CalculateHasUsedUpThisRound() override;
};

class AC_EQShoeBasic : public AC_EQShoe {
public:
    const char* ClassName() const override { return "AC_EQShoeBasic"; }
    std::string GetTitleOneWord() override { return "布鞋(移动)"; }
};

class AC_EQWeapon : public AC_EQCardMdl {
public:
    AC_EQWeapon() = default;
    explicit AC_EQWeapon(const std::string& key) { FromKey(key); }
    int Att = 1;
    const char* ClassName() const override { return "AC_EQWeapon"; }
    virtual int GetAtt() { return Att; }
};

class AC_EQAttOne : public AC_EQWeapon {
public:
    explicit AC_EQAttOne(const std::string& key) : AC_EQWeapon(key) {}
    const char* ClassName() const override { return "AC_EQAttOne"; }
    std::string GetTitleOneWord() override { return "小刀(ATT 1)"; }
};

struct ACHelper {
    struct LineAttInfo {
        CrdntList LineTileCrdnts;
        eng::Ref<OnFloorThing> ToHit;
    };
    // True ends the line; the callback decides whether the occupied cell joins it.
    using MakeLineOrBreakFunc =
        std::function<bool(LineAttInfo& retObj, const std::vector<OnFloorThing*>& onFloorThings, Crdnt nextCrdnt)>;

    static HLInfoList SetAllValidHighlight(const ACActorCardMdl& actorCardMdl, const std::string& highlightName);
    static HLInfoList SetAllSameGroupHighlight(const ACActorCardMdl& actorCardMdl, Crdnt startCrdnt,
                                               const std::string& highlightName);
    // The line from the player's cell: 1 x + 1, 2 y - 1, 3 x - 1, 4 y + 1.
    static LineAttInfo DetectAllRowLine(int dirFlag, const MakeLineOrBreakFunc& func);
    // The four lines as "Attackable" cells ("AttackTarget" where the line's thing to hit stands),
    // grouped "D1" to "D4"; validCrndts is not read.
    static HLInfoList MakeRowLineHLTInfo(const CrdntList* validCrndts, const MakeLineOrBreakFunc& func);
};
