/*
 * Drives the engine by single steps and by its run loop, and checks what surrounds it: the clock,
 * the rule of one engine at a time, the default data folder and the command line. The fixture
 * tests share the fixture's engine and log, while the lifetime test builds its own engine in a
 * local scope. Environment changes are undone at the end of their scope, so they do not leak into
 * later tests.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Time.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace engine_run_test {
namespace {

using testing::EngineTest;
using testing::Recorder;
using Log = std::vector<std::string>;

TEST_F(EngineTest, TimeFollowsTheSteppedFrames) {
    Time::SetTimeScale(2.0f);
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(Time::frameCount(), 2);
    // Each step of 0.25 is doubled by the time scale to 0.5, so two frames add up to 1.0 scaled
    // and 0.5 unscaled.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);
    Time::SetTimeScale(-1.0f);
    // A negative scale is held at zero, so time can stand still but not run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    engine.AdvanceRealTime(10.0);
    // Only the real-time clock takes the extra ten seconds: 0.5 + 10 = 10.5, while the frame clock
    // stays at 0.5.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 10.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
}

TEST_F(EngineTest, RunLoopRunsFramesThenQuits) {
    engine.SetTargetFrameRate(0);  // no waiting between frames
    GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    log.clear();
    EXPECT_EQ(engine.Run(2), 2);
    // Start comes once, ahead of the first Update; focus is reported between the two frames, and
    // Quit follows the last LateUpdate.
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate", "a.Focus(true)", "a.Update", "a.LateUpdate", "a.Quit"}));
    EXPECT_TRUE(Application::isQuitting());
}

class Quitter : public Component {
public:
    void Update() override {
        // The count already includes the frame being run, so the third frame is finished and Run
        // returns 3.
        if (Time::frameCount() == 3) Application::Quit();
    }
};

TEST_F(EngineTest, ApplicationQuitEndsTheRunLoopAfterTheFrame) {
    engine.SetTargetFrameRate(0);
    GameObject::Create("Q")->AddComponent<Quitter>();
    EXPECT_EQ(engine.Run(), 3);
}

TEST(EngineLifetime, OneEngineAtATime) {
    EXPECT_FALSE(Engine::HasCurrent());
    {
        Engine engine(testing::QuietSettings());
        EXPECT_EQ(&Engine::Current(), &engine);
        EXPECT_THROW(Engine second(testing::QuietSettings()), std::logic_error);
    }
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_THROW(Engine::Current(), std::logic_error);
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not survive setenv. An empty optional means the variable was not set, which differs from
        // set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Not copied: the string must outlive this object, as the literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataPath, PerUserDefault) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(DefaultDataPath(), std::filesystem::path("/data/home/brenmoor"));
    }
    {
        // A relative XDG_DATA_HOME is passed over, and the path is built from HOME instead.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DefaultDataPath(), std::filesystem::path("/home/player/.local/share/brenmoor"));
    }
}

TEST(CommandLineTest, FramesAndDataFolder) {
    CommandLine cli("test");
    const char* args[] = {"brenmoor", "--frames", "12", "--data-dir", "/tmp/somewhere"};
    // Parse returns -1 when the program should carry on, and otherwise an exit code.
    EXPECT_EQ(cli.Parse(5, const_cast<char**>(args)), -1);
    EXPECT_EQ(cli.frames, 12);
    EXPECT_EQ(cli.Settings().dataPath, std::filesystem::path("/tmp/somewhere"));

    CommandLine defaults("test");
    const char* none[] = {"brenmoor"};
    EXPECT_EQ(defaults.Parse(1, const_cast<char**>(none)), -1);
    EXPECT_LT(defaults.frames, 0);
    EXPECT_EQ(defaults.dataDir, DefaultDataPath());
}

TEST(CommandLineTest, BadArgumentsGiveAnExitCode) {
    CommandLine cli("test");
    const char* args[] = {"brenmoor", "--frames", "many"};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    int code = cli.Parse(3, const_cast<char**>(args));
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
}

}  // namespace
}  // namespace engine_run_test
}  // namespace brenmoor::engine
