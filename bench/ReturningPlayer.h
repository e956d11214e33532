#pragma once
// For the benchmarks that start the application: a returning player, whose tutorials are done,
// so that the main menu offers none and is up at once. Armed before the loading scene loads.
#include <memory>

#include "core/app/GameConstants.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TutorialItems.h"
#include "engine/Event.h"
#include "engine/SceneManager.h"
#include "root/MainController.h"

namespace brenmoor::bench {

inline void CompleteEveryTutorial(BrenmoorLocalUser& user) {
    DescriptionDatabase& db = DescriptionDatabase::instance();
    const auto* stateDescription = db.FindDescription<TutorialStateItemDescription>();
    auto* state = stateDescription != nullptr ? user.FindOrCreateItem<TutorialStateItem>(*stateDescription) : nullptr;
    if (state == nullptr) return;
    for (const TutorialDescription& tutorial : db.FindDescriptions<TutorialDescription>())
        if (!state->IsCompleted(&tutorial)) state->Add(tutorial);
}

// Keep the subscription until the main menu is up.
[[nodiscard]] inline engine::Subscription MakeReturningPlayer() {
    return engine::SceneManager::Get().SceneLoadedEvent.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
        MainController* mc = MainController::instance;
        if (scene.name() != GameConstants::APPLICATION_LOADING_SCENE || mc == nullptr) return;
        auto id = std::make_shared<engine::HandlerId>(0);
        *id = mc->UserReadyEvent.Add([mc, id](BrenmoorLocalUser* user) {
            mc->UserReadyEvent.Remove(*id);
            if (user != nullptr) CompleteEveryTutorial(*user);
        });
    });
}

}  // namespace brenmoor::bench
