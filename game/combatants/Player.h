#pragma once
// The player's actor in a fight: a creature on the grid that chooses its start cell, walks,
// plays the cards selected in the hand and uses items on the map. One per fight, spawned by the
// stage from "Prefabs/Player"; the class controllers of the run's character join it right after.
//
// Promises:
// - The kill counters count an enemy death only during the three player steps; a kill by the
//   player's effect outside them still extends the streak. A streak survives a turn start only
//   when the turn before killed at least once.
// - The six highlight zones are the only input the player takes from the grid; each may be
//   absent (no tiles) and every use checks for it.
// - The action mode follows the hand's selection: cards selected → core action, an item in use
//   → item, neither → move; both at once is logged as an error and changes nothing.
// - The start cell is chosen once per fight; its choice is written to the interrupted-run store
//   at once, and a resumed fight lands on the saved cell without offering the choice again.
// - Holding more than MaxSaveAP action points is never kept: the overflow is cut and each point
//   cut is told to the holding states ("OnEveryAPOverload").
// - EndMyTurn is ignored while anything of the player's still runs, and a second time.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/FiniteStateMachine.h"
#include "game/creatures/Creature.h"

class HSV3ZoneCtrl;
class MagePlayerCtrl;
class StarshieldPlayerCtrl;
class TricksterPlayerCtrl;
class HighlightSliceV3;
class CardV3Define;
class PlayerCharactorDefine;

class Player;
class PlayerActionModeFSM : public FiniteStateMachine<Player> {
public:
    using FiniteStateMachine<Player>::FiniteStateMachine;
};

// The three action modes; only Execute (run once on entering) and Exit do anything.
class PlrActMdST_Move : public FSMState<Player> {
public:
    void Enter(Player*) override {}
    void Execute(Player* p) override;
    void ExecuteInUpdate(Player*) override {}
    void Exit(Player* p) override;
};
class PlrActMdST_CoreAction : public FSMState<Player> {
public:
    void Enter(Player*) override {}
    void Execute(Player* p) override;
    void ExecuteInUpdate(Player*) override {}
    void Exit(Player* p) override;
};
class PlrActMdST_UseItem : public FSMState<Player> {
public:
    void Enter(Player*) override {}
    void Execute(Player* p) override;
    void ExecuteInUpdate(Player*) override {}
    void Exit(Player* p) override;
};

class Player : public Creature {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    struct WalkSnapshotDefine {
        ::Crdnt StandingCrdnt{0, 0};
        int StepPoints = 0;
    };

    // Interrupted-run keys of the chosen start cell.
    static constexpr const char* kSavStartSetOK = "FTPlayerStartCrdntSetOK";
    static constexpr const char* kSavStartCrdnt = "FTPlayerStartCrdnt";
    static constexpr const char* kSavStartMageMode = "FTPlayerStartMageMode";

    Player();
    ~Player() override;

