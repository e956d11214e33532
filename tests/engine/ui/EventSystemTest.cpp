/*
 * Feeds pointer, key, text and wheel events to the event system and checks which elements are hit
 * and how the widgets react, then checks how the same kind of elements are grouped into draw
 * batches. Tests build elements on an 800 × 600 canvas whose y axis points up, call Layout() so
 * that the screen rectangles exist, and then send events at screen points. Widgets report through
 * subscriptions that record into local counters and lists. The batch tests look at the quads of a
 * built frame instead of sending events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace brenmoor::engine {
namespace {

using UiEventTest = testing::UiTest;

// Keeps the order of the hits, front to back, so that comparisons check the order as well as the
// set.
std::vector<std::string> Names(const std::vector<RaycastResult>& results) {
    std::vector<std::string> names;
    for (const auto& r : results) names.push_back(r.gameObject->name());
    return names;
}

TEST_F(UiEventTest, HitTestingOrderTargetsGroupsMasksAndCanvases) {
    Image* back = Panel("back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Centred at (450, 300), so it covers x 400 to 500 and y 250 to 350. The points (400, 300) and
    // (400, 350) below therefore lie exactly on its border.
    Image* front = Panel("front", &back->transform(), {0.5f, 0.5f}, {50, 0}, {100, 100});
    Image* decoration = Panel("decoration", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50});
    decoration->raycastTarget = false;
    Image* ghost = Panel("ghost", nullptr, {0.5f, 0.5f}, {-150, 0}, {50, 50});
    ghost->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    GameObject* viewport = Element("viewport", nullptr, {0.5f, 0.5f}, {0, 150}, {100, 40});
    viewport->AddComponent<RectMask2D>();
    // Three times as wide as its viewport: unclipped it would span x 250 to 550, while the mask
    // leaves 350 to 450. At (250, 450) only the panel behind may answer.
    Panel("clipped", viewport == nullptr ? nullptr : &viewport->transform(), {0.5f, 0.5f}, {0, 0}, {300, 40});

    GameObject* topRoot = GameObject::Create("Top");
    auto* top = topRoot->AddComponent<Canvas>();
    top->screenSizeOverride = {800, 600};
    top->sortingOrder = 5;
    Element("popup", &topRoot->transform(), {0, 0}, {0, 0}, {100, 100}, {0, 0})->AddComponent<Image>();
    // Hit testing works on laid-out screen rectangles, so the layout has to follow the last
    // element created.
    Layout();

    struct Case {
        glm::vec2 point;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {{450, 300}, {"front", "back"}},
        {{400, 300}, {"front", "back"}},  // decoration is on top but not a target
        {{300, 300}, {"back"}},
        {{250, 300}, {"back"}},  // ghost lets the pointer through
        {{400, 450}, {"clipped", "back"}},
        {{250, 450}, {"back"}},  // the mask clips the wide child
        {{50, 50}, {"popup"}},   // the higher canvas, nothing of the lower one there
        {{700, 50}, {}},
        {{400, 350}, {"front", "back"}},  // edges count
    };
    for (const Case& c : cases) EXPECT_EQ(Names(events->RaycastAll(c.point)), c.hits) << c.point.x << "," << c.point.y;
    // Deactivation counts at once: no Layout() is called before the next raycast.
    front->gameObject().SetActive(false);
    EXPECT_EQ(Names(events->RaycastAll({450, 300})), std::vector<std::string>({"back"}));
}

TEST_F(UiEventTest, APointerAfterTheScreenChangesSizeHitsTheLayoutForTheNewSize) {
    // A canvas that scales from the reference screen, with a widget near its top right corner.
    GameObject* root = GameObject::Create("Scaled");
    root->AddComponent<Canvas>();
    Element("corner", &root->transform(), {1, 1}, {-100, -100}, {100, 100})->AddComponent<Image>();
    // At half the reference size the canvas scales by 0.5, so the widget's centre lies 50 pixels
    // in from the top right corner; at the full size it lies 100 pixels in.
    Screen::SetSize(Screen::kReferenceSize / 2);
    Layout();
    EXPECT_EQ(Names(events->RaycastAll({590, 310})), std::vector<std::string>({"corner"}));
    // The window grew and no frame has laid the canvas out since: the pointer is in the new
    // screen's pixels all the same.
    Screen::SetSize(Screen::kReferenceSize);
    EXPECT_EQ(Names(events->RaycastAll({1180, 620})), std::vector<std::string>({"corner"}));
    // The widget's old place must be empty, which shows that the rectangles for the former size
    // are no longer used.
    EXPECT_TRUE(events->RaycastAll({590, 310}).empty());
}

TEST_F(UiEventTest, ButtonClicksHoverPressAndDragCancels) {
    Image* image = Panel("button", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    Panel("other", nullptr, {0, 0}, {50, 50}, {50, 50});
    int clicks = 0;
    Subscription sub = button->onClick.Subscribe([&] { ++clicks; });
    Layout();
    events->PointerMove(-1, {400, 300});
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    events->PointerDown(-1, {400, 300});
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    // The state colour goes into the image's tint and leaves its own colour setting alone.
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    // Moved by 5 pixels but still over the button, so the release counts as a click.
    events->PointerUp(-1, {405, 300});
    EXPECT_EQ(clicks, 1);

    // A second pointer id presses the button and lets go over the other panel; press and release
    // must meet on the same element to make a click.
    events->PointerDown(0, {400, 300});
    events->PointerUp(0, {50, 50});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    // A disabled button takes no clicks and shows its disabled colour; enabling it again restores
    // clicking.
    button->SetInteractable(false);
    events->Click({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    button->SetInteractable(true);
    events->Click({400, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventTest, ScrollViewDragsPastThresholdWithoutClickingItsItems) {
    GameObject* view = Element("scroll", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // With inertia off and movement clamped the content stays exactly where the pointer leaves it,
    // so the positions below can be checked as plain numbers.
    scroll->inertia = false;
    GameObject* content =
        Element("content", view == nullptr ? nullptr : &view->transform(), {0, 1}, {0, 0}, {200, 10}, {0, 1});
    // Anchors stretched along the top edge with a zero width delta give the content the width of
    // the viewport. Its height comes from the fitter.
    RectOf(*content).anchorMax = {1, 1};
    RectOf(*content).sizeDelta.x = 0;
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &RectOf(*content);
    int clicks = 0;
    std::vector<Subscription> subs;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = Element("row", &content->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
        row->AddComponent<Image>();
        row->AddComponent<LayoutElement>()->preferredHeight = 50;
        subs.push_back(row->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; }));
    }
    Layout();
    // Ten rows of preferred height 50, without spacing.
    EXPECT_FLOAT_EQ(RectOf(*content).screenRect().size.y, 500.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);

    events->PointerDown(0, {400, 300});
    events->PointerMove(0, {400, 305});  // under the threshold: still a press
    // The content follows from here and not from the press: the pointer goes on from 320 to 420,
    // which moves it by 100 and not by 120. Having become a drag, the press no longer clicks the
    // row it began on.
    events->PointerMove(0, {400, 320});  // the drag begins here
    events->PointerMove(0, {400, 420});
    events->PointerUp(0, {400, 420});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 100.0f);
    // The content can travel 500 - 200 = 300, and 1 means the top, so the position is 1 - 100 /
    // 300.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
    // Clamped at the bottom end; scrolling the wheel moves it back up.
    events->PointerDown(0, {400, 210});
    events->PointerMove(0, {400, 230});
    // The drag goes on although the pointer has left the viewport. It asks for 100 + (590 - 230) =
    // 460, which is clamped to the 300 available.
    events->PointerMove(0, {400, 590});
    events->PointerUp(0, {400, 590});
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 300.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    events->Scroll({400, 300}, {0, 40});
    // A wheel amount of 40 moves the content by 40 units: 300 - 40 = 260.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 260.0f);
    Layout();
    // Drawn rows are clipped to the viewport.
    std::vector<QuadBatch> batches = UiRenderer::BuildFrame();
    // The viewport is 200 high around y = 300, so no vertex may lie outside 200 to 400, not even
    // of a row that is half scrolled out.
    for (const auto& batch : batches) {
        for (const auto& v : batch.vertices) {
            EXPECT_GE(v.position.y, 200.0f - 1e-3f);
            EXPECT_LE(v.position.y, 400.0f + 1e-3f);
        }
    }
    // 10 below the viewport's top at an offset of 260 is 270 into the content, inside the sixth
    // row. One click shows that the rows still react after scrolling.
    events->Click({400, 390});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, TogglesInAGroup) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Each change is logged as the toggle's number counted from 1, negative for off; counting from
    // 0 would leave the first toggle without a sign.
    std::vector<int> changes;
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i) {
        Image* box = Panel("toggle", nullptr, {0, 0}, {50.0f + 100.0f * static_cast<float>(i), 50}, {80, 80});
        auto* t = box->gameObject().AddComponent<Toggle>();
        Image* check = Panel("check", &box->transform(), {0.5f, 0.5f}, {0, 0}, {20, 20});
        // The check mark covers the middle of the box, where the clicks land, and must not take
        // them from the toggle.
        check->raycastTarget = false;
        t->graphic = check;
        t->SetGroup(group);
        subs.push_back(
            t->onValueChanged.Subscribe([&changes, i](bool on) { changes.push_back(on ? i + 1 : -(i + 1)); }));
        toggles.push_back(t);
    }
    Layout();
    events->Click({50, 50});
    events->Click({150, 50});
    events->Click({150, 50});  // the only one on stays on
    // On the second click the toggle that was on reports off before the new one reports on. The
    // third click leaves no entry, since nothing changed.
    EXPECT_EQ(changes, std::vector<int>({1, -1, 2}));
    EXPECT_TRUE(toggles[1]->isOn());
    // The check graphic is enabled and disabled along with the toggle's state.
    EXPECT_TRUE(toggles[1]->graphic->enabled());
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    group->allowSwitchOff = true;
    // With switching off allowed, the same click that did nothing before now turns off the last
    // toggle that was on.
    events->Click({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiEventTest, InputFieldFiltersLimitsEditsAndUsesTheClipboard) {
    Image* box = Panel("field", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 40});
    auto* field = box->gameObject().AddComponent<InputField>();
    GameObject* label = Element("text", &box->transform(), {0.5f, 0.5f}, {0, 0}, {300, 40});
    field->textComponent = label->AddComponent<Text>();
    // The label and the placeholder cover the whole field, so neither may be a raycast target or
    // it would be hit in place of the field.
    field->textComponent->raycastTarget = false;
    Image* hint = Panel("placeholder", &box->transform(), {0.5f, 0.5f}, {0, 0}, {300, 40});
    hint->raycastTarget = false;
    field->placeholder = hint;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    Subscription endSub = field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    field->SetText("");
    Layout();

    events->TextInput("12");  // not focused yet
    EXPECT_EQ(field->text(), "");
    events->Click({400, 300});
    EXPECT_TRUE(field->isFocused());
    // The letter and the point are dropped, and the limit of 5 counts the minus sign: \"-1234\" is
    // full, so 5 and 6 are refused.
    events->TextInput("-1a2.3456");
    EXPECT_EQ(field->text(), "-1234");
    EXPECT_EQ(field->textComponent->text, "-1234");
    EXPECT_FALSE(hint->enabled());
    // Backspace leaves \"-123\", Left puts the caret before the 3, and the 9 goes in there:
    // \"-1293\".
    events->Key({KeyCode::Backspace});
    events->Key({KeyCode::Left});
    events->TextInput("9");
    EXPECT_EQ(field->text(), "-1293");
    // The true marks the shortcut modifier: with it A selects everything, C copies, X cuts and V
    // pastes.
    events->Key({KeyCode::A, true});
    events->Key({KeyCode::C, true});
    EXPECT_EQ(Clipboard::GetText(), "-1293");
    events->Key({KeyCode::X, true});
    EXPECT_EQ(field->text(), "");
    // The placeholder comes back as soon as the text is empty.
    EXPECT_TRUE(hint->enabled());
    Clipboard::SetText("77x88");
    events->Key({KeyCode::V, true});
    // Pasted text goes through the same filter as typed text, so the x is lost.
    EXPECT_EQ(field->text(), "7788");
    // Return ends the edit: the field gives up focus and reports its text once.
    events->Key({KeyCode::Return});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>({"7788"}));

    field->contentType = InputField::ContentType::Password;
    field->characterLimit = 0;
    // Six characters in seven bytes, as the é takes two. The mask shows one star per character,
    // not per byte.
    field->SetText("s\xC3\xA9same");
    EXPECT_EQ(field->textComponent->text, "******");
    events->Click({400, 300});
    events->Key({KeyCode::A, true});
    events->Key({KeyCode::C, true});
    EXPECT_EQ(Clipboard::GetText(), "77x88");  // a password is not copied
    events->Click({10, 590});                  // elsewhere: focus goes
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiEventTest, DropdownOpensPicksAndCloses) {
    Image* box = Panel("dropdown", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 40});
    auto* dropdown = box->gameObject().AddComponent<Dropdown>();
    GameObject* caption = Element("caption", &box->transform(), {0.5f, 0.5f}, {0, 0}, {200, 40});
    dropdown->captionText = caption->AddComponent<Text>();
    dropdown->captionText->raycastTarget = false;
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<int> values;
    Subscription sub = dropdown->onValueChanged.Subscribe([&](int v) { values.push_back(v); });
    // Adding the options shows the first one as the caption without reporting a change; the list
    // checked later holds just the pick.
    EXPECT_EQ(dropdown->captionText->text, "Low");
    Layout();
    events->Click({400, 300});
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->list()->transform().childCount(), 3u);
    // The items were created by the click and need a layout before their rectangles can be read.
    Layout();
    // Items hang below the control, 40 units each: the third spans 160..200 below its bottom edge.
    const Rect third = RectOf(dropdown->list()->transform().GetChild(2)->gameObject()).screenRect();
    // The control is 40 high around y = 300, so its bottom edge is at 280; three items of 40 put
    // the third's lower edge at 160 and its centre, clicked next, at 180.
    EXPECT_NEAR(third.min.y, 280.0f - 120.0f, 1e-3f);
    events->Click({400, third.center().y});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "High");
    EXPECT_EQ(values, std::vector<int>({2}));
    // Clicking outside the open list closes it without a change.
    events->Click({400, 300});
    ASSERT_TRUE(dropdown->IsExpanded());
    engine.Step(0.016f);
    Layout();
    events->Click({700, 550});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(values.size(), 1u);
    // There are three options, so 7 is out of range and the value stays at 2, the last index.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(UiEventTest, BatchesGroupAlphaAndTextures) {
    Image* a = Panel("a", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image* b = Panel("b", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50});
    GameObject* label = Element("label", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 50});
    label->AddComponent<Text>()->text = "Hi";
    Image* c = Panel("c", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    b->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    a->color = {1, 0, 0, 1};
    std::vector<QuadBatch> batches = UiRenderer::BuildFrame();
    // The last panel could share a batch with the first two by its look, but the text is drawn
    // between them and the drawing order has to hold.
    ASSERT_EQ(batches.size(), 3u);  // a+b, the text, c
    EXPECT_EQ(batches[0].quadCount(), 2u);
    EXPECT_EQ(batches[0].vertices[0].color, glm::vec4(1, 0, 0, 1));
    // Each quad has four vertices, so index 4 is the first vertex of the second panel, whose group
    // halves its alpha.
    EXPECT_FLOAT_EQ(batches[0].vertices[4].color.a, 0.5f);
    EXPECT_EQ(batches[1].shader, ShaderKind::SdfText);
    // One quad for each letter of \"Hi\".
    EXPECT_EQ(batches[1].quadCount(), 2u);
    EXPECT_EQ(batches[2].quadCount(), 1u);
    (void)c;
}

TEST_F(UiEventTest, BatchesRunOnAcrossCanvasesAndAroundHiddenGraphics) {
    Image* first = Panel("first", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image* hidden = Panel("hidden", nullptr, {0.5f, 0.5f}, {0, 0}, {40, 40});
    hidden->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    Image* second = Panel("second", nullptr, {0, 0}, {20, 20}, {10, 10});
    auto* over = GameObject::Create("Over")->AddComponent<Canvas>();
    over->screenSizeOverride = {800, 600};
    over->sortingOrder = 1;
    Image* third = Panel("third", &over->transform(), {1, 1}, {-20, -20}, {10, 10});
    third->color = {0, 0, 1, 1};
    // Layout() is not called in this test; the positions checked below come out of building the
    // frame.
    std::vector<QuadBatch> batches = UiRenderer::BuildFrame();
    ASSERT_EQ(batches.size(), 1u);
    // The hidden panel lies between the first and the second in drawing order. It adds no quad and
    // does not split the batch, which also runs on into the canvas above.
    ASSERT_EQ(batches[0].quadCount(), 3u);
    // Positions are in screen pixels: 400 - 50 and 300 - 50 for the first panel, 20 - 5 for the
    // second. Vertex 8 begins the blue panel of the upper canvas.
    EXPECT_EQ(batches[0].vertices[0].position, glm::vec2(350, 250));
    EXPECT_EQ(batches[0].vertices[4].position, glm::vec2(15, 15));
    EXPECT_EQ(batches[0].vertices[8].color, glm::vec4(0, 0, 1, 1));
    (void)first, (void)second;
}

}  // namespace
}  // namespace brenmoor::engine
