#pragma once
// Our stand-in for the phone's streaming video player: it takes the address of a video page,
// records it with the platform runtime (nothing is fetched or shown on a desktop) and plays
// for `durationSeconds` of real time, when that is set, before it reports the end. A phone
// build streams the page instead; the game relies only on the two events and the fraction.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor::engine {

class VideoPagePlayer : public Component {
public:
    // The stream failed (the page could not be played).
    Event<> ErrorEvent;
    // The video played to its end.
    Event<> FinishedEvent;
    // Length of the simulated playback; 0 plays until stopped, never finishing by itself.
    float durationSeconds = 0.0f;

    // Starts the page from its beginning; the address is recorded as asked.
    void Play(std::string_view pageAddress);
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // How much of the video has been watched, 0 to 1.
    float fraction() const { return fraction_; }
    // Moves the playback to a fraction of the video (clamped to 0 to 1).
    void Seek(float fraction);
    // Reports a stream failure as the platform would.
    void RaiseError();
    // The pages asked of this player, oldest first.
    const std::vector<std::string>& pages() const { return pages_; }

    void Update() override;

private:
    std::vector<std::string> pages_;
    float fraction_ = 0.0f;
    bool playing_ = false;
};

}  // namespace brenmoor::engine
