/*
 * Shows a player's name and avatar from a social entry, then puts a Facebook name or picture in
 * their place if a look-up brings one that may be used. The Initialize overloads store their text
 * target first and end in Refresh, which stops the previous look-up, draws the entry's own data
 * and may start a new look-up. Answers arrive through callbacks, and the lookup_ number tells
 * current ones from stale ones. Clear drops the callbacks and the entry, and must run before the
 * badge goes away because the callbacks hold a pointer to it.
 */
#include "ui/widgets/PlayerBadge.h"

#include <utility>

#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "core/utils/RawImage.h"
#include "core/utils/RawImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/nodes/ISocialEntry.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "ui/widgets/TextMesh.h"

namespace brenmoor {

namespace {
// Returns a reference to the one stored function, so the setter and the readers share it.
std::function<std::string()>& LocalUserIdSource() {
    static std::function<std::string()> source;
    return source;
}
IPlayerBadgeFacebook*& CurrentFacebook() {
    static IPlayerBadgeFacebook* facebook = nullptr;
    return facebook;
}

// The limit comes from the profile description, with a negative count taken as 0; 16 applies when
// there is no database or no such description.
std::size_t NameMaxCharacters() {
    if (DescriptionDatabase::HasInstance())
        if (const auto* profile = DescriptionDatabase::instance().FindDescription<PlayerProfileItemDescription>())
            return profile->nameMaxCharacterCount > 0 ? static_cast<std::size_t>(profile->nameMaxCharacterCount) : 0;
    return 16;
}
}  // namespace

IPlayerBadgeFacebook* IPlayerBadgeFacebook::Current() { return CurrentFacebook(); }
void IPlayerBadgeFacebook::SetCurrent(IPlayerBadgeFacebook* facebook) { CurrentFacebook() = facebook; }

void PlayerBadge::SetLocalUserIdSource(std::function<std::string()> source) { LocalUserIdSource() = std::move(source); }

// Without an id source everyone counts as another player. A matching user id settles it, except
// while Facebook is present but signed out: then the entry's Facebook id must match the local one
// as well.
bool PlayerBadge::IsOtherPlayer(const ISocialEntry& entry) {
    const auto& source = LocalUserIdSource();
    if (!source || entry.GetUserId() != source()) return true;
    const IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current();
    return facebook != nullptr && !facebook->isSignedIn() && entry.GetFacebookId() != facebook->localFacebookId();
}

void PlayerBadge::Initialize(engine::Text* label, const ISocialEntry* entry, bool bot) {
    nameLabel = label;
    Initialize(entry, bot);
}

void PlayerBadge::Initialize(TextMesh* mesh, const ISocialEntry* entry, bool bot) {
    nameMesh = mesh;
    Initialize(entry, bot);
}

void PlayerBadge::Initialize(const ISocialEntry* entry, bool bot) {
    // Drops the subscription of an earlier Initialize, so a reused badge listens for at most one
    // sign-in.
    authentication_.Unsubscribe();
    if (IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current(); facebook != nullptr && !facebook->isSignedIn())
        authentication_ = facebook->OnAuthentication([this](bool success) {
            // A failed sign-in keeps the subscription, so a later successful one still refreshes
            // the badge.
            if (!success) return;
            authentication_.Unsubscribe();
            Refresh();
        });
    socialEntry_ = entry;
    isBot_ = bot;
    Refresh();
}

// Ends the look-up in three ways: no late picture, a new number that makes a late answer stale,
// and the cancel function if one is held. The exchange empties facebookRequest_ before the call,
// so it cannot be run twice.
void PlayerBadge::StopFacebook() {
    picture_.Unsubscribe();
    ++lookup_;
    if (facebookRequest_) std::exchange(facebookRequest_, {})();
}

void PlayerBadge::Refresh() {
    if (socialEntry_ == nullptr) return;
    StopFacebook();
    const AvatarDescription* avatar = socialEntry_->avatar();
    // Assigned in place: rows refresh their badge every frame, and a copy made first would be
    // made, moved in and freed each time.
    if (avatar != nullptr)
        avatarSprite_ = avatar->spriteReference;
    else
        avatarSprite_.clear();
    // The avatar takes the place of any earlier Facebook picture until ShowFacebookPicture swaps
    // them back.
    if (avatarImage != nullptr) {
        if (facebookImage != nullptr) facebookImage->gameObject().SetActive(false);
        avatarImage->gameObject().SetActive(true);
        // Loaded before the badge is next drawn: a row never shows its avatar's plain square first.
        if (!avatarSprite_.empty()) {
            AssetReference reference(avatarSprite_);
            ImageExtensions::LoadSprite(avatarImage, reference);
        }
    }
    // Written before the look-up starts, so that a Facebook name answered at once is not
    // overwritten.
    SetGameName();
    const std::string facebookId = socialEntry_->GetFacebookId();
    IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current();
    if (facebookId.empty() || facebook == nullptr || !ShouldLookUp(*facebook, facebookId)) return;
    // Read after StopFacebook has raised it. If this look-up is number 5 and another Refresh makes
    // it 6, the answer to 5 is dropped.
    const unsigned lookup = lookup_;
    // The answer may come before the look-up returns; a stale or cancelled one is ignored.
    auto cancel = facebook->GetUserInfo(facebookId, isBot_, [this, lookup](const PlayerBadgeFacebookUserPtr& info) {
        if (lookup != lookup_) return;
        answered_ = lookup;
        OnFacebookInfoRetrieved(info);
    });
    // The cancel function is kept just for a look-up still waiting. If the answer came during the
    // call there is nothing to cancel, and if lookup_ has moved on, storing it would overwrite the
    // newer request's.
    if (lookup == lookup_ && answered_ != lookup) facebookRequest_ = std::move(cancel);
}

// A wanted picture with an image to show it is reason enough. Otherwise the look-up is for the
// name: the entry must use its Facebook name or belong to a friend, and while signed out just the
// local user's own id is looked up.
bool PlayerBadge::ShouldLookUp(const IPlayerBadgeFacebook& facebook, const std::string& facebookId) const {
    if (socialEntry_->GetUseFacebookAvatar() && facebookImage != nullptr) return true;
    if (!socialEntry_->GetUseFacebookName() && !facebook.IsFriend(facebookId)) return false;
    if (!facebook.isSignedIn() && facebookId != facebook.localFacebookId()) return false;
    return true;
}

void PlayerBadge::OnFacebookInfoRetrieved(const PlayerBadgeFacebookUserPtr& info) {
    facebookRequest_ = {};
    if (info == nullptr || socialEntry_ == nullptr) return;
    facebookUserInfo_ = info;
    IPlayerBadgeFacebook* facebook = IPlayerBadgeFacebook::Current();
    if (socialEntry_->GetUseFacebookAvatar() && facebookImage != nullptr) {
        if (std::shared_ptr<engine::Texture> picture = info->TryGetPicture()) {
            ShowFacebookPicture(picture);
        } else {
            // The picture is not there yet; the subscription shows it on arrival unless
            // StopFacebook drops it first.
            picture_ = info->OnPictureAvailable(
                [this](const std::shared_ptr<engine::Texture>& arrived) { ShowFacebookPicture(arrived); });
        }
    }
    const std::optional<std::string> first = info->firstName();
    // Without a first name, the name that Refresh wrote stays.
    if (!first || first->empty() || facebook == nullptr) return;
    const std::string facebookId = socialEntry_->GetFacebookId();
    // Checked again because a look-up made for the picture alone also ends here, and it does not
    // allow the name to be used.
    if (!socialEntry_->GetUseFacebookName() && !facebook->IsFriend(info->id())) return;
    std::string name = *first;
    const std::optional<std::string> last = info->lastName();
    // The last name is added for friends and the local user; others are shown by first name.
    if ((facebook->IsFriend(facebookId) || facebookId == facebook->localFacebookId()) && last && !last->empty())
        name += " " + *last;
    const std::size_t limit = NameMaxCharacters();
    // Counted in code points, not bytes, so the cut cannot split a character's UTF-8 sequence.
    // With a limit of 16, a name of 22 is cut to 16 plus "...", 19 in all.
    const std::u32string characters = engine::DecodeUtf8(name);
    if (characters.size() > limit) name = engine::EncodeUtf8(characters.substr(0, limit)) + "...";
    SetGameName(name);
}

void PlayerBadge::ShowFacebookPicture(const std::shared_ptr<engine::Texture>& picture) {
    if (picture == nullptr || facebookImage == nullptr) return;
    if (avatarImage != nullptr) avatarImage->gameObject().SetActive(false);
    facebookImage->texture = picture;
    RawImageExtensions::SizeToParent(facebookImage);
    facebookImage->gameObject().SetActive(true);
    // Remembers the size just fitted, so LateUpdate does nothing until the badge's size differs.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) fittedSize_ = rect->rect().size;
}

void PlayerBadge::LateUpdate() {
    // The picture keeps its aspect inside the badge as the badge is resized.
    if (facebookImage == nullptr || !facebookImage->gameObject().activeSelf() || facebookImage->texture == nullptr)
        return;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const glm::vec2 size = rect->rect().size;
    if (size == fittedSize_) return;
    fittedSize_ = size;
    RawImageExtensions::SizeToParent(facebookImage);
}

void PlayerBadge::SetGameName(const std::string& facebookName) {
    if ((nameLabel == nullptr && nameMesh == nullptr) || socialEntry_ == nullptr) return;
    // Hiding wins over both names: another player's label is emptied even when a Facebook name has
    // arrived.
    const bool hidden = ControlsPrefs::IsHideOtherPlayerNames() && IsOtherPlayer(*socialEntry_);
    std::string name = hidden ? std::string() : !facebookName.empty() ? facebookName : socialEntry_->GetName();
    // Rows refresh their badge every frame: the same name is not written again (the text
    // draws the same), but the event is raised each time, as for any write.
    std::string& shown = nameLabel != nullptr ? nameLabel->text : nameMesh->text;
    if (shown != name) shown = std::move(name);
    NameChangedEvent();
}

// Leaves the drawn name and images as they are; with no entry, Refresh returns at once until the
// next Initialize.
void PlayerBadge::Clear() {
    authentication_.Unsubscribe();
    StopFacebook();
    facebookUserInfo_ = nullptr;
    socialEntry_ = nullptr;
    isBot_ = false;
}

void PlayerBadge::OnDestroy() { Clear(); }

void PlayerBadgeWithFlag::Initialize(TextMesh* mesh, const ISocialEntry* entry, bool bot) {
    if (playerBadge != nullptr) {
        // Set before Initialize, which already writes the name through Refresh.
        playerBadge->nameMesh = mesh;
        playerBadge->Initialize(entry, bot);
    }
    // The flag needs an entry, while the badge above is initialized even with a null one, which
    // ends its earlier sign-in subscription.
    if (flag == nullptr || entry == nullptr) return;
    if (const FlagDescription* description = entry->flag()) description->CreateSpriteIcon(flag->transform());
}

}  // namespace brenmoor
