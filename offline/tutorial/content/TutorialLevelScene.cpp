#include "offline/tutorial/content/TutorialLevelScene.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/LevelScenes.h"
#include "offline/tutorial/screens/TutorialWidgets.h"
#include "offline/tutorial/script/TutorialSceneScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "offline/tutorial/steps/ObjectiveCounterScriptStep.h"
#include "offline/tutorial/steps/TutorialControlSteps.h"
#include "offline/tutorial/steps/TutorialMatchSteps.h"
#include "offline/tutorial/steps/TutorialPowerUpSteps.h"

namespace brenmoor {

namespace {
using Name = TutorialAnalyticsStepName;

// How far below the ground the obstacles wait before they rise.
constexpr float OBSTACLES_DEPTH = 3.0f;

template <typename Step>
Step* AddStep(engine::GameObject& parent, const char* name, Name start = Name::Undefined, Name end = Name::Undefined) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    auto* step = object->AddComponent<Step>();
    step->analyticsStartEventName = start;
    step->analyticsEndEventName = end;
    return step;
}

engine::Text* AddLabel(engine::GameObject& parent, const char* name, const std::string& text = {}) {
    auto* label = engine::GameObject::Create(name, &parent.transform())->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

const LevelDescription* FindLevel(const std::string& sceneName) {
    // A level made in code (the running tutorial's) first, then the database's.
    if (GameManager* gameManager = TutorialScriptServices::current().gameManager)
        if (const LevelDescription* custom = gameManager->customLevelDescription;
            custom != nullptr && custom->sceneName == sceneName)
            return custom;
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    for (LevelDescription& level : DescriptionDatabase::instance().FindDescriptions<LevelDescription>())
        if (level.sceneName == sceneName) return &level;
    return nullptr;
}

const PowerUpCritterDescription* FirstCritter() {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    for (PowerUpCritterDescription& critter :
         DescriptionDatabase::instance().FindDescriptions<PowerUpCritterDescription>())
        return &critter;
    return nullptr;
}
}  // namespace

void TutorialLevelScene::Register(const std::string& sceneName) {
    engine::SceneManager::Get().RegisterScene(
        sceneName, [sceneName](engine::Scene& scene) { Build(scene, FindLevel(sceneName)); });
}

void TutorialLevelScene::Build(engine::Scene& scene, const LevelDescription* level) {
    if (level != nullptr) LevelScenes::Build(scene, *level);
    BuildScript(scene, FirstCritter());
}

engine::GameObject* TutorialLevelScene::BuildScript(engine::Scene& scene, const PowerUpCritterDescription* critter) {
    engine::GameObject* root = engine::GameObject::Create(SCRIPT_OBJECT_NAME, scene);
    // The tree is built inactive so that every step exists before the script collects them.
    root->SetActive(false);
    auto* manager = root->AddComponent<TutorialSceneScriptManager>();

    engine::GameObject* hud = engine::GameObject::Create("TutorialHud", &root->transform());
    hud->AddComponent<engine::Canvas>();
    hud->AddComponent<TutorialHud>();
    engine::GameObject* deathMessage = engine::GameObject::Create("DeathMessage", &hud->transform());
    AddLabel(*deathMessage, "Text", "Tutorial_DeathMessage");
    manager->deathMessage = deathMessage->AddComponent<TutorialDeathMessage>();
    deathMessage->SetActive(false);

    // Each step is a child of the script, in the order they run.
    engine::GameObject& script = *root;
    AddStep<TutorialSpawnPlayerStep>(script, "SpawnPlayer", Name::Tutorial_0_1_DistantPast);
    auto* instructions =
        AddStep<TutorialTimedStep>(script, "BasicInstructions", Name::Undefined, Name::Tutorial_1_BasicInstructions);
    instructions->duration = 2.0f;
    auto* movement =
        AddStep<TutorialWaitForMovementStep>(script, "BasicMovement", Name::Undefined, Name::Tutorial_2_BasicMovement);
    movement->gameObject().AddComponent<TutorialUnpauseServer>();
    AddLabel(movement->gameObject(), "Hint", "Tutorial_Move");

    auto* apples = AddStep<TutorialEatAppleTaskStep>(script, "EatApples", Name::Tutorial_3_1_EatApples);
    apples->objectiveCount = 5;
    apples->spawnPellets = true;
    apples->transitionDelay = 1.0f;
    apples->localizationIdPlural = "Tutorial_EatApples";
    apples->localizationIdSingular = "Tutorial_EatApple";
    apples->progressLabel = AddLabel(apples->gameObject(), "Progress");

    auto* boost = AddStep<TutorialBoostStep>(script, "Boost", Name::Tutorial_4_1_Boost, Name::Tutorial_4_2_BoostUsed);
    boost->gameObject().AddComponent<TutorialBoostIndication>();
    boost->gameObject().AddComponent<TutorialFlipControlsTracker>();
    AddLabel(boost->gameObject(), "Hint", "Tutorial_Boost");

    if (critter != nullptr) {
        auto* spawnPowerUp =
            AddStep<TutorialSpawnPowerUpStep>(script, "CollectPowerUp", Name::Tutorial_5_1_CollectPowerUp);
        spawnPowerUp->powerUpCritterDescription = critter;
        auto* usePowerUp =
            AddStep<TutorialUsePowerUpStep>(script, "ActivatePowerUp", Name::Tutorial_5_2_ActivatePowerUp);
        auto* usingPowerUp =
            AddStep<TutorialPowerUpUsingStep>(script, "PowerUpUsage", Name::Undefined, Name::Tutorial_5_3_PowerUpUsage);
        spawnPowerUp->powerUpUseStep = usePowerUp;
        usePowerUp->powerUpUsingStep = usingPowerUp;
    }

    for (engine::GameObject* object : scene.GetRootGameObjects()) {
        engine::Transform* obstacles = object->transform().Find(LevelScenes::OBSTACLES_OBJECT_NAME);
        if (obstacles == nullptr) continue;
        auto* rise = AddStep<TutorialSpawnObstaclesStep>(script, "Obstacles");
        rise->obstacles = obstacles;
        rise->endPosition = obstacles->position();
        obstacles->SetPosition(rise->endPosition - glm::vec3(0.0f, OBSTACLES_DEPTH, 0.0f));
        break;
    }

    auto* combat = AddStep<TutorialTimedStep>(script, "CombatIntro", Name::Undefined, Name::Tutorial_6_1_CombatIntro);
    combat->duration = 2.0f;
    auto* suicidal = AddStep<TutorialSpawnSuicidalSnakeStep>(script, "SnakeSuicide", Name::Tutorial_6_2_SnakeSuicide);
    suicidal->distance = 12.0f;
    suicidal->texts = {AddLabel(suicidal->gameObject(), "First", "Tutorial_SuicideFirst"),
                       AddLabel(suicidal->gameObject(), "Second", "Tutorial_SuicideSecond")};
    suicidal->texts[1]->gameObject().SetActive(false);

    auto* kills = AddStep<TutorialKillSnakesTaskStep>(script, "KillSnakes", Name::Tutorial_6_3_KillSnakesTaskStart,
                                                      Name::Tutorial_6_3_KillSnakesTaskEnd);
    kills->objectiveCount = 3;
    kills->playerRespawnLength = 20;
    kills->transitionDelay = 1.0f;
    kills->localizationIdPlural = "Tutorial_KillSnakes";
    kills->localizationIdSingular = "Tutorial_KillSnake";
    kills->progressLabel = AddLabel(kills->gameObject(), "Progress");

    auto* amazing = AddStep<TutorialTimedStep>(script, "Amazing", Name::Undefined, Name::Tutorial_6_4_Amazing);
    amazing->duration = 2.0f;

    root->SetActive(true);
    return root;
}

}  // namespace brenmoor
