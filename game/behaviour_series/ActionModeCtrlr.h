#pragma once
// The selection view of the earlier card-action layer: a root controller for the thing whose
// action is shown, a preview controller that shows one slice per cell the action may aim at,
// and the slices themselves. A creature holding an attack builds the same root and preview to
// warn of the cells it will hit.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/map/HighlightTiles.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
class TextMesh;
}  // namespace eng
class OnFloorThing;
class ActionExecuteViewCtrlr;

class HighlightTileSlice : public eng::Component, public IDispCellOwner {
public:
    using ExecuteOnTileSlice = std::function<void(HighlightTileSlice*)>;
    static constexpr const char* kSlicePathPrefix = "Prefabs/Map/HighlightTileSlices/";

    std::optional<HighlightTileInfo> Info;
    eng::Ref<eng::SpriteRenderer> SR;
    ExecuteOnTileSlice OnExecute;
    eng::Ref<eng::TextMesh> TxtMesh;
    // Paths below the slice of the picture and the text object in its template.
    std::string SRPath, TxtMeshPath;

    // A slice is display only until something arms it.
    void Awake() override;
    void EnableCldr();
    void CloseCldr();
    // Hides the text without a marker, else shows the marker's sprite tag in the info's colour.
    void Refresh();
    bool TryGetDispCrdnt(::Crdnt& out) const override;
    // The pooled slice of the info's template under parent, named name, its Info set; null,
    // with a line naming who asked, when the template is missing or holds no slice.
    static HighlightTileSlice* Spawn(const HighlightTileInfo& info, eng::GameObject* parent, const std::string& name,
                                     const char* asker);

private:
    eng::Collider2D* GetCldr();
    eng::Ref<eng::Collider2D> cldr;
    bool cldrLooked = false;
};

class ActionPreviewAreaCtrlr : public eng::Component {
public:
    // Null means the builder gave none, which is an error; empty is simply nothing to show.
    std::optional<std::vector<HighlightTileInfo>> DetectedValidTiles;
    std::vector<eng::Ref<HighlightTileSlice>> HighlighSlices;
    bool IsForPlayerUse = false;
    Crdnt lastCrdnt{-1, -1};
    // The cells affected from the hovered valid cell; null for a view that only shows its cells.
    eng::Ref<ActionExecuteViewCtrlr> ExecuteViewCtrlr;

    void HighlightAllValidTiles();
    // A player's view follows the pointer over its valid cells (ActionExecuteView.cpp).
    void Update() override;
    void ShowExeViewForPlayerActUpdate();
    // The first valid tile on that cell, or null.
    const HighlightTileInfo* GetInfoByCrdnt(Crdnt crdnt) const;
};

class ActionModeCtrlr : public eng::Component {
public:
    eng::Ref<OnFloorThing> Excutor;
    std::string CursorIconSuit;
    eng::Ref<ActionPreviewAreaCtrlr> ActionPreviewCtrl;
};

namespace ActionModeView {
void RegisterComponents();
}
