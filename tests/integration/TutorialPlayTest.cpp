// The shipped level tutorial played from the main menu to its end through the program's own
// wiring, with scripted input on the match's controls: the player steers, eats, boosts, takes
// and uses the power-up and fights until the script completes, collects the reward and is
// back at the main menu.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "StartupFixture.h"
#include "core/app/GameConstants.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/TutorialItems.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "match/entities/PowerUpManager.h"
#include "offline/tutorial/TutorialFakeServer.h"
#include "offline/tutorial/screens/TutorialMenuSteps.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "offline/tutorial/screens/TutorialTemplates.h"
#include "offline/tutorial/script/TutorialSceneScriptManager.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/PelletView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "services/analytics/AnalyticsUtils.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/controls/DirectionControls.h"

namespace brenmoor::testing {
namespace tutorial_play_test {

namespace {

constexpr int LEVEL_TUTORIAL_ID = 12001;
constexpr int COINS_ID = 10031;

std::vector<std::string> StepNames() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsUtils::sentEvents())
        if (e.name == "tutorialStep") names.push_back(e.parameters.at("stepName"));
    return names;
}

// The miscOption of the last step event of that name ("" when none).
std::string LastMisc(const std::string& stepName) {
    std::string misc;
    for (const auto& e : AnalyticsUtils::sentEvents())
        if (e.name == "tutorialStep" && e.parameters.at("stepName") == stepName) {
            auto it = e.parameters.find("miscOption");
            misc = it != e.parameters.end() ? it->second : std::string();
        }
    return misc;
}

// The step of the level's script that runs now, by its object's name ("" when none).
std::string RunningStep() {
    auto* manager = engine::FindObjectOfType<TutorialSceneScriptManager>();
    if (manager == nullptr) return {};
    for (engine::Transform* child : manager->transform().children())
        if (child->gameObject().activeSelf() && child->gameObject().GetComponent<ScriptStep>() != nullptr)
            return child->gameObject().name();
    return {};
}

// The texts a player sees now: active, enabled and under an enabled canvas.
std::vector<std::string> DrawnTexts() {
    std::vector<std::string> out;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        if (!text->enabled() || text->text.empty() || !text->gameObject().activeInHierarchy()) continue;
        const engine::Canvas* canvas = text->gameObject().GetComponentInParent<engine::Canvas>();
        if (canvas != nullptr && canvas->enabled()) out.push_back(text->text);
    }
    return out;
}

SnakeModel* LocalSnake() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    SnakeView* local = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    return local != nullptr ? local->model() : nullptr;
}

glm::vec3 Flat(glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); }

// The best of the positions to head for: near, and not far round from the heading (a target
// inside the turning circle would be circled for ever); targets chased too long are dropped.
bool Choose(const std::vector<glm::vec3>& positions, glm::vec3 from, glm::vec3 heading,
            const std::vector<glm::vec3>& dropped, glm::vec3& chosen) {
    float best = std::numeric_limits<float>::max();
    heading = Flat(heading);
    for (const glm::vec3& p : positions) {
        bool skip = false;
        for (const glm::vec3& d : dropped) skip = skip || glm::length(Flat(p - d)) < 0.01f;
        if (skip) continue;
        const glm::vec3 to = Flat(p - from);
        const float distance = glm::length(to);
        float angle = 0.0f;
        if (distance > 1e-4f && glm::length(heading) > 1e-4f)
            angle = std::acos(std::clamp(glm::dot(to / distance, glm::normalize(heading)), -1.0f, 1.0f));
        const float score = distance + 4.0f * angle;
        if (score < best) {
            best = score;
            chosen = p;
        }
    }
    return best < std::numeric_limits<float>::max();
}

