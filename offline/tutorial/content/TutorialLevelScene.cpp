/*
 * Registers a scene whose builder looks its level up at load time, builds that level when there is
 * one, and then adds the tutorial's script. The script is one root object with a child for each
 * step, and the order in which the children are created is the order of the lesson. Small helpers
 * make the steps and their text lines, and the builder then fills in targets, counts and links
 * between steps. The level has to be built before the script, because the obstacle step searches
 * the finished scene. The root stays inactive until the whole tree is wired.
 */
#include "offline/tutorial/content/TutorialLevelScene.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
#include "ui/localization/LocalizeText.h"

namespace brenmoor {

namespace {
using Name = TutorialAnalyticsStepName;

// How far below the ground the obstacles wait before they rise.
constexpr float OBSTACLES_DEPTH = 3.0f;
// The texts' canvases draw over the match's interface, their lines under its top row.
constexpr int TEXTS_SORTING_ORDER = 10;
// Distances down from the top edge. A label is 44 high, so a hint at 90 ends at 134 and a counter
// at 140 starts just below it.
constexpr float HINT_TOP = 90.0f;
constexpr float COUNTER_TOP = 140.0f;

// Puts the step on a new child object of its own and returns it, so that the caller can set the
// remaining fields before the root is activated. A name left out stays Undefined.
template <typename Step>
Step* AddStep(engine::GameObject& parent, const char* name, Name start = Name::Undefined, Name end = Name::Undefined) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    auto* step = object->AddComponent<Step>();
    step->analyticsStartEventName = start;
    step->analyticsEndEventName = end;
    return step;
}

// A step's texts sit on a canvas of their own under the step, so they are drawn exactly while the
// step runs (a step's object is active only then).
engine::GameObject& TextsOf(engine::GameObject& step) {
    // A second label for the same step reuses the canvas, as the two texts of SnakeSuicide do.
    if (engine::Transform* found = step.transform().Find("Texts")) return found->gameObject();
    engine::GameObject* texts = engine::GameObject::Create("Texts", &step.transform());
    engine::RectOf(*texts).StretchToParent();
    texts->AddComponent<engine::Canvas>()->sortingOrder = TEXTS_SORTING_ORDER;
    return *texts;
}

// A line across the top of the arena, below the match's timer and board; `key` localises it (a
// counter's label is written by its step instead).
engine::Text* AddLabel(engine::GameObject& parent, const char* name, const std::string& key = {},
                       float top = HINT_TOP) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    // Anchor and pivot are both the top centre, so the offset is negative: a top of 90 places the
    // label's upper edge 90 below the parent's.
    engine::RectOf(*object).Place(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -top), glm::vec2(600.0f, 44.0f),
                                  glm::vec2(0.5f, 1.0f));
    auto* label = object->AddComponent<engine::Text>();
    label->text = key;
    label->fontSize = 30.0f;
    label->color = glm::vec4(1.0f, 0.93f, 0.55f, 1.0f);
    label->alignment = engine::TextAnchor::MiddleCenter;
    // A translation wider than the 600 box runs past its sides and is not wrapped onto a second
    // line.
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // The text takes no touches, so it does not block the controls beneath it.
    label->raycastTarget = false;
    // A counter passes no key and gets no LocalizeText, which leaves its step as the one writer of
    // the text.
    if (!key.empty()) object->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return label;
}

// Use this for a step's own text, so that it is hidden together with the step; AddLabel alone
// leaves visibility to the given parent.
engine::Text* AddStepLabel(engine::GameObject& step, const char* name, const std::string& key = {},
                           float top = HINT_TOP) {
    return AddLabel(TextsOf(step), name, key, top);
}

// The result is borrowed from the game manager or the database, and is null when neither has a
// level for this scene name. A custom level counts only if its own scene name matches; otherwise
// the search goes on in the database.
const LevelDescription* FindLevel(const std::string& sceneName) {
    // A level made in code (the running tutorial's) first, then the database's.
    if (GameManager* gameManager = TutorialScriptServices::current().gameManager)
        if (const LevelDescription* custom = gameManager->customLevelDescription;
            custom != nullptr && custom->sceneName == sceneName)
            return custom;
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    // With several levels of the same scene name, the first one found wins.
    for (LevelDescription& level : DescriptionDatabase::instance().FindDescriptions<LevelDescription>())
        if (level.sceneName == sceneName) return &level;
    return nullptr;
}

