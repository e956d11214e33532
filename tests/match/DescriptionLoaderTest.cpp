// The description loader's queue and its per-frame budget, on a scripted clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MatchFixture.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemReferences.h"
#include "data/nodes/SocialNode.h"
#include "match/DescriptionLoader.h"

namespace brenmoor {
namespace {

// Drives the loader's queue one engine frame at a time and checks which ids are handled, in what
// order and in which frame. Callbacks wait on single ids, while a preloaded profile waits on its
// whole set of distinct ids and is announced once the last of them is handled. Time comes from a
// counter that the callbacks push forward, so the per-frame budget is exact and does not depend on
// the machine. Several tests step at least twice, because ids queued before a frame may not be
// handled until the next one.
class DescriptionLoaderTest : public MatchEngineTest {
protected:
    DescriptionLoaderTest() {
        loader = std::make_unique<DescriptionLoader>();
        // The loader reads the fixture's counter through this, so time stands still unless a test
        // advances it.
        loader->SetClockForTesting([this] { return now; });
    }
    ~DescriptionLoaderTest() override { loader.reset(); }

    static std::unique_ptr<SocialNode> Profile(const std::string& userId, std::vector<int> ids) {
        auto node = std::make_unique<SocialNode>();
        node->userId = userId;
        node->playerProfile = std::make_unique<PlayerProfileItemNode>();
        auto& p = *node->playerProfile;
        // Short lists are padded with their last id, so {30} fills all eight fields with 30. An
        // empty list gives eight zeros.
        ids.resize(8, ids.empty() ? 0 : ids.back());
        p.avatarId = ids[0];
        p.deathEffectId = ids[1];
        p.deathPelletId = ids[2];
        p.flagId = ids[3];
        p.killEmoteId = ids[4];
        p.skinId = ids[5];
        p.speedupEffectId = ids[6];
        p.eggId = ids[7];
        return node;
    }

    // Milliseconds, the same unit as the loader's budget.
    double now = 0.0;
    std::unique_ptr<DescriptionLoader> loader;
};

TEST_F(DescriptionLoaderTest, BudgetOfTenMillisecondsWithFourMillisecondCallbacksHandlesThreeIdsAFrame) {
    loader->loadingMaxMillisecondsPerFrame = 10.0f;
    std::vector<int> handled;
    for (int id = 1; id <= 7; ++id)
        loader->AddDescriptionToLoad(id, [&](int i) {
            handled.push_back(i);
            // Each callback costs 4 ms against a budget of 10. The third id starts at 8 ms, still
            // within the budget, and ends at 12, so the pass stops after three.
            now += 4.0;
        });
    std::vector<std::size_t> perFrame;
    // Three frames are enough for seven ids at three a frame; the others leave room for the frame
    // in which the wait has not yet resumed.
    for (int frame = 0; frame < 5; ++frame) {
        const std::size_t before = handled.size();
        engine.Step(0.016f);
        perFrame.push_back(handled.size() - before);
    }
    // The frame the ids were queued in sees nothing (the wait resumes from the next frame).
    std::vector<std::size_t> counts(perFrame.begin(), perFrame.end());
    std::size_t total = 0;
    std::vector<std::size_t> nonZero;
    for (auto c : counts) {
        total += c;
        // Idle frames are dropped, so the check does not depend on which frame the loader starts
        // in.
        if (c != 0) nonZero.push_back(c);
    }
    EXPECT_EQ(total, 7u);
    EXPECT_EQ(nonZero, (std::vector<std::size_t>{3, 3, 1}));
    EXPECT_EQ(handled, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(loader->IsLoadingDescriptions());
}

TEST_F(DescriptionLoaderTest, ASlowCallbackStillLetsOneIdThroughEachFrame) {
    loader->loadingMaxMillisecondsPerFrame = 10.0f;
    int handled = 0;
    for (int id = 1; id <= 3; ++id)
        loader->AddDescriptionToLoad(id, [&](int) {
            ++handled;
            // One callback uses five times the budget. If the time were checked before the first
            // id of a pass as strictly as after it, the queue could stall.
            now += 50.0;
        });
    engine.Step(0.016f);
    engine.Step(0.016f);
    const int afterTwo = handled;
    engine.Step(0.016f);
    EXPECT_GE(afterTwo, 1);
    // The number handled in the first two frames depends on when the loader starts. From then on
    // it is exactly one id a frame.
    EXPECT_EQ(handled, afterTwo + 1);
}

TEST_F(DescriptionLoaderTest, SharedIdsAreHandledOnceAndEachProfileAnnouncesOnce) {
    // Profiles a and b share id 5, which also has a callback of its own below, and the third
    // profile repeats one id in all eight fields. Each of these must count once.
    auto a = Profile("a", {5, 6, 7, 8, 9, 10, 11, 12});
    auto b = Profile("b", {5, 20, 21, 22, 23, 24, 25, 26});
    auto same = Profile("c", {30, 30, 30, 30, 30, 30, 30, 30});
    std::vector<std::string> announced;
    auto sub = loader->DescriptionsLoadedEvent.Subscribe([&](SocialNode* node) { announced.push_back(*node->userId); });
    int fives = 0;
    loader->AddDescriptionToLoad(5, [&](int) { ++fives; });
    SocialNode* nodes[] = {a.get(), b.get(), same.get()};
    loader->PreloadDescriptions(nodes);
    for (int i = 0; i < 5; ++i) engine.Step(0.016f);
    EXPECT_EQ(fives, 1);
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "a"), 1);
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "b"), 1);
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "c"), 1);
}

