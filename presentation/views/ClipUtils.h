#pragma once
// The asset store hands out loaded clips by pointer while it holds them; players take
// shared handles. A handle that shares no ownership lets them play a stored clip.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace brenmoor {

inline std::shared_ptr<const engine::AudioClip> StoredClip(const engine::AudioClip* clip) {
    return clip != nullptr ? std::shared_ptr<const engine::AudioClip>(std::shared_ptr<void>(), clip) : nullptr;
}

}  // namespace brenmoor
