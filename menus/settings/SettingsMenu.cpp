#include "menus/settings/SettingsMenu.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/ILocalization.h"
#include "core/utils/DeviceUtils.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AppPrefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/connection/ConnectionIndicators.h"
#include "presentation/audio/AudioPlayer.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/controls/ControlTypeToggles.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

constexpr int kChannelCount = 4;
constexpr int32_t kAllChannels = 1 | 2 | 4 | 8;

std::string Localized(std::string_view identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(identifier) : std::string(identifier);
}

// The event's parameters as the preference helpers add them.
struct OptionsEvent {
    SentAnalyticsEvent event{"options", {}};
    void AddParam(const std::string& name, const std::string& value) { event.parameters[name] = value; }
    void AddParam(const std::string& name, bool value) { event.parameters[name] = value ? "true" : "false"; }
};

UserSettingsItem* LocalSettingsItem() {
    auto& source = SettingsServices::Get().userSettingsItem;
    return source ? source() : nullptr;
}

}  // namespace

engine::Event<>& SettingsServices::InitializedEvent() {
    static engine::Event<> event;
    return event;
}

SettingsServices& SettingsServices::Get() {
    static SettingsServices services;
    return services;
}

// ---------------------------------------------------------------- the menu

bool SettingsMenu::isShowing = false;

MenuBase* SettingsMenu::TryCreate(MenuBase* prevMenu) {
    if (isShowing) return nullptr;
    MenuBase* menu = MenuBase::Create(PREFAB, prevMenu, true);
    if (menu != nullptr) isShowing = true;
    return menu;
}

std::optional<std::string> SettingsMenu::GetNotificationChannelsString() {
    UserSettingsItem* item = LocalSettingsItem();
    if (item == nullptr) return std::nullopt;
    std::string bits;
    auto value = static_cast<uint32_t>(item->notification);
    do {
        bits.insert(bits.begin(), static_cast<char>('0' + (value & 1u)));
        value >>= 1;
    } while (value != 0);
    if (bits.size() < kChannelCount) bits.insert(0, kChannelCount - bits.size(), '0');
    return bits;
}

void SettingsMenu::SendOptionsEvent() {
    OptionsEvent options;
    options.AddParam("setMusic", AudioPlayer::GetPref(AudioType::Music));
    options.AddParam("setSound", AudioPlayer::GetPref(AudioType::Sound));
    ILocalization* localization = ILocalization::instance();
    options.AddParam("setLanguage", localization != nullptr ? localization->languageCode() : std::string());
    const std::optional<std::string> channels = GetNotificationChannelsString();
    if (channels && !channels->empty()) options.AddParam("setNotifications", *channels);
    ControlsPrefs::AddControlAnalyticsParams(options);
    AppPrefs::AddGameQualityAnalyticsParam(options);
    AnalyticsUtils::SendEvent(std::move(options.event));
}

void SettingsMenu::OnDisable() { SendOptionsEvent(); }

void SettingsMenu::OnDestroy() { isShowing = false; }

// ---------------------------------------------------------------- button pairs

void ToggleButton::OnClick() {
    SetIsOn(!isOn());
    Refresh();
}

void ToggleButton::Refresh() {
    const bool on = isOn();
    if (onButton != nullptr) onButton->SetActive(on);
    if (offButton != nullptr) offButton->SetActive(!on);
}

bool PrefToggleButton::isOn() const { return Prefs::Is(pref, false); }
void PrefToggleButton::SetIsOn(bool value) { Prefs::Set(pref, value); }

bool AudioToggle::isOn() const { return AudioPlayer::GetPref(audioType); }
void AudioToggle::SetIsOn(bool value) { AudioPlayer::SetPref(audioType, value); }

bool HideOtherPlayerNamesToggle::isOn() const { return ControlsPrefs::IsHideOtherPlayerNames(); }
void HideOtherPlayerNamesToggle::SetIsOn(bool value) { ControlsPrefs::SetHideOtherPlayerNames(value); }

void DisableGuildInvitesToggle::Awake() {
    userSettingsItem = LocalSettingsItem();
    ToggleButton::Awake();
}

bool DisableGuildInvitesToggle::isOn() const { return userSettingsItem != nullptr && userSettingsItem->disableGuildInvites; }

