// Presence records: reading the context, refusing stale updates and ordering friend lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol/MessengerPayloads.h"
#include "social/UserPresence.h"

namespace brenmoor {
namespace {

// A presence entry made from the JSON text of a presence-change payload.
std::unique_ptr<JsonNode> Payload(const std::string& json) {
    // Create picks the node class from the JSON text. A wrong class is only recorded as a failure
    // here and the node is still returned, so the reference cast in AsEntry then throws
    // std::bad_cast and ends the test.
    std::unique_ptr<JsonNode> node = MessengerPayloads::Create(json);
    EXPECT_NE(dynamic_cast<IPresenceNode*>(node.get()), nullptr) << json;
    return node;
}
// The reference points into the node, so the caller has to keep the owning pointer in a named
// variable for as long as the entry is used.
const IPresenceNode& AsEntry(const std::unique_ptr<JsonNode>& node) { return dynamic_cast<IPresenceNode&>(*node); }

// All times fall on 1 March 2026 in UTC, so two dates in a test differ only by the hour, minute
// and second given.
DateTime At(int hour, int minute = 0, int second = 0) {
    return DateTime(2026, 3, 1, hour, minute, second, DateTimeKind::Utc);
}

// Adds the id and date that the one-argument UserPresence constructor reads from the entry itself;
// the other constructors take them as parameters.
struct BackendEntry : PresenceChangeMessagePayload {
    std::optional<std::string> userId;
    std::optional<std::string> onlineAt;
};

TEST(UserPresenceTest, APlaceholderIsOfflineAndTakesTheFirstUpdateWhateverItsDate) {
    UserPresence presence("friend");
    EXPECT_TRUE(presence.isOffline());
    EXPECT_FALSE(presence.isOnline());
    EXPECT_FALSE(presence.canJoin());
    EXPECT_FALSE(presence.fromService());
    EXPECT_EQ(presence.lastOnline().ticks, DateTime::MinValue().ticks);
    int updated = 0;
    presence.UpdatedEvent.Add([&](UserPresence& p) {
        ++updated;
        EXPECT_EQ(&p, &presence);
    });
    auto online = Payload(R"({"_t":"PresenceChangeMessagePayload","state":1})");
    // This date equals the placeholder's own lastOnline, so a plain "later than" check would
    // refuse it. The first entry is taken regardless, and fromService turns true with it.
    EXPECT_TRUE(presence.TryUpdate(AsEntry(online), DateTime::MinValue()));
    EXPECT_TRUE(presence.fromService());
    EXPECT_TRUE(presence.isOnline());

    // Dates: the same second is refused, one second later is applied once.
    EXPECT_TRUE(presence.TryUpdate(AsEntry(online), At(10)));
    EXPECT_FALSE(presence.TryUpdate(AsEntry(online), At(10)));
    EXPECT_TRUE(presence.TryUpdate(AsEntry(online), At(10, 0, 1)));
    // The accepted updates are MinValue, 10:00:00 and 10:00:01. The refused repeat of 10:00:00
    // raises no event.
    EXPECT_EQ(updated, 3);
    EXPECT_EQ(presence.userId(), "friend");
}

TEST(UserPresenceTest, TheGameServerContextGivesTheModeAndVersion) {
    struct Case {
        const char* context;
        std::optional<GameMode> mode;
        const char* version;
    };
    // A mode may be given by exact name, by number or by a number in quotes. A modeType that is
    // present but not recognised, including one in the wrong case, falls back to EndlessMode,
    // while a missing one gives no mode at all. A version that is not text, or does not parse,
    // such as 1.x, gives none.
    const Case cases[] = {
        {R"({"gameServer":{"modeType":"DeathMatch","version":"1.2.3"}})", GameMode::DeathMatch, "1.2.3"},
        {R"({"gameServer":{"modeType":"2"}})", GameMode::DaruzIdezaz, nullptr},
        {R"({"gameServer":{"modeType":2}})", GameMode::DaruzIdezaz, nullptr},
        {R"({"gameServer":{"modeType":"deathmatch"}})", GameMode::EndlessMode, nullptr},
        {R"({"gameServer":{"modeType":"NoSuchMode","version":"1.x"}})", GameMode::EndlessMode, nullptr},
        {R"({"gameServer":"a plain string"})", std::nullopt, nullptr},
        {R"({"other":{"modeType":"DeathMatch"}})", std::nullopt, nullptr},
        {R"({"gameServer":{"version":7}})", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        UserPresence presence("u");
        // Every case starts from a presence that already has a mode and a version, so a value left
        // over from the earlier context would show up.
        auto full = Payload(
            R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch","version":"9.9"}}})");
        ASSERT_TRUE(presence.TryUpdate(AsEntry(full), At(1)));
        ASSERT_TRUE(presence.gameMode().has_value());
        auto entry =
            Payload(std::string(R"({"_t":"PresenceChangeMessagePayload","state":2,"context":)") + c.context + "}");
        // The hour moves from 1 to 2 because an update with the same date would be refused.
        ASSERT_TRUE(presence.TryUpdate(AsEntry(entry), At(2)));
        EXPECT_EQ(presence.gameMode(), c.mode);
        if (c.version) {
            ASSERT_TRUE(presence.gameVersion().has_value());
            EXPECT_EQ(presence.gameVersion()->ToString(), c.version);
        } else {
            EXPECT_FALSE(presence.gameVersion().has_value()) << "rebuilt from scratch on every read";
        }
    }
}

TEST(UserPresenceTest, UnknownCountsAsOnlineAndIsNotBusyWithoutAMode) {
    auto unknown = Payload(R"({"_t":"PresenceChangeMessagePayload","state":-1})");
    // Built straight from an entry without an id: the id stays empty, yet the presence counts as
    // coming from the service from the start.
    UserPresence presence(AsEntry(unknown), At(3));
    EXPECT_EQ(presence.state(), PresenceState::Unknown);
    EXPECT_TRUE(presence.isOnline());
    EXPECT_FALSE(presence.isBusy());
    EXPECT_TRUE(presence.userId().empty());
    EXPECT_TRUE(presence.fromService());
}

TEST(UserPresenceTest, BackendEntriesAndMessagesAreDatedByTheirOwnTimes) {
    BackendEntry entry;
    entry.userId = "friend";
    entry.state = PresenceState::Online;
    // The month comes first: this is 1 March, not 3 January, and the time is taken as UTC.
    entry.onlineAt = "03/01/2026 10:00:05";
    UserPresence fromBackend(entry);
    EXPECT_EQ(fromBackend.userId(), "friend");
    EXPECT_EQ(fromBackend.lastOnline().ticks, At(10, 0, 5).ticks);
    EXPECT_EQ(UserPresence::ParseOnlineAt("2026-03-01T10:00:05Z").ticks, At(10, 0, 5).ticks);
    // Unreadable text gives MinValue instead of throwing, and so does a message id without leading
    // hexadecimal digits.
    EXPECT_EQ(UserPresence::ParseOnlineAt("yesterday").ticks, DateTime::MinValue().ticks);

    // A message id begins with hexadecimal Unix seconds.
    const DateTime sent = UserPresence::MessageIdTime("69a40e05-rest");
    // 0x69a40e05 is 1772359173 seconds, which is 09:59:33 on 1 March 2026; the text after the
    // digits plays no part.
    EXPECT_EQ(sent.ticks, DateTime::FromUnixSeconds(0x69a40e05).ticks);
    EXPECT_EQ(UserPresence::MessageIdTime("zz").ticks, DateTime::MinValue().ticks);
    auto offline = Payload(R"({"_t":"PresenceChangeMessagePayload","state":0})");
    UserPresence fromMessage("friend", AsEntry(offline), sent);
    // The date comes from the id's digits alone, so a different ending within the same second is
    // still stale. The next id is one second later and is accepted although the state stays
    // offline: the result tells whether the entry was applied, not whether anything changed.
    EXPECT_FALSE(fromMessage.TryUpdate(AsEntry(offline), "69a40e05-again")) << "same second";
    EXPECT_TRUE(fromMessage.TryUpdate(AsEntry(offline), "69a40e06-later"));
}

TEST(UserPresenceTest, FriendListsPutGamesFirstThenOnlineByModeThenTheLatestOffline) {
    auto make = [](const std::string& name, const std::string& json, DateTime date) {
        auto presence = std::make_unique<UserPresence>(name);
        auto entry = Payload(json);
        presence->TryUpdate(AsEntry(entry), date);
        return presence;
    };
    const std::string p = R"({"_t":"PresenceChangeMessagePayload",)";
    std::vector<std::unique_ptr<UserPresence>> list;
    // The list starts out of order. The online entries share one date, so only state and mode can
    // separate them, and the older offline entry goes in before the newer one.
    list.push_back(make("offline10", p + R"("state":0})", At(10)));
    list.push_back(make("ingame", p + R"("state":2})", At(9)));
    list.push_back(make("deathmatch", p + R"("state":1,"context":{"gameServer":{"modeType":"DeathMatch"}}})", At(9)));
    list.push_back(make("nomode", p + R"("state":1})", At(9)));
    list.push_back(make("offline11", p + R"("state":0})", At(11)));
    list.push_back(make("endless", p + R"("state":1,"context":{"gameServer":{"modeType":"EndlessMode"}}})", At(9)));
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    std::vector<std::string> order;
    for (const auto& presence : list) order.push_back(presence->userId());
    EXPECT_EQ(order, (std::vector<std::string>{"ingame", "endless", "deathmatch", "nomode", "offline11", "offline10"}));
    // A null sorts after a real entry.
    EXPECT_EQ(list[0]->CompareTo(nullptr), -1);
    // After the sort, index 3 is "nomode", so this also covers comparing two absent modes.
    EXPECT_EQ(list[3]->CompareTo(list[3].get()), 0);
}

}  // namespace
}  // namespace brenmoor
