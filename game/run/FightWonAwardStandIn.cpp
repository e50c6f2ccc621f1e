/*
 * Takes a won fight straight to what follows: LeaveAwards chooses between the next chapter and the
 * path map, and only the path-map way goes on to LeaveCurrentNode.
 */
#include "game/run/FightWonAwardStandIn.h"

#include "engine/core/Log.h"
#include "game/core/GamePlayCtrl.h"
#include "game/map/StageGenHooks.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/run/PathMapV3NodeData.h"

void FightWonAwardStandIn::LeaveAwards(StageKinds::EStageType stageType) {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    if (!run) {
        eng::Log::Warning("the awards of a won fight were left without a run");
        return;
    }
    // A boss in chapter 3 fails this test, so that win takes the path-map way like an ordinary
    // fight.
    if (stageType == StageKinds::EStageType::Boss && run->ChapterNo < 3) {
        if (GamePlayCtrl* gpc = GamePlayCtrl::Existing()) gpc->EndFightStage();
        run->StartNextNewChapter();
        return;
    }
    run->ReturnToPathMap();
    LeaveCurrentNode(run);
}

void FightWonAwardStandIn::LeaveCurrentNode(NormalModeCtrl* run) {
    PathMapV3Node* node = run && run->PathMapV3 ? run->PathMapV3->GetCurrVisitingNode() : nullptr;
    if (node && node->Data) node->Data->LeaveNodeDo();
}
