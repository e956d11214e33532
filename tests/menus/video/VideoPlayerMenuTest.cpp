/*
 * Tests how the address of a video's watch page is built, and then the fullscreen player that
 * shows the page. Opening a video through YoutubePlayerUtils pauses the game's sounds, and the
 * endings tested here report the fraction watched and let the sounds resume. The fixture keeps one
 * music track playing to make the pausing visible, and collects the reported fractions in a list.
 * Preferences, localization, build settings and the platform runtime are global, so they are set
 * up before a video is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app/BuildSettings.h"
#include "core/localization/ILocalization.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/platform/VideoPagePlayer.h"
#include "engine/ui/Canvas.h"
#include "menus/video/FullscreenYoutubePlayer.h"
#include "presentation/audio/AudioPlayer.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

TEST(VideoWatchAddressTest, IdsAndLanguagesAreCheckedAndEscaped) {
    const std::vector<std::string> shipped{"en", "fr"};
    const std::string host = "https://video.test/";
    struct Case {
        std::string id;
        std::string language;
        std::optional<std::string> address;
    };
    // This is the longest id accepted; the same id with one more character is refused below.
    const std::string id64(64, 'a');
    // A refused id gives no address at all, while an unusable language only changes the hl value.
    // The accepted ids contain only letters, digits, hyphens and underscores. The explicit length
    // of 4 in the last case keeps the embedded zero byte, where a plain literal would have ended
    // the string.
    const Case cases[] = {
        {"dQw4w9WgXcQ", "fr", host + "watch?v=dQw4w9WgXcQ&cc_load_policy=1&hl=fr"},
        {"a-b_C9", "en", host + "watch?v=a-b_C9&cc_load_policy=1&hl=en"},
        {id64, "en", host + "watch?v=" + id64 + "&cc_load_policy=1&hl=en"},
        // Unlisted, empty or hostile languages fall back to the default language.
        {"abc", "de", host + "watch?v=abc&cc_load_policy=1&hl=en"},
        {"abc", "", host + "watch?v=abc&cc_load_policy=1&hl=en"},
        {"abc", "fr&autoplay=1", host + "watch?v=abc&cc_load_policy=1&hl=en"},
        {"abc", "FR", host + "watch?v=abc&cc_load_policy=1&hl=en"},
        // Refused ids.
        {"", "en", std::nullopt},
        {id64 + "a", "en", std::nullopt},
        {"abc&list=x", "en", std::nullopt},
        {"abc def", "en", std::nullopt},
        {"../x", "en", std::nullopt},
        {"abc%26", "en", std::nullopt},
        {"\xc3\xa9t\xc3\xa9", "en", std::nullopt},
        {std::string("ab\0c", 4), "en", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoWatchAddress::Build(host, c.id, c.language, shipped), c.address) << c.id << " / " << c.language;
    // A listed code is still escaped on its way into the address.
    EXPECT_EQ(VideoWatchAddress::Build(host, "abc", "pt br", {"pt br"}), host + "watch?v=abc&cc_load_policy=1&hl=pt%20br");
}

TEST(VideoWatchAddressTest, TheHostIsASettingWithTheServiceAsDefault) {
    ::unsetenv("BRENMOOR_VIDEO_WATCH_URL");
    // The settings have to be reloaded after each change to the environment variable before Host
    // reflects it.
    BuildSettings::Reload();
    EXPECT_EQ(VideoWatchAddress::Host(), "https://www.youtube.com/");
    ::setenv("BRENMOOR_VIDEO_WATCH_URL", "https://mirror.test/videos", 1);
    BuildSettings::Reload();
    // The override has no closing slash and Host adds it, since Build appends "watch?v=" directly
    // to the host.
    EXPECT_EQ(VideoWatchAddress::Host(), "https://mirror.test/videos/");
    ::unsetenv("BRENMOOR_VIDEO_WATCH_URL");
    BuildSettings::Reload();
}

// Text lookups simply return their key. What matters is that "fr" is both the current language and
// a supported one, so it reaches the hl value instead of falling back to "en".
class FrenchLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "fr"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string GetWithReplacementTokens(std::string_view key) override { return std::string(key); }
    void SetReplacementToken(std::string_view, std::string_view) override {}
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }
    std::vector<std::string> GetSupportedLanguageCodes() const override { return {"en", "fr"}; }
};

class VideoPlayerMenuTest : public engine::testing::EngineTest {
protected:
    // The process id in the directory name keeps test processes running at the same time apart.
    VideoPlayerMenuTest() : dir(std::filesystem::temp_directory_path() / ("video_" + std::to_string(::getpid()))) {
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
        // Dropped after the new store is attached, so that settings cached from an earlier store
        // do not carry over.
        AudioPlayer::ResetPrefsCache();
        engine::PlatformRuntime::Reset();
        ILocalization::SetInstance(&localization);
        ::unsetenv("BRENMOOR_VIDEO_WATCH_URL");
        BuildSettings::Reload();
        RegisterVideoMenuTemplates();
        auto clip = std::make_shared<engine::AudioClip>("music", 1, 8000, std::vector<float>(8000, 0.1f));
        music = AudioPlayer::Play2D(clip, AudioType::Music, true);
    }
    // The localization and the store were handed out as raw pointers, so both are detached before
    // the members are destroyed.
    ~VideoPlayerMenuTest() override {
        ILocalization::SetInstance(nullptr);
        AudioPlayer::ResetPrefsCache();
        Prefs::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }
    // Opens a video and records what the player reports.
    FullscreenYoutubePlayer* Open(const std::string& id) {
        YoutubePlayerUtils::Open(id);
        auto* menu = dynamic_cast<FullscreenYoutubePlayer*>(YoutubePlayerUtils::player);
        if (menu != nullptr) menu->AddEndedListener([this](float f) { ended.push_back(f); });
        return menu;
    }
    bool musicPlaying() const { return music->audioSource()->isPlaying(); }

    FrenchLocalization localization;
    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    AudioPlayer* music = nullptr;
    std::vector<float> ended;
};

TEST_F(VideoPlayerMenuTest, PlaysTheWatchPageInTheGameLanguageWithSoundsPaused) {
    ASSERT_TRUE(musicPlaying());
    FullscreenYoutubePlayer* menu = Open("dQw4w9WgXcQ");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuBase::topMenu(), menu);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(engine::PlatformRuntime::Get().videoPages(),
              std::vector<std::string>{"https://www.youtube.com/watch?v=dQw4w9WgXcQ&cc_load_policy=1&hl=fr"});
    // Backing out half-way reports the half and resumes the sounds.
    menu->player->Seek(0.5f);
    menu->OnBackClick();
    // The menu object still exists until the next frame, so a second click can reach it; the
    // single 0.5 in the list shows that it does not report again.
    menu->OnBackClick();
    EXPECT_EQ(ended, std::vector<float>{0.5f});
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(YoutubePlayerUtils::player, nullptr);
    // Taken while the menu is still alive, so that the check after the frame can tell it is gone
    // without touching a dangling pointer.
    engine::WeakRef<FullscreenYoutubePlayer> closed(menu);
    Frame();
    EXPECT_EQ(closed.Get(), nullptr);
    // One left open goes with the engine, quietly.
    YoutubePlayerUtils::Open("abc");
    // The fixture's destructor runs with this player still open, so the player is removed after
    // localization and preferences have been detached.
    ASSERT_NE(YoutubePlayerUtils::player, nullptr);
}

TEST_F(VideoPlayerMenuTest, TheEndReportsOneAndAnErrorTheFractionWatched) {
    FullscreenYoutubePlayer* menu = Open("abc");
    ASSERT_NE(menu, nullptr);
    menu->player->durationSeconds = 1.0f;
    // A one-second video takes about 60 frames at 1/60 second each. The limit of 80 leaves some
    // room and keeps the loop finite if the end is never reported.
    for (int i = 0; i < 80 && ended.empty(); ++i) Frame();
    EXPECT_EQ(ended, std::vector<float>{1.0f});
    EXPECT_TRUE(musicPlaying());
    Frame();

    ended.clear();
    menu = Open("abc");
    ASSERT_NE(menu, nullptr);
    menu->player->Seek(0.25f);
    menu->player->RaiseError();
    EXPECT_EQ(ended, std::vector<float>{0.25f});
    EXPECT_TRUE(musicPlaying());
    Frame();

    // A menu removed without closing (a scene load) still lets the sounds resume.
    ended.clear();
    menu = Open("abc");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(musicPlaying());
    // No close is requested here, so the report, the resumed music and the cleared player pointer
    // all have to follow from the removal itself.
    engine::DestroyImmediate(&menu->gameObject());
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(YoutubePlayerUtils::player, nullptr);
}

TEST_F(VideoPlayerMenuTest, ARefusedIdOrAMissingPlayerClosesAtOnceWithNothing) {
    // Creates the menu directly because Play may close it at once, and the listener has to be
    // attached before that to catch the report. The weak reference lets the caller see the menu
    // disappear.
    auto playAndWatch = [this](const std::string& id) {
        FullscreenYoutubePlayer* menu = FullscreenYoutubePlayer::Create();
        EXPECT_NE(menu, nullptr);
        // An ASSERT macro returns without a value, which does not fit a lambda that returns one,
        // hence the EXPECT above and this explicit check.
        if (menu == nullptr) return engine::WeakRef<FullscreenYoutubePlayer>();
        menu->AddEndedListener([this](float f) { ended.push_back(f); });
        menu->Play(id, "fr");
        return engine::WeakRef<FullscreenYoutubePlayer>(menu);
    };
    engine::WeakRef<FullscreenYoutubePlayer> refused = playAndWatch("abc&list=evil");
    // Nothing was watched, so the fraction is 0, and no page may have reached the platform.
    EXPECT_EQ(ended, std::vector<float>{0.0f});
    EXPECT_TRUE(engine::PlatformRuntime::Get().videoPages().empty());
    Frame();
    EXPECT_EQ(refused.Get(), nullptr);

    // Through the entry point the sounds come back too.
    YoutubePlayerUtils::Open("abc def");
    EXPECT_EQ(YoutubePlayerUtils::player, nullptr);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(engine::PlatformRuntime::Get().videoPages().empty());
    Frame();

    ended.clear();
    // Registers the same name again with a template that has the menu and a canvas but no player.
    // A valid id then has nothing to play it and ends just like a refused one, with a fraction of
    // 0.
    engine::Templates::Get().Register(FullscreenYoutubePlayer::PREFAB_NAME, [](engine::GameObject& root) {
        root.AddComponent<FullscreenYoutubePlayer>();
        root.AddComponent<engine::Canvas>();
    });
    engine::WeakRef<FullscreenYoutubePlayer> bare = playAndWatch("abc");
    EXPECT_EQ(ended, std::vector<float>{0.0f});
    YoutubePlayerUtils::Open("abc");
    EXPECT_EQ(YoutubePlayerUtils::player, nullptr);
    EXPECT_TRUE(musicPlaying());
    Frame();
    EXPECT_EQ(bare.Get(), nullptr);
}

}  // namespace
