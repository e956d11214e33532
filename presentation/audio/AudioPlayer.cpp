/*
 * Finds or makes a player on an object and drives its audio source under the channel switches and
 * fades. A static play asks CanPlay, takes a free player or creates one, applies the description
 * and ends in the member Play, which sets up the source and starts it if the channel is on. A loop
 * is set up even when it may not sound yet, so that OnEnable or SetPref can start it later. The
 * switches are cached for all players after the first read, and fades run in AudioFadeManager.
 */
#include "presentation/audio/AudioPlayer.h"

#include <array>
#include <optional>
#include <string>

#include "data/saves/Prefs.h"
#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/AudioFadeManager.h"

namespace brenmoor {

namespace {

// Slots run from 0 to Music, so Music must stay the highest channel value. SlotOf folds anything
// outside that range, such as -1, into slot 0, which keeps the array index valid.
constexpr std::size_t kChannelSlots = static_cast<std::size_t>(AudioType::Music) + 1;

// An empty optional means the switches have not been read yet, which differs from a channel being
// off.
std::optional<std::array<bool, kChannelSlots>>& PrefsCache() {
    static std::optional<std::array<bool, kChannelSlots>> cache;
    return cache;
}

PrefName PrefOf(AudioType audioType) { return audioType == AudioType::Music ? PrefName::Music : PrefName::Sound; }

std::size_t SlotOf(AudioType audioType) {
    const int value = static_cast<int>(audioType);
    return value >= 0 && static_cast<std::size_t>(value) < kChannelSlots ? static_cast<std::size_t>(value) : 0;
}

// Held weakly: once the object is destroyed this reads none, and the next Play2D creates another.
engine::WeakRef<engine::GameObject>& DefaultObject() {
    static engine::WeakRef<engine::GameObject> object;
    return object;
}

}  // namespace

// ---------------------------------------------------------------- static plays

AudioPlayer* AudioPlayer::Play(engine::GameObject* target, Clip clip, AudioType audioType,
                               const AudioSourceDescription* sourceDescription, bool loop, float volume,
                               const FadeInCurve* fadeIn) {
    if (!CanPlay(target, audioType, loop)) return nullptr;
    // A player is added only when none is free. Two overlapping sounds need two players; a third
    // sound after both have ended reuses the first.
    AudioPlayer* player = GetFreeAudioPlayer(*target);
    if (player == nullptr) player = Create(*target);
    Play(player, std::move(clip), audioType, sourceDescription, loop, volume, fadeIn);
    return player;
}

void AudioPlayer::Play(AudioPlayer* player, Clip clip, AudioType audioType,
                       const AudioSourceDescription* sourceDescription, bool loop, float volume,
                       const FadeInCurve* fadeIn) {
    if (player == nullptr) return;
    // Applied before the member Play, so that the clip, loop and volume given to the call win over
    // whatever the description sets.
    if (sourceDescription != nullptr && player->audioSource() != nullptr)
        sourceDescription->Apply(*player->audioSource());
    player->Play(std::move(clip), audioType, loop, volume, fadeIn);
}

bool AudioPlayer::Play(engine::GameObject* target, AudioPlayer* player, Clip clip, AudioType audioType,
                       const AudioSourceDescription* sourceDescription, bool loop, float volume,
                       const FadeInCurve* fadeIn) {
    // Uses the given player even if it is busy, replacing its sound; the target serves only for
    // the check.
    if (player == nullptr || !CanPlay(target, audioType, loop)) return false;
    Play(player, std::move(clip), audioType, sourceDescription, loop, volume, fadeIn);
    return true;
}

AudioPlayer* AudioPlayer::Play2D(Clip clip, AudioType audioType, bool loop, float volume, const FadeInCurve* fadeIn) {
    engine::GameObject* object = DefaultObject().Get();
    if (object == nullptr) {
        object = engine::GameObject::Create(DEFAULT_AUDIO_SOURCE_NAME);
        DefaultObject() = object;
    }
    return Play(object, std::move(clip), audioType, nullptr, loop, volume, fadeIn);
}

AudioPlayer* AudioPlayer::Play2D(const std::string& audioClipAddress, AudioType audioType, bool loop, float volume,
                                 const FadeInCurve* fadeIn) {
    // Resolving and loading come before CanPlay is asked, so a bad address is logged even while
    // the channel is off.
    const auto path = engine::AssetStore::Get().Resolve(audioClipAddress);
    if (!path) {
        engine::Log::Error(engine::Log::Format("Asset not found: {0}", audioClipAddress));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Load(*path, &error);
    if (!clip) {
        engine::Log::Error(engine::Log::Format("Audio clip {0} did not load: {1}", audioClipAddress, error));
        return nullptr;
    }
    return Play2D(std::move(clip), audioType, loop, volume, fadeIn);
}

bool AudioPlayer::CanPlay(const engine::GameObject* target, AudioType audioType, bool loop) {
    if (target == nullptr) return false;
    // A loop is accepted on an inactive object or a muted channel because it can start later. A
    // one-shot sound would have no later start, so it is refused.
    if (loop) return true;
    return target->activeInHierarchy() && GetPref(audioType);
}

AudioPlayer* AudioPlayer::GetFreeAudioPlayer(engine::GameObject& target) {
    // The source is tested first because IsFree logs an error for a player without one.
    for (AudioPlayer* player : target.GetComponents<AudioPlayer>())
        if (player->audioSource() != nullptr && player->IsFree()) return player;
    return nullptr;
}

AudioPlayer* AudioPlayer::Create(engine::GameObject& target) {
    auto* player = target.AddComponent<AudioPlayer>();
    // Guarantees a source before the caller uses the player, whether or not AddComponent has
    // already run Awake; the guard in Awake makes a second call do nothing.
    player->Awake();
    return player;
}

std::vector<AudioPlayer*> AudioPlayer::players() { return engine::FindObjectsOfType<AudioPlayer>(true); }

void AudioPlayer::PauseAll() {
    for (AudioPlayer* player : players()) player->Pause();
}
void AudioPlayer::UnPauseAll() {
    for (AudioPlayer* player : players()) player->UnPause();
}
void AudioPlayer::StopAll() {
    for (AudioPlayer* player : players()) player->Stop();
}

// ---------------------------------------------------------------- channel switches

bool AudioPlayer::GetPref(AudioType audioType) {
    auto& cache = PrefsCache();
    if (!cache) {
        cache.emplace();
        cache->fill(true);
        // A missing preference reads as 1, hence on. Only exactly 1 counts as on: a stored 0 or 2
        // gives off.
        for (AudioType type : {AudioType::Sound, AudioType::Music})
            (*cache)[SlotOf(type)] = Prefs::GetInt(PrefOf(type), 1) == 1;
    }
    return (*cache)[SlotOf(audioType)];
}

void AudioPlayer::SetPref(AudioType audioType, bool on) {
    Prefs::SetInt(PrefOf(audioType), on ? 1 : 0);
    // An unread cache is left empty, as the next GetPref will pick up the value just stored.
    if (auto& cache = PrefsCache()) (*cache)[SlotOf(audioType)] = on;
    for (AudioPlayer* player : players()) {
        if (player->audioType_ != audioType) continue;
        engine::AudioSource* source = player->audioSource();
        if (source == nullptr) continue;
        if (!on) {
            // Stops the source directly because the player's Stop would also clear the loop flag,
            // by which the branch below recognises what to restart when the channel comes back on.
            source->Stop();
        } else if (player->isActiveAndEnabled() && source->loop) {
            // Only loops come back, with their fade-in from the start if they have one; one-shot
            // sounds cut off by the switch stay silent.
            player->StartSource(true);
        }
    }
}

void AudioPlayer::ResetPrefsCache() { PrefsCache().reset(); }

// ---------------------------------------------------------------- this player

void AudioPlayer::Awake() {
    if (source_) return;
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    // Keeps the new source from starting by itself; it should sound only through StartSource.
    source->playOnAwake = false;
    source_ = source;
}

void AudioPlayer::OnEnable() {
    engine::AudioSource* source = audioSource();
    // Picks up a loop that was set up while the component was inactive. It starts straight at
    // volume_, without the fade-in.
    if (source != nullptr && source->loop && source->clip && GetPref(audioType_) && !source->isPlaying())
        StartSource(false);
}

void AudioPlayer::OnDestroy() {
    if (engine::AudioSource* source = audioSource()) {
        source->Stop();
        // The fade is dropped without its callback, so a pending fade-out no longer calls back.
        AudioFadeManager::Remove(source);
    }
}

void AudioPlayer::Play(Clip clip, AudioType audioType, bool loop, float volume, const FadeInCurve* fadeIn) {
    // Copied because the caller's curve need only live for the call, while the fade runs on over
    // later frames and SetPref may start it again.
    fadeIn_ = fadeIn != nullptr ? std::make_shared<const FadeInCurve>(*fadeIn) : nullptr;
    audioType_ = audioType;
    volume_ = volume;
    engine::AudioSource* source = audioSource();
    if (source == nullptr) {
        HasSource("Play");
        return;
    }
    source->clip = std::move(clip);
    source->loop = loop;
    // With a fade-in the source waits at 0. For a volume of 0.8, a curve value of 0.5 then gives
    // 0.4 during the fade.
    source->volume = fadeIn_ && !fadeIn_->empty() ? 0.0f : volume;
    // If this does not start the source, its clip and loop flag stay in place, which is what
    // OnEnable and SetPref look for.
    if (isActiveAndEnabled() && GetPref(audioType)) StartSource(true);
}

void AudioPlayer::StartSource(bool withFade) {
    engine::AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->Play();
    // With withFade set but no usable curve the volume is left alone, since Play has already set
    // it. Without withFade it is written anew, because Play may have left it at 0 for a fade-in.
    if (withFade) {
        if (fadeIn_ && !fadeIn_->empty()) {
            source->volume = 0.0f;
            AudioFadeManager::instance().TryBeginFade(source, fadeIn_, volume_, {});
        }
    } else {
        source->volume = volume_;
    }
}

// Logs an error at each miss, so code that merely wants to know whether there is a source tests
// audioSource() or source_ instead.
bool AudioPlayer::HasSource(const char* operation) const {
    if (source_) return true;
    engine::Log::Error(
        engine::Log::Format("{0}Audio Player source on object: {1}", std::string(operation), gameObject().name()));
    return false;
}

void AudioPlayer::Stop() {
    if (!HasSource("Stop")) return;
    source_->Stop();
    // Clearing the flag is what frees the player: IsFree turns down a looping source, and OnEnable
    // and SetPref would start it again.
    source_->loop = false;
}

void AudioPlayer::Stop(const FadeInCurve* fadeOut) {
    if (!HasSource("Stop")) return;
    if (fadeOut == nullptr || fadeOut->empty()) {
        Stop();
        return;
    }
    // The fade may end after this player has been destroyed, so the callback holds it weakly and
    // then does nothing.
    engine::WeakRef<AudioPlayer> self(this);
    StartFade(fadeOut, [self] {
        if (AudioPlayer* player = self.Get()) player->Stop();
    });
}

void AudioPlayer::StartFade(const FadeInCurve* curve, std::function<void()> onFadeEnded) {
    std::shared_ptr<const FadeInCurve> shared =
        curve != nullptr ? std::make_shared<const FadeInCurve>(*curve) : nullptr;
    // The callback is passed as a copy since it is needed again below: when no fade can begin it
    // runs at once, so a requested stop still takes place. The curve scales volume_, so a fade-out
    // from full volume has to start at 1.
    const bool began = audioSource() != nullptr &&
                       AudioFadeManager::instance().TryBeginFade(audioSource(), shared, volume_, onFadeEnded);
    if (!began && onFadeEnded) onFadeEnded();
}

void AudioPlayer::Pause() {
    if (HasSource("Pause")) source_->Pause();
}

void AudioPlayer::UnPause() {
    if (HasSource("UnPause")) source_->UnPause();
}

bool AudioPlayer::IsFree() const {
    if (!HasSource("IsFree")) return false;
    // A loop silenced by its channel switch is not playing, yet it still counts as taken, so
    // another sound cannot claim its player.
    return !source_->loop && !source_->isPlaying();
}

// Gives an empty clip when there is no source, without logging.
AudioPlayer::Clip AudioPlayer::clip() const { return source_ ? source_->clip : nullptr; }

bool AudioPlayer::isLooping() const { return source_ && source_->loop; }

}  // namespace brenmoor
