#pragma once
// The CPU backend: records every draw and, when rasterising, draws into an
// RGBA8 picture with a depth buffer. Deterministic: the same calls give the
// same pixels on every machine (fixed-point edges, pixel centres at .5, the
// top-left fill rule).

#include <memory>
#include <vector>

#include "engine/render/IRenderer.h"

namespace brenmoor::engine {

class CpuRasterizer;

class HeadlessRenderer final : public IRenderer {
public:
    /// `rasterize` false only records (cheapest, for tests that count draws).
    HeadlessRenderer(int width, int height, bool rasterize = true);
    ~HeadlessRenderer() override;

    std::string_view name() const override { return "headless"; }
    glm::ivec2 screenSize() const override { return {width_, height_}; }
    void Resize(int width, int height);
    /// Draws pixels from the next pass on, or only records: a test that wants the picture of one
    /// late frame need not rasterise every frame before it.
    void SetRasterize(bool rasterize) { rasterize_ = rasterize; }
    bool rasterizing() const { return rasterize_; }

    void BeginFrame() override;
    void BeginPass(const RenderPass& pass) override;
    void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) override;
    void DrawMeshInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                           std::span<const glm::vec4> colors = {}) override;
    void DrawScreenQuads(const QuadBatch& batch) override;
    void EndPass() override;
    void EndFrame() override;
    Bitmap ReadPixels(RenderTexture* target = nullptr) override;
    const RenderStats& stats() const override { return lastStats_; }
    void WarmUp(const ShaderVariant& variant) override { warmedUp_.push_back(variant); }
    /// The variants prepared so far, in order.
    const std::vector<ShaderVariant>& warmedUp() const { return warmedUp_; }

    /// The draws of the current (or, after EndFrame, the last) frame.
    const std::vector<DrawRecord>& draws() const { return draws_; }
    const std::vector<RenderPass>& passes() const { return passes_; }

private:
    // What each mesh draw keeps and counts, then its pixels when rasterising.
    void Record(const Mesh& mesh, const Material& material, std::size_t instances, DrawRecord::Kind kind);
    void Rasterize(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                   std::span<const glm::vec4> colors);

    int width_;
    int height_;
    bool rasterize_;
    std::unique_ptr<CpuRasterizer> screen_;
    CpuRasterizer* current_ = nullptr;
    RenderPass pass_;
    bool inPass_ = false;
    std::vector<DrawRecord> draws_;
    std::vector<RenderPass> passes_;
    std::vector<ShaderVariant> warmedUp_;
    RenderStats stats_;
    RenderStats lastStats_;
    std::vector<std::pair<RenderTexture*, std::unique_ptr<CpuRasterizer>>> targets_;
};

}  // namespace brenmoor::engine