void DisableGuildInvitesToggle::SetIsOn(bool value) {
    if (userSettingsItem != nullptr) userSettingsItem->disableGuildInvites = value;
    if (auto& send = SettingsServices::Get().setDisableGuildInvites) send(value);
}

bool RttIndicatorDisplayToggle::isOn() const { return RttIndicatorInGame::isDisplayable(); }
void RttIndicatorDisplayToggle::SetIsOn(bool value) { RttIndicatorInGame::SetIsDisplayable(value); }

// ---------------------------------------------------------------- toolkit toggles

void BoolPrefToggle::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle != nullptr) toggle->onValueChanged.Add([this](bool) { OnValueChanged(); });
}

void BoolPrefToggle::OnEnable() {
    if (toggle == nullptr) return;
    engine::ToggleGroup* group = toggle->group();
    toggle->SetGroup(nullptr);
    toggle->SetIsOnWithoutNotify(Prefs::Is(prefName, false) == isOn);
    toggle->SetGroup(group);
    isActivated_ = true;
}

void BoolPrefToggle::OnValueChanged() {
    if (!isActivated_ || !isOn || toggle == nullptr) return;
    Prefs::Set(prefName, toggle->isOn());
}

void PlayerPrefToggle::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(Prefs::Is(playerPref, defaultValue));
}

void PlayerPrefToggle::OnPointerClick() {
    if (toggle != nullptr) Prefs::Set(playerPref, toggle->isOn());
}

void StaticJoystickToggle::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    toggle->SetIsOnWithoutNotify(ControlsPrefs::IsJoystickStatic());
    toggle->onValueChanged.Add([this](bool) { OnValueChanged(); });
}

void StaticJoystickToggle::OnValueChanged() {
    if (toggle != nullptr) ControlsPrefs::SetJoystickStatic(toggle->isOn());
}

void GameQualityToggle::Awake() {
    gameQualities = {GameQuality::Low, GameQuality::Medium, GameQuality::High};
    const GameQuality stored = AppPrefs::GetGameQuality();
    const auto found = std::find(gameQualities.begin(), gameQualities.end(), stored);
    index = found != gameQualities.end() ? static_cast<std::size_t>(found - gameQualities.begin()) : 1;
    ShowName();
    if (auto* localization = dynamic_cast<Localization*>(ILocalization::instance()))
        languageLoaded_ = localization->LanguageLoadedEvent.Subscribe([this] { ShowName(); });
}

void GameQualityToggle::OnDestroy() { languageLoaded_.Unsubscribe(); }

void GameQualityToggle::ShowName() {
    if (nameText != nullptr) nameText->text = Localized(GameQualityUtils::GetLocalizationId(shown()));
}

void GameQualityToggle::OnClick() {
    index = (index + 1) % gameQualities.size();
    ShowName();
    AppPrefs::SetGameQuality(shown());
}

void LanguageToggle::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
}

void LanguageToggle::OnEnable() {
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return;
    if (languageNameLabel != nullptr) languageNameLabel->text = localization->GetLanguageName(languageCode);
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(languageCode == localization->languageCode());
}

bool LanguageToggle::Toggle() {
    if (toggle != nullptr && !toggle->isOn()) return false;
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return false;
    const std::vector<std::string> supported = localization->GetSupportedLanguageCodes();
    if (std::find(supported.begin(), supported.end(), languageCode) == supported.end()) return false;
    Prefs::SetString(PrefName::LanguageCode, languageCode);
    if (auto* loader = dynamic_cast<Localization*>(localization)) loader->LoadLanguage(languageCode);
    return true;
}

// ---------------------------------------------------------------- notification channels

void NotificationToggle::Awake() {
    userSettingsItem = LocalSettingsItem();
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
}

// Listening starts here, after Initialize has set the toggle from the saved bits.
void NotificationToggle::Start() {
    if (toggle != nullptr)
        toggle->onValueChanged.Add([this](bool on) {
            if (userSettingsItem != nullptr) userSettingsItem->ToggleChannel(notificationChannel, on);
        });
    if (label != nullptr) {
        std::string id = CHANNEL_LOCALIZATION_LABEL;
        id.replace(id.find("{0}"), 3, engine::EnumName(notificationChannel));
        label->text = Localized(id);
    }
}

