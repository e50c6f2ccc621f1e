/*
 * Implements the map nodes that open a panel by name, and the shared rule for nodes that can be
 * visited again. A left-open node counts the nodes passed since its first visit, and the rest site
 * turns that count into a smaller healing percent. The blacksmith keeps a count of upgrades for
 * the current visit, which a fresh entry clears and a resume keeps. Register makes both kinds
 * available to the object maker.
 */
#include "game/run/PMN_PlainNodeKinds.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// Does nothing when no canvas exists; the callers are not told.
void OpenPanel(const char* name) {
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName(name);
}
}  // namespace

// ---- a node left open ----

std::string PMN_LeftOpenNode::GetIconPath() const {
    if (visitCnt > 0) return "Sprites/PathMapV3/" + ClassName() + "_visited";
    return PathMapV3NodeData::GetIconPath();
}

std::string PMN_LeftOpenNode::GetLegendTitle() const {
    std::string title = PathMapV3NodeData::GetLegendTitle();
    // The visited mark is held back while the node is shown as unknown.
    if (visitCnt > 0 && !iconAsUnknown) title += eng::Localization::Translate("nn_visitedMark");
    return title;
}

void PMN_LeftOpenNode::OnOtherNodeFinished() {
    // Nodes finished before the first visit do not count.
    if (visitCnt > 0) ++nodePassedAfterLeave;
}

void PMN_LeftOpenNode::LeaveNodeDo() {
    PathMapV3NodeData::LeaveNodeDo();
    // Leaving counts as a passed node just while visitCnt is 1, so later visits do not add to the
    // loss by being left.
    if (visitCnt == 1) ++nodePassedAfterLeave;
}

// ---- the rest site ----

void PMN_Rest::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    OpenPanel("UIPanelRest");
}

void PMN_Rest::ResumeOpenVisit() { OpenPanel("UIPanelRest"); }

// Percent points lost per passed node; with this artifact the healing does not shrink.
int PMN_Rest::GetRegenPercentTimes() const { return PathMapRun::HasLA("la_noPriceIncrease") ? 0 : 5; }

// The floor is applied last, after the talent, the ladder and the passed nodes. With the loaded
// defaults of 30 and 10 and no talent or ladder effect, 1 passed node gives 25, 4 give 10, and 5
// still give 10 instead of 5.
int PMN_Rest::GetHPRegenPercent() const {
    int h = restoreHPPercent;
    if (PathMapRun::TalentUpgraded("talV3_restMoreHP"))
        h += TalentTreeManager::GetEffectValOfCurrLevel("talV3_restMoreHP");
    // A negative ladder sum is treated as 0, so it cannot raise the healing.
    h -= std::max(0, PathMapRun::LadderSum("dfv2_item_bonfireLessRestore"));
    h -= nodePassedAfterLeave * GetRegenPercentTimes();
    return std::max(h, leastRestoreHPPercent);
}

void PMN_Rest::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    const std::string p = GetISaveKeyPrefix();
    GameInterruptSaveLoad::Save(p + "leastRestoreHPPercent", leastRestoreHPPercent);
    GameInterruptSaveLoad::Save(p + "restoreHPPercent", restoreHPPercent);
    GameInterruptSaveLoad::Save(p + "nodePassedAfterLeave", nodePassedAfterLeave);
}

void PMN_Rest::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    const std::string p = GetISaveKeyPrefix();
    // A save from before the rest kept its percents has neither: the defaults, not 0, which
    // would heal nothing.
    leastRestoreHPPercent = GameInterruptSaveLoad::LoadIn(p + "leastRestoreHPPercent", 10, 0, 100);
    restoreHPPercent = GameInterruptSaveLoad::LoadIn(p + "restoreHPPercent", 30, 0, 100);
    // The lower bound of 0 matters: a negative count would add healing in GetHPRegenPercent.
    nodePassedAfterLeave = GameInterruptSaveLoad::LoadIn(p + "nodePassedAfterLeave", 0, 0, INT_MAX);
    // The panel sets the flag only as it closes, so a rest on the map never holds it; a save from
    // before the panel (which finished every rest) would else finish one left unrested.
    ShouldSetVisitedOnFinish = false;
}

// ---- the blacksmith ----

void PMN_Blacksmith::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    // Cleared on a fresh entry only. ResumeOpenVisit opens the panel without this, so the count
    // read by LoadOpenVisit still holds in a resumed visit.
    upgradesInOpenVisit = 0;
    OpenPanel("UIPanelBlacksmith");
}

void PMN_Blacksmith::ResumeOpenVisit() { OpenPanel("UIPanelBlacksmith"); }

void PMN_Blacksmith::SaveOpenVisit() {
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "upgradesInOpenVisit", upgradesInOpenVisit);
}

void PMN_Blacksmith::LoadOpenVisit() {
    upgradesInOpenVisit = GameInterruptSaveLoad::LoadIn(GetISaveKeyPrefix() + "upgradesInOpenVisit", 0, 0, 1000);
}

void PMN_Blacksmith::LeaveNodeDo() {
    if (GameProfileData* profile = PathMapRun::Profile()) {
        profile->AddLeaveLilyTimes();
        // A profile without statistics counts as having no passes.
        const int passed = profile->ProfileStat ? profile->ProfileStat->GetChapterPassCnt(3) : 0;
        const int read = profile->GetGuidanceReadTimes();
        const int leaves = profile->GetLeaveLilyTimes();
        eng::Log::Info("PMN_Blacksmith" + std::to_string(passed));
        eng::Log::Info("PMN_Blacksmith" + std::to_string(read));
        eng::Log::Info("PMN_Blacksmith" + std::to_string(leaves));
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        // The leave was added before the count was read, so 2 includes this one. The tip needs
        // exactly that count, no pass and no guidance read; a third leave does not bring it up.
        if (passed == 0 && read == 0 && leaves == 2 && canvas && canvas->AlertMgr)
            canvas->AlertMgr->ShowAlertWithConfirm(eng::Localization::Translate("tipsOfLilyIsValid"), nullptr, 0.1f);
    }
    // Runs with or without a profile, since the node has to be left either way.
    PathMapV3NodeData::LeaveNodeDo();
}

void PMN_PlainNodeKinds::Register() {
    ObjectMaker::Register<PathMapV3NodeData, PMN_Rest>(kRest);
    ObjectMaker::Register<PathMapV3NodeData, PMN_Blacksmith>(kBlacksmith);
}
