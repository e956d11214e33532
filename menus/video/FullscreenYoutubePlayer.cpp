/*
 * Plays one video page full screen and pauses the game's sounds around it.
 * YoutubePlayerUtils::Open pauses the sounds, creates the menu, subscribes to its end and only
 * then starts playback. Play builds a checked address and hands it to the streaming player. An
 * error, the end of the video and the back button lead to Quit, while removal from outside leads
 * to OnDestroy. Both share the ended_ flag, so listeners hear one watched fraction per menu, and
 * that report is what resumes the sounds.
 */
#include "menus/video/FullscreenYoutubePlayer.h"

#include <algorithm>
#include <cctype>

#include "core/app/BuildSettings.h"
#include "core/localization/ILocalization.h"
#include "core/utils/ShareUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/platform/VideoPagePlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/AudioPlayer.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

// ---------------------------------------------------------------- the watch page

std::string VideoWatchAddress::Host() {
    std::string host = BuildSettings::Get(HOST_SETTING, DEFAULT_HOST);
    // The setting can be present but empty, and back() on an empty string is undefined, so the
    // default steps in first.
    if (host.empty()) host = DEFAULT_HOST;
    if (host.back() != '/') host += '/';
    return host;
}

bool VideoWatchAddress::IsValidVideoId(std::string_view videoId) {
    if (videoId.empty() || videoId.size() > MAX_VIDEO_ID_LENGTH) return false;
    return std::all_of(videoId.begin(), videoId.end(), [](char ch) {
        // isalnum is undefined for negative values, hence the unsigned cast; the 0x80 bound keeps
        // out bytes that some locales count as letters.
        const unsigned char c = static_cast<unsigned char>(ch);
        return (c < 0x80 && std::isalnum(c)) || c == '-' || c == '_';
    });
}

std::optional<std::string> VideoWatchAddress::Build(std::string_view host, std::string_view videoId,
                                                    std::string_view languageCode,
                                                    const std::vector<std::string>& languages) {
    if (!IsValidVideoId(videoId)) return std::nullopt;
    // An empty code counts as unlisted even if the list holds an empty entry. With "de" and "en"
    // shipped, "de" stays "de", while "xx" becomes DEFAULT_LANGUAGE.
    const bool listed = !languageCode.empty() &&
                        std::find(languages.begin(), languages.end(), languageCode) != languages.end();
    const std::string_view language = listed ? languageCode : std::string_view(DEFAULT_LANGUAGE);
    // The host goes in as given, so it must already end in "/", which Host() ensures. Id "abc_1"
    // with language "de" appends "watch?v=abc_1&cc_load_policy=1&hl=de".
    std::string address(host);
    address += "watch?v=";
    address += EmailUtils::EscapeUrl(videoId);
    address += "&cc_load_policy=1&hl=";
    address += EmailUtils::EscapeUrl(language);
    return address;
}

std::vector<std::string> VideoWatchAddress::ShippedLanguages() {
    const ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetSupportedLanguageCodes() : std::vector<std::string>{};
}

// ---------------------------------------------------------------- the menu

FullscreenYoutubePlayer* FullscreenYoutubePlayer::Create() {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(PREFAB_NAME, nullptr);
    if (object == nullptr) {
        engine::Log::Error(std::string("FullscreenYoutubePlayer.Create: no template at ") + PREFAB_NAME);
        return nullptr;
    }
    auto* menu = object->GetComponent<FullscreenYoutubePlayer>();
    // An instance without the menu component could never be closed through this class, so it is
    // removed and the caller gets null.
    if (menu == nullptr) engine::Destroy(object);
    return menu;
}

void FullscreenYoutubePlayer::Play(const std::string& videoId, const std::string& languageCode) {
    // Without a streaming player the menu still ends through Quit, so the listener that resumes
    // the sounds runs.
    engine::VideoPagePlayer* stream = player.Get();
    if (stream == nullptr) {
        Quit(0.0f);
        return;
    }
    // Handlers from an earlier Play are dropped first, so a repeated call does not stack them and
    // a refused id leaves none behind.
    stream->ErrorEvent.Clear();
    stream->FinishedEvent.Clear();
    const std::optional<std::string> address =
        VideoWatchAddress::Build(VideoWatchAddress::Host(), videoId, languageCode, VideoWatchAddress::ShippedLanguages());
    if (!address) {
        // Never let a downloaded id shape the address: nothing is played.
        engine::Log::Warning("FullscreenYoutubePlayer.Play: refused video id");
        Quit(0.0f);
        return;
    }
    // Both handlers are in place before Play starts, so a failure raised during the call is caught
    // too. An error reports how far the video got; a finished one counts as fully watched whatever
    // fraction() says.
    stream->ErrorEvent.Add(this, [this] { Quit(GetFraction()); });
    stream->FinishedEvent.Add(this, [this] { Quit(1.0f); });
    stream->Play(*address);
}

