/*
 * Keeps the playing voices in a map guarded by one mutex. Control calls add, change or remove
 * voices by id, and Mix walks the map, adds each running voice to the output and advances its
 * position. Ids count upwards and are not handed out again, so a call with the id of an ended
 * voice finds nothing and has no effect. Voice settings are stored as given and brought into range
 * when Mix reads them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace brenmoor::engine {

namespace {
// The test for finite values comes first because clamping NaN does not give a usable number. A NaN
// volume thus becomes 0.
float Sanitize(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }
}  // namespace

// The rate is at least 1 because Mix divides by it, and Mix writes only mono or stereo.
AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 2)) {}

AudioMixer& AudioMixer::Default() {
    static AudioMixer mixer;
    return mixer;
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds) {
    // Refusing empty clips also keeps the clip length, by which Mix wraps loops, above zero.
    if (!clip || clip->samples() == 0 || clip->channels() < 1) return 0;
    std::lock_guard lock(mutex_);
    // Ids start at 1, which leaves 0 free to mean "no voice".
    const VoiceId id = nextId_++;
    Voice v{std::move(clip), settings, 0.0, false};
    if (startSeconds > 0.0 && std::isfinite(startSeconds)) {
        // A start beyond the end is held at the end: a one-shot voice is then removed by the next
        // running Mix, and a looping one wraps to its beginning.
        v.position = std::min(startSeconds * v.clip->frequency(), static_cast<double>(v.clip->samples()));
    }
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void AudioMixer::Update(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    // The position is left alone, so a sound goes on without a jump when its settings change.
    if (auto it = voices_.find(id); it != voices_.end()) it->second.settings = settings;
}

bool AudioMixer::IsActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return voices_.count(id) != 0;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
}

double AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0.0;
    return it->second.position / it->second.clip->frequency();
}

void AudioMixer::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end() && std::isfinite(seconds)) {
        it->second.position =
            std::clamp(seconds * it->second.clip->frequency(), 0.0, static_cast<double>(it->second.clip->samples()));
    }
}

std::size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::SetGroupVolume(const std::string& group, float volume) {
    std::lock_guard lock(mutex_);
    groups_[group] = Sanitize(volume, 0.0f, 1.0f);
}

// The caller must hold the mutex. Mix uses this and not GroupVolume, since locking a std::mutex
// twice on one thread is undefined. Groups without a set volume play at full volume.
float AudioMixer::GroupVolumeLocked(const std::string& group) const {
    if (group.empty()) return 1.0f;
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

float AudioMixer::GroupVolume(const std::string& group) const {
    std::lock_guard lock(mutex_);
    return GroupVolumeLocked(group);
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Sanitize(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::SetAllPaused(bool paused) {
    std::lock_guard lock(mutex_);
    allPaused_ = paused;
}

std::vector<float> AudioMixer::Mix(std::size_t frames) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels_));
    // Called without the lock, which the other overload takes itself.
    Mix(out.data(), frames);
    return out;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    const std::size_t outChannels = static_cast<std::size_t>(channels_);
    // Voices are added onto the buffer, so it must start silent; this is also what the caller gets
    // when all is paused.
    std::fill(out, out + frames * outChannels, 0.0f);
    std::lock_guard lock(mutex_);
    if (allPaused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.paused) {
            ++it;
            continue;
        }
        const AudioClip& clip = *v.clip;
        const std::vector<float>& data = clip.data();
        const std::size_t length = clip.samples();
        const std::size_t inChannels = static_cast<std::size_t>(clip.channels());
        const float gain = Sanitize(v.settings.volume, 0.0f, 1.0f) * GroupVolumeLocked(v.settings.group) * master_;
        const float pan = Sanitize(v.settings.pan, -1.0f, 1.0f);
        // Pan only lowers the opposite side: 0.5 gives left 0.5 and right 1, and the centre leaves
        // both at full gain.
        const float gainL = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
        const float gainR = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mixer advances by
        // 0.91875.
        const double step = Sanitize(v.settings.pitch, 0.01f, 8.0f) * static_cast<double>(clip.frequency()) /
                            static_cast<double>(sampleRate_);
        bool ended = false;
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.settings.loop) {
                    ended = true;
                    break;
                }
                // Keeps the overshoot so that loops stay in time: with 1000 frames, 1000.4 becomes
                // 0.4.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            const std::size_t i0 = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            std::size_t i1 = i0 + 1;
            // The last frame has no successor: a loop blends into its first frame, a one-shot
            // holds the last value.
            if (i1 >= length) i1 = v.settings.loop ? 0 : i0;
            auto sample = [&](std::size_t channel) {
                const float a = data[i0 * inChannels + channel];
                if (frac == 0.0f) return a;
                const float b = data[i1 * inChannels + channel];
                return a + (b - a) * frac;
            };
            const float left = sample(0);
            const float right = inChannels > 1 ? sample(1) : left;
            if (outChannels == 1) {
                // Mono output averages the two sides and ignores pan.
                out[f] += (left + right) * 0.5f * gain;
            } else {
                out[f * 2] += left * gainL;
                out[f * 2 + 1] += right * gainR;
            }
            v.position += step;
        }
        // Catches a voice whose last frame fell exactly at the end of this block, so that IsActive
        // turns false now and not one block later.
        if (!v.settings.loop && v.position >= static_cast<double>(length)) ended = true;
        if (ended) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Clamped after all voices are summed, so voices of opposite sign can still cancel out.
    for (std::size_t i = 0; i < frames * outChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace brenmoor::engine
