/*
 * Turns the calls of a frame into draw records and running counts and, while rasterize_ is on,
 * into pixels. BeginPass points current_ at the raster of the screen or of the pass's target, the
 * draw calls write into it, and EndPass hands a target its finished picture. Recording comes
 * before the tests of rasterize_, inPass_ and mesh validity, so a draw is counted even when it
 * paints nothing. Counts gather in stats_ and reach stats() only when EndFrame copies them to
 * lastStats_.
 */
#include "engine/render/headless/HeadlessRenderer.h"

#include <algorithm>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/headless/CpuRasterizer.h"

namespace brenmoor::engine {

namespace {
// Light and ambient come from the pass, the rest from the material. The state holds the address of
// the material's texture, so it must not outlive that texture; Rasterize uses it within a single
// call.
ShadeState StateFor(const Material& m, const RenderPass& pass) {
    ShadeState s;
    s.shader = m.shader;
    s.color = m.color;
    s.texture = &m.texture();
    s.blend = m.blend;
    s.depthTest = m.depthTest;
    s.depthWrite = m.depthWrite;
    s.sdfThreshold = m.sdfThreshold;
    s.sdfSoftness = m.sdfSoftness;
    s.light = pass.light;
    s.ambient = pass.ambient;
    return s;
}

void DrawOne(CpuRasterizer& raster, const Mesh& mesh, const ShadeState& state, const glm::mat4& viewProjection,
             const glm::mat4& model, const glm::vec4& tint) {
    const glm::mat4 mvp = viewProjection * model;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model scaled by (2, 1, 1) multiplies normals by (0.5, 1, 1). The result is not normalised
    // here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    auto vertex = [&](std::uint32_t i) {
        RasterVertex v;
        v.clip = mvp * glm::vec4(mesh.positions[i], 1.0f);
        // Uvs, colours and normals are optional streams; an empty one falls back to a default,
        // while a filled one is read with the same index as positions.
        if (!mesh.uvs.empty()) v.uv = mesh.uvs[i];
        v.color = (mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]) * tint;
        v.normal = mesh.normals.empty() ? glm::vec3(0.0f, 0.0f, -1.0f) : normalMatrix * mesh.normals[i];
        return v;
    };
    if (mesh.topology == Topology::Lines) {
        // Testing i + 1 rather than subtracting from the unsigned size keeps an empty list from
        // wrapping round. An unpaired last index is dropped: 5 indices give two lines.
        for (std::size_t i = 0; i + 1 < mesh.indices.size(); i += 2) {
            raster.DrawLine(vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]), state);
        }
        return;
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        raster.DrawTriangle(vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]), vertex(mesh.indices[i + 2]), state);
    }
}
}  // namespace

// screen_ is built from the clamped width_ and height_, so those two must stay declared before it
// in the class.
HeadlessRenderer::HeadlessRenderer(int width, int height, bool rasterize)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rasterize_(rasterize),
      screen_(std::make_unique<CpuRasterizer>(width_, height_)) {}

// Defined here because the header only forward-declares CpuRasterizer, and unique_ptr needs the
// full type to delete it.
HeadlessRenderer::~HeadlessRenderer() = default;

// Replaces the screen's raster, so its old picture is gone. Belongs between passes, since current_
// is a plain pointer that only BeginPass sets.
void HeadlessRenderer::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    screen_ = std::make_unique<CpuRasterizer>(width_, height_);
}

// Leaves targets_ and lastStats_ alone: target pictures carry over between frames, and stats()
// keeps answering for the previous frame until EndFrame.
void HeadlessRenderer::BeginFrame() {
    draws_.clear();
    passes_.clear();
    stats_ = {};
}

void HeadlessRenderer::BeginPass(const RenderPass& pass) {
    // An open pass is closed before pass_ is overwritten, otherwise its target would never receive
    // its picture.
    if (inPass_) EndPass();
    pass_ = pass;
    inPass_ = true;
    passes_.push_back(pass);
    ++stats_.passes;
    current_ = screen_.get();
    if (pass.target != nullptr) {
        auto it = std::find_if(targets_.begin(), targets_.end(), [&](const auto& t) { return t.first == pass.target; });
        // A raster is kept for each target, found by address, and rebuilt only when the size
        // differs. This happens in record-only mode too.
        if (it == targets_.end() || it->second->width() != pass.target->width() ||
            it->second->height() != pass.target->height()) {
            auto raster = std::make_unique<CpuRasterizer>(pass.target->width(), pass.target->height());
            if (it == targets_.end()) {
                targets_.emplace_back(pass.target, std::move(raster));
                // emplace_back invalidates the iterator, so it is taken again for the lookup of
                // current_ below.
                it = targets_.end() - 1;
            } else {
                it->second = std::move(raster);
            }
        }
        current_ = it->second.get();
    }
    if (!rasterize_) return;
    current_->SetScissor(std::nullopt);
    current_->SetViewport(pass.viewport.value_or(PixelRect{0, 0, current_->width(), current_->height()}));
    switch (pass.clear) {
        case CameraClear::SolidColor: current_->Clear(pass.clearColor, true); break;
        case CameraClear::DepthOnly: current_->Clear(std::nullopt, true); break;
        case CameraClear::Nothing: break;
    }
}

