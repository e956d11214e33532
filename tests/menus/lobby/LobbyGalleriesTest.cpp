/*
 * Drives the lobby's rotating galleries, the objectives card and the invite menu by stepping the
 * engine in half-second frames. The fixture replaces the engine's random source with a scripted
 * one, so a test queues its draws first and then activates a bucket or steps a frame, which is
 * when the bucket takes them to order its cards. Buckets hang under an object whose rotation
 * component picks them up on the first frame and moves from card to card and gallery to gallery.
 * The random source, the menu services and the platform runtime are shared process state, so they
 * are put back or reset around the tests that touch them.
 */
#include "menus/lobby/LobbyGalleries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/platform/PlatformRuntime.h"
#include "menus/match/MatchMenuServices.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

class LobbyGalleriesTest : public engine::testing::EngineTest {
protected:
    // SetSource returns the source it replaces. It has to be restored before the fixture goes,
    // because the scripted source is a member and the engine would be left with a pointer to a
    // destroyed object.
    LobbyGalleriesTest() { previous = engine::Random::SetSource(&random); }
    ~LobbyGalleriesTest() override {
        engine::Random::SetSource(previous);
        MatchMenuServices::Get() = {};
    }
    void Frame(float dt = 0.5f) { engine.Step(dt); }

    // A bucket with one card per priority, named by its child order.
    LobbyHintBucket* MakeBucket(engine::GameObject* parent, const std::vector<int>& priorities) {
        auto* object = engine::GameObject::Create("Hints", &parent->transform());
        // Inactive from the start, so that nothing is drawn or ordered until the test has queued
        // its random values and activates the bucket or lets the rotation do it.
        object->SetActive(false);
        for (std::size_t i = 0; i < priorities.size(); ++i) {
            auto* card = engine::GameObject::Create("hint" + std::to_string(i), &object->transform());
            card->AddComponent<LobbyHint>()->priority = priorities[i];
        }
        return object->AddComponent<LobbyHintBucket>();
    }
    static std::vector<std::string> Names(const LobbyHintBucket& bucket) {
        std::vector<std::string> names;
        for (engine::GameObject* object : bucket.bucket()) names.push_back(object->name());
        return names;
    }
    // Joins the names of the active cards. With one card showing it equals that card's name, two
    // showing at once would give "hint0hint1", and none gives an empty string, so one comparison
    // checks both which card shows and that no other does.
    static std::string Shown(const LobbyHintBucket& bucket) {
        std::string shown;
        for (engine::GameObject* object : bucket.bucket())
            if (object->activeSelf()) shown += object->name();
        return shown;
    }

    engine::ScriptedRandomSource random;
    engine::IRandomSource* previous = nullptr;
};