// The loop returns in its first pass, so this is the first critter or null when there is none.
// BuildScript leaves the power-up lesson out on null.
const PowerUpCritterDescription* FirstCritter() {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    for (PowerUpCritterDescription& critter :
         DescriptionDatabase::instance().FindDescriptions<PowerUpCritterDescription>())
        return &critter;
    return nullptr;
}
}  // namespace

void TutorialLevelScene::Register(const std::string& sceneName) {
    // The name is captured by copy, because the builder can run long after the caller's string is
    // gone. FindLevel is called inside the lambda, so a custom level set after registration is
    // still found.
    engine::SceneManager::Get().RegisterScene(
        sceneName, [sceneName](engine::Scene& scene) { Build(scene, FindLevel(sceneName)); });
}

void TutorialLevelScene::Build(engine::Scene& scene, const LevelDescription* level) {
    // Without a level the script is still built, just with no level beneath it.
    if (level != nullptr) LevelScenes::Build(scene, *level);
    BuildScript(scene, FirstCritter());
}

// Returns the script's root, already active. A null critter is allowed and shortens the script by
// three steps.
engine::GameObject* TutorialLevelScene::BuildScript(engine::Scene& scene, const PowerUpCritterDescription* critter) {
    engine::GameObject* root = engine::GameObject::Create(SCRIPT_OBJECT_NAME, scene);
    // The tree is built inactive so that every step exists before the script collects them.
    root->SetActive(false);
    auto* manager = root->AddComponent<TutorialSceneScriptManager>();

    engine::GameObject* hud = engine::GameObject::Create("TutorialHud", &root->transform());
    engine::RectOf(*hud).StretchToParent();
    // The same order as the steps' own canvases, so the HUD also draws above the match's
    // interface.
    hud->AddComponent<engine::Canvas>()->sortingOrder = TEXTS_SORTING_ORDER;
    hud->AddComponent<TutorialHud>();
    engine::GameObject* deathMessage = engine::GameObject::Create("DeathMessage", &hud->transform());
    engine::RectOf(*deathMessage).StretchToParent();
    AddLabel(*deathMessage, "Text", "Tutorial_DeathMessage");
    manager->deathMessage = deathMessage->AddComponent<TutorialDeathMessage>();
    // Deactivated on its own account, so that activating the root at the end does not show the
    // message.
    deathMessage->SetActive(false);

    // Each step is a child of the script, in the order they run.
    engine::GameObject& script = *root;
    AddStep<TutorialSpawnPlayerStep>(script, "SpawnPlayer", Name::Tutorial_0_1_DistantPast);
    auto* instructions =
        AddStep<TutorialTimedStep>(script, "BasicInstructions", Name::Undefined, Name::Tutorial_1_BasicInstructions);
    // The first lesson is only text, shown for three seconds; no player input is asked for yet.
    instructions->duration = 3.0f;
    AddStepLabel(instructions->gameObject(), "Hint", "Tutorial_Instructions");
    auto* movement =
        AddStep<TutorialWaitForMovementStep>(script, "BasicMovement", Name::Undefined, Name::Tutorial_2_BasicMovement);
    // Sits on the step's own object, so it becomes active with the movement step and not during
    // the instructions before it.
    movement->gameObject().AddComponent<TutorialUnpauseServer>();
    AddStepLabel(movement->gameObject(), "Hint", "Tutorial_Move");

    auto* apples = AddStep<TutorialEatAppleTaskStep>(script, "EatApples", Name::Tutorial_3_1_EatApples);
    // Five apples complete the task. The plural and singular ids below are both needed, as the
    // remaining or required number can be one.
    apples->objectiveCount = 5;
    apples->spawnPellets = true;
    apples->transitionDelay = 1.0f;
    apples->localizationIdPlural = "Tutorial_EatApples";
    apples->localizationIdSingular = "Tutorial_EatApple";
    // The empty key leaves the label blank until the step writes its progress there.
    apples->progressLabel = AddStepLabel(apples->gameObject(), "Progress", {}, COUNTER_TOP);

    auto* boost = AddStep<TutorialBoostStep>(script, "Boost", Name::Tutorial_4_1_Boost, Name::Tutorial_4_2_BoostUsed);
    // Both helpers share the boost step's object and so are active only while boosting is taught.
    boost->gameObject().AddComponent<TutorialBoostIndication>();
    boost->gameObject().AddComponent<TutorialFlipControlsTracker>();
    AddStepLabel(boost->gameObject(), "Hint", "Tutorial_Boost");

    // These three steps come as a set: spawn the critter, use the power-up, watch it work. Without
    // a critter none of them is added and the boost step is followed directly by what comes next.
    if (critter != nullptr) {
        auto* spawnPowerUp =
            AddStep<TutorialSpawnPowerUpStep>(script, "CollectPowerUp", Name::Tutorial_5_1_CollectPowerUp);
        spawnPowerUp->powerUpCritterDescription = critter;
        AddStepLabel(spawnPowerUp->gameObject(), "Hint", "Tutorial_CollectPowerUp");
        auto* usePowerUp =
            AddStep<TutorialUsePowerUpStep>(script, "ActivatePowerUp", Name::Tutorial_5_2_ActivatePowerUp);
        AddStepLabel(usePowerUp->gameObject(), "Hint", "Tutorial_UsePowerUp");
        auto* usingPowerUp =
            AddStep<TutorialPowerUpUsingStep>(script, "PowerUpUsage", Name::Undefined, Name::Tutorial_5_3_PowerUpUsage);
        // Each step points to the one after it, so the links can be made only once all three
        // exist.
        spawnPowerUp->powerUpUseStep = usePowerUp;
        usePowerUp->powerUpUsingStep = usingPowerUp;
    }

    // Looks through the scene's root objects for one with an obstacles child and stops at the
    // first. If no root has one, no step is added and the script goes from the power-ups to the
    // combat intro.
    for (engine::GameObject* object : scene.GetRootGameObjects()) {
        engine::Transform* obstacles = object->transform().Find(LevelScenes::OBSTACLES_OBJECT_NAME);
        if (obstacles == nullptr) continue;
        auto* rise = AddStep<TutorialSpawnObstaclesStep>(script, "Obstacles");
        rise->obstacles = obstacles;
        AddStepLabel(rise->gameObject(), "Hint", "Tutorial_Obstacles");
        // The resting place must be read before the obstacles are moved. Obstacles standing at
        // height 0 keep 0 as their end position and wait at -3.
        rise->endPosition = obstacles->position();
        obstacles->SetPosition(rise->endPosition - glm::vec3(0.0f, OBSTACLES_DEPTH, 0.0f));
        break;
    }

    auto* combat = AddStep<TutorialTimedStep>(script, "CombatIntro", Name::Undefined, Name::Tutorial_6_1_CombatIntro);
    combat->duration = 3.0f;
    AddStepLabel(combat->gameObject(), "Hint", "Tutorial_CombatIntro");
    auto* suicidal = AddStep<TutorialSpawnSuicidalSnakeStep>(script, "SnakeSuicide", Name::Tutorial_6_2_SnakeSuicide);
    suicidal->distance = 12.0f;
    // The step gets both lines in the order of the lesson, on one shared canvas.
    suicidal->texts = {AddStepLabel(suicidal->gameObject(), "First", "Tutorial_SuicideFirst"),
                       AddStepLabel(suicidal->gameObject(), "Second", "Tutorial_SuicideSecond")};
    // Only the first line is visible when the step begins; both occupy the same place, so showing
    // them together would overlap them.
    suicidal->texts[1]->gameObject().SetActive(false);

    auto* kills = AddStep<TutorialKillSnakesTaskStep>(script, "KillSnakes", Name::Tutorial_6_3_KillSnakesTaskStart,
                                                      Name::Tutorial_6_3_KillSnakesTaskEnd);
    // Three kills complete the task, and a player who dies during it has a respawn length of 20.
    kills->objectiveCount = 3;
    kills->playerRespawnLength = 20;
    kills->transitionDelay = 1.0f;
    kills->localizationIdPlural = "Tutorial_KillSnakes";
    kills->localizationIdSingular = "Tutorial_KillSnake";
    kills->progressLabel = AddStepLabel(kills->gameObject(), "Progress", {}, COUNTER_TOP);

    auto* amazing = AddStep<TutorialTimedStep>(script, "Amazing", Name::Undefined, Name::Tutorial_6_4_Amazing);
    amazing->duration = 2.0f;
    AddStepLabel(amazing->gameObject(), "Hint", "Tutorial_Amazing");

    // Must stay last: from here on the script may collect its steps, and the targets, labels and
    // links set above have to be in place by then.
    root->SetActive(true);
    return root;
}

}  // namespace brenmoor
