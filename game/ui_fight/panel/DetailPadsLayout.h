#pragma once
// The layouts of the fight screen's detail pads, built in code under the fight panel: the
// top bar's state list and its pop-up pad, the tile detail pads, the enemy detail hint pad and
// the enemy detail panel with its row templates. Places, sizes and colours come from the
// configuration asset "UIFightDetailLooks" (the defaults below when it is missing); positions
// are canvas units from the panel's centre.
#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

class UIPanelGamePlay;

struct UIFightDetailLooks {
    float FontSize = 22;
    eng::Color PadColor{0.08f, 0.09f, 0.13f, 0.92f};
    eng::Color RowColor{0.16f, 0.18f, 0.24f, 1};
    eng::Color CurrActColor{1, 0.8f, 0.2f, 1};
    eng::Color DefenseColor{0.25f, 0.45f, 0.85f, 1};
    eng::Color HPColor{0.8f, 0.15f, 0.15f, 1};
    eng::Color DimColor{0.56f, 0.56f, 0.58f, 1};
    // The top bar's state list and its pad.
    eng::Vec2 HSListPos{170, 420};
    eng::Vec2 HSListSize{340, 44};
    eng::Vec2 HSIconSize{40, 40};
    int HSListMaxDispAmt = 8;
    eng::Vec2 HSPadPos{0, 240};
    eng::Vec2 HSPadSize{700, 300};
    eng::Vec2 HSTipSize{168, 140};
    // The tile detail pads.
    eng::Vec2 EnemyPadPos{-225, 250};
    eng::Vec2 EnemyPadSize{260, 120};
    eng::Vec2 ThingPadPos{225, 330};
    eng::Vec2 ThingPadSize{260, 70};
    eng::Vec2 ThingHighPadPos{225, 240};
    eng::Vec2 ThingHighPadSize{260, 110};
    // The floor pads hang from their top edge.
    eng::Vec2 FloorPadTop{-185, -60};
    eng::Vec2 FloorPadSize{330, 70};
    eng::Vec2 FloorHighPadSize{330, 134};
    // The enemy detail's hint pad and the panel. The hint pad takes presses: it sits below the
    // board beside the item bar, where it covers no cell, no pile of the table and no hand card.
    eng::Vec2 DetailPadPos{-185, -150};
    eng::Vec2 DetailPadSize{260, 36};
    eng::Vec2 DetailSize{690, 1100};
    eng::Vec2 ActionRowSize{640, 96};
    float ActionListHeight = 380;
    eng::Vec2 RelCardsSize{640, 250};
    float RelCardScale = 0.55f;
    eng::Vec2 ExtraTipSize{640, 76};
    float ExtraTipListHeight = 230;

    static const UIFightDetailLooks& Get();
};

// Builds every part under the panel and sets the panel's fields for them.
void BuildDetailPads(UIPanelGamePlay& panel);