// A player's hands on the match's controls, as the touch controls and buttons drive them.
class ScriptedPlayer {
public:
    void Frame(const std::string& step) {
        ControlPanel* panel = ControlPanel::instance;
        SnakeModel* snake = LocalSnake();
        if (panel == nullptr || snake == nullptr || !snake->isAlive) return;
        DefaultActionControls* actions = panel->defaultActionControls();
        const glm::vec3 head = snake->headPosition();
        if (step == "Boost" && actions != nullptr) {
            // One press of the speed-up button, held for a few frames.
            if (!actions->isSpeedingUp()) actions->OnSpeedingUpButtonDown();
            if (++boostFrames_ > 10) actions->OnSpeedingUpButtonUp();
            return;
        }
        if (actions != nullptr && actions->isSpeedingUp()) actions->OnSpeedingUpButtonUp();
        if (step == "ActivatePowerUp" && actions != nullptr) actions->OnPowerUpButtonClicked();
        glm::vec3 target(0.0f);
        const glm::vec3 heading = snake->headDirection();
        const bool eating = step == "EatApples" && Choose(Pellets(), head, heading, dropped_, target);
        if (eating || (step == "CollectPowerUp" && Choose(Critters(), head, heading, {}, target))) {
            if (eating) Chase(target);
            Steer(panel, target - head);
        } else {
            // Circling keeps the body round the head: the bots that hunt the player run into it,
            // and the snake stays clear of the walls.
            angle_ += engine::Time::deltaTime() * 2.5f;
            const glm::vec3 toCentre = Flat(-head);
            glm::vec3 circle(std::sin(angle_), 0.0f, std::cos(angle_));
            if (glm::length(toCentre) > 12.0f) circle = glm::normalize(circle + glm::normalize(toCentre));
            Steer(panel, circle);
        }
    }

private:
    // A pellet chased for more than four seconds is out of reach: another is chosen.
    void Chase(glm::vec3 target) {
        if (glm::length(Flat(target - chased_)) > 0.01f) {
            chased_ = target;
            chaseStart_ = engine::Time::time();
        } else if (engine::Time::time() - chaseStart_ > 4.0f) {
            dropped_.push_back(target);
        }
    }
    static void Steer(ControlPanel* panel, glm::vec3 direction) {
        direction = Flat(direction);
        if (panel->directionControls == nullptr || !(glm::length(direction) > 1e-4f)) return;
        panel->directionControls->BeginDirectionChange(glm::vec2(800.0f, 400.0f));
        panel->directionControls->SetDirection(glm::normalize(direction));
    }
    static std::vector<glm::vec3> Pellets() {
        std::vector<glm::vec3> out;
        MatchEntities* entities = GameController::instance ? GameController::instance->entities() : nullptr;
        if (entities == nullptr || entities->pelletManager() == nullptr) return out;
        for (PelletView* pellet : entities->pelletManager()->activePellets())
            if (pellet != nullptr) out.push_back(pellet->transform().position());
        return out;
    }
    static std::vector<glm::vec3> Critters() {
        std::vector<glm::vec3> out;
        MatchEntities* entities = GameController::instance ? GameController::instance->entities() : nullptr;
        if (entities == nullptr || entities->powerUpManager() == nullptr) return out;
        for (PowerUpCritterView* critter : entities->powerUpManager()->GetPowerUpCritters())
            if (critter != nullptr) out.push_back(critter->transform().position());
        return out;
    }

    float angle_ = 0.0f;
    int boostFrames_ = 0;
    glm::vec3 chased_{1e9f};
    float chaseStart_ = 0.0f;
    std::vector<glm::vec3> dropped_;
};

}  // namespace

TEST_F(Startup, ShippedTutorialsStartWithTheLevelAndChainToTheFinalOne) {
    InstallDatabase();
    RegisterTutorialTemplates();
    auto& db = DescriptionDatabase::instance();
    std::vector<int> ids;
    for (TutorialDescription& tutorial : db.FindDescriptions<TutorialDescription>()) {
        ids.push_back(tutorial.id);
        if (auto* level = dynamic_cast<LevelTutorialDescription*>(&tutorial)) {
            const LevelDescription* scene = level->levelDescription();
            ASSERT_NE(scene, nullptr) << tutorial.id;
            EXPECT_EQ(scene->sceneName, "Tutorial");
            EXPECT_EQ(scene->gameModes, std::vector<GameMode>{GameMode::Tutorial});
        } else if (auto* overlay = dynamic_cast<PrefabTutorialDescription*>(&tutorial)) {
            engine::GameObject* root = engine::Templates::Get().TryInstantiate(overlay->prefabReference, nullptr);
            ASSERT_NE(root, nullptr) << overlay->prefabReference;
            EXPECT_NE(root->GetComponent<TutorialPrefabScriptManager>(), nullptr) << overlay->prefabReference;
            EXPECT_FALSE(root->GetComponentsInChildren<ScriptStep>(true).size() < 2) << overlay->prefabReference;
            engine::DestroyImmediate(root);
        } else {
            ADD_FAILURE() << "tutorial " << tutorial.id << " starts nothing";
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{12001, 12002, 12003, 12005}));
    // The menu tutorials follow one another to the final one, which ends the chain.
    const TutorialDescription* last = db.FindDescription<TutorialDescription>(12002);
    int hops = 0;
    while (last != nullptr && last->nextTutorial != nullptr && ++hops < 10) last = last->nextTutorial;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, GameConstants::FINAL_TUTORIAL_ID);
}

