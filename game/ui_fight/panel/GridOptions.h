#pragma once
// The tile option menu and the extra tutorial overlay of the fight screen. The menu opens a short
// list of choices on a grid cell; the overlay shows one named tip child at a time. While either is
// shown the map takes no input and the piles cannot be viewed; the menu gives back what the map
// had before it opened, the overlay gives both back. The overlay closes one frame after its close
// button, so the closing tap does not reach the map.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"

class OnFloorThing;
class FloorTile;
namespace eng {
class Text;
}  // namespace eng

struct GridOptionItemInfo {
    using HandlerDelegate = std::function<void(GridOptionItemInfo&)>;
    std::string Txt;  // shown unchanged
    eng::Ref<OnFloorThing> TargetOFT;
    eng::Ref<FloorTile> TargetFT;
    Param3Types Param;
    HandlerDelegate Handler;
};

class UIGridOptionItem : public eng::Component {
public:
    GridOptionItemInfo Info;
    eng::Ref<eng::Text> Txt;
    void SetInfo(GridOptionItemInfo info);
};

class UIGridOptions : public eng::Component {
public:
    eng::Ref<eng::GameObject> OptionParent;
    bool orgCanViewStack = true;

    // Nothing for an empty list.
    void ShowOptions(::Crdnt crdnt, const std::vector<GridOptionItemInfo>& infoList, bool withCancel);
    void OnClick(UIGridOptionItem* goi);
    void Cancel() { CloseMe(); }
    void CloseMe();
    // The entries shown, in order, not counting the cancel entry.
    std::vector<UIGridOptionItem*> Items() const;
    void OnEnable() override;
    void OnDisable() override;
};

class ExtraTutCtrl : public eng::Component {
public:
    bool closeNext = false;
    // Shows the child named goName, hiding the others (an unknown name shows none).
    void OpenTip(const std::string& goName);
    void CloseMe() { closeNext = true; }
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

// The fight panel's tile option menu as the creature effects ask for it (TileOptions): false when
// the fight screen has no menu to show them.
class TileOptions;
TileOptions& FightScreenTileOptions();

// The menu and the overlay with the shipped tips, built under the fight panel's root (hidden).
UIGridOptions* BuildGridOptions(eng::GameObject* root);
ExtraTutCtrl* BuildExtraTut(eng::GameObject* root);
