#pragma once
// The earlier path map drawn and walked: one display per step node laid out by phase and frame,
// a line per link, a marker walking from node to node, the map area scrolling sideways. It is
// the run's PathMapCtrl (the movement switch and the node stood on) with the view added; no
// run makes one, so only tests and a template reach it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/legacy/PathMapGenRecords.h"
#include "game/run/PathMapCtrl.h"

namespace eng {
class Material;
class SpriteRenderer;
}  // namespace eng

class PathMapNodeDisp : public eng::Component {
public:
    enum class EState { NotArrived = 0, CanEnter = 1, OnNode = 2, HasPassed = 3 };

    eng::Ref<eng::SpriteRenderer> SR_ContentIcon, SR_Pos;
    int StepPhaseNo = 0;
    std::vector<PathMapNodeDisp*> LinkNextList;
    std::shared_ptr<StepNode> Data;
    float IconUpDuration = 0.3f, IconUpScale = 4, IconUpY = 1;
    float IconCanEnterScaleTo = 1.25f, IconCanEnterScaleDuration = 0.3f;
    std::shared_ptr<eng::Material> SpriteDefaultMat, SpriteGrayMat;
    float iconYInit = 0;
    EState State = EState::NotArrived;
    eng::Ref<eng::Tween> canEnterTweener;
    // The sprite path RefreshDisp loaded.
    std::string IconPath;

    void SetData(std::shared_ptr<StepNode> node, int phaseNo);
    void RefreshDisp();
    void SetState(EState state);
    void FlagTipUp(float delay);
    void FlagTipDown();
    // A press on the display: a move when it can be entered.
    void OnPressed();

private:
    void StopPulse();
    void SetMaterials(const std::shared_ptr<eng::Material>& mat);
    eng::GameObject* Icon() const;
};

class PathMapCtrlView : public PathMapCtrl {
public:
    PathMapCtrlView() { canOpMove = true; }

    eng::Ref<PathMapNodeDisp> CurrNodeDisp;
    std::vector<PathMapNodeDisp*> NodesList;
    int PassedFightCnt = 0;
    eng::Ref<eng::GameObject> MapAreaTransform, PlayerOnMap, LineParent, NodeParent;
    // Template objects: a node display (its position is the layout origin) and a line.
    eng::Ref<PathMapNodeDisp> NodeDispTemplate;
    eng::Ref<eng::SpriteRenderer> LineSRTemplate;
    float PlayerMoveSpd = 1, PhaseDistance = 1, FrameDistance = 0.7f, MouseScrollSensitivity = 10;
    float ScrollEndOffset = -5, ScrollPlayerFocusX = -2;
    float scrollXLimit = 0;
    eng::Ref<PathMapNodeDisp> checkToGo;
    // The drawn map's phases; the displays' nodes belong to them.
    std::shared_ptr<StepPhaseList> Phases;

    bool CanOpMove() const { return canOpMove; }
    // Builds and draws the current chapter's map from its settings object.
    void GenMapForCurrChapter();
    // Draws a map built from these settings.
    void GenMapFromConf(const PathMapChapterGenConf& conf);
    void PlayerGoHere(PathMapNodeDisp* toGo);
    void WalkToNext();
    void RefreshAllNodeState();
    PathMapNodeDisp* FindNodeDispWithThisData(const StepNode* nodeData) const;

    void OnEnable() override;
    void Update() override;

private:
    void EnsureParts();
    void Arrive();
};

void RegisterPathMapViewComponents();
