#pragma once
// Makes a snake's view when its model asks: clones the player's skin template under the
// parent, binds its SnakeView to the model and hands it back. Which loaded skin, trail and
// egg templates and which client a model gets is answered by the match, which installs the
// factory with its resolver.

#include <functional>

#include "presentation/snake/SnakeView.h"
#include "simulation/snake/ISnakeViewFactory.h"

namespace brenmoor {

class SnakeViewFactory : public ISnakeViewFactory {
public:
    struct Resolved {
        const ISnakeSkinLoader* skinLoader = nullptr;
        SnakeViewSkin skin;
        ISnakeViewClient* client = nullptr;
    };
    using Resolver = std::function<Resolved(SnakeModel&, IGameClient*, GamePreloader*)>;

    explicit SnakeViewFactory(Resolver resolver) : resolver_(std::move(resolver)) {}

    ISnakeView* CreateView(SnakeModel& model, engine::Transform* parent, engine::Camera* playerCamera,
                           IGameClient* localClient, ScrollingCombatTextPool* combatTextPool,
                           GamePreloader* preloader) override;

private:
    Resolver resolver_;
};

}  // namespace brenmoor
