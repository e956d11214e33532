/*
 * Creates the account items from their descriptions and moves their state to and from save nodes.
 * Writing fills a fresh node that the caller owns; reading first checks the node's type and leaves
 * the item as it was when the type is another. A matching node replaces the item's state instead
 * of merging with it.
 */
#include "data/items/AccountItems.h"

namespace brenmoor {

std::shared_ptr<BaseItem> FirebaseTokensItemDescription::CreateItem() const {
    return std::make_shared<FirebaseTokensItem>(this);
}
std::shared_ptr<BaseItem> FriendsItemDescription::CreateItem() const { return std::make_shared<FriendsItem>(this); }
std::shared_ptr<BaseItem> GuildItemDescription::CreateItem() const { return std::make_shared<GuildItem>(this); }
std::shared_ptr<BaseItem> FacebookIncentiveItemDescription::CreateItem() const {
    return std::make_shared<FacebookIncentiveItem>(this);
}
std::shared_ptr<BaseItem> UserSettingsItemDescription::CreateItem() const {
    return std::make_shared<UserSettingsItem>(this);
}

void FirebaseTokensItem::TryAddToken(const std::string& installationId, const std::string& token,
                                     IItemValidationService*) {
    auto it = tokens.find(installationId);
    if (it == tokens.end())
        tokens.emplace(installationId, token);
    else if (it->second != token)
        it->second = token;
}

void FirebaseTokensItem::TryRemoveToken(const std::string& installationId, IItemValidationService*) {
    // Erasing an id that is not in the map does nothing.
    tokens.erase(installationId);
}

std::unique_ptr<ItemNode> FirebaseTokensItem::WriteSaveDataImpl() {
    auto node = std::make_unique<FirebaseTokensItemNode>();
    std::vector<std::unique_ptr<FirebaseTokenNode>> list;
    // The map iterates in key order, so the saved list is sorted by installation id, whatever the
    // order of adding.
    for (const auto& [installation, token] : tokens) {
        auto entry = std::make_unique<FirebaseTokenNode>();
        entry->installationId = installation;
        entry->pushToken = token;
        list.push_back(std::move(entry));
    }
    node->tokens = std::move(list);
    return node;
}

void FirebaseTokensItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const FirebaseTokensItemNode*>(&node);
    if (n == nullptr) return;
    // Cleared only after the type check and before the test for a missing list, so a node without
    // tokens empties the map.
    tokens.clear();
    if (!n->tokens) return;
    // Entries without an installation id are dropped, and a missing token loads as an empty
    // string. When an id occurs twice the later entry wins: (a, x) then (a, y) leaves a with y.
    for (const auto& entry : *n->tokens)
        if (entry && entry->installationId) tokens[*entry->installationId] = entry->pushToken.value_or(std::string());
}

std::unique_ptr<ItemNode> FriendsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<FriendsItemNode>();
    node->friendIds = friendIds;
    return node;
}

void FriendsItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const FriendsItemNode*>(&node);
    if (n == nullptr) return;
    // As with the tokens, an unset list in the node means no friends, not keeping the old ones.
    friendIds.clear();
    if (n->friendIds) friendIds = *n->friendIds;
}

std::unique_ptr<ItemNode> GuildItem::WriteSaveDataImpl() {
    auto node = std::make_unique<GuildItemNode>();
    node->createdGuild = createdGuild;
    return node;
}

void GuildItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const GuildItemNode*>(&node)) createdGuild = n->createdGuild;
}

std::unique_ptr<ItemNode> UserSettingsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<UserSettingsItemNode>();
    node->notification = notification;
    node->disableGuildInvites = disableGuildInvites;
    return node;
}

void UserSettingsItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const UserSettingsItemNode*>(&node);
    if (n == nullptr) return;
    // The bit set is taken over whole, so bits that match no NotificationChannel value survive
    // loading and saving.
    notification = n->notification;
    disableGuildInvites = n->disableGuildInvites;
}

}  // namespace brenmoor