void NotificationToggle::Initialize(NotificationChannel channel, bool allowNotifications) {
    notificationChannel = channel;
    SetInteractable(allowNotifications);
    if (toggle != nullptr)
        toggle->SetIsOnWithoutNotify(userSettingsItem != nullptr && userSettingsItem->IsChannelEnabled(channel));
}

bool NotificationToggle::interactable() const { return toggle != nullptr && toggle->interactable; }

void NotificationToggle::SetInteractable(bool value) {
    if (toggle == nullptr) return;
    toggle->interactable = value;
    toggle->SetIsOn(value);
}

void NotificationChannelsPanel::Start() {
    userSettingsItem = LocalSettingsItem();
    value = userSettingsItem != nullptr ? userSettingsItem->notification : 0;
    if (allowNotificationsToggle != nullptr) {
        allowNotificationsToggle->SetIsOnWithoutNotify(value > 0);
        allowChanged_ = allowNotificationsToggle->onValueChanged.Subscribe(
            [this](bool allowed) { OnAllowNotificationsChanged(allowed); });
    }
    channelToggles.clear();
    if (container == nullptr) return;
    const std::vector<engine::Transform*> children = container->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    if (!channelTogglePrefab) return;
    for (NotificationChannel channel : {NotificationChannel::FreeChest, NotificationChannel::Chest,
                                        NotificationChannel::LobbyInvite, NotificationChannel::TrophyChallengeRank}) {
        NotificationToggle* channelToggle = channelTogglePrefab(*container);
        if (channelToggle == nullptr) continue;
        channelToggle->userSettingsItem = userSettingsItem;
        channelToggle->Initialize(channel, value > 0);
        channelToggles.push_back(channelToggle);
    }
}

void NotificationChannelsPanel::OnAllowNotificationsChanged(bool allowed) {
    if (allowed) {
        if (auto& ask = SettingsServices::Get().askPostNotificationsPermission) ask();
    }
    Prefs::SetInt(PrefName::AllowNotifications, allowed ? 1 : 0);
    for (NotificationToggle* channelToggle : channelToggles) channelToggle->SetInteractable(allowed);
    if (userSettingsItem != nullptr) userSettingsItem->notification = allowed ? kAllChannels : 0;
}

void NotificationChannelsPanel::SaveSettings() {
    if (userSettingsItem == nullptr) return;
    value = userSettingsItem->notification;
    if (auto& send = SettingsServices::Get().updateUserSettings) send(*userSettingsItem);
}

void NotificationChannelsPanel::OnDisable() {
    // Edits not saved are dropped when the panel closes.
    if (userSettingsItem != nullptr) userSettingsItem->notification = value;
}

// ---------------------------------------------------------------- other widgets

void ToggleAction::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle != nullptr)
        toggle->onValueChanged.Add([this](bool on) {
            if (on) onChange.Invoke();
        });
}

void SelectedControlTypeText::OnEnable() {
    if (controlTypeText == nullptr) return;
    std::string id = CONTROL_TYPE_TEXT_ID;
    id.replace(id.find("{0}"), 3, ControlsPrefs::ControlTypeName(ControlsPrefs::GetControlType()));
    controlTypeText->text = Localized(id);
}

void SelectedLanguageText::OnEnable() {
    ILocalization* localization = ILocalization::instance();
    if (languageText != nullptr && localization != nullptr)
        languageText->text = localization->GetLanguageName(localization->languageCode());
}

namespace {
std::string Figure(const std::function<std::string()>& source) { return source ? source() : std::string(); }
}  // namespace

void GameVersionLabel::OnEnable() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (text == nullptr) return;
    const SettingsServices& services = SettingsServices::Get();
    std::string versionText = Figure(services.applicationVersion);
    if (ILocalization* localization = ILocalization::instance()) {
        localization->SetReplacementToken("version", versionText);
        versionText = localization->GetWithReplacementTokens("VersionSettingsMenu");
    }
    text->text = versionText + "   (" + Figure(services.buildNumber) + " / " + Figure(services.balanceDataVersion) + ")";
}

void GameVersionText::OnEnable() {
    initialized_ = SettingsServices::InitializedEvent().Subscribe([this] { RefreshVersion(); });
}

void GameVersionText::OnDisable() { initialized_.Unsubscribe(); }

