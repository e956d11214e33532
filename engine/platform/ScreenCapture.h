#pragma once
// Pictures of a camera as PNG bytes, for sharing. The renderer installs the capture that
// renders and encodes; until it does (and headless) every request is recorded and answers
// no bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace brenmoor::engine {

struct ScreenCaptureRequest {
    std::string camera;
    int32_t width = 0;
    int32_t height = 0;
};

class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    // Renders the camera once into a width x height target with a 24-bit depth buffer, reads
    // it back as 24-bit RGB and encodes it as PNG. Empty when nothing could be rendered.
    virtual std::vector<uint8_t> CapturePng(const ScreenCaptureRequest& request) = 0;
};

class ScreenCapture {
public:
    // The installed capture (not owned); nullptr restores the recording one.
    static void Install(IScreenCapture* capture);
    static std::vector<uint8_t> CapturePng(const ScreenCaptureRequest& request);
    // Every request made, in order (kept whichever capture answers).
    static const std::vector<ScreenCaptureRequest>& requests();
    static void ClearRequests();
};

}  // namespace brenmoor::engine
