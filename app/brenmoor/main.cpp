// The Brenmoor client: makes the engine, runs the application's start-up headless and
// prints each stage and the loading bar as it goes.
#include <cstdio>
#include <string>

#include "backend/BackendStandIn.h"
#include "backend/offline/StoredUserRecordStandIn.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
#include "core/app/LoadingProgress.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "root/MainController.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

int main(int argc, char** argv) {
    using namespace brenmoor;
    engine::CommandLine commandLine("Brenmoor client");
    if (int code = commandLine.Parse(argc, argv); code >= 0) return code;

    // 0 frames, like none given, runs until the start-up's job ends.
    if (commandLine.frames == 0) commandLine.frames = -1;
    engine::Engine engine(commandLine.Settings());
    std::printf("brenmoor: start-up, data folder %s\n", engine.settings().dataPath.string().c_str());

    // A data folder that cannot hold the saves, or that another instance is using, stops the
    // program here: running on would lose everything it saves.
    if (std::string error; !Prefs::OpenLockedStore(engine.settings().dataPath, error)) {
        std::fprintf(stderr, "brenmoor: cannot use the data folder: %s\n", error.c_str());
        return 1;
    }

    // Start-up stages go to standard output; warnings and errors as the log writes them.
    engine::Log::SetSink([](const engine::LogRecord& record) {
        if (record.channel == "startup" && record.level == engine::LogLevel::Info) {
            std::printf("brenmoor: %s\n", record.message.c_str());
        } else if (record.level >= engine::LogLevel::Warning) {
            std::fprintf(stderr, "%s\n", engine::Log::FormatLine(record).c_str());
        }
    });

    // Until the backend client lands, the account comes from the stored user record asset.
    BackendStandIn::Set(StoredUserRecordStandIn::FromAsset());

    RegisterApplicationScenes();
    AppLauncher::OnApplicationLoaded();
    engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE);

    std::string shownProgress;
    bool reachedMainMenu = false;
    engine.DrawEvent.Add([&] {
        // The bar's model, as the loading screen shows it (the screen itself goes with its scene).
        AppLauncher* launcher = AppLauncher::instance();
        if (launcher != nullptr && launcher->loadingProgress) {
            std::string text = std::to_string(static_cast<int>(launcher->loadingProgress->GetProgress() * 100.0f)) + "%";
            if (text != shownProgress) {
                shownProgress = text;
                std::printf("brenmoor: loading %s\n", shownProgress.c_str());
            }
        }
        // The start-up's job ends when the main menu is up and the queue is idle.
        MainController* mc = MainController::instance;
        if (!reachedMainMenu && mc != nullptr && mc->gameActionQueue &&
            engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE &&
            mc->gameActionQueue->currentGameAction() == nullptr) {
            reachedMainMenu = true;
            std::printf("brenmoor: main menu reached at frame %lld\n",
                        static_cast<long long>(engine.time().frameCount));
            if (commandLine.frames < 0) engine::Application::Quit();
        }
        std::fflush(stdout);
    });

    const std::int64_t frames = engine.Run(commandLine.frames);
    const bool saved = Prefs::Save();  // a failure is logged
    std::printf("brenmoor: stopped after %lld frames\n", static_cast<long long>(frames));
    engine::Log::SetSink({});
    Prefs::CloseStore();
    if (!saved) return 1;
    return reachedMainMenu || commandLine.frames >= 0 ? 0 : 1;
}
