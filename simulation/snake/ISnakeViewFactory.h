#pragma once
// The hook through which a snake model makes its view. The presentation installs the
// factory: it clones the player's skin template from the game preloader under the parent,
// enables the snake view and binds it to the model. Without a factory (headless runs,
// tests) no view is made.

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Types of the layers above, passed through untouched.
class GamePreloader;
class IGameClient;
class ScrollingCombatTextPool;
class ISnakeView;
class SnakeModel;

class ISnakeViewFactory {
public:
    virtual ~ISnakeViewFactory() = default;
    // The bound view, or none.
    virtual ISnakeView* CreateView(SnakeModel& model, engine::Transform* parent, engine::Camera* playerCamera,
                                   IGameClient* localClient, ScrollingCombatTextPool* combatTextPool,
                                   GamePreloader* preloader) = 0;

    // The factory installed (main thread), or none.
    static ISnakeViewFactory* current();
    static void SetCurrent(ISnakeViewFactory* factory);
};

}  // namespace brenmoor