// The level tutorial played from the first main menu to its end, then the menu tutorials that
// follow, as a new player plays them; answers the name the naming step gave the snake.
std::string PlayEveryTutorial(Startup& s) {
    std::string playerName;
    [&] {
    s.freshPlayer = true;
    AnalyticsUtils::ClearSentEvents();
    s.Launch();
    // The main menu offers the level tutorial the first time it is shown.
    ASSERT_TRUE(s.RunUntil([] {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->tutorialManager != nullptr && mc->tutorialManager->currentTutorial() != nullptr &&
               engine::SceneManager::Get().ActiveSceneName() == "MainMenu";
    }));
    MainController* mc = MainController::instance;
    auto& db = DescriptionDatabase::instance();
    const auto* levelTutorial = db.FindDescription<TutorialDescription>(LEVEL_TUTORIAL_ID);
    ASSERT_NE(levelTutorial, nullptr);
    EXPECT_EQ(mc->tutorialManager->currentTutorial(), levelTutorial);
    const ItemDescription* coins = db.FindDescription<ItemDescription>(COINS_ID);
    const int coinsBefore = mc->localUser->GetItemCount(*coins, false);
    // The level's match is over and the main menu is shown again, offering what follows.
    const auto BackAtTheMainMenu = [mc] {
        const TutorialDescription* running = mc->tutorialManager->currentTutorial();
        return engine::SceneManager::Get().ActiveSceneName() == "MainMenu" && TutorialFakeServer::instance() == nullptr &&
               (running == nullptr || running->id != LEVEL_TUTORIAL_ID);
    };

    ScriptedPlayer player;
    std::vector<std::string> stepsSeen;
    std::map<std::string, std::set<std::string>> textsSeen;
    bool sawRewards = false;
    bool collected = false;
    // Up to ten minutes of match time at 60 frames a second.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const std::string step = RunningStep();
        if (!step.empty() && (stepsSeen.empty() || stepsSeen.back() != step)) stepsSeen.push_back(step);
        if (!step.empty())
            for (const std::string& text : DrawnTexts()) textsSeen[step].insert(text);
        player.Frame(step);
        if (auto* rewards = engine::FindObjectOfType<TutorialRewardsMenu>(); rewards != nullptr && !collected) {
            sawRewards = true;
            if (rewards->collectButton != nullptr && rewards->collectButton->activeSelf()) {
                rewards->OnNextButtonClicked();
                collected = true;
            }
        }
        if (collected && BackAtTheMainMenu()) break;
        s.engine.Step(1.0f / 60.0f);
    }

    const std::vector<std::string> expectedSteps = {
        "SpawnPlayer", "BasicInstructions", "BasicMovement", "EatApples",   "Boost",      "CollectPowerUp",
        "ActivatePowerUp", "PowerUpUsage", "Obstacles",    "CombatIntro", "SnakeSuicide", "KillSnakes",
        "Amazing"};
    EXPECT_EQ(stepsSeen, expectedSteps);
    // Each step tells the player what to do, in the shipped language, and counters count down.
    const std::vector<std::pair<std::string, std::string>> instructions = {
        {"BasicInstructions", "Eat apples to grow, and never touch another snake's body"},
        {"BasicMovement", "Steer your snake"},
        {"EatApples", "Eat 5 apples"},
        {"EatApples", "Eat 1 apple"},
        {"Boost", "Hold the button to boost"},
        {"CollectPowerUp", "Catch the critter to take its power-up"},
        {"ActivatePowerUp", "Press the power-up button to use it"},
        {"CombatIntro", "Here come other snakes"},
        {"SnakeSuicide", "Make the snake crash into you"},
        {"KillSnakes", "Defeat 3 snakes"},
        {"Amazing", "Amazing!"}};
    for (const auto& [stepName, text] : instructions)
        EXPECT_TRUE(textsSeen[stepName].count(text)) << stepName << " never showed \"" << text << "\"";
    EXPECT_TRUE(sawRewards) << "the level's reward is shown before the main menu";
    ASSERT_TRUE(collected);
    EXPECT_TRUE(BackAtTheMainMenu());
    EXPECT_TRUE(mc->tutorialManager->HasCompleted(levelTutorial));
    EXPECT_EQ(mc->localUser->GetItemCount(*coins, false), coinsBefore + 100);
    EXPECT_EQ(TutorialFakeServer::instance(), nullptr) << "the tutorial's server goes with the tutorial";
    EXPECT_EQ(engine::FindObjectOfType<GameController>(), nullptr);
    const std::vector<std::string> events = StepNames();
    for (const char* name : {"Tutorial_0_1_DistantPast", "Tutorial_3_1_EatApples", "Tutorial_4_2_BoostUsed",
                             "Tutorial_5_3_PowerUpUsage", "Tutorial_6_3_KillSnakesTaskEnd", "Tutorial_6_4_Amazing",
                             "Tutorial_7_2_RewardsPopUp"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;

    // Back at the main menu the menu tutorials follow: the menu offers the naming one, the
    // snake is named, notifications are refused and the closing choice is to customise the snake.
    ASSERT_NE(mc->tutorialManager->currentTutorial(), nullptr);
    EXPECT_EQ(mc->tutorialManager->currentTutorial()->id, 12002);
    auto press = [&s](const char* button) {
        for (int frame = 0; frame < 120; ++frame) {
            for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
                if (b->gameObject().name() == button) {
                    b->onClick.Invoke();
                    s.Frame();
                    return true;
                }
            s.Frame();
        }
        return false;
    };
    EXPECT_TRUE(press("Confirm"));
    EXPECT_TRUE(press("No"));
    EXPECT_TRUE(press("Customize"));
    ASSERT_TRUE(s.RunUntil(Startup::AtMainMenu));
    const auto* finalTutorial = db.FindDescription<TutorialDescription>(GameConstants::FINAL_TUTORIAL_ID);
    EXPECT_TRUE(mc->tutorialManager->HasCompleted(finalTutorial));
    EXPECT_EQ(mc->tutorialManager->tutorialStateItem()->completedIds,
              (std::vector<int32_t>{12001, 12002, 12003, 12005}));
    for (const auto& e : AnalyticsUtils::sentEvents())
        if (e.name == "tutorialStep" && e.parameters.at("stepName") == "Tutorial_7_1_NameSnakeEnd")
            playerName = e.parameters.at("playerName");
    EXPECT_FALSE(playerName.empty()) << "the naming step gives the snake a drawn name";
    for (const char* name : {"Tutorial_9_2_NotificationResponse", "Tutorial_10_2_WhatsNextRepsonse"})
        EXPECT_NE(LastMisc(name), "") << name;
    EXPECT_EQ(LastMisc("Tutorial_9_2_NotificationResponse"), "NO");
    EXPECT_EQ(LastMisc("Tutorial_10_2_WhatsNextRepsonse"), "Customize");
    EXPECT_EQ(engine::FindObjectOfType<TutorialPrefabScriptManager>(), nullptr);
    EXPECT_FALSE(mc->tutorialManager->TryTriggerTutorial(MenuName::MainMenu, false)) << "nothing is left to offer";
    }();
    return playerName;
}

TEST_F(Startup, TheLevelTutorialPlaysFromTheMainMenuToItsEndAndBack) { PlayEveryTutorial(*this); }

// On the offline record a new player's profile is there after the level, and the name the
// naming step gives the snake is the one stored in it.
TEST_F(Startup, TheNameGivenInTheNamingStepIsStoredInTheOfflineProfile) {
    BackendStandIn::Set(nullptr);
    const std::string playerName = PlayEveryTutorial(*this);
    ASSERT_FALSE(playerName.empty());
    MainController* mc = MainController::instance;
    const PlayerProfileItem* profile = mc->localUser->playerProfileItem();
    ASSERT_NE(profile, nullptr) << "the new player's profile";
    EXPECT_EQ(profile->name, playerName);
}

}  // namespace tutorial_play_test
}  // namespace brenmoor::testing
