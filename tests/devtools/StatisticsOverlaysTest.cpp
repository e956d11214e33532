// The overlays' figures over scripted frames, the labels' rewrites and the rows that switch
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/MetaDescriptions.h"
#include "devtools/DebugMenu.h"
#include "devtools/StatisticsOverlays.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace statistics_overlays_test {

// Registers the overlay templates for each test. The overlays themselves are made only when a test
// calls Overlays, so a test can also look at the state before any exists.
class StatisticsOverlaysTest : public engine::testing::EngineTest {
protected:
    StatisticsOverlaysTest() { statistics_overlays::RegisterTemplates(); }
    ~StatisticsOverlaysTest() override {
        // These members are static and outlive a test. Left alone, the next test would start with
        // the labels switched on and with pointers to objects of an engine that is gone.
        ToggleSkuIdLabelDebugEntry::isOn = false;
        ToggleSkuIdLabelDebugEntry::sharedLabelTemplate.clear();
        ToggleSkuIdLabelDebugEntry::spawnedLabels.clear();
    }
    engine::GameObject* Overlays() { return engine::Templates::Get().Instantiate(statistics_overlays::PREFAB); }
    // Gathers the seven texts in a fixed order, so one comparison covers the whole overlay; the
    // expected lists below must keep that order.
    static std::vector<std::string> Texts(const FramerateStatistics& overlay) {
        return {overlay.fpsAverage->text,     overlay.fpsAverageLastFrames->text,   overlay.fpsMedian->text,
                overlay.fpsP95->text,         overlay.frozenFramesPercentage->text, overlay.inputLatencyMedian->text,
                overlay.inputLatencyP95->text};
    }
};

TEST_F(StatisticsOverlaysTest, TheFrameRateOverlayShowsTheTelemetrysFiguresOfTheFramesRun) {
    engine::GameObject* root = Overlays();
    auto* overlay = root->GetComponentInChildren<FramerateStatistics>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject().activeSelf()) << "hidden from its creation";
    EXPECT_EQ(FramerateStatistics::instance, overlay);

    GamePerformanceAnalytics::Clocks clocks;
    // Fixed clocks keep the figures independent of the machine. Frame times come only from the
    // steps given to the engine.
    clocks.targetFrameRate = [] { return 60; };
    clocks.connectionType = [] { return ConnectionType::Wifi; };
    clocks.stopwatchMilliseconds = [] { return 0.0; };
    GamePerformanceAnalytics telemetry(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, clocks);
    telemetry.enabled(true);
    overlay->gamePerformanceAnalytics = &telemetry;
    // With no slice closed yet, the averages, medians and percentiles read "n/a", while the
    // last-frames rate and the frozen share already show zero.
    overlay->Refresh();
    EXPECT_EQ(Texts(*overlay),
              (std::vector<std::string>{"FPS average: n/a", "FPS last frames: 0.0", "FPS median: n/a", "FPS 95%: n/a",
                                        "Frozen frames: 0.0%", "Input latency median: n/a", "Input latency 95%: n/a"}));

    // Three seconds at 60 a second close the first slice; then one frozen frame of 0.8 s and
    // 59 more frames: the last 60 frames took 0.8 + 59/60 s.
    const auto run = [&](int frames, float seconds) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(seconds);
            telemetry.Update();
        }
    };
    run(180, 1.0f / 60.0f);
    run(1, 0.8f);
    run(59, 1.0f / 60.0f);
    // The last 60 frames took 0.8 + 0.983 = 1.783 s, and 60 / 1.783 gives 33.6. One frozen frame
    // in 240 is 0.42%, shown as 0.4%. The same 1.783 s are too short to close a second slice, so
    // the average, median and 95% figures still come from the first one and stay at 60.0.
    overlay->Refresh();
    EXPECT_EQ(Texts(*overlay), (std::vector<std::string>{"FPS average: 60.0", "FPS last frames: 33.6",
                                                         "FPS median: 60.0", "FPS 95%: 60.0", "Frozen frames: 0.4%",
                                                         "Input latency median: n/a", "Input latency 95%: n/a"}));
}

