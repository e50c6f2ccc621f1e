#include "game/behaviour_series/ActionExecuteView.h"

#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

namespace {
Map64Ctrl* Board() {
    FightContext* fight = FightContext::Current();
    return fight ? fight->Board() : nullptr;
}
}  // namespace

void ActionPreviewAreaCtrlr::Update() {
    if (IsForPlayerUse) ShowExeViewForPlayerActUpdate();
}

void ActionPreviewAreaCtrlr::ShowExeViewForPlayerActUpdate() {
    if (!DetectedValidTiles || DetectedValidTiles->empty() || !ExecuteViewCtrlr) return;
    Map64Ctrl* map = Board();
    if (!map) return;
    const Crdnt hover = map->MouseHoverCrdnt();
    if (GetInfoByCrdnt(hover)) {
        if (!(hover == lastCrdnt)) {
            ExecuteViewCtrlr->DestroyViewSlices();
            ExecuteViewCtrlr->ShowExecuteView(hover);
        }
    } else {
        ExecuteViewCtrlr->DestroyViewSlices();
    }
    lastCrdnt = hover;
}

std::optional<HLInfoList> ActionExecuteViewCtrlr::GetExecuteTiles(Crdnt crdntStart) const {
    if (!ExecuteTileDetector) return std::nullopt;
    return ExecuteTileDetector(crdntStart);
}

void ActionExecuteViewCtrlr::ShowExecuteView(Crdnt crdntStart) {
    std::optional<HLInfoList> tiles = GetExecuteTiles(crdntStart);
    if (!tiles) return;
    ExecutableViewSlices.emplace();
    Map64Ctrl* map = Board();
    for (size_t i = 0; i < tiles->size(); ++i) {
        const HighlightTileInfo& info = (*tiles)[i];
        HighlightTileSlice* slice =
            HighlightTileSlice::Spawn(info, gameObject(), "ExeHSlice_" + std::to_string(i), "ShowExecuteView");
        if (!slice) continue;
        eng::GameObject* go = slice->gameObject();
        // Drawn over the preview's slices.
        if (slice->SR) slice->SR->SetSortingOrder(slice->SR->sortingOrder() + 1);
        if (info.Crdnt == crdntStart) {
            slice->EnableCldr();
            slice->OnExecute = ExeOnSlice;
        }
        if (map) map->SetThingToOnFloorPos(info.Crdnt, go, {0, 0});
        slice->Refresh();
        ExecutableViewSlices->emplace_back(slice);
    }
    if (map) map->CheckAndRefreshAllOcclusion(nullptr, false);
}

void ActionExecuteViewCtrlr::DestroyViewSlices() {
    if (!ExecutableViewSlices) return;
    for (auto& s : *ExecutableViewSlices)
        if (s) eng::Destroy(s->gameObject());
    ExecutableViewSlices.reset();
}

void ActionExecuteViewCtrlr::Update() {
    if (!ExecutableViewSlices || !eng::Input::GetMouseButtonDown(0)) return;
    Map64Ctrl* map = Board();
    if (map && !map->CanDoMapInputNow()) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec2 mouse = eng::Input::mousePosition();
    const eng::Vec3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // Copied: the handler may tear the whole view down.
    const auto slices = *ExecutableViewSlices;
    for (const auto& s : slices) {
        if (!s || !s->OnExecute) continue;
        auto* cldr = s->gameObject()->GetComponent<eng::Collider2D>();
        if (!cldr || !cldr->enabled() || !cldr->OverlapPoint({w.x, w.y})) continue;
        auto run = s->OnExecute;
        run(s.Get());
        return;
    }
}

ActionModeCtrlr* ActionModeView::BuildForCard(const std::string& rootName, std::optional<HLInfoList> validTiles,
                                              ActionExecuteViewCtrlr::DetectExecuteTiles detector,
                                              ActionExecuteViewCtrlr::ExecuteOnTileSlice handler) {
    FightContext* fight = FightContext::Current();
    Map64Ctrl* map = fight ? fight->Board() : nullptr;
    auto* go = eng::GameObject::Create(rootName, fight ? fight->StageObject() : nullptr);
    go->transform().SetPosition({0, 0});
    auto* root = go->AddComponent<ActionModeCtrlr>();
    root->Excutor = fight ? fight->PlayerThing() : nullptr;
    if (map) map->RegRunningActionModeCtrlr(root);
    auto* pgo = eng::GameObject::Create("PreviewCtrlr", go);
    pgo->transform().SetPosition({0, 0});
    auto* preview = pgo->AddComponent<ActionPreviewAreaCtrlr>();
    root->ActionPreviewCtrl = preview;
    preview->IsForPlayerUse = true;
    preview->DetectedValidTiles = std::move(validTiles);
    preview->HighlightAllValidTiles();
    auto* ego = eng::GameObject::Create("ExecuteViewCtrlr", pgo);
    ego->transform().SetPosition({0, 0});
    auto* exe = ego->AddComponent<ActionExecuteViewCtrlr>();
    preview->ExecuteViewCtrlr = exe;
    exe->ExecuteTileDetector = std::move(detector);
    exe->ExeOnSlice = std::move(handler);
    return root;
}

void ActionModeView::TearDown(ActionModeCtrlr* root) {
    if (!root) return;
    if (Map64Ctrl* map = Board()) map->UnregRunningActionModeCtrlr(root);
    eng::Destroy(root->gameObject());
}
