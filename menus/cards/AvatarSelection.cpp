/*
 * Lets the player choose a portrait or a flag and draws the current choice. Each chooser passes
 * the id in use to Show, then runs the shared card selection start; the avatar chooser can also
 * add a Facebook entry. Portrait views draw a default first, then look up the Facebook user and
 * swap the picture in when it arrives, using a running number to tell a current answer from an
 * outdated one. Confirming the Facebook entry equips it on the profile before the menus close. The
 * user and validation service come from CardSelectionServices and may be null.
 */
#include "menus/cards/AvatarSelection.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "backend/services/IValidationService.h"
#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "core/utils/RawImage.h"
#include "core/utils/RawImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/CardTemplates.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

namespace look = dialog_look;

// Runs the registered finder on each call instead of keeping the user, and gives null while no
// finder is set, so callers have to check the result.
BrenmoorLocalUser* ChooserLocalUser() {
    const auto& find = CardSelectionServices::Get().localUser;
    return find ? find() : nullptr;
}

PlayerProfileItem* ChooserLocalProfile() {
    BrenmoorLocalUser* user = ChooserLocalUser();
    return user != nullptr ? user->playerProfileItem() : nullptr;
}

IValidationService* ChooserValidationService() {
    const auto& find = CardSelectionServices::Get().validationService;
    return find ? find() : nullptr;
}

std::string FacebookIdOfLocalUser() {
    const IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current();
    return facebook != nullptr ? facebook->localFacebookId() : std::string();
}

// The asset's name after the first "Flag_"; a path without it is compared whole.
std::string_view FlagName(const std::string& path, std::string_view separator) {
    // The first match counts, and the name starts right after it: "Flags/Flag_fr" with "Flag_"
    // gives "fr". The result is a view into path, so it must not outlive that string.
    const std::size_t at = path.find(separator);
    return at == std::string::npos ? std::string_view(path) : std::string_view(path).substr(at + separator.size());
}

