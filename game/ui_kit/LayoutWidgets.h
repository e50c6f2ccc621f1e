/*
 * Most widgets here poll: Update calls a public refresh method that works from the current state,
 * so code that has just changed something can call the same method instead of waiting for the next
 * frame. The scrolling text has to be started through ScrollThisText, and the sound player reacts
 * only to being enabled and disabled. References left empty generally turn a refresh into a no-op.
 */
#pragma once
// Texts and rectangles that follow other widgets each frame, a text that scrolls when it does
// not fit its mask, and layout helpers that stack or wrap their children.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
class RectTransform;
class Image;
class GridLayoutGroup;
}  // namespace eng

class TxtContentCopier : public eng::Component {
public:
    eng::Ref<eng::Text> TxtSelf;
    // Copies sizeDelta as well as the text.
    bool WithSizeCopy = true;
    std::vector<eng::Ref<eng::Text>> SendToList;

    void Awake() override;
    void Update() override { RefreshDisp(); }
    void RefreshDisp();
};

// The reverse of TxtContentCopier: the receiving side holds the reference, and the size is copied
// every time.
class TxtContentFollower : public eng::Component {
public:
    eng::Ref<eng::Text> TxtToFollow, TxtSelf;

    void Awake() override;
    void Update() override { RefreshDisp(); }
    void RefreshDisp();
};

class UIAutoScrollingText : public eng::Component {
public:
    enum class EDirection { Horizontal = 0, Vertical = 1 };
    // The gap between the end of the text and its repeated start.
    static constexpr const char* kGapText = "\n \n";

    eng::Ref<eng::Text> Txt;
    // The visible area the text is measured against; without it the text is set but does not
    // scroll.
    eng::Ref<eng::RectTransform> UIMask;
    // Distance per second of game time.
    float ScrollSpeed = 200;
    float ScrollDelay = 0;
    EDirection Direction = EDirection::Horizontal;
    // The trailing copy, a child of Txt; it stays empty while the text fits the mask.
    eng::Ref<eng::Text> cloneText;
    eng::Ref<eng::RectTransform> textRectTransform;
    // Preferred size of the text. Once scrolling starts it includes the gap, and the one along
    // Direction is the cycle length.
    float width = 0, height = 0;
    eng::Vec2 startPosition{};
    // Total distance travelled; it is not wrapped itself, Update takes the remainder.
    float scrollPosition = 0;
    // True only once the copy is in place; Update does nothing before that.
    bool started = false;

    void ScrollThisText(const std::string& text);
    void Update() override;

private:
    eng::Routine Scroll();
    eng::RoutineHandle routine_;
};

class VLayoutGroup : public eng::Component {
public:
    float Space = 0;
    // Lays out at once, so the children are in place before the first Update.
    void OnEnable() override { RefreshUIPos(); }
    void Update() override { RefreshUIPos(); }
    void RefreshUIPos();
};

class UIFlexItemGroup : public eng::Component {
public:
    eng::Vec2 GridSpace{};
    void Update() override { RefreshDisp(); }
    void RefreshDisp();
};

class UIGridFollowBG : public eng::Component {
public:
    eng::Ref<eng::Image> ImgBG;
    eng::Vec2 Offset{};
    // Smallest number of rows the background covers, even for an empty grid.
    int LeastRow = 1;
    eng::Ref<eng::GridLayoutGroup> GLG;
    float RowHeight = 279;
    float TopLightHeight = 3;

    void Awake() override;
    void Update() override { Follow(); }
    void Follow();
};

class UIRecttransformFollower : public eng::Component {
public:
    eng::Vec2 Offset{};
    eng::Ref<eng::RectTransform> ToFollow;

    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::RectTransform> self_;
};

class ImgContainer : public eng::Component {
public:
    eng::Ref<eng::Image> Img;
};

class SoundPlayerEnableDisable : public eng::Component {
public:
    std::string SoundOnEnable, SoundOnDisable;
    void OnEnable() override;
    void OnDisable() override;
};

class MyUIHierarchyCreator : public eng::Component {};
class ProgressBarSeg : public eng::Component {};
