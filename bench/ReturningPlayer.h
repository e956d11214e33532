#pragma once
// For the benchmarks that start the application: a returning player, whose tutorials are done,
// so that the main menu offers none and is up at once, and the start from the loading scene to
// that main menu.
#include <cstdio>
#include <memory>
#include <string>

#include "backend/BackendStandIn.h"
#include "backend/offline/StoredUserRecordStandIn.h"
#include "core/app/GameActionQueue.h"

#include "core/app/GameConstants.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TutorialItems.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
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

// The main menu is up and no game action holds it.
inline bool AtMainMenu() {
    MainController* mc = MainController::instance;
    return mc != nullptr && mc->gameActionQueue &&
           engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE &&
           mc->gameActionQueue->currentGameAction() == nullptr;
}

// Starts the application as the program does, on the stored user record (or, without it, on
// the device's own backend), for a returning player, and steps it (at most 600 frames) until the
// main menu is up. Errors are printed; the caller closes the store and resets the sink and
// stand-in when done. False, with `error` set, when the store cannot be opened or the main menu
// is not reached.
inline bool StartAtMainMenu(engine::Engine& engine, float frameSeconds, std::string& error,
                            bool storedUserRecord = true) {
    if (!Prefs::OpenLockedStore(engine.settings().dataPath, error)) return false;
    engine::Log::SetSink([](const engine::LogRecord& record) {
        if (record.level >= engine::LogLevel::Error)
            std::fprintf(stderr, "%s\n", engine::Log::FormatLine(record).c_str());
    });
    BackendStandIn::Set(storedUserRecord ? StoredUserRecordStandIn::FromAsset() : nullptr);
    engine::Subscription returning = MakeReturningPlayer();
    RegisterApplicationScenes();
    AppLauncher::OnApplicationLoaded();
    engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE);
    for (int i = 0; i < 600 && !AtMainMenu(); ++i) engine.Step(frameSeconds);
    returning.Unsubscribe();
    if (AtMainMenu()) return true;
    error = "the main menu was not reached";
    return false;
}

}  // namespace brenmoor::bench
