#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderWarmUp.h"
#include "engine/render/TransformMatrix.h"

namespace brenmoor::engine {

const glm::mat4 SceneRenderer::kIdentity{1.0f};

RenderPass SceneRenderer::PassFor(const Camera& camera) {
    RenderPass pass;
    pass.target = camera.targetTexture.get();
    glm::ivec2 size = camera.targetSize();
    if (camera.rect != glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)) {
        pass.viewport = PixelRect{static_cast<int>(camera.rect.x * static_cast<float>(size.x)),
                                  static_cast<int>(camera.rect.y * static_cast<float>(size.y)), camera.pixelWidth(),
                                  camera.pixelHeight()};
    }
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    if (Light* light = Light::main(); light != nullptr && light->isActiveAndEnabled()) {
        pass.light = DirectionalLightData{light->direction(), light->color * light->intensity};
    }
    pass.ambient = RenderSettings::ambientLight;
    return pass;
}

RenderPass SceneRenderer::OverlayPass() const {
    RenderPass pass;
    pass.clear = CameraClear::Nothing;
    glm::vec2 size = renderer_->screenSize();
    pass.projection = glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
    return pass;
}

namespace {
// The walk has moved on far past the first draws' materials by the time they are drawn: each is
// asked for again some draws ahead.
constexpr std::size_t kDrawsAhead = 4;
}  // namespace

void SceneRenderer::PrefetchDraw(const Item& item) {
    const char* material = reinterpret_cast<const char*>(item.material);
    __builtin_prefetch(material, 0, 3);
    __builtin_prefetch(material + 64, 0, 3);
}

template <typename Draw>
bool SceneRenderer::DrawByQueue(std::span<const Item> list, Draw&& draw) {
    // Opaque draws keep their submission order within a queue, and a scene has few queues: the
    // draws are counted into their queue's run (no comparisons) rather than sorted. Neighbours
    // mostly share a queue, so the run last met is tried before the search.
    std::vector<QueueRun>& runs = queueRuns_;
    runs.clear();
    runs.reserve(kMaxQueueRuns);
    const auto runOf = [&runs](int queue) {
        return std::lower_bound(runs.begin(), runs.end(), queue,
                                [](const QueueRun& r, int q) { return r.queue < q; });
    };
    QueueRun* last = nullptr;
    for (const Item& item : list) {
        if (last == nullptr || last->queue != item.queue) {
            auto run = runOf(item.queue);
            if (run == runs.end() || run->queue != item.queue) {
                if (runs.size() == kMaxQueueRuns) return false;
                run = runs.insert(run, QueueRun{item.queue, 0});
            }
            last = &*run;
        }
        ++last->count;
    }
    std::uint32_t start = 0;
    for (QueueRun& run : runs) {
        const std::uint32_t count = run.count;
        run.count = start;  // from here on, the next free place in the run
        start += count;
    }
    std::vector<std::uint32_t>& order = queueOrder_;
    order.resize(list.size());
    last = nullptr;
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        const int queue = list[i].queue;
        if (last == nullptr || last->queue != queue) last = &*runOf(queue);
        order[last->count++] = i;
    }
    const std::size_t n = order.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kDrawsAhead < n) PrefetchDraw(list[order[k + kDrawsAhead]]);
        draw(list[order[k]]);
    }
    return true;
}

namespace {
// Four floats worked on at once (the compiler's vector extension: plain IEEE operations lane by
// lane, so each lane's result is the one scalar code gives).
typedef float Lanes __attribute__((vector_size(16)));
typedef int LaneMask __attribute__((vector_size(16)));

// Whether any lane of a comparison's result is set.
bool AnyLane(LaneMask mask) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) != 0;
#else
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}

Lanes Column(const glm::mat4& m, int column) { return Lanes{m[column].x, m[column].y, m[column].z, m[column].w}; }

// The sides of a camera's view volume as planes whose inside is positive (from the rows of
// its view-projection matrix), each with the length of its normal. The near side is taken as
// the widest depth range a projection maps to, so no projection loses what is in front of it.
// The five sides are kept by component in two groups of four lanes (the last three lanes are
// empty sides, which exclude nothing), so that each renderer's test is a few vector operations.
struct ViewVolume {
    Lanes nx[2], ny[2], nz[2], d[2], lengths[2];

