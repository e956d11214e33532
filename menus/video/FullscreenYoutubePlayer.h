#pragma once
// The full-screen video menu: a news item's video plays with captions in the player's
// language while every game sound is paused; closing reports how much was watched.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class VideoPagePlayer;
}

namespace brenmoor {

class IYoutubePlayer {
public:
    virtual ~IYoutubePlayer() = default;
    // The listener receives the watched fraction, 0 to 1.
    virtual engine::HandlerId AddEndedListener(std::function<void(float)> listener) = 0;
    virtual bool RemoveEndedListener(engine::HandlerId id) = 0;
    virtual void Play(const std::string& videoId, const std::string& languageCode) = 0;
    virtual void Quit(float fraction) = 0;
    virtual float GetFraction() const = 0;
};

// The watch page's address. The video id and language come from downloaded news and the
// stored language, so both are checked and escaped before they become part of an address.
class VideoWatchAddress {
public:
    static constexpr const char* HOST_SETTING = "VIDEO_WATCH_URL";
    static constexpr const char* DEFAULT_HOST = "https://www.youtube.com/";
    static constexpr const char* DEFAULT_LANGUAGE = "en";
    static constexpr size_t MAX_VIDEO_ID_LENGTH = 64;

    // The configured host, ending in "/".
    static std::string Host();
    // 1 to 64 letters, digits, "-" and "_".
    static bool IsValidVideoId(std::string_view videoId);
    // host + "watch?v=" + id + "&cc_load_policy=1&hl=" + language. A language outside
    // `languages` falls back to the default language; a refused id gives none.
    static std::optional<std::string> Build(std::string_view host, std::string_view videoId,
                                            std::string_view languageCode, const std::vector<std::string>& languages);
    // The shipped languages of the current localisation (none without one).
    static std::vector<std::string> ShippedLanguages();
};

class FullscreenYoutubePlayer : public MenuBase, public IYoutubePlayer {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/FullscreenYoutubePlayer";

    // The template's streaming player; may be missing.
    engine::WeakRef<engine::VideoPagePlayer> player;

    // Instantiates the template outside MenuBase::Create: the chain links it over the top
    // menu when it is enabled. None when the template is not registered.
    static FullscreenYoutubePlayer* Create();

    engine::HandlerId AddEndedListener(std::function<void(float)> listener) override {
        return EndedEvent.Add(std::move(listener));
    }
    bool RemoveEndedListener(engine::HandlerId id) override { return EndedEvent.Remove(id); }
    void Play(const std::string& videoId, const std::string& languageCode) override;
    // Reports the fraction once and closes the menu.
    void Quit(float fraction) override;
    float GetFraction() const override;
    // The menu's back button: closes with the fraction watched so far.
    void OnBackClick() { Quit(GetFraction()); }
    // Removed without closing (a scene load): still reports, so the sounds come back.
    void OnDestroy() override;

private:
    engine::Event<float> EndedEvent;
    bool ended_ = false;
};

class YoutubePlayerUtils {
public:
    // The open player, or none.
    static IYoutubePlayer* player;
    // Pauses the game's sounds and plays the video in the current language; the sounds
    // resume when the player closes.
    static void Open(const std::string& videoId);

private:
    static void OnEnded(float fraction);
    static engine::HandlerId endedListener_;
};

// The player's template: the menu over one canvas with its streaming player.
void RegisterVideoMenuTemplates();

}  // namespace brenmoor
