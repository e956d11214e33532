#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationClip.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "presentation/snake/ClipAnimation.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/ItemTestDatabase.h"
#include "ui/localization/Localization.h"
#include "ui/menus/UICamera.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {
namespace {

class TooltipTest : public engine::testing::EngineTest {
protected:
    TooltipTest() {
        engine::Input::Reset();
        engine::Screen::SetSize({640, 360});  // the touches below are placed on this screen
        Localization::SetInstance(&texts);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvasComponent = canvas->AddComponent<engine::Canvas>();
        canvasComponent->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // placed by pixel
        canvasComponent->sortingOrder = 7;
        background = engine::GameObject::Create("TooltipBackground")->AddComponent<TooltipBackground>();
    }
    ~TooltipTest() override {
        Localization::SetInstance(nullptr);
        engine::Input::Reset();
        engine::Screen::SetSize(engine::Screen::kReferenceSize);
    }

    static engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 position, glm::vec2 size) {
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }
    // A card at `position` (canvas centre at the origin) with its hidden tooltip above it.
    Tooltip* MakeTooltip(engine::Transform* parent, glm::vec2 position, glm::vec2 size = {120.0f, 60.0f}) {
        engine::GameObject* card = engine::GameObject::Create("Card", parent);
        Rect(card, position, {80.0f, 80.0f});
        engine::GameObject* panel = engine::GameObject::Create("Tooltip", &card->transform());
        Rect(panel, {0.0f, 0.0f}, size);
        auto* tooltip = panel->AddComponent<Tooltip>();
        tooltip->title = panel->AddComponent<engine::Text>();
        tooltip->description = engine::GameObject::Create("Description", &panel->transform())->AddComponent<engine::Text>();
        return tooltip;
    }
    void Frame(float dt = 0.1f) {
        engine::Input::BeginFrame();
        engine.Step(dt);
    }
    void Touch(int finger, glm::vec2 at, bool up = false) {
        if (up)
            engine::Input::PointerUp(finger, at);
        else
            engine::Input::PointerDown(finger, at);
        Frame(0.01f);
    }

    Localization texts;
    engine::GameObject* canvas = nullptr;
    engine::Canvas* canvasComponent = nullptr;
    TooltipBackground* background = nullptr;
};

TEST_F(TooltipTest, AToolTipStartsHiddenAndClosesAfterItsDurationOfGameTime) {
    Tooltip* tooltip = MakeTooltip(&canvas->transform(), {0.0f, 0.0f});
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    Frame();
    tooltip->Show();
    EXPECT_TRUE(tooltip->gameObject().activeInHierarchy());
    EXPECT_EQ(Tooltip::activeToolTip(), tooltip);
    EXPECT_TRUE(background->gameObject().activeSelf());
    EXPECT_EQ(background->tooltip(), tooltip);
    // Drawn above the card's canvas.
    auto* own = tooltip->gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->overrideSorting);
    EXPECT_EQ(own->sortingOrder, 8);

    // A paused game holds the timer.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 18; ++i) Frame();
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_EQ(Tooltip::activeToolTip(), nullptr);
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_EQ(tooltip->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TooltipTest, OpeningASecondTooltipClosesTheFirst) {
    Tooltip* first = MakeTooltip(&canvas->transform(), {-150.0f, 0.0f});
    Tooltip* second = MakeTooltip(&canvas->transform(), {150.0f, 0.0f});
    Frame();
    first->Show();
    second->Show();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(Tooltip::activeToolTip(), second);
    EXPECT_EQ(background->tooltip(), second);
    // Hiding a parent hides the tooltip for good and forgets it.
    second->transform().parent()->gameObject().SetActive(false);
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(Tooltip::activeToolTip(), nullptr);
}

