#pragma once
// The one hover tip of the canvas (UIGameCanvas::ItemTip): a name and a description, and more
// name-and-description blocks under them, next to the pointer while it rests on an item, an
// artifact, a display or an area. Showing it again replaces what it showed (the old blocks go at
// the end of the frame, so blocks added in the same frame stay). UIItemTipLikeArea gives any area
// a fixed tip; UITipCleaner hides tips left open when its screen opens or closes.
//
// Placement works in world units of the reference layout (PxPerUnit canvas units each): on the
// right half the tip opens to the left of the pointer, and it is lifted so that it never leaves
// the bottom of the screen. The tip's pivot is its top-left corner.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/core/KeyDescParam.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

// A name above its description, each box as tall as its text draws (a middle-aligned text
// overflows its box evenly both ways), the pair centred; each of `grow` (the row, and the boxes'
// parent when that is another node) is made at least `minHeight` and as tall as the pair.
void StackNameAboveDesc(eng::Text& name, eng::Text& desc, std::initializer_list<eng::RectTransform*> grow,
                        float minHeight);

class UIKeyDescTip : public eng::Component {
public:
    eng::Ref<eng::Text> TxtName, TxtDesc;
    // Texts as given; an empty one is hidden.
    void SetDisp(const std::string& name, const std::string& desc);
    // The translations of Key and Desc.
    void SetDisp(const KeyDescParam& kdp);
    void HideMe() { gameObject()->SetActive(false); }
};

class UIItemTip : public eng::Component {
public:
    struct Placement {
        float PxPerUnit = 96;
        float HalfVisibleHeight = 5.625f;
        float LeftShift = 5.45f;
        float FloorLift = 0.5f;
    };

    eng::Ref<UIKeyDescTip> KeyDescTipTemplate;
    eng::Ref<eng::GameObject> TipParent;
    bool IsFollowCursor = true;
    Placement Place;

    // Not shown when parent has no rectangle of the interface.
    void SetDisp(const std::string& name, const std::string& desc, eng::GameObject* parent);
    void AddExtraTip(const KeyDescParam& p);
    void AddExtraTips(const std::vector<KeyDescParam>* tips);
    void HideMe() { gameObject()->SetActive(false); }
    void FollowCursor();
    // Where the tip's corner goes, in world units, for the pointer at `pointer` (world units) and
    // a tip of tipSizePx canvas units.
    static eng::Vec2 PlaceFor(eng::Vec2 pointer, eng::Vec2 tipSizePx, const Placement& place);
    // The blocks shown, in order (for tests and the screenshot).
    std::vector<UIKeyDescTip*> Blocks() const;

    void Update() override {
        if (IsFollowCursor) FollowCursor();
    }

private:
    UIKeyDescTip* AddBlock();
};

class UIItemTipLikeArea : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::GameObject> BelongPanelRoot;
    std::string TipKey, TipDescKey;
    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void HideTip();
};

class UITipCleaner : public eng::Component {
public:
    bool CleanOnEnabled = true, CleanOnDisabled = true;
    void OnEnable() override {
        if (CleanOnEnabled) Clean();
    }
    void OnDisable() override {
        if (CleanOnDisabled) Clean();
    }
    void Clean();
};

// The canvas's tip under the canvas object, built in code from the looks asset "UIItemTipLooks".
UIItemTip* BuildItemTip(eng::GameObject* canvasGo);
// The canvas's tip, or none; hiding it without a tip does nothing.
UIItemTip* CanvasItemTip();
void HideCanvasItemTip();
