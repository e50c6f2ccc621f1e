#pragma once
// The fight panel's layout, built in code under the panel when its template gives none: top
// bar, round number, action points and walk steps, end-round buttons, rotate, reset, hover mode
// and speed buttons, the round banner and the stage display controller. Places, colours, the
// banner's durations and the speed entries come from the configuration asset "UIFightPanelLooks"
// (the defaults below when it is missing). Positions are canvas units from the panel's centre.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

class UIPanelGamePlay;

struct UIFightPanelLooks {
    struct SpeedEntry {
        std::string SpriteBtn;
        float Speed = 1;
    };
    // Where one part of the fight panel goes on a landscape screen: the object at Path under the
    // panel gets its anchors at Anchor, its pivot, its position from the anchor, its size (kept
    // when 0 by 0) and a scale, so that texts read at the size they have on a portrait screen.
    struct Placement {
        std::string Path;
        eng::Vec2 Anchor{0.5f, 0.5f};
        eng::Vec2 Pivot{0.5f, 0.5f};
        eng::Vec2 Pos;
        eng::Vec2 Size;
        float Scale = 1;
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
    // The round banner's words: light enough to read over the dark banner while it fades in and
    // out over the board.
    eng::Color PlayerRoundColor{1, 0.93f, 0.55f, 1};
    eng::Color EnemyRoundColor{1, 0.55f, 0.5f, 1};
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
    // The landscape layout, for a screen at least LandscapeFromAspect times wider than tall (a
    // squarer one keeps the portrait layout, shown whole); the parts not listed keep their places.
    float LandscapeFromAspect = 1.5f;
    std::vector<Placement> Landscape;

    static const UIFightPanelLooks& Get();
};

// The long-press end-round button's look for whether the round can be ended now: the plain
// button's disabled tint (it has no tint of its own).
void ShowEndTurnUsable(UIPanelGamePlay& panel, bool usable);

void BuildFightPanelLayout(UIPanelGamePlay& panel);

// On the fight panel: gives its parts the landscape placements of the looks while the screen is
// wide enough, and their own (portrait) ones back when it is not, from the panel's start (when
// every part of it exists) and whenever the screen changes size.
class UIFightPanelFit : public eng::Component {
public:
    void Fit();
    void Start() override { Fit(); }
    void Update() override;

private:
    void Place();
    struct Kept {
        eng::Ref<eng::GameObject> Go;
        eng::Vec2 AnchorMin, AnchorMax, Pivot, Pos, Size, Scale;
    };
    std::vector<Kept> portrait_;
    int fittedRevision_ = -1;
    bool landscape_ = false;
};

// The hand is drawn under the bars and buttons, except while one of its cards shows enlarged:
// then over them, so the enlarged card is never under End turn. Called each frame.
void KeepEnlargedCardOnTop(UIPanelGamePlay& panel);
