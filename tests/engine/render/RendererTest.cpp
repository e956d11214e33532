// The headless backend's rasterisation rules, render textures, cameras and
// culling, the line ribbon, and pictures in and out of PNG.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Screen.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"

namespace brenmoor::engine::testing {
namespace {

RenderPass ScreenPass(glm::vec2 size) {
    RenderPass pass;
    pass.clearColor = Colors::Black;
    pass.projection = glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
    return pass;
}

TEST(HeadlessRasterizer, TrianglesSharingAnEdgeCoverEachPixelExactlyOnce) {
    // Additive quads of two triangles each, at whole, half and odd sub-pixel
    // offsets: a pixel drawn twice would read 2 × 100.
    HeadlessRenderer r(16, 16);
    r.BeginFrame();
    r.BeginPass(ScreenPass({16.0f, 16.0f}));
    QuadBatch batch;
    batch.blend = BlendMode::Additive;
    const glm::vec4 grey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    batch.AddQuad({0.0f, 0.0f}, {8.0f, 8.0f}, grey);
    batch.AddQuad({8.0f, 0.0f}, {16.0f, 8.0f}, grey);
    batch.AddQuad({0.0f, 8.0f}, {5.5f, 16.0f}, grey);
    batch.AddQuad({5.5f, 8.0f}, {16.0f, 16.0f}, grey);
    r.DrawScreenQuads(batch);
    r.EndFrame();
    const Bitmap image = r.ReadPixels();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(image.At(x, y).r, 100) << x << "," << y;
    }
}

TEST(HeadlessRasterizer, DepthTestHidesFartherGeometry) {
    HeadlessRenderer r(8, 8);
    r.BeginFrame();
    RenderPass pass = ScreenPass({8.0f, 8.0f});
    r.BeginPass(pass);
    QuadBatch batch;
    batch.blend = BlendMode::Opaque;
    batch.clip = PixelRect{2, 2, 2, 3};
    batch.AddQuad({0.0f, 0.0f}, {8.0f, 8.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    r.DrawScreenQuads(batch);
    // A far quad drawn after a near one stays hidden.
    auto quad = Mesh::Quad(8.0f);
    auto nearMaterial = Material::Make(ShaderKind::Unlit, {0.0f, 1.0f, 0.0f, 1.0f});
    auto farMaterial = Material::Make(ShaderKind::Unlit, {0.0f, 0.0f, 1.0f, 1.0f});
    const glm::mat4 centre = glm::translate(glm::mat4(1.0f), {4.0f, 4.0f, 0.0f});
    r.DrawMesh(*quad, *nearMaterial,
               glm::translate(centre, {0.0f, 0.0f, -0.5f}) * glm::scale(glm::mat4(1.0f), {0.5f, 0.5f, 1.0f}));
    r.DrawMesh(*quad, *farMaterial, glm::translate(centre, {0.0f, 0.0f, 0.5f}));
    r.EndFrame();
    const Bitmap image = r.ReadPixels();
    // Rows are read from the top: pixel row y counts down from the top.
    EXPECT_EQ(image.At(4, 4), glm::u8vec4(0, 255, 0, 255));  // the near quad
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(0, 0, 255, 255));  // only the far quad out here
    EXPECT_EQ(r.draws().size(), 3u);
    EXPECT_EQ(r.draws()[0].kind, DrawRecord::Kind::ScreenQuads);
}

TEST(HeadlessRasterizer, ClipRectangleLimitsScreenQuads) {
    HeadlessRenderer r(8, 8);
    r.BeginFrame();
    r.BeginPass(ScreenPass({8.0f, 8.0f}));
    QuadBatch batch;
    batch.clip = PixelRect{2, 2, 2, 3};
    batch.AddQuad({0.0f, 0.0f}, {8.0f, 8.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    r.DrawScreenQuads(batch);
    r.EndFrame();
    const Bitmap image = r.ReadPixels();
    int red = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 4 && (7 - y) >= 2 && (7 - y) < 5;
            EXPECT_EQ(image.At(x, y).r == 255, inside) << x << "," << y;
            red += image.At(x, y).r == 255;
        }
    }
    EXPECT_EQ(red, 6);
}

class SceneRenderTest : public EngineTest {
protected:
    void SetUp() override { Screen::SetSize({16, 16}); }
    void TearDown() override { Graphics::ClearQueue(); }
};

TEST_F(SceneRenderTest, RenderTextureDrawnByOneCameraIsSampledByAnother) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    GameObject* offscreen = GameObject::Create("Offscreen");
    auto* first = offscreen->AddComponent<Camera>();
    first->targetTexture = target;
    first->backgroundColor = {1.0f, 0.5f, 0.0f, 1.0f};
    first->cullingMask = LayerBit(3);  // sees nothing

    GameObject* main = GameObject::Create("Main");
    main->transform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    auto* camera = main->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->depth = -1.0f;  // lower than the offscreen camera, still drawn after it
    GameObject* screenQuad = GameObject::Create("Quad");
    screenQuad->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* renderer = screenQuad->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Quad();
    renderer->material = Material::Make(ShaderKind::Unlit, glm::vec4(1.0f), target);

    HeadlessRenderer r(16, 16);
    SceneRenderer scene(r);
    scene.RenderFrame();
    EXPECT_EQ(r.passes().size(), 2u);
    EXPECT_EQ(r.passes()[0].target, target.get());
    EXPECT_EQ(r.ReadPixels().At(8, 8), glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(target->bitmap().At(0, 0), glm::u8vec4(255, 128, 0, 255));
}

// Headless without rasterising, frames only record their draws; a picture of the last one costs
// one rasterised redraw of the scene as it stands.
TEST_F(SceneRenderTest, AHeadlessDisplayRasterisesOnlyTheLastFrameWhenAsked) {
    DisplaySettings settings;
    settings.width = 16;
    settings.height = 16;
    settings.rasterize = false;
    std::unique_ptr<Display> display = Display::Create(engine, settings);
    ASSERT_NE(display, nullptr);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = {1.0f, 0.5f, 0.0f, 1.0f};
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_NE(display->renderer().ReadPixels().At(8, 8), glm::u8vec4(255, 128, 0, 255));
    display->RasterizeLastFrame();
    EXPECT_EQ(display->renderer().ReadPixels().At(8, 8), glm::u8vec4(255, 128, 0, 255));
}

TEST_F(SceneRenderTest, CullingMaskInactiveObjectsAndQueuedDrawsDecideTheDraws) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->cullingMask = LayerBit(0) | LayerBit(2);
    auto addCube = [](const char* name, int layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Cube();
        mr->material = Material::Make(ShaderKind::Unlit);
        return o;
    };
    addCube("Seen", 0);
    addCube("OtherLayer", 1);
    addCube("Inactive", 2)->SetActive(false);
    auto quad = std::shared_ptr<const Mesh>(Mesh::Quad());
    auto material = std::shared_ptr<const Material>(Material::Make(ShaderKind::Sprite));
    std::vector<glm::mat4> models(50, glm::mat4(1.0f));
    Graphics::DrawMeshInstanced(quad, material, models, {}, 2);
    Graphics::DrawMesh(quad, material, glm::mat4(1.0f), 7);  // not in the mask

    HeadlessRenderer r(16, 16, false);
    SceneRenderer scene(r);
    scene.RenderFrame();
    ASSERT_EQ(r.draws().size(), 2u);
    EXPECT_EQ(r.draws()[0].kind, DrawRecord::Kind::Mesh);  // opaque before transparent
    EXPECT_EQ(r.draws()[1].kind, DrawRecord::Kind::Instanced);
    EXPECT_EQ(r.draws()[1].instances, 50u);
    EXPECT_TRUE(Graphics::queued().empty());
    scene.RenderFrame();
    EXPECT_EQ(r.stats().drawCalls, 1u);
}

// The camera at the origin looks along +z (60° high, 1000 deep, a square screen); what lies wholly
// outside its view is not sent, what reaches into it is, however far its centre is.
TEST_F(SceneRenderTest, MeshesAndLinesOutOfTheCameraViewAreNotSent) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    struct Case {
        const char* name;
        glm::vec3 position;
        float scale;
        bool line;
        bool drawn;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 5.0f}, 1.0f, false, true},
        {"behind", {0.0f, 0.0f, -5.0f}, 1.0f, false, false},
        {"far left", {-20.0f, 0.0f, 5.0f}, 1.0f, false, false},
        {"above", {0.0f, 20.0f, 5.0f}, 1.0f, false, false},
        {"past the far side", {0.0f, 0.0f, 1010.0f}, 1.0f, false, false},
        {"left, reaching in by its scale", {-20.0f, 0.0f, 5.0f}, 40.0f, false, true},
        {"around the camera", {0.0f, 0.0f, 0.0f}, 1.0f, false, true},
        {"far right", {20.0f, 0.0f, 5.0f}, 1.0f, false, false},
        {"below", {0.0f, -20.0f, 5.0f}, 1.0f, false, false},
        {"placed nowhere (not a number)", {std::nanf(""), 0.0f, 5.0f}, 1.0f, false, true},
        {"line ahead", {0.0f, 0.0f, 5.0f}, 1.0f, true, true},
        {"line behind", {0.0f, 0.0f, -5.0f}, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(c.name);
        if (c.line) {
            auto* line = o->AddComponent<LineRenderer>();
            line->material = Material::Make(ShaderKind::Unlit);
            line->SetPositions({c.position - glm::vec3(0.5f, 0.0f, 0.0f), c.position + glm::vec3(0.5f, 0.0f, 0.0f)});
        } else {
            o->transform().SetLocalPosition(c.position);
            o->transform().SetLocalScale(glm::vec3(c.scale));
            auto* mr = o->AddComponent<MeshRenderer>();
            mr->mesh = Mesh::Cube();
            mr->material = Material::Make(ShaderKind::Unlit);
        }
        HeadlessRenderer r(16, 16, false);
        SceneRenderer scene(r);
        scene.RenderFrame();
        EXPECT_EQ(r.draws().size(), c.drawn ? 1u : 0u) << c.name;
        DestroyImmediate(o);
    }
}

