#pragma once
// The root of an interface drawn over the screen. Each frame it lays out its
// subtree (anchors, layout groups, content size fitters), gathers its
// graphics in drawing order with their group alpha and mask clipping, and
// answers pointer ray casts against them. Its scale maps canvas units to
// pixels: constant, or from a reference resolution matched by width, height
// or between them. A canvas scales from the interface's reference screen
// (Screen::kReferenceSize) unless told otherwise, so every screen grows and
// shrinks with the window alike. Canvases are drawn and hit in sorting order (higher on top).
// A Canvas inside another canvas's subtree is laid out as part of it.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/window/Screen.h"

namespace brenmoor::engine {

class Graphic;
class CanvasGroup;
class ContentSizeFitter;
class LayoutGroup;
class RectMask2D;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How a canvas that scales with the screen meets a screen of another shape: by its width, its
/// height or between them (`matchWidthOrHeight`), or expanded so that the whole reference area
/// always fits and the screen's longer side adds room.
enum class CanvasScreenMatchMode { MatchWidthOrHeight, Expand };
/// Overlay canvases draw over everything; camera canvases belong to `worldCamera`, placed
/// `planeDistance` in front of it.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
class Camera;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    const class Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // drawing index within the canvas; higher is on top
    glm::vec2 screenPosition{0.0f};
};

class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// A nested canvas's own sorting: whether it overrides its root's, and its sorting layer.
    bool overrideSorting = false;
    int sortingLayerID = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    float planeDistance = 100.0f;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // for ConstantPixelSize
    glm::vec2 referenceResolution{Screen::kReferenceSize};
    CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height
    /// The screen size to lay out for; zero uses the engine's screen.
    glm::ivec2 screenSizeOverride{0, 0};

    /// Enabled root canvases on active objects, in sorting order (lowest first, ties by enabling order).
    static std::vector<Canvas*> All();

    glm::ivec2 screenSize() const;
    /// Pixels per canvas unit for the current screen.
    float ComputedScaleFactor() const;
    /// Whether no other Canvas is above this one.
    bool isRootCanvas() const;

    /// Lays out the subtree and gathers the graphics.
    void Layout();
    /// Whether the screen changed size since the last layout (none yet: false).
    bool laidOutForOtherScreen() const { return laidOutScreen_.x > 0 && laidOutScreen_ != screenSize(); }
    /// The graphics hit at a screen point, topmost first (needs a layout).
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out) const;
    /// The quads of the subtree in drawing order, batched by texture and shader.
    void BuildBatches(std::vector<QuadBatch>& out) const;
    /// Takes back drawn batches (emptying `batches`): the next BuildBatches fills their room
    /// again instead of asking for new room each frame (main thread only).
    static void RecycleBatches(std::vector<QuadBatch>& batches);
    std::size_t graphicCount() const { return entries_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    /// A nested canvas is laid out by its root's pass; laying it out alone would make it fill the screen.
    void LateUpdate() override {
        if (isRootCanvas()) Layout();
    }

private:
    struct Entry {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
        bool clipped;
        Rect clip;
    };
    struct Frame {
        Rect rect;         // the parent's local rectangle (around its pivot)
        glm::vec2 origin;  // the parent's pivot on the screen
        glm::vec2 scale;   // pixels per parent-local unit
        bool clipped = false;
        Rect clip;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    // The subtree below the canvas, flattened in walk order (parents before children, siblings
    // in order), with each node's parts as the walk looks them up. Inactive objects are listed
    // too (the walk skips their subtrees), so activation changes nothing here; the list is rebuilt
    // whenever the shape below the canvas's root changed (its HierarchyStamp, with the components
    // the list keeps), so it never holds a pointer past its object's or component's end.
    struct Node {
        GameObject* object;
        RectTransform* rect;  // the first of each single part, as GetComponent finds it
        ContentSizeFitter* fitter;
        LayoutGroup* layoutGroup;
        RectMask2D* mask;
        std::uint32_t end;          // past the node's subtree
        std::uint32_t depth;        // 1 for the canvas's children
        std::uint32_t groupsEnd;    // the node's canvas groups end here in groups_ (the last node's end before)
        std::uint32_t graphicsEnd;  // likewise in graphics_
    };
    void RebuildNodes();
    void AddNodes(GameObject& object, std::uint32_t depth);
    void LayoutNodes(const Frame& root);
    void LayoutNode(const Node& node, std::uint32_t groupsBegin, std::uint32_t graphicsBegin, const Frame& parent,
                    Frame& frame);
    std::vector<Entry> entries_;
    glm::ivec2 laidOutScreen_{0, 0};
    std::vector<Node> nodes_;
    std::vector<CanvasGroup*> groups_;
    std::vector<Graphic*> graphics_;
    std::vector<Frame> frames_;               // the walk's frames by depth, kept for their room
    const Transform* watchedRoot_ = nullptr;  // the root above the canvas, compared only
    std::uint64_t nodesStamp_ = 0;
    bool nodesBuilt_ = false;
};

}  // namespace brenmoor::engine
