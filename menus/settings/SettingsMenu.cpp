/*
 * Builds the settings screen in code and links each control to the place its value is kept:
 * preferences, the audio player or the user's settings item. Toggles load their value in a way
 * that stores nothing, so opening the screen does not write settings back. Preferences apply at
 * the click, while notification channels are edited in the local item and wait for the save
 * button, or are rolled back when the panel is disabled. Closing the screen sends one analytics
 * event with the values then in force. The application fills SettingsServices beforehand, and an
 * empty service just leaves its part out.
 */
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
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/connection/ConnectionIndicators.h"
#include "presentation/audio/AudioPlayer.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/SendUIInteractionAnalyticsEventButton.h"
#include "ui/controls/ControlTypeToggles.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// The channel string has at least this many digits, and the mask below sets that same number of
// low bits: 1 + 2 + 4 + 8 = 15.
constexpr int kChannelCount = 4;
constexpr int32_t kAllChannels = 1 | 2 | 4 | 8;

// Without a localization the identifier itself is shown, so a label is not left blank.
std::string Localized(std::string_view identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(identifier) : std::string(identifier);
}

// The event's parameters as the preference helpers add them.
struct OptionsEvent {
    NamedAnalyticsEvent event{"options", {}};
    void AddParam(const std::string& name, const std::string& value) { event.Add(name, value); }
    // Text must come in as a std::string: a bare literal converts to bool before it converts to
    // std::string and would land in this overload.
    void AddParam(const std::string& name, bool value) { event.Add(name, AnalyticsEvent::Value(value)); }
};

// Null both when the application gave no source and when the source has no item; the widgets test
// for it before they use it.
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

// One settings menu at a time: a second request gets null. The flag is raised only after a menu
// was really created, as its clearing depends on that menu's OnDestroy; raised earlier, a failed
// creation would block the screen for good.
MenuBase* SettingsMenu::TryCreate(MenuBase* prevMenu) {
    if (isShowing) return nullptr;
    MenuBase* menu = MenuBase::Create(PREFAB, prevMenu, true);
    if (menu != nullptr) isShowing = true;
    return menu;
}

// The channel bits as binary digits, highest first and padded to four: 5 becomes "101" and then
// "0101". No item gives no value, which is different from "0000", where the user has switched the
// channels off.
std::optional<std::string> SettingsMenu::GetNotificationChannelsString() {
    UserSettingsItem* item = LocalSettingsItem();
    if (item == nullptr) return std::nullopt;
    std::string bits;
    // Unsigned, so that the shift brings in zeros and the loop ends even for a negative value.
    auto value = static_cast<uint32_t>(item->notification);
    do {
        bits.insert(bits.begin(), static_cast<char>('0' + (value & 1u)));
        value >>= 1;
    } while (value != 0);
    // Pads only; a value with higher bits keeps its extra digits.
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
    // The parameter is left out when there is no settings item, so that an unknown state is not
    // reported as off.
    if (channels && !channels->empty()) options.AddParam("setNotifications", *channels);
    ControlsPrefs::AddControlAnalyticsParams(options);
    AppPrefs::AddGameQualityAnalyticsParam(options);
    AnalyticsUtils::SendEvent(std::move(options.event));
}

// Sent when the screen is hidden or closed, so one report covers the clicks made meanwhile.
void SettingsMenu::OnDisable() { SendOptionsEvent(); }

void SettingsMenu::OnDestroy() { isShowing = false; }

// ---------------------------------------------------------------- button pairs

