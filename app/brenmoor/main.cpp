// The Brenmoor client: makes the engine, runs the application's start-up and prints each
// stage and the loading bar as it goes. Draws headless unless --window opens a window;
// --screenshot FILE writes the last frame drawn to a PNG.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "core/app/LoadingProgress.h"
#include "core/utils/CameraExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/saves/Prefs.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/native/ProcessMemory.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Display.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRenderer.h"
#include "offline/backend/OfflineUserService.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
#include "root/MainController.h"
#include "root/OfflineMatchRun.h"
#include "simulation/lighting/LightProbeTool.h"

namespace {

// The loading screen: a bar across the middle of the screen filling with the progress.
void DrawLoadingBar(brenmoor::engine::IRenderer& renderer, brenmoor::engine::SceneRenderer& scene, float progress) {
    using namespace brenmoor::engine;
    const glm::vec2 size = renderer.screenSize();
    const glm::vec2 barSize{size.x * 0.6f, std::max(8.0f, size.y * 0.04f)};
    const glm::vec2 barMin = (size - barSize) * 0.5f;
    const float filled = std::clamp(progress, 0.0f, 1.0f) * barSize.x;
    QuadBatch bar;
    bar.AddQuad(barMin - 2.0f, barMin + barSize + 2.0f, {0.35f, 0.38f, 0.45f, 1.0f});
    bar.AddQuad(barMin, barMin + barSize, {0.08f, 0.09f, 0.12f, 1.0f});
    if (filled > 0.0f) bar.AddQuad(barMin, barMin + glm::vec2(filled, barSize.y), {0.30f, 0.78f, 0.36f, 1.0f});
    renderer.BeginPass(scene.OverlayPass());
    renderer.DrawScreenQuads(bar);
    renderer.EndPass();
}

// The light-probe tool: the probe positions of a level, one "x y z" line each, on standard
// output.
int RunLightProbeTool(std::int64_t levelId, std::int64_t densityX, std::int64_t densityY) {
    using namespace brenmoor;
    if (densityX < 1 || densityY < 1 || densityX > 10000 || densityY > 10000) {
        std::fprintf(stderr, "brenmoor: the light-probe density must be 1 to 10000 on each axis\n");
        return 1;
    }
    const LevelDescription* level = nullptr;
    try {
        level = dynamic_cast<const LevelDescription*>(DescriptionDatabase::instance().FindDescription(
            static_cast<std::int32_t>(levelId), engine::ClassOf<LevelDescription>()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brenmoor: cannot read the descriptions: %s\n", error.what());
        return 1;
    }
    if (level == nullptr) {
        std::fprintf(stderr, "brenmoor: no level description with id %lld\n", static_cast<long long>(levelId));
        return 1;
    }
    LightProbeTool::Write(LightProbeTool::GenerateForLevel(*level, static_cast<std::int32_t>(densityX),
                                                           static_cast<std::int32_t>(densityY)),
                          std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brenmoor;
    engine::CommandLine commandLine("Brenmoor client");
    bool openWindow = false;
    std::string screenshotPath;
    commandLine.AddFlag("--window", &openWindow, "Open a window and draw with OpenGL (default: headless)");
    commandLine.AddOption("--screenshot", &screenshotPath, "Write the last frame drawn to this PNG file");
    std::int64_t lightProbeLevel = 0;
    std::int64_t lightProbeDensityX = 10;
    std::int64_t lightProbeDensityY = 10;
    commandLine.AddOption("--light-probes", &lightProbeLevel,
                          "Print the light-probe positions of the level with this description id, then stop");
    commandLine.AddOption("--light-probe-columns", &lightProbeDensityX, "Light-probe grid columns (default 10)");
    commandLine.AddOption("--light-probe-rows", &lightProbeDensityY, "Light-probe grid rows (default 10)");
    std::string offlineMatchMode;
    commandLine.AddOption("--offline-match", &offlineMatchMode,
                          "From the main menu play an offline match against bots: endless, deathmatch (the "
                          "default) or daruzidezaz");
    // The mode may be left out: the option alone plays DeathMatch.
    std::vector<std::string> arguments(argv, argv + argc);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != "--offline-match") continue;
        if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
            arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, "deathmatch");
    }
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments) argumentPointers.push_back(argument.data());
    if (int code = commandLine.Parse(static_cast<int>(argumentPointers.size()), argumentPointers.data()); code >= 0)
        return code;
    std::optional<GameMode> offlineMatch;
    if (!offlineMatchMode.empty()) {
        offlineMatch = OfflineMatchRun::ParseMode(offlineMatchMode);
        if (!offlineMatch) {
            std::fprintf(stderr, "brenmoor: unknown offline match mode %s (endless, deathmatch or daruzidezaz)\n",
                         offlineMatchMode.c_str());
            return 2;
        }
    }
    if (lightProbeLevel != 0) {
        engine::Engine toolEngine(commandLine.Settings());
        return RunLightProbeTool(lightProbeLevel, lightProbeDensityX, lightProbeDensityY);
    }

    // 0 frames, like none given, runs until the start-up's job ends.
    if (commandLine.frames == 0) commandLine.frames = -1;
    // Before the engine starts its threads, while the heap is still small and the main thread's.
    engine::ProcessMemory::ApplyGamePolicy();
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

