// The crash-report metadata providers: what each writes when data is missing, and the
// snapshot records' number formats.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "data/items/BrenmoorLocalUser.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "services/crash/CrashReportsManager.h"
#include "services/AnalyticsTestSupport.h"

namespace brenmoor {
namespace crash_metadata_test {
namespace {

// Runs the provider with a writer that gathers its keys into a sorted map. If a key is written
// twice, the later value replaces the earlier one and the test sees just that.
std::map<std::string, std::string> Written(ICrashReportMetadataProvider& provider) {
    std::map<std::string, std::string> out;
    provider.SetCrashReportMetadata([&](const std::string& key, const std::string& value) { out[key] = value; });
    return out;
}

TEST(AccountInfoProvider, WithoutALocalUserTheUserIdFallsBackToTheStoredLastUserId) {
    struct Case {
        std::optional<std::string> stored;
        std::string userId;
    };
    // A user id that was never stored and one stored as empty text both come out as "Unknown".
    // Only a stored text with content is used.
    const Case cases[] = {{std::nullopt, "Unknown"}, {std::string(""), "Unknown"}, {std::string("u-last"), "u-last"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>"));
        // Each row has its own store, so an id saved for one row can't be found by the next.
        testing::ScopedPrefs prefs;
        if (c.stored) AccountPrefs::SetLastUserId(*c.stored);
        // The function returning null stands for having no local user, and the flag after it is
        // what goes out as firstLaunch.
        AccountInfoProvider provider([]() -> BrenmoorLocalUser* { return nullptr; }, false);
        const auto keys = Written(provider);
        // The whole map is compared, so a key too many fails as surely as a missing one.
        EXPECT_EQ(keys, (std::map<std::string, std::string>{{"firstLaunch", "false"},
                                                            {"userId", c.userId},
                                                            {"analyticsId", "Unknown"},
                                                            {"username", "Unknown"},
                                                            {"userLevel", "Unknown"}}));
    }
}

TEST(AccountInfoProvider, WritesTheLocalUsersIdsAndLevel) {
    testing::ScopedPrefs prefs;
    BrenmoorLocalUser user;
    user.userId = "u-1";
    user.analyticsId = "a-1";
    AccountInfoProvider provider([&]() -> BrenmoorLocalUser* { return &user; }, true);
    const auto keys = Written(provider);
    EXPECT_EQ(keys.at("firstLaunch"), "true");
    EXPECT_EQ(keys.at("userId"), "u-1");
    EXPECT_EQ(keys.at("analyticsId"), "a-1");
    // The level is compared with what the user object itself reports, so the test doesn't depend
    // on the level a new user starts with.
    EXPECT_EQ(keys.at("userLevel"), std::to_string(user.GetLevel()));
    // Here the user exists but has no profile item, so the fallback must also work one step
    // further in than a missing user.
    ActiveSnakeInfoProvider snake([&]() -> BrenmoorLocalUser* { return &user; });
    EXPECT_EQ(Written(snake).at("snakeSkinId"), "Unknown") << "no player profile item";
}

TEST(GameTimeInfoProvider, WritesWholeForegroundSecondsTruncated) {
    double seconds = 0.0;
    // The provider calls this function at each write, so one provider serves all the rows while
    // seconds changes underneath it. The fraction is cut off and not rounded: 0.99 gives "0" and
    // 61.7 gives "61".
    GameTimeInfoProvider provider([&] { return seconds; });
    for (const auto& [value, text] : {std::pair{0.0, "0"}, {0.99, "0"}, {1.0, "1"}, {61.7, "61"}}) {
        seconds = value;
        EXPECT_EQ(Written(provider).at("gameTime"), text) << value;
    }
}

TEST(AnalyticsInfoProvider, WithoutAPlatformTheSessionIsUnknown) {
    AnalyticsInfoProvider provider(nullptr);
    EXPECT_EQ(Written(provider).at("sessionId"), "Unknown");
}

TEST(CrashSnapshotRecords, WriteTheirKeysWithTheirDecimalsAndNullWithoutData) {
    CrashReportUserMetadata& metadata = CrashReportUserMetadata::Instance();
    // The metadata is one shared object, so it is emptied before the comparison of the whole map
    // and again afterwards.
    metadata.Clear();
    FrameMetaData frame;
    frame.hasData = true;
    frame.gameTime = 12.345;
    frame.frameNumber = 77;
    // The leading true in this record and the ones below marks it as holding data. Parts that
    // aren't filled are written as the text "null", as humanPlayerCount and topMenu show.
    frame.user = {true, "u", "a"};
    frame.game.hasData = true;
    // The mode is set, yet the expected map has no key for it.
    frame.game.gameMode = "Endless";
    frame.game.match = {true, "m-1", "server", 90.5f};
    // The values are chosen to show rounding. With two decimals 59.996 becomes "60.00" and 1.256
    // becomes "1.26"; with none, 81.6 becomes "82" and 2.4 becomes "2".
    frame.game.performance = {true, 59.996, 30.0f, 81.6f, 2.4f, 1.256f};
    frame.ApplyToCrashReport();
    EXPECT_EQ(metadata.values(), (std::map<std::string, std::string>{{"gameTime", "12.35"},
                                                                     {"frameNumber", "77"},
                                                                     {"userId", "u"},
                                                                     {"analyticsId", "a"},
                                                                     {"duration", "90.50"},
                                                                     {"humanPlayerCount", "null"},
                                                                     {"fpsAverage", "60.00"},
                                                                     {"fpsAverageLastFrames", "30.00"},
                                                                     {"rttMedian", "82"},
                                                                     {"packetLossMedian", "2"},
                                                                     {"bandwidthMedian", "1.26"},
                                                                     {"topMenu", "null"}}));
    metadata.Clear();
}

}  // namespace
}  // namespace crash_metadata_test
}  // namespace brenmoor
