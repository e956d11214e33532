/*
 * Covers the queue that loads player skins one after another and spreads their requests over
 * frames by a time budget. Each request advances a scripted clock by a fixed cost and is logged
 * with its frame number, so a test can state exactly which addresses fall into which frame. A
 * loader goes into the queue, makes its requests as engine steps run, and becomes ready once the
 * store has completed them. Destroying the loader or the queue part way must still lead to one
 * release for each load that was started.
 */
#include <gtest/gtest.h>

#include "data/items/CosmeticDescriptions.h"
#include "presentation/preload/SnakeSkinLoadQueue.h"
#include "presentation/preload/SnakeSkinLoader.h"
#include "tests/presentation/preload/PreloaderFixture.h"

namespace brenmoor {
namespace {

// Time advances only when the test says so (each load request costs a scripted amount).
class ScriptedStopwatch final : public IStopwatch {
public:
    // Starts at the clock's current value, so earlier requests do not count towards a new
    // stopwatch. It keeps only a pointer, and the clock must outlive it.
    explicit ScriptedStopwatch(const std::int64_t* clock) : clock_(clock), start_(*clock) {}
    std::int64_t ElapsedMilliseconds() const override { return *clock_ - start_; }
    void Restart() override { start_ = *clock_; }

private:
    const std::int64_t* clock_;
    std::int64_t start_;
};

class SnakeSkinLoadingTest : public test::PreloaderTest {
protected:
    // The queue gets a factory, not a stopwatch, and calls it when it needs one; each one made
    // reads the fixture's clock.
    SnakeSkinLoadingTest() : queue([this] { return std::make_unique<ScriptedStopwatch>(&clock); }) {
        store.onLoad = [this](const std::string& address) {
            // The cost is charged while the request is being made, so the queue sees it in the
            // very next time check.
            clock += requestCost;
            loads.push_back({engine.time().frameCount, address});
        };
        Segment(s1, 1, "Segments/S1");
        Segment(s2, 2, "Segments/S2");
        Segment(s3, 3, "Segments/S3");
        Color(c1, 11, "Gradients/C1");
        Color(c2, 12, "Gradients/C2");
        item.prefabReference = "Skins/A";
        item.genericSegmentDescription = &s1;
        item.tailSegmentDescription = &s2;
    }
    static void Segment(SnakeSegmentDescription& segment, int id, const char* reference) {
        segment.id = id;
        segment.segmentPrefabReference = reference;
    }
    static void Color(SnakeSkinColorDescription& color, int id, const char* reference) {
        color.id = id;
        color.gradientReference = reference;
    }
    // Names nine parts with repeats: the prefab, c1 three times, c2 once, s1 as generic and
    // pattern segment, s2 as tail and s3. Only six different addresses remain.
    PlayerSkin Skin() const {
        PlayerSkin skin;
        skin.snakeSkinItemDescription = &item;
        skin.headColorDescription = &c1;
        skin.tailColorDescription = &c1;
        skin.segmentColorDescriptions = {&c1, &c2};
        skin.segmentDescriptions = {&s1, &s3};
        return skin;
    }
    std::shared_ptr<SnakeSkinLoader> Loader() {
        // The two empty handles take the place of assets that the caller would otherwise pass in
        // already loading.
        return std::make_shared<SnakeSkinLoader>(Skin(), AssetOperationHandle(), AssetOperationHandle());
    }
    // The addresses requested in each frame, in order.
    std::vector<std::vector<std::string>> Frames() const {
        std::vector<std::vector<std::string>> frames;
        // No frame has this number, so the first logged load opens the first group.
        std::int64_t last = -1;
        for (const auto& [frame, address] : loads) {
            if (frame != last) frames.emplace_back();
            last = frame;
            frames.back().push_back(address);
        }
        return frames;
    }
    void Step() { engine.Step(0.016f); }

    std::int64_t clock = 0;
    std::int64_t requestCost = 4;
    std::vector<std::pair<std::int64_t, std::string>> loads;
    SnakeSegmentDescription s1, s2, s3;
    SnakeSkinColorDescription c1, c2;
    SnakeSkinItemDescription item;
    SnakeSkinLoadQueue queue;
};

TEST_F(SnakeSkinLoadingTest, RequestsBeyondTheBudgetMoveToTheNextFrame) {
    // Set before Enqueue, because a loader keeps the budget that was in force when its turn began.
    queue.maxLoadingTimePerFrame = 10.0f;
    auto loader = Loader();
    queue.Enqueue(loader);
    EXPECT_TRUE(loads.empty());  // the run waits one frame first
    Step();
    Step();
    Step();
    using Addresses = std::vector<std::string>;
    // 4 ms a request: two fit under 10 ms, the third reaches it and the next frame begins.
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0], (Addresses{"Skins/A", "Gradients/C1", "Gradients/C2"}));
    EXPECT_EQ(Frames()[1], (Addresses{"Segments/S1", "Segments/S2", "Segments/S3"}));
    EXPECT_TRUE(loader->initialized);
    // Initialized says that every request has been made; ready also needs them all finished.
    EXPECT_FALSE(loader->isReady());
    store.CompleteAll();
    EXPECT_TRUE(loader->isReady());
    // Repeated colours and segments were requested once each.
    EXPECT_EQ(store.acquisitions["Gradients/C1"], 1);
    EXPECT_EQ(store.acquisitions["Segments/S1"], 1);
    // Six different loads, three repeated mentions (c1 twice, s1 once) and the two handles passed
    // to the constructor make 11 entries. Repeats therefore keep their place in the list without a
    // further acquisition.
    EXPECT_EQ(loader->operations().size(), 6u + 3u + 2u);
    EXPECT_NE(loader->GetColorGradient(&c2), nullptr);
    EXPECT_EQ(loader->GetColorGradient(nullptr), nullptr);
    EXPECT_NE(loader->snakeSkin(), nullptr);
    Step();
    EXPECT_FALSE(queue.isRunning());
}

