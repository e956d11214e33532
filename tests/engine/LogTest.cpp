#include <gtest/gtest.h>

#include "engine/Log.h"

using namespace brenmoor::engine;

namespace {
enum class Mode : int32_t { Endless = 0, Duel = 1 };
BRENMOOR_ENUM(Mode, Endless, Duel)
enum class Plain : uint8_t { A = 7 };
}  // namespace

TEST(Log, CapturesRecordsWithLevelChannelAndContext) {
    LogCapture capture;
    int anchor = 0;
    Log::Write(LogLevel::Warning, "net", "slow", &anchor);
    Log::Info("plain");
    auto records = capture.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, LogLevel::Warning);
    EXPECT_EQ(records[0].channel, "net");
    EXPECT_EQ(records[0].context, &anchor);
    EXPECT_EQ(Log::FormatLine(records[0]), "[Warning] [net] slow");
    EXPECT_EQ(Log::FormatLine(records[1]), "[Info] plain");
}

TEST(Log, FormatsPositionalTemplatesAndSurvivesBadOnes) {
    EXPECT_EQ(Log::Format("Description with id {0} and type {1} not found in path {2}", 7, "Chest", "a/b"),
              "Description with id 7 and type Chest not found in path a/b");
    EXPECT_EQ(Log::Format("{1}-{0}-{1}", 1, 2), "2-1-2");
    EXPECT_EQ(Log::Format("broken {0", 1), "broken {0");
    EXPECT_EQ(Log::Format("missing {3}", 1), "missing {3}");
    // Truth values and enumeration members read as the message templates expect.
    EXPECT_EQ(Log::Format("{0} {1} {2} {3} {4}", true, false, Mode::Duel, static_cast<Mode>(5), Plain::A),
              "True False Duel 5 7");
    LogCapture capture;
    Log::WriteFormat(LogLevel::Error, {}, "n={0}", 5);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"n=5"});
}

TEST(Log, LevelsAndMutedChannelsFilterButErrorsAlwaysPass) {
    LogCapture capture;
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::MuteChannel("noisy");
    Log::Info("dropped");
    Log::Warning("kept");
    Log::Warning("dropped", "noisy");
    Log::Error("kept error", "noisy");
    Log::Exception("kept exception");
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Info));
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::MuteChannel("noisy", false);
    Log::Debug("kept debug", "noisy");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"kept", "kept error", "kept exception", "kept debug"}));
}

TEST(Log, CaptureRestoresThePreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inner");
        EXPECT_EQ(inner.Count(), 1u);
    }
    Log::Info("outer");
    EXPECT_EQ(outer.Messages(), std::vector<std::string>{"outer"});
}
