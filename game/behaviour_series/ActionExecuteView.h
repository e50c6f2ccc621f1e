#pragma once
// The execute view of a selection view: while the pointer rests on a valid cell of a player's
// view, the cells the card would affect from there, with the slice on the hovered cell armed to
// run the card. A press on the armed slice's collider runs its handler. Also the builder and the
// tear-down of a whole selection view for a card (root, preview, execute view).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/behaviour_series/BSHelper.h"

class ActionExecuteViewCtrlr : public eng::Component {
public:
    using DetectExecuteTiles = std::function<std::optional<HLInfoList>(Crdnt)>;
    using ExecuteOnTileSlice = HighlightTileSlice::ExecuteOnTileSlice;

    DetectExecuteTiles ExecuteTileDetector;
    ExecuteOnTileSlice ExeOnSlice;
    // Null while no execute view is shown.
    std::optional<std::vector<eng::Ref<HighlightTileSlice>>> ExecutableViewSlices;

    std::optional<HLInfoList> GetExecuteTiles(Crdnt crdntStart) const;
    void ShowExecuteView(Crdnt crdntStart);
    void DestroyViewSlices();
    // A press of the first mouse button on an armed slice's collider runs its handler.
    void Update() override;
};

namespace ActionModeView {
// The selection view of a card: a root named rootName under the fight's stage object, for the
// fight's player, registered with the grid, its preview showing validTiles for player use and
// its execute view asking detector and handing handler to the armed slice.
ActionModeCtrlr* BuildForCard(const std::string& rootName, std::optional<HLInfoList> validTiles,
                              ActionExecuteViewCtrlr::DetectExecuteTiles detector,
                              ActionExecuteViewCtrlr::ExecuteOnTileSlice handler);
// Unregisters the root from the grid and destroys it with its slices; nothing for null.
void TearDown(ActionModeCtrlr* root);
}  // namespace ActionModeView
