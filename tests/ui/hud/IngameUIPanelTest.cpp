// The HUD layer of name badges and kill emotes: a badge per other snake from the pool made with
// the panel, bubbles only over visible killers of other snakes, and the hidden-names switch
// taking effect at the next revive.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/saves/Prefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/hud/IIngameUIMatch.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/match/BadgeTemplates.h"
#include "ui/match/EmoteBubble.h"
#include "ui/match/SnakeNameBadge.h"

namespace brenmoor {
namespace {

// Stands in for the match with plain public events and fields, so a test can raise an event or
// swap the local snake directly. No snake is local until localId leaves -1, and views must be set
// before GetSnake is called.
class PanelMatch final : public IIngameUIMatch {
public:
    engine::Event<SnakeView*>& SnakeViewCreatedEvent() override { return created; }
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override { return destroyed; }
    engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override { return killed; }
    engine::Event<>& ReviveEvent() override { return revive; }
    SnakeView* localPlayerSnake() const override { return local; }
    int localPlayerSnakeId() const override { return localId; }
    SnakeView* GetSnake(int id) const override { return views->GetSnakeView(id); }
    engine::Camera* playerCamera() const override { return camera; }
    engine::Camera* uiCamera() const override { return nullptr; }
    const CelebrationManager* celebrationManager() const override { return nullptr; }

    engine::Event<SnakeView*> created;
    engine::Event<SnakeView*> destroyed;
    engine::Event<int, int, std::uint32_t, SnakeDeathType> killed;
    engine::Event<> revive;
    SnakeView* local = nullptr;
    int localId = -1;
    const ISnakeViews* views = nullptr;
    engine::Camera* camera = nullptr;
};

class IngameUIPanelTest : public engine::testing::EngineTest, public testing::SnakeViews {
protected:
    // The badge templates are registered before the panel is added because the panel fills its
    // pool as it is made. The player name is set before any snake is spawned, and the badges show
    // it later.
    IngameUIPanelTest() {
        RegisterBadgeTemplates();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->screenSizeOverride = {16, 16};
        engine::GameObject* panelObject = engine::GameObject::Create("IngameUIPanel", &canvasObject->transform());
        engine::RectOf(*panelObject).StretchToParent();
        panel = panelObject->AddComponent<IngameUIPanel>();
        canvas->Layout();
        match.camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        match.views = &table;
        player.name = "Ann";
        player.userId = "u1";
    }
    // A local snake is entered in the match before the created event goes out, so the panel can
    // already tell it from the others while handling the event.
    SnakeView* Spawn(std::uint8_t id, bool local = false) {
        SnakeView* view = Add(id, {0.0f, 0.0f, 8.0f});
        if (local) {
            match.local = view;
            match.localId = id;
        }
        match.created(view);
        return view;
    }
    std::size_t IdleBadges() const { return panel->snakeNameBadgePool()->IdleCount(); }

