#include "presentation/snake/SnakeViewFactory.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/ISnakeSkinLoader.h"

namespace brenmoor {

ISnakeView* SnakeViewFactory::CreateView(SnakeModel& model, engine::Transform* parent, engine::Camera* playerCamera,
                                         IGameClient* localClient, ScrollingCombatTextPool* combatTextPool,
                                         GamePreloader* preloader) {
    if (!resolver_) return nullptr;
    Resolved resolved = resolver_(model, localClient, preloader);
    const ObjectTemplate* snakeSkin = resolved.skinLoader != nullptr ? resolved.skinLoader->snakeSkin() : nullptr;
    engine::GameObject* object = snakeSkin != nullptr ? snakeSkin->Instantiate(parent) : nullptr;
    SnakeView* view = object != nullptr ? object->GetComponent<SnakeView>() : nullptr;
    if (view == nullptr) {
        engine::Log::Error("[SnakeViewFactory.CreateView] the snake's skin template has no SnakeView");
        if (object != nullptr) engine::Destroy(object);
        return nullptr;
    }
    view->SetEnabled(true);
    view->SetModel(model, playerCamera, resolved.client, resolved.skinLoader, std::move(resolved.skin), combatTextPool);
    return view;
}

}  // namespace brenmoor
