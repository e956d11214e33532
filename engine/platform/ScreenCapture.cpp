/*
 * Forwards capture requests to one process-wide installed object and logs each of them first, so
 * the log also holds requests that got no bytes.
 */
#include "engine/platform/ScreenCapture.h"

namespace brenmoor::engine {
namespace {
IScreenCapture* installed_ = nullptr;
std::vector<ScreenCaptureRequest>& Requests() {
    static std::vector<ScreenCaptureRequest> requests;
    return requests;
}
}  // namespace

// Only the pointer is kept: the caller must install nullptr before destroying the capture.
void ScreenCapture::Install(IScreenCapture* capture) { installed_ = capture; }

std::vector<uint8_t> ScreenCapture::CapturePng(const ScreenCaptureRequest& request) {
    Requests().push_back(request);
    if (installed_ == nullptr || request.width <= 0 || request.height <= 0) return {};
    return installed_->CapturePng(request);
}

const std::vector<ScreenCaptureRequest>& ScreenCapture::requests() { return Requests(); }
void ScreenCapture::ClearRequests() { Requests().clear(); }

}  // namespace brenmoor::engine
