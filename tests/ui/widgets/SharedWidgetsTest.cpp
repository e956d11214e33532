/*
 * Exercises small shared UI components in an engine whose frames the tests step by hand. Most
 * objects are switched off while their components are added and their fields set, then switched
 * on, so that the components wake with everything in place. Some effects are there as soon as the
 * object is shown or a value is set, while others need a frame, and the tests run a frame only
 * where one is needed. Screen size, safe area and opened links are shared by the whole process, so
 * the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/window/Screen.h"
#include "presentation/level/LevelRoot.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/widgets/CanvasSorting.h"
#include "ui/widgets/InputFilters.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SafeAreaRect.h"
#include "ui/widgets/SharedWidgets.h"

namespace brenmoor {
namespace {

using WidgetsTest = engine::testing::EngineTest;

// ---- progress bar ----

struct ProgressFixture {
    // Neither pointer owns its object, so both are unusable once the bar's object has been
    // destroyed.
    ProgressBar* bar = nullptr;
    engine::RectTransform* fill = nullptr;
};

// Builds a bar whose fill is 200 wide when full. The width has to be set before the object is
// switched on, because the bar takes its full width from the fill.
ProgressFixture MakeBar() {
    engine::GameObject* object = engine::GameObject::Create("Bar");
    object->SetActive(false);
    ProgressFixture f;
    f.fill = engine::GameObject::Create("Fill", &object->transform())->AddComponent<engine::RectTransform>();
    f.fill->sizeDelta = {200.0f, 20.0f};
    f.bar = object->AddComponent<ProgressBar>();
    f.bar->progressBar = f.fill;
    object->SetActive(true);
    return f;
}

TEST_F(WidgetsTest, AProgressBarClampsAndSetsAtOnceOrEasesToItsTarget) {
    ProgressFixture f = MakeBar();
    EXPECT_FLOAT_EQ(f.bar->fullWidth(), 200.0f);
    int updates = 0, completions = 0;
    auto sub = f.bar->UpdateEvent.Subscribe([&](float) { ++updates; });
    // 1.5 is clamped to 1. With a duration of 0 the width is set inside the call, and neither the
    // update event nor the completion callback runs.
    f.bar->SetProgress(1.5f, 0.0f, [&] { ++completions; });
    EXPECT_FLOAT_EQ(f.fill->sizeDelta.x, 200.0f);
    EXPECT_FLOAT_EQ(f.fill->sizeDelta.y, 20.0f);
    EXPECT_FLOAT_EQ(f.bar->GetProgress(), 1.0f);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(completions, 0);

    // Clamped to 0, so the bar eases from full to empty within half a second.
    f.bar->SetProgress(-1.0f, 0.5f, [&] { ++completions; });
    // The two frames make 0.3 of the 0.5 seconds, so the bar is on its way but has not arrived,
    // and the callback must still be waiting.
    engine.Step(0.25f);
    engine.Step(0.05f);
    // Ease-out: past halfway after half the time.
    EXPECT_LT(f.bar->GetProgress(), 0.5f);
    EXPECT_GT(f.bar->GetProgress(), 0.0f);
    EXPECT_EQ(completions, 0);
    // Another 0.5 seconds go well past the end. A count of exactly one shows that the extra frames
    // do not repeat the callback.
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_FLOAT_EQ(f.fill->sizeDelta.x, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(updates, 0);
}

TEST_F(WidgetsTest, AProgressBarDestroyedDuringItsTweenRunsNoCallback) {
    ProgressFixture f = MakeBar();
    int completions = 0;
    f.bar->SetProgress(0.5f, 0.5f, [&] { ++completions; });
    engine.Step(0.1f);
    engine::Destroy(&f.bar->gameObject());
    // One second of frames is twice the length of the tween, so a tween that outlived its bar
    // would have finished and been counted.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(completions, 0);
    // A bar without a fill keeps only the fraction.
    ProgressBar loose;
    // This bar has no game object either. It remembers the fraction it was given, but without a
    // fill to measure GetProgress answers 0.
    loose.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(loose.shown(), 0.25f);
    EXPECT_FLOAT_EQ(loose.GetProgress(), 0.0f);
}

// ---- safe area ----

class SafeAreaTest : public WidgetsTest {
protected:
    // Round sizes make the anchors easy to work out: 100 pixels are 0.1 of the width and 0.05 of
    // the height.
    SafeAreaTest() { engine::Screen::SetSize({1000, 2000}); }
    // The screen outlives each test, so the safe area and the size must not leak into the next
    // one.
    ~SafeAreaTest() override {
        engine::Screen::ClearSafeArea();
        engine::Screen::SetSize({640, 360});
    }
    // Builds a rectangle stretched over its whole canvas, with only the given edges following the
    // safe area. The flags are set before the object is switched on, because the anchors are first
    // worked out at that moment.
    SafeAreaRect* Make(bool left, bool right, bool top, bool bottom) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = engine::GameObject::Create("Safe", &canvas->transform());
        object->SetActive(false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        auto* safe = object->AddComponent<SafeAreaRect>();
        safe->left = left;
        safe->right = right;
        safe->top = top;
        safe->bottom = bottom;
        object->SetActive(true);
        return safe;
    }
};

TEST_F(SafeAreaTest, SelectedEdgesFollowTheSafeAreaOfANotchedScreen) {
    struct Row {
        glm::vec4 area;  // x, y, width, height in pixels
        bool left, right, top, bottom;
        glm::vec2 anchorMin, anchorMax;
    };
    // Anchors are pixels divided by the screen size, with y counted from the bottom. In the last
    // row the right edge is (80 + 900) / 1000 = 0.98 and the top is (60 + 1840) / 2000 = 0.95,
    // while the left and bottom edges are not selected and stay at 0.
    const Row rows[] = {
        // The whole screen changes nothing.
        {{0, 0, 1000, 2000}, true, true, true, true, {0.0f, 0.0f}, {1.0f, 1.0f}},
        // A 100-pixel notch at the top.
        {{0, 0, 1000, 1900}, true, true, true, true, {0.0f, 0.0f}, {1.0f, 0.95f}},
        {{0, 0, 1000, 1900}, true, true, false, true, {0.0f, 0.0f}, {1.0f, 1.0f}},
        // A landscape-style cut on the left and a home bar at the bottom.
        {{80, 60, 920, 1940}, true, true, true, true, {0.08f, 0.03f}, {1.0f, 1.0f}},
        {{80, 60, 900, 1840}, false, true, true, false, {0.0f, 0.0f}, {0.98f, 0.95f}},
    };
    for (const Row& row : rows) {
        // Set before the rectangle is made, so it is applied on activation and no frame is needed.
        engine::Screen::SetSafeArea(row.area);
        SafeAreaRect* safe = Make(row.left, row.right, row.top, row.bottom);
        const engine::RectTransform& rect = engine::RectOf(safe->gameObject());
        // Depends on the area alone and not on the chosen edges: the third row reports a safe area
        // although its anchors do not move.
        EXPECT_EQ(safe->HasSafeArea(), row.area != glm::vec4(0, 0, 1000, 2000));
        EXPECT_FLOAT_EQ(rect.anchorMin.x, row.anchorMin.x) << row.area.x;
        EXPECT_FLOAT_EQ(rect.anchorMin.y, row.anchorMin.y) << row.area.y;
        EXPECT_FLOAT_EQ(rect.anchorMax.x, row.anchorMax.x) << row.area.z;
        EXPECT_FLOAT_EQ(rect.anchorMax.y, row.anchorMax.y) << row.area.w;
    }
}

TEST_F(SafeAreaTest, AChangedSafeAreaIsAppliedInTheNextFrame) {
    SafeAreaRect* safe = Make(true, true, true, true);
    const engine::RectTransform& rect = engine::RectOf(safe->gameObject());
    EXPECT_FALSE(safe->HasSafeArea());
    engine::Screen::SetSafeArea({0, 0, 1000, 1900});
    // The component notices a new area only when a frame runs, so without this step the anchors
    // would still be those of the full screen.
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 0.95f);
    EXPECT_EQ(safe->lastSafeArea(), glm::vec4(0, 0, 1000, 1900));
    // Without a rectangle the component turns itself off.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // It is already off when AddComponent returns, before any frame.
    EXPECT_FALSE(bare->AddComponent<SafeAreaRect>()->enabled());
}

// ---- input filters ----

TEST_F(WidgetsTest, InputFiltersRewriteTheTextOnEveryChange) {
    engine::GameObject* object = engine::GameObject::Create("Input");
    object->SetActive(false);
    auto* field = object->AddComponent<engine::InputField>();
    // The filter is not told which field to watch; it works on the input field of its own object,
    // which is therefore added first.
    object->AddComponent<LowercaseInputField>();
    object->SetActive(true);
    struct Row {
        const char* typed;
        const char* shown;
    };
    const Row lower[] = {
        {"  MixedCase  ", "mixedcase"}, {"\tAbC D\n", "abc d"}, {"already", "already"}, {"   ", ""},
        {"ÄÖÜ Straße", "äöü straße"},   {"ΣΟΦΙΑ", "σοφια"},     {"ПРИВЕТ", "привет"},  {"İ", "i"},
    };
    for (const Row& row : lower) {
        // The filter rewrites the text during this call, so the result can be read without a
        // frame.
        field->SetText(row.typed);
        EXPECT_EQ(field->text(), row.shown) << row.typed;
    }

    engine::GameObject* other = engine::GameObject::Create("Emoji");
    other->SetActive(false);
    auto* emojiField = other->AddComponent<engine::InputField>();
    other->AddComponent<EmojiFilter>();
    other->SetActive(true);
    // Characters that take four bytes in UTF-8 are removed whole, so no stray bytes remain, while
    // those of two or three bytes pass through.
    const Row emoji[] = {
        {"hi \xF0\x9F\x98\x80!", "hi !"},  // U+1F600
        {"\xF0\x9F\x90\x8D\xF0\x9F\x90\x8D", ""},
        {"caf\xC3\xA9 \xE2\x98\x85", "caf\xC3\xA9 \xE2\x98\x85"},  // basic-plane letters and signs stay
    };
    for (const Row& row : emoji) {
        emojiField->SetText(row.typed);
        EXPECT_EQ(emojiField->text(), row.shown);
    }
}

// ---- tabs, links, visibility, spawning, sorting ----

TEST_F(WidgetsTest, ATabShowsItsPanelWhileOnAndItsOffGraphicWhileOff) {
    engine::GameObject* object = engine::GameObject::Create("Tab");
    object->SetActive(false);
    auto* toggle = object->AddComponent<engine::Toggle>();
    auto* tab = object->AddComponent<MenuTab>();
    tab->panel = engine::GameObject::Create("Panel");
    tab->offGraphic = engine::GameObject::Create("Off")->AddComponent<engine::Image>();
    // The toggle starts off, so switching the object on is enough to hide the panel, which was
    // active until then.
    object->SetActive(true);
    EXPECT_FALSE(tab->panel->activeSelf());
    EXPECT_TRUE(tab->offGraphic->enabled());
    toggle->SetIsOn(true);
    EXPECT_TRUE(tab->panel->activeSelf());
    // The panel is switched as an object, but the graphic only as a component, so its object stays
    // active.
    EXPECT_FALSE(tab->offGraphic->enabled());
    toggle->SetIsOn(false);
    EXPECT_FALSE(tab->panel->activeSelf());
}

TEST_F(WidgetsTest, ALinkButtonOpensItsDeepLinkElseItsAddress) {
    // Opened links are recorded for the whole process. Starting from an empty record makes the
    // count below exact.
    engine::PlatformRuntime::Reset();
    auto* button = engine::GameObject::Create("Link")->AddComponent<GoToUrlButton>();
    engine::PointerEventData click;
    button->url = "https://example.org/page";
    button->OnPointerClick(click);
    // The address from the first click is still set, yet the deep link's own fallback is opened,
    // so a filled deep link goes before the plain address.
    button->deeplink = {"brenmoorgame://news", "", "https://example.org/fallback"};
    button->OnPointerClick(click);
    // With both the deep link and the address empty, the third click must open nothing, hence two
    // links for three clicks.
    button->deeplink = {};
    button->url.clear();
    button->OnPointerClick(click);
    const auto& opened = engine::PlatformRuntime::Get().openedLinks();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.org/page");
    EXPECT_EQ(opened[1], "https://example.org/fallback");  // no application takes the deep link here
    engine::PlatformRuntime::Reset();
}

TEST_F(WidgetsTest, PlatformVisibilityFollowsTheAndroidFlag) {
    for (bool android : {true, false}) {
        engine::GameObject* object = engine::GameObject::Create("Visible");
        object->SetActive(false);
        auto* visibility = object->AddComponent<PlatformVisibility>();
        visibility->android = android;
        visibility->iOS = !android;
        // The other two flags are always the opposite of the Android one. If either of them
        // decided here, the object would be hidden when it should show and the check would fail in
        // both rounds.
        visibility->others = !android;
        object->SetActive(true);
        EXPECT_EQ(object->activeSelf(), android);
    }
}

TEST_F(WidgetsTest, ADestroyedObjectSpawnsItsTemplateUnderTheLevelRootOnly) {
    // The builder adds nothing, since the test looks only at where the spawned object is and which
    // template it came from.
    engine::Templates::Get().Register("Test/Spark", [](engine::GameObject&) {});
    engine::GameObject* level = engine::GameObject::Create(LevelRoot::OBJECT_NAME);
    level->AddComponent<LevelRoot>();
    engine::GameObject* piece = engine::GameObject::Create("Piece", &level->transform());
    piece->transform().SetPosition({3.0f, 0.0f, 4.0f});
    piece->AddComponent<SpawnPrefabOnDestroy>()->prefab = "Test/Spark";
    // Has the same component but no level above it, so destroying it must not add a spark to the
    // level.
    engine::GameObject* outside = engine::GameObject::Create("Outside");
    outside->AddComponent<SpawnPrefabOnDestroy>()->prefab = "Test/Spark";
    engine::Destroy(piece);
    engine::Destroy(outside);
    engine.Step(0.016f);
    // The single child is the spark: the piece itself has gone, and the object outside has added
    // nothing.
    ASSERT_EQ(level->transform().childCount(), 1u);
    const engine::Transform* spark = level->transform().GetChild(0);
    EXPECT_EQ(spark->gameObject().templateAddress(), "Test/Spark");
    // The spark appears where the piece stood, not at the level's origin.
    EXPECT_EQ(spark->position(), glm::vec3(3.0f, 0.0f, 4.0f));
}

TEST_F(WidgetsTest, RenderersParticlesAndSubCanvasesTakeTheirCanvasOrderPlusTheirOffset) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 40;

    engine::GameObject* model = engine::GameObject::Create("Model", &canvasObject->transform());
    model->SetActive(false);
    auto* shown = engine::GameObject::Create("Shown", &model->transform())->AddComponent<engine::MeshRenderer>();
    engine::GameObject* hiddenObject = engine::GameObject::Create("Hidden", &model->transform());
    // An inactive child has to get the order too, or it would be drawn at the wrong depth once it
    // is shown.
    hiddenObject->SetActive(false);
    auto* hidden = hiddenObject->AddComponent<engine::MeshRenderer>();
    auto* sync = model->AddComponent<SyncRenderersSortingOrderToCanvas>();
    sync->defaultOrderOffset = 3;
    model->SetActive(true);
    // Switching the object on is not enough the first time: the order is applied when the
    // component starts, in the next frame. The canvas order 40 and the offset 3 then make 43.
    EXPECT_FALSE(sync->started());
    EXPECT_EQ(shown->sortingOrder, 0);  // nothing before it starts
    engine.Step(0.016f);
    EXPECT_EQ(shown->sortingOrder, 43);
    EXPECT_EQ(hidden->sortingOrder, 43);
    canvasObject->GetComponent<engine::Canvas>()->sortingOrder = 50;
    // Once started, the component applies the order as soon as it is enabled again, so 50 + 3 = 53
    // is there without a frame.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_EQ(shown->sortingOrder, 53);

    engine::GameObject* effect = engine::GameObject::Create("Effect", &canvasObject->transform());
    auto* particles = engine::GameObject::Create("Particles", &effect->transform())->AddComponent<engine::ParticleSystem>();
    // No offset is set here, and the result of 51 on a canvas of 50 shows that this component's
    // own default is 1.
    effect->AddComponent<SyncParticleSystemSortingOrderToCanvas>();
    engine.Step(0.016f);
    EXPECT_EQ(particles->sortingOrder, 51);

    struct Row {
        int offset;
        bool overrides;
        int order;
    };
    // Without an offset the sub-canvas keeps its parent's order and does not override sorting.
    // With 5 it has to override, or its own order of 55 would have no effect.
    for (const Row& row : {Row{0, false, 50}, Row{5, true, 55}}) {
        engine::GameObject* sub = engine::GameObject::Create("Sub", &canvasObject->transform());
        sub->SetActive(false);
        auto* canvas = sub->AddComponent<engine::Canvas>();
        sub->AddComponent<SynchroniseSubCanvasSortingOrder>()->sortingOrderOffset = row.offset;
        sub->SetActive(true);
        EXPECT_EQ(canvas->overrideSorting, row.overrides);
        EXPECT_EQ(canvas->sortingOrder, row.order);
    }
}

TEST_F(WidgetsTest, LayoutComponentsStopAfterTheFirstFrameAndParticlesPlayOnEnable) {
    engine::GameObject* object = engine::GameObject::Create("Frozen");
    auto* group = object->AddComponent<engine::HorizontalLayoutGroup>();
    engine::GameObject* child = engine::GameObject::Create("Child", &object->transform());
    auto* childGroup = child->AddComponent<engine::VerticalLayoutGroup>();
    object->AddComponent<DisableLayoutComponents>();
    // The groups stay enabled through the first frame so that they can arrange their children
    // once. The second frame switches them off.
    engine.Step(0.016f);
    EXPECT_TRUE(group->enabled());
    engine.Step(0.016f);
    EXPECT_FALSE(group->enabled());
    // Only the groups on the component's own object are switched off; those of its children go on
    // working.
    EXPECT_TRUE(childGroup->enabled());

    engine::GameObject* effect = engine::GameObject::Create("Effect");
    effect->SetActive(false);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // With its own automatic start turned off, the system can only be playing because the
    // component started it.
    particles->playOnAwake = false;
    effect->AddComponent<PlayParticleSystemOnEnable>()->particleSystem = particles;
    EXPECT_FALSE(particles->isPlaying());
    effect->SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
}

}  // namespace
}  // namespace brenmoor
