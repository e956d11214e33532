/*
 * Checks how nullable dates are written to and read from JSON, on their own, inside time groups
 * and in description links. The inputs cover both spellings of the keys, bare tick numbers and
 * malformed values, and results are compared by ticks and, where it matters, by kind.
 */
#include <gtest/gtest.h>

#include "core/time/TimeDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/NullableDateTimeJson.h"

namespace brenmoor {
namespace {

TEST(NullableDateTimeJson, StoredFormCurrentAndFormerKeys) {
    const DateTime d(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    EXPECT_EQ(
        Json::Serialize(WriteNullableDateTime(NullableDateTime(d))),
        "{\"HasValue\":true,\"Ticks\":" + std::to_string(d.Ticks()) + ",\"dateTimeString\":\"2024-05-06T07:08:09Z\"}");
    const JsonValue none = WriteNullableDateTime(NullableDateTime());
    // An absent date is written with -1 ticks and reads back as absent.
    EXPECT_EQ(none.Find("Ticks")->AsInt(), -1);
    EXPECT_FALSE(ReadNullableDateTime(none).HasValue);

    const NullableDateTime former =
        ReadNullableDateTime(Json::Deserialize("{\"hasValue\":true,\"ticks\":" + std::to_string(d.Ticks()) + "}"));
    EXPECT_TRUE(former.Equals(d));
    // This text holds only the ticks, so the kind is lost: UTC went in, Unspecified comes out.
    EXPECT_EQ(former.Value().Kind(), DateTimeKind::Unspecified);
    EXPECT_TRUE(ReadNullableDateTime(JsonValue(d.Ticks())).Equals(d));
    // Negative ticks are an error once HasValue is true.
    EXPECT_THROW(ReadNullableDateTime(Json::Deserialize("{\"HasValue\":true,\"Ticks\":-5}")), JsonConversionError);
    EXPECT_THROW(ReadNullableDateTime(JsonValue("2024")), JsonConversionError);
}

TEST(NullableDateTimeJson, TimeGroupsReadTheirDatesThroughIt) {
    const DateTime start(2024, 1, 10, 6, 0, 0, DateTimeKind::Utc);
    const std::string text =
        "{\"everyDaysTimes\":[{\"duration\":3600,\"daysInterval\":7,\"startDate\":{\"hasValue\":true,"
        "\"ticks\":" +
        std::to_string(start.Ticks()) + "}}]}";
    TimeGroupDescription group;
    JsonMapping::Fill(group, Json::Deserialize(text).AsObject());
    ASSERT_EQ(group.times().size(), 1u);
    // One interval of 7 days after 10 January is 17 January, and 06:30 lies half an hour after
    // that day's 06:00 start.
    EXPECT_TRUE(group.IsActive(DateTime(2024, 1, 17, 6, 30, 0, DateTimeKind::Utc)));
    // A date missing from the text stays without a value.
    EXPECT_FALSE(group.everyDaysTimes->front()->endDate.HasValue);
    const JsonValue written = JsonMapping::SerializeObject(*group.everyDaysTimes->front());
    // The date was read under the former key "ticks" and is written back under "Ticks".
    EXPECT_EQ(written.Find("startDate")->Find("Ticks")->AsInt(), start.Ticks());
}

TEST(NullableDateTimeJson, LinkSeasonDatesInEitherForm) {
    const DateTime d(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    auto db = DescriptionDatabase::FromJson(
        "{\"links\":[{\"id\":1,\"path\":\"a\",\"typeName\":\"Description\",\"firstSeasonStart\":" +
        std::to_string(d.Ticks()) + ",\"lastSeasonEnd\":{\"hasValue\":false,\"ticks\":-1}}]}");
    const DescriptionLink* link = db->FindDescriptionLinkById(1);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->firstSeasonStart.Equals(d));
    // A bare tick number in a link is taken as UTC, unlike the object form in the first test,
    // which gave Unspecified.
    EXPECT_EQ(link->firstSeasonStart.Value().Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(link->lastSeasonEnd.HasValue);
    // A bad date surfaces here as the database's own error type, not as the JsonConversionError of
    // the reader.
    EXPECT_THROW(DescriptionDatabase::FromJson("{\"links\":[{\"id\":1,\"firstSeasonStart\":\"x\"}]}"),
                 DescriptionDataError);
}

}  // namespace
}  // namespace brenmoor
