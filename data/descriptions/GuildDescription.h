#pragma once
// The guild rules (sizes, lifetimes, cool-downs, text bounds, poll intervals, prices) and the
// guild emblems. Times are in seconds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/Costs.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"

namespace brenmoor {

// What the guild code reads of the rules, read-only.
class IGuildDescription {
public:
    virtual ~IGuildDescription() = default;
    virtual int32_t GetMaxUsers() const = 0;
    virtual int32_t GetApplicationExpirationTime() const = 0;
    virtual int32_t GetInviteExpirationTime() const = 0;
    virtual int32_t GetRemovedCooldownTime() const = 0;
    virtual int32_t GetSendApplicationCooldownTime() const = 0;
    virtual int32_t GetSendInviteCooldownTime() const = 0;
    virtual int32_t GetNameMaxLength() const = 0;
    virtual int32_t GetNameMinLength() const = 0;
    virtual int32_t GetDescriptionMinLength() const = 0;
    virtual int32_t GetDescriptionMaxLength() const = 0;
    virtual int32_t GetPollBasicGuildNodeTime() const = 0;
    virtual int32_t GetPollSearchGuildsResultNodeTime() const = 0;
    virtual int32_t GetGetGuildsMaxResults() const = 0;
};

class IGuildAvatarDescription {
public:
    virtual ~IGuildAvatarDescription() = default;
    virtual const std::string& GetSpriteReference() const = 0;
};

class GuildDescription : public Description, public IGuildDescription {
public:
    // The price of a user's first guild (its first cost is used), and of every later one.
    CostsDescription initialCreationCosts;
    CostsDescription defaultCreationCosts;
    int32_t maxUsers = 0;
    int32_t applicationExpirationTime = 0;
    int32_t inviteExpirationTime = 0;
    int32_t removedCooldownTime = 0;
    int32_t sendApplicationCooldownTime = 0;
    int32_t sendInviteCooldownTime = 0;
    int32_t nameMinLength = 0;
    int32_t nameMaxLength = 0;
    int32_t descriptionMinLength = 0;
    int32_t descriptionMaxLength = 0;
    int32_t pollBasicGuildNodeTime = 0;
    int32_t pollSearchGuildsResultNodeTime = 0;
    int32_t getGuildsMaxResults = 0;
    int32_t chatMessageCharacterLimit = 0;
    int32_t giftMessageMaxLength = 0;

    int32_t GetMaxUsers() const override { return maxUsers; }
    int32_t GetApplicationExpirationTime() const override { return applicationExpirationTime; }
    int32_t GetInviteExpirationTime() const override { return inviteExpirationTime; }
    int32_t GetRemovedCooldownTime() const override { return removedCooldownTime; }
    int32_t GetSendApplicationCooldownTime() const override { return sendApplicationCooldownTime; }
    int32_t GetSendInviteCooldownTime() const override { return sendInviteCooldownTime; }
    int32_t GetNameMaxLength() const override { return nameMaxLength; }
    int32_t GetNameMinLength() const override { return nameMinLength; }
    int32_t GetDescriptionMinLength() const override { return descriptionMinLength; }
    int32_t GetDescriptionMaxLength() const override { return descriptionMaxLength; }
    int32_t GetPollBasicGuildNodeTime() const override { return pollBasicGuildNodeTime; }
    int32_t GetPollSearchGuildsResultNodeTime() const override { return pollSearchGuildsResultNodeTime; }
    int32_t GetGetGuildsMaxResults() const override { return getGuildsMaxResults; }

    BRENMOOR_REFLECT(GuildDescription, Description, initialCreationCosts, defaultCreationCosts, maxUsers,
                     applicationExpirationTime, inviteExpirationTime, removedCooldownTime, sendApplicationCooldownTime,
                     sendInviteCooldownTime, nameMinLength, nameMaxLength, descriptionMinLength, descriptionMaxLength,
                     pollBasicGuildNodeTime, pollSearchGuildsResultNodeTime, getGuildsMaxResults,
                     chatMessageCharacterLimit, giftMessageMaxLength)
};
BRENMOOR_REGISTER(GuildDescription)

class GuildAvatarDescription : public Description, public IGuildAvatarDescription {
public:
    // Position among the emblems.
    int32_t order = 0;
    // Left out of the emblem choice.
    bool hide = false;
    std::string spriteReference;

    const std::string& GetSpriteReference() const override { return spriteReference; }

    BRENMOOR_REFLECT(GuildAvatarDescription, Description, order, hide, spriteReference)
};
BRENMOOR_REGISTER(GuildAvatarDescription)

// A gift guild members send one another: what claiming it gives, and how long its message
// lasts (expirationTime, milliseconds).
class GuildGiftDescription : public Description {
public:
    RewardsDescription rewards;
    uint32_t expirationTime = 0;

    BRENMOOR_REFLECT(GuildGiftDescription, Description, rewards, expirationTime)
};
BRENMOOR_REGISTER(GuildGiftDescription)

// A gift that comes with buying a store product, offered for sharing after the purchase.
class GuildPurchasableGiftDescription : public GuildGiftDescription {
public:
    const PurchasableDescription* purchasable = nullptr;

    BRENMOOR_REFLECT(GuildPurchasableGiftDescription, GuildGiftDescription, purchasable)
};
BRENMOOR_REGISTER(GuildPurchasableGiftDescription)

// The player's record of shared guild gifts, by store transaction; kept for the backend's
// bookkeeping, nothing here reads it.
class GuildGiftHistoryItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::vector<std::string> transactionIds;
};

class GuildGiftHistoryItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override { return std::make_shared<GuildGiftHistoryItem>(this); }
    BRENMOOR_REFLECT(GuildGiftHistoryItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(GuildGiftHistoryItemDescription)

}  // namespace brenmoor
