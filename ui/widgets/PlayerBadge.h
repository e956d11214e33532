#pragma once
// The widget that names a player wherever one is shown: the game name the player chose and
// the game avatar, or, where the player allows it and the viewer may see it, the player's
// Facebook name and picture. Pools clear it before reusing it for another player.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/widgets/PlayerBadgeFacebook.h"

namespace brenmoor {

namespace engine {
class Image;
class Text;
}  // namespace engine
class ISocialEntry;
class RawImage;
class TextMesh;

class PlayerBadge : public engine::Component {
public:
    // Raised after a name was written.
    engine::Event<> NameChangedEvent;
    // Template: where the avatar and the name are shown (each optional).
    engine::Image* avatarImage = nullptr;
    engine::Text* nameLabel = nullptr;
    // Written only when there is no `nameLabel`.
    TextMesh* nameMesh = nullptr;
    RawImage* facebookImage = nullptr;

    void Initialize(engine::Text* label, const ISocialEntry* entry, bool bot);
    void Initialize(TextMesh* mesh, const ISocialEntry* entry, bool bot);
    void Initialize(const ISocialEntry* entry, bool bot);
    // Shows the current entry's avatar and name again; nothing without an entry.
    void Refresh();
    // Drops the Facebook listeners and the pending look-up, and forgets the entry.
    void Clear();
    void OnDestroy() override;
    void LateUpdate() override;

    bool isInitialized() const { return socialEntry_ != nullptr; }
    const ISocialEntry* socialEntry() const { return socialEntry_; }
    void socialEntry(const ISocialEntry* entry) { socialEntry_ = entry; }
    bool isBot() const { return isBot_; }
    // The avatar sprite last asked for (empty: none).
    const std::string& avatarSprite() const { return avatarSprite_; }

    // Where the badge learns the local user's id (none installed: every entry is another player).
    static void SetLocalUserIdSource(std::function<std::string()> source);
    // Whether the entry names someone other than the local user.
    static bool IsOtherPlayer(const ISocialEntry& entry);
    // The Facebook user last found for the entry (null: none).
    const PlayerBadgeFacebookUserPtr& facebookUserInfo() const { return facebookUserInfo_; }
    bool isLookingUp() const { return static_cast<bool>(facebookRequest_); }

private:
    void SetGameName(const std::string& facebookName = {});
    bool ShouldLookUp(const IPlayerBadgeFacebook& facebook, const std::string& facebookId) const;
    void OnFacebookInfoRetrieved(const PlayerBadgeFacebookUserPtr& info);
    void ShowFacebookPicture(const std::shared_ptr<engine::Texture>& picture);
    void StopFacebook();

    std::function<void()> facebookRequest_;
    PlayerBadgeFacebookUserPtr facebookUserInfo_;
    engine::Subscription authentication_;
    engine::Subscription picture_;
    // Answers of an earlier look-up are ignored.
    unsigned lookup_ = 0;
    unsigned answered_ = 0;
    glm::vec2 fittedSize_{0.0f};

    const ISocialEntry* socialEntry_ = nullptr;
    bool isBot_ = false;
    std::string avatarSprite_;
};

// A badge with the player's flag beside it.
class PlayerBadgeWithFlag : public engine::Component {
public:
    PlayerBadge* playerBadge = nullptr;
    engine::Image* flag = nullptr;

    // The badge writes the name into `mesh`; the entry's flag is drawn in `flag`.
    void Initialize(TextMesh* mesh, const ISocialEntry* entry, bool bot);
};

}  // namespace brenmoor