void GameVersionText::RefreshVersion() {
    if (version == nullptr) return;
    const SettingsServices& services = SettingsServices::Get();
    version->text = Figure(services.applicationVersion) + " / " + Figure(services.buildId) + " / " +
                    Figure(services.balanceDataVersion);
}

void SendFeedbackButton::OnPointerClick() {
    if (auto& open = SettingsServices::Get().openSupportMail) open(emailSubject, Localized("CCSEmailEnterFeedback"));
}

void ServerTypeText::Awake() {
    if (serverType != nullptr) serverType->gameObject().SetActive(false);
    if (serverUrl != nullptr) serverUrl->gameObject().SetActive(false);
}

void AnalyticsDisabledLabel::Start() {
    auto& disabled = SettingsServices::Get().shouldDisableAnalytics;
    if (!disabled || !disabled()) engine::Destroy(&gameObject());
}

void SettingsButton::OnClick() { SettingsMenu::TryCreate(MenuBase::topMenu()); }

// ---------------------------------------------------------------- template

namespace {

engine::GameObject* Child(engine::GameObject& parent, std::string name) {
    return engine::GameObject::Create(std::move(name), &parent.transform());
}

engine::Text* Label(engine::GameObject& parent, std::string name) {
    return Child(parent, std::move(name))->AddComponent<engine::Text>();
}

// The toggle comes first: the widgets take the toggle of their own object when they wake.
engine::Toggle* AddToggle(engine::GameObject& object, engine::ToggleGroup* group = nullptr) {
    auto* toggle = object.AddComponent<engine::Toggle>();
    if (group != nullptr) toggle->SetGroup(group);
    return toggle;
}

void AddControls(engine::GameObject& root) {
    engine::GameObject* controls = Child(root, "Controls");
    controls->AddComponent<SelectedControlTypeText>()->controlTypeText = controls->AddComponent<engine::Text>();
    engine::GameObject* staticJoystick = Child(*controls, "StaticJoystickToggle");
    engine::Toggle* staticToggle = AddToggle(*staticJoystick);
    staticJoystick->AddComponent<StaticJoystickToggle>()->toggle = staticToggle;

    auto* group = Child(*controls, "ControlTypes")->AddComponent<engine::ToggleGroup>();
    std::vector<ControlTypeToggle*> typeToggles;
    for (ControlType type : {ControlType::Arrow, ControlType::Joystick, ControlType::Touch, ControlType::Arrow3D}) {
        engine::GameObject* object = Child(group->gameObject(), ControlsPrefs::ControlTypeName(type));
        engine::Toggle* toggle = AddToggle(*object, group);
        ControlTypeToggle* typeToggle = nullptr;
        if (type == ControlType::Joystick) {
            auto* joystick = object->AddComponent<JoystickControlTypeToggle>();
            joystick->staticJoystickToggle = staticToggle;
            typeToggle = joystick;
        } else {
            typeToggle = object->AddComponent<ControlTypeToggle>();
        }
        typeToggle->controlType = type;
        typeToggle->toggle = toggle;
        typeToggle->image = Child(*object, "Image");
        typeToggle->flippedImage = Child(*object, "FlippedImage");
        typeToggles.push_back(typeToggle);
    }
    engine::GameObject* flip = Child(*controls, "FlipControlToggle");
    engine::Toggle* flipToggle = AddToggle(*flip);
    auto* flipControl = flip->AddComponent<FlipControlToggle>();
    flipControl->toggle = flipToggle;
    flipControl->controlTypeToggles = typeToggles;

    // The one option without a writer of its own.
    engine::GameObject* doubleTap = Child(*controls, "DoubleTapBoostToggle");
    engine::Toggle* doubleTapToggle = AddToggle(*doubleTap);
    auto* doubleTapPref = doubleTap->AddComponent<BoolPrefToggle>();
    doubleTapPref->prefName = PrefName::DoubleTapBoost;
    doubleTapPref->isOn = true;
    doubleTapPref->toggle = doubleTapToggle;
}

void AddLanguages(engine::GameObject& root) {
    engine::GameObject* languages = Child(root, "Languages");
    languages->AddComponent<SelectedLanguageText>()->languageText = languages->AddComponent<engine::Text>();
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return;
    auto* group = Child(*languages, "LanguageList")->AddComponent<engine::ToggleGroup>();
    for (const std::string& code : localization->GetSupportedLanguageCodes()) {
        engine::GameObject* object = Child(group->gameObject(), code);
        engine::Toggle* toggle = AddToggle(*object, group);
        auto* language = object->AddComponent<LanguageToggle>();
        language->languageCode = code;
        language->toggle = toggle;
        language->languageNameLabel = Label(*object, "Name");
        toggle->onValueChanged.Add([language](bool) { language->Toggle(); });
    }
}

void AddNotificationChannels(engine::GameObject& root) {
    engine::GameObject* object = Child(root, "NotificationChannelsPanel");
    auto* panel = object->AddComponent<NotificationChannelsPanel>();
    panel->allowNotificationsToggle = AddToggle(*Child(*object, "AllowNotificationsToggle"));
    panel->container = &Child(*object, "Channels")->transform();
    panel->channelTogglePrefab = [](engine::Transform& parent) -> NotificationToggle* {
        engine::GameObject* entry = engine::Templates::Get().TryInstantiate(NOTIFICATION_TOGGLE_PREFAB, &parent);
        return entry != nullptr ? entry->GetComponent<NotificationToggle>() : nullptr;
    };
    engine::GameObject* save = Child(*object, "SaveButton");
    save->AddComponent<engine::Button>()->onClick.Add([panel] { panel->SaveSettings(); });
}

void AddAbout(engine::GameObject& root) {
    engine::GameObject* label = Child(root, "GameVersionLabel");
    label->AddComponent<engine::Text>();
    label->AddComponent<GameVersionLabel>();
    engine::GameObject* feedback = Child(root, "SendFeedbackButton");
    auto* feedbackButton = feedback->AddComponent<SendFeedbackButton>();
    feedback->AddComponent<engine::Button>()->onClick.Add([feedbackButton] { feedbackButton->OnPointerClick(); });
    Label(*feedback, "Text")->text = "SendFeedbackButton";
    engine::GameObject* analytics = Child(root, "AnalyticsDisabledLabel");
    analytics->AddComponent<engine::Text>();
    analytics->AddComponent<AnalyticsDisabledLabel>();
}

}  // namespace

