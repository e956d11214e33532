/*
 * Turns a tree of objects into screen rectangles, and those into an ordered list of graphics. On a
 * root canvas LateUpdate calls Layout, which sizes the root to the screen, refreshes the flattened
 * node list if the hierarchy changed, and walks it from parents to children. Raycast reads the
 * resulting entries_ backwards and BuildBatches reads them forwards, so both answer for the last
 * layout. The class table, the canvas registry, the spare batches and the quad list are statics
 * shared by all canvases without locks, so this work belongs on the main thread.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/HierarchyStamp.h"
#include "engine/anim/TransformGlm.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRoles.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"

namespace brenmoor::engine {

// Finds which layout roles a component's dynamic class has. The casts run once per class; later
// calls copy the answer from the map into a slot of recentClasses. The result refers to that slot,
// which a lookup of another class may overwrite, so it should not be held across lookups.
const layout_roles::detail::KnownClass& layout_roles::detail::LookUpClass(const Component& c) {
    static std::unordered_map<const std::type_info*, KnownClass> known;  // main thread only
    const std::type_info* type = &typeid(c);
    // The shift drops the low address bits, which alignment leaves with little variety, so that
    // classes spread better over the slots. Two classes may share a slot; the later one then
    // replaces the earlier, which remains in the map.
    KnownClass& slot = recentClasses[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recentClasses.size()];
    if (auto it = known.find(type); it != known.end()) {
        slot = it->second;
        return slot;
    }
    KnownClass found;
    found.type = type;
    if (dynamic_cast<const RectTransform*>(&c) != nullptr) found.roles |= kRectRole;
    if (dynamic_cast<const ContentSizeFitter*>(&c) != nullptr) found.roles |= kFitterRole;
    if (dynamic_cast<const LayoutGroup*>(&c) != nullptr) found.roles |= kLayoutGroupRole;
    if (dynamic_cast<const RectMask2D*>(&c) != nullptr) found.roles |= kMaskRole;
    if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) found.roles |= kCanvasGroupRole;
    if (dynamic_cast<const Graphic*>(&c) != nullptr) found.roles |= kGraphicRole;
    if (dynamic_cast<const LayoutElement*>(&c) != nullptr) found.roles |= kLayoutElementRole;
    if (auto* source = dynamic_cast<const ILayoutElement*>(&c); source != nullptr) {
        found.roles |= kLayoutSourceRole;
        // The distance in bytes from the Component part to the ILayoutElement part. It is the same
        // for every object of one dynamic class, so it can be stored once and used in place of a
        // cast.
        found.sourceOffset = reinterpret_cast<const char*>(source) - reinterpret_cast<const char*>(&c);
    }
    known.emplace(type, found);
    slot = found;
    return slot;
}

namespace {
// The node list keeps the components that take part in layouts and drawing: others (the
// behaviours that load a picture, say) come and go without rebuilding it.
bool KeptInNodes(const Component& c) { return layout_roles::RolesOf(c) != 0; }
}  // namespace

namespace {
// Holds enabled canvases in the order they were enabled, nested ones included.
std::vector<Canvas*>& CanvasRegistry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Rectangles that don't meet give a size of zero, never a negative one: on one axis, 0 to 10 with
// 20 to 30 gives lo = 20 and hi = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return {lo, hi - lo};
}

// Sets the size on one axis from the content's minimum or preferred size. LayoutNode calls it
// before it reads that axis's anchors and sizeDelta, so the fitted size takes effect in the same
// pass.
void Fit(RectTransform& rect, const ContentSizeFitter& fitter, int axis) {
    const auto mode = axis == 0 ? fitter.horizontalFit : fitter.verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    const LayoutSizes s = GetLayoutSizes(rect, axis);
    rect.SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis),
                                   mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred);
}
}  // namespace

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    for (Canvas* c : CanvasRegistry()) {
        if (c->isRootCanvas()) out.push_back(c);
    }
    // The sort must be stable for canvases of equal sortingOrder to keep the registry's enabling
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() {
    RectOf(gameObject());
    CanvasRegistry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(CanvasRegistry(), this);
    // Laid out no more until enabled again: nothing is kept of the subtree meanwhile.
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    nodesBuilt_ = false;
    // Pairs with WatchHierarchy in LayoutNodes and passes the same filter. With the root set to
    // null, the next layout starts watching again and rebuilds the list.
    if (watchedRoot_ != nullptr) UnwatchHierarchy(*watchedRoot_, KeptInNodes);
    watchedRoot_ = nullptr;
}

// A disabled canvas above does not count, so a nested canvas becomes a root when the ones above it
// are disabled.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->enabled()) return false;
    }
    return true;
}

glm::ivec2 Canvas::screenSize() const {
    // Both sides must be positive: an override of 1920 by 0 is ignored.
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    return Screen::size();
}

float Canvas::ComputedScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 screen = screenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // The smaller ratio lets the whole reference area fit. A 1920 by 1200 screen with a 1920 by
    // 1080 reference gives min(1, 1.11) = 1, and the canvas is then 1200 units high.
    if (screenMatchMode == CanvasScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Matching in log space keeps halfway between width and height fair for any aspect.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With the width doubled, the height halved and a match of 0.5, the logs are 1 and -1, their
    // middle is 0 and the scale is 1. A plain average of 2 and 0.5 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// The root has no parent rectangle to be measured against, so its values are written here directly
// on every pass, replacing whatever its rect held. A 1600 by 900 screen at scale 2 makes a canvas
// of 800 by 450 units.
void Canvas::Layout() {
    entries_.clear();
    RectTransform& root = RectOf(gameObject());
    const float scale = ComputedScaleFactor();
    laidOutScreen_ = screenSize();
    const glm::vec2 screen = laidOutScreen_;
    const glm::vec2 size = screen / scale;
    root.anchorMin = root.anchorMax = {0.0f, 0.0f};
    root.sizeDelta = size;
    // With both anchors at the lower corner, this offset puts the rectangle's minimum at the
    // screen's zero whatever the pivot is.
    root.anchoredPosition = size * root.pivot;
    root.parentSize_ = size;
    root.rect_ = {-root.pivot * size, size};
    root.screenRect_ = {{0.0f, 0.0f}, screen};
    root.screenScale_ = glm::vec2(scale);
    GroupState state = GroupStateOf(gameObject());
    Frame frame{root.rect_, root.pivot * screen, glm::vec2(scale), false, {}, state.alpha, state.blocksRaycasts};
    // The root's own layout group runs before the walk, because the walk reads the children's
    // rects that it sets.
    if (auto* group = layout_roles::FirstWith<LayoutGroup>(gameObject(), layout_roles::kLayoutGroupRole);
        group != nullptr && group->enabled())
        group->SetLayout(root);
    if (auto* g = layout_roles::FirstWith<Graphic>(gameObject(), layout_roles::kGraphicRole);
        g != nullptr && g->enabled()) {
        // Entered before any descendant, so the canvas's own graphic is drawn beneath them and hit
        // last.
        entries_.push_back({g, state.alpha, state.blocksRaycasts, false, {}});
    }
    LayoutNodes(frame);
}

void Canvas::RebuildNodes() {
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    for (Transform* child : transform().children()) AddNodes(child->gameObject(), 1);
    // Needs watchedRoot_ to be set, which LayoutNodes does before it calls this.
    nodesStamp_ = HierarchyStamp(*watchedRoot_, KeptInNodes);
    nodesBuilt_ = true;
}

// Appends the object, then its descendants depth first, so a subtree is one unbroken range of
// nodes_. A node at index 3 with two childless children at 4 and 5 gets end = 6.
void Canvas::AddNodes(GameObject& object, std::uint32_t depth) {
    const std::size_t index = nodes_.size();
    Node node{&object, nullptr, nullptr, nullptr, nullptr, 0, depth, 0, 0};
    // Each component's part is worked out here, once per shape of the hierarchy, instead of on
    // every walk.
    object.ForEachComponent([&](Component& c) {
        const std::uint8_t roles = layout_roles::RolesOf(c);
        // The role bit was set by a dynamic_cast to the same class, which is what allows the
        // cheaper static_cast here. The null test keeps the first component of each kind.
        if ((roles & layout_roles::kRectRole) != 0 && node.rect == nullptr) node.rect = static_cast<RectTransform*>(&c);
        if ((roles & layout_roles::kFitterRole) != 0 && node.fitter == nullptr)
            node.fitter = static_cast<ContentSizeFitter*>(&c);
        if ((roles & layout_roles::kLayoutGroupRole) != 0 && node.layoutGroup == nullptr)
            node.layoutGroup = static_cast<LayoutGroup*>(&c);
        if ((roles & layout_roles::kMaskRole) != 0 && node.mask == nullptr) node.mask = static_cast<RectMask2D*>(&c);
        if ((roles & layout_roles::kCanvasGroupRole) != 0) groups_.push_back(static_cast<CanvasGroup*>(&c));
        if ((roles & layout_roles::kGraphicRole) != 0) graphics_.push_back(static_cast<Graphic*>(&c));
    });
    // Only the ends are stored: a node's groups and graphics begin where those of the node before
    // it end, which works because both lists grow in walk order.
    node.groupsEnd = static_cast<std::uint32_t>(groups_.size());
    node.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
    nodes_.push_back(node);
    for (Transform* child : object.transform().children()) AddNodes(child->gameObject(), depth + 1);
    // Reached by index because the recursive calls may have moved the vector's storage.
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

void Canvas::LayoutNodes(const Frame& root) {
    // Watched from the root above: what changes under other roots leaves the list as it is.
    const Transform* top = &transform();
    while (top->parent() != nullptr) top = top->parent();
    if (top != watchedRoot_) {
        if (watchedRoot_ != nullptr) UnwatchHierarchy(*watchedRoot_, KeptInNodes);
        WatchHierarchy(*top, KeptInNodes);
        watchedRoot_ = top;
        nodesBuilt_ = false;
    }
    if (!nodesBuilt_ || nodesStamp_ != HierarchyStamp(*top, KeptInNodes)) RebuildNodes();
    // Nothing the walk calls changes the hierarchy's shape, so the list holds for the whole walk.
    frames_.resize(1);
    frames_[0] = root;
    std::uint32_t groupsBegin = 0;
    std::uint32_t graphicsBegin = 0;
    const std::uint32_t count = static_cast<std::uint32_t>(nodes_.size());
    for (std::uint32_t i = 0; i < count;) {
        const Node& node = nodes_[i];
        if (!node.object->activeSelf()) {
            // The subtree is skipped, and its parts with it.
            const Node& last = nodes_[node.end - 1];
            groupsBegin = last.groupsEnd;
            graphicsBegin = last.graphicsEnd;
            i = node.end;
            continue;
        }
        // Growing happens before the two references are taken, since a resize may move the frames.
        // In this walk order, the frame at depth - 1 always belongs to the node's parent.
        if (frames_.size() <= node.depth) frames_.resize(node.depth + 1);
        LayoutNode(node, groupsBegin, graphicsBegin, frames_[node.depth - 1], frames_[node.depth]);
        groupsBegin = node.groupsEnd;
        graphicsBegin = node.graphicsEnd;
        ++i;
    }
}

// Works out one node from its parent's finished frame and leaves in `frame` what its children
// need. A node without a RectTransform passes the parent's rectangle and scale on unchanged, so
// its children are measured against the nearest rectangle above.
void Canvas::LayoutNode(const Node& node, std::uint32_t groupsBegin, std::uint32_t graphicsBegin, const Frame& parent,
                        Frame& frame) {
    frame = parent;
    if (RectTransform* rect = node.rect; rect != nullptr) {
        RectTransform& r = *rect;
        r.parentSize_ = parent.rect.size;
        auto* fitter = node.fitter;
        const bool fitting = fitter != nullptr && fitter->enabled();
        glm::vec2 size{};
        for (int axis = 0; axis < 2; ++axis) {
            // Width first: a fitted height may depend on the width (wrapped text, flexible grids).
            if (fitting) Fit(r, *fitter, axis);
            // The anchors take a share of the parent and sizeDelta is added. Anchors 0 and 1 in a
            // parent of 400 with sizeDelta -20 give 380; with both anchors at one point, the size
            // is sizeDelta alone.
            size[axis] = (r.anchorMax[axis] - r.anchorMin[axis]) * parent.rect.size[axis] + r.sizeDelta[axis];
            r.rect_.size[axis] = size[axis];
            r.rect_.min[axis] = -r.pivot[axis] * size[axis];
        }
        const glm::vec2 anchorLo = parent.rect.min + parent.rect.size * r.anchorMin;
        const glm::vec2 anchorHi = parent.rect.min + parent.rect.size * r.anchorMax;
        // The pivot's place in the parent's own units. In a parent reaching from -200 to 200,
        // anchors at 0.5 and an anchoredPosition of 30 give 30; with a parent origin of 500 and
        // scale of 2, the pivot lands on screen at 560.
        const glm::vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * r.pivot + r.anchoredPosition;
        const glm::vec3 local = glmx::LocalScale(node.object->transform());
        frame.scale = parent.scale * glm::vec2(local.x, local.y);
        frame.origin = parent.origin + pivotInParent * parent.scale;
        frame.rect = r.rect_;
        const glm::vec2 a = frame.origin + r.rect_.min * frame.scale;
        const glm::vec2 b = frame.origin + r.rect_.max() * frame.scale;
        // A negative local scale swaps the two corners, so the minimum and the absolute size are
        // taken to keep the rectangle in order.
        r.screenRect_ = {glm::min(a, b), glm::abs(b - a)};
        r.screenScale_ = frame.scale;
        r.laidOutPosition_ = r.anchoredPosition;
        r.parentScreenScale_ = parent.scale;
        // Runs once this node's rect is final and before the walk reaches the children, whose
        // rects the group sets.
        if (auto* group = node.layoutGroup; group != nullptr && group->enabled()) group->SetLayout(r);
        if (auto* mask = node.mask; mask != nullptr && mask->enabled()) {
            // Nested masks only narrow the clip: the children keep just the part inside every
            // enabled mask above them.
            frame.clip = parent.clipped ? Intersect(parent.clip, r.screenRect_) : r.screenRect_;
            frame.clipped = true;
        }
    }
    // Canvas groups combine down the tree as the walk goes.
    for (std::uint32_t i = groupsBegin; i < node.groupsEnd; ++i) {
        CanvasGroup* g = groups_[i];
        if (!g->IsAlive() || !g->enabled()) continue;
        // A group of alpha 0.5 under a frame of 0.5 gives 0.25, or 0.5 if it ignores its parents.
        // Several groups on one object combine in the same way, in component order.
        frame.alpha = g->ignoreParentGroups ? g->alpha : frame.alpha * g->alpha;
        // Once a group above has turned ray casts off, a lower group gets them back only by
        // ignoring its parents.
        frame.blocksRaycasts = (g->ignoreParentGroups || frame.blocksRaycasts) && g->blocksRaycasts;
    }
    for (std::uint32_t i = graphicsBegin; i < node.graphicsEnd; ++i) {
        Graphic* g = graphics_[i];
        if (!g->IsAlive() || !g->enabled()) continue;
        // A mask clips its own graphic by its own rectangle, which changes nothing.
        entries_.push_back({g, frame.alpha, frame.blocksRaycasts, parent.clipped, parent.clip});
    }
}

// Walks from the last drawn graphic to the first, so hits come out topmost first, and appends them
// without clearing `out`. The state of each graphic is checked again because it may have changed
// since the layout, whereas clip and blocksRaycasts are as the layout left them.
void Canvas::Raycast(glm::vec2 point, std::vector<RaycastResult>& out) const {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        Graphic* g = e.graphic;
        if (!g->IsAlive() || !g->raycastTarget || !e.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (e.clipped && !e.clip.Contains(point)) continue;
        if (!g->IsRaycastLocationValid(point)) continue;
        // The entry's index serves as the depth, so a larger number means drawn later.
        out.push_back({&g->gameObject(), g, this, sortingOrder, static_cast<int>(i), point});
    }
}

namespace {
// Batches drawn and taken back, emptied, each with its vertices' room (main thread only).
std::vector<QuadBatch>& SpareBatches() {
    static std::vector<QuadBatch> spare;
    return spare;
}

// Only the vertex storage is reused; texture and shader start at their defaults and the caller
// sets them.
QuadBatch TakeBatch() {
    std::vector<QuadBatch>& spare = SpareBatches();
    QuadBatch batch;
    if (!spare.empty()) {
        batch.vertices = std::move(spare.back().vertices);
        spare.pop_back();
    }
    return batch;
}
}  // namespace

void Canvas::RecycleBatches(std::vector<QuadBatch>& batches) {
    std::vector<QuadBatch>& spare = SpareBatches();
    for (QuadBatch& batch : batches) {
        QuadBatch& kept = spare.emplace_back();
        kept.vertices = std::move(batch.vertices);
        // Clearing a vector keeps its capacity, which is the reason for storing it at all.
        kept.vertices.clear();
    }
    batches.clear();
}

void Canvas::BuildBatches(std::vector<QuadBatch>& out) const {
    // The quads that show are gathered first, so that each batch's vertices are made room for
    // once rather than grown quad by quad. A graphic adds its quads at the list's end, where
    // those that do not show are dropped and the rest faded and clipped in place. The list keeps
    // its room (main thread only).
    static std::vector<UiQuad> shown;
    shown.clear();
    for (const Entry& e : entries_) {
        if (!e.graphic->IsAlive() || !e.graphic->isActiveAndEnabled() || e.alpha <= 0.0f) continue;
        const std::size_t first = shown.size();
        e.graphic->Populate(shown);
        std::size_t kept = first;
        // The exact comparison is enough: an alpha that isn't precisely 1 just takes the general
        // path below.
        if (e.alpha == 1.0f && !e.clipped) {
            // Neither faded nor clipped: the quads stay as made, and only those that do not show go.
            for (std::size_t i = first; i < shown.size(); ++i) {
                if (shown[i].color.a <= 0.0f) continue;
                // `kept` never passes i, so moving a quad down can't overwrite one that is still
                // to be read.
                if (kept != i) shown[kept] = shown[i];
                ++kept;
            }
            shown.resize(kept);
            continue;
        }
        for (std::size_t i = first; i < shown.size(); ++i) {
            UiQuad q = shown[i];
            q.color.a *= e.alpha;
            if (q.color.a <= 0.0f) continue;
            if (e.clipped) {
                // Clip on the CPU: the quad shrinks and its uvs follow.
                const glm::vec2 lo = glm::max(q.min, e.clip.min);
                const glm::vec2 hi = glm::min(q.max, e.clip.max());
                // Drops quads wholly outside the clip, and those without width or height, so the
                // divisions by span below never divide by zero.
                if (hi.x <= lo.x || hi.y <= lo.y) continue;
                const glm::vec2 span = q.max - q.min;
                const glm::vec2 uvSpan = q.uvMax - q.uvMin;
                const glm::vec2 f0 = (lo - q.min) / span;
                const glm::vec2 f1 = (hi - q.min) / span;
                // uvMax is set first because both lines need the old uvMin. A quad from 0 to 100
                // with uvs 0 to 1, clipped to 25 to 75, has f0 = 0.25 and f1 = 0.75, which become
                // its new uvs. With the lines swapped, uvMax would come out as 0.25 + 0.75 = 1.
                q.uvMax = q.uvMin + uvSpan * f1;
                q.uvMin = q.uvMin + uvSpan * f0;
                q.min = lo;
                q.max = hi;
            }
            shown[kept++] = q;
        }
        shown.resize(kept);
    }
    // A run of quads with one texture and shader goes into one batch (the last one, when it
    // matches: the canvas before may have left it).
    for (std::size_t first = 0; first < shown.size();) {
        // Stays valid through the loop because `shown` isn't changed any more.
        const UiQuad& head = shown[first];
        std::size_t end = first + 1;
        while (end < shown.size() && shown[end].texture == head.texture && shown[end].shader == head.shader) ++end;
        // Only neighbours are merged, since bringing distant quads together would change which is
        // drawn on top: textures A, B, A make three batches.
        if (out.empty() || out.back().texture != head.texture || out.back().shader != head.shader) {
            QuadBatch batch = TakeBatch();
            batch.texture = head.texture;
            batch.shader = head.shader;
            out.push_back(std::move(batch));
        }
        QuadBatch& batch = out.back();
        // The corners as QuadBatch::AddQuad writes them, into room made once.
        const std::size_t at = batch.vertices.size();
        // Four vertices per quad, added after any that the batch already holds: a run of 3 quads
        // adds 12.
        batch.vertices.resize(at + 4 * (end - first));
        QuadVertex* v = batch.vertices.data() + at;
        for (std::size_t i = first; i < end; ++i, v += 4) {
            const UiQuad& q = shown[i];
            // The corners go around the quad, starting at its minimum, and each takes the uv of
            // the same corner. All four share one color.
            v[0] = {{q.min.x, q.min.y}, {q.uvMin.x, q.uvMin.y}, q.color};
            v[1] = {{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, q.color};
            v[2] = {{q.max.x, q.max.y}, {q.uvMax.x, q.uvMax.y}, q.color};
            v[3] = {{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, q.color};
        }
        first = end;
    }
}

}  // namespace brenmoor::engine
