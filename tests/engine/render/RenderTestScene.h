/*
 * Builds a fixed scene whose every position, colour and size feeds the stored picture, so changing
 * one means writing the reference again. Build is called once to create the objects and subscribe
 * the overlay; QueueInstances then comes before each RenderFrame that should show the spheres. The
 * meshes, textures and material that the overlay and the queued draw use live in the scene object,
 * which must therefore stay in place while frames are drawn.
 */
#pragma once
// The scene both backends draw for the reference-image tests: a lit cube, a
// textured unlit quad, a vertex-coloured triangle, a line, instanced tinted
// spheres seen by a perspective camera, and screen-space sprite and SDF-glyph
// quads drawn as an overlay. 64 × 64 pixels.

#include <cmath>
#include <filesystem>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/Screen.h"
#include "support/TestPaths.h"

namespace brenmoor::engine::testing {

inline constexpr int kSceneSize = 64;

// Starts from the source folder, not the working directory, so the tests read and rewrite the same
// file wherever they are run.
inline std::filesystem::path ReferenceImagePath() {
    return brenmoor::testing::SourceDir() / "tests/engine/render/reference/test_scene.png";
}

/// A 4 × 4 checker of two colours, drawn without filtering.
inline std::shared_ptr<Texture> CheckerTexture() {
    Bitmap b(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Even sums give the light colour: (0, 0) is light, (1, 0) is blue, (1, 1) is light
            // again.
            b.Set(x, y, ((x + y) % 2 == 0) ? glm::u8vec4(250, 250, 250, 255) : glm::u8vec4(30, 90, 200, 255));
        }
    }
    return Texture::FromBitmap(std::move(b), TextureFilter::Nearest);
}

/// A distance-field atlas of one round glyph: alpha 0.5 on the circle's edge.
inline std::shared_ptr<Texture> CircleSdfTexture() {
    Bitmap b(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Measures from the texel's centre (+0.5) to the middle of the 16-texel picture (8).
            const float dx = static_cast<float>(x) + 0.5f - 8.0f, dy = static_cast<float>(y) + 0.5f - 8.0f;
            // Alpha drops by 1/8 for each texel outward: 1.0 at distance 1, 0.5 at the radius of
            // 5, 0 at distance 9. The corner texel, about 10.6 away, would come out near -0.2,
            // hence the clamp below.
            const float d = 0.5f + (5.0f - std::sqrt(dx * dx + dy * dy)) / 8.0f;
            b.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(std::clamp(d, 0.0f, 1.0f) * 255.0f))});
        }
    }
    // Linear filtering blends neighbouring distances, so the edge can fall between texels; the
    // checker above uses Nearest to keep its squares sharp.
    return Texture::FromBitmap(std::move(b), TextureFilter::Linear);
}

