/*
 * Starts and stops sounds in answer to component events and calls by index, leaving the playing to
 * AudioPlayer. The 2D components all draw their players from one shared object, so a player
 * started here may later carry someone else's clip. PlayAudio instead plays on its own object,
 * with the description that Awake loaded before Start calls Play.
 */
#include "presentation/audio/AudioComponents.h"

#include <exception>

#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"

namespace brenmoor {

// ---------------------------------------------------------------- AudioClips

void AudioClips::Play2D(int index) {
    if (index < 0 || !isActiveAndEnabled() || static_cast<std::size_t>(index) >= audioClips.size()) return;
    // No player comes back when the sound is refused, for instance with its channel off, and then
    // nothing is tracked. A reused player may be in the set already; it stays there once.
    if (AudioPlayer* player =
            AudioPlayer::Play2D(audioClips[static_cast<std::size_t>(index)], audioType, false, volume, nullptr))
        activePlayers_.insert(player);
}

void AudioClips::Stop(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= audioClips.size()) return;
    const AudioPlayer::Clip& clip = audioClips[static_cast<std::size_t>(index)];
    for (auto it = activePlayers_.begin(); it != activePlayers_.end();) {
        AudioPlayer* player = *it;
        // A player of the shared object may meanwhile play another clip.
        if (player->clip() == clip) {
            player->Stop();
            it = activePlayers_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioClips::StopAll() {
    // Players that have moved on to a foreign clip are left playing, yet the clear below forgets
    // them as well.
    for (AudioPlayer* player : activePlayers_)
        if (IsMatchingAudioPlayer(player)) player->Stop();
    activePlayers_.clear();
}

bool AudioClips::IsMatchingAudioPlayer(const AudioPlayer* player) const {
    if (player == nullptr) return false;
    const AudioPlayer::Clip clip = player->clip();
    // A player without a clip matches nothing, even if the list holds an empty entry.
    if (!clip) return false;
    for (const auto& own : audioClips)
        if (own == clip) return true;
    return false;
}

// ---------------------------------------------------------------- PlayAudio

void PlayAudio::Awake() {
    // A description assigned beforehand wins over the reference.
    if (description || descriptionReference.empty()) return;
    try {
        const JsonValue value = Json::Deserialize(engine::AssetStore::Get().ReadText(descriptionReference));
        // Filled as a separate object and assigned last, so a failure halfway leaves no
        // description and Play uses the source's own settings.
        auto loaded = std::make_shared<AudioSourceDescription>();
        JsonMapping::Fill(*loaded, value.AsObject());
        description = std::move(loaded);
    } catch (const std::exception& error) {
        engine::Log::Error(engine::Log::Format("Audio source description {0} did not load: {1}", descriptionReference,
                                               std::string(error.what())));
    }
}

void PlayAudio::Start() { Play(); }

AudioPlayer* PlayAudio::Play() {
    return AudioPlayer::Play(&gameObject(), clip, audioType, description.get(), loop, 1.0f, nullptr);
}

// ---------------------------------------------------------------- PlayAudio2dOnClick

void PlayAudio2dOnClick::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        click_ = button->onClick.Subscribe([this] { OnClick(); });
}

// The handler captures this component, so the subscription must not outlive it.
void PlayAudio2dOnClick::OnDestroy() { click_.Unsubscribe(); }

void PlayAudio2dOnClick::OnClick() { AudioPlayer::Play2D(audioClip, audioType, false, 1.0f, nullptr); }

// ---------------------------------------------------------------- PlayAudio2dOnEnable

void PlayAudio2dOnEnable::OnEnable() {
    // Passing the address of the member curve is enough, since the player copies the curve.
    audioPlayer_ = AudioPlayer::Play2D(audioClip, audioType, loop, volume, fadeIn ? &*fadeIn : nullptr);
}

void PlayAudio2dOnEnable::OnDisable() {
    if (!stopOnDisable) return;
    // The weak reference reads none once the player is destroyed. Without a fadeOut curve the null
    // pointer makes the stop immediate.
    if (AudioPlayer* player = audioPlayer_.Get()) player->Stop(fadeOut ? &*fadeOut : nullptr);
}

}  // namespace brenmoor