// The box around a mesh's placed corners, each corner placed alone as a matrix product places a
// point, grown by min and max in corner order: what the placed bounds must equal bit for bit.
Bounds3 PlacedBoxCornerByCorner(const Bounds3& local, const glm::mat4& m) {
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            local.center +
            local.size * 0.5f * glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        lo = i == 0 ? w : glm::min(lo, w);
        hi = i == 0 ? w : glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

TEST_F(SceneRenderTest, PlacedMeshBoundsAreTheBoxOfTheCornersPlacedOneByOne) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1.25f, 0.5f, 2.0f}, {3.0f, 2.1f, 2.75f}, {0.3f, -0.7f, 9.5f}};
    mesh->MarkChanged();
    auto* renderer = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    const float nan = std::nanf("");
    glm::mat4 withNan = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
    withNan[1][2] = nan;
    glm::mat4 negativeZeros(1.0f);
    negativeZeros[3] = glm::vec4(-0.0f, -0.0f, -0.0f, 1.0f);
    negativeZeros[0][1] = -0.0f;
    const std::pair<const char*, glm::mat4> cases[] = {
        {"identity", glm::mat4(1.0f)},
        {"moved, turned and scaled",
         glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(17.3f, -4.1f, 250.7f)), 0.7f,
                                glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f))),
                    glm::vec3(1.7f, 0.3f, 2.9f))},
        {"mirrored", glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, -3.0f))},
        {"flattened to a plane", glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 0.0f, 1.0f))},
        {"not a number in one entry", withNan},
        {"negative zeros", negativeZeros},
    };
    for (const auto& [name, matrix] : cases) {
        const Bounds3 expected = PlacedBoxCornerByCorner(mesh->bounds(), matrix);
        const Bounds3 placed = renderer->BoundsWith(matrix);
        EXPECT_EQ(std::memcmp(&placed.center, &expected.center, sizeof(glm::vec3)), 0) << name;
        EXPECT_EQ(std::memcmp(&placed.size, &expected.size, sizeof(glm::vec3)), 0) << name;
    }
}

