// The labels over other snakes and the kill-emote bubbles: shown only while the head is on
// screen, placed over it, marked and widened for the local player's nemesis; the bubble's time
// runs on while its killer's head is hidden. Also the element that follows a 3D object and the
// player badge's hidden names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/descriptions/CelebrationDescription.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/match/BadgeTemplates.h"
#include "ui/match/EmoteBubble.h"
#include "ui/match/SnakeNameBadge.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/UIFollow.h"

namespace brenmoor {
namespace {

// A 16 x 16 pixel canvas and a camera at the origin looking along +z.
class HudFixture : public engine::testing::EngineTest, public testing::SnakeViews {
protected:
    // Runs before the members of derived fixtures are built. That order matters: their pools are
    // initialized with canvasRect, which has to be set by then, and the badge templates have to be
    // registered before a pool creates anything.
    HudFixture() {
        RegisterBadgeTemplates();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // placed by pixel
        canvas->screenSizeOverride = {16, 16};
        canvasRect = &engine::RectOf(*canvasObject);
        // Laid out at once, so the canvas rectangle has its size before any element is placed on
        // it.
        canvas->Layout();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    // The canvas point under a world position, plus an offset in pixels.
    glm::vec2 CanvasPoint(glm::vec3 world, glm::vec2 offset = glm::vec2(0.0f)) const {
        // Screen points count from a corner while anchored positions count from the canvas center,
        // so half of the 16 pixels is taken off. A point at screen (8, 8) lands on (0, 0).
        return glm::vec2(camera->WorldToScreenPoint(world)) + offset - glm::vec2(8.0f);
    }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(HudFixture, AFollowerSitsOverItsTargetAndGoesWithIt) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({1.0f, 0.5f, 6.0f});
    engine::GameObject* element = engine::GameObject::Create("Element", &canvasRect->transform());
    auto* follow = element->AddComponent<UIFollow>();
    follow->SetTargetTransform(&target->transform(), canvasRect, camera, nullptr, {3.0f, -2.0f});
    engine.Step(0.02f);
    const glm::vec2 placed = engine::RectOf(*element).anchoredPosition;
    const glm::vec2 expected = CanvasPoint({1.0f, 0.5f, 6.0f}, {3.0f, -2.0f});
    EXPECT_NEAR(placed.x, expected.x, 1e-4f);
    EXPECT_NEAR(placed.y, expected.y, 1e-4f);

    // A raw pointer would dangle once the element is gone; the weak reference turns false instead
    // and can be tested.
    engine::WeakRef<engine::GameObject> weak(element);
    engine::DestroyImmediate(target);
    // The follower notices the lost target during this step and removes its own element.
    engine.Step(0.02f);
    EXPECT_FALSE(weak);
}

// Adds two badge owners, a revenge checker and a badge pool to the canvas. The owners supply the
// user ids that are matched against the nemesis id, while the width tests change the name through
// the inherited player.
class NameBadgeTest : public HudFixture {
protected:
    NameBadgeTest() {
        first.userId = "u1";
        first.name = "Ann";
        second.userId = "u2";
        second.name = "Bo";
        player.name = "Ann";
    }
    // Borrows a badge and binds it in one go. The width is already set when this returns, without
    // a late update. The badge still belongs to the pool, and a null checker is allowed.
    SnakeNameBadge* Attach(PlayerModel& owner, SnakeView* snake, const RevengeCelebrationConditionChecker* revenge) {
        SnakeNameBadge* badge = pool.BorrowObject();
        badge->SetSnake(&owner, snake, canvasRect, camera, nullptr, revenge);
        return badge;
    }
    float Width(const SnakeNameBadge* badge) const { return badge->content->sizeDelta.x; }

