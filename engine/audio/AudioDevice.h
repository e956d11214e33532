#pragma once
// The sound output: opens the system's audio device and feeds it from a
// mixer on the device's thread. Without a device (a server, a test machine,
// a refused open) the game runs silently; the mixer still works.

#include <string>

namespace brenmoor::engine {

class AudioMixer;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default output at the mixer's rate and channel count; false
    /// (with lastError) when there is none. BRENMOOR_AUDIO=off skips the device.
    bool Open(AudioMixer& mixer);
    void Close();
    bool isOpen() const { return device_ != 0; }
    const std::string& lastError() const { return lastError_; }

private:
    unsigned device_ = 0;
    bool initialised_ = false;
    std::string lastError_;
};

}  // namespace brenmoor::engine
