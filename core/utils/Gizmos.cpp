#include "core/utils/Gizmos.h"

#include <utility>

namespace brenmoor {

namespace {
struct GizmoState {
    glm::vec4 color{1.0f};
    bool recording = false;
    std::vector<GizmoShape> shapes;
};
GizmoState& State() {
    static GizmoState state;
    return state;
}
}  // namespace

glm::vec4 Gizmos::color() { return State().color; }
void Gizmos::SetColor(const glm::vec4& color) { State().color = color; }

void Gizmos::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    GizmoState& state = State();
    if (!state.recording) return;
    state.shapes.push_back(GizmoShape{GizmoShape::Kind::Line, state.color, from, to, 0.0f});
}

void Gizmos::DrawWireSphere(const glm::vec3& center, float radius) {
    GizmoState& state = State();
    if (!state.recording) return;
    state.shapes.push_back(GizmoShape{GizmoShape::Kind::WireSphere, state.color, center, center, radius});
}

void Gizmos::BeginRecording() {
    GizmoState& state = State();
    state.recording = true;
    state.shapes.clear();
    state.color = glm::vec4(1.0f);
}

std::vector<GizmoShape> Gizmos::EndRecording() {
    GizmoState& state = State();
    state.recording = false;
    return std::exchange(state.shapes, {});
}

bool Gizmos::IsRecording() { return State().recording; }

}  // namespace brenmoor
