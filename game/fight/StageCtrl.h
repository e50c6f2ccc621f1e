#pragma once
// The root of one fight. The run controller spawns it from the template "Prefabs/FTStageCtrl",
// sets the stage's kind, difficulty, award type, fight configuration and start situation and
// calls StartStage with the generated stage data. The stage then spawns the player, has the
// grid built, holds back the later enemies, starts the music, the background and the weather,
// runs the start tips and hands the fight to its round loop at the player step of round 1.
//
// While the fight runs the parts above the fight reach it through StageCtrl::Current(), those below
// through the FightContext it implements (game/map/FightContext.h): who is on the stage
// (every query returns a new list in scene order, which is the enemies' turn order), whether
// anything still moves (IsNothingRunningByAction), and small services: per-frame and lasting
// cell claims of groups, tag locks, death notices, delayed runs on the game clock, the draw-pile
// preview count and the shifted-property display.
//
// A template lacking a parent, the round loop or the phase monitor logs one error line naming
// it; the start goes on without what needs it. The end of the fight is decided by the per-frame
// check and reaches the run lifecycle exactly once.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/cards/FightDeck.h"
#include "game/core/Crdnt.h"
#include "game/fight/InStageStat.h"
#include "game/map/DelayToBornOFTInfo.h"
#include "game/map/FightContext.h"
#include "game/map/StageKinds.h"

class Map64Ctrl;
class WeatherThingsInStage;
class WeatherCtrl;
class FightSP_Ctrl;
class FTEnemyPickInfo;
struct StageGenerateData;
class OnFloorThing;
class ActionPhaseActMonitor;
class Creature;
class Player;
class Enemy;
class NPCInStage;
class FTRoundCtrl;
class ConfStageFight;
class CardStackOnDesktop;
class DiceOnDesktop;
class WaitingEnemyTipPad;
class LockOnDesktop;
class LuopanOnDesktop;
class PlayerBSCard;

class StageCtrl : public eng::Component, public FightContext {
public:
    using EStageType = StageKinds::EStageType;
    using EStartSituation = StageKinds::EStartSituation;
    using EWeather = StageKinds::EWeather;
    using EStageTask = StageKinds::EStageTask;
    enum class EWindPower { NoWind = 0, GentleWind = 1, MediumWind = 2, BigWind = 3 };
    enum class EMainENVTheme { Forest = 0 };

    struct DelayRunThing {
        std::function<void()> EventToRun;
        float RunAt = 0;
    };

    static constexpr const char* ITRPT_SAVKEY = "FightStage_";

    // From the template (found by child name when not set).
    eng::Ref<eng::GameObject> BulletRuntimeParent;
    eng::Ref<eng::GameObject> FloorRuntimeParent;
    eng::Ref<eng::GameObject> HLSlicesRuntimeParent;
    eng::Ref<eng::GameObject> OnFloorThingRuntimeParent;
    eng::Ref<eng::GameObject> ActAnimEffectOnTileRuntimeParent;
    eng::Ref<eng::GameObject> FXRuntimeParent;
    eng::Ref<eng::GameObject> FullStageEffParent;
    // One background per chapter, index 0 for chapter 1 (children of "Backgrounds").
    std::vector<eng::Ref<eng::GameObject>> BGSRList;
    // Ids of the tween sequences the stage started that are still running.
    std::set<std::string> RunningDotweenSeqIDSet;

    int LevelNum = 1;
    EStageType StageType = EStageType::Normal;
    int Difficulty = 1;
    std::string AwardType;
    eng::Ref<ConfStageFight> UsingFightConf;
    eng::Ref<Map64Ctrl> MapCtrl;
    eng::Ref<OnFloorThing> PlayerRuntime;
    // A marker outside the map where the player waits at a normal start.
    eng::Ref<eng::GameObject> PlayerInitPos;
    eng::Ref<FTRoundCtrl> RoundCtrl;
    eng::Ref<ActionPhaseActMonitor> ActionPhaseMonitor;
    // The fight table's objects around the grid (game/ui_fight/table; found by child name).
    eng::Ref<CardStackOnDesktop> ToDrawCardStack, DiscardCardStack, DestroyedCardStack, AbilityCardStack;
    eng::Ref<DiceOnDesktop> Dice;
    eng::Ref<WaitingEnemyTipPad> WaitingEnemyPad;
    eng::Ref<LockOnDesktop> CardLock;
    eng::Ref<LuopanOnDesktop> Luopan;
    eng::Ref<OnFloorThing> LastInteractiveThing;
    EStageTask CurrStageTask = EStageTask::KillingArena;
    EWeather Weather = EWeather::None;
    std::unique_ptr<WeatherCtrl> WeatherC;
    eng::Ref<WeatherThingsInStage> WThingsInStage;
    EWindPower WindPower = EWindPower::NoWind;
    std::vector<std::string> FloorThemeTags;
    EStartSituation StartSituation = EStartSituation::Normal;
    bool HasDealStartSituation = false;
    std::vector<DelayToBornOFTInfo> DelayToBornOFTList;
    std::unordered_map<std::string, std::vector<Crdnt>> GroupedToSetPosDict;
    std::unordered_map<std::string, std::vector<Crdnt>> GroupedToSetPosHoldDict;
    std::unordered_map<std::string, bool> BoolLockDict;
    eng::Ref<FightSP_Ctrl> SPCtrl;
    std::string delayToPlayDialogBunch;
    // Cards the earlier behaviour-series hand takes into its first draw (set by its keep-card list).
    std::vector<std::shared_ptr<PlayerBSCard>> MustGetInFirstDraw;
    float StageInitDialogDelay = 1;
    float delayAfterGameOver = 1.5f;
    std::string failReason;
    bool hasStageEnd = false;
    bool isEscaping = false;
    bool hasDealGameOver = false;
    std::vector<eng::Ref<Creature>> ntfDeadCreatures;
    bool IsShiftPropOn = false;
    // The trickster's compass started with this stage; it then turns with the board.
    bool LuopanStarted = false;
    std::vector<DelayRunThing> drtList;
    int previewedCnt = 0;
    bool markAsUsedPreview = false;
    // The hand animates cards (set by the fight screen's hand while it does).
    bool IsHandInCardAnim = false;
    // The fight's piles, hand and selection; FightDeck::Current() while this stage is awake.
    FightDeck Deck;

