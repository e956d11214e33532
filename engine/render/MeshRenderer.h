#pragma once
// Draws a mesh with a material at its object's placement, for the cameras
// whose culling mask holds the object's layer.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace brenmoor::engine {

class Renderer : public Component {
public:
    std::shared_ptr<Material> material;
    /// Drawn only when set (besides enabled and active).
    bool visible = true;
    /// Among transparent draws of one queue, higher orders draw later (on top).
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The object's bounds in world space (an axis-aligned box around the transformed local bounds).
    virtual Bounds3 bounds() const = 0;
    /// What the scene renderer draws it as, asked once per renderer and frame instead of a cast.
    enum class Kind : std::uint8_t { Other, Mesh, Line };
    virtual Kind rendererKind() const { return Kind::Other; }

    /// One enabled renderer beside the layer bit of its object, which every camera tests
    /// first: a camera walks these side by side and reaches for a renderer only on its layers.
    /// A renderer disabled since the list was last closed up leaves a hole: no renderer, no
    /// layer bit.
    struct Slot {
        Renderer* renderer;
        // The renderer's own object (null in a hole), so that a walk asks for its placement's
        // lines at the same time as the renderer's instead of after it: it lives as long as the
        // renderer, which leaves the list before either goes.
        GameObject* object;
        LayerMask layerBit;
        Kind kind;  // the renderer's, which its class fixes
    };
    /// The enabled renderers in enabling order, with holes where some were disabled.
    static std::span<const Slot> Slots();
    /// The layer bits that at least one enabled renderer is on.
    static LayerMask LayersInUse();
    /// The enabled renderers, in enabling order.
    static std::vector<Renderer*> all();

protected:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Component(other), material(other.material), visible(other.visible), sortingOrder(other.sortingOrder) {}
    void LayerChanged() override;

private:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    std::uint32_t slot_ = kNoSlot;  // place in the list while enabled
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    std::shared_ptr<Mesh> mesh;
    Bounds3 bounds() const override;
    Kind rendererKind() const override { return Kind::Mesh; }
    /// The bounds for a world matrix the caller already has (the object's own).
    Bounds3 BoundsWith(const glm::mat4& localToWorld) const;
};

}  // namespace brenmoor::engine
