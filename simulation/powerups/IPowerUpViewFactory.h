#pragma once
// The hook through which a held power-up makes its view: the presentation installs the
// factory, which instantiates the view template of the power-up's preloader under the parent
// and binds it to the model and the snake. Without a factory no view is made.

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The presentation's preloader, passed through untouched.
class PowerUpPreloader;
class PowerUpModel;
class SnakeModel;

class IPowerUpViewFactory {
public:
    virtual ~IPowerUpViewFactory() = default;
    // The view's object, or none.
    virtual engine::GameObject* CreateView(PowerUpModel& model, engine::Transform* parent, SnakeModel* snake,
                                           PowerUpPreloader* preloader) = 0;

    static IPowerUpViewFactory* current();
    static void SetCurrent(IPowerUpViewFactory* factory);
};

}  // namespace brenmoor