    // Only from the object template; read by GetMyAttCoreActPlaceZone when the creature has no
    // place zone of its own.
    std::shared_ptr<PlayerCharactorDefine> CharactorDefine;
    int MaxSaveAP = 99;
    int extraToDrawCardAmt = 0;
    std::unique_ptr<PlayerActionModeFSM> ActionModeFSM;
    eng::Ref<eng::GameObject> GOEnterStageTip;
    int cardsFlyCountThisTurn = 0;
    MagePlayerCtrl* MageCtrl = nullptr;
    StarshieldPlayerCtrl* StarshieldCtrl = nullptr;
    TricksterPlayerCtrl* TricksterCtrl = nullptr;
    std::set<int> RoundThatAttCardsPlay;
    std::set<int> RoundThatMultiAttCardsPlay;
    std::set<int> RoundThatMultiDefCardsPlay;
    CardList PlayedCardsThisTurn;
    CardList PlayedMdlCardsThisFight;
    int enemyKilledCntInMyTurn = 0;
    int enemyContinuousKillCnt = 0;
    bool isContinuousKillThisTurn = false;
    int damageSum = 0;
    int hpAtStart = -1;
    std::map<int, CardList> playedCardsOfRoundsDict;
    std::optional<WalkSnapshotDefine> walkSnapshot;
    ::Crdnt lastSnapshotCrdnt{0, 0};
    int stepCntFromTurnStart = 0;
    int stepCntFromLastCardPlay = 0;
    int stepCntFromLastCardPlayCache = 0;
    eng::Ref<HSV3ZoneCtrl> WalkableHLZoneCtrl;
    // The walk range last taken down, hidden: most often it comes back unchanged (a card
    // selected, then unselected), and is then shown again rather than made anew.
    eng::Ref<HSV3ZoneCtrl> hiddenWalkableHLZoneCtrl;
    eng::Ref<HSV3ZoneCtrl> WalkPreviewHLZoneCtrl;
    eng::Ref<HSV3ZoneCtrl> CoreActionPlacableHLZoneCtrl;
    eng::Ref<HSV3ZoneCtrl> CoreActionExecutableHLZoneCtrl;
    eng::Ref<HSV3ZoneCtrl> ItemUsePlacableHLZoneCtrl;
    eng::Ref<HSV3ZoneCtrl> ItemUseExecutableHLZoneCtrl;
    int DeltDamageThisCoreAct = 0;
    std::vector<eng::Ref<Creature>> toShowCorePropPreviewActors;
    eng::Ref<HighlightSliceV3> lastClickedSlice;
    ::Crdnt LastCoreActPlacableAt{0, 0};
    bool hasSetStartPos = false;
    eng::Ref<HSV3ZoneCtrl> startPosPlaceHLSCtrl;
    int cacheDefOnBeforePlayerStep = 0;
    int lastDestroyCardListCnt = 0;

    // Accessors.
    int ExtraToDrawCardAmt() const { return extraToDrawCardAmt; }
    void SetExtraToDrawCardAmt(int v) { extraToDrawCardAmt = v; }
    int CardsFlyCountThisTurn() const { return cardsFlyCountThisTurn; }
    int EnemyKilledCntInMyTurn() const { return enemyKilledCntInMyTurn; }
    int EnemyContinuousKillCnt() const { return enemyContinuousKillCnt; }
    int DamageSum() const { return damageSum; }
    int HPAtStart() const { return hpAtStart; }
    const std::map<int, CardList>& PlayedCardsOfRoundsDict() const { return playedCardsOfRoundsDict; }
    const std::optional<WalkSnapshotDefine>& WalkSnapshot() const { return walkSnapshot; }
    int StepCntFromTurnStart() const { return stepCntFromTurnStart; }
    int StepCntFromLastCardPlay() const { return stepCntFromLastCardPlay; }
    int StepCntFromLastCardPlayCache() const { return stepCntFromLastCardPlayCache; }
    bool HasSetStartPos() const { return hasSetStartPos; }
    int CacheDefOnBeforePlayerStep() const { return cacheDefOnBeforePlayerStep; }
    void SetCacheDefOnBeforePlayerStep(int v) { cacheDefOnBeforePlayerStep = v; }

    // The class controllers of the run's character, components on the player's object (each
    // absent without its mechanic), linked both ways; the wizard's starting mode is set here.
    void AttachClassCtrls(const std::string& charactorCategoryKey, const std::string& charactorNameKey);
    // The run's character's own body in place of the template's.
    void ShowCharactorBody(const std::string& charactorNameKey);

    // Creation, per-frame and destruction hooks. Each frame a living player keeps the
    // berserker's body to its HP and tells its states of every card destroyed since the last.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // HP at 0: the resurrection charm of the run's backpack, when it holds one that works,
    // brings the player back instead of the death.
    void OnHPEmptyDead() override;

