#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "engine/GameObject.h"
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

std::uint8_t layout_roles::RolesOf(Component& c) {
    // A few dozen classes take part in layouts: a small table in front of the map answers
    // almost every lookup without hashing.
    struct Known {
        const std::type_info* type = nullptr;
        std::uint8_t roles = 0;
    };
    static std::array<Known, 64> recent;  // main thread only
    static std::unordered_map<const std::type_info*, std::uint8_t> known;
    const std::type_info* type = &typeid(c);
    Known& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type == type) return slot.roles;
    std::uint8_t roles = 0;
    if (auto it = known.find(type); it != known.end()) {
        roles = it->second;
    } else {
        if (dynamic_cast<RectTransform*>(&c) != nullptr) roles |= kRectRole;
        if (dynamic_cast<ContentSizeFitter*>(&c) != nullptr) roles |= kFitterRole;
        if (dynamic_cast<LayoutGroup*>(&c) != nullptr) roles |= kLayoutGroupRole;
        if (dynamic_cast<RectMask2D*>(&c) != nullptr) roles |= kMaskRole;
        if (dynamic_cast<CanvasGroup*>(&c) != nullptr) roles |= kCanvasGroupRole;
        if (dynamic_cast<Graphic*>(&c) != nullptr) roles |= kGraphicRole;
        if (dynamic_cast<LayoutElement*>(&c) != nullptr) roles |= kLayoutElementRole;
        if (dynamic_cast<ILayoutElement*>(&c) != nullptr) roles |= kLayoutSourceRole;
        known.emplace(type, roles);
    }
    slot = {type, roles};
    return roles;
}

namespace {
std::vector<Canvas*>& CanvasRegistry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return {lo, hi - lo};
}

// The first live component of each single role on an object, as GetComponent finds them.
struct NodeParts {
    RectTransform* rect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    RectMask2D* mask = nullptr;
    std::uint8_t roles = 0;  // of every component
};

// The roles of the components a layout walk has gathered, beside them (main thread only; a
// node's stretch is let go before its children add theirs, as in the walk's component list).
std::vector<std::uint8_t>& GatheredRoles() {
    static std::vector<std::uint8_t> roles;
    return roles;
}

// Also notes each component's roles at the end of GatheredRoles, for the node's later passes.
NodeParts PartsOf(std::span<Component* const> components) {
    NodeParts parts;
    std::vector<std::uint8_t>& gathered = GatheredRoles();
    for (Component* c : components) {
        const std::uint8_t roles = layout_roles::RolesOf(*c);
        gathered.push_back(roles);
        parts.roles |= roles;
        if ((roles & layout_roles::kRectRole) != 0 && parts.rect == nullptr)
            parts.rect = static_cast<RectTransform*>(c);
        if ((roles & layout_roles::kFitterRole) != 0 && parts.fitter == nullptr)
            parts.fitter = static_cast<ContentSizeFitter*>(c);
        if ((roles & layout_roles::kLayoutGroupRole) != 0 && parts.layoutGroup == nullptr)
            parts.layoutGroup = static_cast<LayoutGroup*>(c);
        if ((roles & layout_roles::kMaskRole) != 0 && parts.mask == nullptr) parts.mask = static_cast<RectMask2D*>(c);
    }
    return parts;
}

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
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() {
    RectOf(gameObject());
    CanvasRegistry().push_back(this);
}

void Canvas::OnDisable() { std::erase(CanvasRegistry(), this); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->enabled()) return false;
    }
    return true;
}

glm::ivec2 Canvas::screenSize() const {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    return Screen::size();
}