void HeadlessRenderer::Record(const Mesh& mesh, const Material& material, std::size_t instances,
                              DrawRecord::Kind kind) {
    DrawRecord& record = draws_.emplace_back();
    record.kind = kind;
    // stats_.passes is already raised by BeginPass, so the index into passes_ is one less: draws
    // of the third pass store 2. A draw before the first pass stores 0 instead of going below it.
    record.pass = stats_.passes == 0 ? 0 : stats_.passes - 1;
    record.meshId = mesh.id();
    record.shader = material.shader;
    record.color = material.color;
    record.textureId = material.texture().id();
    record.instances = instances;
    ++stats_.drawCalls;
    stats_.instances += instances;
    // Counts whole triangles for all instances: 36 indices drawn 10 times add 120. Line meshes add
    // none.
    if (mesh.topology == Topology::Triangles) stats_.triangles += (mesh.indices.size() / 3) * instances;
}

void HeadlessRenderer::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    Record(mesh, material, 1, DrawRecord::Kind::Mesh);
    if (!rasterize_ || !inPass_ || !mesh.IsValid()) return;
    // The empty colour span never matches the one model, so Rasterize leaves the mesh untinted.
    Rasterize(mesh, material, std::span<const glm::mat4>(&model, 1), {});
}

void HeadlessRenderer::DrawMeshInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                                         std::span<const glm::vec4> colors) {
    Record(mesh, material, models.size(), DrawRecord::Kind::Instanced);
    if (!rasterize_ || !inPass_ || !mesh.IsValid()) return;
    Rasterize(mesh, material, models, colors);
}

// Needs an open pass, which both callers check, because it draws into current_ with the camera of
// pass_. State and view-projection are the same for every instance and are built once.
void HeadlessRenderer::Rasterize(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                                 std::span<const glm::vec4> colors) {
    const ShadeState state = StateFor(material, pass_);
    const glm::mat4 viewProjection = pass_.projection * pass_.view;
    // Tints count only when there is exactly one per model; 3 colours for 4 models leave all four
    // white.
    const bool tinted = colors.size() == models.size();
    for (std::size_t i = 0; i < models.size(); ++i) {
        DrawOne(*current_, mesh, state, viewProjection, models[i], tinted ? colors[i] : glm::vec4(1.0f));
    }
}

void HeadlessRenderer::DrawScreenQuads(const QuadBatch& batch) {
    DrawRecord record;
    record.kind = DrawRecord::Kind::ScreenQuads;
    record.pass = stats_.passes == 0 ? 0 : stats_.passes - 1;
    record.shader = batch.shader;
    record.textureId = batch.texture != nullptr ? batch.texture->id() : Texture::White()->id();
    record.instances = batch.quadCount();
    draws_.push_back(record);
    ++stats_.drawCalls;
    stats_.instances += batch.quadCount();
    stats_.triangles += batch.quadCount() * 2;
    if (!rasterize_ || !inPass_) return;
    ShadeState state;
    // The pixels know just two shaders here, text and sprite, while the record above keeps the
    // batch's own shader.
    state.shader = batch.shader == ShaderKind::SdfText ? ShaderKind::SdfText : ShaderKind::Sprite;
    state.texture = batch.texture;
    state.blend = batch.blend;
    state.depthTest = false;
    state.depthWrite = false;
    state.sdfThreshold = batch.sdfThreshold;
    state.sdfSoftness = batch.sdfSoftness;
    // Screen quads cover the whole target, whatever the pass's viewport.
    const PixelRect full{0, 0, current_->width(), current_->height()};
    current_->SetViewport(full);
    current_->SetScissor(batch.clip);
    const glm::vec2 size(static_cast<float>(full.width), static_cast<float>(full.height));
    auto vertex = [&](const QuadVertex& q) {
        RasterVertex v;
        // Maps target pixels to clip space: x = 200 on a target 800 wide becomes 200 / 800 * 2 - 1
        // = -0.5.
        v.clip = glm::vec4(q.position / size * 2.0f - 1.0f, 0.0f, 1.0f);
        v.uv = q.uv;
        v.color = q.color;
        return v;
    };
    for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
        // Each four vertices run bottom left, bottom right, top right, top left. The quad is split
        // along the diagonal from bottom left to top right, and both halves wind the same way.
        RasterVertex bl = vertex(batch.vertices[i]), br = vertex(batch.vertices[i + 1]);
        RasterVertex tr = vertex(batch.vertices[i + 2]), tl = vertex(batch.vertices[i + 3]);
        current_->DrawTriangle(bl, br, tr, state);
        current_->DrawTriangle(bl, tr, tl, state);
    }
    // Puts back what BeginPass set, so that meshes drawn later in this pass are neither clipped
    // nor stretched to the full target.
    current_->SetScissor(std::nullopt);
    current_->SetViewport(pass_.viewport.value_or(full));
}

// Does nothing without an open pass. The pass's target must still exist at this point, as the
// picture is written into it.
void HeadlessRenderer::EndPass() {
    if (!inPass_) return;
    inPass_ = false;
    if (pass_.target != nullptr && rasterize_) pass_.target->StoreDrawn(current_->color());
}

void HeadlessRenderer::EndFrame() {
    if (inPass_) EndPass();
    lastStats_ = stats_;
}

// Reads the raster itself, so it also shows an unfinished pass. The bitmap is empty in record-only
// mode and for a target that no pass has used.
Bitmap HeadlessRenderer::ReadPixels(RenderTexture* target) {
    if (!rasterize_) return {};
    if (target == nullptr) return screen_->color();
    for (const auto& t : targets_) {
        if (t.first == target) return t.second->color();
    }
    return {};
}

}  // namespace brenmoor::engine
