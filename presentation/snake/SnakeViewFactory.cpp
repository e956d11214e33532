#include "presentation/snake/SnakeViewFactory.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/ISnakeSkinLoader.h"

namespace brenmoor {

namespace {
// The skin builds its head hidden for as long as the factory clones it, whatever the clone throws.
struct HeadBuiltHiddenWhileCloned {
    HeadBuiltHiddenWhileCloned() { SnakeView::SetHeadBuiltHidden(true); }
    ~HeadBuiltHiddenWhileCloned() { SnakeView::SetHeadBuiltHidden(false); }
    HeadBuiltHiddenWhileCloned(const HeadBuiltHiddenWhileCloned&) = delete;
    HeadBuiltHiddenWhileCloned& operator=(const HeadBuiltHiddenWhileCloned&) = delete;
};
}  // namespace

ISnakeView* SnakeViewFactory::CreateView(SnakeModel& model, engine::Transform* parent, engine::Camera* playerCamera,
                                         IGameClient* localClient, ScrollingCombatTextPool* combatTextPool,
                                         GamePreloader* preloader) {
    if (!resolver_) return nullptr;
    Resolved resolved = resolver_(model, localClient, preloader);
    const ObjectTemplate* snakeSkin = resolved.skinLoader != nullptr ? resolved.skinLoader->snakeSkin() : nullptr;
    // The new tree wakes only once the view is bound: the head, which Initialize hides, then
    // wakes when first shown instead of waking here only to go to sleep at once.
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginBuild();
    SnakeView* view = nullptr;
    try {
        engine::GameObject* object = nullptr;
        {
            const HeadBuiltHiddenWhileCloned hidden;
            object = snakeSkin != nullptr ? snakeSkin->Instantiate(parent) : nullptr;
        }
        view = object != nullptr ? object->GetComponent<SnakeView>() : nullptr;
        if (view == nullptr) {
            engine::Log::Error("[SnakeViewFactory.CreateView] the snake's skin template has no SnakeView");
            if (object != nullptr) engine::Destroy(object);
        } else {
            view->SetEnabled(true);
            view->SetModel(model, playerCamera, resolved.client, resolved.skinLoader, std::move(resolved.skin),
                           combatTextPool);
        }
    } catch (...) {
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    // Waking may have destroyed it; its memory stays until the end of the frame.
    return view != nullptr && view->IsAlive() ? view : nullptr;
}

}  // namespace brenmoor