void RegisterSettingsMenuTemplate() {
    engine::Templates::Get().Register(SettingsMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<SettingsMenu>();
        // Either button of a pair flips the value.
        auto pair = [](ToggleButton* button) {
            button->onButton = engine::GameObject::Create("On", &button->transform());
            button->offButton = engine::GameObject::Create("Off", &button->transform());
            for (engine::GameObject* side : {button->onButton, button->offButton})
                side->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClick(); });
            button->Refresh();
        };
        auto* sound = engine::GameObject::Create("SoundToggle", &root.transform())->AddComponent<AudioToggle>();
        sound->audioType = AudioType::Sound;
        pair(sound);
        auto* music = engine::GameObject::Create("MusicToggle", &root.transform())->AddComponent<AudioToggle>();
        music->audioType = AudioType::Music;
        pair(music);
        pair(engine::GameObject::Create("HideNamesToggle", &root.transform())->AddComponent<HideOtherPlayerNamesToggle>());
        pair(engine::GameObject::Create("GuildInvitesToggle", &root.transform())->AddComponent<DisableGuildInvitesToggle>());
        pair(engine::GameObject::Create("RttToggle", &root.transform())->AddComponent<RttIndicatorDisplayToggle>());
        engine::GameObject* quality = engine::GameObject::Create("QualityToggle", &root.transform());
        quality->AddComponent<engine::Text>();
        auto* qualityToggle = quality->AddComponent<GameQualityToggle>();
        qualityToggle->nameText = quality->GetComponent<engine::Text>();
        quality->AddComponent<engine::Button>()->onClick.Add([qualityToggle] { qualityToggle->OnClick(); });
        AddControls(root);
        AddLanguages(root);
        AddNotificationChannels(root);
        AddAbout(root);
    });
    engine::Templates::Get().Register(NOTIFICATION_TOGGLE_PREFAB, [](engine::GameObject& root) {
        engine::Toggle* toggle = AddToggle(root);
        auto* channel = root.AddComponent<NotificationToggle>();
        channel->toggle = toggle;
        channel->label = Label(root, "Label");
    });
}

}  // namespace brenmoor
