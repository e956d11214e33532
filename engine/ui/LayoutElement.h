#pragma once
// Sizes that layout groups and content size fitters ask of an element: a
// minimum, a preferred and a flexible (share of spare space) size per axis.
// Each component that implements ILayoutElement may give them; for each value
// the component of highest priority that gives it (>= 0) wins.

#include "engine/Component.h"

namespace brenmoor::engine {

class RectTransform;

struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Sizes along an axis (0 horizontal, 1 vertical); -1 for a value it does not give.
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

/// Explicit layout sizes, overriding what other components of the object report.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
    int priority = 1;

    LayoutSizes GetLayoutSizes(int axis) const override {
        return axis == 0 ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                         : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
    }
    int layoutPriority() const override { return priority; }
};

/// The combined sizes of an object: min defaults to 0, preferred to at least min, flexible to 0.
LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis);
/// Whether a layout group lays out this child (active, with no ignoring LayoutElement).
bool TakesPartInLayout(const RectTransform& rect);

}  // namespace brenmoor::engine