float Canvas::ComputedScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 screen = screenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    if (screenMatchMode == CanvasScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Matching in log space keeps halfway between width and height fair for any aspect.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Layout() {
    entries_.clear();
    RectTransform& root = RectOf(gameObject());
    const float scale = ComputedScaleFactor();
    laidOutScreen_ = screenSize();
    const glm::vec2 screen = laidOutScreen_;
    const glm::vec2 size = screen / scale;
    root.anchorMin = root.anchorMax = {0.0f, 0.0f};
    root.sizeDelta = size;
    root.anchoredPosition = size * root.pivot;
    root.parentSize_ = size;
    root.rect_ = {-root.pivot * size, size};
    root.screenRect_ = {{0.0f, 0.0f}, screen};
    root.screenScale_ = glm::vec2(scale);
    GroupState state = GroupStateOf(gameObject());
    Frame frame{root.rect_, root.pivot * screen, glm::vec2(scale), false, {}, state.alpha, state.blocksRaycasts};
    if (auto* group = layout_roles::FirstWith<LayoutGroup>(gameObject(), layout_roles::kLayoutGroupRole);
        group != nullptr && group->enabled())
        group->SetLayout(root);
    if (auto* g = layout_roles::FirstWith<Graphic>(gameObject(), layout_roles::kGraphicRole);
        g != nullptr && g->enabled()) {
        entries_.push_back({g, state.alpha, state.blocksRaycasts, false, {}});
    }
    for (Transform* child : transform().children()) LayoutNode(child->gameObject(), frame);
}

void Canvas::LayoutNode(GameObject& object, const Frame& parent) {
    if (!object.activeSelf()) return;
    // Gathered up front (nothing the walk calls adds or removes components) into the walk's one
    // list: this node's stretch is let go before the children add theirs.
    const std::size_t first = components_.size();
    object.ForEachComponent([this](Component& c) { components_.push_back(&c); });
    std::vector<std::uint8_t>& gathered = GatheredRoles();
    gathered.resize(first);  // in step with components_, whatever a walk before left
    const NodeParts parts = PartsOf(std::span(components_).subspan(first));
    auto* rect = parts.rect;
    Frame frame = parent;
    if (rect != nullptr) {
        RectTransform& r = *rect;
        r.parentSize_ = parent.rect.size;
        auto* fitter = parts.fitter;
        const bool fitting = fitter != nullptr && fitter->enabled();
        glm::vec2 size{};
        for (int axis = 0; axis < 2; ++axis) {
            // Width first: a fitted height may depend on the width (wrapped text, flexible grids).
            if (fitting) Fit(r, *fitter, axis);
            size[axis] = (r.anchorMax[axis] - r.anchorMin[axis]) * parent.rect.size[axis] + r.sizeDelta[axis];
            r.rect_.size[axis] = size[axis];
            r.rect_.min[axis] = -r.pivot[axis] * size[axis];
        }
        const glm::vec2 anchorLo = parent.rect.min + parent.rect.size * r.anchorMin;
        const glm::vec2 anchorHi = parent.rect.min + parent.rect.size * r.anchorMax;
        const glm::vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * r.pivot + r.anchoredPosition;
        const glm::vec3 local = glmx::LocalScale(object.transform());
        frame.scale = parent.scale * glm::vec2(local.x, local.y);
        frame.origin = parent.origin + pivotInParent * parent.scale;
        frame.rect = r.rect_;
        const glm::vec2 a = frame.origin + r.rect_.min * frame.scale;
        const glm::vec2 b = frame.origin + r.rect_.max() * frame.scale;
        r.screenRect_ = {glm::min(a, b), glm::abs(b - a)};
        r.screenScale_ = frame.scale;
        r.laidOutPosition_ = r.anchoredPosition;
        r.parentScreenScale_ = parent.scale;
        if (auto* group = parts.layoutGroup; group != nullptr && group->enabled()) group->SetLayout(r);
        if (auto* mask = parts.mask; mask != nullptr && mask->enabled()) {
            frame.clip = parent.clipped ? Intersect(parent.clip, r.screenRect_) : r.screenRect_;
            frame.clipped = true;
        }
    }
    // Canvas groups combine down the tree as the walk goes.
    const std::span<Component* const> components = std::span(components_).subspan(first);
    const std::span<const std::uint8_t> roles = std::span(gathered).subspan(first);
    if ((parts.roles & layout_roles::kCanvasGroupRole) != 0) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if ((roles[i] & layout_roles::kCanvasGroupRole) == 0 || !c->IsAlive()) continue;
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->enabled()) continue;
            frame.alpha = g->ignoreParentGroups ? g->alpha : frame.alpha * g->alpha;
            frame.blocksRaycasts = (g->ignoreParentGroups || frame.blocksRaycasts) && g->blocksRaycasts;
        }
    }
    if ((parts.roles & layout_roles::kGraphicRole) != 0) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if ((roles[i] & layout_roles::kGraphicRole) == 0 || !c->IsAlive()) continue;
            auto* g = static_cast<Graphic*>(c);
            if (!g->enabled()) continue;
            // A mask clips its own graphic by its own rectangle, which changes nothing.
            entries_.push_back({g, frame.alpha, frame.blocksRaycasts, parent.clipped, parent.clip});
        }
    }
    components_.resize(first);
    gathered.resize(first);
    for (Transform* child : object.transform().children()) LayoutNode(child->gameObject(), frame);
}

