#include "presentation/audio/AudioPlayer.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"

namespace brenmoor {

namespace {
std::array<bool, 3>& EnabledTypes() {
    static std::array<bool, 3> enabled{true, true, true};
    return enabled;
}
std::size_t TypeIndex(AudioType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < 3 ? static_cast<std::size_t>(i) : 0;
}
}  // namespace

AudioPlayer* AudioPlayer::Create(engine::GameObject& object) {
    auto* player = object.AddComponent<AudioPlayer>();
    player->Awake();
    return player;
}

bool AudioPlayer::IsEnabled(AudioType audioType) { return EnabledTypes()[TypeIndex(audioType)]; }
void AudioPlayer::SetEnabled(AudioType audioType, bool enabled) { EnabledTypes()[TypeIndex(audioType)] = enabled; }

bool AudioPlayer::Play(engine::GameObject* target, AudioPlayer* player, std::shared_ptr<const engine::AudioClip> clip,
                       AudioType audioType, const AudioSourceDescription* sourceDescription, bool loop, float volume,
                       const FadeInCurve* fadeInCurve) {
    if (target == nullptr || player == nullptr) return false;
    if (!loop && (!target->activeInHierarchy() || !IsEnabled(audioType))) return false;
    if (sourceDescription != nullptr) {
        sourceDescription->Apply(*player->audioSource());
    }
    player->Play(std::move(clip), audioType, loop, volume, fadeInCurve);
    return true;
}

void AudioPlayer::Awake() {
    if (source_ != nullptr) return;
    source_ = gameObject().AddComponent<engine::AudioSource>();
    source_->playOnAwake = false;
}

engine::AudioSource* AudioPlayer::audioSource() {
    Awake();
    return source_;
}

void AudioPlayer::Play(std::shared_ptr<const engine::AudioClip> clip, AudioType /*audioType*/, bool loop, float volume,
                       const FadeInCurve* /*fadeInCurve*/) {
    engine::AudioSource* source = audioSource();
    source->clip = std::move(clip);
    source->loop = loop;
    source->volume = volume;
    source->Play();
}

void AudioPlayer::Stop() {
    if (source_ != nullptr) {
        source_->Stop();
        source_->loop = false;
    }
}
void AudioPlayer::Pause() {
    if (source_ != nullptr) source_->Pause();
}
void AudioPlayer::UnPause() {
    if (source_ != nullptr) source_->UnPause();
}

bool AudioPlayer::IsFree() const { return source_ == nullptr || (!source_->loop && !source_->isPlaying()); }

const std::shared_ptr<const engine::AudioClip>& AudioPlayer::clip() const {
    static const std::shared_ptr<const engine::AudioClip> none;
    return source_ != nullptr ? source_->clip : none;
}

bool AudioPlayer::isLooping() const { return source_ != nullptr && source_->loop; }

}  // namespace brenmoor
