/*
 * Simulates playback: Play hands the address to PlatformRuntime and restarts the fraction, which
 * Update advances until the end is reported through FinishedEvent.
 */
#include "engine/platform/VideoPagePlayer.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor::engine {

void VideoPagePlayer::Play(std::string_view pageAddress) {
    pages_.emplace_back(pageAddress);
    PlatformRuntime::Get().PlayVideoPage(pageAddress);
    fraction_ = 0.0f;
    playing_ = true;
}

void VideoPagePlayer::Seek(float fraction) { fraction_ = std::clamp(fraction, 0.0f, 1.0f); }

void VideoPagePlayer::RaiseError() {
    playing_ = false;
    ErrorEvent.Invoke();
}

void VideoPagePlayer::Update() {
    if (!playing_ || durationSeconds <= 0.0f) return;
    // A video plays on while the game is paused, so it follows real time.
    fraction_ = std::min(1.0f, fraction_ + Time::unscaledDeltaTime() / durationSeconds);
    if (fraction_ >= 1.0f) {
        // Cleared before the event, so a listener may call Play again and the end is reported once
        // per playback.
        playing_ = false;
        FinishedEvent.Invoke();
    }
}

}  // namespace brenmoor::engine