void ToggleButton::OnClick() {
    // Flips the stored value rather than a copy, then shows what was read back; a write that does
    // not take leaves the old side showing.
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

// The item is set before the base wakes, so that isOn() can already answer from it.
void DisableGuildInvitesToggle::Awake() {
    userSettingsItem = LocalSettingsItem();
    ToggleButton::Awake();
}

bool DisableGuildInvitesToggle::isOn() const { return userSettingsItem != nullptr && userSettingsItem->disableGuildInvites; }

// The local item changes at once, so the button shows the choice without waiting for the service.
// Without an item the value is still sent, but isOn() goes on answering false.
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

// The toggle stands for one value of the preference and is on when the stored value equals its
// `isOn`: with false stored, a toggle whose `isOn` is false shows on, its partner off.
void BoolPrefToggle::OnEnable() {
    if (toggle == nullptr) return;
    engine::ToggleGroup* group = toggle->group();
    // Out of its group while it is set, so that the group does not switch its neighbours or refuse
    // the value.
    toggle->SetGroup(nullptr);
    toggle->SetIsOnWithoutNotify(Prefs::Is(prefName, false) == isOn);
    toggle->SetGroup(group);
    // From here on changes come from the player; before it, OnValueChanged() stores nothing.
    isActivated_ = true;
}

void BoolPrefToggle::OnValueChanged() {
    // Of a pair on one preference only the toggle with `isOn` true writes. Choosing its partner
    // turns it off through the group, which stores false, so each choice is written once.
    if (!isActivated_ || !isOn || toggle == nullptr) return;
    Prefs::Set(prefName, toggle->isOn());
}

void PlayerPrefToggle::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(Prefs::Is(playerPref, defaultValue));
}

void PlayerPrefToggle::OnPointerClick() {
    // Stores the state as it stands, so the toggle must have flipped before this click handler
    // runs.
    if (toggle != nullptr) Prefs::Set(playerPref, toggle->isOn());
}

void StaticJoystickToggle::Awake() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    // Set silently and before the listener is added, so loading the value does not store it again.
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
    // The list is the click order as well as the choices; index 1, Medium, is used when the stored
    // quality is not in it.
    index = found != gameQualities.end() ? static_cast<std::size_t>(found - gameQualities.begin()) : 1;
    ShowName();
    // Only the concrete Localization announces a loaded language; the name is then written again
    // in the new one.
    if (auto* localization = dynamic_cast<Localization*>(ILocalization::instance()))
        languageLoaded_ = localization->LanguageLoadedEvent.Subscribe([this] { ShowName(); });
}

// The handler holds `this`, so it must not outlive the widget.
void GameQualityToggle::OnDestroy() { languageLoaded_.Unsubscribe(); }

void GameQualityToggle::ShowName() {
    if (nameText != nullptr) nameText->text = Localized(GameQualityUtils::GetLocalizationId(shown()));
}

void GameQualityToggle::OnClick() {
    // Wraps round: from High, (2 + 1) % 3 = 0 gives Low.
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
    // Silent, since a notification would run Toggle() and load the current language again.
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(languageCode == localization->languageCode());
}

// True only when a language was chosen and stored. A group raises the event for the tile it turns
// off too, and that call ends at the first test, so only the newly chosen tile loads.
bool LanguageToggle::Toggle() {
    if (toggle != nullptr && !toggle->isOn()) return false;
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return false;
    const std::vector<std::string> supported = localization->GetSupportedLanguageCodes();
    // Checked before the store, so the preference does not end up with a code that has no language
    // behind it.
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
            // Changes the local item only; the panel's SaveSettings() sends it.
            if (userSettingsItem != nullptr) userSettingsItem->ToggleChannel(notificationChannel, on);
        });
    if (label != nullptr) {
        std::string id = CHANNEL_LOCALIZATION_LABEL;
        // The pattern must contain "{0}", three characters long: without it `find` returns npos
        // and `replace` throws.
        id.replace(id.find("{0}"), 3, engine::EnumName(notificationChannel));
        label->text = Localized(id);
    }
}

void NotificationToggle::Initialize(NotificationChannel channel, bool allowNotifications) {
    notificationChannel = channel;
    // SetInteractable() also switches the toggle fully on or off, so the saved bit has to come
    // after it. With notifications allowed and this channel off, the toggle goes on and then
    // silently off again.
    SetInteractable(allowNotifications);
    if (toggle != nullptr)
        toggle->SetIsOnWithoutNotify(userSettingsItem != nullptr && userSettingsItem->IsChannelEnabled(channel));
}

bool NotificationToggle::interactable() const { return toggle != nullptr && toggle->interactable; }

