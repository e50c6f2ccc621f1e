#pragma once
// The chapter's path map while the player walks it between fights. It turns the generator's
// node matrix into one node view per cell and one link view per connection, lets every node
// kind generate its contents one cell a frame, marks some nodes with the unknown icon, then
// visits the start node and saves the run. While shown it decides which nodes may be entered
// (only revealed neighbours of finished nodes), runs a tapped node, reveals the neighbours of a
// finished node, tells every other node that one more was finished, counts the entries per
// node kind and writes and reads its part of the interrupted run under "PathMap_".
//
// Made from "Prefabs/PathMapV3Ctrl" by the run controller for each chapter; the node and link
// templates, the parents and the layout are children of that object (made plainly when the
// template lacks them). canOpMove is false while the map is built, while a node runs and while
// a screen or a dialogue over the map is shown; hover and click do nothing then. A tip that
// says why a tap did nothing (too far, the boss locked) does not lock the map.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/Crdnt.h"
#include "game/run/PathMapV3Generator.h"

class PathMapV3Node;
class PathMapV3Link;
class PathMapV3TouchInputMgr;
class PathMapV3NodeData;
class GameWorldGridLayout;
namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class PathMapV3Ctrl : public eng::Component {
public:
    static constexpr const char* ITRPT_SAVKEY = "PathMap_";
    // The matrix sizes a saved map may have.
    static constexpr int kMaxSavedColumns = 11;
    static constexpr int kMaxSavedRows = 4;

    struct InterruptPMNodeData {
        ::Crdnt Crdnt;
        bool IsValid = false;
        bool IsVisible = false;
        bool HasVisited = false;
        bool CanVisit = false;
        std::vector<::Crdnt> LinkCrdntList;
        std::string DataPMNClass;
    };

    eng::Ref<eng::SpriteRenderer> MapBgSR;
    eng::Ref<eng::TextMesh> TxtChapterTitle;
    eng::Ref<PathMapV3Node> NodeTemplate;
    eng::Ref<PathMapV3Link> LinkTemplate;
    eng::Ref<eng::GameObject> NodeParent;
    eng::Ref<GameWorldGridLayout> NodeLayout;
    eng::Ref<eng::GameObject> LinkParent;
    // One child per chapter-three boss fight configuration, named like it; at most one is shown.
    eng::Ref<eng::GameObject> GOChapter3BossPreview;
    eng::Ref<PathMapV3TouchInputMgr> TouchInputMgr;
    int PassedFightCnt = 0;
    // [x][y]: xlen columns of ylen rows.
    std::vector<std::vector<eng::Ref<PathMapV3Node>>> NodeMatrix;
    Crdnt startCrdnt{0, 0};
    Crdnt bossCrdnt{0, 0};
    Crdnt currVisitCrdnt{0, 0};
    // Entries per node class, in the order first entered.
    std::vector<std::pair<std::string, int>> NodeEnterCntDict;

    bool CanOpMove() const { return canOpMove; }
    bool CanMove() const { return canOpMove; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GenMapObjectByData(const PathMapV3Generator::NodeMatrix& nodeMatrix);
    void DealOnMapGenFinish();
    void VisitNode(Crdnt crdnt);
    void OnNodeVisitFinish();
    // A node that was entered but took the player in no further (a locked boss, a fight that
    // could not be built): its visit is over without finishing it.
    void EndVisitWithoutFinish() {
        visitOpen = false;
        pendingCrdnt.reset();
    }
    // Between a node's entry and its finish no other node is entered: the path-map HUD allows
    // moves again as soon as the map shows, while a fight's node finishes only after the
    // transition circle has opened.
    bool IsVisitOpen() const { return visitOpen; }
    void OnNodeHoverEnter(PathMapV3Node& node);
    void OnNodeHoverExit(PathMapV3Node& node);
    void OnNodeHoverExitAll();
    void OnNodeClick(PathMapV3Node& node);
    void SetCanMove(bool canMove);
    // Opens the first-run difficulty choice (after "TutorialFinish").
    void ShowFirstRunDifficultyChoose();
    void AddStat(const std::string& pmnClassName);
    int GetStat(const std::string& pmnClassName) const;
    int XLen() const { return static_cast<int>(NodeMatrix.size()); }
    int YLen() const { return NodeMatrix.empty() ? 0 : static_cast<int>(NodeMatrix.front().size()); }
    // Null outside the matrix.
    PathMapV3Node* GetNode(Crdnt c) const;
    PathMapV3Node* GetStartNode() const;
    PathMapV3Node* GetCurrVisitingNode() const;
    int GetCurrFightDifficulty() const;
    std::vector<PathMapV3Node*> GetAllValidNodesList() const;
    int GetMinDistanceFromStartOfOpenedFightNode() const;
    // The cells of the fight, elite and boss nodes, row by row.
    std::vector<Crdnt> GetFightNodeCrdnts() const;
    void RefreshBGImage();
    // With the run's ladder at 1 or more and a dark-mage kill by this character in the profile,
    // the chapter-three boss is chosen once for the run (kept in its Chapter3BossPreview) and
    // its child shown; otherwise the preview stays hidden.
    void RefreshChapter3BossPreview();
    // Shows the boss the run has already chosen, choosing none.
    void RefreshChapter3BossPreviewOnEnabled();
    void RefreshOnLanguageChanged();

    // Every key of the map and its nodes; while the current node's fight runs, its stage too
    // ("FTGenParams", "FTGenData"), so a full save inside a fight keeps it; while a visit that
    // resumes is open, its cell ("PathMap_openVisit") and the visit's own values.
    void SaveInterruptThings();
    // A saved size outside 1..11 columns by 1..4 rows throws, as a damaged file does; no saved
    // size at all gives an empty map. A saved open visit is opened again a frame later, the map
    // taking no moves meanwhile.
    void LoadInterruptThings();
    void SaveNodeInterrupt(PathMapV3Node& node);

    // The run's path map; null outside a run.
    static PathMapV3Ctrl* Current();
    static void RegisterComponents();

private:
    bool canOpMove = true;
    bool visitOpen = false;
    int languageListener = -1;
    eng::RoutineHandle genRoutine;

    void EnsureParts();
    void ClearNodesAndLinks();
    PathMapV3Node* NewNodeView(const PathMapV3Generator::NodeEntityData& entity);
    PathMapV3Link* NewLink();
    void SetUnknownIcons(const std::vector<PathMapV3NodeData*>& candidates);
    void LayoutAndWire();
    // Hides the preview, then shows the child of the run's chosen boss, if any.
    void ShowChosenChapter3Boss(const char* logLine);
    eng::Routine GenAllNodeData();
    // A node tapped while another node's visit was still open.
    std::optional<Crdnt> pendingCrdnt;
    eng::Routine VisitPendingNextFrame();
    eng::Routine ResumeOpenVisitNextFrame();
    void ShowTip(const std::string& text, float stay);
};

// The saved record of one cell, read and written by the field reader.
void from_json(const nlohmann::json& j, PathMapV3Ctrl::InterruptPMNodeData& c);
void to_json(nlohmann::json& j, const PathMapV3Ctrl::InterruptPMNodeData& c);
