#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include <glm/common.hpp>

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

std::vector<Renderer*>& Renderer::Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

void Renderer::OnEnable() { Registry().push_back(this); }

void Renderer::OnDisable() { std::erase(Registry(), this); }

Bounds3 MeshRenderer::bounds() const {
    if (!mesh) return {WorldPosition(transform()), glm::vec3(0.0f)};
    return TransformBounds(mesh->bounds(), LocalToWorldMatrix(transform()));
}

Bounds3 MeshRenderer::BoundsWith(const glm::mat4& localToWorld) const {
    if (!mesh) return {glm::vec3(localToWorld[3]), glm::vec3(0.0f)};
    return TransformBounds(mesh->bounds(), localToWorld);
}

}  // namespace brenmoor::engine
