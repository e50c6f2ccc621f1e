#pragma once
// Layout groups place their active children; a size fitter sizes its rect to what its content
// prefers. Both run before each frame is drawn and before input is handled.
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"

namespace eng {

class RectTransform;

// Overrides what layout groups read from an element; negative values are unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // The size in canvas units an element would like: the element's override, a group's
    // own preferred size, a graphic's (text, sprite), else nothing. Groups that don't control
    // a child's size use its current size instead.
    static Vec2 PreferredSizeOf(RectTransform* rt);

    virtual Vec2 PreferredSize() = 0;
    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child with its top-left corner at (x, y) from the group's top-left, sized w by h.
    void Place(RectTransform* child, float x, float y, float w, float h) const;
};

// A row (horizontal) or a column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    Vec2 PreferredSize() override;
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize() override;
    void Arrange() override;

private:
    int Columns(int count) const;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

class LayoutRebuilder {
public:
    // Runs the fitters and groups of the tree below rt, parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
};

}  // namespace eng
