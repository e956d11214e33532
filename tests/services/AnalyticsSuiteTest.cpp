// The suite's filter, its added parameters and the analytics id, with a platform that records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/RequirementGroup.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsEventSettingsDescription.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/AnalyticsTestSupport.h"

using namespace brenmoor;

namespace {

// The suite takes ownership of its platform, so the test keeps no handle on it. What the platform
// sees goes into vectors that belong to the fixture, and they must outlive the suite that calls
// it.
class RecordingPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string>* sent;
    std::vector<std::string>* started;
    explicit RecordingPlatform(std::vector<std::string>* sent, std::vector<std::string>* started)
        : sent(sent), started(started) {}
    std::string name() const override { return "Recording"; }
    bool isAvailable() const override { return true; }
    std::string sessionId() const override { return "s"; }
    void Start(const std::string& id) override { started->push_back(id); }
    void Stop() override {}
    // The event is turned into text at the moment it arrives, its name followed by its parameters
    // as JSON, as in newPlayer{}. Changes made to the event afterwards can't alter the record.
    void Send(AnalyticsEvent& event) override {
        sent->push_back(std::string(engine::EnumName(event.eventName)) + Json::Serialize(JsonValue(event.eventParams())));
    }
    void SwitchAccount(const std::string&) override {}
    void OnApplicationPause() override {}
    void OnApplicationResume() override {}
};

class Suite : public ::testing::Test {
protected:
    // The body runs after the members are built, so the preferences store is attached and both
    // vectors exist before the suite is made.
    Suite() {
        std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms;
        platforms.push_back(std::make_unique<RecordingPlatform>(&sent, &started));
        suite = std::make_unique<AnalyticsSuite>(std::move(platforms), "1.2.3");
    }
    // The requirements stay at their defaults, so a case built with this turns on name, parameters
    // and the disabled flag alone.
    AnalyticsEventDescription Rule(AnalyticsEventName name, std::vector<AnalyticsEventParameterDescription> params,
                                   bool disabled) {
        AnalyticsEventDescription rule;
        rule.name = name;
        rule.parameters = std::move(params);
        rule.isDisabled = disabled;
        return rule;
    }

    // Member order matters here: members are destroyed in reverse, so the suite goes first, while
    // the vectors its platform writes to and the preferences store are still there.
    brenmoor::testing::ScopedPrefs prefs;
    std::vector<std::string> sent;
    std::vector<std::string> started;
    std::unique_ptr<AnalyticsSuite> suite;
};

// A first start on an empty store makes an id, hands the same id to the platform and sends
// newPlayer. The empty braces show that this event goes out without the clientVersion that
// ordinary events get.
TEST_F(Suite, NewPlayerGoesOnlyOnAFreshIdAndWithoutTheClientVersion) {
    suite->Start();
    const std::string id = suite->analyticsId();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(started, std::vector<std::string>{id});
    EXPECT_EQ(sent, std::vector<std::string>{"newPlayer{}"});
    sent.clear();
    suite->Start();  // the id is stored now
    EXPECT_TRUE(sent.empty());
    // Switching accounts gives a different id but doesn't count as a new player, so nothing is
    // sent.
    suite->SwitchToNewAccount();
    EXPECT_NE(suite->analyticsId(), id);
    EXPECT_TRUE(sent.empty());
}

// One row of the filter test: the rules in the order the suite gets them, and whether the event,
// which has the same parameters in each row, reaches the platform.
struct FilterCase {
    const char* name;
    std::vector<AnalyticsEventDescription> rules;
    bool sent;
};

TEST_F(Suite, TheFirstMatchingDescriptionDecides) {
    using P = AnalyticsEventParameter;
    // The event sent has setMusic true and setSound 7 and no setLanguage. A rule applies when its
    // name and its parameters match, and its disabled flag then decides: setSound "7" matches the
    // integer 7, so that event is stopped, while setMusic "true" doesn't match the boolean's text
    // "True", so that rule is passed over and the event goes out.
    const FilterCase cases[] = {
        {"no match", {Rule(AnalyticsEventName::matchEnd, {}, true)}, true},
        {"first match decides",
         {Rule(AnalyticsEventName::options, {}, false), Rule(AnalyticsEventName::options, {}, true)},
         true},
        {"disabled", {Rule(AnalyticsEventName::options, {}, true), Rule(AnalyticsEventName::options, {}, false)}, false},
        {"empty value matches a missing parameter", {Rule(AnalyticsEventName::options, {{P::setLanguage, ""}}, true)},
         false},
        {"True matches a true boolean", {Rule(AnalyticsEventName::options, {{P::setMusic, "True"}}, true)}, false},
        {"true does not", {Rule(AnalyticsEventName::options, {{P::setMusic, "true"}}, true)}, true},
        {"an integer by its digits", {Rule(AnalyticsEventName::options, {{P::setSound, "7"}}, true)}, false},
        {"xpLevel only at the second check", {Rule(AnalyticsEventName::options, {{P::xpLevel, "4"}}, true)}, false},
    };
    // xpLevel is absent when Send begins and is added by this handler on the way. The last row
    // expects the event to be stopped by a rule on xpLevel "4", which works only if the rules are
    // consulted again after the handlers have run.
    engine::Subscription player = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe(
        [](AnalyticsEvent& event) { event.AddParam(AnalyticsEventParameter::xpLevel, 4); });
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsEventSettingsDescription settings;
        settings.analyticsEvents = c.rules;
        // The suite is given the address of settings that live for one pass of the loop, so each
        // pass must set its own before sending.
        suite->SetContext(nullptr, &settings);
        sent.clear();
        // A new event is needed for each row, because sending writes parameters such as
        // clientVersion into the event itself.
        AnalyticsEvent event(AnalyticsEventName::options);
        event.AddParam(AnalyticsEventParameter::setMusic, true);
        event.AddParam(AnalyticsEventParameter::setSound, 7);
        event.Send();
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
    }
    // The last row's settings ended with the loop, so the suite must let go of their address.
    suite->SetContext(nullptr, nullptr);
}

