#pragma once
// Draws a mesh with a material at its object's placement, for the cameras
// whose culling mask holds the object's layer.

#include <memory>
#include <vector>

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
    /// Enabled renderers, in enabling order.
    static const std::vector<Renderer*>& all();

protected:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Component(other), material(other.material), visible(other.visible), sortingOrder(other.sortingOrder) {}

private:
    static std::vector<Renderer*>& Registry();
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    std::shared_ptr<Mesh> mesh;
    Bounds3 bounds() const override;
};

}  // namespace brenmoor::engine
