// The friend rows' display order: presence first (state, then game mode for online friends,
// then the last time online), then the names as the player's language orders them; a row
// still loading its profile ties with any row of equal presence.
#include "menus/friends/FriendEntries.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "engine/GameObject.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/Presence.h"
#include "social/UserPresence.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace friend_entries_test {

TEST(FriendEntriesNames, NamesCompareByLetterThenAccentThenCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"anna", "Bob", -1},     // letters before case
        {"ana", "Anna", -1},     // not the capitals-first byte order
        {"Émile", "Emma", -1},   // an accent does not move a letter
        {"ete", "été", -1},      // the plain letter first when the letters agree
        {"bob", "Bob", -1},      // small letters first when only the case differs
        {"Œuvre", "Oeuvre", 1},  // a ligature sorts as its letters, after them
        {"Zoë", "Zoë", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareDisplayNames(c.a, c.b), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(CompareDisplayNames(c.b, c.a), -c.sign) << c.b << " / " << c.a;
    }
}

class FriendEntryOrderTest : public engine::testing::EngineTest {
protected:
    ~FriendEntryOrderTest() override {
        for (engine::GameObject* object : objects_) engine::DestroyImmediate(object);
    }

    // A row with its presence widget; `payload` empty: no presence record; `name` empty: the
    // profile has not arrived.
    FriendEntry* Row(const std::string& id, const std::string& payload, int second, const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(id);
        objects_.push_back(object);
        auto* row = object->AddComponent<FriendEntry>();
        row->userId = id;
        row->presence = engine::GameObject::Create("Presence", &object->transform())->AddComponent<Presence>();
        if (!payload.empty()) {
            records_.push_back(std::make_shared<UserPresence>(id));
            std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
            auto* entry = dynamic_cast<IPresenceNode*>(node.get());
            EXPECT_NE(entry, nullptr) << payload;
            if (entry != nullptr)
                records_.back()->TryUpdate(*entry, DateTime(2026, 3, 1, 10, 0, second, DateTimeKind::Utc));
            row->presence->userPresence = records_.back();
        }
        if (!name.empty()) {
            auto profile = std::make_shared<BasicSocialNode>();
            profile->userId = id;
            profile->name = name;
            row->socialEntry = profile;
        }
        return row;
    }

private:
    std::vector<engine::GameObject*> objects_;
    std::vector<std::shared_ptr<UserPresence>> records_;
};

constexpr const char* kInGame =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})";
constexpr const char* kOnlineEndless =
    R"({"_t":"PresenceChangeMessagePayload","state":1,"context":{"gameServer":{"modeType":"EndlessMode"}}})";
constexpr const char* kOnlineDeathMatch =
    R"({"_t":"PresenceChangeMessagePayload","state":1,"context":{"gameServer":{"modeType":"DeathMatch"}}})";
constexpr const char* kOnline = R"({"_t":"PresenceChangeMessagePayload","state":1})";
constexpr const char* kOffline = R"({"_t":"PresenceChangeMessagePayload","state":0})";

TEST_F(FriendEntryOrderTest, RowsSortByPresenceThenName) {
    // In display order.
    const std::vector<FriendEntry*> rows = {
        Row("in-game-late", kInGame, 50, "Zed"),
        Row("in-game-early", kInGame, 10, "Abe"),
        Row("online-endless", kOnlineEndless, 0, "Yan"),
        Row("online-death-match", kOnlineDeathMatch, 0, "Xia"),
        Row("online-anna", kOnline, 0, "anna"),
        Row("online-bob", kOnline, 30, "Bob"),
        Row("offline-recent", kOffline, 40, "Wes"),
        Row("offline-long-ago", kOffline, 5, "Ada"),
        Row("no-record", "", 0, "Aaron"),
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->CompareTo(*rows[i]), 0) << rows[i]->userId;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_LT(rows[i]->CompareTo(*rows[j]), 0) << rows[i]->userId << " before " << rows[j]->userId;
            EXPECT_GT(rows[j]->CompareTo(*rows[i]), 0) << rows[j]->userId << " after " << rows[i]->userId;
        }
    }
    FriendEntry* loading = Row("online-loading", kOnline, 0, "");
    EXPECT_EQ(loading->CompareTo(*rows[4]), 0) << "no profile yet: a tie with equal presence";
    EXPECT_EQ(rows[5]->CompareTo(*loading), 0);
    EXPECT_LT(rows[0]->CompareTo(*loading), 0) << "presence still decides";
    FriendEntry* noRecordLoading = Row("no-record-loading", "", 0, "");
    EXPECT_EQ(noRecordLoading->CompareTo(*rows.back()), 0) << "two rows without a record are equal";
}

}  // namespace friend_entries_test
}  // namespace brenmoor
