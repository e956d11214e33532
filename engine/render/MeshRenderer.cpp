#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <bit>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/render/TransformMatrix.h"

namespace brenmoor::engine {

namespace {
typedef float CornerLanes __attribute__((vector_size(16)));

CornerLanes CornerColumn(const glm::mat4& m, int column) {
    return CornerLanes{m[column].x, m[column].y, m[column].z, m[column].w};
}

// The box around the eight corners placed by `m`. Each corner is m * (corner, 1) summed as the
// matrix product sums it, ((m0 x + m1 y) + (m2 z + m3 1)), and the box grows by min and max in
// corner order: the products of each axis's two corner values are made once and shared, and
// every lane's operations are the scalar ones, so the result is that of placing each corner alone.
Bounds3 TransformBounds(const Bounds3& local, const glm::mat4& m) {
    const glm::vec3 half = local.size * 0.5f;
    const CornerLanes m0 = CornerColumn(m, 0), m1 = CornerColumn(m, 1), m2 = CornerColumn(m, 2);
    const CornerLanes m3 = CornerColumn(m, 3) * 1.0f;
    const CornerLanes xs[2] = {m0 * (local.center.x + half.x * -1.0f), m0 * (local.center.x + half.x * 1.0f)};
    const CornerLanes ys[2] = {m1 * (local.center.y + half.y * -1.0f), m1 * (local.center.y + half.y * 1.0f)};
    const CornerLanes zs[2] = {m2 * (local.center.z + half.z * -1.0f) + m3, m2 * (local.center.z + half.z * 1.0f) + m3};
    CornerLanes lo = (xs[0] + ys[0]) + zs[0];
    CornerLanes hi = lo;
    for (int i = 1; i < 8; ++i) {
        const CornerLanes w = (xs[i & 1] + ys[(i >> 1) & 1]) + zs[(i >> 2) & 1];
        lo = w < lo ? w : lo;
        hi = hi < w ? w : hi;
    }
    const glm::vec3 low(lo[0], lo[1], lo[2]);
    const glm::vec3 high(hi[0], hi[1], hi[2]);
    return {(low + high) * 0.5f, high - low};
}
}  // namespace

namespace {
// The enabled renderers (main thread only). Disabling leaves a hole rather than moving every
// later entry, and writing the new places into the renderers that move would touch each of
// them: the list is closed up only once holes make a good part of it.
struct RendererList {
    std::vector<Renderer::Slot> slots;
    std::size_t holes = 0;
    // The enabled renderers on each layer, and the layers that have any: a camera whose mask
    // meets none of them has nothing to walk.
    std::array<std::uint32_t, 32> perLayer{};
    LayerMask layers = 0;

    void Count(LayerMask bit) {
        if (bit == 0) return;
        if (perLayer[static_cast<std::size_t>(std::countr_zero(bit))]++ == 0) layers |= bit;
    }
    void Uncount(LayerMask bit) {
        if (bit == 0) return;
        if (--perLayer[static_cast<std::size_t>(std::countr_zero(bit))] == 0) layers &= ~bit;
    }
};
RendererList& Registry() {
    static RendererList list;
    return list;
}
}  // namespace

std::span<const Renderer::Slot> Renderer::Slots() {
    RendererList& list = Registry();
    if (list.holes > 64 && list.holes * 4 > list.slots.size()) {
        std::size_t kept = 0;
        for (const Slot& slot : list.slots) {
            if (slot.renderer == nullptr) continue;
            slot.renderer->slot_ = static_cast<std::uint32_t>(kept);
            list.slots[kept++] = slot;
        }
        list.slots.resize(kept);
        list.holes = 0;
    }
    return list.slots;
}

LayerMask Renderer::LayersInUse() { return Registry().layers; }

std::vector<Renderer*> Renderer::all() {
    std::vector<Renderer*> out;
    for (const Slot& slot : Registry().slots)
        if (slot.renderer != nullptr) out.push_back(slot.renderer);
    return out;
}

void Renderer::OnEnable() {
    RendererList& list = Registry();
    slot_ = static_cast<std::uint32_t>(list.slots.size());
    const LayerMask bit = LayerBit(gameObject().layer());
    list.slots.push_back({this, &gameObject(), bit, rendererKind()});
    list.Count(bit);
}

void Renderer::OnDisable() {
    if (slot_ == kNoSlot) return;
    RendererList& list = Registry();
    list.Uncount(list.slots[slot_].layerBit);
    list.slots[slot_] = {nullptr, nullptr, 0, Kind::Other};
    slot_ = kNoSlot;
    ++list.holes;
}

void Renderer::LayerChanged() {
    if (slot_ == kNoSlot) return;
    RendererList& list = Registry();
    Slot& slot = list.slots[slot_];
    list.Uncount(slot.layerBit);
    slot.layerBit = LayerBit(gameObject().layer());
    list.Count(slot.layerBit);
}

Bounds3 MeshRenderer::bounds() const {
    if (!mesh) return {WorldPosition(transform()), glm::vec3(0.0f)};
    return TransformBounds(mesh->bounds(), LocalToWorldMatrix(transform()));
}

Bounds3 MeshRenderer::BoundsWith(const glm::mat4& localToWorld) const {
    if (!mesh) return {glm::vec3(localToWorld[3]), glm::vec3(0.0f)};
    return TransformBounds(mesh->bounds(), localToWorld);
}

}  // namespace brenmoor::engine
