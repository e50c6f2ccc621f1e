#pragma once
// The run's artifacts as a row of icons (UILegendArtifact), in inventory order. ShowLAList
// rebuilds the row from the run's inventory (an empty row without a run; empty entries of the
// inventory are skipped with a warning); with RefreshOnEnable it rebuilds when enabled, and with
// RefreshOnNTF it rebuilds on "AddLegendArtifact" and "RemoveLegendArtifact" while enabled only.
// RefreshAllTips rewrites every icon's counter text; PlayEffectAnim flashes the icons of one
// artifact key. Both do nothing before the first rebuild.
//
// UILegendArtifactListInGamePlay is the variant of the path-map HUD and the fight screen: it
// shows one line of icons plus ExtraDispLine2 more while collapsed, and an expand and collapse
// control on the last icon shown when the artifacts fill more than one line.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

namespace eng {
class GridLayoutGroup;
}
class UILegendArtifact;

class UILegendArtifactList : public eng::Component {
public:
    eng::Ref<eng::GameObject> ListParent;
    eng::Ref<eng::GameObject> TipDispParent;
    bool ShouldShowTips = true;
    bool RefreshOnEnable = true;
    bool RefreshOnNTF = true;
    // The icons of the last rebuild; none before the first.
    std::optional<std::vector<eng::Ref<UILegendArtifact>>> uilaList;

    virtual void ShowLAList();
    void RefreshAllTips();
    void PlayEffectAnim(const std::string& key);

    void OnEnable() override;
    void OnDisable() override;

    // The pooled icon template the rows are made of.
    static constexpr const char* kIconTemplate = "Prefabs/UI/UILegendArtifact";
};

class UILegendArtifactListInGamePlay : public UILegendArtifactList {
public:
    eng::Ref<eng::GridLayoutGroup> GLG;
    eng::Ref<eng::GameObject> GOExpandTip, GOCollapse, GOExpand;
    int ExtraDispLine2 = 3;
    int limitAmount = 9999;

    void ShowLAList() override;
    void Collapse();
    void Expand();
    void RefreshExpandTipPos();
    // Icons a line of the grid holds: (width + spacing) / (cell + spacing), rounded down.
    int IconsPerLine() const;
};

// Where a row of the HUD or the fight screen goes, and how it looks: the "UILegendArtifactLooks"
// asset, or the defaults below when it is missing.
struct UILegendArtifactLooks {
    eng::Vec2 CellSize{56, 56};
    eng::Vec2 Spacing{8, 8};
    int ExtraDispLine2 = 3;
    eng::Vec2 FightRowSize{568, 120};
    eng::Vec2 FightRowPos{-60, 380};
    eng::Vec2 HudRowSize{568, 120};
    eng::Vec2 HudRowPos{-60, 380};
    // The control's faces, at this offset from the icon they sit on (its lower right corner).
    eng::Vec2 ExpandTipSize{28, 28};
    eng::Vec2 ExpandTipOffset{22, -22};
    eng::Color ExpandTipColor = UIPalette::Get().Accent;

    static const UILegendArtifactLooks& Get();
};

// Builds an in-play row named name under parent (size and place in canvas units from the
// parent's centre), with its grid, its expand and collapse control and the looks above; it
// rebuilds when enabled only with refreshOnEnable (a row whose owner rebuilds it goes without).
UILegendArtifactListInGamePlay* BuildLAListInGamePlay(eng::GameObject* parent, const std::string& name, eng::Vec2 size,
                                                      eng::Vec2 pos, bool refreshOnEnable = true);
// The component registry's entries of the icon, the lists and the pick list.
void RegisterArtifactWidgets();