    PanelMatch match;
    IngameUIPanel* panel = nullptr;
};

// The pool holds 49 badges before Initialize. Three snakes appear but the local one takes none, so
// 47 stay idle; one leaving snake brings that to 48. The remaining badge moves up to index 0.
TEST_F(IngameUIPanelTest, OtherSnakesTakePooledBadgesAndGiveThemBack) {
    EXPECT_EQ(IdleBadges(), 49u);
    panel->Initialize(&match);
    SnakeView* local = Spawn(1, true);
    SnakeView* other = Spawn(2);
    SnakeView* third = Spawn(3);
    ASSERT_EQ(panel->activeSnakeNameBadges().size(), 2u);
    EXPECT_EQ(panel->activeSnakeNameBadges()[0]->snake(), other);
    EXPECT_EQ(panel->activeSnakeNameBadges()[1]->snake(), third);
    EXPECT_EQ(IdleBadges(), 47u);

    // The local snake's going touches no badge; a view without a badge is ignored.
    match.destroyed(local);
    // This view is added to the table without a created event, so it has no badge to give back.
    match.destroyed(Add(4, {}, true, false));
    EXPECT_EQ(panel->activeSnakeNameBadges().size(), 2u);

    match.destroyed(other);
    ASSERT_EQ(panel->activeSnakeNameBadges().size(), 1u);
    EXPECT_EQ(panel->activeSnakeNameBadges()[0]->snake(), third);
    EXPECT_EQ(IdleBadges(), 48u);
}

// Changing visibility alone does not touch the badge; it takes an engine step for the content to
// follow. Only the second flag differs between the two calls, and it decides whether the content
// shows.
TEST_F(IngameUIPanelTest, BadgesFollowTheirSnakesAfterTheFrame) {
    panel->Initialize(&match);
    SnakeView* other = Spawn(2);
    SnakeNameBadge* badge = panel->activeSnakeNameBadges().at(0);
    other->UpdateVisibility(true, true);
    engine.Step(0.02f);
    EXPECT_TRUE(badge->content->gameObject().activeSelf());
    other->UpdateVisibility(true, false);
    engine.Step(0.02f);
    EXPECT_FALSE(badge->content->gameObject().activeSelf());

    panel->SetVisibility(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    panel->SetVisibility(true);
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

// Ids 2 to 51 make 50 snakes, one more than the pool holds, so the last badge is made on demand
// and must behave like the pooled ones.
TEST_F(IngameUIPanelTest, BadgesWaitHiddenUntilTheirHeadIsSeenEvenPastThePool) {
    panel->Initialize(&match);
    // 49 pooled badges, then one made because the pool ran dry.
    for (std::uint8_t id = 2; id < 52; ++id) Spawn(id);
    const auto& badges = panel->activeSnakeNameBadges();
    ASSERT_EQ(badges.size(), 50u);
    EXPECT_EQ(IdleBadges(), 0u);
    engine.Step(0.02f);
    for (const SnakeNameBadge* badge : badges) {
        // The badge object itself stays active while hidden; only its content is switched off.
        EXPECT_TRUE(badge->gameObject().activeSelf());
        EXPECT_FALSE(badge->content->gameObject().activeSelf());
    }
    SnakeView* last = badges.back()->snake();
    last->UpdateVisibility(true, true);
    engine.Step(0.02f);
    // Checked through the whole hierarchy, because the badge made outside the pool must also hang
    // under active parents to be seen.
    EXPECT_TRUE(badges.back()->content->gameObject().activeInHierarchy());
    EXPECT_FALSE(badges.front()->content->gameObject().activeSelf());
}

// The killed event carries the victim first and the killer second. A bubble needs a killer that
// exists, differs from the victim and is visible at the moment of the kill.
TEST_F(IngameUIPanelTest, OnlyAVisibleKillerOfAnotherSnakeGetsABubble) {
    panel->Initialize(&match);
    SnakeView* killer = Spawn(2);
    Spawn(3);
    // Collects the bubbles afresh on each call, so the same check works before and after a kill.
    auto bubbles = [this] {
        std::vector<EmoteBubble*> shown;
        for (EmoteBubble* b : panel->gameObject().GetComponentsInChildren<EmoteBubble>(false))
            if (b->isShowing()) shown.push_back(b);
        return shown;
    };
    killer->UpdateVisibility(true, true);
    match.killed(2, 2, 10u, SnakeDeathType::BodyCollision);  // its own fault
    match.killed(3, 9, 10u, SnakeDeathType::BodyCollision);  // no such killer
    killer->UpdateVisibility(true, false);
    match.killed(3, 2, 10u, SnakeDeathType::BodyCollision);  // off screen
    EXPECT_TRUE(bubbles().empty());

    killer->UpdateVisibility(true, true);
    match.killed(3, 2, 10u, SnakeDeathType::HeadCollision);
    ASSERT_EQ(bubbles().size(), 1u);
    EmoteBubble* bubble = bubbles()[0];
    EXPECT_EQ(bubble->snake(), killer);
    EXPECT_EQ(panel->emoteBubblePool()->IdleCount(), 0u);

    // The loop is capped at 200 steps of 0.05, ten seconds of game time, so a bubble that did not
    // end would fail the next check instead of hanging the test.
    for (int i = 0; i < 200 && bubble->isShowing(); ++i) engine.Step(0.05f);
    EXPECT_FALSE(bubble->isShowing());
    EXPECT_EQ(panel->emoteBubblePool()->IdleCount(), 1u);
    EXPECT_FALSE(bubble->gameObject().activeSelf());

    // The returned bubble serves the next kill.
    match.killed(3, 2, 10u, SnakeDeathType::HeadCollision);
    // The pool is empty again and the same bubble object is showing, so it was reused and not
    // replaced by a new one.
    EXPECT_EQ(panel->emoteBubblePool()->IdleCount(), 0u);
    EXPECT_TRUE(bubble->isShowing());
}

// Adds a preference store for tests that change settings. The base constructor has already made
// the panel by the time the store is attached, so settings are written before Initialize.
class IngameUIPanelPrefsTest : public IngameUIPanelTest {
protected:
    IngameUIPanelPrefsTest() {
        dir = std::filesystem::temp_directory_path() / ("hud_panel_prefs_" + std::to_string(::getpid()));
        // Clears anything an earlier process with the same id left behind, so the store opens
        // empty.
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
    }
    ~IngameUIPanelPrefsTest() override {
        // Detached first because the store is freed after this body ends, and Prefs must not keep
        // pointing at it.
        Prefs::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
};

// Changing the setting in mid-life has no effect on its own, not even after a step: the panel
// keeps the value it holds until the revive event, then rewrites the badges that already exist.
TEST_F(IngameUIPanelPrefsTest, HiddenNamesRefreshExistingBadgesAtTheNextRevive) {
    ControlsPrefs::SetHideOtherPlayerNames(false);
    panel->Initialize(&match);
    Spawn(2);
    SnakeNameBadge* badge = panel->activeSnakeNameBadges().at(0);
    EXPECT_EQ(badge->nameText->text, "Ann");

    ControlsPrefs::SetHideOtherPlayerNames(true);
    engine.Step(0.02f);
    EXPECT_EQ(badge->nameText->text, "Ann");
    EXPECT_FALSE(panel->isHideOtherPlayerNames());

    match.revive();
    EXPECT_EQ(badge->nameText->text, "");
    EXPECT_TRUE(panel->isHideOtherPlayerNames());
}

// The match outlives the panel here. If a subscription remained, the final spawn would call into a
// destroyed panel, so the counts must drop to zero first.
TEST_F(IngameUIPanelTest, APanelGoneBeforeTheMatchLeavesNoListener) {
    panel->Initialize(&match);
    engine::DestroyImmediate(&panel->gameObject());
    EXPECT_EQ(match.created.Count(), 0u);
    EXPECT_EQ(match.killed.Count(), 0u);
    EXPECT_EQ(match.revive.Count(), 0u);
    Spawn(2);
}

}  // namespace
}  // namespace brenmoor