void NotificationToggle::SetInteractable(bool value) {
    if (toggle == nullptr) return;
    toggle->interactable = value;
    // Notifies, so once Start() has added the listener this channel's bit in the item follows:
    // allowing switches it on, forbidding switches it off.
    toggle->SetIsOn(value);
}

void NotificationChannelsPanel::Start() {
    userSettingsItem = LocalSettingsItem();
    // This is the last saved state: the rows start from it, and OnDisable() puts it back.
    value = userSettingsItem != nullptr ? userSettingsItem->notification : 0;
    if (allowNotificationsToggle != nullptr) {
        // Allowed means at least one channel bit is set. It is set silently and before
        // subscribing, so that opening the panel neither asks for the permission nor overwrites
        // the bits.
        allowNotificationsToggle->SetIsOnWithoutNotify(value > 0);
        allowChanged_ = allowNotificationsToggle->onValueChanged.Subscribe(
            [this](bool allowed) { OnAllowNotificationsChanged(allowed); });
    }
    channelToggles.clear();
    if (container == nullptr) return;
    // A copy of the list, as destroying a child would change the one being walked. The old rows go
    // at once, so they do not share the layout with the new ones for a frame.
    const std::vector<engine::Transform*> children = container->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    if (!channelTogglePrefab) return;
    for (NotificationChannel channel : {NotificationChannel::FreeChest, NotificationChannel::Chest,
                                        NotificationChannel::LobbyInvite, NotificationChannel::TrophyChallengeRank}) {
        NotificationToggle* channelToggle = channelTogglePrefab(*container);
        // A null row, as when its template is not registered, is skipped, so `channelToggles`
        // holds no null and the loop over it needs no test.
        if (channelToggle == nullptr) continue;
        // Given before Initialize(), which reads the saved bit from it.
        channelToggle->userSettingsItem = userSettingsItem;
        channelToggle->Initialize(channel, value > 0);
        channelToggles.push_back(channelToggle);
    }
}

void NotificationChannelsPanel::OnAllowNotificationsChanged(bool allowed) {
    if (allowed) {
        if (auto& ask = SettingsServices::Get().askPostNotificationsPermission) ask();
    }
    // This preference is stored at once, while the channel bits stay in the local item until
    // SaveSettings().
    Prefs::SetInt(PrefName::AllowNotifications, allowed ? 1 : 0);
    for (NotificationToggle* channelToggle : channelToggles) channelToggle->SetInteractable(allowed);
    // The rows' listeners may have changed their own bits by now; the whole mask is written last,
    // so the result is 15 or 0 even if a row is missing.
    if (userSettingsItem != nullptr) userSettingsItem->notification = allowed ? kAllChannels : 0;
}

void NotificationChannelsPanel::SaveSettings() {
    if (userSettingsItem == nullptr) return;
    // The snapshot moves first: with it equal to the item, OnDisable() no longer undoes the edits.
    // Opened at 5 and changed to 7, the item returns to 5 if the panel closes unsaved and stays 7
    // if saved.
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
            // Runs for switching on only; in a group the tile being left raises the event too and
            // is ignored.
            if (on) onChange.Invoke();
        });
}

void SelectedControlTypeText::Localize() {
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
// A figure the application does not supply is left empty rather than failing: calling an empty
// std::function would throw.
std::string Figure(const std::function<std::string()>& source) { return source ? source() : std::string(); }
}  // namespace

void GameVersionLabel::OnEnable() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (text == nullptr) return;
    const SettingsServices& services = SettingsServices::Get();
    std::string versionText = Figure(services.applicationVersion);
    if (ILocalization* localization = ILocalization::instance()) {
        // The token has to be set before the text is asked for, as the text takes its value from
        // it.
        localization->SetReplacementToken("version", versionText);
        versionText = localization->GetWithReplacementTokens("VersionSettingsMenu");
    }
    // With no localization and sources giving A, B and C, the label reads "A   (B / C)".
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
    // The label removes itself unless the application says analytics is off; a missing answer
    // counts as on.
    if (!disabled || !disabled()) engine::Destroy(&gameObject());
}

