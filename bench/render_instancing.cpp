// One frame of many equal meshes: 10,000 instanced snake-segment spheres and
// 100,000 pellet sprites through the OpenGL backend (under a private Xvfb when
// no display is set), plus the headless backend's cost for a small test scene, and a
// camera's pass over an arena of 1,000 mesh renderers (a third of them moving) of which it
// sees about a quarter, recorded by the headless backend.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Window.h"
#include "tests/engine/render/XvfbDisplay.h"

namespace {

using namespace brenmoor::engine;

// Draws generated scenes through two renderer backends and times whole frames. Crowd computes
// matrices and colours once and then submits them as two instanced draws, so its Draw measures the
// renderer alone, on OpenGL or headless. Arena instead fills an engine with game objects and lets
// SceneRenderer find what its camera sees, so its time includes that walk as well. GlSetup holds
// the one window and OpenGL renderer, and a run without them is skipped with the reason.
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
            // For i = 250, snake is 2 and t is 17.5: the snake starts from x = -25.4, z = -13.8,
            // and this segment lies at z = 3.7, with x swung by up to 3 to either side. The fmod
            // keeps the starting points within 40 units of the centre.
            glm::vec3 p{std::fmod(snake * 7.3f, 80.0f) - 40.0f + std::sin(t) * 3.0f, 0.5f,
                        std::fmod(snake * 13.1f, 80.0f) - 40.0f + t};
            segments.push_back(glm::translate(glm::mat4(1.0f), p));
            segmentColors.emplace_back(0.5f + 0.5f * std::sin(snake), 0.6f, 0.8f, 1.0f);
        }
        for (int i = 0; i < pelletCount; ++i) {
            // Rows of 316 pellets, 0.28 apart, run from -44 to 44.2. With 100,000 pellets, 316
            // rows are full and the last 144 begin another.
            const float x = static_cast<float>(i % 316) * 0.28f - 44.0f,
                        z = static_cast<float>(i / 316) * 0.28f - 44.0f;
            // Ground sprites lying flat, facing up.
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0.05f, z});
            // The rotation multiplies from the right, so each quad turns about its own centre
            // before it is moved into place.
            pellets.push_back(glm::rotate(m, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
            pelletColors.emplace_back(static_cast<float>(i % 7) / 7.0f, 0.8f, static_cast<float>(i % 5) / 5.0f, 1.0f);
        }
        pass.view = glm::lookAtLH(glm::vec3(0.0f, 60.0f, -40.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        // The projection is left-handed like the view above, with depth from -1 to 1 as OpenGL has
        // it by default. View and projection must keep the same handedness.
        pass.projection = glm::perspectiveLH_NO(glm::radians(60.0f), screen.x / screen.y, 0.3f, 500.0f);
        pass.light = DirectionalLightData{glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), glm::vec4(1.0f)};
    }

    // Matrices and colours are paired by index, which is why the constructor adds one of each per
    // instance.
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
    // Each step needs the one before it. A failure leaves renderer null and the reason in why, and
    // the benchmark checks just those two.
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
        // Finish stays inside the timed loop so that the work Draw submitted counts towards its
        // own frame.
        renderer->Finish();
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer->stats().instances);
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
}
// Wall-clock time is used because the time spent waiting for rendering need not show up as CPU
// time of this thread.
BENCHMARK(BM_OpenGlInstancedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The headless backend as the tests use it: a small picture of a few meshes.
void BM_HeadlessSmallFrame(benchmark::State& state) {
    HeadlessRenderer renderer(64, 64, state.range(0) != 0);
    // So few instances fill only the beginning of the pattern: 30 segments of the first snake and
    // 200 pellets of the first row.
    Crowd crowd(30, 200, {64.0f, 64.0f});
    for (auto _ : state) crowd.Draw(renderer);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_HeadlessSmallFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The arena's renderers in a 40 x 25 grid, a camera above one corner looking down at it.
struct Arena {
    // Member order matters: the engine has to exist before the constructor creates game objects,
    // and the renderer before the scene renderer that is built on it.
    Engine engine{brenmoor::bench::QuietEngineSettings()};
    HeadlessRenderer renderer{1280, 720, false};
    SceneRenderer scene{renderer};
    // Plain pointers to transforms of the objects created below, so those objects must stay alive
    // as long as frames are drawn.
    std::vector<Transform*> moving;
    float time = 0.0f;

    Arena() {
        auto cube = Mesh::Cube(1.0f);
        auto opaque = Material::Make(ShaderKind::Lit, {0.4f, 0.7f, 0.3f, 1.0f});
        auto seeThrough = Material::Make(ShaderKind::Unlit, {1.0f, 1.0f, 1.0f, 0.5f});
        seeThrough->blend = BlendMode::Alpha;
        seeThrough->renderQueue = kQueueTransparent;
        // x runs from -100 to 95 and z from -100 to 92: block 999 is in column 39 of row 24. All
        // blocks share one mesh and two materials. Every tenth is transparent, 100 in all, and
        // every third moves, 334 in all.
        for (int i = 0; i < 1000; ++i) {
            GameObject* object = GameObject::Create("block");
            object->transform().SetPosition(
                {static_cast<float>(i % 40) * 5.0f - 100.0f, 0.5f, static_cast<float>(i / 40) * 8.0f - 100.0f});
            auto* mesh = object->AddComponent<MeshRenderer>();
            mesh->mesh = cube;
            mesh->material = i % 10 == 0 ? seeThrough : opaque;
            if (i % 3 == 0) moving.push_back(&object->transform());
        }
        GameObject* eye = GameObject::Create("camera");
        eye->transform().SetPosition({-60.0f, 40.0f, -90.0f});
        eye->transform().SetRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0.3f, -0.6f, 0.7f)), glm::vec3(0.0f, 1.0f, 0.0f)));
        eye->AddComponent<Camera>()->farClipPlane = 120.0f;
    }

    // Kept out of line, so a profile shows the drawing apart from the moving in Frame.
    [[gnu::noinline]] void DrawFrame() { scene.RenderFrame(); }

    // Blocks move before the scene is drawn, so each frame has 334 changed transforms. Time
    // advances by a fixed 1/60 second whatever the real speed, which gives every run the same
    // sequence. The height stays between 0.25 and 0.75, with the index shifting each block's
    // phase.
    void Frame() {
        time += 1.0f / 60.0f;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            glm::vec3 p = moving[i]->position();
            p.y = 0.5f + 0.25f * std::sin(time + static_cast<float>(i));
            moving[i]->SetPosition(p);
        }
        DrawFrame();
    }
};

void BM_HeadlessCameraPass(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) arena.Frame();
    // The figure is read after the loop from the renderer's statistics, not gathered per frame
    // here.
    state.counters["drawCalls"] = arena.renderer.stats().drawCalls;
}
BENCHMARK(BM_HeadlessCameraPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