    // Damage, death and reactions (PlayerDamage.cpp).
    // Ignored below 1, when immortal or dead. damageSum counts the HP actually taken; a loss
    // that kills notifies no artifact and raises no "PlayerLoseHP"; the frame's first record
    // names the source of the amount asked (for a settled hit, the whole hit before
    // "hs_actBuff_noDeath" capped it).
    void ReduceHP(int reduce) override;
    // "PlayerHPRegened" and "PlayerDefAdded" only when the value rose.
    void RegenerateHP(int amt) override;
    void AddDefenseVal(int add) override;
    // The base death, then the game runs at 0.3 for 0.35 s of game time.
    void Die() override;
    static void ResumeTimeScale();
    void DealAfterTakeDamage(const DamageEffectPreview& damagePreview, const ToReceiveActEffect& orgRcvEff) override;
    // The killer's key and picture go to the run state, a boss's or elite's kill to the statistics.
    void SetKilledBy(OnFloorThing* oft, const ToReceiveActEffect* orgRecEff) override;
    // With "la_c2B_base" (or its EX) a frame holding any lightning is dropped whole.
    void DealAllActEffResult(RecList& recList) override;
    void ReceiveNTFAfterActEffOnOtherCreatureSTD(const NTFParamsAfterActEffOnOtherCreature& ntfParams) override;
    // After the base settlement, the record's last extra-card effect makes its copies; a key the
    // card index lacks throws its error.
    void MakePreviewEffect(const std::shared_ptr<ToReceiveActEffect>& orgRcvEff,
                           const ReceiveActEffectPreview& preview) override;

    // Kill counters.
    void CheckOnAnyEnemyDieInMyTurn();
    void NTFAnyEnemyDieByMeNotMyTurn();

    // Highlight zones and action modes.
    void UnregistAndDestroyAllHLZone();
    bool IsInPlacableHLZone(::Crdnt crdnt) const;
    bool IsInExecutableHLZone(::Crdnt crdnt) const;
    PlaceZoneParamsDefine GetMyAttCoreActPlaceZone() override;
    CardList GetAllSelectedCardOrItemCard() const;
    CardList GetItemCardToUse() const;
    std::optional<CardList> GetAllMyHandCardDefines() override;
    std::optional<CardList> GetAllMyCardDefines() override;
    void RefreshPlayerToDoActMode();
    // The hand's choice of mode (CardCtrlV3ST_Play::RefreshPlayerTodoAct), for the hand to call.
    void ChooseActionMode(bool anyCardSelected, bool anyItemInUse);
    void InitActionModeFSM();
    // Item use on the map (PlayerItemUse.cpp): the item bar's item in use is aimed like a
    // one-card play from the player's cell; no points are paid and no card-play trigger runs.
    void GetReadyToUseItem();
    void OnHoverItemUsePlacableDo(HighlightSliceV3* slice);
    // A click while anything runs, or whose release cells hold no suitable target, is ignored.
    void OnClickItemExecutableDo(HighlightSliceV3* slice);
    void RunItemUseAction();
    void OnItemUseEnd();
    // A hatred mark this player gave has ended on a creature: 4 defence with the artifact
    // "la_rmvHatredMarkAddMyDef".
    void NTFHatredMarkEnd();
    std::shared_ptr<ActReleasePosPreview> lastItemRlsPosPreview;

    // The core action: one play of the hand's selection (PlayerCoreAct.cpp).
    void GetReadyToDoCoreAct() override;
    void OnHoverCoreActPlacableDo(HighlightSliceV3* slice);
    void OnLeaveHoverCoreActPlacableDo(HighlightSliceV3* slice);
    // The first placeable cell of the selection whose play reaches `target`, if any.
    std::optional<::Crdnt> PlaceableCellReaching(::Crdnt target);
    // A refused click changes nothing but LastCoreActPlacableAt.
    void OnClickCoreActPlacableDo(HighlightSliceV3* slice);
    bool DealThingsBeforeUseCards();
    void CopyCardsToHand(const CardList& cards);
    void DestroyCardsFromHand(const CardList& cards);
    void RunCoreAct();
    void CallbackAndUseCards();
    void DealThingsAfterUseCards();
    void OnCoreActEndDo();
    int GetTotalAPCostOfCards(const CardList& cards) const;
    int GetTotalThreatOfCards(const CardList& cards) const;

