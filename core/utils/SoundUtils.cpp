#include "core/utils/SoundUtils.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"

namespace brenmoor {

engine::Routine SoundUtils::WaitForAudioPlayerToStop(engine::WeakRef<engine::AudioSource> audioPlayer) {
    while (audioPlayer && audioPlayer->isPlaying()) co_await engine::NextFrame{};
}

engine::Routine SoundUtils::WaitForAudioPlayerToStop(engine::WeakRef<engine::GameObject> gameObject) {
    if (!gameObject) co_return;
    engine::WeakRef<engine::AudioSource> source(gameObject->GetComponent<engine::AudioSource>());
    co_await WaitForAudioPlayerToStop(source);
}

}  // namespace brenmoor