TEST_F(SceneRenderTest, OpaqueDrawsGoByQueueThenSeeThroughOnesByQueueOrderAndDistance) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    struct Draw {
        float tag;  // the material's red, to tell the draws apart
        bool transparent;
        int queue;
        int sortingOrder;
        float z;  // the distance from the camera
    };
    // In submission order; the expected draw order is by tag.
    const Draw draws[] = {
        {0.2f, false, 2000, 0, 5.0f},  {0.1f, false, 1000, 0, 9.0f}, {0.3f, false, 2000, 0, 1.0f},
        {0.7f, true, 3000, 1, 1.0f},   {0.4f, true, 3000, 0, 8.0f},  {0.5f, true, 3000, 0, 2.0f},
        {0.6f, true, 3000, 0, 2.0f},   {0.8f, true, 4000, -5, 9.0f},
    };
    for (const Draw& d : draws) {
        GameObject* o = GameObject::Create("Item");
        o->transform().SetPosition({0.0f, 0.0f, d.z});
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Cube();
        mr->material = Material::Make(d.transparent ? ShaderKind::Sprite : ShaderKind::Unlit, {d.tag, 0, 0, 1});
        mr->material->renderQueue = d.queue;
        mr->sortingOrder = d.sortingOrder;
    }
    HeadlessRenderer r(16, 16, false);
    SceneRenderer scene(r);
    for (int frame = 0; frame < 2; ++frame) {  // the second pass reuses the first one's room
        scene.RenderFrame();
        std::vector<float> order;
        for (const DrawRecord& record : r.draws()) order.push_back(record.color.r);
        EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f})) << "frame " << frame;
    }
}