// Letters ignoring case first, then exactly, so "fr" and "FR" keep one order.
int32_t CompareFlagText(std::string_view a, std::string_view b) {
    // Compares the shared length without case, then puts the shorter text first, so "us" comes
    // before "usa".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // holding a non-ASCII byte can have.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Reached only when the texts differ in case at most. Upper-case ASCII bytes are smaller, so
    // "FR" comes before "fr", and 0 is left for identical text; two different names thus never
    // compare as equal.
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------- choosers

SelectAvatarMenu* SelectAvatarMenu::Create(MenuBase* prevMenu) {
    return MenuBase::Create<SelectAvatarMenu>(PREFAB, prevMenu, true);
}

bool SelectAvatarMenu::ShowFacebookAvatarEntry() const { return !FacebookIdOfLocalUser().empty(); }

// The id in use is handed over before the base start runs. A profile with avatarId 7 shows 7, but
// shows -1 when it uses the Facebook avatar and a Facebook id is present. Without the id the game
// avatar is shown even if the profile flag is still set.
void SelectAvatarMenu::Start() {
    if (const PlayerProfileItem* profile = localUser() != nullptr ? localUser()->playerProfileItem() : nullptr)
        Show(ShowFacebookAvatarEntry() && profile->useFacebookAvatar ? -1 : profile->avatarId);
    CardSelectionMenuBase::Start();
}

// Returns how many entries it added, 0 or 1. selectedEntry is cleared first, so every early return
// leaves it null, and it is set only when the profile already uses the Facebook avatar.
int32_t SelectAvatarMenu::CreateOtherEntries(engine::Transform*& selectedEntry) {
    selectedEntry = nullptr;
    if (!ShowFacebookAvatarEntry() || entryPanels.empty() || entryPanels.front() == nullptr) return 0;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(facebookAvatarEntryTemplate, entryPanels.front());
    auto* entry = object != nullptr ? object->GetComponent<FacebookAvatarEntry>() : nullptr;
    if (entry == nullptr) return 0;
    const PlayerProfileItem* profile = localUser() != nullptr ? localUser()->playerProfileItem() : nullptr;
    const bool selected = profile != nullptr && profile->useFacebookAvatar;
    // Only draws the mark; equipping goes through OnSelected.
    entry->selected(selected);
    if (selected) selectedEntry = &object->transform();
    return 1;
}

SelectFlagMenu* SelectFlagMenu::Create(MenuBase* prevMenu) {
    return MenuBase::Create<SelectFlagMenu>(PREFAB, prevMenu, true);
}

void SelectFlagMenu::Start() {
    if (const PlayerProfileItem* profile = localUser() != nullptr ? localUser()->playerProfileItem() : nullptr)
        Show(profile->flagId);
    CardSelectionMenuBase::Start();
}

// Both names are cut after the separator and compared without case: "Flag_de" comes before
// "Flag_FR" because d is before f, where a plain byte comparison would put the capitals first.
int32_t SelectFlagMenu::CompareCardItemDescriptionLink(const DescriptionLink& a, const DescriptionLink& b) {
    return CompareFlagText(FlagName(a.path, separator[0]), FlagName(b.path, separator[0]));
}

// ---------------------------------------------------------------- avatar views

std::string BaseAvatarEntry::LocalFacebookId() const { return FacebookIdOfLocalUser(); }

// Both halves are needed: the profile can still ask for the Facebook avatar while no Facebook id
// is available, and then the game avatar stays.
bool BaseAvatarEntry::DisplayFacebookAvatar() const {
    return !LocalFacebookId().empty() && playerProfileItem_ != nullptr && playerProfileItem_->useFacebookAvatar;
}

// The user is kept after the first successful search, while the profile is read again on each
// enable. RefreshIcon has to come after both, since the default avatar and the Facebook check read
// the profile. The events' bool is ignored: RefreshIcon works the state out again by itself.
void BaseAvatarEntry::OnEnable() {
    if (localUser_ == nullptr) localUser_ = ChooserLocalUser();
    if (localUser_ != nullptr) playerProfileItem_ = localUser_->playerProfileItem();
    RefreshIcon();
    if (playerProfileItem_ != nullptr)
        useFacebookInfo_ = playerProfileItem_->UseFacebookInfoEvent.Subscribe([this](bool) { RefreshIcon(); });
    if (IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current())
        authentication_ = facebook->OnAuthentication([this](bool) { RefreshIcon(); });
}

void BaseAvatarEntry::OnDisable() {
    StopLookup();
    useFacebookInfo_.Unsubscribe();
    authentication_.Unsubscribe();
}

// Repeats the disable clean-up. After an ordinary disable the cancel function is already empty, so
// little more happens than the look-up number moving on.
void BaseAvatarEntry::OnDestroy() { OnDisable(); }

// Ends the wait for a picture and the user look-up together. The number is raised before the
// cancel function runs, so an answer delivered during cancelling already counts as outdated.
void BaseAvatarEntry::StopLookup() {
    picture_.Unsubscribe();
    ++lookup_;
    // The member is emptied before the call, so a nested StopLookup finds nothing left to cancel
    // and the function runs once.
    if (facebookRequest_) std::exchange(facebookRequest_, {})();
}

void BaseAvatarEntry::RefreshIcon() {
    // Drawn before any look-up, so the view has something to show while the picture is on its way
    // or if it never comes.
    SetDefaultAvatar();
    if (!DisplayFacebookAvatar()) return;
    IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current();
    if (facebook == nullptr) return;
    StopLookup();
    // Taken after StopLookup raised the counter, so it names this look-up alone. If the counter
    // goes from 4 to 5, this look-up carries 5 and an answer still carrying 4 is dropped by the
    // comparison in the callback.
    const unsigned lookup = lookup_;
    bool answered = false;
    auto cancel = facebook->GetUserInfo(LocalFacebookId(), false,
                                        [this, lookup, &answered](const PlayerBadgeFacebookUserPtr& info) {
                                            if (lookup != lookup_) return;
                                            answered = true;
                                            OnFacebookInfo(info);
                                        });
    // A look-up answered from the cache needs no cancelling.
    if (!answered && lookup == lookup_) facebookRequest_ = std::move(cancel);
}

// The request is over, so its cancel function is dropped first. A null answer keeps the user info
// from an earlier look-up, if there is one; with neither, the default avatar stays.
void BaseAvatarEntry::OnFacebookInfo(const PlayerBadgeFacebookUserPtr& info) {
    facebookRequest_ = {};
    if (info != nullptr) facebookUserInfo_ = info;
    if (facebookUserInfo_ == nullptr) return;
    // A picture that is already there is shown at once. Otherwise the subscription waits for it,
    // and StopLookup ends that wait.
    if (std::shared_ptr<engine::Texture> picture = facebookUserInfo_->TryGetPicture()) {
        ShowFacebookPicture(picture);
        return;
    }
    picture_ = facebookUserInfo_->OnPictureAvailable(
        [this](const std::shared_ptr<engine::Texture>& arrived) { ShowFacebookPicture(arrived); });
}

// A null picture changes nothing, so the default stays visible instead of an empty image.
// avatarImage is optional here: the Facebook entry's template does not set one.
void BaseAvatarEntry::ShowFacebookPicture(const std::shared_ptr<engine::Texture>& picture) {
    if (picture == nullptr || facebookImage == nullptr) return;
    facebookImage->texture = picture;
    RawImageExtensions::SizeToParent(facebookImage);
    if (avatarImage != nullptr) avatarImage->gameObject().SetActive(false);
    facebookImage->gameObject().SetActive(true);
}

// Loads the profile's avatar sprite if its description and reference exist. The switch of the two
// images below happens regardless, so a missing description still hides the Facebook picture and
// leaves the avatar image with the sprite it had.
void SelectedAvatarIcon::SetDefaultAvatar() {
    const PlayerProfileItem* profile = playerProfileItem();
    if (avatarImage != nullptr && profile != nullptr && DescriptionDatabase::HasInstance())
        if (const auto* avatar = DescriptionDatabase::instance().FindDescription<AvatarDescription>(profile->avatarId);
            avatar != nullptr && !avatar->spriteReference.empty()) {
            AssetReference reference(avatar->spriteReference);
            ImageExtensions::LoadSpriteAsync(avatarImage, reference);
        }
    if (avatarImage != nullptr) avatarImage->gameObject().SetActive(true);
    if (facebookImage != nullptr) facebookImage->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the Facebook picture's entry

void FacebookAvatarEntry::selected(bool value) {
    selected_ = value;
    if (selectedBackground != nullptr) selectedBackground->SetActive(value);
}

// Asks for the id alone, unlike the base: this entry stands for the Facebook picture as a choice,
// so it shows the picture even while the profile uses a game avatar.
bool FacebookAvatarEntry::DisplayFacebookAvatar() const { return !LocalFacebookId().empty(); }

// The placeholder goes into facebookImage itself, the same image the downloaded picture later
// fills, so that image is kept active here while SelectedAvatarIcon hides it.
void FacebookAvatarEntry::SetDefaultAvatar() {
    if (facebookImage != nullptr && !defaultUserPictureReference.empty()) {
        AssetReference reference(defaultUserPictureReference);
        ImageExtensions::LoadImageAsync(facebookImage, reference);
        RawImageExtensions::SizeToParent(facebookImage);
    }
    if (avatarImage != nullptr) avatarImage->gameObject().SetActive(false);
    if (facebookImage != nullptr) facebookImage->gameObject().SetActive(true);
}

void FacebookAvatarEntry::OnClick() {
    if (selected_) return;
    // The confirmation holds a weak reference because the entry can be destroyed while that menu
    // is open; Get then gives null and confirming equips nothing.
    engine::WeakRef<FacebookAvatarEntry> self(this);
    EquipFacebookAvatarMenu::Create([self] {
        if (FacebookAvatarEntry* entry = self.Get()) entry->OnSelected();
    });
}

// Reached through the confirmation's callback. The profile kept by OnEnable is preferred, with a
// fresh search when there was none at that time; if both are null, only the mark changes.
void FacebookAvatarEntry::OnSelected() {
    selected(true);
    if (PlayerProfileItem* profile = playerProfileItem() != nullptr ? playerProfileItem() : ChooserLocalProfile())
        profile->EquipFacebookAvatar(ChooserValidationService());
}

// The callback is attached after the menu is made, and a menu that could not be made gives null
// and drops the callback.
EquipFacebookAvatarMenu* EquipFacebookAvatarMenu::Create(std::function<void()> confirmCallback) {
    auto* menu = MenuBase::Create<EquipFacebookAvatarMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->confirmCallback = std::move(confirmCallback);
    return menu;
}

// The callback runs before the menus close, while the entry that opened this one still stands in
// the menu below. Closing first could destroy that entry, and its weak reference would then find
// nothing to equip.
void EquipFacebookAvatarMenu::OnConfirmClick() {
    MenuBase* menu = gameObject().GetComponentInParent<MenuBase>();
    if (confirmCallback) confirmCallback();
    if (menu != nullptr) menu->OnBackClick(2, true);
}

// ---------------------------------------------------------------- the use-Facebook-info toggle

void UseFacebookInfoToggle::OnEnable() {
    if (localUser_ == nullptr) localUser_ = ChooserLocalUser();
    if (localUser_ != nullptr) playerProfileItem_ = localUser_->playerProfileItem();
    if (FacebookIdOfLocalUser().empty()) {
        authentication_.Unsubscribe();
        if (IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current())
            authentication_ = facebook->OnAuthentication([this](bool success) { OnFacebookAuthentication(success); });
        gameObject().SetActive(false);
        return;
    }
    // On only when both the picture and the name come from Facebook: avatar true with name false
    // shows off. Setting it without notifying keeps merely drawing the state from counting as a
    // tap and reaching UseFacebookInfo.
    if (toggle != nullptr && playerProfileItem_ != nullptr)
        toggle->SetIsOnWithoutNotify(playerProfileItem_->useFacebookAvatar && playerProfileItem_->useFacebookName);
    ListenToValue();
    if (playerProfileItem_ != nullptr) nameChanged_ = playerProfileItem_->ChangeNameEvent.Subscribe([this] { OnNameChanged(); });
}

// Kept apart from OnEnable because OnNameChanged takes the listener off and puts it back around
// its own change.
void UseFacebookInfoToggle::ListenToValue() {
    if (toggle != nullptr) value_ = toggle->onValueChanged.Subscribe([this](bool active) { OnToggleChanged(active); });
}

// The sign-in subscription is left alone on purpose of the flow in OnEnable: hiding the object
// there disables it, and dropping the subscription here would leave nothing to bring the toggle
// back. OnDestroy ends it.
void UseFacebookInfoToggle::OnDisable() {
    nameChanged_.Unsubscribe();
    value_.Unsubscribe();
}

void UseFacebookInfoToggle::OnDestroy() { authentication_.Unsubscribe(); }

void UseFacebookInfoToggle::OnToggleChanged(bool active) {
    if (playerProfileItem_ != nullptr) playerProfileItem_->UseFacebookInfo(active, ChooserValidationService());
}

void UseFacebookInfoToggle::OnNameChanged() {
    // The typed name replaced the Facebook one: the toggle follows without asking again.
    value_.Unsubscribe();
    if (toggle != nullptr) toggle->SetIsOn(false);
    ListenToValue();
}

// A failed attempt keeps the subscription, so a later one can still succeed. It is dropped before
// activation because OnEnable may subscribe again, and unsubscribing afterwards would remove that
// new subscription.
void UseFacebookInfoToggle::OnFacebookAuthentication(bool success) {
    if (!success) return;
    authentication_.Unsubscribe();
    gameObject().SetActive(true);
}

// ---------------------------------------------------------------- flag icon

void SelectedFlagIcon::OnEnable() {
    if (iconImage == nullptr) return;
    const PlayerProfileItem* profile = ChooserLocalProfile();
    const FlagDescription* flag = profile != nullptr && DescriptionDatabase::HasInstance()
                                      ? DescriptionDatabase::instance().FindDescription<FlagDescription>(profile->flagId)
                                      : nullptr;
    const auto* icon = flag != nullptr ? flag->FindComponentDescription<SpriteIconComponentDescription>() : nullptr;
    // Any missing link on the way, from profile to sprite reference, clears the image, so a flag
    // drawn earlier does not linger.
    if (icon == nullptr || icon->spriteReference.empty()) {
        iconImage->sprite = nullptr;
        return;
    }
    AssetReference reference(icon->spriteReference);
    ImageExtensions::LoadSpriteAsync(iconImage, reference);
}

// ---------------------------------------------------------------- templates

namespace {

constexpr glm::vec2 kFacebookEntrySize{100.0f, 100.0f};

// Builds the tappable entry: a 100 by 100 root carrying the button, the selection mark and the
// picture. The picture and the mark ignore raycasts, so taps on them reach the root's button.
void BuildFacebookEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kFacebookEntrySize;
    auto* layout = root.AddComponent<engine::LayoutElement>();
    layout->preferredWidth = kFacebookEntrySize.x;
    layout->preferredHeight = kFacebookEntrySize.y;
    look::Fill(root, {0.23f, 0.35f, 0.6f, 1.0f});
    auto* entry = root.AddComponent<FacebookAvatarEntry>();
    entry->button = root.AddComponent<engine::Button>();
    entry->button->onClick.Add([entry] { entry->OnClick(); });
    // The mark is 108 by 108, larger than the entry by 8, so it shows as a rim around it. It
    // starts hidden to match selected_, which starts false.
    engine::GameObject* selected = look::Place(look::Child(root, "SelectedBackground"), {0.0f, 0.0f}, kFacebookEntrySize + 8.0f);
    look::Fill(*selected, look::kPrimaryColor)->raycastTarget = false;
    selected->transform().SetAsFirstSibling();
    selected->SetActive(false);
    entry->selectedBackground = selected;
    // 88 by 88 leaves a margin of 6 on each side of the entry.
    engine::GameObject* picture = look::Place(look::Child(root, "FacebookImage"), {0.0f, 0.0f}, kFacebookEntrySize - 12.0f);
    entry->facebookImage = picture->AddComponent<RawImage>();
    entry->facebookImage->raycastTarget = false;
    entry->defaultUserPictureReference = "Textures/DefaultUserPicture";
}

// One layout serves both choosers; Menu supplies its own ENTRY_PREFAB, which decides the cards
// that are made. MenuBase is added first because the back button looks it up and keeps the
// pointer.
template <class Menu>
void BuildProfileChooser(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    look::Card(root, {1100.0f, 500.0f});
    engine::GameObject* grid = look::Place(look::Child(root, "Grid"), {0.0f, 0.0f}, {1040.0f, 340.0f});
    auto* menu = root.AddComponent<Menu>();
    BuildCardSelectionLayout(*grid, *menu, 3);
    menu->entryPrefab = Menu::ENTRY_PREFAB;
    MenuBase* base = root.GetComponent<MenuBase>();
    look::Button(root, "BackButton", "CardMenuClose", [base] { base->OnBackClick(); }, false, {0.0f, -205.0f},
                 {200.0f, 60.0f});
}

}  // namespace

// Has to run before a chooser or the confirmation is created, since those are made by template
// name.
void RegisterAvatarSelectionTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    // The same name is the default of SelectAvatarMenu::facebookAvatarEntryTemplate; changing one
    // alone would leave the chooser without its Facebook entry.
    templates.Register("Prefabs/Profile/FacebookAvatarEntry", BuildFacebookEntry);
    templates.Register(SelectAvatarMenu::PREFAB, BuildProfileChooser<SelectAvatarMenu>);
    templates.Register(SelectFlagMenu::PREFAB, BuildProfileChooser<SelectFlagMenu>);
    templates.Register(EquipFacebookAvatarMenu::PREFAB, [](engine::GameObject& root) {
        auto* base = root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        look::Card(root, {620.0f, 320.0f});
        auto* menu = root.AddComponent<EquipFacebookAvatarMenu>();
        look::Title(root, "TitleText", "EquipFacebookAvatarMenuTitle", {620.0f, 320.0f});
        look::Message(root, "MessageText", "EquipFacebookAvatarMenuMessage", {620.0f, 320.0f});
        look::Button(root, "ConfirmButton", "EquipCardMenuConfirm", [menu] { menu->OnConfirmClick(); }, true,
                     {-130.0f, -100.0f}, {220.0f, 68.0f});
        // Goes back through MenuBase without touching confirmCallback, so nothing is equipped.
        look::Button(root, "CancelButton", "CardMenuClose", [base] { base->OnBackClick(); }, false, {130.0f, -100.0f},
                     {220.0f, 68.0f});
    });
}

}  // namespace brenmoor
