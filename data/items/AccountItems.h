/*
 * Declares the account-level items, each as a group of types: a node with the saved form, a
 * description that creates the item, and the item holding the live state. Items with state of
 * their own override the two save hooks to copy it into a new node and back out of one. Optional
 * node fields can be absent from a save, and loading turns an absent list into an empty one. A
 * field added to an item needs its counterpart in the node, in the node's reflection list and in
 * both hooks, or it is lost between sessions.
 */
#pragma once
// Account-level items: push tokens of the user's installations, the legacy friend list, the
// guild-created mark, the Facebook-connection reward and the notification settings.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// A forward declaration is enough, as this header only uses pointers to the service.
class IItemValidationService;

// ---- push tokens ----
class FirebaseTokenNode : public ItemNode {
public:
    // The key of the entry: loading skips an entry in which it is unset.
    std::optional<std::string> installationId;
    std::optional<std::string> pushToken;
    BRENMOOR_REFLECT(FirebaseTokenNode, ItemNode, installationId, pushToken)
};
BRENMOOR_REGISTER(FirebaseTokenNode)

class FirebaseTokensItemNode : public ItemNode {
public:
    // Saving sets this list even when there are no tokens, so an empty list and an unset one both
    // load as no tokens.
    std::optional<std::vector<std::unique_ptr<FirebaseTokenNode>>> tokens;
    BRENMOOR_REFLECT(FirebaseTokensItemNode, ItemNode, tokens)
};
BRENMOOR_REGISTER(FirebaseTokensItemNode)

class FirebaseTokensItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(FirebaseTokensItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(FirebaseTokensItemDescription)

class FirebaseTokensItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // Installation id to push token.
    std::map<std::string, std::string> tokens;

    // Adds a new installation, replaces a changed token, else nothing. (The service is not
    // called: the notification manager sends the token itself.)
    void TryAddToken(const std::string& installationId, const std::string& token,
                     IItemValidationService* validationService);
    // An unknown installation id is ignored, and the service is not called here either.
    void TryRemoveToken(const std::string& installationId, IItemValidationService* validationService);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- friends ----
class FriendsItemNode : public ItemNode {
public:
    // Replaces the item's whole list on loading.
    std::optional<std::vector<std::string>> friendIds;
    std::optional<std::vector<std::string>> removedFriendIds;
    BRENMOOR_REFLECT(FriendsItemNode, ItemNode, friendIds, removedFriendIds)
};
BRENMOOR_REGISTER(FriendsItemNode)

class FriendsItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(FriendsItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(FriendsItemDescription)

class FriendsItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::vector<std::string> friendIds;
    // A view into friendIds, not a copy: adding to the list or reloading the item can leave an
    // earlier span dangling, so fetch it again after a change.
    std::span<const std::string> GetFriends() const { return friendIds; }

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- guild ----
class GuildItemNode : public ItemNode {
public:
    // Copied as it stands in both directions, so loading a node with false also resets a mark set
    // on the item.
    bool createdGuild = false;
    BRENMOOR_REFLECT(GuildItemNode, ItemNode, createdGuild)
};
BRENMOOR_REGISTER(GuildItemNode)

class GuildItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(GuildItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(GuildItemDescription)

class GuildItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // The user has created a guild before: the next one costs the default price.
    bool createdGuild = false;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- Facebook connection reward: owning the item means it was claimed ----
class FacebookIncentiveItemDescription : public ItemDescription {
public:
    // CreateItem does not hand these out; it only makes the item whose presence marks the claim.
    RewardsDescription rewards;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(FacebookIncentiveItemDescription, ItemDescription, rewards)
};
BRENMOOR_REGISTER(FacebookIncentiveItemDescription)

class FacebookIncentiveItem : public BaseItem {
public:
    using BaseItem::BaseItem;
};

// ---- notification and invite settings ----
enum class NotificationChannel : int { FreeChest = 1, Chest = 2, LobbyInvite = 4, TrophyChallengeRank = 8 };
// Each value is a bit of its own, so a set of channels fits in one integer: FreeChest with
// LobbyInvite is 1 | 4 = 5. A new channel needs an unused power of two, such as 16, and a place in
// this list.
BRENMOOR_ENUM(NotificationChannel, FreeChest, Chest, LobbyInvite, TrophyChallengeRank)

class UserSettingsItemNode : public ItemNode {
public:
    // The item's channel bits as one number; 0 means that all channels are off.
    int32_t notification = 0;
    bool disableGuildInvites = false;
    BRENMOOR_REFLECT(UserSettingsItemNode, ItemNode, notification, disableGuildInvites)
};
BRENMOOR_REGISTER(UserSettingsItemNode)

class UserSettingsItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(UserSettingsItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(UserSettingsItemDescription)

class UserSettingsItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // A bit set of NotificationChannel.
    int32_t notification = 0;
    // Separate from the channel bits, so ToggleChannel does not affect it.
    bool disableGuildInvites = false;

    // Every bit of the channel is set.
    bool IsChannelEnabled(int32_t channel) const { return (notification & channel) == channel; }
    // A scoped enum does not convert to an integer by itself, so this overload casts and passes on
    // to the integer one. With notification 5, LobbyInvite gives 5 & 4 = 4 and is enabled, while
    // Chest gives 5 & 2 = 0 and is not.
    template <typename TEnum>
    requires std::is_enum_v<TEnum>
    bool IsChannelEnabled(TEnum channel) const { return IsChannelEnabled(static_cast<int32_t>(channel)); }
    // Sets or clears the bits according to `on` instead of flipping them, so repeating a call
    // changes nothing. Other channels keep their state: 5 with Chest on becomes 7, and 7 with
    // FreeChest off becomes 6.
    void ToggleChannel(int32_t channel, bool on) {
        notification = on ? (notification | channel) : (notification & ~channel);
    }
    template <typename TEnum>
    requires std::is_enum_v<TEnum>
    void ToggleChannel(TEnum channel, bool on) { ToggleChannel(static_cast<int32_t>(channel), on); }

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
