// The feature senders: connection errors with the device's network facts, plain button taps and
// guild actions, each as the analytics platform receives it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/nodes/GuildNodes.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Button.h"
#include "services/AnalyticsTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/GuildAnalytics.h"
#include "services/analytics/SendUIInteractionAnalyticsEventButton.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace feature_analytics_test {
namespace {

using Sent = brenmoor::testing::RecordingAnalyticsSuite::Sent;
using Keys = std::vector<std::string>;

// Events are checked in two places: recorder holds what the platform received, typed and in order,
// and AnalyticsUtils::sentEvents holds the text form. The recorder is new for each test, while the
// text list and the platform runtime are shared, so the constructor clears those.
class FeatureAnalytics : public ::testing::Test {
protected:
    FeatureAnalytics() {
        engine::PlatformRuntime::Reset();
        AnalyticsUtils::ClearSentEvents();
    }
    ~FeatureAnalytics() override { engine::PlatformRuntime::Reset(); }
    // Checks that exactly one event was sent and returns it. The reference points into
    // recorder.sent, so it must not be used after the list is cleared or another event arrives.
    const Sent& Only() {
        EXPECT_EQ(recorder.sent.size(), 1u);
        return recorder.sent.back();
    }
    // A missing key and a value that isn't text give the same marker, so a wrong type shows up as
    // a failed comparison with a readable message.
    static std::string Text(const Sent& sent, const std::string& key) {
        const JsonValue* value = sent.Find(key);
        return value != nullptr && value->IsString() ? value->AsString() : "<missing or no text>";
    }