// Higher priority comes first, and within one priority the lower draw comes first. With priorities
// 5, 1, 5 and draws 0.9, 0.1, 0.2, the two fives are compared by 0.2 against 0.9, giving hint2
// then hint0. The card of priority 1 stays last although its draw of 0.1 is the lowest.
TEST_F(LobbyGalleriesTest, HintsAreOrderedByPriorityAndShuffledWithinOne) {
    struct Case {
        std::vector<int> priorities;
        std::vector<float> draws;  // one per card, in child order
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {{5, 1, 5}, {0.9f, 0.1f, 0.2f}, {"hint2", "hint0", "hint1"}},
        {{5, 1, 5}, {0.1f, 0.1f, 0.2f}, {"hint0", "hint2", "hint1"}},
        {{1, 3, 2, 3}, {0.5f, 0.7f, 0.5f, 0.6f}, {"hint3", "hint1", "hint2", "hint0"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        auto* root = engine::GameObject::Create("Root");
        LobbyHintBucket* bucket = MakeBucket(root, c.priorities);
        // The draws must be queued before the activation below, which consumes one for each card.
        // The empty case queues none and still has to activate without a card.
        for (float draw : c.draws) random.PushValue(draw);
        bucket->SetActive(true);
        EXPECT_EQ(Names(*bucket), c.order);
        EXPECT_EQ(bucket->HasItems(), !c.order.empty());
        engine::DestroyImmediate(root);
    }
}

TEST_F(LobbyGalleriesTest, TheBucketShowsOneCardAtATimeThenReportsTheLast) {
    auto* root = engine::GameObject::Create("Root");
    LobbyHintBucket* bucket = MakeBucket(root, {2, 1});
    // Equal draws leave the order to the priorities alone: 2 before 1.
    random.PushValues({0.5f, 0.5f});
    bucket->SetActive(true);
    std::vector<std::string> events;
    auto newItem = bucket->NewItemShownEvent().Subscribe([&] { events.push_back("new"); });
    auto last = bucket->LastItemShownEvent().Subscribe([&] { events.push_back("last"); });
    bucket->ShowFirstItem();
    EXPECT_EQ(Shown(*bucket), "hint0");
    // Each step hides the card before it. The step past the final card shows nothing and raises
    // the last event instead of another new one.
    bucket->ShowNextItem();
    EXPECT_EQ(Shown(*bucket), "hint1");
    bucket->ShowNextItem();
    EXPECT_EQ(Shown(*bucket), "");
    EXPECT_EQ(events, (std::vector<std::string>{"new", "new", "last"}));
}

// A card stays for 5 s, which is ten frames of 0.5 s. Nine frames after the first card it must
// still show, and the tenth brings the second.
TEST_F(LobbyGalleriesTest, TheRotationShowsEachItemForItsDelayAndWrapsAround) {
    auto* root = engine::GameObject::Create("Lobby");
    auto* objectives = root->AddComponent<LobbyObjectives>();
    MakeBucket(root, {1, 1});
    MakeBucket(root, {});  // no items: left out
    random.PushValues({0.1f, 0.9f});
    Frame();  // Start: the first gallery shows its first card
    ASSERT_EQ(objectives->galleries().size(), 1u);
    auto* bucket = dynamic_cast<LobbyHintBucket*>(objectives->currentGallery());
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(Shown(*bucket), "hint0");
    for (int i = 0; i < 9; ++i) Frame();  // 4.5 s after the card appeared
    EXPECT_EQ(Shown(*bucket), "hint0");
    Frame();
    EXPECT_EQ(Shown(*bucket), "hint1");
    // Queued ahead of the wrap, since showing the gallery again draws anew for both cards. The
    // same pair of values gives the same order, so hint0 leads once more.
    random.PushValues({0.1f, 0.9f});  // reshuffled when shown again
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Shown(*bucket), "hint0") << "after the last card the gallery starts again";
    EXPECT_TRUE(bucket->gameObject().activeSelf());
}

TEST_F(LobbyGalleriesTest, WithoutGalleriesTheRotationStops) {
    auto* root = engine::GameObject::Create("Lobby");
    auto* objectives = root->AddComponent<LobbyObjectives>();
    // The bucket exists but has no cards, so the rotation ends its first frame with no gallery and
    // switches itself off.
    MakeBucket(root, {});
    Frame();
    EXPECT_FALSE(objectives->enabled());
    EXPECT_EQ(objectives->currentGallery(), nullptr);
}

TEST_F(LobbyGalleriesTest, TheObjectivesCardIsForPlayersWithoutStatistics) {
    auto* root = engine::GameObject::Create("Lobby");
    auto* entry = root->AddComponent<ObjectivesEntry>();
    EXPECT_TRUE(entry->HasItems()) << "no local user, no statistics: a new player";
    std::vector<std::string> events;
    auto newItem = entry->NewItemShownEvent().Subscribe([&] { events.push_back("new"); });
    auto last = entry->LastItemShownEvent().Subscribe([&] { events.push_back("last"); });
    // The card is a gallery of a single item: the first call reports it as new and the next call
    // already reports the end.
    entry->ShowFirstItem();
    entry->ShowNextItem();
    EXPECT_EQ(events, (std::vector<std::string>{"new", "last"}));
}

TEST_F(LobbyGalleriesTest, InvitationsGoThroughThePlatformComposers) {
    engine::PlatformRuntime::Reset();
    auto* root = engine::GameObject::Create("Invite");
    auto* menu = root->AddComponent<InviteMenu>();
    menu->InviteViaShare();
    menu->InviteViaEmail();
    menu->InviteViaTextMessage();
    const auto& started = engine::PlatformRuntime::Get().startedActivities();
    // Three invitations but two activities: the share and the text message start one each, in that
    // order, while the email goes out as a mailto link and is checked through the opened links.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].extras.at("android.intent.extra.TEXT"), "InviteMenuShareBody");
    EXPECT_EQ(started[0].extras.at("android.intent.extra.SUBJECT"), "InviteMenuShareSubject");
    EXPECT_EQ(started[1].extras.at("android.intent.extra.TEXT"), "InviteMenuTextMessageBody");
    EXPECT_EQ(engine::PlatformRuntime::Get().openedLinks().back(),
              "mailto:?subject=InviteMenuEmailSubject&body=InviteMenuEmailBody");
    engine::PlatformRuntime::Reset();
}

}  // namespace

namespace {

TEST_F(LobbyGalleriesTest, AWaitingScreenRotatesItsObjectivesCard) {
    auto* root = engine::GameObject::Create("Lobby");
    LobbyObjectives* objectives = AddLobbyGalleries(*root);
    Frame();
    ASSERT_EQ(objectives->galleries().size(), 1u) << "the empty hint bucket is left out";
    auto* card = dynamic_cast<ObjectivesEntry*>(objectives->currentGallery());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject().activeSelf());
    // Ten frames make 5 s, the time a hint card is given in the rotation test above, so the
    // rotation has had its chance to move on.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(objectives->currentGallery(), card) << "a single gallery follows itself";
    EXPECT_TRUE(card->gameObject().activeSelf());
}

}  // namespace
