#include "core/utils/CameraExtensions.h"

#include <fstream>

#include "engine/platform/ScreenCapture.h"

namespace brenmoor {

engine::Routine CameraExtensions::TakeScreenshotPNG(std::string camera, int32_t width, int32_t height,
                                                    std::string screenshotFilepath) {
    co_await engine::EndOfFrame{};
    std::vector<uint8_t> png = engine::ScreenCapture::CapturePng(engine::ScreenCaptureRequest{camera, width, height});
    if (png.empty()) co_return;
    std::ofstream out(screenshotFilepath, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace brenmoor