    explicit ViewVolume(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);  // rows as columns
        const glm::vec4 planes[5] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] - m[2] /* far */};
        for (int group = 0; group < 2; ++group) {
            nx[group] = ny[group] = nz[group] = d[group] = lengths[group] = Lanes{0.0f, 0.0f, 0.0f, 0.0f};
        }
        for (int i = 0; i < 5; ++i) {
            nx[i / 4][i % 4] = planes[i].x;
            ny[i / 4][i % 4] = planes[i].y;
            nz[i / 4][i % 4] = planes[i].z;
            d[i / 4][i % 4] = planes[i].w;
            lengths[i / 4][i % 4] = glm::length(glm::vec3(planes[i]));
        }
    }
    // Whether a sphere of `halfDiagonal` around a mesh's bounds' centre, at a placement (scaled by
    // its largest axis), lies wholly outside one side; anything not a number is kept. This runs
    // for every renderer of every camera.
    bool Excludes(const glm::vec3& c, float halfDiagonal, const glm::mat4& model) const {
        // The placed centre as model * (center, 1), summed in this order, on the three axes.
        const Lanes m0 = Column(model, 0), m1 = Column(model, 1), m2 = Column(model, 2), m3 = Column(model, 3);
        const Lanes center = (m0 * c.x + m1 * c.y) + (m2 * c.z + m3);
        const Lanes s0 = m0 * m0, s1 = m1 * m1, s2 = m2 * m2;
        const float squared0 = s0[0] + s0[1] + s0[2];
        const float squared1 = s1[0] + s1[1] + s1[2];
        const float squared2 = s2[0] + s2[1] + s2[2];
        // The largest of the three, the first of equals (as std::max of a list picks).
        float largest = squared0;
        if (largest < squared1) largest = squared1;
        if (largest < squared2) largest = squared2;
        const float radius = halfDiagonal * std::sqrt(largest);
        const float x = center[0], y = center[1], z = center[2];
        const LaneMask outside0 = ((nx[0] * x + ny[0] * y) + nz[0] * z) + d[0] < -radius * lengths[0];
        const LaneMask outside1 = ((nx[1] * x + ny[1] * y) + nz[1] * z) + d[1] < -radius * lengths[1];
        return AnyLane(outside0 | outside1);
    }
    bool Excludes(const Bounds3& bounds) const {
        return Excludes(bounds.center, 0.5f * glm::length(bounds.size), kIdentityModel);
    }
    static const glm::mat4 kIdentityModel;
};
const glm::mat4 ViewVolume::kIdentityModel{1.0f};
}  // namespace

namespace {
void Prefetch(const void* address) { __builtin_prefetch(address, 0, 3); }
void PrefetchLines(const void* address, std::size_t bytes) {
    const auto* first = static_cast<const char*>(address);
    for (std::size_t at = 0; at < bytes; at += 64) Prefetch(first + at);
}

// Nothing of the renderer or its object is read here: they have not arrived yet. The cull reads
// the renderer's own fields from its material on (the component's bookkeeping before them is left
// alone); the placement's flags and matrix lie in the object's second to fourth lines (its
// transform starts a line).
void PrefetchRendererAndObject(const Renderer::Slot& slot) {
    const char* renderer = reinterpret_cast<const char*>(slot.renderer);
    const char* fields = reinterpret_cast<const char*>(&slot.renderer->material);
    const std::size_t end = slot.kind == Renderer::Kind::Mesh ? sizeof(MeshRenderer) : sizeof(Renderer);
    PrefetchLines(fields, static_cast<std::size_t>(renderer + end - fields) + 63);
    const char* object = reinterpret_cast<const char*>(slot.object);
    Prefetch(object + 64);
    Prefetch(object + 128);
    Prefetch(object + 192);
}

void PrefetchRendererParts(const Renderer& renderer, Renderer::Kind kind) {
    if (const Material* material = renderer.material.get()) PrefetchLines(material, 128);  // queue and blend
    if (kind == Renderer::Kind::Mesh) {
        if (const Mesh* mesh = static_cast<const MeshRenderer&>(renderer).mesh.get()) Prefetch(&mesh->bounds());
    }
}
}  // namespace

