/*
 * Connects a mixer to an SDL output device, whose callback asks the mixer for frames. SDL keeps a
 * plain pointer to the mixer, so the mixer must outlive the open device. Open starts by closing
 * what was open before.
 */
#include "engine/audio/AudioDevice.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace brenmoor::engine {

namespace {
// SDL counts in bytes: 8192 bytes of stereo float are 8192 / (4 * 2) = 1024 frames.
void Pull(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    const std::size_t frames =
        static_cast<std::size_t>(length) / (sizeof(float) * static_cast<std::size_t>(mixer->channels()));
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(AudioMixer& mixer) {
    Close();
    if (const char* setting = std::getenv("BRENMOOR_AUDIO"); setting != nullptr && std::strcmp(setting, "off") == 0) {
        lastError_ = "audio switched off";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        lastError_ = SDL_GetError();
        return false;
    }
    // Set before the device is opened, so that Close also shuts the subsystem down when that open
    // fails.
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer.channels());
    want.samples = 1024;
    want.callback = &Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The last 0 allows no format changes: SDL converts if the hardware differs, and the callback
    // gets what was asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        lastError_ = SDL_GetError();
        Close();
        return false;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }
}

}  // namespace brenmoor::engine
