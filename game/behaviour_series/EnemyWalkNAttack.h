#pragma once
// The enemy that fights with behaviour-series cards (attacks, supports, moves) made at play start
// from its template's definition keys. On its turn it repeats one decision step until its points
// are spent: run an attack or support usable from where it stands, chosen by its trend, else walk
// toward a cell from which one is usable; each act's end calls the step again.
//
// Promises:
// - The live enemy command loop that the enemy's turn start arms stays idle for this enemy.
// - Every path of the step ends the turn: an act that refuses at the chosen cell, a walk that
//   cannot be made and an enemy without move cards pass the round.
// - A hold-release attack chosen in one turn runs at the start of the next, at the stored cell.
#include <climits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/behaviour_series/BSDefines.h"
#include "game/combatants/Enemy.h"

class EnemyWalkNAttack : public Enemy {
public:
    enum class EAITrend { Warrior = 0, Auxiliary = 1, Summoner = 2 };
    using BSCardPtr = std::shared_ptr<EnemyBSCard>;

    struct BSAbilityConfDefine {
        std::string BSKey;
        int Random_Weight = 1000;
    };
    struct UsableBSActInfo {
        ::Crdnt StandCrdnt{0, 0};
        BSCardPtr Act;
        CrdntList PossibleExeList;
    };
    struct ActablePosRec {
        ::Crdnt StandCrdnt{0, 0};
        std::optional<std::vector<UsableBSActInfo>> UsableBSActInfoList;
        Enemy* TeammateInTheWay = nullptr;
    };
    struct WalkTargetInfo {
        ::Crdnt Crdnt{0, 0};
        CrdntList PathNodes;
        int TotalStepCost = INT_MAX;
    };
    struct SupExecutableInfo {
        std::shared_ptr<BSSupAct> SupAct;
        std::vector<Creature*> SupCreatures;
    };

    EAITrend AITrend = EAITrend::Warrior;
    EAITrend runtimeTrend = EAITrend::Warrior;
    std::vector<BSAbilityConfDefine> AttBSDefineList;
    std::vector<BSAbilityConfDefine> SupBSDefineList;
    std::vector<BSAbilityConfDefine> MoveBSDefineList;
    std::vector<BSCardPtr> AttackActionList;
    std::vector<BSCardPtr> SupActionList;
    std::vector<BSCardPtr> MoveActionList;

    // The slots the bosses and the slime override.
    virtual std::optional<UsableBSActInfo> PickToUseBSAct(const std::vector<UsableBSActInfo>* list);
    virtual void GenAllAttackActions();
    virtual std::vector<BSCardPtr> PickUsableAttackActions(int assumeAP);
    virtual std::optional<UsableBSActInfo> PickToUseAttAct(const std::vector<UsableBSActInfo>* list);
    virtual void GenAllSupActions();
    virtual std::vector<BSCardPtr> PickUsableSupActions(int assumeAP);
    virtual std::optional<UsableBSActInfo> PickToUseSupAct(const std::vector<UsableBSActInfo>* list);
    virtual void GenAllMoveActionList();
    virtual bool MoveTransport(BSMovTransport& act, const std::vector<ActablePosRec>& candidates);
    virtual bool MoveNBStep(BSMovWalkToNb1Step& act, const std::vector<ActablePosRec>& candidates);
    virtual void CheckNWalk();

    void RefreshOnPlayStart() override;
    void DoActionInMyTurn() override;
    void OnHoldThenReleaseStateEndDo() override;
    std::vector<::Crdnt> GetAllPossibleAttackCrdnts() override;
    std::vector<HighlightTileInfo> GetAllPossibleExeHighlightInfo() override;
    std::vector<::Crdnt> GetAllPossibleSupCrdnts() override;

    void DoNextAction();
    void RunUsableBSActInfo(const std::optional<UsableBSActInfo>& info);
    ::Crdnt GetAttackTargetCrdnt();
    std::vector<UsableBSActInfo> GetUsableAttActionsHere(::Crdnt start, ::Crdnt target, int assumeAP,
                                                         const CrdntList* whtList, const CrdntList* blkList);
    std::vector<UsableBSActInfo> GetUsableSupActionsHere(::Crdnt start, int assumeAP);
    ::Crdnt GetAITransportWalkTarget(BSMovTransport& act, ::Crdnt start, ::Crdnt preferred);
    void PassMyRound();
    void BindSupTarget();
    EnemyWalkNAttack* GetNearestTeammate(const std::vector<EnemyWalkNAttack*>& list) const;
    // The first move card, the one the enemy walks with; null without move cards.
    BSCardPtr GetToUseMove() const { return MoveActionList.empty() ? nullptr : MoveActionList.front(); }
    std::vector<::Crdnt> GetAllWalkPossibleCrdnts();
    bool HasTeammateSupAction() const;
    std::vector<SupExecutableInfo> GetAllExecutableSupActionsInMap(int assumeAP);
    std::vector<Creature*> GetAllSupableCreatureInMap(int assumeAP);

    // The path cost from `from` to `to` (start left out) with a walk finder of those lists;
    // 99999 when unreachable or the same cell.
    int PathCost(::Crdnt from, ::Crdnt to, const CrdntList* whtList, const CrdntList* blkList);
    CrdntList PathTo(::Crdnt from, ::Crdnt to, const CrdntList* whtList, const CrdntList* blkList);

protected:
    // The live command loop never runs for this enemy: its decisions come from DoNextAction.
    void DealToRunCMDs() override {}

private:
    std::vector<BSCardPtr> UsableOf(const std::vector<BSCardPtr>& list, int assumeAP) const;
    std::vector<EnemyWalkNAttack*> LivingWalkers() const;
    int decisionStepsThisTurn = 0;
};
inline int CgEnumCount(EnemyWalkNAttack::EAITrend) { return 3; }

// The template fields of the walk-and-attack enemy besides the enemy's.
void ReadEnemyWalkNAttackFields(EnemyWalkNAttack& e, const nlohmann::json& j);
