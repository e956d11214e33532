#pragma once
// Layout groups place their direct children (those that take part in
// layout) inside their own rectangle, with padding and an alignment, by
// setting the children's anchors (to the parent's top left), positions and,
// when they control sizes, their sizes. Horizontal and vertical groups share
// out the space from the children's min, preferred and flexible sizes; a grid
// places fixed-size cells. A ContentSizeFitter sizes its own object to its
// min or preferred size (a scroll view's content to its children).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/LayoutElement.h"

namespace brenmoor::engine {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children; the canvas calls it after this object's rectangle is known.
    virtual void SetLayout(RectTransform& self) = 0;

protected:
    /// The children that take part in the layout, in order, into `out` (emptied first).
    void Children(std::vector<RectTransform*>& out) const;
    /// 0 (start), 0.5 or 1 (end) along an axis; the vertical start is the top.
    float AlignmentOnAxis(int axis) const;
    float StartOffset(const RectTransform& self, int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    LayoutSizes GetLayoutSizes(int axis) const override;
    void SetLayout(RectTransform& self) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct ChildSize {
        float min, preferred, flexible;
    };
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    /// Every child's sizes along an axis, in order: a child's sizes depend on it alone, so one
    /// reading serves the totals and the placing.
    void ChildSizesOf(const std::vector<RectTransform*>& children, int axis, std::vector<ChildSize>& out) const;
    LayoutSizes Totals(const std::vector<ChildSize>& sizes, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes GetLayoutSizes(int axis) const override;
    void SetLayout(RectTransform& self) override;

private:
    int ColumnsThatFit(float width) const;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace brenmoor::engine
