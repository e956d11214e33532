/*
 * Assembles the skin, sounds and match client for a snake's view at the moment the factory asks,
 * so nothing is captured at install time. Both halves of the result are optional: without a
 * preloader or a loader the skin stays unset, and without a game controller that has a snake
 * manager the client stays unset.
 */
#include "root/SnakeViewWiring.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/preload/SnakeSkinLoader.h"
#include "presentation/snake/SnakeViewFactory.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// Not owned: the mode preloader that loaded the clip outlives the snakes that play it.
std::shared_ptr<const engine::AudioClip> Borrowed(engine::AudioClip* clip) {
    // The aliasing constructor with an empty owner makes a pointer without a control block, so
    // dropping the last copy never deletes the clip.
    return std::shared_ptr<const engine::AudioClip>(std::shared_ptr<const engine::AudioClip>{}, clip);
}

SnakeViewFactory::Resolved Resolve(SnakeModel& model, IGameClient*, GamePreloader* preloader) {
    SnakeViewFactory::Resolved resolved;
    if (preloader != nullptr) {
        const SnakeSkinLoader* loader = model.playerModel != nullptr ? preloader->GetPlayerSkin(*model.playerModel)
                                                                     : preloader->defaultSkinLoader();
        if (loader != nullptr) {
            resolved.skinLoader = loader;
            resolved.skin = SnakeViewSkin{loader->egg, loader->speedUpEffect, loader->speedUpHeadEffect,
                                          Borrowed(loader->speedingSound), Borrowed(loader->slidingSound)};
        }
    }
    GameController* controller = GameController::instance;
    if (controller != nullptr && controller->snakeManager() != nullptr)
        resolved.client = controller->snakeManager()->viewClient();
    return resolved;
}

}  // namespace

void InstallSnakeViewFactory() {
    // Static because SetCurrent receives its address, which has to stay valid after this function
    // returns.
    static SnakeViewFactory factory(Resolve);
    ISnakeViewFactory::SetCurrent(&factory);
}

}  // namespace brenmoor
