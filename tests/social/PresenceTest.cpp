// The presence dot and text over the presence manager's records: the text key per state and
// age, the colour of a busy record, following one record at a time, and sorting.
#include "social/Presence.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace presence_test {

// Texts as "identifier[token=value]", so a test reads which tokens went in.
class TokenLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        // The map keeps tokens sorted by name, so the text doesn't depend on the order they were
        // set in. They are cleared after use, because otherwise a time token from one record would
        // show up in the next lookup.
        std::string text(identifier);
        for (const auto& [token, value] : tokens_) text += "[" + token + "=" + value + "]";
        tokens_.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens_[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }

private:
    std::map<std::string, std::string> tokens_;
};

const glm::vec4 kOffline{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kOnline{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kInGame{1.0f, 0.5f, 0.0f, 1.0f};

// The manager gets no friends, guild, messenger or query service: records are made through
// GetPresence and changed through Update, so each test decides exactly what the component sees.
class PresenceTest : public engine::testing::EngineTest {
protected:
    PresenceTest() : manager(mainController, nullptr, nullptr, nullptr, nullptr, nullptr) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"version": 1, "balanceDataType": 1,
            "links": [], "descriptions": {}})"));
        ILocalization::SetInstance(&localization);
        // A static source shared by the components. It is set before the component is added, and
        // it captures this fixture, so the destructor has to clear it.
        Presence::presenceManagerSource() = [this] { return &manager; };
        object = engine::GameObject::Create("Presence");
        presence = object->AddComponent<Presence>();
        presence->state = engine::GameObject::Create("State", &object->transform())->AddComponent<engine::Text>();
        presence->indicator = engine::GameObject::Create("Dot", &object->transform())->AddComponent<engine::Image>();
        presence->colors = {{PresenceState::Offline, kOffline},
                            {PresenceState::Online, kOnline},
                            {PresenceState::InGame, kInGame}};
    }
    ~PresenceTest() override {
        // The component goes first, while the manager and localization it uses still exist. The
        // global pointers are cleared afterwards, so that nothing refers to this fixture's members
        // once they are gone.
        engine::DestroyImmediate(object);
        Presence::presenceManagerSource() = nullptr;
        ILocalization::SetInstance(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Sets the user's record from a presence-change payload, last online at `lastOnline`.
    void Update(const std::string& userId, const std::string& payload, DateTime lastOnline) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
        auto* entry = dynamic_cast<IPresenceNode*>(node.get());
        // A fatal assertion returns from this helper only; the calling test goes on with the
        // record unchanged.
        ASSERT_NE(entry, nullptr) << payload;
        manager.GetPresence(userId).TryUpdate(*entry, lastOnline);
    }

    IMainController mainController;
    PresenceManager manager;
    TokenLocalization localization;
    engine::GameObject* object = nullptr;
    Presence* presence = nullptr;
};

constexpr const char* kOfflinePayload = R"({"_t":"PresenceChangeMessagePayload","state":0})";
constexpr const char* kOnlinePayload = R"({"_t":"PresenceChangeMessagePayload","state":1})";
// The state is still 1, as in the plain online payload. The game server in the context is what
// turns the record into the in-game text and colour.
constexpr const char* kBusyOnlinePayload =
    R"({"_t":"PresenceChangeMessagePayload","state":1,"context":{"gameServer":{"modeType":"DeathMatch"}}})";

