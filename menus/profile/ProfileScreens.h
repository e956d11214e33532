#pragma once
// The player's profile: lifetime statistics, the chosen avatar and flag with their choosers,
// the use-Facebook-info toggle, sharing a picture of the profile, and the screen of the
// equipped snake and accessories. The share picture is laid out in the scene "ShareStats",
// loaded on top of the current scenes only while it is taken.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "core/utils/PointerClickFrame.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Camera;
class Scene;
class Text;
enum class LoadSceneMode;
}  // namespace engine
class BrenmoorLocalUser;
class IAssetManager;
class IAssetRequest;
class ILoadingScreen;
class PlayerBadge;
class SocialNode;

// What the profile screens reach of the application; the root fills it.
struct ProfileServices {
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<ILoadingScreen*()> loadingScreen;
    std::function<IAssetManager*()> assetManager;
    // The folder the share picture is written to.
    std::function<std::string()> temporaryCachePath;
    // Sends the player's attribute snapshot.
    std::function<void()> sendAttributeUpdate;
    static ProfileServices& Get();
};

// On the profile menu: closing it after the name, flag or avatar changed sends the player's
// attribute snapshot.
class ProfilePanelAnalytics : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool taken_ = false;
    std::string initialName_;
    int32_t initialAvatarId_ = 0;
    int32_t initialFlagId_ = 0;
};

class ProfileStatsPanel : public engine::Component {
public:
    engine::Text* classicMaxPelletCount = nullptr;
    engine::Text* tokenCount = nullptr;
    engine::Text* numPellets = nullptr;
    engine::Text* killCount = nullptr;
    engine::Text* daruzIdezazWinCount = nullptr;
    engine::Text* goldRushWinCount = nullptr;
    engine::Text* classicGameCount = nullptr;
    engine::Text* goldRushGameCount = nullptr;
    engine::Text* daruzIdezazGameCount = nullptr;

    void OnEnable() override;
    // Writes the value's digits into the field when it is assigned.
    static void TrySetTextFieldValue(engine::Text* textField, int32_t value);
    static void TrySetTextFieldValue(engine::Text* textField, uint32_t value);
    static void TrySetTextFieldValue(engine::Text* textField, const std::string& value);
};

class ShareProfileStatsButton : public MonoTouchButton {
public:
    static constexpr const char* FILE_PREFIX = "profile_stats_";
    static constexpr const char* FILE_FORMAT = "profile_stats_{0}.png";
    static constexpr const char* SHARE_STATS_SCENE_NAME = "ShareStats";
    bool isSharing = false;

    void Awake() override;
    void OnDestroy() override;
    void OnButtonClicked();
    // The picture's file name for a local time: "profile_stats_yyyy_MM_dd_HH_mm_ss.png".
    static std::string FileNameAt(const std::tm& localTime);

private:
    void OnSceneLoaded(engine::Scene& scene);
    engine::Routine WaitForScreenshotScene(engine::Scene* scene, std::string path);
    void OnScreenshotTaken(engine::Scene* scene, const std::string& path, bool success);

    engine::Subscription click_;
    engine::Subscription sceneLoaded_;
    std::shared_ptr<IAssetRequest> sceneRequest_;
};

// The share picture's content: the local player's badge, name and friend code.
class ShareStatsScene : public engine::Component {
public:
    PlayerBadge* playerBadge = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* friendCode = nullptr;

    void OnEnable() override;
    ~ShareStatsScene() override;

private:
    std::unique_ptr<SocialNode> socialNode_;
};

// The share picture: hidden from creation until asked, it renders its camera into a PNG.
class ScreenshotScene : public engine::Component {
public:
    engine::Camera* screenshotCamera = nullptr;
    int32_t width = 1024;
    int32_t height = 512;

    void Awake() override;
    // Calls back with whether the file exists afterwards.
    void TakeScreenshot(const std::string& screenshotPath, std::function<void(bool)> callback);

private:
    engine::Routine TakeScreenshotRoutine(std::string path, std::function<void(bool)> callback);
};

// In the "ShareStats" scene: instantiates the share picture under itself.
class ScreenshotSceneLoader : public engine::Component {
public:
    std::string assetReference;
    void Initialize();
};

// "Prefabs/Profile/ProfileMenu", "Prefabs/Customization/CosmeticsMenu", the share picture and
// the "ShareStats" scene.
void RegisterProfileScreens();

}  // namespace brenmoor
