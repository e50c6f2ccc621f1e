#pragma once
// The fight screen's two prompts. While the player chooses the start cell, a line asks for it
// (the panel's start-cell lists show it and play's start hides it). While the next tap on the
// cell just tapped would play the selected cards (a release cell asks for a second tap), a line
// says so; it follows the grid and the selection each frame, so it goes with the play, the
// unselection or a tap elsewhere. Places, sizes and colours come from the configuration asset
// "UIFightPromptLooks" (the defaults below when it is missing); positions are canvas units from
// the panel's centre.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

class UIPanelGamePlay;

struct UIFightPromptLooks {
    eng::Vec2 StartCellPos{0, 335};
    eng::Vec2 TapAgainPos{0, 335};
    // Low enough to fit between the board and the hovered cell's floor pad.
    eng::Vec2 Size{660, 44};
    float FontSize = 26;
    eng::Color BackColor = UIPalette::Get().Banner;
    eng::Color StartCellTxtColor{1, 0.55f, 0.95f, 1};
    eng::Color TapAgainTxtColor{1, 0.85f, 0.3f, 1};

    static const UIFightPromptLooks& Get();
};

class UITapAgainTip : public eng::Component {
public:
    // The line shown while a tap would play.
    eng::Ref<eng::GameObject> Line;

    void Update() override;
    // Whether a tap on the hovered cell now plays the selection: the hovered cell is the last
    // cell tapped and holds a release slice of the player's, as the grid's tap rule reads them.
    static bool NextTapPlays();
};

// Both prompts under the panel, hidden; sets the panel's `StartCellPrompt` and `TapAgainTip`.
void BuildFightPrompts(UIPanelGamePlay& panel);
