/*
 * Runs single tutorial steps frame by frame without a match: each test fills in a step, activates
 * its object and then raises the snake, pellet or steering events itself. The fixture puts its own
 * localization and server in the places where the steps look for them, so effects can be read back
 * as label texts and as an ordered list of server calls. The end of a step is seen through
 * FinishedEvent or finishing(). Fields must be set before activation, and frames must pass before
 * the results of starting or finishing are checked.
 */
#include <map>
#include <string>
#include <vector>

#include "core/localization/ILocalization.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/PelletManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/tutorial/script/ITutorialServer.h"
#include "offline/tutorial/steps/ObjectiveCounterScriptStep.h"
#include "offline/tutorial/steps/TutorialControlSteps.h"
#include "offline/tutorial/steps/TutorialMatchSteps.h"
#include "tests/offline/tutorial/TutorialScriptFixture.h"
#include "ui/controls/ControlPanel.h"

namespace brenmoor::testing {
namespace {

// English texts with "%value%" tokens, as the label keys have them.
class LabelLocalization : public ILocalization {
public:
    // The transparent comparator lets find take a string_view without building a string for every
    // lookup.
    std::map<std::string, std::string, std::less<>> texts{{"Tutorial_EatApples", "Eat %value% apples"},
                                                          {"Tutorial_EatApple", "Eat 1 apple"}};
    std::string languageCode() const override { return "en"; }
    // A key with no text answers itself, so a wrong localization id shows up in the label
    // comparison instead of as an empty label.
    std::string Get(std::string_view key) const override {
        auto it = texts.find(key);
        return it != texts.end() ? it->second : std::string(key);
    }
    // Puts the stored tokens into the text: with value set to "5", "Eat %value% apples" becomes
    // "Eat 5 apples". A token whose marker is absent, as in the singular text, changes nothing.
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        std::string text = Get(identifier);
        for (const auto& [token, value] : tokens_) {
            const std::string marker = "%" + token + "%";
            // Searching again from the start replaces repeated markers too. The loop ends because
            // each replacement removes one marker, which requires that a value never contains its
            // own marker.
            for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
                text.replace(at, marker.size(), value);
        }
        // Tokens serve one lookup only. The caller has to set them again before the next one, or
        // the marker stays in the text.
        tokens_.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens_[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }

private:
    std::map<std::string, std::string> tokens_;
};

class RecordingServer : public ITutorialServer {
public:
    // Names of the calls in the order they came, without arguments. Tests compare the whole list,
    // so an extra, missing or misplaced call fails them.
    std::vector<std::string> calls;
    bool paused_ = false;
    // Kept as a value and left out of calls, so that setting the count does not disturb the
    // comparisons of the call list.
    std::uint32_t startPellets = 0;
    bool paused() const override { return paused_; }
    void SetPaused(bool value) override { paused_ = value; }
    void SetPlayerStartPelletCount(std::uint32_t count) override { startPellets = count; }
    void SpawnPlayer(float) override { calls.push_back("SpawnPlayer"); }
    void SpawnPowerUpNearPlayer(SnakeView*, float, const PowerUpCritterDescription&) override {
        calls.push_back("SpawnPowerUp");
    }
    void SpawnSnakeNearPlayer(float, float) override { calls.push_back("SpawnSnake"); }
    void SpawnBots() override { calls.push_back("SpawnBots"); }
    void EnableKillPellets() override { calls.push_back("KillPellets"); }
    void EnableObstacles() override { calls.push_back("Obstacles"); }
    void StartPellets() override { calls.push_back("StartPellets"); }
    void DestroyServer() override { calls.push_back("Destroy"); }
};

// A snake manager over the offline client (the local player is id 0) and no snakes.
class TutorialStepsTest : public TutorialScriptTest {
protected:
    // The members are built before this body runs, so the addresses of localization, server and
    // client handed out below are already valid. The manager gets only the client; its other
    // collaborators are null or zero, which limits these tests to events raised by hand.
    TutorialStepsTest() : client(nullptr, 0) {
        ILocalization::SetInstance(&localization);
        // Steps ask for the server through this function. It captures the fixture, so it may be
        // called only while the fixture lives.
        TutorialScriptServices::current().tutorialServer = [this]() -> ITutorialServer* { return &server; };
        managerObject = engine::GameObject::Create("SnakeManager");
        snakes = managerObject->AddComponent<SnakeManager>();
        snakes->Initialize(nullptr, &client, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0f, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
    }
    // Runs before the members are destroyed: the global localization pointer is cleared while its
    // target still exists, and the manager goes while the client it was given is still there.
    ~TutorialStepsTest() override {
        ILocalization::SetInstance(nullptr);
        engine::DestroyImmediate(managerObject);
    }
    template <typename Step>
    Step* MakeStep(engine::GameObject*& object) {
        // The object is made inactive before the step is added, which leaves the test time to fill
        // in the step's fields. The object comes back through the reference because the test has
        // to activate it.
        object = engine::GameObject::Create("Step");
        object->SetActive(false);
        return object->AddComponent<Step>();
    }

    LabelLocalization localization;
    RecordingServer server;
    OfflineGameClient client;
    engine::GameObject* managerObject = nullptr;
    SnakeManager* snakes = nullptr;
};

// Checks the label after every pellet, the switch to the singular text at one remaining, and the
// restart after the player's death.
TEST_F(TutorialStepsTest, EatApplesCountsDownToTheSingularAndADeathStartsOver) {
    engine::GameObject* object = nullptr;
    auto* step = MakeStep<TutorialEatAppleTaskStep>(object);
    step->objectiveCount = 5;
    step->localizationIdPlural = "Tutorial_EatApples";
    step->localizationIdSingular = "Tutorial_EatApple";
    step->progressLabel = object->AddComponent<engine::Text>();
    step->spawnPellets = true;
    step->pelletManager = object->AddComponent<PelletManager>();
    int finished = 0;
    engine::Subscription counting = step->FinishedEvent.Subscribe([&finished](bool) { ++finished; });
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(server.calls, std::vector<std::string>{"StartPellets"});  // at the end of the first frame
    std::vector<std::string> labels{step->progressLabel->text};
    // Four of the five pellets, so the step stays unfinished: after k pellets the label shows 5 -
    // k, and at k = 4 the singular id takes over.
    for (int eaten = 0; eaten < 4; ++eaten) {
        step->pelletManager->PelletDestroyedEvent.Invoke(nullptr);
        labels.push_back(step->progressLabel->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Eat 5 apples", "Eat 4 apples", "Eat 3 apples", "Eat 2 apples",
                                                "Eat 1 apple"}));
    // The label and the counter go back at once, with no frame in between. The four pellets eaten
    // so far are lost.
    snakes->PlayerSnakeDeadEvent.Invoke(nullptr, 0, 1, SnakeDeathType::HeadCollision);
    EXPECT_EQ(step->progressLabel->text, "Eat 5 apples");
    EXPECT_EQ(step->counter, 0);
    // The whole objective has to be met again, hence five more pellets and not one.
    for (int eaten = 0; eaten < 5; ++eaten) step->pelletManager->PelletDestroyedEvent.Invoke(nullptr);
    Frames(2);
    EXPECT_EQ(finished, 1);
}

// Counts a kill only when the killer is the player, id 0, and the victim is someone else. The
// player's own deaths go into the end event, split by who caused them.
TEST_F(TutorialStepsTest, KillTaskCountsOnlyThePlayersKillsAndReportsItsDeaths) {
    engine::GameObject* object = nullptr;
    auto* step = MakeStep<TutorialKillSnakesTaskStep>(object);
    step->objectiveCount = 2;
    step->playerRespawnLength = 40;
    step->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_6_3_KillSnakesTaskEnd;
    int finished = 0;
    engine::Subscription counting = step->FinishedEvent.Subscribe([&finished](bool) { ++finished; });
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(server.calls, (std::vector<std::string>{"KillPellets", "SpawnBots"}));
    EXPECT_EQ(server.startPellets, 40u);
    const auto reason = SnakeDeathType::HeadCollision;
    // The first argument is the snake that died and the second its killer, so (2, 1) is bot 1
    // killing bot 2.
    snakes->SnakeKilledEvent.Invoke(2, 1, 0, reason);  // bot on bot
    snakes->SnakeKilledEvent.Invoke(0, 3, 0, reason);  // the player dies to a bot
    snakes->PlayerSnakeDeadEvent.Invoke(nullptr, 0, 3, reason);
    // Killer and victim are both 0 here. A check of the killer alone would count this as a kill.
    snakes->SnakeKilledEvent.Invoke(0, 0, 0, reason);  // the player's own fault
    snakes->PlayerSnakeDeadEvent.Invoke(nullptr, 0, 0, reason);
    snakes->SnakeKilledEvent.Invoke(1, 0, 0, reason);
    // Of the four deaths raised so far only the last, bot 1 killed by the player, counts toward
    // the objective of two.
    EXPECT_EQ(step->counter, 1);
    Frames(1);
    EXPECT_EQ(finished, 0);
    snakes->SnakeKilledEvent.Invoke(2, 0, 0, reason);
    Frames(2);
    EXPECT_EQ(finished, 1);
    const SentAnalyticsEvent* end = LastStepEvent("Tutorial_6_3_KillSnakesTaskEnd");
    ASSERT_NE(end, nullptr);
    // One death to bot 3 and one by the player's own fault, each reported under its own parameter.
    // Values are sent as strings.
    EXPECT_EQ(end->parameters.at("deathsAI"), "1");
    EXPECT_EQ(end->parameters.at("deathsSuicides"), "1");
}

// The half of the screen that was pressed last decides the stored flag, and without a press the
// flag keeps its earlier value.
TEST_F(TutorialStepsTest, TheLastSteeringPressChoosesTheSideOfTheActionButtons) {
    engine::Screen::SetSize({1080, 1920});
    struct Case {
        std::vector<float> presses;
        bool storedBefore;
        bool expected;
    };
    // The screen is 1080 wide, so the middle is 540: a last press at 539 gives true and one at
    // exactly 540 gives false. In both of these cases the first press lies on the other half and
    // the stored flag starts as the opposite, so neither the first press nor an unwritten flag
    // could pass.
    const Case cases[] = {
        {{900.0f, 539.0f}, false, true}, {{100.0f, 540.0f}, true, false}, {{}, true, true}, {{}, false, false}};
    for (const Case& c : cases) {
        ControlsPrefs::SetActionFlipped(c.storedBefore);
        engine::GameObject* panelObject = engine::GameObject::Create("ControlPanel");
        auto* panel = panelObject->AddComponent<ControlPanel>();
        engine::GameObject* object = nullptr;
        auto* step = MakeStep<TutorialTimedStep>(object);
        step->duration = 1.0f;
        auto* tracker = object->AddComponent<TutorialFlipControlsTracker>();
        tracker->controlPanel = panel;
        object->SetActive(true);
        Frames(1);
        for (float x : c.presses) panel->BeginDirectionChangeEvent.Invoke({x, 700.0f});
        // Enough frames to pass the step's duration of one second; the flag is read only after the
        // step has begun to finish.
        Frames(70);
        EXPECT_TRUE(step->finishing());
        EXPECT_EQ(ControlsPrefs::IsActionFlipped(), c.expected) << c.presses.size();
        // The step's object goes first, while the panel its tracker points to still exists. Both
        // are rebuilt for each case so that no earlier tracker hears the next presses.
        engine::DestroyImmediate(object);
        engine::DestroyImmediate(panelObject);
    }
}

// With two texts, two kills by the player end the step. The first kill swaps the texts and brings
// a new snake, while the second only starts the delay before the end.
TEST_F(TutorialStepsTest, TheSuicidalSnakeSwapsTheTextsAndIsReplacedUntilTheLastKill) {
    engine::GameObject* object = nullptr;
    auto* step = MakeStep<TutorialSpawnSuicidalSnakeStep>(object);
    step->spawnDelay = 1.0f;
    step->delayNextStep = 2.0f;
    engine::GameObject* first = engine::GameObject::Create("First", &object->transform());
    engine::GameObject* second = engine::GameObject::Create("Second", &object->transform());
    second->SetActive(false);
    step->texts = {first->AddComponent<engine::Text>(), second->AddComponent<engine::Text>()};
    int finished = 0;
    engine::Subscription counting = step->FinishedEvent.Subscribe([&finished](bool) { ++finished; });
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(server.calls, std::vector<std::string>{"KillPellets"});
    // Passes the spawn delay of one second; before that, only the kill pellets had been asked for.
    Frames(61);
    EXPECT_EQ(server.calls, (std::vector<std::string>{"KillPellets", "SpawnSnake"}));
    const auto reason = SnakeDeathType::HeadCollision;
    snakes->SnakeKilledEvent.Invoke(1, 1, 0, reason);  // died by itself: replaced, not counted
    snakes->SnakeKilledEvent.Invoke(1, 0, 0, reason);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // KillPellets, the first snake, the replacement after it died by itself and the replacement
    // after the first kill. The next kill must leave the list at four.
    EXPECT_EQ(server.calls.size(), 4u);
    snakes->SnakeKilledEvent.Invoke(1, 0, 0, reason);
    EXPECT_EQ(server.calls.size(), 4u);
    // The delay of two seconds is bracketed: 100 frames are too few, and 30 more pass it.
    Frames(100);
    EXPECT_EQ(finished, 0);
    Frames(30);
    EXPECT_EQ(finished, 1);
}

// The manager never receives a snake, so the player counts as dead for the whole test, and the
// timer has to run all the same.
TEST_F(TutorialStepsTest, ATimedStepEndsOnTimeWhileThePlayerIsDead) {
    engine::GameObject* object = nullptr;
    auto* step = MakeStep<TutorialTimedStep>(object);
    step->duration = 3.0f;
    int finished = 0;
    engine::Subscription counting = step->FinishedEvent.Subscribe([&finished](bool) { ++finished; });
    object->SetActive(true);
    Frames(1, 0.5f);
    // After the starting frame these five add 2.5 seconds, short of the 3 required; the two below
    // pass the mark.
    Frames(5, 0.5f);
    EXPECT_EQ(finished, 0);
    Frames(2, 0.5f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace brenmoor::testing
