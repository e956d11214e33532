#pragma once
// A fresh engine per test, with no data folder created and a recording component.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace brenmoor::engine::testing {

inline EngineSettings QuietSettings() {
    EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-test-data";
    return settings;
}

/// Writes each callback as "<tag>.<Callback>" into a shared log.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log, std::string tag = "R") : log_(log), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { log_->push_back(tag_ + "." + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(QuietSettings()) {}
    std::vector<std::string> log;  // before the engine: components write to it while it shuts down
    Engine engine;
};

}  // namespace brenmoor::engine::testing