    brenmoor::testing::RecordingAnalyticsSuite recorder;
};

TEST_F(FeatureAnalytics, ConnectionErrorsCarryTheDevicesNetworkFacts) {
    using engine::NetworkReachability;
    const std::string match = "DeathMatch";
    const std::string status = "Connected";
    // Each row sets the network state and names the message given and the message expected. They
    // differ only without a network, where "DisconnectedGameServer" is replaced by
    // "NoNetworkConnection". An empty operator name is reported as "N/A". The keys are listed in
    // the order they must arrive.
    const struct {
        const char* name;
        NetworkReachability reachability;
        const char* operatorName;
        const char* given;
        bool withGameAndClient;
        const char* errorMessage;
        const char* connectionType;
        const char* expectedOperator;
        int64_t signal;
        Keys keys;
    } cases[] = {
        {"no reachability overrides the message", NetworkReachability::NotReachable, "Orange", "DisconnectedGameServer",
         false, "NoNetworkConnection", "None", "Orange", 0,
         {"errorMessage", "connectionType", "networkOperatorName", "networkSignalLevel", "clientVersion"}},
        {"wifi with a match and a client, no operator", NetworkReachability::ReachableViaLocalAreaNetwork, "",
         "MatchmakerGetTokenError", true, "MatchmakerGetTokenError", "Wifi", "N/A", 3,
         {"errorMessage", "connectionType", "matchType", "networkClientStatus", "networkOperatorName",
          "networkSignalLevel", "clientVersion"}},
        {"carrier reads the cellular level", NetworkReachability::ReachableViaCarrierDataNetwork, "Orange",
         "FailedJoinLobby", false, "FailedJoinLobby", "Carrier", "Orange", 2,
         {"errorMessage", "connectionType", "networkOperatorName", "networkSignalLevel", "clientVersion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.sent.clear();
        engine::PlatformRuntime::Reset();
        // The device is looked up after the reset, so the settings below go to the runtime that
        // the sender will read.
        engine::DesktopDevice& device = engine::PlatformRuntime::Get().device;
        device.reachability = c.reachability;
        device.networkOperatorName = c.operatorName;
        // The two levels differ on purpose: 3 in the event means the Wi-Fi level was read and 2
        // the cellular one. Without a network neither is used and the level is 0.
        device.wifiSignalLevel = 3;
        device.cellularSignalLevel = 2;
        // Null for the match or the client status leaves its key out of the event altogether,
        // which the shorter key lists check.
        AnalyticsUtils::SendConnectionErrorAnalyticsEvent(c.given, c.withGameAndClient ? &match : nullptr,
                                                          c.withGameAndClient ? &status : nullptr);
        const Sent& sent = Only();
        EXPECT_EQ(sent.name, "error");
        EXPECT_EQ(sent.Keys(), c.keys);
        EXPECT_EQ(Text(sent, "errorMessage"), c.errorMessage);
        EXPECT_EQ(Text(sent, "connectionType"), c.connectionType);
        EXPECT_EQ(Text(sent, "networkOperatorName"), c.expectedOperator);
        const JsonValue* signal = sent.Find("networkSignalLevel");
        ASSERT_NE(signal, nullptr);
        ASSERT_TRUE(signal->IsInt()) << "the level is sent as a number";
        EXPECT_EQ(signal->AsInt(), c.signal);
        if (c.withGameAndClient) {
            EXPECT_EQ(Text(sent, "matchType"), match);
            EXPECT_EQ(Text(sent, "networkClientStatus"), status);
        }
        ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
        // The text form must hold the message that was really sent, so the replacement made
        // without a network shows here too.
        EXPECT_EQ(AnalyticsUtils::sentEvents().back().parameters.at("errorMessage"), c.errorMessage);
    }
}

TEST_F(FeatureAnalytics, APlainButtonTapSendsItsThreeValues) {
    engine::Engine engine(engine::testing::QuietSettings());
    // The object has no engine::Button beside this component, so the tap reaches the analytics
    // handler directly and no frame has to run first.
    auto* button = engine::GameObject::Create("RateButton")->AddComponent<SendUIInteractionAnalyticsEventButton>();
    button->uiName = UIName::RateGameNotReally;
    button->uiAction = UIAction::RateGame;
    button->uiType = UIType::EnjoyingGame;
    engine::PointerEventData tap;
    button->OnPointerClick(tap);
    const Sent& sent = Only();
    EXPECT_EQ(sent.name, "uiInteraction");
    // The suite adds clientVersion while sending, so it comes after the sender's own three keys.
    EXPECT_EQ(sent.Keys(), (Keys{"UIName", "UIAction", "UIType", "clientVersion"}));
    EXPECT_EQ(Text(sent, "UIName"), "RateGameNotReally");
    EXPECT_EQ(Text(sent, "UIAction"), "RateGame");
    EXPECT_EQ(Text(sent, "UIType"), "EnjoyingGame");
}

// Events named by text keep each parameter's type and their sender's order on the way to the
// platform (booleans go out as "True" or "False", as every event's do); keys the suite does not
// know are dropped there but kept in the text form.
TEST_F(FeatureAnalytics, NamedEventsReachThePlatformTypedAndInTheSendersOrder) {
    using Kind = JsonValue::Kind;
    // One event and what should become of it. kinds goes with keys by position, so both lists must
    // have the same length. texts is checked against the text form and may name keys that never
    // reach the platform.
    struct Case {
        NamedAnalyticsEvent event;
        Keys keys;
        std::vector<Kind> kinds;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // Starts from an event with no parameters, lets the given function add them and returns the
    // result, so an event can be built inside the table of rows.
    auto make = [](const char* name, auto&& build) {
        NamedAnalyticsEvent event{name, {}};
        build(event);
        return event;
    };
    const Case cases[] = {
        {make("lobbyStartGame",
              [](NamedAnalyticsEvent& e) {
                  e.Add("lobbyCode", "ABCD");
                  e.Add("matchType", "Deathmatch");
                  e.Add("usersInLobby", 3);
              }),
         {"lobbyCode", "matchType", "usersInLobby"},
         {Kind::String, Kind::String, Kind::Int},
         {{"usersInLobby", "3"}}},
        {make("createLobby",
              [](NamedAnalyticsEvent& e) {
                  e.Add("matchType", "Classic");
                  e.Add("lobbyCode", "WXYZ");
                  // Goes in as a boolean but arrives as the text "True", so its expected kind is
                  // String.
                  e.Add("customCode", JsonValue(true));
              }),
         {"matchType", "lobbyCode", "customCode"},
         {Kind::String, Kind::String, Kind::String},
         {{"customCode", "True"}}},
        // Not alphabetical: the sender's order stands.
        {make("tutorialStep",
              [](NamedAnalyticsEvent& e) {
                  e.Add("stepName", "Tutorial_1_BasicInstructions");
                  e.Add("firstSession", JsonValue(false));
                  // The value stays a 32-bit float on the way to the platform, unlike the boolean
                  // before it, which becomes text.
                  e.Add("stepTime", JsonValue(1.5f));
                  e.Add("tapsSinceLastStep", 4);
              }),
         {"stepName", "firstSession", "stepTime", "tapsSinceLastStep"},
         {Kind::String, Kind::String, Kind::Float32, Kind::Int},
         {{"firstSession", "False"}, {"tapsSinceLastStep", "4"}}},
        // A key added again keeps its first place; a key the suite does not know stays readable.
        {make("battlePassPurchaseLevelUp",
              [](NamedAnalyticsEvent& e) {
                  e.Add("battlePass", "Season 1");
                  e.Add("battlePassLevels", 1);
                  e.Add("battlePassLevel", 7);
                  // Missing from this row's expected keys, because the suite doesn't know it and
                  // drops it. It is looked for in texts instead.
                  e.Add("receivedProducts", "Coin:5");
                  // The second Add replaces the value 1 with 2 but doesn't move the key, so
                  // battlePassLevels is still expected between battlePass and battlePassLevel.
                  e.Add("battlePassLevels", 2);
              }),
         {"battlePass", "battlePassLevels", "battlePassLevel"},
         {Kind::String, Kind::Int, Kind::Int},
         {{"battlePassLevels", "2"}, {"receivedProducts", "Coin:5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.name);
        recorder.sent.clear();
        // Both records are emptied for each row, since the checks below expect exactly one event
        // in each.
        AnalyticsUtils::ClearSentEvents();
        AnalyticsUtils::SendEvent(c.event);
        const Sent& sent = Only();
        EXPECT_EQ(sent.name, c.event.name);
        Keys expected = c.keys;
        // The suite adds this key to each of these events, so it is appended here once and left
        // out of the rows.
        expected.push_back("clientVersion");
        EXPECT_EQ(sent.Keys(), expected);
        // Runs over the sender's keys alone, because the added clientVersion has no entry in
        // kinds.
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const JsonValue* value = sent.Find(c.keys[i]);
            ASSERT_NE(value, nullptr) << c.keys[i];
            EXPECT_EQ(value->GetKind(), c.kinds[i]) << c.keys[i];
        }
        ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 1u);
        for (const auto& [key, text] : c.texts) {
            EXPECT_EQ(AnalyticsUtils::sentEvents().back().parameters.at(key), text) << key;
            // The platform's value is compared as well when it is text. Numbers such as
            // usersInLobby and dropped keys such as receivedProducts skip this and are checked in
            // the text form alone.
            if (const JsonValue* value = sent.Find(key); value != nullptr && value->IsString()) {
                EXPECT_EQ(value->AsString(), text) << key;
            }
        }
    }
}

TEST_F(FeatureAnalytics, BesideAButtonEachClickIsReportedOnceWhicheverHandlerTheTapReaches) {
    engine::Engine engine(engine::testing::QuietSettings());
    engine::GameObject* object = engine::GameObject::Create("FeedbackButton");
    auto* button = object->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    auto* analytics = object->AddComponent<SendUIInteractionAnalyticsEventButton>();
    analytics->uiName = UIName::Feedback;
    analytics->uiAction = UIAction::SendFeedback;
    // A frame has to run between adding the component and pressing the button. The press below is
    // reported without any call to the analytics handler, so by then the component must be
    // listening to the button.
    engine.Step(1.0f / 60.0f);
    // The first way in: the button is pressed, its own handler counts 1 and one event goes out.
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(recorder.sent.size(), 1u);
    engine::PointerEventData tap;
    // The second way in: the tap reaches the analytics component first. It passes the tap to the
    // button, whose click does the reporting, so the count of events goes from 1 to 2 and not to
    // 3.
    analytics->OnPointerClick(tap);
    EXPECT_EQ(clicks, 2) << "the tap is handed on to the button";
    ASSERT_EQ(recorder.sent.size(), 2u);
    EXPECT_EQ(Text(recorder.sent[1], "UIName"), "Feedback");
}

// The language has three forms that the senders treat differently: a code such as "fr" is sent as
// it is, empty text is sent as "any", and no value leaves the key out. The join policy arrives as
// clubType "Apply" and the avatar id 7 as clubLogo.
ExtendedGuildNode Guild(std::optional<std::string> language) {
    ExtendedGuildNode guild;
    guild.id = "g-1";
    guild.name = "Wolves";
    guild.avatarId = 7;
    guild.language = std::move(language);
    guild.joinPolicy = JoinPolicy::Apply;
    return guild;
}

TEST_F(FeatureAnalytics, GuildActionsCarryTheirOwnParameters) {
    // Each row names a sender, the event it must produce and the exact keys in order. A null
    // clubLanguage means that no language is looked up, either because the guild has none or
    // because, as with kickPlayer, the event leaves it out even though the guild's language is
    // "fr".
    const struct {
        const char* name;
        std::optional<std::string> language;
        // A plain function pointer, so the lambdas in the rows must capture nothing. They give the
        // senders one signature, and those that also need a user id have it written into the
        // lambda.
        void (*send)(const ExtendedGuildNode&);
        const char* event;
        Keys keys;
        const char* clubLanguage;
    } cases[] = {
        {"join", "", [](const ExtendedGuildNode& g) { GuildAnalytics::SendJoinGuildEvent(g); }, "joinClub",
         {"clubID", "clubName", "clubType", "clubLanguage", "viaInvite", "clientVersion"}, "any"},
        {"edit", "fr", [](const ExtendedGuildNode& g) { GuildAnalytics::SendUpdateGuildEvent(g); }, "editClub",
         {"clubID", "clubName", "clubType", "clubLanguage", "clubLogo", "clientVersion"}, "fr"},
        {"leave without a language", std::nullopt,
         [](const ExtendedGuildNode& g) { GuildAnalytics::SendLeaveGuildEvent(g); }, "leaveClub",
         {"clubID", "clubName", "clubType", "clientVersion"}, nullptr},
        {"share a gift", "de", [](const ExtendedGuildNode& g) { GuildAnalytics::SendShareGuildGiftEvent(g); },
         "shareClubGift", {"clubID", "clubName", "clubType", "clubLanguage", "clientVersion"}, "de"},
        {"accept an application", "",
         [](const ExtendedGuildNode& g) { GuildAnalytics::SendAcceptGuildApplicationEvent(g, "u-2"); },
         "acceptClubApplication", {"clubID", "clubName", "clubType", "clubLanguage", "friendID", "clientVersion"},
         "any"},
        {"kick a player", "fr", [](const ExtendedGuildNode& g) { GuildAnalytics::SendRemoveGuildUserEvent(g, "u-3"); },
         "kickPlayer", {"clubID", "clubName", "friendID", "clientVersion"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.sent.clear();
        c.send(Guild(c.language));
        const Sent& sent = Only();
        EXPECT_EQ(sent.name, c.event);
        EXPECT_EQ(sent.Keys(), c.keys);
        EXPECT_EQ(Text(sent, "clubID"), "g-1");
        EXPECT_EQ(Text(sent, "clubName"), "Wolves");
        // The kickPlayer event has no clubType, so its value is compared only where the key
        // exists. Whether the key should be there was settled by the key list above.
        if (sent.Find("clubType") != nullptr) {
            EXPECT_EQ(Text(sent, "clubType"), "Apply");
        }
        if (c.clubLanguage != nullptr) {
            EXPECT_EQ(Text(sent, "clubLanguage"), c.clubLanguage);
        }
    }
    // The table checks names and key order. The sends from here on check values that belong to a
    // single event.
    recorder.sent.clear();
    GuildAnalytics::SendJoinGuildEvent(Guild("en"));
    EXPECT_EQ(Text(Only(), "viaInvite"), "False") << "a join is never counted as through an invite";
    recorder.sent.clear();
    GuildAnalytics::SendUpdateGuildEvent(Guild("en"));
    ASSERT_NE(Only().Find("clubLogo"), nullptr);
    // The logo is the guild's avatar id, sent as a number and not as text.
    EXPECT_EQ(Only().Find("clubLogo")->AsInt(), 7);
    recorder.sent.clear();
    GuildAnalytics::SendRemoveGuildUserEvent(Guild("en"), "u-3");
    EXPECT_EQ(Text(Only(), "friendID"), "u-3");
}

TEST_F(FeatureAnalytics, CreatingAGuildReportsWhatItCost) {
    ItemDescription coins;
    coins.id = 10031;
    coins.name = "Items/Coins";
    // The cost refers to the item by its address, so coins is declared first and is still alive
    // when the event is sent.
    const std::vector<ResourceCostDescription> costs = {ResourceCostDescription(&coins, 500)};
    GuildAnalytics::SendCreateGuildEvent(Guild("en"), costs);
    const Sent& sent = Only();
    EXPECT_EQ(sent.name, "createClub");
    const Keys keys = sent.Keys();
    // The comparison below takes the first five keys through iterators, which would run past the
    // end of a shorter list, so the test stops here if there are fewer.
    ASSERT_GE(keys.size(), 5u);
    // Only the leading keys are held to an order. What follows them is left open, apart from
    // productsSpent, which must be present at some place.
    EXPECT_EQ(Keys(keys.begin(), keys.begin() + 5), (Keys{"clubID", "clubName", "clubType", "clubLanguage", "clubLogo"}));
    EXPECT_NE(sent.Find("productsSpent"), nullptr) << "the cost is listed as spent";
}

}  // namespace
}  // namespace feature_analytics_test
}  // namespace brenmoor
