#pragma once
// The run controller over the chapters. Until the run flow lands this holds the run state, the
// chapter number, the chapter and fight configuration manager of its template and the enemies of
// the last two fights; it starts a run from a character definition and restores a saved run.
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

class NormalModeSessionData;
class NormalModeConfMGR;
class PathMapV3Ctrl;

class NormalModeCtrl : public eng::Component {
public:
    enum class EStatChapter {
        FightNormalEnterCnt = 1,
        FightNormalPassCnt = 2,
        FightEliteEnterCnt = 3,
        FightElitePassCnt = 4
    };

    int ChapterNo = 0;
    std::shared_ptr<NormalModeSessionData> SessData;
    // The configuration manager on the same object (the template "Prefabs/NormalModeCtrl").
    eng::Ref<NormalModeConfMGR> ConfMGR;
    // Enemy names of the previous fight and of the fight before it.
    std::set<std::string> AppearedEnemyLastStage;
    std::set<std::string> AppearedEnemyLastLastStage;
    // The run's path map (from the template "Prefabs/PathMapV3Ctrl"), replaced on restoring.
    eng::Ref<PathMapV3Ctrl> PathMap;

    void Awake() override;
    // Adds an enemy template name to the set of the current fight (the last stage's set once the
    // fight has started).
    void RegEnemyTemplateNameThisStage(const std::string& enemyname) { AppearedEnemyLastStage.insert(enemyname); }
    // At a fight's start: the current set becomes the previous one and a new set begins.
    void RefreshAppearedEnemySet() {
        AppearedEnemyLastLastStage = std::move(AppearedEnemyLastStage);
        AppearedEnemyLastStage.clear();
    }
    // Counters of the current chapter (STAND-IN store until the run flow keeps them per chapter).
    void AddStatChapter(EStatChapter stat, int val) { statChapter[static_cast<int>(stat)] += val; }
    int GetStatChapter(EStatChapter stat) const {
        auto it = statChapter.find(static_cast<int>(stat));
        return it == statChapter.end() ? 0 : it->second;
    }

    // Sets the run state up from the character's definition and enters chapter 1; logs and
    // does nothing for an unknown character.
    void StartNewGame(const std::string& charactorName);
    // Opens the loading panel and rebuilds the saved run one frame later. A file that can't be
    // read back (damaged, cut short, sealed for another file) is one error line and is set
    // aside; the loading panel closes either way, and without a run the title menu shows.
    void StartLoadInterrupt();
    // Every key of the run: the controller's own, the run state's and the path map's. Errors
    // propagate, each owner named through the store's owner scope.
    void SaveInterruptThings();
    // The same keys back; the path map is a new one that reads its own.
    void LoadInterruptThings();
    // STAND-IN for the fight start: hides the path map, makes the stage controller (from
    // "Prefabs/FTStageCtrl", else the bare stage objects with a plain player) as the current
    // fight, copies the stage data's settings, the start situation and the delayed things into
    // it and builds its grid. The run controller issue replaces it.
    void StartFightStage(const StageGenerator::StageGenerateData& genData, StageKinds::EStartSituation startSituation,
                         const std::vector<DelayToBornOFTInfo>& delayToBornOFTList);

    static void RegisterComponent();

private:
    std::map<int, int> statChapter;
    eng::Routine IEnmLoadInterrupt();
    // False when the file could not be read back.
    bool RestoreInterruptedRun();
};