void SettingsButton::OnClick() { SettingsMenu::TryCreate(MenuBase::topMenu()); }

// ---------------------------------------------------------------- template

// Its own namespace: the library compiles in batches, where other files have helpers of these names.
namespace settings_template {
namespace {

// The look of the small dialogs, with the settings' own on colour.
using dialog_look::Caption;
using dialog_look::Child;
using dialog_look::Fill;
using dialog_look::Place;
using dialog_look::Style;

constexpr glm::vec4 kPanelColor = dialog_look::kPanelColor;
constexpr glm::vec4 kOnColor{0.3f, 0.75f, 0.4f, 1.0f};
constexpr glm::vec4 kOffColor = dialog_look::kSecondaryColor;
constexpr glm::vec4 kButtonColor = dialog_look::kPrimaryColor;
constexpr glm::vec4 kLabelColor = dialog_look::kTextColor;
constexpr glm::vec4 kDarkText = dialog_look::kDarkTextColor;

// A localised label filling a new child of `parent`.
engine::Text* LabelIn(engine::GameObject& parent, std::string name, const std::string& key, float size,
                      glm::vec4 color = kLabelColor, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::GameObject* object = Child(parent, std::move(name));
    engine::RectOf(*object).StretchToParent();
    return Caption(*object, key, size, color, alignment);
}

// A row's name, left of the control placed at the same height.
void RowLabel(engine::GameObject& card, const std::string& key, glm::vec2 position, float width = 230.0f) {
    engine::GameObject* object = Place(Child(card, key + "Label"), position, {width, 44.0f});
    Caption(*object, key, 22.0f, kLabelColor, engine::TextAnchor::MiddleLeft);
}

// A check box: a dark box whose check mark the toggle shows when on.
engine::Toggle* CheckBox(engine::GameObject& object, glm::vec2 position, engine::ToggleGroup* group = nullptr) {
    Place(&object, position, {44.0f, 44.0f});
    auto* toggle = object.AddComponent<engine::Toggle>();
    toggle->targetGraphic = Fill(object, kOffColor);
    engine::GameObject* mark = Child(object, "Checkmark");
    Place(mark, {0.0f, 0.0f}, {28.0f, 28.0f});
    toggle->graphic = Fill(*mark, kOnColor);
    if (group != nullptr) toggle->SetGroup(group);
    return toggle;
}

// The toggle comes first: the widgets take the toggle of their own object when they wake.
engine::Toggle* AddToggle(engine::GameObject& object, engine::ToggleGroup* group = nullptr) {
    auto* toggle = object.AddComponent<engine::Toggle>();
    if (group != nullptr) toggle->SetGroup(group);
    return toggle;
}

// A selectable tile: its own colour when off, the check mark's frame when on.
engine::Toggle* Tile(engine::GameObject& object, glm::vec2 position, glm::vec2 size, engine::ToggleGroup* group) {
    Place(&object, position, size);
    auto* toggle = AddToggle(object, group);
    toggle->targetGraphic = Fill(object, kPanelColor);
    engine::GameObject* frame = Child(object, "Selected");
    // A strip 6 high along the bottom edge: on a tile 80 high its centre lies at -40 + 3 = -37, so
    // it covers -40 to -34.
    Place(frame, {0.0f, -size.y / 2.0f + 3.0f}, {size.x, 6.0f});
    toggle->graphic = Fill(*frame, kOnColor);
    return toggle;
}

// On and off buttons over one another; the widget shows the one of its value.
void OnOffPair(ToggleButton* button, glm::vec2 position) {
    Place(&button->gameObject(), position, {120.0f, 44.0f});
    button->onButton = engine::GameObject::Create("On", &button->transform());
    button->offButton = engine::GameObject::Create("Off", &button->transform());
    for (engine::GameObject* side : {button->onButton, button->offButton}) {
        engine::RectOf(*side).StretchToParent();
        Fill(*side, side == button->onButton ? kOnColor : kOffColor);
        side->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClick(); });
        LabelIn(*side, "Text", side == button->onButton ? "OnSettingsMenu" : "OffSettingsMenu", 22.0f, kDarkText);
    }
    // Reads the widget's value, so whatever isOn() depends on must be set before this helper is
    // called.
    button->Refresh();
}

