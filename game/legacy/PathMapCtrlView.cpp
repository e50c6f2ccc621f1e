/*
 * Turns a generated list of phases into displays, links and a marker, then lets the player walk it
 * one link at a time. A press goes from Update to the display, back to PlayerGoHere, and on
 * through an optional scroll, WalkToNext and Arrive, each step started by the end of the one
 * before. canOpMove is off for that whole chain, which keeps a second walk or a wheel scroll from
 * starting. checkToGo carries the target between the steps, and CurrNodeDisp changes only on
 * arrival.
 */
#include "game/legacy/PathMapCtrlView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/legacy/PathMapGenerator.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/UIOnPathMap.h"

namespace {
constexpr float kRadToDeg = 57.29578f;

float Uniform(float lo, float hi) { return eng::Random::Range(lo, hi); }

eng::SpriteRenderer* MakeSprite(const std::string& name, eng::GameObject* parent) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::SpriteRenderer>();
}
}  // namespace

// ---- a node's display ----

eng::GameObject* PathMapNodeDisp::Icon() const { return SR_ContentIcon ? SR_ContentIcon->gameObject() : nullptr; }

// Needs SR_ContentIcon set beforehand: the icon's height at this moment becomes the rest height
// that raising and lowering use, and without an icon it stays 0.
void PathMapNodeDisp::SetData(std::shared_ptr<StepNode> node, int phaseNo) {
    Data = std::move(node);
    StepPhaseNo = phaseNo;
    if (eng::GameObject* icon = Icon()) iconYInit = icon->transform().localPosition().y;
}

void PathMapNodeDisp::RefreshDisp() {
    std::string name;
    if (Data) name = Data->IsUnknown ? "Node_Unknown" : Data->GetIconName();
    IconPath = "Sprites/PathMap/" + name;
    if (SR_ContentIcon) SR_ContentIcon->SetSprite(IconPath);
}

void PathMapNodeDisp::StopPulse() {
    if (eng::Tween* t = canEnterTweener.Get()) t->Kill();
    canEnterTweener = nullptr;
}

void PathMapNodeDisp::SetMaterials(const std::shared_ptr<eng::Material>& mat) {
    if (SR_ContentIcon) SR_ContentIcon->material = mat;
    if (SR_Pos) SR_Pos->material = mat;
}

// Each state sets material, pulse and scale. OnNode alone leaves the scale untouched, so an icon
// raised by FlagTipUp stays large while the player stands there.
void PathMapNodeDisp::SetState(EState state) {
    State = state;
    eng::GameObject* icon = Icon();
    switch (state) {
        case EState::NotArrived:
            SetMaterials(SpriteDefaultMat);
            StopPulse();
            if (icon) icon->transform().SetLocalScale({1, 1});
            break;
        case EState::CanEnter:
            SetMaterials(SpriteDefaultMat);
            // The pulse loops without end, so an earlier one is killed first; two on one icon
            // would both drive its scale.
            StopPulse();
            if (icon)
                canEnterTweener = eng::Tweens::DOScale(icon, IconCanEnterScaleTo, IconCanEnterScaleDuration)
                                      ->SetLoops(-1, eng::LoopType::Yoyo);
            break;
        case EState::OnNode:
            SetMaterials(SpriteDefaultMat);
            StopPulse();
            break;
        case EState::HasPassed:
            SetMaterials(SpriteGrayMat);
            if (icon) icon->transform().SetLocalScale({1, 1});
            StopPulse();
            FlagTipDown();
            break;
    }
}

// Raises the icon to IconUpY above its rest height and enlarges it, one step up in sorting order
// so that it draws over its neighbours. A negative delay counts as none.
void PathMapNodeDisp::FlagTipUp(float delay) {
    eng::GameObject* icon = Icon();
    if (!icon) return;
    // Kills the pulse along with everything else on the icon, so the stored reference is cleared
    // too. The target height is reckoned from iconYInit, not from the current height, so an
    // interrupted move adds no drift.
    eng::Tweens::Kill(icon);
    canEnterTweener = nullptr;
    icon->transform().SetLocalScale({1, 1});
    const float wait = std::max(delay, 0.0f);
    eng::Tweens::DOLocalMoveY(icon, iconYInit + IconUpY, IconUpDuration)->SetDelay(wait);
    eng::Tweens::DOScale(icon, eng::Vec2{IconUpScale, IconUpScale}, IconUpDuration)->SetDelay(wait);
    SR_ContentIcon->SetSortingOrder(SR_ContentIcon->sortingOrder() + 1);
}