void Canvas::Raycast(glm::vec2 point, std::vector<RaycastResult>& out) const {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        Graphic* g = e.graphic;
        if (!g->IsAlive() || !g->raycastTarget || !e.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (e.clipped && !e.clip.Contains(point)) continue;
        if (!g->IsRaycastLocationValid(point)) continue;
        out.push_back({&g->gameObject(), g, this, sortingOrder, static_cast<int>(i), point});
    }
}

void Canvas::BuildBatches(std::vector<QuadBatch>& out) const {
    // The quads that show are gathered first, so that each batch's vertices are made room for
    // once rather than grown quad by quad. Both lists keep their room (main thread only).
    static std::vector<UiQuad> quads;
    static std::vector<UiQuad> shown;
    shown.clear();
    for (const Entry& e : entries_) {
        if (!e.graphic->IsAlive() || !e.graphic->isActiveAndEnabled() || e.alpha <= 0.0f) continue;
        quads.clear();
        e.graphic->Populate(quads);
        for (UiQuad q : quads) {
            q.color.a *= e.alpha;
            if (q.color.a <= 0.0f) continue;
            if (e.clipped) {
                // Clip on the CPU: the quad shrinks and its uvs follow.
                const glm::vec2 lo = glm::max(q.min, e.clip.min);
                const glm::vec2 hi = glm::min(q.max, e.clip.max());
                if (hi.x <= lo.x || hi.y <= lo.y) continue;
                const glm::vec2 span = q.max - q.min;
                const glm::vec2 uvSpan = q.uvMax - q.uvMin;
                const glm::vec2 f0 = (lo - q.min) / span;
                const glm::vec2 f1 = (hi - q.min) / span;
                q.uvMax = q.uvMin + uvSpan * f1;
                q.uvMin = q.uvMin + uvSpan * f0;
                q.min = lo;
                q.max = hi;
            }
            shown.push_back(q);
        }
    }
    // A run of quads with one texture and shader goes into one batch (the last one, when it
    // matches: the canvas before may have left it).
    for (std::size_t first = 0; first < shown.size();) {
        const UiQuad& head = shown[first];
        std::size_t end = first + 1;
        while (end < shown.size() && shown[end].texture == head.texture && shown[end].shader == head.shader) ++end;
        if (out.empty() || out.back().texture != head.texture || out.back().shader != head.shader) {
            QuadBatch batch;
            batch.texture = head.texture;
            batch.shader = head.shader;
            out.push_back(std::move(batch));
        }
        QuadBatch& batch = out.back();
        batch.vertices.reserve(batch.vertices.size() + 4 * (end - first));
        for (std::size_t i = first; i < end; ++i) {
            const UiQuad& q = shown[i];
            batch.AddQuad(q.min, q.max, q.color, q.uvMin, q.uvMax);
        }
        first = end;
    }
}

}  // namespace brenmoor::engine