struct RenderTestScene {
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 12, 6);
    std::shared_ptr<Material> sphereMaterial = Material::Make(ShaderKind::Unlit);
    std::shared_ptr<Texture> checker = CheckerTexture();
    std::shared_ptr<Texture> sdf = CircleSdfTexture();
    // Holds the handle from Subscribe beyond the end of Build.
    Subscription overlay;

    /// Builds the scene objects in the engine's active scene and hooks the overlay.
    void Build(SceneRenderer& sceneRenderer) {
        // The overlay's coordinates below are pixels of this 64 × 64 screen.
        Screen::SetSize({kSceneSize, kSceneSize});
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetLocalPosition({0.0f, 1.0f, -6.0f});
        // Tilts the view down: 6 units ahead it has dropped by about 0.84, so from height 1 it
        // looks at roughly y = 0.16 in the plane z = 0.
        cameraObject->transform().SetLocalRotation(AngleAxisDegrees(8.0f, {1.0f, 0.0f, 0.0f}));
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.12f, 0.2f, 1.0f};
        camera->fieldOfView = 50.0f;

        GameObject* lightObject = GameObject::Create("Light");
        lightObject->transform().SetLocalRotation(AngleAxisDegrees(50.0f, {1.0f, 0.0f, 0.0f}) *
                                                  AngleAxisDegrees(-30.0f, {0.0f, 1.0f, 0.0f}));
        lightObject->AddComponent<Light>()->color = {1.0f, 0.95f, 0.85f, 1.0f};

        GameObject* cube = GameObject::Create("Cube");
        cube->transform().SetLocalPosition({-1.3f, 0.9f, 0.0f});
        // The right-hand rotation applies first: the cube is tipped 20° about x, then turned 35°
        // about y.
        cube->transform().SetLocalRotation(AngleAxisDegrees(35.0f, {0.0f, 1.0f, 0.0f}) *
                                           AngleAxisDegrees(20.0f, {1.0f, 0.0f, 0.0f}));
        auto* cubeRenderer = cube->AddComponent<MeshRenderer>();
        cubeRenderer->mesh = Mesh::Cube(1.4f);
        cubeRenderer->material = Material::Make(ShaderKind::Lit, {0.9f, 0.35f, 0.25f, 1.0f});

        GameObject* quad = GameObject::Create("Quad");
        quad->transform().SetLocalPosition({1.3f, 1.0f, 0.5f});
        quad->transform().SetLocalScale({1.6f, 1.6f, 1.0f});
        auto* quadRenderer = quad->AddComponent<MeshRenderer>();
        quadRenderer->mesh = Mesh::Quad();
        quadRenderer->material = Material::Make(ShaderKind::Unlit, glm::vec4(1.0f), checker);

        GameObject* triangle = GameObject::Create("Triangle");
        auto* triangleRenderer = triangle->AddComponent<MeshRenderer>();
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-2.2f, -0.9f, 1.0f}, {-0.4f, -0.9f, 1.0f}, {-1.3f, 0.2f, 1.0f}};
        mesh->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        mesh->indices = {0, 1, 2};
        // The arrays were filled directly, so the mesh has to be told that they changed.
        mesh->MarkChanged();
        triangleRenderer->mesh = mesh;
        triangleRenderer->material = Material::Make(ShaderKind::VertexColor);

        // A large magenta cube at the origin that must not appear: if the culling mask failed, it
        // would show in the picture and raise the draw count.
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->SetLayer(5);
        auto* hiddenRenderer = hidden->AddComponent<MeshRenderer>();
        hiddenRenderer->mesh = Mesh::Cube(3.0f);
        hiddenRenderer->material = Material::Make(ShaderKind::Unlit, {1.0f, 0.0f, 1.0f, 1.0f});
        // Clears bit 5 alone, so the other layers stay visible.
        camera->cullingMask = kEverythingMask & ~LayerBit(5);

        GameObject* lineObject = GameObject::Create("Line");
        auto* line = lineObject->AddComponent<LineRenderer>();
        line->positions = {{-2.4f, -1.4f, 0.0f}, {0.0f, -0.8f, 0.0f}, {2.4f, -1.4f, 0.0f}};
        // The width grows along the line: the two segments are equally long, so the middle point
        // gets 0.225.
        line->startWidth = 0.15f;
        line->endWidth = 0.3f;
        line->startColor = {1.0f, 1.0f, 0.2f, 1.0f};
        line->endColor = {0.2f, 1.0f, 1.0f, 1.0f};

        // The callback keeps the addresses of this object and of the SceneRenderer, so both must
        // outlive the last frame drawn.
        overlay = sceneRenderer.OverlayEvent.Subscribe([this, &sceneRenderer](IRenderer& r) {
            r.BeginPass(sceneRenderer.OverlayPass());
            QuadBatch sprites;
            sprites.texture = checker.get();
            // 12 pixels across for 4 texels, so each checker square covers 3 × 3 pixels.
            sprites.AddQuad({4.0f, 4.0f}, {16.0f, 16.0f}, {1.0f, 1.0f, 1.0f, 0.75f});
            r.DrawScreenQuads(sprites);
            // A second batch, because shader, texture and clip are set for a batch as a whole.
            QuadBatch glyph;
            glyph.shader = ShaderKind::SdfText;
            glyph.texture = sdf.get();
            glyph.AddQuad({44.0f, 44.0f}, {60.0f, 60.0f}, {1.0f, 0.85f, 0.1f, 1.0f});
            // The glyph's quad is 16 pixels wide but the clip only 12, so its columns from x = 56
            // on are cut off, which puts clipping into the picture too.
            glyph.clip = PixelRect{44, 44, 12, 16};
            r.DrawScreenQuads(glyph);
            r.EndPass();
        });
    }

    /// Queues the frame's instanced spheres (queued draws empty after each frame).
    void QueueInstances() {
        glm::mat4 models[3];
        glm::vec4 tints[3] = {{1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.3f, 1.0f}, {0.3f, 0.3f, 1.0f, 1.0f}};
        for (int i = 0; i < 3; ++i) {
            // Centres at x = 0.6, 1.3 and 2.0 with radius 0.5: neighbours overlap, and all three
            // stand nearer to the camera than the textured quad.
            models[i] = glm::translate(glm::mat4(1.0f), glm::vec3(0.6f + 0.7f * static_cast<float>(i), -0.5f, -0.5f));
        }
        // Matrices and tints pair up by index, so both arrays need the same length; the three
        // spheres count as one draw.
        Graphics::DrawMeshInstanced(sphere, sphereMaterial, models, tints);
    }
};

}  // namespace brenmoor::engine::testing