void PathMapNodeDisp::FlagTipDown() {
    eng::GameObject* icon = Icon();
    // Scale tells whether the icon is up: at 1.01 or less it counts as down already, and neither
    // its height nor its sorting order is touched.
    if (!icon || icon->transform().localScale().x <= 1.01f) return;
    eng::Tweens::Kill(icon);
    canEnterTweener = nullptr;
    eng::Tweens::DOLocalMoveY(icon, iconYInit, IconUpDuration);
    eng::Tweens::DOScale(icon, eng::Vec2{1, 1}, IconUpDuration);
    SR_ContentIcon->SetSortingOrder(SR_ContentIcon->sortingOrder() - 1);
}

void PathMapNodeDisp::OnPressed() {
    if (State != EState::CanEnter) return;
    // The display holds no pointer to its view, so it climbs its parents to the nearest one; with
    // none above, the press does nothing.
    for (eng::GameObject* go = gameObject()->parent(); go; go = go->parent())
        if (auto* view = go->GetComponent<PathMapCtrlView>()) {
            view->PlayerGoHere(this);
            return;
        }
}

// ---- the view ----

void PathMapCtrlView::OnEnable() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (UIOnPathMap* layer = canvas ? canvas->OnPathMap.Get() : nullptr) layer->gameObject()->SetActive(true);
}

// Makes just the parts not already assigned. MapArea comes first because the others become its
// children and scroll with it.
void PathMapCtrlView::EnsureParts() {
    eng::GameObject* root = gameObject();
    if (!MapAreaTransform) MapAreaTransform = eng::GameObject::Create("MapArea", root);
    if (!NodeParent) NodeParent = eng::GameObject::Create("Nodes", MapAreaTransform.Get());
    if (!LineParent) LineParent = eng::GameObject::Create("Lines", MapAreaTransform.Get());
    if (!PlayerOnMap) PlayerOnMap = eng::GameObject::Create("PlayerOnMap", MapAreaTransform.Get());
}

void PathMapCtrlView::GenMapForCurrChapter() {
    NormalModeCtrl* run = PathMapRun::Run();
    NormalModeConfMGR* mgr = run ? run->ConfMGR.Get() : nullptr;
    PathMapChapterGenConfGO* conf = mgr ? mgr->GetChapterMapGenConfGO(run->ChapterNo) : nullptr;
    if (!conf) {
        eng::Log::Error("[PathMapCtrl] no path-map settings for the current chapter; no map drawn");
        return;
    }
    GenMapFromConf(conf->Conf);
}