constexpr float kLeftLabelX = -420.0f;
constexpr float kLeftControlX = -220.0f;
constexpr float kMiddleX = 40.0f;
constexpr float kRightX = 410.0f;

void AddControls(engine::GameObject& root, engine::GameObject& card) {
    RowLabel(card, "ControlsTitleSettingsMenu", {kMiddleX - 10.0f, 220.0f}, 280.0f);
    engine::GameObject* controls = Place(Child(root, "Controls"), {kMiddleX + 30.0f, 180.0f}, {360.0f, 36.0f});
    engine::Text* current = Style(controls->AddComponent<engine::Text>(), 20.0f, kButtonColor);
    controls->AddComponent<SelectedControlTypeText>()->controlTypeText = current;

    // The check boxes under the types, each with its label to the right.
    const auto check = [&](const char* name, const std::string& key, float y) {
        engine::GameObject* object = Child(*controls, name);
        engine::Toggle* toggle = CheckBox(*object, {-158.0f, y});
        engine::GameObject* label = Place(Child(*object, "Label"), {160.0f, 0.0f}, {260.0f, 44.0f});
        Caption(*label, key, 20.0f, kLabelColor, engine::TextAnchor::MiddleLeft);
        return std::pair(object, toggle);
    };
    // Built before the type tiles although it sits below them, because the joystick tile needs its
    // toggle.
    auto [staticJoystick, staticToggle] = check("StaticJoystickToggle", "StaticJoystickSettingsMenu", -140.0f);
    staticJoystick->AddComponent<StaticJoystickToggle>()->toggle = staticToggle;

    engine::GameObject* typeRow = Place(Child(*controls, "ControlTypes"), {0.0f, -70.0f}, {360.0f, 80.0f});
    auto* group = typeRow->AddComponent<engine::ToggleGroup>();
    std::vector<ControlTypeToggle*> typeToggles;
    // Four tiles 84 wide at steps of 90: -135, -45, 45 and 135, centred on the row with gaps of 6.
    float x = -135.0f;
    for (ControlType type : {ControlType::Arrow, ControlType::Joystick, ControlType::Touch, ControlType::Arrow3D}) {
        const std::string name = ControlsPrefs::ControlTypeName(type);
        engine::GameObject* object = Child(*typeRow, name);
        engine::Toggle* toggle = Tile(*object, {x, 0.0f}, {84.0f, 80.0f}, group);
        x += 90.0f;
        ControlTypeToggle* typeToggle = nullptr;
        // Only the joystick tile is given the static-joystick check box, hence its own component.
        if (type == ControlType::Joystick) {
            auto* joystick = object->AddComponent<JoystickControlTypeToggle>();
            joystick->staticJoystickToggle = staticToggle;
            typeToggle = joystick;
        } else {
            typeToggle = object->AddComponent<ControlTypeToggle>();
        }
        typeToggle->controlType = type;
        typeToggle->toggle = toggle;
        // The control's picture, mirrored when the action buttons sit on the left.
        typeToggle->image = Place(Child(*object, "Image"), {0.0f, 8.0f}, {40.0f, 40.0f});
        // Takes no raycasts, so a click on the picture reaches the tile beneath.
        Fill(*typeToggle->image, kLabelColor)->raycastTarget = false;
        typeToggle->flippedImage = Place(Child(*object, "FlippedImage"), {0.0f, 8.0f}, {40.0f, 40.0f});
        Fill(*typeToggle->flippedImage, {0.7f, 0.75f, 0.9f, 1.0f})->raycastTarget = false;
        engine::GameObject* caption = Place(Child(*object, "Name"), {0.0f, -26.0f}, {84.0f, 24.0f});
        Caption(*caption, name + "ControlsSettingsMenu", 18.0f);
        typeToggles.push_back(typeToggle);
    }

    auto [flip, flipToggle] = check("FlipControlToggle", "FlipControlsSettingsMenu", -195.0f);
    auto* flipControl = flip->AddComponent<FlipControlToggle>();
    flipControl->toggle = flipToggle;
    flipControl->controlTypeToggles = typeToggles;

    // The one option without a writer of its own.
    auto [doubleTap, doubleTapToggle] = check("DoubleTapBoostToggle", "DoubleTapBoostSettingsMenu", -250.0f);
    auto* doubleTapPref = doubleTap->AddComponent<BoolPrefToggle>();
    doubleTapPref->prefName = PrefName::DoubleTapBoost;
    // Makes the box show the stored value directly and lets it write; with false it would show the
    // opposite and store nothing.
    doubleTapPref->isOn = true;
    doubleTapPref->toggle = doubleTapToggle;
}

