/*
 * Computes the sizes that layout groups report upwards and writes the positions and sizes of their
 * children. A group's GetLayoutSizes collects its children and asks each for its sizes, which
 * recurses when a child is itself a group; SetLayout uses the same lists to share out the group's
 * own rectangle. Positions are measured from the left or top edge and turned into anchors and
 * offsets by SetChildPositionAlongAxis. Axis 0 is horizontal and axis 1 vertical throughout.
 * Temporary lists come from a shared pool that relies on nested, single-threaded use.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRoles.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor::engine {

LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis) {
    LayoutSizes result;
    // One priority for each of the three values, so different components can win each. A
    // LayoutElement of priority 1 that gives only a preferred size of 80 beats an Image's 120 but
    // leaves the Image's minimum in force.
    int priorities[3] = {-1000000, -1000000, -1000000};
    // Nothing a layout reads adds or removes components, so the object's own list is walked;
    // only the components that give sizes are cast.
    rect.gameObject().ForEachComponent([&](Component& c) {
        if ((layout_roles::RolesOf(c) & layout_roles::kLayoutSourceRole) == 0 || !c.enabled()) return;
        const ILayoutElement* e = layout_roles::LayoutSourceOf(c);
        const LayoutSizes s = e->GetLayoutSizes(axis);
        const int p = e->layoutPriority();
        const float values[3] = {s.min, s.preferred, s.flexible};
        float* targets[3] = {&result.min, &result.preferred, &result.flexible};
        for (int i = 0; i < 3; ++i) {
            // A negative value means not given, so it cannot hide a value from a component of
            // lower priority.
            if (values[i] < 0.0f) continue;
            // On equal priority the larger value wins, which makes the result independent of the
            // order of the components.
            if (p > priorities[i] || (p == priorities[i] && values[i] > *targets[i])) {
                *targets[i] = values[i];
                priorities[i] = p;
            }
        }
    });
    // Values nobody gave are still -1 here. The minimum must be settled first because the
    // preferred size is raised to it.
    result.min = std::max(0.0f, result.min);
    result.preferred = std::max(result.min, result.preferred);
    result.flexible = std::max(0.0f, result.flexible);
    return result;
}

bool TakesPartInLayout(const RectTransform& rect) {
    const GameObject& object = rect.gameObject();
    // Looks only at the object's own flag, so sizes can be worked out under an inactive parent as
    // well.
    if (!object.activeSelf()) return false;
    // The first live LayoutElement decides, as GetComponent would find it.
    const LayoutElement* element = nullptr;
    object.ForEachComponent([&element](Component& c) {
        if (element == nullptr && (layout_roles::RolesOf(c) & layout_roles::kLayoutElementRole) != 0)
            element = static_cast<const LayoutElement*>(&c);
    });
    // A disabled LayoutElement cannot take its object out of the layout.
    return element == nullptr || !element->enabled() || !element->ignoreLayout;
}

namespace {
// Room for the lists a layout reads while it works, lent by depth and kept: a group's sizes ask
// for its children's, whose groups ask for theirs (main thread only).
template <typename T>
class Scratch {
public:
    // Takes the list at the current depth and raises the depth for whoever nests inside. The list
    // is emptied but keeps its capacity, so repeated layouts need few allocations. Each T has its
    // own pool and depth.
    Scratch() : depth_(Depth()++) {
        std::deque<std::vector<T>>& pool = Pool();
        if (pool.size() <= depth_) pool.emplace_back();  // a deque keeps the lists lent before in place
        list().clear();
    }
    // Lists must be given back in reverse order of lending, which scoped locals ensure; a Scratch
    // that outlived its scope would share its list with another.
    ~Scratch() { --Depth(); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& list() { return Pool()[depth_]; }

private:
    static std::deque<std::vector<T>>& Pool() {
        static std::deque<std::vector<T>> pool;
        return pool;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    std::size_t depth_;
};
}  // namespace

// Collects the rectangles to lay out, in child order, which is the order they are placed in.
// Children without a RectTransform are left out.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* child : transform().children()) {
        // As TakesPartInLayout decides, with the rectangle and the element found in one pass.
        const GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        RectTransform* rect = nullptr;
        const LayoutElement* element = nullptr;
        // The walk visits all components, so the null checks keep the first match of each kind.
        object.ForEachComponent([&rect, &element](Component& c) {
            const std::uint8_t roles = layout_roles::RolesOf(c);
            if (rect == nullptr && (roles & layout_roles::kRectRole) != 0) rect = static_cast<RectTransform*>(&c);
            if (element == nullptr && (roles & layout_roles::kLayoutElementRole) != 0)
                element = static_cast<const LayoutElement*>(&c);
        });
        if (rect != nullptr && (element == nullptr || !element->enabled() || !element->ignoreLayout))
            out.push_back(rect);
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the enum as a 3 by 3 table, column by remainder and row by quotient. The value 5 gives
    // 1.0 horizontally and 0.5 vertically, the end and the middle.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge at which content of the given size begins. In a group 200
// wide with 40 of horizontal padding, 10 of it on the left, content of 100 leaves 60 spare;
// centred, it starts at 10 + 30 = 40. Content that is too large makes the surplus negative, so any
// alignment but the first moves the start back towards or past the edge.
float LayoutGroup::StartOffset(const RectTransform& self, int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = self.rect().size[axis] - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // The size must be written first, because the position is worked out from sizeDelta.
    child.sizeDelta[axis] = size;
    SetChildPositionAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position) {
    // Anchored at the parent's left (horizontal) or top (vertical) edge.
    child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    const float size = child.sizeDelta[axis];
    // Places the pivot, not the edge, and flips the sign vertically since y runs up while
    // positions run down. For position 10, size 40 and pivot 0.5 the result is 30 horizontally and
    // -30 vertically.
    child.anchoredPosition[axis] =
        axis == 0 ? position + size * child.pivot[axis] : -position - size * (1.0f - child.pivot[axis]);
}

// ---- horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // A size the group does not control is taken as it is: minimum and preferred are equal, so
        // the child's slot is never squeezed below it.
        min = preferred = child.sizeDelta[axis];
        flexible = 0.0f;
    } else {
        const LayoutSizes s = engine::GetLayoutSizes(child, axis);
        min = s.min, preferred = s.preferred, flexible = s.flexible;
    }
    // Force expand gives each child at least one share of the spare space, even one that asked for
    // none.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::ChildSizesOf(const std::vector<RectTransform*>& children, int axis,
                                                   std::vector<ChildSize>& out) const {
    // Entry i belongs to children[i]; SetLayout walks both lists by the same index.
    out.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        ChildSizes(*children[i], axis, out[i].min, out[i].preferred, out[i].flexible);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(const std::vector<ChildSize>& sizes, int axis) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for the axis at right angles to the stacking: the horizontal one of a vertical group
    // and the vertical one of a horizontal group.
    const bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    for (const ChildSize& size : sizes) {
        if (across) {
            // Across the stacking the largest child decides. With 20 of padding, preferred sizes
            // of 100 and 60 give 120; along the stacking, with a spacing of 10, they give 20 + 110
            // + 70 - 10 = 190.
            totalMin = std::max(totalMin, size.min + pad);
            totalPreferred = std::max(totalPreferred, size.preferred + pad);
            totalFlexible = std::max(totalFlexible, size.flexible);
        } else {
            totalMin += size.min + spacing;
            totalPreferred += size.preferred + spacing;
            totalFlexible += size.flexible;
        }
    }
    if (!across && !sizes.empty()) {
        // The loop added a spacing after each child, and the last one has no neighbour. With no
        // children there is nothing to take back.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    return {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(int axis) const {
    // Held until the function returns, because ChildSizesOf can reach another group, which borrows
    // the next list down.
    Scratch<RectTransform*> childrenRoom;
    std::vector<RectTransform*>& children = childrenRoom.list();
    Children(children);
    Scratch<ChildSize> sizesRoom;
    std::vector<ChildSize>& sizes = sizesRoom.list();
    ChildSizesOf(children, axis, sizes);
    return Totals(sizes, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
    Scratch<RectTransform*> childrenRoom;
    std::vector<RectTransform*>& children = childrenRoom.list();
    Children(children);
    Scratch<ChildSize> sizesRoom;
    std::vector<ChildSize>& sizes = sizesRoom.list();
    // Widths are written before heights are read, as a height can depend on the width: a grid
    // without a fixed count derives its rows from it.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = self.rect().size[axis];
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool across = vertical_ != (axis == 1);
        const float alignment = AlignmentOnAxis(axis);
        // Read before any child is placed along this axis, as each child's own reading would be.
        ChildSizesOf(children, axis, sizes);
        if (across) {
            const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
            for (std::size_t i = 0; i < children.size(); ++i) {
                RectTransform* child = children[i];
                const ChildSize& s = sizes[i];
                // A child fills the inner space only when it is flexible. With 180 inside, a
                // minimum of 50 and a preferred size of 100, it gets 100 without flexibility and
                // 180 with it.
                const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
                const float start = StartOffset(self, axis, required);
                if (control) {
                    SetChildAlongAxis(*child, axis, start, required);
                } else {
                    // The child keeps its own size and is aligned inside the slot computed for it.
                    SetChildPositionAlongAxis(*child, axis, start + (required - child->sizeDelta[axis]) * alignment);
                }
            }
            continue;
        }
        const LayoutSizes totals = Totals(sizes, axis);
        float position = axis == 0 ? padding.left : padding.top;
        float perFlexible = 0.0f;
        // Padding and spacing are already in the totals, so this is purely what remains after the
        // preferred sizes.
        const float surplus = size - totals.preferred;
        if (surplus > 0.0f) {
            if (totals.flexible == 0.0f) {
                // With no child to take the surplus, the row moves as a block by the alignment.
                // StartOffset adds the padding itself, so it is taken off the total here.
                position =
                    StartOffset(self, axis, totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
            } else {
                // Spare space per flexible unit: a surplus of 90 over shares of 1 and 2 gives 30
                // each, so those children grow by 30 and 60.
                perFlexible = surplus / totals.flexible;
            }
        }
        float lerp = 0.0f;
        // How far the children get from minimum towards preferred size. Totals of 110 and 210 in a
        // group of 160 give 0.5, so two children of 50 to 100 with a spacing of 10 become 75 each
        // and fill it exactly. Equal totals would divide by zero, and then there is no range to
        // blend.
        if (totals.min != totals.preferred)
            lerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
        for (std::size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const ChildSize& s = sizes[i];
            const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
            if (control) {
                SetChildAlongAxis(*child, axis, position, childSize);
            } else {
                SetChildPositionAlongAxis(*child, axis, position + (childSize - child->sizeDelta[axis]) * alignment);
            }
            // Advances by the slot, not by the child's own size, so uncontrolled children also
            // keep to their slots.
            position += childSize + spacing;
        }
    }
}

// ---- grid ----

int GridLayoutGroup::ColumnsThatFit(float width) const {
    // n columns need only n - 1 gaps, hence the extra spacing added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a
    // column that fits exactly.
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    const float columns = std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step);
    // The float is clamped before the cast, since converting one beyond the range of int is
    // undefined. The result is at least 1, so callers can divide by it.
    return std::max(1, static_cast<int>(std::clamp(columns, 1.0f, 100000.0f)));
}

LayoutSizes GridLayoutGroup::GetLayoutSizes(int axis) const {
    Scratch<RectTransform*> childrenRoom;
    Children(childrenRoom.list());
    const int n = static_cast<int>(childrenRoom.list().size());
    // A count of zero or less is treated as one, which keeps the divisions below valid.
    const int count = std::max(1, constraintCount);
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
    if (axis == 0) {
        // Without a fixed count the grid can shrink to one column and prefers a roughly square
        // shape: 7 children give 3 columns.
        int minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (constraint == Constraint::FixedColumnCount) minColumns = preferredColumns = count;
        if (constraint == Constraint::FixedRowCount) minColumns = preferredColumns = ceilDiv(n, count);
        const float min = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        const float preferred =
            padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
        return {min, std::max(min, preferred), -1.0f};
    }
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount)
        rows = ceilDiv(n, count);
    else if (constraint == Constraint::FixedRowCount)
        rows = count;
    else {
        // The height follows from the width the rectangle has now; without a rectangle the width
        // counts as 0 and a single column is assumed.
        const auto* own = layout_roles::FirstWith<RectTransform>(gameObject(), layout_roles::kRectRole);
        rows = ceilDiv(n, ColumnsThatFit(own != nullptr ? own->rect().size.x : 0.0f));
    }
    const float height = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    return {height, height, -1.0f};
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    Scratch<RectTransform*> childrenRoom;
    std::vector<RectTransform*>& children = childrenRoom.list();
    Children(children);
    const int n = static_cast<int>(children.size());
    // The clamps below use n as their upper bound and would be undefined with n below 1.
    if (n == 0) return;
    const glm::vec2 size = self.rect().size;
    int columns = 1, rows = 1;
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else {
        columns = ColumnsThatFit(size.x);
        const float stepY = cellSize.y + spacing.y;
        rows =
            stepY > 0.0f
                ? std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / stepY)))
                : 1;
    }
    // perMain is how many cells run along the start axis before wrapping. The actual counts leave
    // out columns and rows that no child reaches, so two children in a grid with room for four
    // columns are aligned as a block two cells wide.
    int perMain = 0, actualColumns = 0, actualRows = 0;
    if (startAxis == Axis::Horizontal) {
        perMain = columns;
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, (n + perMain - 1) / perMain);
    }
    const glm::vec2 required{
        static_cast<float>(actualColumns) * cellSize.x + static_cast<float>(actualColumns - 1) * spacing.x,
        static_cast<float>(actualRows) * cellSize.y + static_cast<float>(actualRows - 1) * spacing.y};
    const glm::vec2 start{StartOffset(self, 0, required.x), StartOffset(self, 1, required.y)};
    // Splits the corner's value into two flags: odd values fill from the right, values of 2 and 3
    // from the bottom.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        // With three cells per row, child 4 lands in column 1 of row 1; a vertical start axis
        // swaps the two roles.
        int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the index inside the occupied block: of three columns, 0 becomes 2.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        // The cell size is imposed on both axes, so the sizes that a child reports play no part in
        // a grid.
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace brenmoor::engine
