/*
 * Checks the loader that requests a skin's prefab, segments and gradients at once in its
 * constructor and can be polled until they are finished. The tests complete or fail individual
 * addresses in a scripted store, then look at request counts, at the fallbacks for missing parts
 * and at the releases after disposal. Finished and successful are separate answers throughout: a
 * loader with a failed part still becomes ready.
 */
#include <gtest/gtest.h>

#include "data/items/CosmeticDescriptions.h"
#include "presentation/preload/SnakeSkinLiteLoader.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/ScriptedContentStore.h"

namespace brenmoor {
namespace {

class SnakeSkinLiteLoaderTest : public engine::testing::EngineTest {
protected:
    SnakeSkinLiteLoaderTest() {
        Segment(s1, 1, "Segments/S1");
        Segment(s2, 2, "Segments/S2");
        Segment(s3, 3, "Segments/S3");
        Color(c1, 11, "Gradients/C1");
        Color(c2, 12, "Gradients/C2");
        skin.prefabReference = "Skins/A";
        skin.genericSegmentDescription = &s2;
        skin.tailSegmentDescription = &s3;
        // One segment three times over, so that a loader which did not merge repeats would ask for
        // its prefab three times.
        skin.segmentDescriptions = {&s1, &s1, &s1};
        skin.colors = {&c1, &c2};
    }
    static void Segment(SnakeSegmentDescription& segment, int id, const char* reference) {
        segment.id = id;
        segment.segmentPrefabReference = reference;
    }
    static void Color(SnakeSkinColorDescription& color, int id, const char* reference) {
        color.id = id;
        color.gradientReference = reference;
    }
    // Turns a null template into a readable "(none)", so a failed lookup shows up as a mismatch
    // instead of a crash. The static string keeps the returned reference valid.
    static const std::string& AddressOf(const ObjectTemplate* t) {
        static const std::string none = "(none)";
        return t != nullptr ? t->address() : none;
    }

    test::ScriptedContentStore store;
    // The last one is never given an id or a reference and appears in no skin; it stands for a
    // segment the loader was not asked to load.
    SnakeSegmentDescription s1, s2, s3, unrequested;
    SnakeSkinColorDescription c1, c2;
    SnakeSkinItemDescription skin;
};

TEST_F(SnakeSkinLiteLoaderTest, RepeatedPartsAreRequestedOnceInOrder) {
    std::vector<std::string> order;
    // Set before the loader is built, because the requests go out from its constructor.
    store.onLoad = [&](const std::string& address) { order.push_back(address); };
    SnakeSkinLiteLoader loader(&skin, &c1);
    EXPECT_EQ(store.requests["Segments/S1"], 1);
    EXPECT_EQ(store.requests["Gradients/C1"], 1);
    // The skin lists c2 among its colours, but only the colour handed to the constructor is
    // loaded.
    EXPECT_EQ(store.requests.count("Gradients/C2"), 0u);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Skins/A", "Gradients/C1", "Segments/S1", "Segments/S2", "Segments/S3"}));
    EXPECT_TRUE(loader.keepWaiting());
    EXPECT_FALSE(loader.isReady());
    store.CompleteAll();
    EXPECT_TRUE(loader.isReady());
    EXPECT_FALSE(loader.hasError());
    EXPECT_EQ(AddressOf(loader.snakeSkin()), "Skins/A");
}

TEST_F(SnakeSkinLiteLoaderTest, SegmentAndColourFallbacks) {
    // The generic segment is also in the pattern: they share one record.
    SnakeSkinLiteLoader loader(&skin, nullptr, {&s2, &s1}, {nullptr, &c2});
    EXPECT_EQ(store.requests["Segments/S2"], 1);
    // Three records for four mentions: s2 as pattern and generic segment, s1 from the pattern and
    // s3 as tail.
    EXPECT_EQ(loader.segmentOperations.size(), 3u);
    EXPECT_EQ(loader.colorOperations.size(), 1u);  // no main colour, none for the first segment
    // The load was already requested; marking it before CompleteAll is enough to make it finish as
    // a failure.
    store.failing.insert("Segments/S1");
    store.CompleteAll();
    EXPECT_EQ(AddressOf(loader.GetSegmentPrefab(&s2, false)), "Segments/S2");
    EXPECT_EQ(AddressOf(loader.GetSegmentPrefab(&unrequested, false)), "Segments/S2");
    // The flag picks the fallback: true leads to the tail segment, false to the generic one.
    EXPECT_EQ(AddressOf(loader.GetSegmentPrefab(&unrequested, true)), "Segments/S3");
    EXPECT_EQ(AddressOf(loader.GetSegmentPrefab(nullptr, true)), "Segments/S3");
    // A requested segment that did not load falls back too, rather than leaving a hole.
    EXPECT_EQ(AddressOf(loader.GetSegmentPrefab(&s1, false)), "Segments/S2");
    EXPECT_EQ(loader.GetColorGradient(nullptr), nullptr);
    EXPECT_EQ(loader.GetColorGradient(&c1), nullptr);  // never requested
    EXPECT_NE(loader.GetColorGradient(&c2), nullptr);
    // Ready means that no load is running any more, so the failed S1 shows only in hasError.
    EXPECT_TRUE(loader.isReady());
    EXPECT_TRUE(loader.hasError());
}

TEST_F(SnakeSkinLiteLoaderTest, OneFailedGradientIsAnErrorOfAReadyLoader) {
    store.failing.insert("Gradients/C1");
    SnakeSkinLiteLoader loader(&skin, &c1);
    store.CompleteAll();
    EXPECT_TRUE(loader.isReady());
    EXPECT_TRUE(loader.hasError());
    EXPECT_EQ(loader.GetColorGradient(&c1), nullptr);
}

TEST_F(SnakeSkinLiteLoaderTest, DisposalReleasesFinishedLoadsNowAndRunningOnesAsTheyComplete) {
    {
        SnakeSkinLiteLoader loader(&skin, &c1);
        store.Complete("Skins/A");
        store.Complete("Segments/S1");
        loader.Dispose();
        EXPECT_EQ(store.releases["Skins/A"], 1);
        EXPECT_EQ(store.releases["Segments/S1"], 1);
        // This load is still running and its handle cannot be given back yet, so no release has
        // been recorded for the address.
        EXPECT_EQ(store.releases.count("Gradients/C1"), 0u);
        loader.Dispose();  // once only
    }
    // The loader is gone; its running loads are still released when they finish.
    store.CompleteAll();
    // The loader was disposed twice and then destroyed at the end of the block; a handle released
    // more than once would push the releases above the acquisitions.
    EXPECT_EQ(store.TotalReleases(), store.TotalAcquisitions());
    EXPECT_EQ(store.LiveCount(), 0u);
}

}  // namespace
}  // namespace brenmoor
