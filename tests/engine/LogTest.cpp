/*
 * Writes messages through the static Log calls and reads them back from a LogCapture, while
 * template formatting is mostly checked on the text Log::Format returns. Captures nest by scope:
 * the innermost one collects the messages, and when it ends they go to the one around it again.
 * The minimum level and the muted channels are set on Log rather than on a capture.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

using namespace brenmoor::engine;

namespace {
enum class Mode : int32_t { Endless = 0, Duel = 1 };
// Mode goes through this macro and Plain does not, which shows in the formatted text: Mode::Duel
// prints its name, a Mode of 5 matches no member and prints 5, and Plain::A prints the number 7.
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
    // Alignment, the standard numeric formats and escaped braces of the composite format.
    struct Case {
        const char* format;
        std::string expected;
    };
    for (const Case& c : {Case{"<{0:D2}:{1:D2}:{2:D2}:{3:D3}> {4}", "<07:05:09:042> hi"}, Case{"{0}{1:D2}", "+05"},
                          Case{"[{0,4}|{1,-4}]", "[   7|5   ]"}, Case{"{{{0}}}", "{7}"}, Case{"{0:X4} {0:x}", "0007 7"},
                          Case{"{5:F2}", "1.50"}, Case{"{6:D2}", "-05"}, Case{"{0:>3}", "  7"}, Case{"x } y", "x } y"},
                          Case{"{0,}", "{0,}"}, Case{"{a}", "{a}"}, Case{"{}", "{}"}, Case{"{0:Q}", "{0:Q}"}}) {
        // The "+05" case needs a string before its number, so it gets its own arguments. The
        // others share one list of seven, where {5:F2} picks 1.5 and {6:D2} picks -5, whose sign
        // is not counted among the two digits.
        const std::string got = c.format == std::string("{0}{1:D2}")
                                    ? Log::Format(c.format, "+", 5)
                                    : Log::Format(c.format, 7, 5, 9, 42, "hi", 1.5, -5);
        EXPECT_EQ(got, c.expected) << c.format;
    }
    EXPECT_EQ(Log::Format("{0:X}", -1), "FFFFFFFF");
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
    // Both filters are lifted before the last message, a debug line on the channel muted above, so
    // it arrives only if the level and the mute have both been undone.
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
