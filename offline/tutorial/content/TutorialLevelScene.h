#pragma once
// The tutorial level: the level built from its description and, under it, the script that
// teaches moving, eating, boosting, power-ups and fighting.
#include <string>

namespace brenmoor {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LevelDescription;
class PowerUpCritterDescription;

class TutorialLevelScene {
public:
    static constexpr const char* SCENE_NAME = "Tutorial";
    static constexpr const char* SCRIPT_OBJECT_NAME = "TutorialScript";

    // Registers the scene under the name; the level is looked up by scene name when it loads.
    static void Register(const std::string& sceneName = SCENE_NAME);
    static void Build(engine::Scene& scene, const LevelDescription* level);
    // The script tree alone, as a root object of the scene (inactive children until their turn).
    static engine::GameObject* BuildScript(engine::Scene& scene, const PowerUpCritterDescription* critter);
};

}  // namespace brenmoor
