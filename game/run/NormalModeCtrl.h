#pragma once
// The run controller of normal mode. It starts a run with the chosen character and then each
// chapter: HP (a full heal in chapter 1 or without the ladder's regeneration, else the ladder's
// percent and the chaos option's cost, never below 1 HP), new chapter counters and enemy sets,
// the chapter's soul-orb budget and the chapter's story slides; then the tutorial (chapter 1 of
// a profile that never finished it) or the chapter's path map, built one frame later under the
// loading panel. It opens fights for the path-map nodes and brings the run back to the map, and
// it is the single entry of the interrupted-run save: its own keys, the budget, the run state,
// the path map and the used encounters, read back in the same order.
//
// The game-wide controller makes it from "Prefabs/NormalModeCtrl", sets SessData and keeps it
// for the whole run; destroying it destroys the chapter's path map.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/map/DelayToBornOFTInfo.h"
#include "game/map/StageGenerator.h"
#include "game/map/StageKinds.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/ChapterSoulOrbsProduceCtrl.h"
#include "game/run/UpgradeGod.h"

class NormalModeSessionData;
class NormalModeConfMGR;
class PathMapV3Ctrl;
class PathMapCtrl;
class MainStoryPPTCtrl;
class TutorialCtrl;

class NormalModeCtrl : public eng::Component, public GameInterruptSaveLoad::RunSaveParts {
public:
    enum class EStatChapter {
        FightNormalEnterCnt = 1,
        FightNormalPassCnt = 2,
        FightEliteEnterCnt = 3,
        FightElitePassCnt = 4,
        BeSurpriseAttackCnt = 5,
        MumateEnemyMetCnt = 6,
        RestKaoRouCnt = 7
    };

    static constexpr const char* ITRPT_SAVKEY = "ModeBase_";

    // 0 after creation, 1 to 3 in play (4 only through the developer chapter).
    int ChapterNo = 0;
    // Nodes entered past the start on the earlier step-node path map.
    int PassedStepNodeAmt = 0;
    // The current chapter's path map; spawned per chapter.
    eng::Ref<PathMapV3Ctrl> PathMapV3;
    // The earlier path map: only a run controller template could hold one, so it is usually none.
    eng::Ref<PathMapCtrl> PathMap;
    std::unique_ptr<Businessman> BusinessMan = std::make_unique<Businessman>();
    std::unique_ptr<UpgradeGod> UpgradeGodCtrl = std::make_unique<UpgradeGod>();
    // The configuration manager on the same object (the template "Prefabs/NormalModeCtrl").
    eng::Ref<NormalModeConfMGR> ConfMGR;
    std::shared_ptr<NormalModeSessionData> SessData;
    // The story slide player on the same object (added when the template lacks one).
    eng::Ref<MainStoryPPTCtrl> PPTCtrl;
    int ChestOccThisChapter = 0;
    // The chapter's soul-orb budget; new at every chapter start and on load.
    std::unique_ptr<ChapterSoulOrbsProduceCtrl> SoulOrbsProduceCtrl;
    // Exists only while the first-run tutorial runs.
    eng::Ref<TutorialCtrl> TutCtrl;
    // Enemy names of the current (between fights, the last) fight and of the fight before it.
    std::set<std::string> AppearedEnemyLastStage;
    std::set<std::string> AppearedEnemyLastLastStage;

    void Awake() override;
    // Switches movement on the earlier path map, when there is one.
    void SetEarlierPathMapCanMove(bool canMove);
    void OnDestroy() override;

    // Logs "Can not find PlayerCharactorDefine:" + the name and starts no chapter for an
    // unknown character; the title menu shows again.
    void StartNewGame(const std::string& charactorName);
    void StartNextNewChapter();
    void DealAfterPPTStory();
    // Opens the loading panel and builds the chapter's path map from the next frame on.
    void StartGenPathMap();
    // Opens the loading panel and rebuilds the saved run one frame later. A file that can't be
    // read back (damaged, cut short, sealed for another file) is one error line and is set
    // aside; the loading panel closes either way, and without a run the title menu shows.
    void StartLoadInterrupt();
    // Hides the path map, spawns the stage controller from "Prefabs/FTStageCtrl" as the current
    // fight, copies the stage data's settings, the start situation and the delayed things into
    // it and starts it.
    void StartFightStage(const StageGenerator::StageGenerateData& genData, StageKinds::EStartSituation startSituation,
                         const std::vector<DelayToBornOFTInfo>& delayToBornOFTList);
    // Ends the fight stage, switches to the path-map camera and shows the path map.
    void ReturnToPathMap();

    void RegEnemyTemplateNameThisStage(const std::string& enemyname) { AppearedEnemyLastStage.insert(enemyname); }
    // At a fight's start: the current set becomes the previous one and a new set begins.
    void RefreshAppearedEnemySet() {
        AppearedEnemyLastLastStage = std::move(AppearedEnemyLastStage);
        AppearedEnemyLastStage.clear();
    }
    // Counts 1 whatever val is (every caller passes 1).
    void AddStatChapter(EStatChapter stat, int val);
    int GetStatChapter(EStatChapter stat) const;
    bool IsCrazyMode() const { return false; }
    void ResetChestOccThisChapter() { ChestOccThisChapter = 0; }

    // The soul orbs the budget gives a normal-fight number; 0 without a budget.
    int GetSoulOrbsCanProduce(int fightCntThisChapter) const;

    // Every key of the run, in order: this controller's, the budget's, the run state's, the
    // path map's and the used encounters. Errors propagate, each owner named through the
    // store's owner scope.
    void SaveInterruptThings() override;
    // The same keys back, in the same order; the path map is a new one that reads its own.
    void LoadInterruptThings();

    static void RegisterComponent();

private:
    std::map<EStatChapter, int> statChapterDict;
    eng::Routine GenPathMap();
    eng::Routine IEnmLoadInterrupt();
    // False when the file could not be read back.
    bool RestoreInterruptedRun();
    void DestroyPathMap();
    PathMapV3Ctrl* SpawnPathMap();
};