TEST_F(StatisticsOverlaysTest, TheBandwidthOverlayShowsTheLastSecondsBitsAndTheTotals) {
    auto* overlay = Overlays()->GetComponentInChildren<BandwidthStatistics>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    // sent and received are running totals, not amounts per frame; the overlay works out the
    // difference itself. Equal totals in two frames mean that nothing was transferred.
    struct Frame {
        float seconds;
        std::int64_t sent, received;
        const char *down, *up;
    };
    // The window keeps about the last second: a pair leaves once the rest covers over 1 s.
    for (const Frame& f : {Frame{0.5f, 1000, 2000, "Down: 32.00 kbit/s", "Up: 16.00 kbit/s"},
                           Frame{0.5f, 2000, 4000, "Down: 32.00 kbit/s", "Up: 16.00 kbit/s"},
                           Frame{0.5f, 2000, 4000, "Down: 21.33 kbit/s", "Up: 10.67 kbit/s"},
                           Frame{0.5f, 2000, 4000, "Down: 10.67 kbit/s", "Up: 5.33 kbit/s"}}) {
        // Traced for the downstream: frame two has 4000 bytes over 1 s, 32 kbit/s. Frame three
        // adds 0.5 s without traffic; without the first pair exactly 1 s would remain, which is
        // not over 1 s, so it stays and 32000 bits / 1.5 s gives 21.33. In frame four the first
        // pair leaves, and 16000 bits / 1.5 s gives 10.67.
        overlay->Sample(f.seconds, f.sent, f.received);
        overlay->Refresh();
        EXPECT_EQ(overlay->bandwithDownstreamPerSec->text, f.down);
        EXPECT_EQ(overlay->bandwithUpstreamPerSec->text, f.up);
    }
    // The totals do not shrink with the window: all 4000 and 2000 bytes count, at 1000 bytes to
    // the kB.
    EXPECT_EQ(overlay->bandwithDownstream->text, "Down total: 4.00 kB");
    EXPECT_EQ(overlay->bandwithUpstream->text, "Up total: 2.00 kB");
}

TEST_F(StatisticsOverlaysTest, OnlyTheFrameRateOverlayIsShownAgainAndOnlyWhileItExists) {
    EXPECT_FALSE(FramerateStatistics::IsActive());
    FramerateStatistics::ToggleActive();  // none: nothing happens
    engine::GameObject* root = Overlays();
    for (const char* name : {"NetworkStatistics", "BandwidthStatistics", "DebugSnakeText", "BattlePassDebug"})
        EXPECT_FALSE(root->transform().Find(name)->gameObject().activeSelf()) << name;

    engine::Templates::Get().Register("Test/StatisticsRows",
                                      [](engine::GameObject& column) { AddStatisticsDebugRows(column); });
    engine::GameObject* rows = engine::Templates::Get().Instantiate("Test/StatisticsRows");
    auto* show = rows->GetComponentInChildren<ToggleFramerateStatisticsDebugEntry>();
    ASSERT_NE(show, nullptr);
    show->OnClick();
    EXPECT_TRUE(FramerateStatistics::IsActive());
    show->OnClick();
    EXPECT_FALSE(FramerateStatistics::IsActive());
    // The overlay is shown again before its root is destroyed, so IsActive turning false below
    // comes from the destruction and not from a click.
    show->OnClick();
    engine::Destroy(root);
    // The checks wait for a frame so that the destruction is complete; the static instance must be
    // null by then.
    engine.Step(0.016f);
    EXPECT_FALSE(FramerateStatistics::IsActive());
    EXPECT_EQ(FramerateStatistics::instance, nullptr);
    // A click with no overlay left must do nothing, as the static call at the start of the test
    // did.
    show->OnClick();
}

TEST_F(StatisticsOverlaysTest, TheDateTimeLabelRewritesOnlyAfterMoreThanASecondEitherWay) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* label = object->AddComponent<GameDateTimeLabel>();
    label->time = object->AddComponent<engine::Text>();
    const DateTime start(2026, 3, 7, 21, 5, 9, DateTimeKind::Utc);
    struct Step {
        double secondsFromStart;
        const char* shown;
    };
    // Each time is compared with the one last written, not the one last passed in. 1.5 is 1.5 s
    // from the written 0.0 and rewrites, though only 0.5 s after the call before it. 0.6 is 0.9 s
    // from 1.5 and keeps the text; 0.4 is 1.1 s back and rewrites. The fraction is cut off: 9 +
    // 1.5 s shows as 10.
    for (const Step& step :
         {Step{0.0, "07/03/2026 21:05:09"}, Step{1.0, "07/03/2026 21:05:09"}, Step{1.5, "07/03/2026 21:05:10"},
          Step{0.6, "07/03/2026 21:05:10"}, Step{0.4, "07/03/2026 21:05:09"}}) {
        // A tick is 100 ns, so one second is 1e7 ticks.
        label->Show(DateTime(start.ticks + static_cast<std::int64_t>(step.secondsFromStart * 1e7), DateTimeKind::Utc));
        EXPECT_EQ(label->time->text, step.shown) << step.secondsFromStart;
    }
}