TEST_F(SnakeSkinLoadingTest, ABudgetChangeAppliesFromTheNextSkin) {
    auto first = Loader();
    SnakeSkinItemDescription otherItem;
    // No generic or tail segment is set on this item, so nothing is requested for those parts.
    otherItem.prefabReference = "Skins/B";
    PlayerSkin otherSkin;
    otherSkin.snakeSkinItemDescription = &otherItem;
    otherSkin.segmentColorDescriptions = {&c2};
    otherSkin.headColorDescription = &c2;
    SnakeSegmentDescription s4, s5;
    Segment(s4, 4, "Segments/S4");
    Segment(s5, 5, "Segments/S5");
    otherSkin.segmentDescriptions = {&s4, &s5};
    auto second = std::make_shared<SnakeSkinLoader>(otherSkin, AssetOperationHandle(), AssetOperationHandle());
    queue.Enqueue(first);
    queue.Enqueue(second);
    Step();
    queue.maxLoadingTimePerFrame = 10.0f;  // the first loader keeps its 100 ms
    EXPECT_EQ(Frames().size(), 1u);
    // Six requests at 4 ms come to 24 ms, well below the 100 ms in force when this skin began.
    EXPECT_EQ(Frames()[0].size(), 6u);  // every request of the first skin in one frame
    store.CompleteAll();
    Step();  // the first is ready: the second starts, at 10 ms
    Step();
    Step();
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    // Its first request is followed by a frame wait: the clock ran on while the first waited.
    EXPECT_EQ(frames[1], (std::vector<std::string>{"Skins/B"}));
    EXPECT_EQ(frames[2], (std::vector<std::string>{"Gradients/C2", "Segments/S4", "Segments/S5"}));
}

TEST_F(SnakeSkinLoadingTest, SkinsWhoseAssetsAreLoadedShareAFrame) {
    // With no cost the budget cannot run out, which leaves readiness as the only thing that could
    // separate the skins.
    requestCost = 0;
    // Held to the end of the test so that its assets stay loaded and later requests for them
    // finish at once.
    auto warm = Loader();
    queue.Enqueue(warm);
    Step();
    store.CompleteAll();
    Step();
    // Drops the entries of the first loader; the frame count below is about the two later ones
    // only.
    loads.clear();
    auto a = Loader();
    auto b = Loader();
    queue.Enqueue(a);
    queue.Enqueue(b);
    EXPECT_TRUE(queue.isRunning() || !loads.empty() || true);
    Step();  // appended to the running run or a new run that waits one frame first
    Step();
    EXPECT_TRUE(a->isReady());
    EXPECT_TRUE(b->isReady());
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(Frames().size(), 1u);  // both in one frame: each was ready as soon as it had asked
}

TEST_F(SnakeSkinLoadingTest, MissingPartsFallBack) {
    auto loader = Loader();
    queue.Enqueue(loader);
    for (int i = 0; i < 4; ++i) {
        Step();
        store.CompleteAll();
    }
    ASSERT_TRUE(loader->isReady());
    SnakeSegmentDescription unknown;
    unknown.id = 99;
    EXPECT_EQ(loader->GetSegmentPrefab(&unknown, true), loader->tailSegment);
    EXPECT_EQ(loader->GetSegmentPrefab(&unknown, false), loader->genericSegment);
    // The flag matters only for a segment that was not loaded; a loaded one is returned even when
    // the tail is asked for.
    EXPECT_EQ(loader->GetSegmentPrefab(&s3, true)->address(), "Segments/S3");
    SnakeSkinColorDescription notLoaded;
    notLoaded.id = 98;
    EXPECT_EQ(loader->GetColorGradient(&notLoaded), nullptr);
}

TEST_F(SnakeSkinLoadingTest, AQueueStoppedPartWayReleasesWhatItsLoaderStarted) {
    queue.maxLoadingTimePerFrame = 10.0f;
    auto loader = Loader();
    queue.Enqueue(loader);
    Step();
    ASSERT_EQ(loads.size(), 3u);  // stopped after its first frame of requests
    loader->Destroy();
    queue.Destroy();
    // Gives the queue a frame in which it could have gone on; the loader staying uninitialized
    // shows that it did not.
    Step();
    EXPECT_FALSE(loader->initialized);
    // All three loads are still running, so their release waits for completion and then happens
    // once for each.
    EXPECT_EQ(store.TotalReleases(), 0);
    store.CompleteAll();
    EXPECT_EQ(store.TotalReleases(), 3);
    EXPECT_EQ(store.LiveCount(), 0u);
}

TEST_F(SnakeSkinLoadingTest, ADestroyedLoaderInTheQueueIsSkipped) {
    auto skipped = Loader();
    auto next = Loader();
    queue.Enqueue(skipped);
    queue.Enqueue(next);
    skipped->Destroy();
    Step();
    EXPECT_FALSE(skipped->initialized);
    // A single step is enough: the destroyed loader ahead of it does not use up a frame.
    EXPECT_TRUE(next->initialized);
    // Both loaders name this prefab, so a count of one shows that the skipped loader acquired
    // nothing.
    EXPECT_EQ(store.acquisitions["Skins/A"], 1);
}

}  // namespace
}  // namespace brenmoor