// A few queues or many (past what the counting order takes): by queue, then submission order,
// in a first pass and in the next.
TEST_F(SceneRenderTest, OpaqueDrawsKeepSubmissionOrderWithinAQueue) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int queueCount : {3, 20, 40}) {
        std::vector<GameObject*> made;
        std::vector<std::pair<int, float>> expected;  // queue, tag
        for (int i = 0; i < 40; ++i) {
            const int queue = 1000 + (i * 7) % queueCount;
            const float tag = static_cast<float>(i) / 64.0f;
            GameObject* o = GameObject::Create("Item");
            auto* mr = o->AddComponent<MeshRenderer>();
            mr->mesh = Mesh::Cube();
            mr->material = Material::Make(ShaderKind::Unlit, {tag, 0, 0, 1});
            mr->material->renderQueue = queue;
            made.push_back(o);
            expected.emplace_back(queue, tag);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        HeadlessRenderer r(16, 16, false);
        SceneRenderer scene(r);
        std::vector<float> tags;
        for (const auto& [queue, tag] : expected) tags.push_back(tag);
        for (int frame = 0; frame < 2; ++frame) {
            scene.RenderFrame();
            std::vector<float> order;
            for (const DrawRecord& record : r.draws()) order.push_back(record.color.r);
            EXPECT_EQ(order, tags) << queueCount << " queues, frame " << frame;
        }
        for (GameObject* o : made) DestroyImmediate(o);
    }
}

// The enabled renderers are kept in enabling order beside their layers and objects: a layer set
// after a renderer was enabled counts at once, a renderer enabled again goes last, and closing up
// the list after many were disabled keeps the order of the rest (and each slot's own object).
TEST_F(SceneRenderTest, RenderersDrawInEnablingOrderThroughLayerChangesAndDisabling) {
    GameObject::Create("Camera")->AddComponent<Camera>()->cullingMask = LayerBit(0);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 100; ++i) {
        auto* mr = GameObject::Create("Item")->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Cube();
        mr->material = Material::Make(ShaderKind::Unlit, {static_cast<float>(i) / 128.0f, 0, 0, 1});
        renderers.push_back(mr);
    }
    HeadlessRenderer r(16, 16, false);
    SceneRenderer scene(r);
    const auto drawn = [&] {
        scene.RenderFrame();
        std::vector<int> order;
        for (const DrawRecord& record : r.draws()) order.push_back(static_cast<int>(record.color.r * 128.0f + 0.5f));
        for (const Renderer::Slot& slot : Renderer::Slots()) {
            if (slot.renderer == nullptr)
                EXPECT_EQ(slot.object, nullptr);
            else
                EXPECT_EQ(slot.object, &slot.renderer->gameObject());
        }
        return order;
    };
    for (int i = 0; i < 70; ++i) renderers[i]->SetEnabled(false);
    renderers[80]->gameObject().SetLayer(1);
    renderers[5]->SetEnabled(true);
    renderers[90]->gameObject().SetActive(false);
    std::vector<int> expected;
    for (int i = 70; i < 100; ++i)
        if (i != 80 && i != 90) expected.push_back(i);
    expected.push_back(5);
    EXPECT_EQ(drawn(), expected);

    renderers[80]->gameObject().SetLayer(0);
    renderers[90]->gameObject().SetActive(true);
    DestroyImmediate(&renderers[71]->gameObject());
    expected.erase(std::find(expected.begin(), expected.end(), 71));
    expected.insert(std::find(expected.begin(), expected.end(), 81), 80);
    expected.push_back(90);  // enabled again with its object: after every other
    EXPECT_EQ(drawn(), expected);
}