TEST_F(DescriptionLoaderTest, AProfileWithOneDistinctIdAnnouncesAfterThatId) {
    auto same = Profile("c", {30});
    // The ids are gathered into a set, so eight equal fields leave one id to wait for. Counting
    // fields instead would leave the profile waiting for seven more.
    EXPECT_EQ(DescriptionLoader::CollectIds(*same), (std::set<int>{30}));
    int announced = 0;
    auto sub = loader->DescriptionsLoadedEvent.Subscribe([&](SocialNode*) { ++announced; });
    loader->PreloadDescriptions(same.get());
    EXPECT_TRUE(loader->IsLoadingDescriptions());
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(announced, 1);
}

TEST_F(DescriptionLoaderTest, SkinIdsAreCollectedAndUnsetBotDescriptionsSkipped) {
    auto node = Profile("s", {1});
    node->snakeSkin = std::make_unique<SnakeSkinItemNode>();
    node->snakeSkin->headColorId = 40;
    node->snakeSkin->tailColorId = 41;
    // The segment list is optional and must be created before anything can be added to it.
    node->snakeSkin->segments.emplace();
    auto segment = std::make_unique<SnakeSkinSegmentNode>();
    segment->colorId = 42;
    segment->segmentId = 43;
    node->snakeSkin->segments->push_back(std::move(segment));
    // The eight profile fields all hold 1, and the skin adds its head, tail, segment colour and
    // segment type.
    EXPECT_EQ(DescriptionLoader::CollectIds(*node), (std::set<int>{1, 40, 41, 42, 43}));

    AvatarDescription avatar;
    avatar.id = 70;
    FlagDescription unset;
    unset.id = -1;
    ItemDescription head, segmentType;
    head.id = 71;
    segmentType.id = 72;
    PredefinedSnakeSkinDescription skin;
    skin.id = 73;
    skin.headColor = &head;
    // A null segment type has to be passed over.
    skin.segmentTypes = {&segmentType, nullptr};
    CustomSnakeSettings bot;
    bot.avatar = &avatar;
    bot.flag = &unset;
    bot.predefinedSkin = &skin;
    // The flag's id of -1 is left out, while the predefined skin adds its own id 73 as well as
    // those of its head colour and segment type.
    EXPECT_EQ(DescriptionLoader::CollectIds(bot), (std::set<int>{70, 71, 72, 73}));

    std::vector<CustomSnakeSettings> bots{bot};
    loader->PreloadBotDescriptions(bots);
    EXPECT_TRUE(loader->IsLoadingDescriptions());
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_FALSE(loader->IsLoadingDescriptions());
}

TEST_F(DescriptionLoaderTest, AfterDestroyNothingMoreIsHandled) {
    int handled = 0;
    loader->AddDescriptionToLoad(1, [&](int) { ++handled; });
    loader->Destroy();
    EXPECT_FALSE(loader->isRunning());
    // Destroy stops the loader but does not empty the queue, so the id is still there and simply
    // never handled.
    EXPECT_TRUE(loader->HasDescriptions());
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(handled, 0);
}

TEST_F(DescriptionLoaderTest, CallbacksMayQueueMoreIdsWithinTheSamePass) {
    std::vector<int> handled;
    loader->AddDescriptionToLoad(1, [&](int i) {
        handled.push_back(i);
        // The queue grows while it is being worked through, so the loader cannot hold on to
        // references or iterators that such a change would invalidate.
        loader->AddDescriptionToLoad(2, [&](int j) { handled.push_back(j); });
    });
    engine.Step(0.016f);
    engine.Step(0.016f);
    // The clock does not move in this test, so the budget does not cut the pass short between the
    // two ids.
    EXPECT_EQ(handled, (std::vector<int>{1, 2}));
}

TEST_F(DescriptionLoaderTest, WaitersOfOneIdRunInTheOrderAddedAndAnnouncementsMayQueueProfiles) {
    auto a = Profile("a", {5});
    auto b = Profile("b", {5, 6});
    auto c = Profile("c", {6, 7});
    std::vector<std::string> log;
    auto sub = loader->DescriptionsLoadedEvent.Subscribe([&](SocialNode* node) {
        log.push_back("announce " + *node->userId);
        // Queued from inside an announcement: it may take the place the announced one left.
        if (*node->userId == "a") loader->PreloadDescriptions(c.get());
    });
    loader->AddDescriptionToLoad(5, [&](int) { log.push_back("first"); });
    loader->PreloadDescriptions(a.get());
    loader->AddDescriptionToLoad(5, [&](int) { log.push_back("second"); });
    loader->PreloadDescriptions(b.get());
    for (int i = 0; i < 3; ++i) engine.Step(0.016f);
    // Id 5 runs its waiters in the order added: the first callback, a, then the second callback.
    // Profile b also waits for 6, so it is announced when 6 is handled, and c, queued during a's
    // announcement, follows after 7.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "announce a", "second", "announce b", "announce c"}));
    EXPECT_FALSE(loader->IsLoadingDescriptions());
}

}  // namespace
}  // namespace brenmoor
