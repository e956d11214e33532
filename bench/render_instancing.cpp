// One frame of many equal meshes: 10,000 instanced snake-segment spheres and
// 100,000 pellet sprites through the OpenGL backend (under a private Xvfb when
// no display is set), plus the headless backend's cost for a small test scene.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Window.h"
#include "tests/engine/render/XvfbDisplay.h"

namespace {

using namespace brenmoor::engine;

struct Crowd {
    std::shared_ptr<Mesh> segment = Mesh::Sphere(0.5f, 12, 6);
    std::shared_ptr<Mesh> pellet = Mesh::Quad(0.25f);
    std::shared_ptr<Material> segmentMaterial = Material::Make(ShaderKind::Lit, {0.9f, 0.5f, 0.2f, 1.0f});
    std::shared_ptr<Material> pelletMaterial = Material::Make(ShaderKind::Sprite);
    std::vector<glm::mat4> segments, pellets;
    std::vector<glm::vec4> segmentColors, pelletColors;
    RenderPass pass;

    Crowd(int segmentCount, int pelletCount, glm::vec2 screen) {
        for (int i = 0; i < segmentCount; ++i) {
            // Snakes of 100 segments winding over the arena.
            const float snake = static_cast<float>(i / 100), t = static_cast<float>(i % 100) * 0.35f;
            glm::vec3 p{std::fmod(snake * 7.3f, 80.0f) - 40.0f + std::sin(t) * 3.0f, 0.5f,
                        std::fmod(snake * 13.1f, 80.0f) - 40.0f + t};
            segments.push_back(glm::translate(glm::mat4(1.0f), p));
            segmentColors.emplace_back(0.5f + 0.5f * std::sin(snake), 0.6f, 0.8f, 1.0f);
        }
        for (int i = 0; i < pelletCount; ++i) {
            const float x = static_cast<float>(i % 316) * 0.28f - 44.0f,
                        z = static_cast<float>(i / 316) * 0.28f - 44.0f;
            // Ground sprites lying flat, facing up.
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0.05f, z});
            pellets.push_back(glm::rotate(m, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
            pelletColors.emplace_back(static_cast<float>(i % 7) / 7.0f, 0.8f, static_cast<float>(i % 5) / 5.0f, 1.0f);
        }
        pass.view = glm::lookAtLH(glm::vec3(0.0f, 60.0f, -40.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        pass.projection = glm::perspectiveLH_NO(glm::radians(60.0f), screen.x / screen.y, 0.3f, 500.0f);
        pass.light = DirectionalLightData{glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), glm::vec4(1.0f)};
    }

    void Draw(IRenderer& r) {
        r.BeginFrame();
        r.BeginPass(pass);
        r.DrawMeshInstanced(*segment, *segmentMaterial, segments, segmentColors);
        r.DrawMeshInstanced(*pellet, *pelletMaterial, pellets, pelletColors);
        r.EndPass();
        r.EndFrame();
    }
};

// One window for every run of the benchmark: the window system keeps its display.
struct GlSetup {
    std::string why;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    GlSetup() {
        if (!brenmoor::engine::testing::XvfbDisplay::Shared().Start(why)) return;
        WindowSettings settings;
        settings.visible = false;
        window = Window::Open(settings, &why);
        if (window) renderer = GlRenderer::Create(*window, &why);
    }
};

void BM_OpenGlInstancedFrame(benchmark::State& state) {
    static GlSetup gl;
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL 4.5 window: " + gl.why).c_str());
        return;
    }
    Window* window = gl.window.get();
    GlRenderer* renderer = gl.renderer.get();
    state.SetLabel(window->describeContext());
    Crowd crowd(10000, 100000, renderer->screenSize());
    crowd.Draw(*renderer);  // uploads
    renderer->Finish();
    for (auto _ : state) {
        crowd.Draw(*renderer);
        renderer->Finish();
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer->stats().instances);
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
}
BENCHMARK(BM_OpenGlInstancedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The headless backend as the tests use it: a small picture of a few meshes.
void BM_HeadlessSmallFrame(benchmark::State& state) {
    HeadlessRenderer renderer(64, 64, state.range(0) != 0);
    Crowd crowd(30, 200, {64.0f, 64.0f});
    for (auto _ : state) crowd.Draw(renderer);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_HeadlessSmallFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
