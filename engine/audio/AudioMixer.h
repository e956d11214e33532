#pragma once
// The software mixer: sums playing voices into interleaved float frames at
// its own rate and channel count. Each voice plays a clip once or looping,
// resampled linearly when the clip's rate differs, with a volume, a left-
// right pan and a volume group (a named group volume, and a master volume on
// top). The sum is clamped to -1..1. Mix runs on the audio device's thread or,
// with no device, wherever a test calls it; every method is thread-safe.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace brenmoor::engine {

using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1.0f;
    float pan = 0.0f;    // -1 left .. 1 right
    float pitch = 1.0f;  // playback speed
    bool loop = false;
    std::string group;  // "" : only the master volume applies
};

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000, int channels = 2);

    /// The mixer that audio sources play through and the device pulls from.
    static AudioMixer& Default();

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    /// Starts a voice; 0 (and nothing plays) without a clip or samples.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds = 0.0);
    void Stop(VoiceId id);
    void StopAll();
    void SetPaused(VoiceId id, bool paused);
    void Update(VoiceId id, const VoiceSettings& settings);
    /// Playing or paused (a one-shot voice ends after its last frame).
    bool IsActive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    /// Seconds into the clip; 0 for an ended voice.
    double Position(VoiceId id) const;
    void Seek(VoiceId id, double seconds);
    std::size_t VoiceCount() const;

    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;
    void SetMasterVolume(float volume);
    float masterVolume() const;
    /// Pauses every voice (the listener's pause); Mix then writes silence.
    void SetAllPaused(bool paused);

    /// Writes `frames` frames (frames × channels floats) into `out`.
    void Mix(float* out, std::size_t frames);
    std::vector<float> Mix(std::size_t frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0;  // in clip frames
        bool paused = false;
    };
    float GroupVolumeLocked(const std::string& group) const;

    int sampleRate_;
    int channels_;
    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, float> groups_;
    float master_ = 1.0f;
    bool allPaused_ = false;
    VoiceId nextId_ = 1;
};

}  // namespace brenmoor::engine