TEST_F(StatisticsOverlaysTest, ProductIdLabelsFollowTheToggleAndTheirOwnDestruction) {
    engine::Templates::Get().Register("Test/StatisticsRows",
                                      [](engine::GameObject& column) { AddStatisticsDebugRows(column); });
    engine::GameObject* rows = engine::Templates::Get().Instantiate("Test/StatisticsRows");
    auto* entry = rows->GetComponentInChildren<ToggleSkuIdLabelDebugEntry>();
    ASSERT_NE(entry, nullptr);
    entry->toggle->SetIsOn(false);  // off with none spawned
    EXPECT_TRUE(ToggleSkuIdLabelDebugEntry::spawnedLabels.empty());

    engine::GameObject* shopEntry = engine::GameObject::Create("ShopEntry");
    IapDescription iap;
    iap.skuId = "com.example.gems_small";
    iap.name = "GemsSmall";
    // While the toggle is off the call is dropped and not saved up: switching on later does not
    // bring this label.
    ToggleSkuIdLabelDebugEntry::CreateLabel(&iap, &shopEntry->transform());
    EXPECT_TRUE(ToggleSkuIdLabelDebugEntry::spawnedLabels.empty()) << "only while on";

    entry->toggle->SetIsOn(true);
    // A purchasable that is not an IapDescription has no product id to show and gets no label. The
    // three calls below therefore make two labels, and the repeated description is not merged into
    // one.
    PurchasableDescription notInApp;
    ToggleSkuIdLabelDebugEntry::CreateLabel(&notInApp, &shopEntry->transform());
    ToggleSkuIdLabelDebugEntry::CreateLabel(&iap, &shopEntry->transform());
    ToggleSkuIdLabelDebugEntry::CreateLabel(&iap, &shopEntry->transform());
    ASSERT_EQ(ToggleSkuIdLabelDebugEntry::spawnedLabels.size(), 2u);
    engine::GameObject* first = ToggleSkuIdLabelDebugEntry::spawnedLabels.front();
    EXPECT_EQ(first->GetComponentInChildren<engine::Text>()->text, "com.example.gems_small-GemsSmall");
    EXPECT_EQ(&first->transform().parent()->gameObject(), shopEntry);

    // The label is destroyed from outside, as happens when its shop entry goes away. It has to
    // take itself off the static list, or switching off would later reach a dead object.
    engine::Destroy(first);
    engine.Step(0.016f);
    EXPECT_EQ(ToggleSkuIdLabelDebugEntry::spawnedLabels.size(), 1u) << "a destroyed label leaves the list";
    engine::GameObject* second = ToggleSkuIdLabelDebugEntry::spawnedLabels.front();
    // A weak reference can still be asked after the object is gone. It shows that switching off
    // destroys the label and does not merely empty the list.
    engine::WeakRef<engine::GameObject> watched(second);
    entry->toggle->SetIsOn(false);
    engine.Step(0.016f);
    EXPECT_TRUE(ToggleSkuIdLabelDebugEntry::spawnedLabels.empty());
    EXPECT_EQ(watched.Get(), nullptr);
    EXPECT_FALSE(ToggleSkuIdLabelDebugEntry::isOn);
}

TEST_F(StatisticsOverlaysTest, CopyingTheUserIdAgainRestartsTheFeedbackFromTheStart) {
    engine::Templates::Get().Register("Test/StatisticsRows",
                                      [](engine::GameObject& column) { AddStatisticsDebugRows(column); });
    auto* label = engine::Templates::Get().Instantiate("Test/StatisticsRows")->GetComponentInChildren<UserIdLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->userIdText->text, "User ID: ");
    engine::GameObject& feedback = label->copyFeedbackText->gameObject();
    EXPECT_FALSE(feedback.activeSelf());

    label->CopyUserId();
    // Holding the shared pointer keeps the first tween readable after the label has replaced it
    // with the second.
    std::shared_ptr<engine::Tween> first = label->feedbackAnimationSequence;
    ASSERT_NE(first, nullptr);
    // Ten steps of 0.02 s bring the feedback 0.2 s in, so the second copy interrupts one that is
    // still running.
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_TRUE(feedback.activeSelf());
    label->CopyUserId();
    EXPECT_FALSE(first->IsActive()) << "the running feedback is killed";
    EXPECT_FALSE(first->IsComplete()) << "without completing";
    ASSERT_NE(label->feedbackAnimationSequence, first);
    engine.Step(0.02f);
    EXPECT_TRUE(feedback.activeSelf());
    EXPECT_NE(feedback.transform().localScale(), glm::vec3(1.0f)) << "punching from the start";
    // The feedback ends 3 s after the punch.
    for (int i = 0; i < 200; ++i) engine.Step(0.02f);
    EXPECT_FALSE(feedback.activeSelf());
}

}  // namespace statistics_overlays_test
}  // namespace brenmoor