void AddLanguages(engine::GameObject& root, engine::GameObject& card) {
    RowLabel(card, "LanguageSettingsMenu", {kRightX - 40.0f, 220.0f}, 260.0f);
    engine::GameObject* languages = Place(Child(root, "Languages"), {kRightX + 60.0f, 220.0f}, {160.0f, 36.0f});
    engine::Text* current = Style(languages->AddComponent<engine::Text>(), 20.0f, kButtonColor,
                                  engine::TextAnchor::MiddleRight);
    languages->AddComponent<SelectedLanguageText>()->languageText = current;
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return;
    engine::GameObject* list = Place(Child(*languages, "LanguageList"), {-60.0f, -60.0f}, {300.0f, 48.0f});
    auto* group = list->AddComponent<engine::ToggleGroup>();
    const std::vector<std::string> codes = localization->GetSupportedLanguageCodes();
    // Centres tiles placed 150 apart: three start at -150 and follow at 0 and 150. The test for
    // zero keeps the unsigned size() - 1 from wrapping to a huge number.
    float x = -75.0f * static_cast<float>(codes.size() > 0 ? codes.size() - 1 : 0);
    for (const std::string& code : codes) {
        engine::GameObject* object = Child(*list, code);
        engine::Toggle* toggle = Tile(*object, {x, 0.0f}, {140.0f, 48.0f}, group);
        x += 150.0f;
        auto* language = object->AddComponent<LanguageToggle>();
        language->languageCode = code;
        language->toggle = toggle;
        engine::GameObject* name = Child(*object, "Name");
        engine::RectOf(*name).StretchToParent();
        language->languageNameLabel = Style(name->AddComponent<engine::Text>(), 20.0f);
        // The event's argument is not needed, as Toggle() reads the toggle itself and ignores the
        // tile being switched off.
        toggle->onValueChanged.Add([language](bool) { language->Toggle(); });
    }
}

void AddNotificationChannels(engine::GameObject& root) {
    engine::GameObject* object = Place(Child(root, "NotificationChannelsPanel"), {kRightX, -70.0f}, {320.0f, 330.0f});
    Fill(*object, kPanelColor)->raycastTarget = false;
    auto* panel = object->AddComponent<NotificationChannelsPanel>();
    engine::GameObject* allow = Child(*object, "AllowNotificationsToggle");
    panel->allowNotificationsToggle = CheckBox(*allow, {-130.0f, 135.0f});
    engine::GameObject* allowLabel = Place(Child(*allow, "Label"), {160.0f, 0.0f}, {250.0f, 44.0f});
    Caption(*allowLabel, "NotificationsSettingsMenu", 20.0f, kLabelColor, engine::TextAnchor::MiddleLeft);
    engine::GameObject* channels = Place(Child(*object, "Channels"), {0.0f, 10.0f}, {300.0f, 200.0f});
    auto* rows = channels->AddComponent<engine::VerticalLayoutGroup>();
    rows->spacing = 6.0f;
    rows->childAlignment = engine::TextAnchor::UpperLeft;
    panel->container = &channels->transform();
    // Rows come from their own template and are made when the panel starts, not with the menu; the
    // result is null when the template is missing, which the panel skips.
    panel->channelTogglePrefab = [](engine::Transform& parent) -> NotificationToggle* {
        engine::GameObject* entry = engine::Templates::Get().TryInstantiate(NOTIFICATION_TOGGLE_PREFAB, &parent);
        return entry != nullptr ? entry->GetComponent<NotificationToggle>() : nullptr;
    };
    engine::GameObject* save = Place(Child(*object, "SaveButton"), {0.0f, -130.0f}, {180.0f, 48.0f});
    Fill(*save, kButtonColor);
    // Until this is pressed the edited channels stay local and are undone when the panel closes.
    save->AddComponent<engine::Button>()->onClick.Add([panel] { panel->SaveSettings(); });
    LabelIn(*save, "Text", "SaveSettingsMenu", 22.0f, kDarkText);
}