// The layers that have an enabled renderer follow enabling, disabling, layer changes, deactivation
// and destruction; a camera whose mask meets none of them draws nothing, one that holds them all
// draws every renderer.
TEST_F(SceneRenderTest, LayersInUseFollowTheEnabledRenderers) {
    GameObject::Create("Camera")->AddComponent<Camera>()->cullingMask = LayerBit(2) | LayerBit(5);
    ASSERT_EQ(Renderer::LayersInUse(), 0u);
    std::vector<MeshRenderer*> renderers;
    for (int layer : {2, 2, 5}) {
        GameObject* o = GameObject::Create("Item");
        o->SetLayer(layer);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Cube();
        mr->material = Material::Make(ShaderKind::Unlit);
        renderers.push_back(mr);
    }
    HeadlessRenderer r(16, 16, false);
    SceneRenderer scene(r);
    const auto drawn = [&] {
        scene.RenderFrame();
        return r.draws().size();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        LayerMask inUse;
        std::size_t drawn;
    };
    const Step steps[] = {
        {"made", [] {}, LayerBit(2) | LayerBit(5), 3},
        {"one of two on a layer disabled", [&] { renderers[0]->SetEnabled(false); }, LayerBit(2) | LayerBit(5), 2},
        {"the other moved off the mask", [&] { renderers[1]->gameObject().SetLayer(7); }, LayerBit(5) | LayerBit(7), 1},
        {"the last one's object deactivated", [&] { renderers[2]->gameObject().SetActive(false); }, LayerBit(7), 0},
        {"enabled again", [&] { renderers[0]->SetEnabled(true); }, LayerBit(2) | LayerBit(7), 1},
        {"back on the mask", [&] { renderers[1]->gameObject().SetLayer(5); }, LayerBit(2) | LayerBit(5), 2},
        {"destroyed", [&] { DestroyImmediate(&renderers[1]->gameObject()); }, LayerBit(2), 1},
        {"disabled on a layer no longer in use",
         [&] {
             renderers[0]->SetEnabled(false);
             renderers[0]->gameObject().SetLayer(9);
         },
         0, 0},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Renderer::LayersInUse(), step.inUse) << step.what;
        EXPECT_EQ(drawn(), step.drawn) << step.what;
    }
}

