#pragma once
// The column of help tips beside a card showing its full face: one row per keyword, the card's
// zone pictures and, for a card that creates or names another, that card in full next to the
// column. The canvas holds one (UIGameCanvas::CardTipHelpCtrl) shared by every card widget; it
// follows its card each frame and flips to the card's left near the right edge of the screen.
//
// The control lies directly on the canvas, anchored at its centre, so anchored positions are
// canvas units from the centre; "world" x is that over UIWorldUnit(). It never takes the
// pointer: it stands over the hand it describes.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace eng
class UIPlayerCardV3;

class UICardTipHelp : public eng::Component {
public:
    eng::Ref<eng::Text> TxtTitle, TxtDesc;
    void Show(const std::string& title, const std::string& desc);
};

class UICardTipHelpCtrl : public eng::Component {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    eng::Ref<UICardTipHelp> UICardTipHelpTemplate;
    eng::Ref<eng::GameObject> GOZoneTipTemplate;
    eng::Ref<eng::VerticalLayoutGroup> VLGParent;
    eng::Vec2 AnchorPosOffset{10, 0};
    float PosXToReverseHSide = 5;
    float PosYToOffsetUp = -530;
    // Horizontal shift of the related card from the column, in canvas units: beside a column
    // with rows, beside an empty one, and for a card in the middle of the screen.
    float RelCardShiftWithRows = 501, RelCardShiftNoRows = 221, RelCardShiftMiddle = -525;
    eng::Ref<eng::GameObject> RelCardPos, RelCardDispParent, GORelCardOutline;
    eng::Ref<UIPlayerCardV3> cardV3;

    void ShowCardTips(const Pairs& keyDescPairs, const std::vector<std::string>& zoneTips, UIPlayerCardV3* card);
    void RefreshTipPos();
    static void KeepOnScreen(eng::RectTransform* rt);
    bool IsAnyThingShowing() const;
    // The rows and zone tips of the column, in order (not those being destroyed).
    std::vector<eng::GameObject*> ColumnItems() const;
    // The related card's widget, or none.
    UIPlayerCardV3* RelCard() const;

    void Update() override { RefreshTipPos(); }
    void OnDisable() override;

    static constexpr const char* kZoneTipDir = "Sprites/UI/Card/V3/ZoneTips/";
    // Cards whose related card shows upgraded with the card itself.
    static bool RelCardUpgradesWithCard(const std::string& cardKey);

private:
    void ShowRelCard(Pairs& pairs);
    int sideFactor = 0;  // 0 until the first placement
};

// The canvas's control under the canvas object, inactive, built from the looks asset
// "UICardTipHelpLooks".
UICardTipHelpCtrl* BuildCardTipHelpCtrl(eng::GameObject* canvasGo);
// The canvas's control, or none.
UICardTipHelpCtrl* CanvasCardTipHelpCtrl();
// Deactivates the canvas's control when it is active.
void HideCanvasCardTips();
