/*
 * Drives the two connection banners, the sample window they read and the round-trip indicator
 * through simulated frames, with fakes in place of a network. The fixture holds one channel and
 * one set of figures; a test sets these, steps the engine, then looks at what is shown. The
 * banners built by hand are also updated by hand, and only after an engine step has let them
 * start. Time comes from the step lengths passed in, so seconds of silence cost no real waiting.
 * Preferences live in a temporary directory that is attached for the length of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "data/descriptions/ConnectionIssuesDescription.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/connection/ConnectionIndicators.h"
#include "menus/settings/SettingsMenu.h"
#include "net/realtime/IRealTimeService.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

// Run overwrites age on each frame, so a test sets online by hand but steers age through the
// packets argument.
class FakeChannel : public IConnectionStatus {
public:
    float GetElapsedTimeSinceLastMessageReceived() const override { return age; }
    bool isReallyOnline() const override { return online; }
    float age = 0.0f;
    bool online = true;
};

// Listeners are dropped and get handle 0, so no connect or disconnect callback fires through this
// fake. The round-trip value is the one thing a test can change.
class FakeService : public IRealTimeService {
public:
    engine::HandlerId AddConnectedListener(std::function<void()>) override { return 0; }
    void RemoveConnectedListener(engine::HandlerId) override {}
    engine::HandlerId AddDisconnectedListener(std::function<void()>) override { return 0; }
    void RemoveDisconnectedListener(engine::HandlerId) override {}
    engine::HandlerId AddDestroyedListener(std::function<void(IRealTimeService*)>) override { return 0; }
    void RemoveDestroyedListener(engine::HandlerId) override {}
    bool keepAliveExtended() const override { return false; }
    void keepAliveExtended(bool) override {}
    std::optional<float> rtt() const override { return value; }
    void StartSendKeepAliveMessages() override {}
    void StopSendKeepAliveMessages() override {}
    void Disconnect() override {}
    void Destroy() override {}
    // Empty stands for no measurement yet, which is different from a round trip of 0.
    std::optional<float> value;
};

class ConnectionIndicatorsTest : public engine::testing::EngineTest {
protected:
    ConnectionIndicatorsTest() {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the path, so the destructor has to clear it for the next one.
        dir = std::filesystem::temp_directory_path() / ("connind_" + std::to_string(::getpid()));
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
    }
    ~ConnectionIndicatorsTest() override {
        // The members are destroyed after this body, so Prefs must let go of the store here or it
        // would keep a dangling pointer.
        Prefs::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    // The description is the default-constructed one of the fixture, so the thresholds the tests
    // cross are its defaults.
    template <typename T>
    T* Banner() {
        auto* object = engine::GameObject::Create("Banner");
        auto* banner = object->AddComponent<T>();
        banner->description = &issues;
        banner->content = engine::GameObject::Create("Content", &object->transform());
        return banner;
    }
    // Runs `seconds` of frames at 20 packets a second, each frame updating the banners.
    void Run(float seconds, ConnectionWarning* weak, ConnectionLostWarning* lost, bool packets) {
        const float dt = 0.05f;
        for (float t = 0.0f; t < seconds; t += dt) {
            engine.Step(dt);
            // Silence adds up across calls: 4 s followed by 6.5 s without packets leaves the age
            // at about 10.5 s. One frame with packets puts it back to 0.
            channel.age = packets ? 0.0f : channel.age + dt;
            if (weak != nullptr) weak->DoUpdate(&channel, &figures);
            if (lost != nullptr) lost->DoUpdate(&channel);
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    ConnectionIssuesDescription issues;
    FakeChannel channel;
    RttSampleWindow figures;
};

// Packets keep arriving here, so age stays 0 and the round trip alone can raise the banner. The
// figures are not cleared between the cases: the 250 samples are added after the 350 ones.
TEST_F(ConnectionIndicatorsTest, WeakBannerFollowsTheRoundTripMedianAtMostEveryThreeSeconds) {
    struct Case {
        float rtt;
        bool shown;
    };
    for (const Case c : {Case{350.0f, true}, Case{250.0f, false}}) {
        SCOPED_TRACE(c.rtt);
        auto* weak = Banner<ConnectionWarning>();
        engine.Step(0.01f);
        EXPECT_FALSE(weak->isShown());
        for (int i = 0; i < 20; ++i) figures.AddSample(c.rtt);
        // Slightly more than three seconds, so that rounding in the summed frame times cannot end
        // the run before the next evaluation.
        Run(3.1f, weak, nullptr, true);
        EXPECT_EQ(weak->isShown(), c.shown);
    }
}

// The loss of each 5 s window, counted from the client's lost packets, is what the weak
// banner reads: 40 of the 100 packets expected shows it, 10 does not.
TEST_F(ConnectionIndicatorsTest, PacketsLostInAWindowShowTheWeakBannerFromThirtyPercent) {
    EXPECT_FALSE(figures.lastPacketLostPercentage().has_value());
    // The counter passed in is a running total and 7 is its starting point. At 17 the window has
    // lost 17 - 7 = 10 packets, and 10 of the 100 expected in 5 s at 20 a second gives 10 %.
    figures.ResetPacketLoss(7);
    figures.UpdatePacketLoss(12, 4.9f);
    EXPECT_FALSE(figures.lastPacketLostPercentage().has_value()) << "the window is not full yet";
    figures.UpdatePacketLoss(17, 0.1f);
    ASSERT_TRUE(figures.lastPacketLostPercentage().has_value());
    EXPECT_FLOAT_EQ(*figures.lastPacketLostPercentage(), 10.0f);
    struct Case {
        int lost;
        bool shown;
    };
    for (const Case c : {Case{40, true}, Case{10, false}}) {
        SCOPED_TRACE(c.lost);
        auto* weak = Banner<ConnectionWarning>();
        engine.Step(0.01f);
        // Starts a new window from zero, so the loss of the previous case is not subtracted from
        // this one.
        figures.ResetPacketLoss(0);
        figures.UpdatePacketLoss(c.lost, RttSampleWindow::PACKET_LOST_WINDOW);
        Run(3.1f, weak, nullptr, true);
        EXPECT_EQ(weak->isShown(), c.shown);
    }
}

TEST_F(ConnectionIndicatorsTest, SilenceSwitchesFromTheWeakToTheLostBanner) {
    auto* weak = Banner<ConnectionWarning>();
    auto* lost = Banner<ConnectionLostWarning>();
    engine.Step(0.01f);
    // A healthy stretch first, long enough to pass one three-second evaluation without a banner.
    Run(3.5f, weak, lost, true);
    EXPECT_FALSE(weak->isShown());
    Run(4.0f, weak, lost, false);  // 4 s of silence: weak
    EXPECT_TRUE(weak->isShown());
    EXPECT_FALSE(lost->isShown());
    Run(6.5f, weak, lost, false);  // past 10 s: lost
    EXPECT_TRUE(lost->isShown());
    EXPECT_FALSE(weak->isShown());
    // Packets again: the lost banner hides at once.
    Run(0.05f, weak, lost, true);
    EXPECT_FALSE(lost->isShown());
}

TEST_F(ConnectionIndicatorsTest, OfflineMatchesNeverShowABanner) {
    auto* weak = Banner<ConnectionWarning>();
    auto* lost = Banner<ConnectionLostWarning>();
    engine.Step(0.01f);
    // The weak banner is handed both the figures and the channel, the lost banner only the
    // channel, so both have to say offline. The 12 s of silence would otherwise be past the 10 s
    // limit.
    figures.offline = true;
    channel.online = false;
    Run(12.0f, weak, lost, false);
    EXPECT_FALSE(weak->isShown());
    EXPECT_FALSE(lost->isShown());
}

// The colour belongs to the highest threshold not above the value, whatever the order of the
// table. Of two equal thresholds the later one wins, so 300 gives the darker red. A value below
// them all, such as -5, takes the first row as listed, here the one for 100.
TEST_F(ConnectionIndicatorsTest, RoundTripColourByThresholds) {
    RTTIndicatorDescription table;
    table.thresholds = {{100, {255, 255, 0, 255}}, {0, {0, 255, 0, 255}}, {250, {255, 0, 0, 255}},
                        {250, {128, 0, 0, 255}}};
    struct Case {
        float rtt;
        Color32 color;
    };
    for (const Case c : {Case{-5.0f, {255, 255, 0, 255}}, Case{50.0f, {0, 255, 0, 255}},
                         Case{120.0f, {255, 255, 0, 255}}, Case{300.0f, {128, 0, 0, 255}}}) {
        SCOPED_TRACE(c.rtt);
        EXPECT_EQ(RTTIndicator::ColorFor(table, c.rtt), c.color);
    }
    // An empty table: neutral white.
    EXPECT_EQ(RTTIndicator::ColorFor(RTTIndicatorDescription{}, 80.0f), (Color32{255, 255, 255, 255}));
}

TEST_F(ConnectionIndicatorsTest, IndicatorShowsTheRoundTripAndTints) {
    RTTIndicatorDescription table;
    table.thresholds = {{0, {0, 255, 0, 255}}, {200, {255, 0, 0, 255}}};
    auto* object = engine::GameObject::Create("Rtt");
    auto* indicator = object->AddComponent<RTTIndicator>();
    indicator->description = &table;
    indicator->indicator = object->AddComponent<engine::Image>();
    indicator->value = engine::GameObject::Create("Value", &object->transform())->AddComponent<engine::Text>();
    FakeService service;
    indicator->Initialize(&service);
    // A frame without a measurement leaves the text empty instead of writing a 0.
    engine.Step(0.02f);
    EXPECT_EQ(indicator->value->text, "");
    service.value = 212.6f;
    engine.Step(0.02f);
    // 212.6 is rounded, not cut off, and lies above the 200 threshold, so the tint is red with its
    // bytes scaled to 0..1.
    EXPECT_EQ(indicator->value->text, "213");
    EXPECT_EQ(indicator->indicator->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(ConnectionIndicatorsTest, SwitchingTheSettingHidesEveryInMatchIndicator) {
    EXPECT_TRUE(RttIndicatorInGame::isDisplayable());
    auto* a = engine::GameObject::Create("A")->AddComponent<RttIndicatorInGame>();
    auto* b = engine::GameObject::Create("B")->AddComponent<RttIndicatorInGame>();
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<RttIndicatorDisplayToggle>();
    EXPECT_TRUE(toggle->isOn());
    toggle->OnClick();
    // The fallback passed is true, so a false answer proves that the click really stored the
    // value.
    EXPECT_FALSE(Prefs::Is(PrefName::DisplayRttIndicator, true));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Both objects are inactive by now, so switching back on has to reach inactive indicators too.
    toggle->OnClick();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
}

}  // namespace

// A banner is drawn on the frame it is made, before it first starts: both are made hidden.
TEST_F(ConnectionIndicatorsTest, BothBannersAreHiddenFromTheFrameTheyAreMade) {
    RegisterConnectionIndicatorTemplates();
    auto* canvas = engine::GameObject::Create("Canvas");
    ConnectionWarning* weak = ConnectionWarning::Create(&canvas->transform());
    ConnectionLostWarning* lost = ConnectionLostWarning::Create(&canvas->transform());
    ASSERT_NE(weak, nullptr);
    ASSERT_NE(lost, nullptr);
    // No engine step has run since Create, so this sees the state the banners are made in, not one
    // set when they start.
    EXPECT_FALSE(weak->isShown());
    EXPECT_FALSE(lost->isShown());
}