TEST_F(PresenceTest, EachRecordShowsItsKeyTokensAndColour) {
    const DateTime now = DateTime::UtcNow();
    struct Case {
        const char* name;
        const char* payload;  // none: a record made on request, not from the service
        // Subtracted from `now`, so a negative value lies ahead: -120 gives a last-online time two
        // minutes in the future. The week boundary is 7 × 86400 = 604800 s, and the row one second
        // beyond it expects the "old" key.
        double secondsAgo;
        std::string text;
        glm::vec4 color;
    } const cases[] = {
        {"made on request", nullptr, 0.0, "Presence_OfflineOld", kOffline},
        {"online", kOnlinePayload, 5.0, "Presence_Online", kOnline},
        {"offline for a minute", kOfflinePayload, 61.0, "Presence_Offline[time=1m]", kOffline},
        {"offline a week ago", kOfflinePayload, 604800.0, "Presence_Offline[time=7d]", kOffline},
        {"offline a week and a second ago", kOfflinePayload, 604801.0, "Presence_OfflineOld[time=7d]", kOffline},
        {"offline in the future", kOfflinePayload, -120.0, "Presence_OfflineOld[time=-2m]", kOffline},
        {"online in a match", kBusyOnlinePayload, 5.0, "Presence_InGame[mode=DeathMatch]", kInGame},
    };
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user for each case, so no record carries a state or time over from the row before.
        const std::string userId = "friend-" + std::to_string(++user);
        if (c.payload != nullptr) Update(userId, c.payload, now.AddSeconds(-c.secondsAgo));
        // Zeroed so that the colour checked below has to come from Initialize; none of the three
        // configured colours equals it.
        presence->indicator->color = glm::vec4(0.0f);
        presence->Initialize(userId);
        ASSERT_EQ(presence->userPresence.lock().get(), &manager.GetPresence(userId));
        std::string shown = presence->state->text;
        // The time token's text is the formatter's; only the key and mode are fixed here.
        if (manager.GetPresence(userId).isOffline()) {
            // Compares only the part before the first bracket: "Presence_Offline[time=1m]" is cut
            // to "Presence_Offline", which still differs from "Presence_OfflineOld". The first row
            // has no bracket, so `find` returns npos and the whole text is kept.
            EXPECT_EQ(shown.substr(0, shown.find('[')), c.text.substr(0, c.text.find('['))) << shown;
            // Holds for the record made on request too, although its expected text names no token.
            EXPECT_NE(shown.find("[time="), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown, c.text);
        }
        EXPECT_EQ(presence->indicator->color, c.color);
    }
}

TEST_F(PresenceTest, FollowsOnlyTheLastUserAndSortsEntriesWithoutARecordLast) {
    const DateTime now = DateTime::UtcNow();
    Update("first", kOfflinePayload, now.AddSeconds(-30));
    int updates = 0;
    presence->Updated.Add([&] { ++updates; });
    presence->Initialize("first");
    // Initialize itself raises Updated once. The later counts build on that: 2 after the record
    // changes, 3 after switching to another user.
    EXPECT_EQ(updates, 1);
    Update("first", kOnlinePayload, now);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(presence->state->text, "Presence_Online");

    presence->Initialize("second");
    EXPECT_EQ(updates, 3);
    // Dated later than the first user's previous change, so the record does accept it; the count
    // stays at 3 because the component has let go of that record, not because the update was
    // stale.
    Update("first", kBusyOnlinePayload, now.AddSeconds(1));
    EXPECT_EQ(updates, 3) << "the first user's record no longer reaches the component";
    // `rfind` from position 0 is a starts-with check. "second" has had no update, so its record is
    // the one created on request.
    EXPECT_EQ(presence->state->text.rfind("Presence_OfflineOld[time=", 0), 0u) << presence->state->text;

    // Disabled, it follows nothing; enabled again it shows the record once more.
    object->SetActive(false);
    // The record changes while the component is inactive, so the "Presence_Online" expected below
    // can only come from reading it again when enabled.
    Update("second", kOnlinePayload, now);
    EXPECT_EQ(updates, 3);
    object->SetActive(true);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(presence->state->text, "Presence_Online");

    engine::GameObject* otherObject = engine::GameObject::Create("Other");
    auto* without = otherObject->AddComponent<Presence>();
    auto* alsoWithout = otherObject->AddComponent<Presence>();
    // Neither of the other two components was initialized, so they have no record. One with a
    // record sorts before such an entry and before null, and two without a record are equal.
    EXPECT_EQ(presence->CompareTo(without), -1);
    EXPECT_EQ(presence->CompareTo(nullptr), -1);
    EXPECT_EQ(without->CompareTo(presence), 1);
    EXPECT_EQ(without->CompareTo(alsoWithout), 0);
    engine::DestroyImmediate(otherObject);
}

}  // namespace presence_test
}  // namespace brenmoor