// Works in two passes: all displays are made before any link is drawn, since a link is resolved by
// searching NodesList for the target's display. The marker, the states and the scroll limit
// follow, as they need the finished list.
void PathMapCtrlView::GenMapFromConf(const PathMapChapterGenConf& conf) {
    EnsureParts();
    if (LineSRTemplate) LineSRTemplate->gameObject()->SetActive(false);
    if (NodeDispTemplate) NodeDispTemplate->gameObject()->SetActive(false);
    const std::vector<PathMapNodeGenDef>* rules = conf.NodeGenDefList ? &*conf.NodeGenDefList : nullptr;
    Phases = std::make_shared<StepPhaseList>(
        PathMapGenerator::GenPathMap(conf.PathMapGenConf, rules, conf.NodeSetUnknownConf));
    const StepPhaseList& phases = *Phases;
    eng::Log::Info("Phase total count = " + std::to_string(phases.size()));
    const eng::Vec2 origin = NodeDispTemplate ? NodeDispTemplate->gameObject()->transform().position() : eng::Vec2{};
    const PathMapNodeDisp* look = NodeDispTemplate.Get();
    for (size_t a = 0; a < phases.size(); ++a) {
        const int frames = static_cast<int>(phases[a]->FrameList.size());
        eng::Log::Info("Phase " + std::to_string(a) + " total frame count = " + std::to_string(frames));
        for (int f = 0; f < frames; ++f)
            for (auto& node : phases[a]->FrameList[f]->NodeList) {
                eng::GameObject* go = eng::GameObject::Create("NodeDisp", NodeParent.Get());
                auto* disp = go->AddComponent<PathMapNodeDisp>();
                if (look) {
                    disp->IconUpDuration = look->IconUpDuration;
                    disp->IconUpScale = look->IconUpScale;
                    disp->IconUpY = look->IconUpY;
                    disp->IconCanEnterScaleTo = look->IconCanEnterScaleTo;
                    disp->IconCanEnterScaleDuration = look->IconCanEnterScaleDuration;
                    disp->SpriteDefaultMat = look->SpriteDefaultMat;
                    disp->SpriteGrayMat = look->SpriteGrayMat;
                }
                disp->SR_Pos = MakeSprite("Pos", go);
                disp->SR_ContentIcon = MakeSprite("Icon", go);
                go->AddComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
                // Comes after the icon is made, so that SetData can record its rest height.
                disp->SetData(node, static_cast<int>(a));
                // Phases run left to right with a jitter of a quarter of PhaseDistance either way.
                // At distance 1, phase 2 lands between 1.75 and 2.25 right of the origin, so
                // neighbouring phases never overlap.
                const float x = origin.x + PhaseDistance * static_cast<float>(a) +
                                Uniform(-0.25f * PhaseDistance, 0.25f * PhaseDistance);
                // The divisor sets the vertical jitter, smaller as frames increase and almost nil
                // at five. With three frames and FrameDistance 0.7, rows sit at -0.7, 0 and 0.7
                // around the origin, each shifted by at most 0.7 / 5 = 0.14; with five frames the
                // shift is at most 0.007.
                const float d = frames == 5 ? 100.0f : static_cast<float>(frames + 2);
                const float y = origin.y + (static_cast<float>(f) - static_cast<float>(frames - 1) * 0.5f) * FrameDistance +
                                Uniform(-FrameDistance / d, FrameDistance / d);
                go->transform().SetPosition({x, y});
                go->SetActive(true);
                disp->RefreshDisp();
                NodesList.push_back(disp);
            }
    }
    for (size_t j = 0; j < NodesList.size(); ++j) {
        PathMapNodeDisp* disp = NodesList[j];
        for (size_t i = 0; i < disp->Data->LinkNextList.size(); ++i) {
            PathMapNodeDisp* next = FindNodeDispWithThisData(disp->Data->LinkNextList[i]);
            // A link without a display is logged and left out, so it is neither drawn nor
            // walkable.
            if (!next) {
                eng::Log::Error("找不到下一个此数据的节点：i=" + std::to_string(j) + ", n=" + std::to_string(i));
                continue;
            }
            disp->LinkNextList.push_back(next);
            eng::SpriteRenderer* line = MakeSprite("Line", LineParent.Get());
            if (LineSRTemplate) line->sprite = LineSRTemplate->sprite;
            const eng::Vec2 from = disp->gameObject()->transform().position(), to = next->gameObject()->transform().position();
            const float length = (to - from).Length();
            const float height = LineSRTemplate ? LineSRTemplate->gameObject()->transform().localScale().y : 1.0f;
            line->gameObject()->transform().SetPosition(from);
            // The length goes into the x scale, so a sprite one unit wide with its pivot at the
            // left end reaches exactly from node to node.
            line->gameObject()->transform().SetLocalScale({length, height});
            // Asin gives radians between -90 and 90 degrees, which suits links running rightwards.
            // A rise of 4 over a length of 5 turns the line by about 53 degrees; zero length skips
            // the division.
            line->gameObject()->transform().SetLocalRotation(length > 0 ? std::asin((to.y - from.y) / length) * kRadToDeg : 0);
        }
    }
    if (!NodesList.empty()) {
        PathMapNodeDisp* first = NodesList.front();
        PlayerOnMap->transform().SetPosition(first->gameObject()->transform().position());
        // Raised before RefreshAllNodeState, which marks this node OnNode and so keeps its scale.
        first->FlagTipUp(0);
        CurrNodeDisp = first;
        CurrNode = first->Data;
        RefreshAllNodeState();
        // The last display belongs to the last phase that has nodes. With it at x 15 and an offset
        // of -5, the limit is 10 and the map area moves between -10 and 0.
        scrollXLimit = NodesList.back()->gameObject()->transform().position().x + ScrollEndOffset;
    }
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (UIPanel* loading = canvas ? canvas->PanelLoading.Get() : nullptr) loading->ClosePanel();
}

PathMapNodeDisp* PathMapCtrlView::FindNodeDispWithThisData(const StepNode* nodeData) const {
    // Matches by address, not by content, so two nodes with equal data stay distinct.
    for (PathMapNodeDisp* d : NodesList)
        if (d->Data.get() == nodeData) return d;
    return nullptr;
}

void PathMapCtrlView::RefreshAllNodeState() {
    PathMapNodeDisp* curr = CurrNodeDisp.Get();
    if (!curr) return;
    for (PathMapNodeDisp* d : NodesList) {
        if (d == curr) d->SetState(PathMapNodeDisp::EState::OnNode);
        else if (d->StepPhaseNo < curr->StepPhaseNo) d->SetState(PathMapNodeDisp::EState::HasPassed);
        else d->SetState(PathMapNodeDisp::EState::NotArrived);
    }
    // Has to follow the loop, which has just marked these nodes NotArrived or HasPassed. That
    // reset also puts their scale back to 1, so the pulse starts from there.
    for (PathMapNodeDisp* d : curr->LinkNextList) d->SetState(PathMapNodeDisp::EState::CanEnter);
}

