// Positions in JSON text, the millisecond form of dates, and textures written as attachments.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/utils/ImageAttachmentUtils.h"
#include "core/utils/JsonSerializationUtils.h"
#include "core/utils/JsonUtils.h"
#include "core/utils/ShareUtils.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/render/Texture.h"
#include "support/ScopedTempDir.h"

namespace brenmoor {
namespace {

// The returned end is exclusive, one past the bracket that closes the value. The object after "a"
// opens at index 5 and closes at 29, which gives 30; the array after "b" closes at 22, which gives
// 23.
TEST(JsonUtils, FieldEndsAndPreviousFieldNames) {
    const std::string json = R"({"a":{"b":[1,{"c":"}"}],"d":2},"e":[3,[4]],"f":1})";
    struct Case {
        const char* field;
        int32_t end;  // -1: an unclosed string
    };
    const Case cases[] = {
        {"\"a\"", 30},  // the object after "a", braces inside strings ignored
        {"\"b\"", 23},  // the array after "b"
        {"\"e\"", 42},  // nested arrays
        {"\"f\"", static_cast<int32_t>(json.size())},  // a plain value is not delimited: the closing brace ends it
    };
    for (const Case& c : cases) {
        const auto start = static_cast<int32_t>(json.find(c.field));
        EXPECT_EQ(JsonUtils::GetFieldEndIndex(json, start), c.end) << c.field;
    }
    // The quote that opens the value has no partner, so there is no end to report. An unclosed
    // bracket is treated differently: the next call returns 9, the length of its text.
    EXPECT_EQ(JsonUtils::GetFieldEndIndex(R"({"a":"open)", 1), -1);
    EXPECT_EQ(JsonUtils::GetFieldEndIndex(R"({"a":[1,2)", 1), 9) << "the text ended first";
    // EXPECT_THROW would check the type but not the message, hence the explicit try. Index 0 holds
    // the opening brace, which breaks the precondition that the start is a quote.
    try {
        JsonUtils::GetFieldEndIndex(json, 0);
        ADD_FAILURE() << "no quote at the start";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "This method should only be called with the start index pointing to the character '\"' of the field.");
    }
    // This is index 31. The nearest name before it is "d" at 24, one level deeper, so the search
    // goes by text order and not by nesting.
    const auto e = static_cast<int32_t>(json.find("\"e\""));
    EXPECT_EQ(JsonUtils::GetPreviousFieldNameIndex(json, e), static_cast<int32_t>(json.find("\"d\"")))
        << "the quoted text before";
    // In the raw text the name opens at 1, holds an escaped quote at 4 and closes at 6; index 10
    // is the quote of "z".
    EXPECT_EQ(JsonUtils::GetPreviousFieldNameIndex(R"({"x\"y":1,"z":2})", 10), 1) << "escaped quotes are skipped";
    EXPECT_THROW(JsonUtils::GetPreviousFieldNameIndex(json, 2), std::invalid_argument);
}

TEST(JsonSerializationUtils, DatesAreMillisecondsSinceTheEpoch) {
    struct Case {
        DateTime date;
        int64_t milliseconds;
    };
    // A tick is 100 ns, so a millisecond is 10,000 ticks. 15,999 ticks are 1.5999 ms, which gives
    // 1 after the epoch and -1 before it, where rounding down would give -2.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc), 1000},
        {DateTime(1970, 1, 1, DateTimeKind::Utc), 0},
        {DateTime(DateTime::UnixEpochTicks + 15'999, DateTimeKind::Utc), 1},       // truncated
        {DateTime(DateTime::UnixEpochTicks - 15'999, DateTimeKind::Utc), -1},      // toward zero
        {DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc), 1767323045000},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonSerializationUtils::WriteDateTime(c.date), c.milliseconds);
    const DateTime read = JsonSerializationUtils::ReadDateTime(1000);
    EXPECT_EQ(read, DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
    EXPECT_THROW(JsonSerializationUtils::ReadDateTime(INT64_MAX), std::out_of_range);
    // One millisecond before the earliest date that can be held; the next line reads that date
    // itself.
    EXPECT_THROW(JsonSerializationUtils::ReadDateTime(-62'135'596'800'001), std::out_of_range);
    EXPECT_NO_THROW(JsonSerializationUtils::ReadDateTime(-62'135'596'800'000)) << "year 1 is the first";

    // The local forms keep the wall-clock reading.
    const DateTime local = JsonSerializationUtils::ReadDateTimeAsLocalTime(1000);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Equal ticks show that the value is relabelled as local and not shifted by the zone offset.
    EXPECT_EQ(local.ticks, read.ticks);
    EXPECT_EQ(JsonSerializationUtils::WriteDateTimeAsLocalTime(local), 1000);
    // A UTC date is converted to local time first, and that clock reading is then counted as if it
    // were UTC. Two hours ahead of UTC, 12:00 is written as 14:00. The expected value uses
    // ToLocalTime as well, so the test holds in any zone.
    const DateTime utc(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(JsonSerializationUtils::WriteDateTimeAsLocalTime(utc),
              JsonSerializationUtils::WriteDateTime(DateTime::SpecifyKind(utc.ToLocalTime(), DateTimeKind::Utc)));
}

TEST(ImageAttachmentUtils, ATextureIsWrittenOpaqueToTheCacheFolder) {
    brenmoor::testing::ScopedTempDir cache("attachments");
    // The runtime is shared state: it is reset here and again at the end so that the cache path
    // does not reach other tests.
    engine::PlatformRuntime::Reset();
    engine::PlatformRuntime::Get().device.temporaryCachePath = cache.path().string();
    engine::Bitmap pixels(2, 1, {1.0f, 0.0f, 0.0f, 0.25f});
    auto texture = engine::Texture::FromBitmap(pixels);
    texture->name = "shot";
    const std::string path = ImageAttachmentUtils::CreateTempImage(*texture);
    EXPECT_EQ(std::filesystem::path(path), cache.path() / "shot.png");
    const auto written = engine::Bitmap::LoadPng(path);
    // An assertion that stops the test, because the lines below dereference the optional.
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->width(), 2);
    EXPECT_EQ(written->At(1, 0), glm::u8vec4(255, 0, 0, 255)) << "alpha dropped";
    // The slash in the given name becomes an underscore, so the name cannot act as a path.
    EXPECT_EQ(std::filesystem::path(ImageAttachmentUtils::CreateTempImage(*texture, "../x")), cache.path() / ".._x.png")
        << "a name never leaves the folder";
    engine::PlatformRuntime::Get().device.temporaryCachePath = (cache.path() / "missing").string();
    EXPECT_THROW(ImageAttachmentUtils::CreateTempImage(*texture), std::runtime_error) << "a failed write is passed on";
    // The pointer is taken by reference and cleared, which the next line relies on.
    ImageAttachmentUtils::DestroyAttachment(texture);
    EXPECT_EQ(texture, nullptr);
    engine::PlatformRuntime::Reset();
}

TEST(ShareUtils, AContentLinkIsStreamedWithReadPermission) {
    engine::PlatformRuntime::Reset();
    const engine::PlatformIntent intent = ShareUtils::CreateSendIntent(ContentUri{"content://x/shot.png"});
    EXPECT_STREQ(ShareUtils::GetIntentClass(), "android.content.Intent");
    EXPECT_EQ(intent.action, ShareUtils::ACTION_SEND);
    EXPECT_EQ(intent.type, "image/png");
    EXPECT_EQ(intent.extras.at(ShareUtils::EXTRA_STREAM), "content://x/shot.png");
    EXPECT_EQ(intent.flags & ShareUtils::FLAG_GRANT_READ_URI_PERMISSION, ShareUtils::FLAG_GRANT_READ_URI_PERMISSION);
    engine::PlatformRuntime::Reset();
}

}  // namespace
}  // namespace brenmoor
