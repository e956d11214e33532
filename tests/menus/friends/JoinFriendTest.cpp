// The join button over a friend's presence record: which of the button and the three state
// objects each presence shows, following the record's changes, and no record hiding the button.
#include "menus/friends/JoinFriend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/UserPresence.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace join_friend_test {

// Feeds presence records built from messenger payloads to one join button and reads back which of
// its four child objects are active. The small database here holds two modes that differ in
// whether they can be spectated, and that flag decides between the button and the busy mark for a
// friend in a match. One test gives the button a new record for each case, the other changes a
// single record under it, hides and shows the row, and finally takes the record away. The tests
// own the records and the button is handed only a weak pointer, so a record has to be kept alive
// for as long as it should be followed.
constexpr const char* kModes = R"({"version": 1, "balanceDataType": 1,
  "links": [{"id": 30005, "path": "Endless", "typeName": "EndlessModeDescription"},
            {"id": 30007, "path": "DeathMatch", "typeName": "DeathMatchModeDescription"}],
  "descriptions": {"Endless": {"id": 30005, "gameMode": 0, "spectateModeEnabled": false},
                   "DeathMatch": {"id": 30007, "gameMode": 1, "spectateModeEnabled": true}}})";

class JoinFriendButtonTest : public engine::testing::EngineTest {
protected:
    // The child objects are assigned after the component has been added, so the button has nothing
    // to switch until this constructor ends; tests call Initialize only afterwards.
    JoinFriendButtonTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kModes));
        object = engine::GameObject::Create("Row");
        join = object->AddComponent<JoinFriendButton>();
        auto child = [this](const char* name) { return engine::GameObject::Create(name, &object->transform()); };
        join->button = child("Join");
        join->stateBusy = child("Busy");
        join->stateOnline = child("Online");
        join->stateOffline = child("Offline");
    }
    // The row and its button go before the mode descriptions are taken away.
    ~JoinFriendButtonTest() override {
        engine::DestroyImmediate(object);
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Names are joined by spaces in a fixed order, so two objects active together give "Join Busy"
    // and fail a comparison with a single name. A match thus also proves that the other three are
    // off.
    std::string Shown() const {
        std::string shown;
        for (engine::GameObject* o : {join->button, join->stateBusy, join->stateOnline, join->stateOffline})
            if (o->activeSelf()) shown += (shown.empty() ? "" : " ") + o->name();
        return shown;
    }
    // The cast is checked first because the reference cast would throw on a wrong payload. A
    // failed ASSERT leaves only this helper, not the calling test. The second must lie between 0
    // and 59, and callers raise it with each update of the same record.
    static void Update(UserPresence& presence, const std::string& payload, int second) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
        ASSERT_NE(dynamic_cast<IPresenceNode*>(node.get()), nullptr) << payload;
        presence.TryUpdate(dynamic_cast<IPresenceNode&>(*node), DateTime(2026, 3, 1, 10, 0, second, DateTimeKind::Utc));
    }

    engine::GameObject* object = nullptr;
    JoinFriendButton* join = nullptr;
};

TEST_F(JoinFriendButtonTest, EachPresenceShowsItsStateOrTheButton) {
    // In a match the named mode decides: EndlessMode has spectating off and gives "Busy",
    // DeathMatch has it on and gives "Join". Offline wins over a mode that is still named.
    struct Case {
        const char* name;
        const char* payload;
        const char* shown;
    } const cases[] = {
        {"offline", R"({"_t":"PresenceChangeMessagePayload","state":0})", "Offline"},
        {"online in the main menu", R"({"_t":"PresenceChangeMessagePayload","state":1})", "Online"},
        {"unknown without a mode", R"({"_t":"PresenceChangeMessagePayload","state":-1})", "Online"},
        {"in a match without spectating",
         R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"EndlessMode"}}})", "Busy"},
        {"in a spectatable match",
         R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})", "Join"},
        {"offline, a mode still named",
         R"({"_t":"PresenceChangeMessagePayload","state":0,"context":{"gameServer":{"modeType":"DeathMatch"}}})",
         "Offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto presence = std::make_shared<UserPresence>("friend");
        Update(*presence, c.payload, 1);
        join->Initialize(presence);
        EXPECT_EQ(Shown(), c.shown);
        // Detaches the button before the record dies at the end of this pass, so each case starts
        // without a record to follow.
        join->Initialize(std::weak_ptr<UserPresence>());
    }
}

TEST_F(JoinFriendButtonTest, FollowsTheRecordUntilDisabledAndHidesTheButtonWithoutOne) {
    auto presence = std::make_shared<UserPresence>("friend");
    join->Initialize(presence);
    // A record that has had no update yet counts as offline.
    EXPECT_EQ(Shown(), "Offline");
    Update(*presence, R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})",
           1);
    EXPECT_EQ(Shown(), "Join");
    // The update arrives while the row is inactive, so the right state afterwards has to come from
    // enabling the row again and not from a further change.
    object->SetActive(false);
    Update(*presence, R"({"_t":"PresenceChangeMessagePayload","state":0})", 2);
    object->SetActive(true);
    EXPECT_EQ(Shown(), "Offline") << "enabled again, it applies the record at once";
    Update(*presence, R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})",
           3);
    EXPECT_EQ(Shown(), "Join");
    // No record: the button goes, the state objects keep what they showed.
    join->stateBusy->SetActive(true);
    // Before this call "Busy" was switched on by hand next to the visible button. That it alone
    // remains proves that an empty record hides the button and leaves the state objects as they
    // were.
    join->Initialize(std::weak_ptr<UserPresence>());
    EXPECT_EQ(Shown(), "Busy");
    Update(*presence, R"({"_t":"PresenceChangeMessagePayload","state":0})", 4);
    EXPECT_EQ(Shown(), "Busy") << "the old record is no longer followed";
}

}  // namespace join_friend_test
}  // namespace brenmoor
