#include "core/utils/Gizmos.h"

#include <utility>

namespace brenmoor {

namespace {
struct GizmoState {
    glm::vec4 color{1.0f};
    bool recording = false;
    std::vector<GizmoShape> shapes;
};
GizmoState& TheGizmoState() {
    static GizmoState state;
    return state;
}
}  // namespace

glm::vec4 Gizmos::color() { return TheGizmoState().color; }
void Gizmos::SetColor(const glm::vec4& color) { TheGizmoState().color = color; }

void Gizmos::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    GizmoState& state = TheGizmoState();
    if (!state.recording) return;
    state.shapes.push_back(GizmoShape{GizmoShape::Kind::Line, state.color, from, to, 0.0f});
}

void Gizmos::DrawWireSphere(const glm::vec3& center, float radius) {
    GizmoState& state = TheGizmoState();
    if (!state.recording) return;
    state.shapes.push_back(GizmoShape{GizmoShape::Kind::WireSphere, state.color, center, center, radius});
}

void Gizmos::BeginRecording() {
    GizmoState& state = TheGizmoState();
    state.recording = true;
    state.shapes.clear();
    state.color = glm::vec4(1.0f);
}

std::vector<GizmoShape> Gizmos::EndRecording() {
    GizmoState& state = TheGizmoState();
    state.recording = false;
    return std::exchange(state.shapes, {});
}

bool Gizmos::IsRecording() { return TheGizmoState().recording; }

}  // namespace brenmoor