TEST_F(SceneRenderTest, CameraScreenPointsRoundTrip) {
    GameObject* o = GameObject::Create("Camera");
    o->transform().SetLocalPosition({1.0f, 2.0f, -10.0f});
    o->transform().SetLocalRotation(AngleAxisDegrees(20.0f, {0.0f, 1.0f, 0.0f}));
    auto* camera = o->AddComponent<Camera>();
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const glm::vec3 world{0.5f, 1.5f, 3.0f};
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const glm::vec3 along = ray.GetPoint(glm::length(world - ray.origin));
        EXPECT_NEAR(glm::length(along - world), 0.0f, 1e-2f);
    }
    // The mapping follows the camera's placement, its own or its parent's, between two calls.
    camera->orthographic = false;
    GameObject* rig = GameObject::Create("Rig");
    const glm::vec3 world{0.5f, 1.5f, 3.0f};
    const auto roundTrips = [&] {
        const glm::vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        return glm::length(back - world) < 1e-3f;
    };
    EXPECT_TRUE(roundTrips());
    o->transform().SetLocalPosition({-3.0f, 4.0f, -12.0f});
    EXPECT_TRUE(roundTrips()) << "moved";
    o->transform().SetLocalRotation(AngleAxisDegrees(-35.0f, {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(roundTrips()) << "turned";
    o->transform().SetParent(&rig->transform(), true);
    rig->transform().SetLocalPosition({2.0f, -1.0f, 1.0f});
    EXPECT_TRUE(roundTrips()) << "moved with its parent";
    o->transform().SetParent(nullptr, true);
    o->transform().SetLocalPosition({1.0f, 2.0f, -10.0f});
    o->transform().SetLocalRotation(AngleAxisDegrees(20.0f, {0.0f, 1.0f, 0.0f}));
    // The centre of the screen lies straight ahead.
    const glm::vec3 ahead = camera->position() + camera->forward() * 5.0f;
    const glm::vec3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 8.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 8.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-3f);
    EXPECT_EQ(Camera::main(), camera);
}

TEST(LineRendererRibbon, FacesTheCameraWithWidthAndColourAlongTheLine) {
    LineRenderer line;
    line.positions = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    line.endColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Mesh mesh;
    line.BuildMesh(mesh, {2.0f, 0.0f, -10.0f});
    ASSERT_EQ(mesh.positions.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    EXPECT_TRUE(mesh.IsValid());
    // Seen from −z the ribbon spreads along y: half the width at each end.
    EXPECT_NEAR(std::fabs(mesh.positions[0].y), 0.1f, 1e-5f);
    EXPECT_NEAR(std::fabs(mesh.positions[6].y), 0.3f, 1e-5f);
    EXPECT_NEAR(mesh.positions[2].z, 0.0f, 1e-5f);
    EXPECT_EQ(mesh.colors[0], line.startColor);
    EXPECT_EQ(mesh.colors[7], line.endColor);
    EXPECT_NEAR(mesh.colors[2].r, 0.5f, 1e-5f);
    // A point given twice leaves no quad between its copies; the quads on either side meet there
    // with one width and colour.
    line.positions = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    line.BuildMesh(mesh, {2.0f, 0.0f, -10.0f});
    ASSERT_EQ(mesh.positions.size(), 8u);
    ASSERT_EQ(mesh.colors.size(), 8u);
    ASSERT_EQ(mesh.uvs.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.colors[2], mesh.colors[4]);
    EXPECT_NEAR(mesh.colors[4].r, 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(mesh.positions[2].y), 0.2f, 1e-5f);
    EXPECT_EQ(mesh.positions[2].y, mesh.positions[5].y);
    EXPECT_EQ(mesh.indices[6], 4u);
    EXPECT_EQ(mesh.colors[7], line.endColor);
    // Fewer than two points, or points seen end-on, give nothing to draw.
    line.positions = {{0.0f, 0.0f, 0.0f}};
    line.BuildMesh(mesh, {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(mesh.indices.empty());
    line.positions = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    line.BuildMesh(mesh, {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(mesh.indices.empty());
}

TEST(MeshPrimitives, ClosedShapesTurnTheirFrontFacesOutward) {
    // A renderer skips the back faces of a closed shape only when every triangle turns
    // counter-clockwise towards the outside and agrees with its normals.
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    } cases[] = {{"unit cube", Mesh::Cube()}, {"large cube", Mesh::Cube(2.5f)}, {"sphere", Mesh::Sphere(0.7f, 12, 8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = *c.mesh;
        ASSERT_TRUE(mesh.IsValid());
        // Directed edges between welded positions: a closed surface holds each once and its reverse once.
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        const auto weld = [](glm::vec3 p) {
            return std::make_tuple(std::lround(p.x * 4096.0f), std::lround(p.y * 4096.0f), std::lround(p.z * 4096.0f));
        };
        int faces = 0;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
            const glm::vec3 p[3] = {mesh.positions[i[0]], mesh.positions[i[1]], mesh.positions[i[2]]};
            if (weld(p[0]) == weld(p[1]) || weld(p[1]) == weld(p[2]) || weld(p[2]) == weld(p[0])) continue;
            ++faces;
            const glm::vec3 facing = glm::cross(p[1] - p[0], p[2] - p[0]);
            EXPECT_GT(glm::dot(facing, p[0] + p[1] + p[2]), 0.0f) << "triangle " << t / 3 << " turns inward";
            EXPECT_GT(glm::dot(facing, mesh.normals[i[0]] + mesh.normals[i[1]] + mesh.normals[i[2]]), 0.0f)
                << "triangle " << t / 3 << " disagrees with its normals";
            for (int e = 0; e < 3; ++e) ++edges[{weld(p[e]), weld(p[(e + 1) % 3])}];
        }
        EXPECT_GT(faces, 0);
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open or doubled edge";
        }
    }
}

// Every pixel takes the colour a picture is made with or filled with, whatever the picture's
// size or the colour's bytes (all alike, or not); a fill replaces the colour before it.
TEST(BitmapPixels, EveryPixelTakesTheMadeOrFilledColour) {
    const glm::vec4 colours[] = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f},
                                 {0.2f, 0.4f, 0.6f, 0.8f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    const glm::ivec2 sizes[] = {{0, 0}, {1, 1}, {3, 2}, {7, 5}, {64, 33}, {-2, 4}};
    auto expectAll = [](const Bitmap& bitmap, glm::u8vec4 expected) {
        ASSERT_EQ(bitmap.pixels().size(), static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4u);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) ASSERT_EQ(bitmap.At(x, y), expected) << x << "," << y;
    };
    for (const glm::ivec2 size : sizes) {
        for (const glm::vec4 colour : colours) {
            SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y << " " << colour.r << "," << colour.a);
            Bitmap made(size.x, size.y, colour);
            expectAll(made, Bitmap::ToBytes(colour));
            made.Fill({0.2f, 0.4f, 0.6f, 0.8f});
            expectAll(made, Bitmap::ToBytes({0.2f, 0.4f, 0.6f, 0.8f}));
            made.Fill(colour);
            expectAll(made, Bitmap::ToBytes(colour));
        }
        expectAll(Bitmap(size.x, size.y), {0, 0, 0, 0});
    }
}

TEST(BitmapFiles, PngRoundTripAndUnreadableInput) {
    const auto dir = std::filesystem::temp_directory_path() / ("brenmoor_bitmap_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Bitmap b(3, 2, {0.0f, 0.0f, 0.0f, 1.0f});
    b.Set(2, 1, {10, 20, 30, 40});
    ASSERT_TRUE(b.SavePng(dir / "b.png"));
    auto read = Bitmap::LoadPng(dir / "b.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->pixels(), b.pixels());

    std::string error;
    const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Bitmap::DecodeImage(garbage, sizeof(garbage), &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Bitmap::LoadPng(dir / "missing.png", &error).has_value());
    // A chunk that claims more bytes than there are is refused before decoding.
    std::vector<std::uint8_t> png;
    {
        std::ifstream file(dir / "b.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(png.size(), 40u);
    std::vector<std::uint8_t> damaged = png;
    damaged[33] = 0x40;  // the chunk after the header now claims a gigabyte
    EXPECT_FALSE(Bitmap::DecodeImage(damaged.data(), damaged.size(), &error).has_value());
    EXPECT_EQ(error, "damaged PNG: a chunk runs past the end of the data");
    EXPECT_FALSE(Bitmap::DecodeImage(png.data(), png.size() - 12, &error).has_value());  // no end chunk
    // A JPEG Huffman table with more codes than its table holds, after fill bytes.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x50, 0x00};
    jpeg.insert(jpeg.end(), 16, 19);  // 304 codes
    jpeg.resize(jpeg.size() + 304, 0);
    EXPECT_FALSE(Bitmap::DecodeImage(jpeg.data(), jpeg.size(), &error).has_value());
    EXPECT_FALSE(error.empty());
    jpeg.erase(jpeg.begin());  // the same table right after the start marker
    error.clear();
    EXPECT_FALSE(Bitmap::DecodeImage(jpeg.data(), jpeg.size(), &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Bitmap(0, 0).SavePng(dir / "empty.png", &error));
    EXPECT_FALSE(b.SavePng(dir / "no-such-folder" / "b.png", &error));

    HeadlessRenderer recordOnly(4, 4, false);
    EXPECT_FALSE(Screenshot::Capture(recordOnly, dir / "shot.png", &error));
    EXPECT_EQ(error, "nothing has been drawn");
    std::filesystem::remove_all(dir);
}

TEST(BitmapFiles, JpegDecodesAndDamagedJpegFailsCleanly) {
    const std::string tiny = brenmoor::testing::ReadSourceFile("fuzz/corpus/image_decode/tiny.jpg");
    ASSERT_FALSE(tiny.empty());
    std::string error;
    auto picture = Bitmap::DecodeImage(reinterpret_cast<const std::uint8_t*>(tiny.data()), tiny.size(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_GT(picture->width(), 0);
    EXPECT_EQ(picture->pixels().size(), static_cast<std::size_t>(picture->width()) * picture->height() * 4u);
    EXPECT_EQ(picture->At(0, 0).a, 255);  // JPEGs are opaque

    // Cut short, the picture decodes as far as its data goes; a damaged header fails
    // with a reason. Files that once drove the decoder out of bounds decode or fail,
    // never worse (the sanitizer build checks).
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(tiny.data());
    EXPECT_TRUE(Bitmap::DecodeImage(bytes, tiny.size() - 30).has_value());  // inside the entropy-coded data
    EXPECT_FALSE(Bitmap::DecodeImage(bytes, 40, &error).has_value());
    EXPECT_FALSE(error.empty());
    for (const char* name : {"damaged-entropy-shift.jpg", "damaged-huffman-index.jpg"}) {
        const std::string damaged = brenmoor::testing::ReadSourceFile(std::string("fuzz/corpus/image_decode/") + name);
        ASSERT_FALSE(damaged.empty()) << name;
        auto result = Bitmap::DecodeImage(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size());
        if (result) {
            EXPECT_EQ(result->pixels().size(), static_cast<std::size_t>(result->width()) * result->height() * 4u);
        }
    }
}

// An image-data chunk of no bytes once drove the PNG decoder to copy into a null buffer; such
// chunks are left out before decoding, so a picture that has one still decodes and one whose
// image data is nothing else fails with a reason (the sanitizer build checks that it is clean).
TEST(BitmapFiles, EmptyImageDataChunksAreLeftOutBeforeDecoding) {
    const auto decode = [](const std::string& bytes, std::string* error) {
        return Bitmap::DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
    };
    std::string error;
    const std::string found = brenmoor::testing::ReadSourceFile("fuzz/corpus/image_decode/zero-length-idat.png");
    ASSERT_FALSE(found.empty());
    EXPECT_FALSE(decode(found, &error).has_value());
    EXPECT_FALSE(error.empty());

    const std::string scene = brenmoor::testing::ReadSourceFile("fuzz/corpus/image_decode/scene.png");
    const std::size_t data = scene.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    const std::size_t chunk = data - 4;  // its length comes first
    const std::string empty("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);  // with its checksum
    std::string withEmpty = scene;
    withEmpty.insert(chunk, empty);  // before the picture's data
    withEmpty.insert(withEmpty.find("IEND") - 4, empty);  // and after it
    const auto original = decode(scene, &error);
    ASSERT_TRUE(original.has_value()) << error;
    const auto decoded = decode(withEmpty, &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->width(), original->width());
    EXPECT_EQ(decoded->pixels(), original->pixels());

    // Nothing but an empty data chunk where the picture's data was.
    const std::size_t dataLength = (std::size_t{static_cast<std::uint8_t>(scene[chunk])} << 24) |
                                   (std::size_t{static_cast<std::uint8_t>(scene[chunk + 1])} << 16) |
                                   (std::size_t{static_cast<std::uint8_t>(scene[chunk + 2])} << 8) |
                                   std::size_t{static_cast<std::uint8_t>(scene[chunk + 3])};
    std::string onlyEmpty = scene;
    onlyEmpty.replace(chunk, 12 + dataLength, empty);
    ASSERT_EQ(onlyEmpty.find("IDAT", chunk + 8), std::string::npos) << "the picture has one data chunk";
    error.clear();
    EXPECT_FALSE(decode(onlyEmpty, &error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace brenmoor::engine::testing