    // The previews of the selection (PlayerPreview.cpp): built afresh at every call from the
    // selected cards (or the item's card), the player's states and the run's artifacts; what they
    // show is what the release preview runs.
    struct TotalEffectToActorPreview {
        int ClearDamageVal = 0;
        bool WithUncertainDamage = false;
        int DefenseVal = 0;
        int LADmgAdd = 0;
        int LADmgPrcntAdd = 0;
        int LADefValAdd = 0;
        int BuffAngerDmgAdd = 0;
        int OtherDmgAdd = 0;
        int DmgToSelf = 0;
        bool VCounterDmg = false;
        bool GutsBurst = false;
        int TrickComboPercents = 0;
        int LuopanAddDmg = 0;
    };
    std::vector<std::shared_ptr<EffectsUtilToActor>> GetExtraEffFromLogicHS() const;
    std::shared_ptr<ToReceiveActEffect> GetToTargetActorEffPreviewBySelectedCards() const;
    std::shared_ptr<ToReceiveActEffect> GetToSelfActorEffPreviewBySelectedCards() const;
    TotalEffectToActorPreview GetTotalToShowEffectForActor() const;
    void DetectCreatureToShowCorePropChangeTips(const std::vector<::Crdnt>& crdnts);
    std::vector<Creature*> DetectExtraCreatureToShowCorePropChangeTips() const;
    void ShowAllCorePropPreview();
    void CancelAllCorePropPreview();
    void RefreshAPCostPreview();
    // Every owned artifact's card-play effects on targets for the selection, one list per
    // artifact that gives any, in inventory order (a fresh dealer each call).
    std::vector<std::vector<std::shared_ptr<EffectsUtilToActor>>> GetLAEffectsOnCardPlay() const;

    // Start position and turn cycle.
    void DoActionBeforeStagePlay();
    bool CheckInterruptStartSet();
    void SetStartPosAndDoAction(HighlightSliceV3* slice);
    void DoSetStartPosAndDoAction(::Crdnt crdnt);
    void OnInitPosSetAnimEnd();
    void DoActionMyTutorialTurn();
    void GoNextTutorialStep();
    void TryPopTrap();
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void RefreshOnMyTurnEnd() override;
    void DoActionInMyTurn() override;
    void DealDefenseValAtTurnStart() override;
    void RegenerateActionPoint(int amt) override;
    void EndMyTurn() override;
    bool BuffDebuffAddFilter(const std::shared_ptr<HoldingState>& hs);
    // The base reaction, and the top bar's state list is told of the change.
    void DealOnActBuffDebuffChange(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op) override;
    void OnSomeAbilityChanged(const std::shared_ptr<HoldingState>&, EHoldingStateOp) {}

    // Walking.
    // Floors' extra costs count in the player's paths; "la_c3_allFloorCost1" makes every step cost 1.
    std::unique_ptr<MapActorWalkPathfinder> GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                  const CrdntList* blkPosList) override;
    bool EveryStepCostsOne() const override;
    bool IsMyOpponent(OnFloorThing* oft) override;
    bool IsMyTeammate(OnFloorThing* oft) override;
    // The walk preview goes; the walk snapshot's cell turns with the board.
    void RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                    ::Crdnt from, ::Crdnt to) override;
    void DetectWalkableArea() override;
    void RedetectWalkableAreaOnCardPlayST();
    void OnWalkableHLSliceHoverDO(HighlightSliceV3* slice);
    void OnWalkableHLSliceLeaveHoverDO(HighlightSliceV3* slice);
    void OnWalkableHLSliceClickDo(HighlightSliceV3* slice);
    void OnAllWalkStepsEndDo();
    void AddStepCnt() { ++stepCntFromLastCardPlayCache; }
    void OnOneStepEndDo();
    void TakeWalkSnapshot();
    void SetWalkSnapshotCrdnt(::Crdnt newCrdnt);
    bool CanResetToWalkSnapshot() const;
    void ResetPlayerWalkStepPointAndPosition();

private:
    bool listensEnemyDie = false;
    // The accepted cell of the play: its slice goes with the placeable zone.
    ::Crdnt lastClickedCrdnt{0, 0};
    // Steps a to j of the start-cell choice of a normal start.
    void OpenStartCellChoice();
    void DealEndTurnOnStar();
};