void PathMapCtrlView::PlayerGoHere(PathMapNodeDisp* toGo) {
    if (!canOpMove) return;
    canOpMove = false;
    PathMapNodeDisp* curr = CurrNodeDisp.Get();
    // Only a node linked from the current one is accepted. A refusal must turn movement back on,
    // or the map would stay locked.
    if (!curr || std::find(curr->LinkNextList.begin(), curr->LinkNextList.end(), toGo) == curr->LinkNextList.end()) {
        canOpMove = true;
        return;
    }
    checkToGo = toGo;
    eng::GameObject* area = MapAreaTransform.Get();
    const float areaX = area->transform().localPosition().x;
    // Shifts the area so that the marker comes to ScrollPlayerFocusX. With the area at 0, the
    // marker at x 3 and a focus of -2, the target is -5, and an unscaled map brings the marker to
    // -2. The clamp stops it at either end of the map.
    const float target = std::clamp(areaX + ScrollPlayerFocusX - PlayerOnMap->transform().position().x, -scrollXLimit, 0.0f);
    // A shift of 1 or less is skipped and the walk starts at once. Otherwise it waits for the
    // scroll, because the walk's end point is read as a world position and would be wrong while
    // the area still moves.
    if (std::abs(target - areaX) > 1) eng::Tweens::DOLocalMoveX(area, target, 0.3f)->OnComplete([this] { WalkToNext(); });
    else WalkToNext();
}

void PathMapCtrlView::WalkToNext() {
    PathMapNodeDisp* to = checkToGo.Get();
    PathMapNodeDisp* curr = CurrNodeDisp.Get();
    if (!to || !curr) {
        canOpMove = true;
        return;
    }
    const float duration = (to->gameObject()->transform().position() - curr->gameObject()->transform().position()).Length() / PlayerMoveSpd;
    eng::Tweens::DOMove(PlayerOnMap.Get(), to->gameObject()->transform().position(), duration)
        ->SetEase(eng::Ease::Linear)
        ->OnComplete([this] { Arrive(); });
    // Times the raise to finish 0.2 s before the marker arrives. A walk of 2 s with a 0.3 s raise
    // waits 1.5 s and is done at 1.8 s; on very short walks FlagTipUp starts it at once.
    to->FlagTipUp(duration - curr->IconUpDuration - 0.2f);
    // Must precede the states below: HasPassed sets the scale to 1, after which FlagTipDown would
    // take the icon as down and leave it at its raised height and sorting order.
    curr->FlagTipDown();
    for (PathMapNodeDisp* d : NodesList)
        d->SetState(d->StepPhaseNo > curr->StepPhaseNo ? PathMapNodeDisp::EState::NotArrived
                                                       : PathMapNodeDisp::EState::HasPassed);
}

void PathMapCtrlView::Arrive() {
    // Set before EnterNodeDo, so a node that turns movement off on entry is not overruled here.
    canOpMove = true;
    PathMapNodeDisp* to = checkToGo.Get();
    if (!to) return;
    CurrNodeDisp = to;
    CurrNode = to->Data;
    to->Data->IsUnknown = false;  // the icon keeps the picture it was drawn with
    to->Data->EnterNodeDo();
    RefreshAllNodeState();
    // Nodes of phase 0 do not count as passed steps, and without a run nothing is counted.
    if (to->Data->PhaseNo > 0)
        if (NormalModeCtrl* run = PathMapRun::Run()) ++run->PassedStepNodeAmt;
}

void PathMapCtrlView::Update() {
    // Covers scrolling as well as presses, since a wheel turn during PlayerGoHere would fight its
    // scroll tween.
    if (!canOpMove) return;
    if (eng::GameObject* area = MapAreaTransform.Get()) {
        const float wheel = eng::Input::mouseScrollDelta().y;
        if (wheel != 0) {
            // Sensitivity 10 turns a wheel delta of 0.1 into a shift of 1 to the left, held within
            // the same bounds as the automatic scroll.
            float x = area->transform().localPosition().x - wheel * MouseScrollSensitivity;
            x = std::clamp(x, -scrollXLimit, 0.0f);
            area->transform().SetLocalPosition({x, area->transform().localPosition().y});
        }
    }
    if (!eng::Input::GetMouseButtonDown(0)) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec2 screen = eng::Input::mousePosition();
    const eng::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The collider sits on the display's own object and the icon is a child, so the area that can
    // be pressed keeps its size while the icon pulses or is raised.
    if (eng::Collider2D* hit = eng::Physics2D::OverlapPoint({w.x, w.y}))
        if (auto* disp = hit->gameObject()->GetComponent<PathMapNodeDisp>()) disp->OnPressed();
}

void RegisterPathMapViewComponents() {
    eng::ComponentRegistry::Register<PathMapNodeDisp>("PathMapNodeDisp");
    eng::ComponentRegistry::Register<PathMapCtrlView>("PathMapCtrlView");
}
