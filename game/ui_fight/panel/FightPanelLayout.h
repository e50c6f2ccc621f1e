#pragma once
// The fight panel's layout, built in code under the panel when its template gives none: top
// bar, round number, action points and walk steps, end-round buttons, rotate, reset, hover mode
// and speed buttons, the round banner and the stage display controller. Places, colours, the
// banner's durations and the speed entries come from the configuration asset "UIFightPanelLooks"
// (the defaults below when it is missing). Positions are canvas units from the panel's centre.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

class UIPanelGamePlay;

struct UIFightPanelLooks {
    struct SpeedEntry {
        std::string SpriteBtn;
        float Speed = 1;
    };
    eng::Color BarColor{0.1f, 0.12f, 0.16f, 0.92f};
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color EndTurnColor{0.75f, 0.45f, 0.15f, 1};
    // The end-round buttons' tint while the round cannot be ended: darker, opaque, so that the
    // white label still reads.
    eng::Color EndTurnDisabledTint{0.45f, 0.45f, 0.45f, 1};
    eng::Color HPColor{0.8f, 0.15f, 0.15f, 1};
    eng::Color APColor{0.95f, 0.8f, 0.25f, 1};
    eng::Color ManaColor{0.35f, 0.6f, 1, 1};
    eng::Color BannerColor = UIPalette::Get().Banner;
    float FontSize = 26;
    float TopBarY = 580;
    float ControlRowY = -300;
    float ButtonRowY = 490;
    eng::Vec2 EndTurnSize{200, 80};
    float EndTurnX = 230;
    // The width kept at the button's left for its key, "F".
    float EndTurnKeyWidth = 44;
    eng::Vec2 SmallButtonSize{90, 60};
    float BannerFadeIn = 0.5f;
    float BannerStay = 1;
    float BannerFadeOut = 0.5f;
    int ChangeToTxtWhenN = 6;
    float EndTurnLongPressSeconds = 1;
    std::vector<SpeedEntry> SpeedConfs{{"", 1}, {"", 2}};

    static const UIFightPanelLooks& Get();
};

// The long-press end-round button's look for whether the round can be ended now: the plain
// button's disabled tint (it has no tint of its own).
void ShowEndTurnUsable(UIPanelGamePlay& panel, bool usable);

void BuildFightPanelLayout(UIPanelGamePlay& panel);

// The hand is drawn under the bars and buttons, except while one of its cards shows enlarged:
// then over them, so the enlarged card is never under End turn. Called each frame.
void KeepEnlargedCardOnTop(UIPanelGamePlay& panel);
