#include "game/behaviour_series/ActionModeCtrlr.h"

#include <nlohmann/json.hpp>
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

void HighlightTileSlice::Awake() {
    if (!SR && !SRPath.empty())
        if (eng::GameObject* go = gameObject()->Find(SRPath)) SR = go->GetComponent<eng::SpriteRenderer>();
    if (!TxtMesh && !TxtMeshPath.empty())
        if (eng::GameObject* go = gameObject()->Find(TxtMeshPath)) TxtMesh = go->GetComponent<eng::TextMesh>();
    CloseCldr();
}

eng::Collider2D* HighlightTileSlice::GetCldr() {
    if (!cldrLooked) {
        cldr = gameObject()->GetComponent<eng::Collider2D>();
        cldrLooked = true;
    }
    return cldr.Get();
}

void HighlightTileSlice::EnableCldr() {
    if (eng::Collider2D* c = GetCldr()) c->SetEnabled(true);
}

void HighlightTileSlice::CloseCldr() {
    if (eng::Collider2D* c = GetCldr()) c->SetEnabled(false);
}

void HighlightTileSlice::Refresh() {
    const std::string txt = Info ? Info->TxtDisp : std::string();
    if (TxtMesh && txt.empty()) {
        TxtMesh->gameObject()->SetActive(false);
    } else if (TxtMesh) {
        TxtMesh->gameObject()->SetActive(true);
        TxtMesh->text = "<sprite=" + txt + ">";
        TxtMesh->color = Info->TxtColor;
    }
    // Drawn in the depth order of its cell, like the other things on the grid.
    for (InStageDispLayerConf* conf : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) {
        conf->BelongToHlSlice = this;
        conf->RefreshDispLayer();
    }
}

bool HighlightTileSlice::TryGetDispCrdnt(::Crdnt& out) const {
    if (!Info) return false;
    out = Info->Crdnt;
    return true;
}

HighlightTileSlice* HighlightTileSlice::Spawn(const HighlightTileInfo& info, eng::GameObject* parent,
                                              const std::string& name, const char* asker) {
    const std::string path = kSlicePathPrefix + info.SliceName;
    PoolFactory* pools = PoolFactory::Instance();
    // Asked first so a missing template gives one line of our own, not the pool's two.
    eng::GameObject* go = pools && eng::Templates::Exists(path) ? pools->Spawn(path, parent, true) : nullptr;
    HighlightTileSlice* slice = go ? go->GetComponent<HighlightTileSlice>() : nullptr;
    if (!slice) {
        eng::Log::Error(std::string(asker) + ": slice template " + path + (go ? " has no HighlightTileSlice" : " is missing"));
        if (go) eng::Destroy(go);
        return nullptr;
    }
    go->SetName(name);
    slice->Info = info;
    return slice;
}

void ActionPreviewAreaCtrlr::HighlightAllValidTiles() {
    if (!DetectedValidTiles) {
        eng::Log::Error("Valid Tiles are empty error!");
        return;
    }
    HighlighSlices.clear();
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    for (size_t i = 0; i < DetectedValidTiles->size(); ++i) {
        const HighlightTileInfo& info = (*DetectedValidTiles)[i];
        // That cell gets no slice; the others still show.
        HighlightTileSlice* slice =
            HighlightTileSlice::Spawn(info, gameObject(), "HighlightSlice_" + std::to_string(i), "HighlightAllValidTiles");
        if (!slice) continue;
        if (map) map->SetThingToOnFloorPos(info.Crdnt, slice->gameObject(), {0, 0});
        slice->Refresh();
        HighlighSlices.emplace_back(slice);
    }
    if (map) map->CheckAndRefreshAllOcclusion(nullptr, false);
}

const HighlightTileInfo* ActionPreviewAreaCtrlr::GetInfoByCrdnt(Crdnt crdnt) const {
    if (!DetectedValidTiles) return nullptr;
    for (const auto& info : *DetectedValidTiles)
        if (info.Crdnt == crdnt) return &info;
    return nullptr;
}

void ActionModeView::RegisterComponents() {
    using eng::ComponentRegistry;
    using eng::ReadField;
    ComponentRegistry::Register<HighlightTileSlice>("HighlightTileSlice",
                                                    [](HighlightTileSlice& c, const nlohmann::json& j) {
                                                        ReadField(j, "HighlightTileSlice", "SR", c.SRPath);
                                                        ReadField(j, "HighlightTileSlice", "TxtMesh", c.TxtMeshPath);
                                                    });
    ComponentRegistry::Register<ActionPreviewAreaCtrlr>("ActionPreviewAreaCtrlr");
    ComponentRegistry::Register<ActionModeCtrlr>("ActionModeCtrlr");
}
