#pragma once
// The choosers of the portrait and the flag every player badge shows, the Facebook picture's
// own entry with its confirmation, the use-Facebook-info toggle, and the icons of the chosen
// avatar and flag, which keep themselves current.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/CardTemplates.h"
#include "ui/widgets/PlayerBadgeFacebook.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class Image;
class Toggle;
}  // namespace engine
class AvatarDescription;
class BrenmoorLocalUser;
class FlagDescription;
class MenuBase;
class PlayerProfileItem;
class RawImage;

class SelectAvatarMenu : public CardSelectionMenu<AvatarDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Profile/SelectAvatarMenu";
    static constexpr const char* ENTRY_PREFAB = card_templates::SELECT_AVATAR_ENTRY;
    // The Facebook picture's entry, put before the avatar cards.
    std::string facebookAvatarEntryTemplate = "Prefabs/Profile/FacebookAvatarEntry";

    static SelectAvatarMenu* Create(MenuBase* prevMenu);
    // The local user has a Facebook id.
    bool ShowFacebookAvatarEntry() const;
    void Start() override;

protected:
    int32_t CreateOtherEntries(engine::Transform*& selectedEntry) override;
};

class SelectFlagMenu : public CardSelectionMenu<FlagDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Profile/SelectFlagMenu";
    static constexpr const char* ENTRY_PREFAB = card_templates::SELECT_FLAG_ENTRY;
    const char* separator[1] = {"Flag_"};

    static SelectFlagMenu* Create(MenuBase* prevMenu);
    void Start() override;

protected:
    // Alphabetical by the asset's name after "Flag_"; ownership, newness and rarity play no part.
    int32_t CompareCardItemDescriptionLink(const DescriptionLink& a, const DescriptionLink& b) override;
};

// A view of the local player's portrait: the game avatar, or the Facebook picture once it is
// downloaded. Redrawn when enabled, when the profile's use of Facebook changes and after every
// Facebook sign-in attempt.
class BaseAvatarEntry : public engine::Component {
public:
    engine::Image* avatarImage = nullptr;
    RawImage* facebookImage = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RefreshIcon();

protected:
    // The local user has a Facebook id and the profile uses the Facebook avatar.
    virtual bool DisplayFacebookAvatar() const;
    virtual void SetDefaultAvatar() = 0;
    BrenmoorLocalUser* localUser() const { return localUser_; }
    PlayerProfileItem* playerProfileItem() const { return playerProfileItem_; }
    std::string LocalFacebookId() const;

private:
    void StopLookup();
    void OnFacebookInfo(const PlayerBadgeFacebookUserPtr& info);
    void ShowFacebookPicture(const std::shared_ptr<engine::Texture>& picture);

    BrenmoorLocalUser* localUser_ = nullptr;
    PlayerProfileItem* playerProfileItem_ = nullptr;
    std::function<void()> facebookRequest_;
    PlayerBadgeFacebookUserPtr facebookUserInfo_;
    engine::Subscription picture_;
    engine::Subscription useFacebookInfo_;
    engine::Subscription authentication_;
    unsigned lookup_ = 0;
};

// The chosen avatar, replaced by the Facebook picture when the profile uses it.
class SelectedAvatarIcon : public BaseAvatarEntry {
protected:
    void SetDefaultAvatar() override;
};

// The entry that stands for the Facebook profile picture: the default picture until the
// player's one is downloaded; choosing it asks for confirmation first.
class FacebookAvatarEntry : public BaseAvatarEntry {
public:
    std::string defaultUserPictureReference;
    engine::GameObject* selectedBackground = nullptr;
    engine::Button* button = nullptr;

    bool selected() const { return selected_; }
    void selected(bool value);
    // A tap: nothing when selected, otherwise the confirmation.
    void OnClick();
    void OnSelected();

protected:
    bool DisplayFacebookAvatar() const override;
    void SetDefaultAvatar() override;

private:
    bool selected_ = false;
};

class EquipFacebookAvatarMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/EquipFacebookAvatarMenu";
    std::function<void()> confirmCallback;

    // On top of the current top menu, without hiding it.
    static EquipFacebookAvatarMenu* Create(std::function<void()> confirmCallback);
    // Runs the callback and closes this menu and the one below it.
    void OnConfirmClick();
};

// Uses the Facebook name and picture instead of the game ones; hidden without Facebook.
class UseFacebookInfoToggle : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnToggleChanged(bool active);
    void OnNameChanged();
    void OnFacebookAuthentication(bool success);

private:
    void ListenToValue();

    BrenmoorLocalUser* localUser_ = nullptr;
    PlayerProfileItem* playerProfileItem_ = nullptr;
    engine::Subscription value_;
    engine::Subscription nameChanged_;
    engine::Subscription authentication_;
};

// The chosen flag, drawn each time it is enabled.
class SelectedFlagIcon : public engine::Component {
public:
    engine::Image* iconImage = nullptr;
    void OnEnable() override;
};

// The avatar and flag choosers' templates, the Facebook picture's entry and its confirmation.
void RegisterAvatarSelectionTemplates();

}  // namespace brenmoor
