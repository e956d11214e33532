/*
 * Exercises the static logging helpers: which messages a channel mask lets through, how that mask
 * moves between memory and the preferences, channel colours, assertions and debug rectangles. The
 * mask, the preferences pointer and the line sink are shared by the whole process, so tests that
 * set a pointer or sink clear it again. Output is checked through a LogCapture, which has to exist
 * before the calls it is to record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/utils/DebugUtils.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using namespace brenmoor;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class DebugUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brenmoor-debugutils-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed is 0 unless tests are shuffled, so the folder name can repeat between runs;
        // leftovers are removed so that no stored mask is inherited.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs = std::make_unique<engine::Preferences>(folder);
        prefs->Load();
    }
    void TearDown() override {
        // DebugUtils keeps the raw pointer, so it is detached before the store it points to is
        // destroyed.
        DebugUtils::SetPreferences(nullptr);
        prefs.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Preferences> prefs;
};

}  // namespace

// With mask 0, the four messages naming Server or Ads are dropped and the other ten are written in
// call order.
TEST_F(DebugUtilsTest, WithoutAStoredMaskOnlyChannelMessagesAreSuppressed) {
    DebugUtils::SetPreferences(prefs.get());
    EXPECT_EQ(DebugUtils::channels(), 0);
    LogCapture capture;
    DebugUtils::Log("plain");
    DebugUtils::Log("server", DebugChannel::Server);
    DebugUtils::LogWarning("warn server", DebugChannel::Server);
    DebugUtils::LogWarning("warn");
    DebugUtils::LogFormat("format {0}", 1);
    DebugUtils::LogFormat("chan {0}", DebugChannel::Ads, 2);
    // An empty optional is still taken as the channel, not as a format value, so 3 fills {0}.
    DebugUtils::LogFormat("opt {0}", std::optional<DebugChannel>{}, 3);
    DebugUtils::LogFormat("none {0}", std::nullopt, 8);  // no channel: written
    DebugUtils::LogFormat("bare");
    DebugUtils::LogWarningFormat("wf {0}", DebugChannel::Ads, 4);
    DebugUtils::LogWarningFormat("wf {0}", 5);
    DebugUtils::LogError("error");
    DebugUtils::LogErrorFormat("error {0}", 6);
    DebugUtils::LogException(std::runtime_error("boom"));
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"plain", "warn", "format 1", "opt 3", "none 8", "bare",
                                                            "wf 5", "error", "error 6", "boom"}));
    auto records = capture.Records();
    // Indexes count written messages only: 1 is "warn", 7 is "error" and 9 is "boom".
    EXPECT_EQ(records[1].level, LogLevel::Warning);
    EXPECT_EQ(records[7].level, LogLevel::Error);
    EXPECT_EQ(records[9].level, LogLevel::Exception);
    for (const auto& r : records) EXPECT_TRUE(r.channel.empty());
}

TEST_F(DebugUtilsTest, StoredMaskEnablesItsChannels) {
    // The mask is read when the preferences are attached, so it is stored first. 3 is 1 + 2, the
    // bits of Analytics and Animation; Facebook's bit lies outside it.
    prefs->SetInt("DEBUG_CHANNELS", 3);
    DebugUtils::SetPreferences(prefs.get());
    EXPECT_FALSE(DebugUtils::IsChannelDisabled(DebugChannel::Analytics));
    EXPECT_FALSE(DebugUtils::IsChannelDisabled(DebugChannel::Animation));
    EXPECT_TRUE(DebugUtils::IsChannelDisabled(DebugChannel::Facebook));
    EXPECT_FALSE(DebugUtils::IsChannelDisabled(std::nullopt));
    LogCapture capture;
    DebugUtils::Log("analytics", DebugChannel::Analytics);
    DebugUtils::Log("facebook", DebugChannel::Facebook);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"analytics"});  // written as given, no prefix
}

TEST_F(DebugUtilsTest, ToggleIsKeptOnlyWhenWritten) {
    DebugUtils::SetPreferences(prefs.get());
    DebugUtils::ToggleChannel(DebugChannel::Server);
    EXPECT_EQ(DebugUtils::channels(), 32);
    DebugUtils::ToggleChannel(DebugChannel::Server);
    EXPECT_EQ(DebugUtils::channels(), 0);
    DebugUtils::ToggleChannel(DebugChannel::Server);
    // Attaching the store again reloads its mask, so the unsaved 32 gives way to 0.
    DebugUtils::SetPreferences(prefs.get());  // a restart without WriteChannels
    EXPECT_EQ(DebugUtils::channels(), 0);

    DebugUtils::AddChannel(DebugChannel::Crashlytics);
    DebugUtils::AddChannel(DebugChannel::Ads);
    DebugUtils::WriteChannels();
    // Each channel adds its own bit, making 67584 in the store.
    EXPECT_EQ(prefs->GetInt("DEBUG_CHANNELS"), 65536 + 2048);
    // Clearing affects only the mask in memory; the stored value survives, which is why
    // ReadChannels can bring it back.
    DebugUtils::ClearChannels();
    EXPECT_EQ(DebugUtils::channels(), 0);
    DebugUtils::ReadChannels();
    EXPECT_EQ(DebugUtils::channels(), 65536 + 2048);
}

TEST_F(DebugUtilsTest, ChannelColoursCycleThroughSeven) {
    EXPECT_EQ(DebugUtils::GetChannelColour(DebugChannel::Analytics), "#FF8000");
    EXPECT_EQ(DebugUtils::GetChannelColour(DebugChannel::Animation), "#4682B4");
    EXPECT_EQ(DebugUtils::GetChannelColour(DebugChannel::Account), "#AED6F1");
    // Achievements repeats the colour of Analytics, and Tutorials below that of Animation, so a
    // colour alone does not identify a channel.
    EXPECT_EQ(DebugUtils::GetChannelColour(DebugChannel::Achievements), "#FF8000");
    EXPECT_EQ(DebugUtils::GetChannelColour(DebugChannel::Tutorials), "#4682B4");
}

// A failed assertion logs at Error level and returns, so the calls after it still run.
TEST_F(DebugUtilsTest, AssertionsReportAndNeverStop) {
    LogCapture capture;
    DebugUtils::AssertTrue(true, "a");
    DebugUtils::AssertTrue(false, "b");
    DebugUtils::AssertFalse(true, "c");
    DebugUtils::AssertFalse(false, "d");
    DebugUtils::AssertFail("e");
    DebugUtils::AssertNotNull(nullptr, "f");
    int present = 1;
    const char* format = "Description with id {0} and type {1} not found in path {2}";
    DebugUtils::AssertNotNullFormat(&present, format, 12, "ChestDescription", "a/b");
    // Same arguments as the call above, but a null pointer: only now is the text formatted and
    // written.
    DebugUtils::AssertNotNullFormat(static_cast<int*>(nullptr), format, 12, "ChestDescription", "a/b");
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"b", "c", "e",
                                        "Description with id 12 and type ChestDescription not found in path a/b"}));
    for (const auto& r : capture.Records()) EXPECT_EQ(r.level, LogLevel::Error);
}

TEST(DebugUtilsDraw, RectEdgesInOrderOnTheGroundPlane) {
    struct Line {
        glm::vec3 from, to;
        glm::vec4 color;
        float duration;
        bool depth;
    };
    std::vector<Line> lines;
    DebugUtils::DrawRect(Rect(0, 0, 1, 1), 0, glm::vec4(1), 0, false);  // no sink: nothing, no failure
    DebugUtils::SetDebugLineSink([&](const glm::vec3& a, const glm::vec3& b, const glm::vec4& c, float d, bool t) {
        lines.push_back({a, b, c, d, t});
    });
    // The rectangle starts at (1, 2) and is 3 wide and 4 deep, so it ends at (4, 6). Its y becomes
    // world z and the separate 5 becomes the height, giving corners such as (4, 5, 6). The edges
    // run round from (1, 5, 2) and close there.
    DebugUtils::DrawRect(Rect(1, 2, 3, 4), 5, glm::vec4(1, 0, 0, 1), 2.5f, true);
    // The sink captures the local vector by reference, so it must be removed before the test
    // returns.
    DebugUtils::SetDebugLineSink(nullptr);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].from, glm::vec3(1, 5, 2));
    EXPECT_EQ(lines[0].to, glm::vec3(4, 5, 2));
    EXPECT_EQ(lines[1].to, glm::vec3(4, 5, 6));
    EXPECT_EQ(lines[2].to, glm::vec3(1, 5, 6));
    EXPECT_EQ(lines[3].to, glm::vec3(1, 5, 2));
    EXPECT_EQ(lines[3].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(lines[3].duration, 2.5f);
    EXPECT_TRUE(lines[3].depth);
}