void AddAbout(engine::GameObject& root) {
    engine::GameObject* label = Place(Child(root, "GameVersionLabel"), {-300.0f, -285.0f}, {520.0f, 30.0f});
    // The text goes on first: GameVersionLabel looks for it on its own object when enabled and
    // gives up without it.
    Style(label->AddComponent<engine::Text>(), 18.0f, {0.6f, 0.63f, 0.72f, 1.0f}, engine::TextAnchor::MiddleLeft);
    label->AddComponent<GameVersionLabel>();
    engine::GameObject* feedback = Place(Child(root, "SendFeedbackButton"), {kLeftControlX - 90.0f, -220.0f},
                                         {300.0f, 52.0f});
    Fill(*feedback, kPanelColor);
    auto* feedbackButton = feedback->AddComponent<SendFeedbackButton>();
    feedback->AddComponent<engine::Button>()->onClick.Add([feedbackButton] { feedbackButton->OnPointerClick(); });
    auto* feedbackAnalytics = feedback->AddComponent<SendUIInteractionAnalyticsEventButton>();
    feedbackAnalytics->uiName = UIName::Feedback;
    feedbackAnalytics->uiAction = UIAction::SendFeedback;
    feedbackAnalytics->uiType = UIType::Settings;
    LabelIn(*feedback, "Text", "SendFeedbackSettingsMenu", 22.0f);
    engine::GameObject* login = Place(Child(root, "GameLoginButton"), {kLeftControlX - 90.0f, -155.0f}, {300.0f, 48.0f});
    Fill(*login, kButtonColor);
    auto* loginButton = login->AddComponent<GameLoginButton>();
    login->AddComponent<engine::Button>()->onClick.Add([loginButton] { loginButton->OnButtonClicked(); });
    LabelIn(*login, "Text", "GameLoginButton", 22.0f, kDarkText);
    engine::GameObject* analytics = Place(Child(root, "AnalyticsDisabledLabel"), {200.0f, -285.0f}, {420.0f, 30.0f});
    Caption(*analytics, "AnalyticsDisabledSettingsMenu", 16.0f, {0.9f, 0.5f, 0.4f, 1.0f},
            engine::TextAnchor::MiddleRight);
    analytics->AddComponent<AnalyticsDisabledLabel>();
}

}  // namespace

void BuildMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    // Ties the one-at-a-time flag to the menu's life: this component's OnDestroy() clears it, and
    // its OnDisable() sends the options.
    root.AddComponent<SettingsMenu>();

    engine::GameObject* card = dialog_look::Card(root, {1180.0f, 640.0f});
    engine::GameObject* title = Place(Child(*card, "Title"), {0.0f, 285.0f}, {600.0f, 50.0f});
    Caption(*title, "SettingsMenuTitle", 34.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::GameObject* close = Place(Child(*card, "CloseButton"), {545.0f, 275.0f}, {60.0f, 60.0f});
    Fill(*close, kOffColor);
    close->AddComponent<engine::Button>()->onClick.Add([menuBase] { menuBase->OnBackClick(); });
    LabelIn(*close, "Text", "", 30.0f, {1.0f, 1.0f, 1.0f, 1.0f})->text = "X";

    // The left column: one row per switch.
    float y = 220.0f;
    // Holds `y` by reference and moves it down 62 after each row, so rows land at 220, 158, 96, 34
    // and -28 in the order of the calls.
    const auto row = [&](ToggleButton* button, const char* key) {
        RowLabel(*card, key, {kLeftLabelX, y});
        OnOffPair(button, {kLeftControlX, y});
        y -= 62.0f;
    };
    auto* sound = engine::GameObject::Create("SoundToggle", &root.transform())->AddComponent<AudioToggle>();
    // Set before row(), whose Refresh() already reads the preference of this type.
    sound->audioType = AudioType::Sound;
    row(sound, "SoundSettingsMenu");
    auto* music = engine::GameObject::Create("MusicToggle", &root.transform())->AddComponent<AudioToggle>();
    music->audioType = AudioType::Music;
    row(music, "MusicSettingsMenu");
    row(engine::GameObject::Create("HideNamesToggle", &root.transform())->AddComponent<HideOtherPlayerNamesToggle>(),
        "HideNamesSettingsMenu");
    row(engine::GameObject::Create("GuildInvitesToggle", &root.transform())->AddComponent<DisableGuildInvitesToggle>(),
        "GuildInvitesSettingsMenu");
    row(engine::GameObject::Create("RttToggle", &root.transform())->AddComponent<RttIndicatorDisplayToggle>(),
        "RttSettingsMenu");
    // `y` is now 220 - 5 * 62 = -90. This row is laid out by hand, as quality steps through three
    // names and has no on and off side.
    RowLabel(*card, "QualitySettingsMenu", {kLeftLabelX, y});
    engine::GameObject* quality = Place(engine::GameObject::Create("QualityToggle", &root.transform()),
                                        {kLeftControlX, y}, {120.0f, 44.0f});
    Fill(*quality, kPanelColor);
    engine::GameObject* qualityName = Child(*quality, "Name");
    engine::RectOf(*qualityName).StretchToParent();
    auto* qualityToggle = quality->AddComponent<GameQualityToggle>();
    qualityToggle->nameText = Style(qualityName->AddComponent<engine::Text>(), 22.0f, kButtonColor);
    quality->AddComponent<engine::Button>()->onClick.Add([qualityToggle] { qualityToggle->OnClick(); });
    AddControls(root, *card);
    AddLanguages(root, *card);
    AddNotificationChannels(root);
    AddAbout(root);
}

void BuildNotificationToggle(engine::GameObject& root) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 40.0f});
    // The height the panel's vertical layout goes by: four rows of 40 with gaps of 6 take 178 of
    // its 200.
    root.AddComponent<engine::LayoutElement>()->preferredHeight = 40.0f;
    engine::GameObject* box = Child(root, "Box");
    Place(box, {-128.0f, 0.0f}, {36.0f, 36.0f});
    // The toggle sits on the root with the box only as its graphic, since NotificationToggle looks
    // for a toggle on its own object.
    engine::Toggle* toggle = AddToggle(root);
    toggle->targetGraphic = Fill(*box, kOffColor);
    engine::GameObject* mark = Child(*box, "Checkmark");
    Place(mark, {0.0f, 0.0f}, {22.0f, 22.0f});
    toggle->graphic = Fill(*mark, kOnColor);
    auto* channel = root.AddComponent<NotificationToggle>();
    channel->toggle = toggle;
    engine::GameObject* label = Place(Child(root, "Label"), {30.0f, 0.0f}, {240.0f, 40.0f});
    channel->label = Style(label->AddComponent<engine::Text>(), 18.0f, kLabelColor, engine::TextAnchor::MiddleLeft);
}

}  // namespace settings_template

// Both names must be registered: the menu's panel asks for the second one by itself when it starts
// and would have no rows without it.
void RegisterSettingsMenuTemplate() {
    engine::Templates::Get().Register(SettingsMenu::PREFAB, settings_template::BuildMenu);
    engine::Templates::Get().Register(NOTIFICATION_TOGGLE_PREFAB, settings_template::BuildNotificationToggle);
}

}  // namespace brenmoor