    engine::DisplaySettings displaySettings;
    displaySettings.window = openWindow;
    // Headless, only the frame the screenshot keeps is rasterised (after the run); every other
    // frame records its draws.
    displaySettings.rasterize = false;
    std::string displayError;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &displayError);
    if (!display) {
        std::fprintf(stderr, "brenmoor: cannot open the window: %s\n", displayError.c_str());
        return 1;
    }
    std::printf("brenmoor: drawing with %s\n", display->describe().c_str());
    // The menus' canvases over the scene.
    engine::Subscription menus = engine::UiRenderer::Attach(display->sceneRenderer());
    // Pictures taken for sharing are drawn off screen by the same renderer.
    std::unique_ptr<engine::IScreenCapture> capture = CameraExtensions::AttachRendererCapture(display->sceneRenderer());
    engine::Subscription loadingScreen =
        display->sceneRenderer().OverlayEvent.Subscribe([&](engine::IRenderer& renderer) {
            AppLauncher* launcher = AppLauncher::instance();
            if (launcher == nullptr || !launcher->loadingProgress) return;
            // Only on the loading screen: the progress stays with the launcher afterwards.
            if (engine::SceneManager::Get().ActiveSceneName() != GameConstants::APPLICATION_LOADING_SCENE) return;
            DrawLoadingBar(renderer, display->sceneRenderer(), launcher->loadingProgress->GetProgress());
        });

    // Without a backend the account is the offline user record ("json_save" in the data folder).
    RegisterApplicationScenes();
    AppLauncher::OnApplicationLoaded();
    engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE);

    std::string shownProgress;
    bool reachedMainMenu = false;
    bool offlineMatchStarted = false;
    std::unique_ptr<OfflineMatchRun> offlineMatchRun;
    bool offlineMatchFailed = false;
    engine.DrawEvent.Add([&] {
        // A desktop window draws at 60 frames a second, whatever rate the game quality gives
        // a phone.
        if (openWindow && engine::Application::targetFrameRate() < 60) engine::Application::SetTargetFrameRate(60);
        // The bar's model, as the loading screen shows it (the screen itself goes with its scene).
        AppLauncher* launcher = AppLauncher::instance();
        if (launcher != nullptr && launcher->loadingProgress) {
            std::string text =
                std::to_string(static_cast<int>(launcher->loadingProgress->GetProgress() * 100.0f)) + "%";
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
            if (!offlineMatch && commandLine.frames < 0 && !openWindow) {
                // A window stays open until it is closed.
                engine::Application::Quit();
            }
        }
        if (offlineMatch && !offlineMatchRun && !offlineMatchStarted && mc != nullptr && mc->gameActionQueue &&
            engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE) {
            // The run starts with the main menu's scene, so that what a returning player's save
            // shows there first (levels, chests, popups) is pressed through before the match.
            // It steers the local snake in the window too, so that a watcher sees a whole match;
            // a person plays from the main menu without the option.
            offlineMatchStarted = true;
            offlineMatchRun = std::make_unique<OfflineMatchRun>(
                *offlineMatch, [](const std::string& line) { std::printf("brenmoor: %s\n", line.c_str()); });
        } else if (offlineMatchRun && offlineMatchRun->Tick()) {
            offlineMatchFailed = offlineMatchRun->failed();
            offlineMatchRun.reset();
            if (commandLine.frames < 0 && !openWindow) engine::Application::Quit();
        }
        std::fflush(stdout);
    });

    std::int64_t frames = 0;
    if (offlineMatch && !openWindow) {
        // Headless, a match runs on simulated time: 1/60 s frames, without waiting.
        while (!engine.quitRequested() && (commandLine.frames < 0 || frames < commandLine.frames)) {
            engine.Step(1.0f / 60.0f);
            ++frames;
        }
        if (!screenshotPath.empty()) display->RasterizeLastFrame();
        engine.RaiseQuit();
    } else {
        frames = engine.Run(commandLine.frames);
        if (!screenshotPath.empty()) display->RasterizeLastFrame();
    }
    offlineMatchRun.reset();
    // The game's own save: a save that failed is tried once more, and when it still fails the
    // exit status says so (the progress since the last good save is lost).
    bool gameSaveFailed = false;
    if (MainController* mc = MainController::instance; mc != nullptr && mc->offlineUserService != nullptr) {
        mc->offlineUserService->FlushIfDirty();
        gameSaveFailed = mc->offlineUserService->lastSaveFailed();
    }
    if (gameSaveFailed)
        std::fprintf(stderr, "brenmoor: the last save of the game could not be written to %s\n",
                     engine.settings().dataPath.string().c_str());
    const bool saved = Prefs::Save();  // a failure is logged
    std::printf("brenmoor: stopped after %lld frames\n", static_cast<long long>(frames));
    bool screenshotFailed = false;
    if (!screenshotPath.empty()) {
        std::string error;
        if (engine::Screenshot::Capture(display->renderer(), screenshotPath, &error)) {
            std::printf("brenmoor: screenshot written to %s\n", screenshotPath.c_str());
        } else {
            std::fprintf(stderr, "brenmoor: cannot write the screenshot %s: %s\n", screenshotPath.c_str(),
                         error.c_str());
            screenshotFailed = true;
        }
    }
    loadingScreen.Unsubscribe();
    menus.Unsubscribe();
    display.reset();
    engine::Log::SetSink({});
    Prefs::CloseStore();
    if (!saved || gameSaveFailed || screenshotFailed || offlineMatchFailed) return 1;
    return reachedMainMenu || commandLine.frames >= 0 || openWindow ? 0 : 1;
}
