#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <bit>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/render/TransformMatrix.h"

namespace brenmoor::engine {

namespace {
Bounds3 TransformBounds(const Bounds3& local, const glm::mat4& m) {
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner =
            local.center +
            local.size * 0.5f * glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        lo = i == 0 ? w : glm::min(lo, w);
        hi = i == 0 ? w : glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, hi - lo};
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
