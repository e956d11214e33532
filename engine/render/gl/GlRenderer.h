#pragma once
// The OpenGL 4.5 core backend. Draws into an off-screen framebuffer of the
// window's size (so screenshots read what was drawn) and blits it to the
// window at EndFrame. Needs a current context; GL stays inside the .cpp.

#include <memory>
#include <string>

#include "engine/render/IRenderer.h"

namespace brenmoor::engine {

class Window;

class GlRenderer final : public IRenderer {
public:
    /// Loads the GL functions through the window; null with `error` set when the context lacks them.
    static std::unique_ptr<GlRenderer> Create(Window& window, std::string* error = nullptr);
    ~GlRenderer() override;

    std::string_view name() const override { return "opengl"; }
    glm::ivec2 screenSize() const override;

    void BeginFrame() override;
    void BeginPass(const RenderPass& pass) override;
    void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) override;
    void DrawMeshInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                           std::span<const glm::vec4> colors = {}) override;
    void DrawScreenQuads(const QuadBatch& batch) override;
    void EndPass() override;
    void EndFrame() override;
    Bitmap ReadPixels(RenderTexture* target = nullptr) override;
    const RenderStats& stats() const override;
    void WarmUp(const ShaderVariant& variant) override;
    /// Waits for the GPU to finish the submitted work (for timing).
    void Finish();

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace brenmoor::engine