void FullscreenYoutubePlayer::Quit(float fraction) {
    // The error, the end and the back button may all arrive in one frame: report once.
    if (ended_) return;
    // Set before Stop, the listeners and the closing, since any of these may lead back here or to
    // OnDestroy, which would otherwise report a second time.
    ended_ = true;
    if (engine::VideoPagePlayer* stream = player.Get()) stream->Stop();
    EndedEvent.Invoke(fraction);
    // Qualified on purpose: this class's own OnBackClick calls Quit, which would return at the
    // flag and leave the menu open.
    MenuBase::OnBackClick();
}

void FullscreenYoutubePlayer::OnDestroy() {
    // After a normal Quit the flag is already set and only the base clean-up runs.
    if (!ended_) {
        ended_ = true;
        EndedEvent.Invoke(GetFraction());
    }
    MenuBase::OnDestroy();
}

float FullscreenYoutubePlayer::GetFraction() const {
    const engine::VideoPagePlayer* stream = player.Get();
    return stream != nullptr ? stream->fraction() : 0.0f;
}

// ---------------------------------------------------------------- opening

IYoutubePlayer* YoutubePlayerUtils::player = nullptr;
engine::HandlerId YoutubePlayerUtils::endedListener_ = 0;

void YoutubePlayerUtils::Open(const std::string& videoId) {
    AudioPlayer::PauseAll();
    FullscreenYoutubePlayer* menu = FullscreenYoutubePlayer::Create();
    if (menu == nullptr) {
        // The sounds were paused before the menu existed and no menu will report an end, so they
        // are resumed here.
        AudioPlayer::UnPauseAll();
        return;
    }
    // player and endedListener_ must be set before Play, which can end at once. For a refused id,
    // Play calls Quit(0), the event reaches OnEnded inside that call, and both fields are cleared
    // again before Open returns.
    player = menu;
    endedListener_ = menu->AddEndedListener(&YoutubePlayerUtils::OnEnded);
    const ILocalization* localization = ILocalization::instance();
    menu->Play(videoId, localization != nullptr ? localization->languageCode() : VideoWatchAddress::DEFAULT_LANGUAGE);
}

void YoutubePlayerUtils::OnEnded(float) {
    AudioPlayer::UnPauseAll();
    // The listener is removed while its id and the player are still known; both are reset
    // afterwards.
    if (player != nullptr) player->RemoveEndedListener(endedListener_);
    player = nullptr;
    endedListener_ = 0;
}

void RegisterVideoMenuTemplates() {
    engine::Templates::Get().Register(FullscreenYoutubePlayer::PREFAB_NAME, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<FullscreenYoutubePlayer>();
        dialog_look::ScaledCanvas(root);
        // The page plays over black, the whole screen; the back button sits in the top left corner.
        engine::GameObject* backdrop = dialog_look::Child(root, "Backdrop");
        engine::RectOf(*backdrop).StretchToParent();
        dialog_look::Fill(*backdrop, {0.0f, 0.0f, 0.0f, 1.0f});
        dialog_look::Label(root, "LoadingText", "FullscreenYoutubePlayerLoading", {0.0f, 0.0f}, {600.0f, 50.0f}, 26.0f);
        engine::GameObject* video = dialog_look::Child(root, "VideoPlayer");
        engine::RectOf(*video).StretchToParent();
        menu->player = video->AddComponent<engine::VideoPagePlayer>();
        engine::GameObject* back =
            dialog_look::Button(root, "BackButton", "BackButton", [menu] { menu->OnBackClick(); }, false);
        engine::RectOf(*back).Place({0.0f, 1.0f}, {110.0f, -50.0f}, {180.0f, 56.0f});
    });
}

}  // namespace brenmoor