    PlayerModel first;
    PlayerModel second;
    RevengeCelebrationDescription revengeDescription;
    // Built from revengeDescription, so it has to stay declared after it: members are initialized
    // in declaration order.
    RevengeCelebrationConditionChecker revenge{revengeDescription, nullptr, nullptr, nullptr};
    SnakeNameBadgePool pool{canvasRect};
};

TEST_F(NameBadgeTest, ABadgeShowsAndMovesOnlyWhileTheHeadIsOnScreen) {
    SnakeView* snake = Add(1, {0.0f, 0.0f, 8.0f});
    SnakeNameBadge* badge = Attach(first, snake, &revenge);
    EXPECT_FALSE(badge->follow->enabled());  // moved by its owner after the frame's updates

    snake->UpdateVisibility(true, true);
    // Called by hand, since the disabled follower does not move the badge on its own.
    badge->DoLateUpdate();
    EXPECT_TRUE(badge->content->gameObject().activeSelf());
    const glm::vec2 expected = CanvasPoint({0.0f, 0.0f, 8.0f}, badge->offset);
    EXPECT_NEAR(engine::RectOf(badge->gameObject()).anchoredPosition.x, expected.x, 1e-4f);
    EXPECT_NEAR(engine::RectOf(badge->gameObject()).anchoredPosition.y, expected.y, 1e-4f);

    // Off screen: hidden, and left where it was.
    snake->UpdateVisibility(true, false);
    // The head moves while hidden. The unchanged position below proves that placing is skipped and
    // not merely invisible.
    snake->head()->SetPosition({2.0f, 1.0f, 8.0f});
    badge->DoLateUpdate();
    EXPECT_FALSE(badge->content->gameObject().activeSelf());
    EXPECT_NEAR(engine::RectOf(badge->gameObject()).anchoredPosition.x, expected.x, 1e-4f);

    snake->UpdateVisibility(true, true);
    badge->DoLateUpdate();
    EXPECT_TRUE(badge->content->gameObject().activeSelf());
    // The badge's offset is left out here, so this check holds as long as that offset has no x
    // part.
    EXPECT_NEAR(engine::RectOf(badge->gameObject()).anchoredPosition.x, CanvasPoint({2.0f, 1.0f, 8.0f}).x, 1e-4f);
}

TEST_F(NameBadgeTest, TheNemesisBadgeShowsTheIconAndWidensAndLosesItWhenTheNemesisChanges) {
    SnakeView* a = Add(1, {0.0f, 0.0f, 8.0f});
    SnakeView* b = Add(2, {1.0f, 0.0f, 8.0f});
    SnakeNameBadge* badgeA = Attach(first, a, &revenge);
    SnakeNameBadge* badgeB = Attach(second, b, &revenge);
    const float narrow = Width(badgeA);
    // spacing 4 + flag 24 + 3 characters of 9
    EXPECT_FLOAT_EQ(narrow, 4.0f + 24.0f + 27.0f);

    revenge.nemesisId = "u1";
    badgeA->DoLateUpdate();
    badgeB->DoLateUpdate();
    EXPECT_TRUE(badgeA->nemesisIcon->activeSelf());
    EXPECT_FALSE(badgeB->nemesisIcon->activeSelf());
    // The icon adds its 20 pixels and one more spacing of 4, taking the width from 55 to 79.
    EXPECT_FLOAT_EQ(Width(badgeA), narrow + 4.0f + 20.0f);

    revenge.nemesisId = "u2";
    badgeA->DoLateUpdate();
    badgeB->DoLateUpdate();
    EXPECT_FALSE(badgeA->nemesisIcon->activeSelf());
    // Back to exactly the first width: the extra space is taken away again and does not pile up as
    // the nemesis changes.
    EXPECT_FLOAT_EQ(Width(badgeA), narrow);
    EXPECT_TRUE(badgeB->nemesisIcon->activeSelf());

    // No celebrations (the tutorial): the icon stays hidden.
    SnakeNameBadge* bare = Attach(first, a, nullptr);
    // The id matches this badge's owner, so the missing checker is the sole reason for the icon to
    // stay hidden.
    revenge.nemesisId = "u1";
    bare->DoLateUpdate();
    EXPECT_FALSE(bare->nemesisIcon->activeSelf());
}

TEST_F(NameBadgeTest, ALongNameIsCappedAtTheMaximumWidth) {
    // Uncapped, the width would be 4 + 24 + 30 * 9 = 298 pixels.
    player.name = std::string(30, 'x');
    SnakeNameBadge* badge = Attach(first, Add(1), &revenge);
    EXPECT_FLOAT_EQ(badge->maxWidth, 200.0f);
    EXPECT_FLOAT_EQ(badge->nameCharWidth, 9.0f);
    EXPECT_FLOAT_EQ(Width(badge), 200.0f);
}

TEST_F(NameBadgeTest, TheWidthCountsCharactersNotBytes) {
    struct Case {
        std::string name;
        int characters;
    };
    // Each invalid byte counts as the one replacement character it is drawn as.
    const Case cases[] = {{"Ann", 3}, {"Zo\xC3\xAB", 3}, {"\xE6\x97\xA5\xE6\x9C\xAC", 2}, {"a\xFF\xC3", 3}, {"", 0}};
    for (const Case& c : cases) {
        player.name = c.name;
        SnakeNameBadge* badge = Attach(first, Add(1), &revenge);
        // Three characters give 55 pixels and two give 46. An empty name leaves 28 for the spacing
        // and the flag.
        EXPECT_FLOAT_EQ(Width(badge), 4.0f + 24.0f + 9.0f * static_cast<float>(c.characters)) << c.name;
        // Returning the badge lets the next round borrow it again, so the width must be worked out
        // anew on each binding.
        pool.ReturnObject(badge);
    }
}

TEST_F(NameBadgeTest, TheBadgeNamesThePlayerAndIsClearedWhenReturned) {
    SnakeNameBadge* badge = Attach(first, Add(1), &revenge);
    ASSERT_NE(badge->playerBadge, nullptr);
    EXPECT_TRUE(badge->playerBadge->isInitialized());
    EXPECT_EQ(badge->nameText->text, "Ann");
    pool.ReturnObject(badge);
    EXPECT_FALSE(badge->gameObject().activeSelf());
    EXPECT_FALSE(badge->playerBadge->isInitialized());
    // The pool hands out the returned badge again, which is why returning it has to clear the old
    // player's state.
    EXPECT_EQ(pool.BorrowObject(), badge);
}

TEST_F(NameBadgeTest, APoolOutlivingItsCanvasDestroysOnlyLiveBadges) {
    auto early = std::make_unique<SnakeNameBadgePool>(canvasRect);
    early->Prefill(3);
    // Takes the three prefilled badges with it. canvas and canvasRect dangle from here on, so
    // nothing later in this test may use them.
    engine::DestroyImmediate(&canvasRect->gameObject());
    early.reset();  // must not touch the badges gone with the canvas
    // Getting here without a crash is the whole check.
    SUCCEED();
}

class EmoteBubbleTest : public HudFixture {
protected:
    EmoteBubblePool pool{canvasRect};
};

TEST_F(EmoteBubbleTest, AHiddenKillerHidesTheIconButTheTimeRunsOn) {
    SnakeView* killer = Add(1, {0.0f, 0.0f, 8.0f});
    killer->UpdateVisibility(true, true);
    EmoteBubble* bubble = pool.BorrowObject();
    int finished = 0;
    bubble->FinishedEvent.Add([&finished] { ++finished; });
    // The bubble is active, so its time starts with this call.
    bubble->SetSnake(killer, canvasRect, camera, nullptr);
    ASSERT_TRUE(bubble->startTime().has_value());
    EXPECT_FLOAT_EQ(bubble->duration, 3.0f);
    engine.Step(0.5f);
    EXPECT_TRUE(bubble->emoteImage->activeSelf());

    killer->UpdateVisibility(true, false);
    // Three frames of half a second on top of the first one, which is still below the duration of
    // 3.
    engine.StepFrames(3, 0.5f);  // 2 s
    EXPECT_FALSE(bubble->emoteImage->activeSelf());
    EXPECT_EQ(finished, 0);
    engine.StepFrames(3, 0.5f);  // past 3 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bubble->startTime().has_value());
    // Further frames must not raise the event a second time; the cleared start time marks the
    // bubble as done.
    engine.StepFrames(4, 0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(EmoteBubbleTest, AnInactiveBubbleStartsWhenEnabled) {
    SnakeView* killer = Add(1);
    EmoteBubble* bubble = pool.BorrowObject();
    bubble->gameObject().SetActive(false);
    // Binding an inactive bubble does not start it; the start waits until the object is enabled.
    bubble->SetSnake(killer, canvasRect, camera, nullptr);
    EXPECT_FALSE(bubble->isShowing());
    bubble->gameObject().SetActive(true);
    EXPECT_TRUE(bubble->isShowing());
    pool.ReturnObject(bubble);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
}

class PlayerBadgeTest : public engine::testing::EngineTest {
protected:
    PlayerBadgeTest() {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("badge_prefs_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        // Prefs is reached statically and gets a raw pointer, so it must be detached before the
        // store is destroyed.
        Prefs::Attach(store.get());
        label = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
        badge = engine::GameObject::Create("Badge")->AddComponent<PlayerBadge>();
        other.userId = "other";
        other.name = "Other";
        self.userId = "me";
        self.name = "Me";
        otherEntry.Set(&other);
        selfEntry.Set(&self);
        // Matches the id of self, which makes that entry the local player and exempts it from name
        // hiding.
        PlayerBadge::SetLocalUserIdSource([] { return std::string("me"); });
    }
    // The body runs before the members are destroyed, so Prefs lets go of the store while it still
    // exists. The id source is static as well and is reset for later tests.
    ~PlayerBadgeTest() override {
        PlayerBadge::SetLocalUserIdSource(nullptr);
        Prefs::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    engine::Text* label = nullptr;
    PlayerBadge* badge = nullptr;
    // Declared before the entries that point to them, so both models outlive those entries.
    PlayerModel other;
    PlayerModel self;
    PlayerModelSocialEntry otherEntry;
    PlayerModelSocialEntry selfEntry;
};

TEST_F(PlayerBadgeTest, HiddenNamesHideOtherPlayersOnly) {
    int changed = 0;
    badge->NameChangedEvent.Add([&changed] { ++changed; });
    badge->Initialize(label, &otherEntry, false);
    EXPECT_EQ(label->text, "Other");
    EXPECT_EQ(changed, 1);

    ControlsPrefs::SetHideOtherPlayerNames(true);
    badge->Refresh();
    EXPECT_EQ(label->text, "");
    badge->Initialize(label, &selfEntry, false);
    EXPECT_EQ(label->text, "Me");

    // Clearing unbinds the entry but leaves the label's text alone, and the following Refresh has
    // nothing to write.
    badge->Clear();
    badge->Refresh();  // nothing to show
    EXPECT_EQ(label->text, "Me");
    // Two calls to Initialize and the first Refresh raised the event; the Refresh after Clear did
    // not.
    EXPECT_EQ(changed, 3);
}

}  // namespace
}  // namespace brenmoor
