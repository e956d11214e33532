#include "ui/widgets/PlayerBadge.h"

#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/ISocialEntry.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace brenmoor {

namespace {
std::function<std::string()>& LocalUserIdSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

void PlayerBadge::SetLocalUserIdSource(std::function<std::string()> source) { LocalUserIdSource() = std::move(source); }

bool PlayerBadge::IsOtherPlayer(const ISocialEntry& entry) {
    const auto& source = LocalUserIdSource();
    return !source || entry.GetUserId() != source();
}

void PlayerBadge::Initialize(engine::Text* label, const ISocialEntry* entry, bool bot) {
    nameLabel = label;
    Initialize(entry, bot);
}

void PlayerBadge::Initialize(const ISocialEntry* entry, bool bot) {
    socialEntry_ = entry;
    isBot_ = bot;
    Refresh();
}

void PlayerBadge::Refresh() {
    if (socialEntry_ == nullptr) return;
    const AvatarDescription* avatar = socialEntry_->avatar();
    avatarSprite_ = avatar != nullptr ? avatar->spriteReference : std::string();
    if (avatarImage != nullptr) {
        avatarImage->gameObject().SetActive(true);
        if (!avatarSprite_.empty()) {
            AssetReference reference(avatarSprite_);
            ImageExtensions::LoadSpriteAsync(avatarImage, reference);
        }
    }
    SetGameName();
}

void PlayerBadge::SetGameName() {
    if (nameLabel == nullptr) return;
    const bool hidden = ControlsPrefs::IsHideOtherPlayerNames() && IsOtherPlayer(*socialEntry_);
    nameLabel->text = hidden ? std::string() : socialEntry_->GetName();
    NameChangedEvent();
}

void PlayerBadge::Clear() {
    socialEntry_ = nullptr;
    isBot_ = false;
}

}  // namespace brenmoor
