#pragma once
// Starts the application: the load-time hook creates what lives for the whole process
// (clock, ad privacy, analytics, thread dispatcher, foreground stopwatch); the launcher
// component drives the scene "ApplicationLoading" with its loading bar up to the hand-over
// to the main controller, and restarts the application in-process by reloading that scene.
#include <chrono>
#include <memory>

#include "core/app/ComponentSingleton.h"
#include "core/app/GameConstants.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace brenmoor {

class AnalyticsSuite;
class GameDateTime;
class IAdPrivacyManager;
class IAssetManager;
class IAssetRequest;
class IGameDateTime;
class LoadingProgress;

class AppLauncher final : public ComponentSingleton<AppLauncher> {
public:
    AppLauncher();
    ~AppLauncher() override;

    // ---- process-wide, set by the load hook ----
    static IAdPrivacyManager* adPrivacyManager();
    static IGameDateTime* gameDateTime();
    static AnalyticsSuite* analyticsSuite();
    static bool isFirstLaunch;
    static bool isQuitting;
    // Seconds spent in the foreground since the process started.
    static double gameTime();

    // The engine's load-time hook, once per process before the first scene.
    static void OnApplicationLoaded();
    static void RefreshQualityLevel();
    static std::unique_ptr<IAdPrivacyManager> CreateAdPrivacyManager();
    static GameQuality GetDefaultGameQuality();
    // The engine quality level last applied, and the frame rate it asked for.
    static int qualityLevel() { return qualityLevel_; }

    // Raised when the start-up hands over to the main controller, and when a restart begins.
    engine::Event<> ReadyEvent;
    engine::Event<> RestartEvent;
    // Between the hand-over and the next restart.
    bool handedOver() const { return handedOver_; }
    std::unique_ptr<LoadingProgress> loadingProgress;
    bool clearAssetBundleCache = false;
    std::unique_ptr<IAssetManager> assetManager;

    void RestartApp();
    // RestartApp after that many real seconds (at once for 0 or less); a later call replaces
    // a pending one.
    void RestartAppAfter(float realSeconds);
    void Quit();
    void TryFreeMemory();
    int freeMemoryCount() const { return freeMemoryCount_; }
    // Lets the loading bar follow the first scene change.
    void OnLoadScene(std::shared_ptr<IAssetRequest> request);

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSingletonDestroy() override;
    void StartStep();
    engine::Routine WaitForAssetSystem();
    engine::Routine RestartLater(float realSeconds);
    void OnAssetSystemInitialized();
    void StartApp();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    static void OnLowMemory();
    static void OnQuit();

    engine::Subscription sceneLoaded_;
    engine::RoutineHandle assetSystemRoutine_;
    engine::RoutineHandle restartRoutine_;

    static inline int qualityLevel_ = 1;
    int freeMemoryCount_ = 0;
    bool handedOver_ = false;
};

}  // namespace brenmoor