// The canvas is the 640 × 360 screen; the tooltip (120 × 60) sits at its centre, 260..380 × 150..210.
TEST_F(TooltipTest, ATouchOutsideClosesTheTooltipWithOrWithoutAUiCamera) {
    struct Row {
        bool uiCamera;
        glm::vec2 touch;
        bool closes;
    };
    const Row rows[] = {
        {false, {320.0f, 180.0f}, false}, {false, {265.0f, 155.0f}, false}, {false, {100.0f, 180.0f}, true},
        {false, {320.0f, 300.0f}, true},  {true, {320.0f, 180.0f}, false},  {true, {375.0f, 205.0f}, false},
        {true, {600.0f, 20.0f}, true},
    };
    int finger = 0;
    for (const Row& row : rows) {
        engine::GameObject* cameraObject = nullptr;
        if (row.uiCamera) {
            cameraObject = engine::GameObject::Create("UICamera");
            cameraObject->AddComponent<engine::Camera>();
            cameraObject->AddComponent<UICamera>();
        }
        ASSERT_EQ(UICamera::First() != nullptr, row.uiCamera);
        Tooltip* tooltip = MakeTooltip(&canvas->transform(), {0.0f, 0.0f});
        Frame();
        tooltip->Show();
        Frame(0.01f);
        Touch(finger, row.touch);
        EXPECT_EQ(!tooltip->gameObject().activeSelf(), row.closes) << row.uiCamera << " " << row.touch.x;
        EXPECT_EQ(background->gameObject().activeSelf(), true);
        Touch(finger, row.touch, true);
        if (row.closes) {
            EXPECT_FALSE(background->gameObject().activeSelf());
            EXPECT_TRUE(tooltip->canShow);
        }
        ++finger;
        Tooltip::HideActiveTooltip();
        TooltipBackground::Deactivate();
        engine::DestroyImmediate(&tooltip->transform().parent()->gameObject());
        if (cameraObject != nullptr) engine::DestroyImmediate(cameraObject);
    }
}

TEST_F(TooltipTest, TheFingerThatClosedATooltipCannotReopenItUntilLifted) {
    Tooltip* tooltip = MakeTooltip(&canvas->transform(), {0.0f, 0.0f});
    Frame();
    tooltip->Show();
    Frame(0.01f);
    Touch(3, {20.0f, 20.0f});
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_FALSE(tooltip->canShow);
    tooltip->Show();
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    // Still held: nothing changes over frames.
    Frame();
    Frame();
    EXPECT_TRUE(background->gameObject().activeSelf());
    Touch(3, {20.0f, 20.0f}, true);
    EXPECT_TRUE(tooltip->canShow);
    EXPECT_FALSE(background->gameObject().activeSelf());
    tooltip->Show();
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
}

TEST_F(TooltipTest, ACatcherGuardingNoTooltipTurnsItselfOff) {
    Tooltip* tooltip = MakeTooltip(&canvas->transform(), {0.0f, 0.0f});
    Frame();
    tooltip->Show();
    engine::DestroyImmediate(&tooltip->transform().parent()->gameObject());
    Frame();
    EXPECT_FALSE(background->gameObject().activeSelf());
    // A second catcher removes itself.
    engine::WeakRef<TooltipBackground> second =
        engine::GameObject::Create("Second")->AddComponent<TooltipBackground>();
    Frame();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(TooltipBackground::instance(), background);
}

TEST_F(TooltipTest, ATooltipHalfOutsideAHorizontalListScrollsItIntoViewAndHidingRestoresTheList) {
    // The list's viewport spans screen x 170..470 (300 wide around the centre).
    engine::GameObject* list = engine::GameObject::Create("List", &canvas->transform());
    Rect(list, {0.0f, 0.0f}, {300.0f, 200.0f});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->inertia = true;
    engine::GameObject* content = engine::GameObject::Create("Content", &list->transform());
    scroll->content = Rect(content, {0.0f, 0.0f}, {900.0f, 200.0f});
    // The card at 140 right of the centre: its tooltip (120 wide) spans 400..520, 50 past the edge.
    Tooltip* tooltip = MakeTooltip(&content->transform(), {140.0f, 0.0f});
    Frame();
    tooltip->Show();
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -50.0f);
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_EQ(tooltip->parentScrollRect(), scroll);
    tooltip->Hide();
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
    EXPECT_TRUE(scroll->inertia);

    // A tooltip inside the viewport moves nothing; one past the left edge moves the list right.
    Tooltip* inside = MakeTooltip(&content->transform(), {0.0f, 0.0f});
    Frame();
    const float before = scroll->content->anchoredPosition.x;
    inside->Show();
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, before);
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
    // At -50 - 90 the tooltip spans 120..240, 50 short of the left edge.
    Tooltip* left = MakeTooltip(&content->transform(), {-90.0f, 0.0f});
    Frame();
    left->Show();
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, before + 50.0f);
}

