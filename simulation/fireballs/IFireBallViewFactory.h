#pragma once
// The hook through which a fire ball makes its view: the presentation installs the factory,
// which instantiates the preloader's ball template at the ball's position with no rotation
// under the parent and binds the view with the visibility checker and the preloader.
// Without a factory no view is made.

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Types of the presentation, passed through untouched.
class FireBallPreloader;
class VisibilityChecker;
class FireBallModel;

class IFireBallViewFactory {
public:
    virtual ~IFireBallViewFactory() = default;
    // The view's object, or none.
    virtual engine::GameObject* CreateView(FireBallModel& model, engine::Transform* parent,
                                           VisibilityChecker* visibilityChecker, FireBallPreloader* preloader) = 0;

    static IFireBallViewFactory* current();
    static void SetCurrent(IFireBallViewFactory* factory);
};

}  // namespace brenmoor
