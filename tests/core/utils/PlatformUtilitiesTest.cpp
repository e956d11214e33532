/*
 * Exercises the helpers that talk to the device, together with text parsing, build settings and
 * click handling. The platform tests set fields on a simulated device, call a helper, and then
 * read back what the runtime recorded: plugin calls, links, permissions or started activities.
 * That runtime and several caches are shared by the whole process, so the fixtures clear them
 * before a test body runs. The click tests use a different fixture, whose engine steps mark the
 * frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/app/BuildSettings.h"
#include "core/utils/AndroidUtils.h"
#include "core/utils/DeviceUtils.h"
#include "core/utils/MemoryUtils.h"
#include "core/utils/NativeUtilities.h"
#include "core/utils/PointerClickFrame.h"
#include "core/utils/ShareUtils.h"
#include "core/utils/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/platform/QualitySettings.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

// Resets on both sides of a test: the constructor guards against state left by earlier tests, the
// destructor keeps this test's device from reaching later ones. The AndroidUtils cache needs its
// own reset, because an advertising id found in one test would otherwise answer the next.
struct Platform : ::testing::Test {
    Platform() {
        engine::PlatformRuntime::Reset();
        AndroidUtils::ResetCacheForTesting();
    }
    ~Platform() override {
        engine::PlatformRuntime::Reset();
        AndroidUtils::ResetCacheForTesting();
    }
    engine::PlatformRuntime& platform() { return engine::PlatformRuntime::Get(); }
};

}  // namespace

TEST_F(Platform, TheAdvertisingIdIsAskedForUntilFoundAndThenCached) {
    EXPECT_EQ(AndroidUtils::GetAdvertisingId(), "");
    EXPECT_EQ(AndroidUtils::GetAdvertisingId(), "");
    // An empty answer is not cached, so both calls reached the plugin.
    EXPECT_EQ(platform().CallsTo("getAdvertisingIdInfo").size(), 2u) << "limited tracking asks again";
    platform().device.limitAdTracking = false;
    platform().device.advertisingId = "ad-1";
    EXPECT_EQ(AndroidUtils::GetAdvertisingId(), "ad-1");
    platform().device.advertisingId = "ad-2";
    EXPECT_EQ(AndroidUtils::GetAdvertisingId(), "ad-1");
    // Just one call was added: the one that found ad-1. The change to ad-2 goes unnoticed because
    // the cached id is returned without asking.
    EXPECT_EQ(platform().CallsTo("getAdvertisingIdInfo").size(), 3u);

    platform().device.failActivityLookup = true;
    EXPECT_EQ(AndroidUtils::GetAndroidId(), "") << "a failed lookup is swallowed";
}

TEST_F(Platform, LinksOpenOnlyForTheGamesSchemesAndFallBackWhenNothingCanViewThem) {
    // Nothing on the device can view this scheme, so the web address is opened in its place. The
    // deep link itself does not appear among the opened links.
    ApplicationUtils::OpenDeeplinkWithFallback("otherapp://profile/1", "https://example.org/profile/1");
    PlatformUtils::OpenAppPage();
    EXPECT_EQ(platform().openedLinks(),
              (std::vector<std::string>{"https://example.org/profile/1", "market://details?id=com.brenmoor.game"}));
    EXPECT_FALSE(platform().OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform().OpenUrl("javascript:alert(1)"));
    // The scheme is an accepted one here; the line break inside the address is what makes the
    // runtime refuse it.
    EXPECT_FALSE(platform().OpenUrl("https://example.org/\nrm -rf"));
    EXPECT_FALSE(AndroidUtils::CanOpenUrl("otherapp://x"));
    EXPECT_TRUE(AndroidUtils::CanOpenUrl("https://x"));
    // The three OpenUrl calls above account for these. Neither the CanOpenUrl query nor the deep
    // link that fell back is recorded as refused.
    EXPECT_EQ(platform().refusedLinks().size(), 3u);
}

TEST_F(Platform, PermissionsSdkLevelAndDeviceModels) {
    platform().device.sdkLevel = 32;
    AndroidUtils::TryAskPostNotificationsPermission();
    // The list of requests accumulates within a test, so the two cases that ask for nothing must
    // come before the one that does.
    EXPECT_TRUE(platform().requestedPermissions().empty()) << "below 33 nothing is asked";
    platform().device.sdkLevel = 33;
    platform().device.grantedPermissions.insert("android.permission.POST_NOTIFICATIONS");
    AndroidUtils::TryAskPostNotificationsPermission();
    EXPECT_TRUE(platform().requestedPermissions().empty()) << "already granted";
    platform().device.grantedPermissions.clear();
    AndroidUtils::TryAskPostNotificationsPermission();
    EXPECT_EQ(platform().requestedPermissions(), (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));

    EXPECT_EQ(AndroidUtils::GetSDKVersion("Android OS 13 / API-33 (TQ1A.221205.011/9244662)"), 33);
    // The text after "API-" must be a number; "x1" is not, so the result is -1, the same as when
    // the marker is missing.
    EXPECT_EQ(AndroidUtils::GetSDKVersion("Android OS / API-x1 (b)"), -1);
    EXPECT_EQ(AndroidUtils::GetSDKVersion("Linux"), -1);

    EXPECT_TRUE(DeviceUtils::IsOnePlus7("ONEPLUS GM1913"));
    EXPECT_FALSE(DeviceUtils::IsOnePlus6("a6000")) << "case-sensitive";
    EXPECT_TRUE(DeviceUtils::IsOnePlus6("ONEPLUS A6003"));
    EXPECT_EQ(GameQualityUtils::GetLocalizationId(GameQuality::Medium), "GameQualityMediumSettingsMenu");

    platform().device.deviceModel = "ONEPLUS GM1913";
    // The level is selected before each call, so that the cascade count starts from that level's
    // own value and not from what the previous case left behind.
    engine::QualitySettings::SetQualityLevel(1, true);
    GameQualityUtils::ApplyDeviceSpecificQualitySettings(GameQuality::Medium);
    EXPECT_EQ(engine::QualitySettings::shadowCascades(), 2) << "Medium changes nothing";
    engine::QualitySettings::SetQualityLevel(2, true);
    GameQualityUtils::ApplyDeviceSpecificQualitySettings(GameQuality::High);
    // On this model High drops the shadow cascades to 0. The Pixel case below keeps the 4 that
    // level 2 brings.
    EXPECT_EQ(engine::QualitySettings::shadowCascades(), 0);
    platform().device.deviceModel = "Pixel 7";
    engine::QualitySettings::SetQualityLevel(2, true);
    GameQualityUtils::ApplyDeviceSpecificQualitySettings(GameQuality::High);
    EXPECT_EQ(engine::QualitySettings::shadowCascades(), 4);
}

TEST_F(Platform, DefaultQualityFollowsMemoryAndProcessors) {
    // Too little memory outweighs any number of processors: 2047 MB gives Low even with 16. From
    // 2048 MB the result is at least Medium, and High needs more memory as well as 8 processors.
    EXPECT_EQ(AndroidGameQuality::GetDefaultGameQuality(2047, 16), GameQuality::Low);
    EXPECT_EQ(AndroidGameQuality::GetDefaultGameQuality(3000, 8), GameQuality::High);
    EXPECT_EQ(AndroidGameQuality::GetDefaultGameQuality(3000, 7), GameQuality::Medium);
    EXPECT_EQ(AndroidGameQuality::GetDefaultGameQuality(2048, 8), GameQuality::Medium);
}

TEST_F(Platform, MemoryNetworkOperatorAndSignal) {
    platform().device.availableMemoryBytes = 1572864000;
    // 1572864000 / 1048576 = 1500, so a megabyte here is 1024 * 1024 bytes.
    EXPECT_EQ(MemoryUtils::GetAvailableMemoryMB(), 1500);

    // No operator name has been set yet, and the helper substitutes a readable placeholder.
    EXPECT_EQ(NativeUtilities::GetNetworkOperatorName(), "N/A");
    platform().device.networkOperatorName = "Carrier One";
    EXPECT_EQ(NativeUtilities::GetNetworkOperatorName(), "Carrier One");
    platform().device.wifiSignalLevel = 3;
    platform().device.cellularSignalLevel = 2;
    // The kind of connection selects which level is reported. The levels 3 and 2 differ so that a
    // mix-up would show.
    EXPECT_EQ(NativeUtilities::GetSignalLevel(), 3);
    platform().device.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(NativeUtilities::GetSignalLevel(), 2);
    platform().device.reachability = engine::NetworkReachability::NotReachable;
    // Earlier queries were recorded too; without clearing them the emptiness check below would
    // fail.
    platform().ClearCalls();
    EXPECT_EQ(NativeUtilities::GetSignalLevel(), 0);
    EXPECT_TRUE(platform().calls().empty()) << "no connection, no plugin call";
    EXPECT_EQ(NativeUtilities::ClassName(), "com.brenmoor.plugin.NativeUtilities");
    EXPECT_EQ(NativeUtilities::androidNativeUtilities(), std::optional<std::string>(NativeUtilities::ClassName()))
        << "the plugin handle is kept after its first use";
    EXPECT_TRUE(NativeUtilities::applicationContext().has_value()) << "the context is read once and kept";
}

TEST_F(Platform, ShareAndMailGoThroughThePlatform) {
    ShareUtils::OpenShareComposer("", "", "join me");
    // Stops the test if nothing was started, since the next line indexes the list.
    ASSERT_EQ(platform().startedActivities().size(), 1u);
    const engine::PlatformIntent& sent = platform().startedActivities()[0];
    EXPECT_EQ(sent.type, "text/plain");
    EXPECT_EQ(sent.extras, (std::map<std::string, std::string>{{"android.intent.extra.TEXT", "join me"}}))
        << "empty title and subject put only the text on the intent";

    ShareUtils::OpenAttachmentShareComposer("Share", "my snake", "/tmp/shot.png");
    // The first share is still at index 0, so this one is at 1. The checks on the first intent
    // come before this second share because a growing list may move its elements.
    const engine::PlatformIntent& file = platform().startedActivities()[1];
    EXPECT_EQ(file.type, "image/png");
    // The path is appended after the provider's own slash, which is why two slashes meet before
    // "tmp".
    EXPECT_EQ(file.extras.at("android.intent.extra.STREAM"), "content://com.brenmoor.game.fileprovider//tmp/shot.png");
    EXPECT_EQ(file.extras.at("android.intent.extra.SUBJECT"), "my snake");

    EXPECT_EQ(EmailUtils::EscapeUrl("a b"), "a%20b");
    // Left as they are, these signs would be read as parts of the query. The accented letter is
    // two bytes in UTF-8, and each byte is escaped separately.
    EXPECT_EQ(EmailUtils::EscapeUrl("x+y&z=\xC3\xA9"), "x%2By%26z%3D%C3%A9");
    EmailUtils::OpenEmailComposer("help@example.org", "Hi there", "line 1\nline 2");
    EXPECT_EQ(platform().openedLinks().back(), "mailto:help@example.org?subject=Hi%20there&body=line%201%0Aline%202");
}

TEST(StringUtils, UrlParametersEscapesLinesAndEmojis) {
    // Pieces count when they hold exactly one "=": the empty piece, "c" and "d=4=5" are dropped.
    EXPECT_EQ(StringUtils::ParseUrlParameters("a=1&&b=2&c&d=4=5"),
              (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(StringUtils::ParseUrlParameters("k=1&k=2"), (std::map<std::string, std::string>{{"k", "2"}}));
    // An empty name or an empty value drops the pair as well.
    EXPECT_EQ(StringUtils::ParseUrlParameters("=x&y="), (std::map<std::string, std::string>{}));
    // The quote at index 2 follows a backslash and is passed over; the one at 4 ends the search.
    EXPECT_EQ(StringUtils::FindNextUnescapedCharacterIndex("a\\\"b\"", '"', 0), 4);
    EXPECT_EQ(StringUtils::FindNextLineStartIndex("ab\r\ncd", 0), 4);
    // A break at the very end starts no new line, hence -1.
    EXPECT_EQ(StringUtils::FindNextLineStartIndex("ab\n", 0), -1);
    // Four spaces or one tab make a level, and a remainder is discarded: 6 / 4 gives 1.
    EXPECT_EQ(StringUtils::GetLineIndentLevel("      x", 0), 1);
    EXPECT_EQ(StringUtils::GetLineIndentLevel("\t    x", 0), 2);
    // Index 3 is inside the indent of the second line. Its eight spaces are still counted from the
    // start of the line; counting from index 3 would leave seven and give 1.
    EXPECT_EQ(StringUtils::GetLineIndentLevel("a\n        b", 3), 2);
    // Matches do not overlap: the search resumes after the two characters found at 0.
    EXPECT_EQ(StringUtils::AllIndexesOf("aaaa", "aa"), (std::vector<int32_t>{0, 2}));
    EXPECT_THROW(StringUtils::AllIndexesOf("aaaa", ""), std::invalid_argument);
    // The four-byte emoji is removed, while the accented letter and the three-byte symbol stay.
    // The space before the emoji is kept.
    EXPECT_EQ(StringUtils::FilterEmojis("caf\xC3\xA9 \xE2\x98\xBA \xF0\x9F\x98\x80!"), "caf\xC3\xA9 \xE2\x98\xBA !");
}

TEST(BuildSettings, TheEnvironmentOverridesTheDefaultAndTheFileFollows) {
    EXPECT_EQ(BuildSettings::Get("TEST_ONLY_KEY", "fallback"), "fallback");
    ::setenv("BRENMOOR_TEST_ONLY_KEY", "from-env", 1);
    // The variable takes effect without a reload, and its name is the key with a prefix.
    EXPECT_EQ(BuildSettings::Get("TEST_ONLY_KEY", "fallback"), "from-env");
    ::unsetenv("BRENMOOR_TEST_ONLY_KEY");

    const std::string path = ::testing::TempDir() + "brenmoor-settings.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Covers a comment line, spaces around "=" that must be trimmed, and a line without "="
        // that must not stop the load.
        std::fputs("# deployment\nTEST_ONLY_KEY = from-file\nBROKEN LINE\n", f);
        std::fclose(f);
    }
    ::setenv("BRENMOOR_SETTINGS_FILE", path.c_str(), 1);
    // The file is found through the environment variable set just above, so reloading has to
    // follow it.
    BuildSettings::Reload();
    EXPECT_EQ(BuildSettings::Get("TEST_ONLY_KEY", "fallback"), "from-file");
    ::unsetenv("BRENMOOR_SETTINGS_FILE");
    // With the variable gone, this reload drops the value from the file, which would otherwise
    // remain for later tests.
    BuildSettings::Reload();
    EXPECT_EQ(BuildSettings::Get("TEST_ONLY_KEY", "fallback"), "fallback");
}

namespace {
// The record of the last handled click outlives a test, so it is cleared before the first step.
struct Clicks : engine::testing::EngineTest {
    Clicks() { PointerClickFrame::ResetForTesting(); }
};
}  // namespace

TEST_F(Clicks, OnlyTheFirstClickOfAFrameIsHandledWhicheverButtonGetsIt) {
    auto* first = engine::GameObject::Create("A")->AddComponent<MonoTouchButton>();
    auto* second = engine::GameObject::Create("B")->AddComponent<MonoTouchButton>();
    int a = 0, b = 0;
    first->onClick.Add([&] { ++a; });
    second->onClick.Add([&] { ++b; });
    // Here "engine" is the fixture's member, while before "::" the same name finds the namespace,
    // since that lookup considers only namespaces and types.
    engine.Step(0.016f);
    first->OnPointerClick();
    second->OnPointerClick();
    // The same button is refused a second time too: the limit is per frame, not per button.
    first->OnPointerClick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    engine.Step(0.016f);
    second->OnPointerClick();
    EXPECT_EQ(b, 1) << "a click in the next frame is handled again";

    // This fixture does not reset the platform runtime itself, so links opened by earlier tests
    // are cleared here.
    engine::PlatformRuntime::Reset();
    auto* update = engine::GameObject::Create("U")->AddComponent<UpdateGameButton>();
    update->OnPointerClick();
    EXPECT_TRUE(engine::PlatformRuntime::Get().openedLinks().empty()) << "this frame's click is taken";
    engine.Step(0.016f);
    update->OnPointerClick();
    EXPECT_EQ(engine::PlatformRuntime::Get().openedLinks(),
              (std::vector<std::string>{"market://details?id=com.brenmoor.game"}));
    engine::PlatformRuntime::Reset();
}