    StageCtrl();
    ~StageCtrl() override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The start.
    void StartStage(const StageGenerateData& genData);
    void StartPlay();
    void StartLuopan(Player* player);
    void ShowStageTipThenStart();
    void CheckAndShowNextFightEffects();
    void ReadyToTutorial();
    void ReadyToFight();
    void StartWeatherCtrl(EWeather weather);
    void ReceivePickedHoldingEnemies(const std::vector<FTEnemyPickInfo>& picked);
    // A normal fight's share of the chapter's soul-orb budget (scaled by the ladder), handed out
    // over the board's producers in shuffled order; nothing on other stage kinds.
    void InjectProduceInfoToOFTs();
    void LetAllEnemyDecideToRunCard();
    void CheckStoryAndPlayDialog();
    void PlayDialogBunch();
    void RefreshOnLanguageChanged() { RefreshAllCardStackAmt(); }

    // Every thing under the things' parent in scene order, gathered again only after a tree
    // changed; valid until the next tree change.
    const std::vector<OnFloorThing*>& SceneOFTList() const override;
    // Queries over the things on the stage, in scene order.
    std::vector<OnFloorThing*> GetAllOFT() const;
    // GetAllOFTByType<T>() is the fight context's (game/map/FightContext.h).
    std::vector<Enemy*> GetAllEnemies(bool shouldAlive) const override;
    Enemy* GetBoss() const;
    std::vector<Enemy*> GetAllEnemyHiding() const;
    std::vector<Enemy*> GetAllEnemyByKey(const std::string& nameKey) const;
    std::vector<Enemy*> GetAllEnemiesExceptThis(const Enemy* exceptOne) const;
    std::vector<Enemy*> GetAllEnemiesBeforeThis(const Enemy* beforeThisE) const;
    std::vector<Enemy*> GetAllEnemiesAfterThis(const Enemy* afterThisE) const;
    std::vector<NPCInStage*> GetAllNPC(bool shouldAlive) const;
    std::vector<Creature*> GetAllCreatures(bool shouldAlive, bool withPlayer) const;
    std::vector<Creature*> GetAllAttackableCreatures(bool withPlayer) const;
    std::vector<Crdnt> GetCrdntOfEnemyList(const std::vector<Enemy*>& list) const;
    template <class T>
    std::vector<Crdnt> GetCrdntOfOFTList(const std::vector<T*>& list) const {
        std::vector<Crdnt> out;
        for (T* t : list)
            if (t) out.push_back(t->Crdnt);
        return out;
    }

    // The stage has not ended, no thing on it runs an act or series, no tile animation is left,
    // in the player's steps the hand is not animating and, when asked, no action phase is open.
    bool IsNothingRunningByAction(bool withActionPhase) const override;
    bool IsAllAnimEffOnTileClean() const;
    // What keeps the stage busy, for the round loop's watchdog warning.
    std::string DescribeWhatRuns() const;
    bool HasStageEnd() const override { return hasStageEnd; }
    void EscapeFight() { isEscaping = true; }
    bool IsProtectTaskStage() const { return CurrStageTask != EStageTask::KillingArena; }
    void CleanDelayToBorn() { DelayToBornOFTList = {}; }

    bool IsGroupToGoPosOK(const std::string& groupName, Crdnt pos) const override;
    bool RecordGroupToGoPos(const std::string& groupName, Crdnt pos) override;
    bool IsGroupToGoPosHoldOK(const std::string& groupName, Crdnt pos) const;
    bool RecordGroupToGoPosHold(const std::string& groupName, Crdnt pos);
    bool RmvGroupToGoPosHold(const std::string& groupName, Crdnt pos);
    bool IsTheTagLocked(const std::string& tag) const;
    void SetTheTagLocked(const std::string& tag, bool locked) { BoolLockDict[tag] = locked; }
    void DelayToUnlockTag(const std::string& tag, float delay);

