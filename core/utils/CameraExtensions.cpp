#include "core/utils/CameraExtensions.h"

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncoding.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"

namespace brenmoor {

engine::Routine CameraExtensions::TakeScreenshotPNG(std::string camera, int32_t width, int32_t height,
                                                    std::string screenshotFilepath) {
    co_await engine::EndOfFrame{};
    std::vector<uint8_t> png = engine::ScreenCapture::CapturePng(engine::ScreenCaptureRequest{camera, width, height});
    if (png.empty()) co_return;
    std::ofstream out(screenshotFilepath, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

namespace {

// A picture far larger than any share picture is refused rather than allocated.
constexpr int kMaxCaptureSide = 8192;

class SceneScreenCapture final : public engine::IScreenCapture {
public:
    explicit SceneScreenCapture(engine::SceneRenderer& sceneRenderer) : scene_(sceneRenderer) {
        engine::ScreenCapture::Install(this);
    }
    ~SceneScreenCapture() override { engine::ScreenCapture::Install(nullptr); }

    std::vector<uint8_t> CapturePng(const engine::ScreenCaptureRequest& request) override {
        if (request.width <= 0 || request.height <= 0 || request.width > kMaxCaptureSide ||
            request.height > kMaxCaptureSide)
            return {};
        engine::Camera* camera = nullptr;
        for (engine::Camera* candidate : engine::Camera::allCameras())
            if (candidate->gameObject().name() == request.camera) camera = candidate;
        if (camera == nullptr) return {};
        auto target = std::make_shared<engine::RenderTexture>(request.width, request.height, true);
        std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture;
        camera->targetTexture = target;
        scene_.RenderCamera(*camera);
        camera->targetTexture = previous;
        std::vector<engine::QuadBatch> batches;
        for (engine::Canvas* canvas : engine::Canvas::All()) {
            if (canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceCamera || canvas->worldCamera != camera)
                continue;
            canvas->Layout();
            canvas->BuildBatches(batches);
        }
        engine::IRenderer& renderer = scene_.renderer();
        if (!batches.empty()) {
            engine::RenderPass pass;
            pass.target = target.get();
            pass.clear = engine::CameraClear::Nothing;
            pass.projection = glm::orthoLH_NO(0.0f, static_cast<float>(request.width), 0.0f,
                                              static_cast<float>(request.height), -1.0f, 1.0f);
            renderer.BeginPass(pass);
            for (const engine::QuadBatch& batch : batches) renderer.DrawScreenQuads(batch);
            renderer.EndPass();
        }
        return engine::EncodePng(renderer.ReadPixels(target.get()), false);
    }

private:
    engine::SceneRenderer& scene_;
};

}  // namespace

std::unique_ptr<engine::IScreenCapture> CameraExtensions::AttachRendererCapture(engine::SceneRenderer& sceneRenderer) {
    return std::make_unique<SceneScreenCapture>(sceneRenderer);
}

}  // namespace brenmoor
