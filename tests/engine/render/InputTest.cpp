// Touches and keys as the frame sees them, from the events fed since the last frame.

#include <gtest/gtest.h>

#include <string>

#include "XvfbDisplay.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/PhoneRuntime.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

namespace brenmoor::engine {
namespace {

// Input keeps its state in statics shared by the whole process, so it is reset on both sides of a
// test; otherwise a finger left down would show up in the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
    Input::PointerDown(-1, {10.0f, 20.0f});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10.0f, 20.0f));

    // No event came in between, so the finger stays listed but counts as resting.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::PointerMove(-1, {13.0f, 24.0f});
    // Two moves in one frame add up: the delta runs from (10, 20) at the last frame to (15, 30),
    // giving (5, 10), not just the last step of (2, 6).
    Input::PointerMove(-1, {15.0f, 30.0f});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5.0f, 10.0f));

    Input::PointerUp(-1, {15.0f, 30.0f});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended is shown for one frame; the next one drops the touch.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).phase, TouchPhase::Began);  // out of range: an empty touch, no crash
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
    Input::PointerDown(4, {1.0f, 1.0f});
    // Finger 4 goes down and up before any frame looks. Its release is held back a frame so that
    // the press is not lost, while finger 7 stays down for comparison. The Back key is treated the
    // same way.
    Input::PointerUp(4, {1.0f, 1.0f});
    Input::PointerDown(7, {2.0f, 2.0f});
    Input::KeyDown(KeyCode::Back);
    Input::KeyUp(KeyCode::Back);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::GetKey(KeyCode::Back));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Back));
    EXPECT_FALSE(Input::GetKey(KeyCode::Back));

    Input::PointerCancel(7);
    Input::BeginFrame();
    // Finger 4 ended in the frame before and is gone, so finger 7 has moved from index 1 to index
    // 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, HapticsAndPhoneRuntimeRecordWhatWasAsked) {
    Haptics::ClearRecord();
    Haptics::Vibrate(40);
    Haptics::Vibrate({{0, 10, 20, 30}, {}, -1});
    Haptics::Cancel();
    // The cancel has its own counter and adds no entry, so two vibrations leave two records. The
    // plain 40 is stored as the pattern {0, 40}.
    ASSERT_EQ(Haptics::recorded().size(), 2u);
    EXPECT_EQ(Haptics::recorded()[0].pattern, (std::vector<std::int64_t>{0, 40}));
    EXPECT_EQ(Haptics::cancelCount(), 1);
    Haptics::ClearRecord();

    PhoneRuntime::Reset();
    // After a reset a permission counts as granted until a test takes it away.
    EXPECT_TRUE(PhoneRuntime::HasPermission("POST_NOTIFICATIONS"));
    PhoneRuntime::SetPermission("POST_NOTIFICATIONS", false);
    EXPECT_FALSE(PhoneRuntime::HasPermission("POST_NOTIFICATIONS"));
    PhoneRuntime::SetAnswer("GetSdkInt", "33");
    EXPECT_EQ(PhoneRuntime::Call("GetSdkInt"), "33");
    PhoneRuntime::RequestPermission("CAMERA");
    // Only Call and RequestPermission are logged here; the permission checks and the two setters
    // leave no entry, so the camera request is at index 1.
    ASSERT_EQ(PhoneRuntime::calls().size(), 2u);
    EXPECT_EQ(PhoneRuntime::calls()[1].arguments, std::vector<std::string>{"CAMERA"});
    PhoneRuntime::Reset();
}

TEST_F(InputTest, AnOpenWindowCarriesTheClipboardToTheDesktopAndGivesItBackWhenClosed) {
    std::string why;
    if (!testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display: " << why;
    // Set before a window exists, so this text goes to the in-memory clipboard.
    Clipboard::SetText("kept in memory");
    {
        // The inner block sets the window's lifetime: it closes at the brace, and the check after
        // it needs it closed.
        WindowSettings settings;
        settings.visible = false;
        auto window = Window::Open(settings, &why);
        // GTEST_SKIP returns from the test body, so the lines below can rely on a window.
        if (!window) GTEST_SKIP() << "no OpenGL 4.5 window: " << why;
        Clipboard::SetText("QX7K2");
        EXPECT_EQ(Clipboard::GetText(), "QX7K2");
    }
    // The desktop's clipboard had the copy: the in-memory one still holds its own text.
    EXPECT_EQ(Clipboard::GetText(), "kept in memory");
    // The in-memory text outlives the test, so it is emptied for the next one.
    Clipboard::SetText("");
}

TEST_F(InputTest, TheScreenFollowsTheWindowThroughAResizeAndFullScreen) {
    std::string why;
    if (!testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display: " << why;
    WindowSettings settings;
    // Width and height are left at their defaults, which the first check expects to equal the
    // reference size.
    settings.visible = false;
    auto window = Window::Open(settings, &why);
    if (!window) GTEST_SKIP() << "no OpenGL 4.5 window: " << why;
    EXPECT_EQ(window->drawableSize(), Screen::kReferenceSize) << "the window opens at the reference size";
    EXPECT_EQ(Screen::size(), window->drawableSize());
    window->SetSize({1024, 768});
    // Events are polled after each change and before the sizes are read, so that the window
    // system's answer has been taken in.
    window->PollEvents(nullptr);
    EXPECT_EQ(window->drawableSize(), glm::ivec2(1024, 768));
    EXPECT_EQ(Screen::size(), glm::ivec2(1024, 768));
    window->SetFullscreen(true);
    window->PollEvents(nullptr);
    EXPECT_TRUE(window->fullscreen());
    // The full-screen size depends on the display, so the screen is compared with the window
    // instead of with fixed numbers.
    EXPECT_EQ(Screen::size(), window->drawableSize());
    window->SetFullscreen(false);
    window->PollEvents(nullptr);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(Screen::size(), window->drawableSize());
    window.reset();
    // The screen size is shared state; it is put back once the window is gone, so later tests
    // start from the reference size.
    Screen::SetSize(Screen::kReferenceSize);
}

}  // namespace
}  // namespace brenmoor::engine