    // Queues a creature that died; the next frame tells every creature living at that moment.
    void NTFSomeCreatureDied(Creature* creature) override;
    void DoNTFSomeCreatureDead();
    // The callback runs in the first frame whose game clock is at least now + delay.
    void RegisterDelayRun(std::function<void()> toRun, float delay);

    int PreviewedCnt() const { return previewedCnt; }
    int GetMaxDrawStackCanPreviewCnt() const;
    void MarkAsUsedDrawStackPreview() { markAsUsedPreview = true; }
    void SetMarkedDrawStackPreviewToCount();
    bool CanOpenDrawStackPreview() const { return previewedCnt < GetMaxDrawStackCanPreviewCnt(); }
    void SetAllShiftPropDisp(bool disp);
    // The counts of the table's four stacks.
    void RefreshAllCardStackAmt() override;
    // The round number and the player's property displays of the fight screen.
    void RefreshRoundDisplays();
    // ---- money awards (the records live in Stat; the award screen reads them) ----
    // B: the fight configuration's MoneyBase, times 2.2 for the money award types when asked.
    int GetBaseToGetMoney(int chapNo, bool withMultiple) const;
    void CalMoneyAward();
    // The records of the boss fight are dropped before the base is paid.
    void CalMoneyAwardBoss();
    int RecordMultiKillMoneyAward(int multi);
    int GetContinuousKillMoneyToGet(int ckill) const;
    void RecordContinuousKillMoneyAward(int ckill);
    int RecordEnvKillAward();
    void RecordExtraMoneyAward(int toGetMoney);
    int GetTotalToGetMoney() const { return Stat.GetTotalMoneyAward(); }

    // ---- the end of the fight ----
    // First in each frame: decides once whether the fight is escaped, lost or won, and runs
    // the consequences as delayed calls (escape 0.75 s, defeat 1.5 s, before-win 0.45 s, win 1.5 s).
    void CheckStagePassOrGameOver();
    bool HasAllEnemiesDiedClean() const;
    bool HasBossDiedClean() const;
    bool IsNeedToWaitClean() const;
    void DealEscapeFight();
    void DealDefeated();
    void ResetGameOnFight();
    void CleanResetTimesAndDealGameOver();
    // Once per stage.
    void DealGameOver();
    void DealBeforeFightWin();
    void DealWinFight();
    void DealWinBossFight();
    // The fight cards' plays and after-fight dealers go back to their deck cards.
    void DealJustOnWinOrEscape();
    void FadeInXEnding();
    void RunXEnding();
    void RunBadEnding();
    bool HasDealGameOver() const { return hasDealGameOver; }

    // ---- the fight context's accessors (see game/map/FightContext.h) ----
    eng::Component* StageComponent() const override { return const_cast<StageCtrl*>(this); }
    Map64Ctrl* Board() const override { return MapCtrl.Get(); }
    OnFloorThing* PlayerThing() const override { return PlayerRuntime.Get(); }
    eng::GameObject* PlayerStartMarker() const override { return PlayerInitPos.Get(); }
    ActionPhaseActMonitor* PhaseMonitor() const override { return ActionPhaseMonitor.Get(); }
    eng::GameObject* FloorParent() const override { return FloorRuntimeParent.Get(); }
    eng::GameObject* HLSlicesParent() const override { return HLSlicesRuntimeParent.Get(); }
    eng::GameObject* OnFloorThingParent() const override { return OnFloorThingRuntimeParent.Get(); }
    eng::GameObject* ActAnimEffectOnTileParent() const override { return ActAnimEffectOnTileRuntimeParent.Get(); }
    eng::GameObject* FXParent() const override { return FXRuntimeParent.Get(); }
    EStartSituation GetStartSituation() const override { return StartSituation; }
    EWeather GetWeather() const override { return Weather; }
    const std::vector<std::string>& GetFloorThemeTags() const override { return FloorThemeTags; }
    bool IsShiftPropShown() const override { return IsShiftPropOn; }
    void SetStageTask(EStageTask task) override { CurrStageTask = task; }
    std::optional<int> RoundNum() const override;
    std::string RoundStepName() const override;
    std::set<std::string>& RunningSeqIDs() override { return RunningDotweenSeqIDSet; }

    // The fight's statistics and money records.
    InStageStat Stat;

    // The run's tutorial controller exists.
    static bool IsTutorialRunning();

    // The running fight stage, or nothing (FightContext::Current; the stage is its only kind).
    static StageCtrl* Current() { return static_cast<StageCtrl*>(FightContext::Current()); }
    // The current fight's grid, or nothing outside a fight.
    static Map64Ctrl* CurrentMap() {
        StageCtrl* s = Current();
        return s ? s->MapCtrl.Get() : nullptr;
    }

private:
    void FindTemplateParts();
    void ReportMissingTemplateParts() const;
    eng::Routine IEnmWaitAndUnlockTag(std::string tag, float delay);
    int chapterNo() const;
    void OpenAwardScreen();
    // The run's path map counts one more fight won or escaped.
    void CountPassedFight();

    int languageListenerId = -1;
};
