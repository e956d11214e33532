/*
 * Supplies the base fixture for the script tests and keeps them in control of timing. MakeManager
 * comes first and leaves the root inactive; AddStep then hangs probes below it, and activating the
 * root followed by Frames sets the script going. Probes write their tags to the shared log as they
 * start, so the log gives the order of play. When the script reports its end, the replaced service
 * counts the call and answers at once with the test's rewards.
 */
#pragma once
// A tutorial script built in code: a manager with probe steps, services that record what the
// tutorial manager is asked, and helpers to read the step events sent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/items/TutorialItems.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "offline/tutorial/script/Script.h"
#include "offline/tutorial/script/ScriptStep.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "services/analytics/AnalyticsUtils.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor::testing {

// A step that notes its start and waits to be finished by the test.
class ProbeStep : public ScriptStep {
public:
    // The log is borrowed, not owned, so it has to outlive the step.
    ProbeStep(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Start() override {
        // The base start runs first, so a tag in the log means that the step has been through its
        // normal start.
        ScriptStep::Start();
        log_->push_back(tag_);
    }

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

class TutorialScriptTest : public engine::testing::EngineTest {
protected:
    TutorialScriptTest()
        : folder(std::filesystem::temp_directory_path() / ("brenmoor-tutorial-" + std::to_string(getpid()))),
          store(folder) {
        Prefs::Attach(&store);
        TutorialScriptServices::Reset();
        AnalyticsUtils::ClearSentEvents();
        tutorial.id = 12001;
        TutorialScriptServices& services = TutorialScriptServices::current();
        // Reads the flag at the time of the call, so a test can still set it after construction,
        // before it activates the root.
        services.hasCompleted = [this](const TutorialDescription*) { return replay; };
        services.finishTutorial = [this](const TutorialDescription* t, TutorialCompletedCallback done) {
            ++finishCalls;
            finished = t;
            // An empty list is passed as null, so a test without rewards gets the no-rewards path
            // by default. The callback runs inside the call, not on a later frame.
            done(rewards.empty() ? nullptr : &rewards);
        };
    }
    ~TutorialScriptTest() override {
        TutorialScriptServices::Reset();
        // Detached here because the store is a member and is destroyed right after this body.
        Prefs::Attach(nullptr);
        std::error_code ignored;
        // The overload with an error code is used so that a folder that cannot be removed does not
        // throw out of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    template <typename Manager = TutorialScriptManager>
    Manager* MakeManager() {
        root = engine::GameObject::Create("Tutorial");
        // Inactive until the test has added its steps and listeners; otherwise the script could
        // start without them.
        root->SetActive(false);
        auto* manager = root->AddComponent<Manager>();
        // The manager only borrows the description, which the fixture owns.
        manager->tutorial = &tutorial;
        return manager;
    }
    ProbeStep* AddStep(engine::GameObject& parent, const std::string& tag,
                       ScriptReplaySetting setting = ScriptReplaySetting::ALWAYS) {
        engine::GameObject* object = engine::GameObject::Create(tag, &parent.transform());
        auto* step = object->AddComponent<ProbeStep>(&log, tag);
        step->replaySetting = setting;
        return step;
    }
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }
    // The step events sent, as their step names.
    static std::vector<std::string> StepNames() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsUtils::sentEvents())
            if (e.name == "tutorialStep") names.push_back(e.parameters.at("stepName"));
        return names;
    }
    static const SentAnalyticsEvent* LastStepEvent(const std::string& stepName) {
        // Later matches overwrite earlier ones, and null means no such event. The result points
        // into the recorded list, so it must not be kept across a clear.
        const SentAnalyticsEvent* found = nullptr;
        for (const auto& e : AnalyticsUtils::sentEvents())
            if (e.name == "tutorialStep" && e.parameters.at("stepName") == stepName) found = &e;
        return found;
    }

    std::filesystem::path folder;
    engine::Preferences store;
    TutorialDescription tutorial;
    bool replay = false;
    int finishCalls = 0;
    const TutorialDescription* finished = nullptr;
    TutorialRewards rewards;
    std::vector<std::string> log;
    engine::GameObject* root = nullptr;
};

}  // namespace brenmoor::testing