TEST_F(TooltipTest, TextsNameTheItemAndItsCustomizationOncePerLanguage) {
    test::ItemTestDatabase database;
    texts.SetText("en", "Hat", "Hat title");
    texts.SetText("en", "HatTooltip", "[%customizationType%]");
    texts.SetText("en", "CustomizationTooltip", "A %customizationType%.");
    texts.SetText("en", "SnakeColor", "Colour");
    texts.SetText("en", "Viper", "Viper snake");
    texts.SetText("en", "Green", "Green title");

    struct Row {
        int id;
        const char* title;
        const char* description;
    };
    const Row rows[] = {
        {test::kHat, "Hat title", "[]"},
        {test::kGreenColor, "Green title", "A Colour - Viper snake."},
    };
    for (const Row& row : rows) {
        Tooltip* tooltip = MakeTooltip(&canvas->transform(), {0.0f, 0.0f});
        tooltip->itemDescriptionReference = row.id;
        Frame();
        tooltip->Show();
        EXPECT_EQ(tooltip->title->text, row.title);
        EXPECT_EQ(tooltip->description->text, row.description);
        tooltip->Hide();
    }

    Tooltip* tooltip = MakeTooltip(&canvas->transform(), {0.0f, 0.0f});
    tooltip->itemDescriptionReference = test::kHat;
    Frame();
    tooltip->Show();
    tooltip->Hide();
    texts.SetText("en", "Hat", "Changed title");
    tooltip->Show();
    EXPECT_EQ(tooltip->title->text, "Hat title");  // filled once per language
    tooltip->Hide();
    texts.LoadLanguage("en");
    EXPECT_FALSE(tooltip->initialized());
    tooltip->Show();
    EXPECT_EQ(tooltip->title->text, "Changed title");
}

TEST_F(TooltipTest, TheTextBubbleAppearsStaysAndPlaysItsClipBackwards) {
    engine::GameObject* object = engine::GameObject::Create("Entry", &canvas->transform());
    object->SetActive(false);
    auto clip = std::make_shared<engine::AnimationClip>("Appear");
    clip->SetLength(0.5f);
    auto* clips = object->AddComponent<ClipAnimation>();
    clips->playAutomatically = false;
    clips->clips = {clip};
    auto* entry = object->AddComponent<TooltipEntry>();
    entry->content = engine::GameObject::Create("Bubble", &object->transform());
    entry->tooltip = entry->content->AddComponent<engine::Text>();
    entry->appearDuration = 1.0f;
    object->SetActive(true);
    EXPECT_FALSE(entry->content->activeSelf());
    entry->SetTooltip("Locked");
    EXPECT_EQ(entry->tooltip->text, "Locked");

    entry->Show();
    EXPECT_TRUE(entry->content->activeSelf());
    ClipAnimationState state = clips->states().front();
    EXPECT_TRUE(state.enabled());
    // 0.5 s appearing, 1 s standing, then backwards for 0.5 s.
    for (int i = 0; i < 10; ++i) Frame();  // 1.0 s
    EXPECT_FLOAT_EQ(state.speed(), 1.0f);
    // Showing again while visible restarts the wait without replaying from the start.
    entry->Show();
    EXPECT_FLOAT_EQ(state.time(), 0.5f);
    for (int i = 0; i < 12; ++i) Frame();  // 1.2 s
    EXPECT_FLOAT_EQ(state.speed(), -1.0f);
    EXPECT_TRUE(entry->content->activeSelf());
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(entry->content->activeSelf());
    EXPECT_FALSE(state.enabled());
}

}  // namespace
}  // namespace brenmoor
