#pragma once
// The definition assets of the behaviour-series acts (attacks, moves, supports), one row per
// definition key, the factories that make an act from a key, and the cards that hold the acts.
// The assets live in GameAPPGlobal's Conf_AttBS, Conf_MoveBS and Conf_SupBS, loaded at start-up;
// without its asset a factory makes nothing.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/behaviour_series/BSAttackKinds.h"
#include "game/behaviour_series/BSMoveKinds.h"
#include "game/behaviour_series/BSSupAct.h"

enum class E_BSCardType { Weapon = 0, Shoe = 1, Armor = 2, Att = 3, Tactic = 4, ItemRegular = 5 };
inline int CgEnumCount(E_BSCardType) { return 6; }

// The head every definition row starts with: the comment, the loot weight, the key, the icon,
// the kind of card made and the price.
struct BSDefineRowHead {
    std::string CmtNameDesc;
    int DefaultGenWeight = 0;
    std::string LocNameKey;
    std::string IconName;
    E_BSCardType BSCardType = E_BSCardType::Weapon;
    int SellPrice = 10;
};

struct AttackBSDefineRowBase : BSDefineRowHead {
    int CostAP = 1;
    bool WillBurnOutAP = false;
    PlaceRangeDefine PlaceRange;
    ExeRangeDefine ExeRange;
    float OnExeJustWaitDuration = 0;
    std::string OnExeTxtTip;
    std::string OnExeSound;
    std::string OnExeFXOnExecutor;
    EBodyPos OnExeFXOnExecutorPos = EBodyPos::Head;
    int Att = 1;
    bool IsSkipShield = false;
    BuffDebuffExeParamDefine BuffDebuff;
    int BuffDebuffTriggerPercent = 0;
    BuffDebuffExeParamDefine BuffDebuffOnHPLose;
    int BuffDebuffOnHPLoseTriggerPercent = 0;
    BehaviorExeParamDefine BehaviorExeParam;
    BehaviorExeParamDefine SelfRunBehaviorParam;
    int CDRound = 0;
    bool IsHoldReleaseType = false;
    std::string HoldAnimName = "Holding";
    bool HoldWithRefreshView = false;
};

struct AttackBSTargetPosDefineRow : AttackBSDefineRowBase {
    bool ShouldShowAllPlaceable = true;
    ETargetPosAttDispStyle TAAttackStyle = ETargetPosAttDispStyle::SwordSlash;
    bool IsMeleeAttack = true;
    bool MustExeOnHitableThing = true;
};

struct AttackBSProjectileDefineRow : AttackBSDefineRowBase {
    EProjectileDispStyle ProjectileAttStyle = EProjectileDispStyle::BlowAir;
};

class AttackBSDefineSO {
public:
    std::vector<AttackBSTargetPosDefineRow> AttEQPDefines;
    std::vector<AttackBSProjectileDefineRow> AttPrjtlEQPDefines;
    std::vector<AttackBSTargetPosDefineRow> TargetPosAttDefines;
    std::vector<AttackBSProjectileDefineRow> ProjectileAttDefines;

    // The first row of that key, equipment rows first; null when none.
    const AttackBSTargetPosDefineRow* GetTargetPosAttByKey(const std::string& key) const;
    const AttackBSProjectileDefineRow* GetProjectileAttByKey(const std::string& key) const;
    // Maintenance: every comment becomes the translated name, marked "[敌] " for the enemy rows
    // (keys with "_e_" or "_claw_") of the two plain lists.
    void CheckAndRefreshAllLocalName();
};

struct MoveBSDefineRowBase : BSDefineRowHead {
    enum class EMoveType { PlayerMultiStep = 0, EnemyOneStep = 1, Transport = 2 };
    ABWalkStep::EWalkStepAnimStyle StepAnimStyle = ABWalkStep::EWalkStepAnimStyle::Chessman;
    EMoveType MoveType = EMoveType::Transport;
    int TP_CostAP = 1;
    int TP_RangeRadius = 3;
};

class MoveBSDefineSO {
public:
    std::vector<MoveBSDefineRowBase> MoveEQPDefines;
    std::vector<MoveBSDefineRowBase> MoveBSDefines;
    const MoveBSDefineRowBase* GetMoveBSDefineByKey(const std::string& key) const;
    void CheckAndRefreshAllLocalName();
};

struct SupBSDefine : BSDefineRowHead {
    int CostAP = 1;
    ESupReceiver SupReceiver = ESupReceiver::Self;
    int RngVal = 1;
    // Shared with the acts made from the row.
    std::shared_ptr<const std::vector<SupRegenPropParamsDefine>> RegenProps;
    std::shared_ptr<const std::vector<BuffDebuffExeParamDefine>> BuffDebuffs;
    LogicEffectRunParam LogicEffectToRun;
};

class SupBSDefineSO {
public:
    std::vector<SupBSDefine> SupEQPList;
    std::vector<SupBSDefine> DefineList;
    const SupBSDefine* GetSupBSByKey(const std::string& key) const;
    void CheckAndRefreshAllLocalName();
};

// A behaviour-series card: the act it runs and its kind.
class ActorBSCard {
public:
    virtual ~ActorBSCard() = default;
    std::shared_ptr<BSActorAct> BS;
    E_BSCardType CardType = E_BSCardType::ItemRegular;
    virtual void InitBeforeUse() {}
};

// The card a walk-and-attack enemy holds.
class EnemyBSCard : public ActorBSCard {
public:
    EnemyBSCard(std::shared_ptr<BSActorAct> act, E_BSCardType kind) {
        BS = std::move(act);
        CardType = kind;
    }
    int RuntimeRndWeight = 1;
};

class PlayerBSCard;

// Each Make answers a new act for the key with executor as its executor, or null, and reports
// the kind of card the row makes in cardType.
struct AttackBSFactory {
    static std::shared_ptr<BSAttackAct> Make(const std::string& defineKey, OnFloorThing* executor,
                                             E_BSCardType& cardType);
    static std::shared_ptr<EnemyBSCard> MakeAsEnemyCard(const std::string& defineKey, OnFloorThing* e);
    // PlayerBSCard.cpp: the player card of the kind the row reports, or null for a kind the
    // factory does not make.
    static std::shared_ptr<PlayerBSCard> MakeAsPlayerCard(const std::string& defineKey);
};
struct MoveBSFactory {
    enum class EMoveBSDefines { PlayerStandard = 0, EnemyTrack1Step = 1000 };
    static std::shared_ptr<BSMoveAct> Make(const std::string& key, OnFloorThing* executor, E_BSCardType& cardType);
    static std::shared_ptr<EnemyBSCard> MakeAsEnemyCard(const std::string& defineKey, OnFloorThing* e);
    static std::shared_ptr<PlayerBSCard> MakeAsPlayerCard(const std::string& defineKey);
};
struct SupBSFactory {
    static std::shared_ptr<BSSupAct> Make(const std::string& key, OnFloorThing* executor, E_BSCardType& cardType);
    static std::shared_ptr<EnemyBSCard> MakeAsEnemyCard(const std::string& defineKey, OnFloorThing* e);
    static std::shared_ptr<PlayerBSCard> MakeAsPlayerCard(const std::string& defineKey);
};

void from_json(const nlohmann::json& j, AttackBSDefineSO& c);
void from_json(const nlohmann::json& j, MoveBSDefineSO& c);
void from_json(const nlohmann::json& j, SupBSDefineSO& c);
