#include "core/utils/GizmosOverlay.h"

#include <cmath>

#include "core/utils/Gizmos.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

namespace brenmoor {

GizmosOverlay::GizmosOverlay(engine::SceneRenderer& sceneRenderer, std::function<void()> drawEachFrame)
    : drawEachFrame_(std::move(drawEachFrame)) {
    lines_->name = "Gizmos";
    lines_->topology = engine::Topology::Lines;
    material_ = engine::Material::Make(engine::ShaderKind::VertexColor);
    material_->blend = engine::BlendMode::Alpha;
    material_->depthTest = false;
    material_->depthWrite = false;
    material_->renderQueue = engine::kQueueOverlay;
    subscription_ = sceneRenderer.OverlayEvent.Subscribe([this](engine::IRenderer& renderer) { Draw(renderer); });
    Gizmos::BeginRecording();
}

GizmosOverlay::~GizmosOverlay() {
    if (Gizmos::IsRecording()) Gizmos::EndRecording();
}

void GizmosOverlay::Draw(engine::IRenderer& renderer) {
    if (drawEachFrame_) drawEachFrame_();
    const std::vector<GizmoShape> shapes = Gizmos::EndRecording();
    Gizmos::BeginRecording();

    engine::Mesh& mesh = *lines_;
    mesh.positions.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    auto segment = [&mesh](const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {a, b});
        mesh.colors.insert(mesh.colors.end(), {color, color});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1});
    };
    const float step = 2.0f * 3.14159265358979323846f / static_cast<float>(kCircleSegments);
    for (const GizmoShape& shape : shapes) {
        if (shape.kind == GizmoShape::Kind::Line) {
            segment(shape.from, shape.to, shape.color);
            continue;
        }
        // A wire sphere: its three great circles around the axes.
        for (int axis = 0; axis < 3; ++axis) {
            auto point = [&](int i) {
                const float a = step * static_cast<float>(i);
                const float c = std::cos(a) * shape.radius, s = std::sin(a) * shape.radius;
                glm::vec3 offset = axis == 0   ? glm::vec3(0.0f, c, s)
                                   : axis == 1 ? glm::vec3(c, 0.0f, s)
                                               : glm::vec3(c, s, 0.0f);
                return shape.from + offset;
            };
            for (int i = 0; i < kCircleSegments; ++i) segment(point(i), point(i + 1), shape.color);
        }
    }
    mesh.MarkChanged();
    engine::Camera* camera = engine::Camera::main();
    if (mesh.indices.empty() || camera == nullptr) return;
    engine::RenderPass pass = engine::SceneRenderer::PassFor(*camera);
    pass.clear = engine::CameraClear::Nothing;
    renderer.BeginPass(pass);
    renderer.DrawMesh(mesh, *material_, glm::mat4(1.0f));
    renderer.EndPass();
}

}  // namespace brenmoor
