#pragma once
// The settings menu and its widgets: each bound to one stored preference, to the local
// user's settings item or to a service. Closing (or covering) the menu records the chosen
// options in one analytics event.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/GameConstants.h"
#include "data/items/AccountItems.h"
#include "data/saves/PrefName.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "simulation/audio/IAudioPlayer.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace engine
class MenuBase;

// What the settings reach outside the preferences; the root fills them.
struct SettingsServices {
    // The local user's settings item (found or created); none without a local user.
    std::function<UserSettingsItem*()> userSettingsItem;
    // The guild-invite switch to the guild validation service.
    std::function<void(bool)> setDisableGuildInvites;
    // Sends the settings item to the backend.
    std::function<void(UserSettingsItem&)> updateUserSettings;
    // Asks the platform for the permission to post notifications.
    std::function<void()> askPostNotificationsPermission;
    // The build's figures: application version, the "buildnumber" text, the build id and the
    // balance data version.
    std::function<std::string()> applicationVersion;
    std::function<std::string()> buildNumber;
    std::function<std::string()> buildId;
    std::function<std::string()> balanceDataVersion;
    // Opens the support e-mail composer with a subject and body.
    std::function<void(const std::string&, const std::string&)> openSupportMail;
    std::function<bool()> shouldDisableAnalytics;
    // Raised when the main controller has initialised (the version text waits for it).
    static engine::Event<>& InitializedEvent();
    static SettingsServices& Get();
};

class SettingsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/SettingsMenu";
    static bool isShowing;

    static MenuBase* TryCreate(MenuBase* prevMenu);
    // The channel bit set in base 2, padded to the channel count; none without a local user.
    static std::optional<std::string> GetNotificationChannelsString();
    // The options event, as sent.
    static void SendOptionsEvent();

    void OnDisable() override;
    void OnDestroy() override;
};

// ---- on/off button pairs

class ToggleButton : public engine::Component {
public:
    engine::GameObject* onButton = nullptr;
    engine::GameObject* offButton = nullptr;
    virtual bool isOn() const = 0;
    virtual void SetIsOn(bool value) = 0;
    void Awake() override { Refresh(); }
    void OnClick();
    void Refresh();
};

class PrefToggleButton : public ToggleButton {
public:
    PrefName pref = PrefName::DoubleTapBoost;
    bool isOn() const override;
    void SetIsOn(bool value) override;
};

class AudioToggle : public ToggleButton {
public:
    AudioType audioType = AudioType::Sound;
    bool isOn() const override;
    void SetIsOn(bool value) override;
};

class HideOtherPlayerNamesToggle : public ToggleButton {
public:
    bool isOn() const override;
    void SetIsOn(bool value) override;
};

class DisableGuildInvitesToggle : public ToggleButton {
public:
    UserSettingsItem* userSettingsItem = nullptr;
    void Awake() override;
    bool isOn() const override;
    void SetIsOn(bool value) override;
};

class RttIndicatorDisplayToggle : public ToggleButton {
public:
    bool isOn() const override;
    void SetIsOn(bool value) override;
};

// ---- toggles over the toolkit's toggle

class BoolPrefToggle : public engine::Component {
public:
    PrefName prefName = PrefName::DoubleTapBoost;
    bool isOn = true;
    engine::Toggle* toggle = nullptr;
    void Awake() override;
    void OnEnable() override;
    void OnValueChanged();

private:
    bool isActivated_ = false;
};

class PlayerPrefToggle : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;
    PrefName playerPref = PrefName::DoubleTapBoost;
    bool defaultValue = false;
    void Awake() override;
    void OnPointerClick();
};

class StaticJoystickToggle : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;
    void Awake() override;
    void OnValueChanged();
};

class GameQualityToggle : public engine::Component {
public:
    engine::Text* nameText = nullptr;
    std::vector<GameQuality> gameQualities;
    std::size_t index = 0;
    void Awake() override;
    void OnDestroy() override;
    void OnClick();
    GameQuality shown() const { return gameQualities.empty() ? GameQuality::Medium : gameQualities[index]; }

private:
    void ShowName();
    engine::Subscription languageLoaded_;
};

class LanguageToggle : public engine::Component {
public:
    std::string languageCode;
    engine::Text* languageNameLabel = nullptr;
    engine::Toggle* toggle = nullptr;
    void Awake() override;
    void OnEnable() override;
    // Chooses the language when the toggle is on; a code outside the shipped list is refused.
    bool Toggle();
};

class NotificationToggle : public engine::Component {
public:
    static constexpr const char* CHANNEL_LOCALIZATION_LABEL = "NotificationChannelDescription_{0}";
    NotificationChannel notificationChannel = NotificationChannel::FreeChest;
    engine::Toggle* toggle = nullptr;
    engine::Text* label = nullptr;
    UserSettingsItem* userSettingsItem = nullptr;
    void Awake() override;
    void Start() override;
    void Initialize(NotificationChannel channel, bool allowNotifications);
    bool interactable() const;
    void SetInteractable(bool value);
};

class NotificationChannelsPanel : public engine::Component {
public:
    std::function<NotificationToggle*(engine::Transform& parent)> channelTogglePrefab;
    engine::Toggle* allowNotificationsToggle = nullptr;
    engine::Transform* container = nullptr;
    UserSettingsItem* userSettingsItem = nullptr;
    std::vector<NotificationToggle*> channelToggles;
    int32_t value = 0;
    void Start() override;
    void SaveSettings();
    void OnDisable() override;
    void OnAllowNotificationsChanged(bool allowed);

private:
    engine::Subscription allowChanged_;
};

// Runs `onChange` whenever its toggle turns on.
class ToggleAction : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;
    engine::Event<> onChange;
    void Awake() override;
};

// "{0}ControlsSettingsMenu" of the stored control type, each time it shows and in a language
// chosen while it shows.
class SelectedControlTypeText : public engine::Component, public ILocalizable {
public:
    static constexpr const char* CONTROL_TYPE_TEXT_ID = "{0}ControlsSettingsMenu";
    engine::Text* controlTypeText = nullptr;
    void OnEnable() override { Localize(); }
    void Localize() override;
};

// The current language's name, each time it shows.
class SelectedLanguageText : public engine::Component {
public:
    engine::Text* languageText = nullptr;
    void OnEnable() override;
};

// "<version text>   (<build number> / <balance version>)" on its own text, each time it shows.
class GameVersionLabel : public engine::Component {
public:
    void OnEnable() override;
};

// "<version> / <build id> / <balance version>", once the main controller has initialised.
class GameVersionText : public engine::Component {
public:
    engine::Text* version = nullptr;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshVersion();

private:
    engine::Subscription initialized_;
};

class SendFeedbackButton : public engine::Component {
public:
    std::string emailSubject = "Feedback";
    void OnPointerClick();
};

// The server texts stay hidden in this build.
class ServerTypeText : public engine::Component {
public:
    engine::Text* serverType = nullptr;
    engine::Text* serverUrl = nullptr;
    void Awake() override;
};

// Shown only when analytics are disabled.
class AnalyticsDisabledLabel : public engine::Component {
public:
    void Start() override;
};

class SettingsButton : public engine::Component {
public:
    void OnClick();
};

// The settings menu's template, built in code, with the template of one notification channel row.
inline constexpr const char* NOTIFICATION_TOGGLE_PREFAB = "Prefabs/Settings/NotificationToggle";
void RegisterSettingsMenuTemplate();

}  // namespace brenmoor
