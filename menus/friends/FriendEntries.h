#pragma once
// The rows of the social lists. A row is given a user id alone: it asks the social-node cache
// for the user's short profile and shows its loading panel until the profile arrives (a cached
// profile shows at once). Presence rows add the user's live presence and tell their list when
// it changes; friend rows add the join button, open the friend card and sort by presence and
// name; invite rows accept or reject a received friend invite.
#include <string>

#include "backend/SocialNodeCache.h"
#include "data/items/IFriendsData.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class FriendsManager;
class ISocialEntry;
class JoinFriendButton;
class PlayerBadge;
class Presence;

class BaseFriendEntry : public engine::Component {
public:
    engine::GameObject* contentPanel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    PlayerBadge* playerBadge = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* flagImage = nullptr;
    std::string userId;
    SocialNodeCache* socialNodeCacheInternal = nullptr;
    // The loaded profile; none until it arrives.
    SocialNodeCache::Profile socialEntry;
    SocialNodeCache::RequestHandle request;
    bool started = false;

    SocialNodeCache* socialNodeCache();
    void SetUserId(const std::string& id);
    // The profile is on screen.
    bool IsViewed() const;
    void RefreshPanels(bool isLoading);
    virtual void RefreshContent(const ISocialEntry& entry);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    virtual void OnFirstActivation() {}
    virtual void OnDestruction();

private:
    void OnGetBasicSocialNode(const SocialNodeCache::Profile& node);
    void Refresh();
};

class BasePresenceEntry : public BaseFriendEntry {
public:
    Presence* presence = nullptr;
    // The row's presence or profile changed.
    engine::Event<> Updated;
    bool showPresenceInternal = true;

    // Never for the local user's own row, nor for a user the row no longer follows.
    bool showPresence() const;
    void showPresence(bool value) { showPresenceInternal = value; }

    void RefreshContent(const ISocialEntry& entry) override;

protected:
    void OnDestruction() override;
    // Whether the presence manager still follows the row's user: asking for the presence of a
    // user it does not follow would make a record nobody releases.
    virtual bool isUserFollowed() const { return true; }

private:
    engine::Subscription relay_;
};

class FriendEntry : public BasePresenceEntry {
public:
    JoinFriendButton* joinFriendButton = nullptr;

    void RefreshContent(const ISocialEntry& entry) override;
    void OnEntryClicked();
    // Display order: presence first, then the name in the culture's order.
    int CompareTo(const FriendEntry& other) const;
};

class FriendInviteEntry : public BaseFriendEntry {
public:
    engine::Event<FriendInviteEntry*> DestroyedEvent;
    FriendInvite friendInvite;
    FriendsManager* friendsManager = nullptr;

    void SetFriendInvite(const FriendInvite& invite, FriendsManager* manager);
    void OnAcceptInviteButtonClicked();
    void OnRejectInviteButtonClicked();

protected:
    void OnDestruction() override;

private:
    void OnAcceptFriendInvite(bool success);
    // Answers that come after the row is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Compares two display names as the player's language orders them: letters before their case
// and accents, then case, then the exact text.
int CompareDisplayNames(const std::string& a, const std::string& b);

}  // namespace brenmoor
