/*
 * Carries the behaviour that the path-map node kinds share and ties their class names to types.
 * Entering a node updates the run's statistics and the node's own visit count; leaving hands
 * control to the map controller, which is reached through the view in BelongTo. Saving and loading
 * go through the same keys, whose prefix is built from the cell, so Crdnt must be set before
 * either of them runs. RegisterKinds fills the by-name factory and has to run before a node is
 * made by name, while IsNodeKind only compares a name with a fixed list.
 */
#include "game/run/PathMapV3NodeData.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_EncounterKinds.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PMN_Legacy.h"
#include "game/run/PMN_LgdArtifactChest.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/run/PMN_StoreKinds.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"

namespace {
std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The thirteen kinds; a saved class name must be one of them.
const char* const kKinds[] = {"PMN_Start",
                              "PMN_Empty",
                              "PMN_Fight",
                              "PMN_Elite",
                              "PMN_Boss",
                              "PMN_CardStore",
                              "PMN_LgdArtifactStore",
                              "PMN_Rest",
                              "PMN_Blacksmith",
                              "PMN_LgdArtifactChest",
                              "PMN_MoneyChest",
                              "PMN_Event",
                              "PMN_Legacy"};
}  // namespace

// The + binds tighter than the ?:, so the class name is joined to the known path only: PMN_Fight
// gives "Sprites/PathMapV3/PMN_Fight".
std::string PathMapV3NodeData::GetIconPath() const {
    return iconAsUnknown ? "Sprites/PathMapV3/Unknown" : "Sprites/PathMapV3/" + ClassName();
}

std::string PathMapV3NodeData::GetTitle() const {
    return eng::Localization::Translate(iconAsUnknown ? "nn_Unknown" : "nn_" + ClassName());
}

void PathMapV3NodeData::EnterNodeDo() {
    eng::Log::Info("进入节点 " + ClassName() + " " + CellText(Crdnt));
    GameSessionData* sess = PathMapRun::Session();
    if (sess) ++sess->InSessStat.EnteredPathMapNodeCnt;
    if (PathMapV3Ctrl* map = Map()) map->AddStat(ClassName());
    // The increment happens even without a run, and the test sees the old value. Only the first
    // entry (0 becoming 1) goes on to the chapter's list, so a node entered twice is listed once
    // but counted twice above.
    if (visitCnt++ != 0 || !sess) return;
    switch (Chapter()) {
    case 1: sess->InSessStat.Chap1PMNList.push_back(ClassName()); break;
    case 2: sess->InSessStat.Chap2PMNList.push_back(ClassName()); break;
    case 3: sess->InSessStat.Chap3PMNList.push_back(ClassName()); break;
    case 4: sess->InSessStat.Chap4PMNList.push_back(ClassName()); break;
    default: break;
    }
}

void PathMapV3NodeData::LeaveNodeDo() {
    eng::Log::Info("结束节点 " + ClassName() + " " + CellText(Crdnt));
    if (PathMapV3Ctrl* map = Map()) map->OnNodeVisitFinish();
}

void PathMapV3NodeData::SaveInterruptThings() {
    const std::string p = GetISaveKeyPrefix();
    GameInterruptSaveLoad::Save(p + "DistanceFromStart", DistanceFromStart);
    GameInterruptSaveLoad::Save(p + "ShouldSetVisitedOnFinish", ShouldSetVisitedOnFinish);
    GameInterruptSaveLoad::Save(p + "visitCnt", visitCnt);
    GameInterruptSaveLoad::Save(p + "iconAsUnknown", iconAsUnknown);
}

// Each fallback equals the member's initial value, so a key that was not stored leaves the node as
// if newly made. iconAsUnknown is set directly, without the CanSetIconAsUnknown check of its
// setter.
void PathMapV3NodeData::LoadInterruptThings() {
    const std::string p = GetISaveKeyPrefix();
    DistanceFromStart = GameInterruptSaveLoad::Load(p + "DistanceFromStart", 0);
    ShouldSetVisitedOnFinish = GameInterruptSaveLoad::Load(p + "ShouldSetVisitedOnFinish", true);
    visitCnt = GameInterruptSaveLoad::Load(p + "visitCnt", 0);
    iconAsUnknown = GameInterruptSaveLoad::Load(p + "iconAsUnknown", false);
}

// Cell (3, 5) gives "PMN_3_5_". The underscore between the numbers keeps cells such as (1, 12) and
// (11, 2) from sharing keys.
std::string PathMapV3NodeData::GetISaveKeyPrefix() const {
    return "PMN_" + std::to_string(Crdnt.x) + "_" + std::to_string(Crdnt.y) + "_";
}

PathMapV3Ctrl* PathMapV3NodeData::Map() const {
    PathMapV3Node* view = BelongTo.Get();
    return view ? view->Map.Get() : nullptr;
}

int PathMapV3NodeData::Chapter() { return PathMapRun::Chapter(); }

bool PathMapV3NodeData::IsNodeKind(const std::string& className) {
    for (const char* k : kKinds)
        if (className == k) return true;
    return false;
}

// Five kinds are bound here and the others by their own groups. A new kind needs both a
// registration and an entry in kKinds, or IsNodeKind refuses its name.
void PathMapV3NodeData::RegisterKinds() {
    ObjectMaker::Register<PathMapV3NodeData, PMN_Start>("PMN_Start");
    ObjectMaker::Register<PathMapV3NodeData, PMN_Empty>("PMN_Empty");
    ObjectMaker::Register<PathMapV3NodeData, PMN_Fight>("PMN_Fight");
    ObjectMaker::Register<PathMapV3NodeData, PMN_Elite>("PMN_Elite");
    ObjectMaker::Register<PathMapV3NodeData, PMN_Boss>("PMN_Boss");
    PMN_PlainNodeKinds::Register();
    PMN_LgdArtifactChest::Register();
    PMN_Legacy::Register();
    PMN_StoreKinds::Register();
    PMN_EncounterKinds::Register();
}

void PMN_Start::EnterNodeDo() {
    // The base call comes first so that the entry is logged and counted before the map is told
    // that the visit is over.
    PathMapV3NodeData::EnterNodeDo();
    LeaveNodeDo();
}