void SceneRenderer::RenderCamera(const Camera& camera) {
    IRenderer& r = *renderer_;
    const RenderPass pass = PassFor(camera);
    const glm::vec3 eye = camera.position();
    // Meshes out of the camera's view are not sent: they would cost the backend their vertices
    // and give no pixel.
    const ViewVolume view(pass.projection * pass.view);
    r.BeginPass(pass);

    std::size_t lines = 0;
    // A replacement shader keeps only the tagged materials, each drawn with the replacement's
    // shader and values; the copies live until the pass ends.
    std::vector<std::unique_ptr<Material>> replaced;
    auto replace = [&](const Material* material) -> const Material* {
        if (!camera.replacementShader) return material;
        if (material->GetTag(camera.replacementTag).empty()) return nullptr;
        auto copy = std::make_unique<Material>(*camera.replacementShader);
        copy->shaderTags = material->shaderTags;
        replaced.push_back(std::move(copy));
        return replaced.back().get();
    };
    // The layer first, from the list beside the renderers: a camera of one layer (the
    // interface's) passes over the arena's renderers without reaching for any of them. Every
    // renderer listed is enabled on an active object (it leaves the list as it stops being so).
    // A camera whose mask holds every layer in use walks the list itself (skipping its holes),
    // one whose mask meets none walks nothing.
    const LayerMask mask = camera.cullingMask;
    const LayerMask inUse = Renderer::LayersInUse();
    std::span<const Renderer::Slot> walked;
    if ((mask & inUse) == inUse) {
        if (inUse != 0) walked = Renderer::Slots();
    } else if ((mask & inUse) != 0) {
        std::vector<Renderer::Slot>& onLayers = onLayers_;
        onLayers.clear();
        for (const Renderer::Slot& slot : Renderer::Slots()) {
            if ((mask & slot.layerBit) != 0) onLayers.push_back(slot);
        }
        walked = onLayers;
    }
    const std::size_t count = walked.size();
    // Room for every draw the pass can make, kept between passes: an item is written in place
    // (no growth check, no copy of a local), and only the room past what earlier passes made is
    // ever cleared.
    const std::size_t most = count + Graphics::queued().size();
    if (opaque_.size() < most) opaque_.resize(most);
    if (transparent_.size() < most) transparent_.resize(most);
    Item* const opaque = opaque_.data();
    Item* const see = transparent_.data();
    std::size_t opaqueCount = 0;
    std::size_t seeCount = 0;
    // The opaque draws are usually listed in queue order already: noted as they are listed.
    bool opaqueInOrder = true;
    int lastOpaqueQueue = std::numeric_limits<int>::min();
    const auto add = [&](const Mesh* mesh, const Material* material, const QueuedDraw* queued, int sortingOrder,
                         float distance, const glm::mat4* ownModel, bool transparent) {
        const int queue = material->renderQueue;
        if (transparent) {
            see[seeCount++] = Item{mesh, material, queued, queue, sortingOrder, distance, ownModel};
            return;
        }
        if (queue < lastOpaqueQueue) opaqueInOrder = false;
        lastOpaqueQueue = queue;
        opaque[opaqueCount++] = Item{mesh, material, queued, queue, sortingOrder, distance, ownModel};
    };
    for (std::size_t i = 0; i < count; ++i) {
        // What a renderer's turn reads is asked for some turns ahead, the renderer first and
        // what it points at (its material, its placement) once the renderer has arrived.
        if (i + 8 < count && walked[i + 8].renderer != nullptr) PrefetchRendererAndObject(walked[i + 8]);
        if (i + 4 < count && walked[i + 4].renderer != nullptr) {
            PrefetchRendererParts(*walked[i + 4].renderer, walked[i + 4].kind);
        }
        const Renderer::Slot& slot = walked[i];
        Renderer* renderer = slot.renderer;
        // A listed renderer is alive: it leaves the list when disabled, which comes before its end.
        if (renderer == nullptr || !renderer->visible || !renderer->material) continue;
        const Renderer::Kind kind = slot.kind;
        // An item is made only for what the view keeps.
        if (kind == Renderer::Kind::Mesh) {
            auto* meshRenderer = static_cast<MeshRenderer*>(renderer);
            const Mesh* mesh = meshRenderer->mesh.get();
            if (mesh == nullptr) continue;
            // Through the object, which inlines the read (the component's own accessor does not).
            const glm::mat4& model = CachedLocalToWorldMatrix(slot.object->transform());
            if (view.Excludes(mesh->bounds().center, mesh->halfDiagonal(), model)) continue;
            // Most renderers are out of view: their materials are left unread.
            const Material* material =
                camera.replacementShader ? replace(renderer->material.get()) : renderer->material.get();
            if (material == nullptr) continue;
            // Only transparent items are sorted by distance: the opaque ones skip the bounds.
            const bool transparent = material->isTransparent();
            const float distance = transparent ? glm::length(meshRenderer->BoundsWith(model).center - eye) : 0.0f;
            add(mesh, material, nullptr, renderer->sortingOrder, distance, &model, transparent);
        } else if (kind == Renderer::Kind::Line) {
            const Material* material =
                camera.replacementShader ? replace(renderer->material.get()) : renderer->material.get();
            if (material == nullptr) continue;
            const bool transparent = material->isTransparent();
            auto* line = static_cast<LineRenderer*>(renderer);
            // A ribbon is built for each camera that sees it, and only then.
            const Bounds3 bounds = line->bounds();
            if (view.Excludes(bounds)) continue;
            if (lines == lineMeshes_.size()) lineMeshes_.push_back(std::make_unique<Mesh>());
            Mesh& ribbon = *lineMeshes_[lines++];
            line->BuildMesh(ribbon, eye);
            if (ribbon.indices.empty()) continue;
            const float distance = transparent ? glm::length(bounds.center - eye) : 0.0f;
            add(&ribbon, material, nullptr, renderer->sortingOrder, distance, &kIdentity, transparent);
        }
    }
    for (const QueuedDraw& draw : Graphics::queued()) {
        if ((camera.cullingMask & LayerBit(draw.layer)) == 0) continue;
        const Material* material = replace(draw.material.get());
        if (material == nullptr) continue;
        const bool transparent = material->isTransparent();
        const float distance = transparent ? glm::length(glm::vec3(draw.models.front()[3]) - eye) : 0.0f;
        add(draw.mesh.get(), material, &draw, 0, distance, &kIdentity, transparent);
    }
    // Opaque first, by queue in submission order; then the see-through ones by queue, sorting
    // order, then far to near (submission order breaks ties). A list already in order is drawn
    // as it is; otherwise small keys are sorted rather than the draws themselves.
    const auto draw = [&r](const Item& item) {
        if (item.queued != nullptr) {
            if (item.queued->instanced) {
                r.DrawMeshInstanced(*item.mesh, *item.material, item.queued->models, item.queued->colors);
            } else {
                r.DrawMesh(*item.mesh, *item.material, item.queued->models.front());
            }
        } else {
            r.DrawMesh(*item.mesh, *item.material, *item.ownModel);
        }
    };
    const auto drawSorted = [&](std::span<const Item> list, bool byDistance, bool inOrder) {
        const auto before = [byDistance](const Item& a, const Item& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (!byDistance) return false;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        };
        if (inOrder || std::is_sorted(list.begin(), list.end(), before)) {
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (k + kDrawsAhead < list.size()) PrefetchDraw(list[k + kDrawsAhead]);
                draw(list[k]);
            }
            return;
        }
        if (!byDistance && DrawByQueue(list, draw)) return;
        std::vector<SortKey>& keys = keys_;
        keys.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Item& item = list[i];
            // A distance that is not a number sorts as none, so the order stays a strict one.
            const float distance = byDistance && !std::isnan(item.distance) ? item.distance : 0.0f;
            keys.push_back({item.queue, byDistance ? item.sortingOrder : 0, distance, static_cast<std::uint32_t>(i)});
        }
        std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.index < b.index;
        });
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k + kDrawsAhead < keys.size()) PrefetchDraw(list[keys[k + kDrawsAhead].index]);
            draw(list[keys[k].index]);
        }
    };
    drawSorted(std::span<const Item>(opaque, opaqueCount), false, opaqueInOrder);
    drawSorted(std::span<const Item>(see, seeCount), true, false);
    r.EndPass();
}

void SceneRenderer::RenderFrame() {
    IRenderer& r = *renderer_;
    // What the game asked to warm is ready before this frame's first draw.
    for (const ShaderVariant& variant : ShaderWarmUp::TakePending()) r.WarmUp(variant);
    r.BeginFrame();
    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras that draw into textures go first, so the screen's cameras can show those textures.
    std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->targetTexture != nullptr; });
    bool screenDrawn = false;
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        RenderCamera(*camera);
        screenDrawn = screenDrawn || camera->targetTexture == nullptr;
    }
    if (!screenDrawn && clearWhenNoCamera) {
        RenderPass pass = OverlayPass();
        pass.clear = CameraClear::SolidColor;
        pass.clearColor = Colors::Black;
        r.BeginPass(pass);
        r.EndPass();
    }
    OverlayEvent(r);
    r.EndFrame();
    Graphics::ClearQueue();
}

}  // namespace brenmoor::engine