// The order of the JSON keys gives the order of the steps: kills from the sender, then
// clientVersion from the suite, then serverId from the handler, and after that the platform. The
// deaths parameter is added after Send and appears neither in the record nor in the event's own
// parameters.
TEST_F(Suite, TheClientVersionAndTheSendingHandlersComeBeforeThePlatformsAndLaterParamsAreNotSent) {
    engine::Subscription player = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe(
        [](AnalyticsEvent& event) { event.AddParam(AnalyticsEventParameter::serverId, "u1"); });
    AnalyticsEvent event(AnalyticsEventName::matchEnd);
    event.AddParam(AnalyticsEventParameter::kills, 2);
    event.Send();
    event.AddParam(AnalyticsEventParameter::deaths, 1);
    EXPECT_EQ(sent, std::vector<std::string>{R"(matchEnd{"kills":2,"clientVersion":"1.2.3","serverId":"u1"})"});
    EXPECT_EQ(Json::Serialize(JsonValue(event.eventParams())), R"({"kills":2,"clientVersion":"1.2.3","serverId":"u1"})");
}

TEST_F(Suite, ARequirementIsAskedOnlyWithAContext) {
    // A requirement group no player meets: an Or group without rules.
    AnalyticsEventDescription gated = Rule(AnalyticsEventName::options, {}, false);
    gated.requirements.type = RequirementGroupType::Or;
    AnalyticsEventSettingsDescription settings;
    settings.analyticsEvents = {gated};
    // The first argument is null, so there is no context to ask the requirements against. The rule
    // matches and isn't disabled, so the event goes out although its group could not be met.
    suite->SetContext(nullptr, &settings);
    AnalyticsEvent(AnalyticsEventName::options).Send();
    EXPECT_EQ(sent.size(), 1u) << "no context: the requirements are not asked";
}

TEST(AnalyticsEventParams, IncrementsWrapAt32BitsAndCopiesKeepNulls) {
    AnalyticsEvent a(AnalyticsEventName::matchEnd);
    a.IncrementParam(AnalyticsEventParameter::kills, 2);
    a.IncrementParam(AnalyticsEventParameter::kills, 3);
    EXPECT_EQ(a.GetParam(AnalyticsEventParameter::kills).AsInt(), 5);
    // Adding 1 to INT32_MAX gives INT32_MIN, so an overflowing counter wraps round and neither
    // stops at the limit nor widens.
    a.AddParam(AnalyticsEventParameter::deaths, INT32_MAX);
    a.IncrementParam(AnalyticsEventParameter::deaths, 1);
    EXPECT_EQ(a.GetParam(AnalyticsEventParameter::deaths).AsInt(), INT32_MIN);
    // The new event takes over the parameters of a under another name, so it starts with kills 5
    // and the wrapped deaths.
    AnalyticsEvent b(a, AnalyticsEventName::matchStart);
    // a has no reward. The plain copy still creates the key with a null value, while the
    // null-checked copy of loadTime below adds no key at all.
    b.CopyParamFrom(AnalyticsEventParameter::reward, a);
    EXPECT_TRUE(b.ContainsParam(AnalyticsEventParameter::reward));
    b.CopyNullCheckedParamFrom(AnalyticsEventParameter::loadTime, a);
    EXPECT_FALSE(b.ContainsParam(AnalyticsEventParameter::loadTime));
    // The value in a is added to the one already here, 5 + 5 = 10, and kills keeps its first place
    // in the JSON.
    b.IncrementParamFrom(AnalyticsEventParameter::kills, a);
    EXPECT_EQ(b.GetParam(AnalyticsEventParameter::kills).AsInt(), 10);
    EXPECT_EQ(Json::Serialize(JsonValue(b.eventParams())),
              R"({"kills":10,"deaths":-2147483648,"reward":null})");
}

}  // namespace
