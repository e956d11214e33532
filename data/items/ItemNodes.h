/*
 * Plain data holders that stand between live items and their stored form. A user node owns its
 * item nodes and an item node owns its component nodes, each through unique_ptr, so releasing the
 * outermost node frees the whole tree. Derived nodes sit in these lists behind base pointers and
 * are told apart by their dynamic type.
 */
#pragma once
// Save and wire nodes of items, item components and the user record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/saves/JsonNode.h"

namespace brenmoor {

class ItemComponentNode : public JsonNode {
public:
    int32_t id = 0;
    BRENMOOR_REFLECT(ItemComponentNode, JsonNode, id)
};
BRENMOOR_REGISTER(ItemComponentNode)

class StackableComponentNode : public ItemComponentNode {
public:
    int32_t count = 0;
    BRENMOOR_REFLECT(StackableComponentNode, ItemComponentNode, count)
};
BRENMOOR_REGISTER(StackableComponentNode)

class ItemViewedComponentNode : public ItemComponentNode {
public:
    bool viewed = false;
    BRENMOOR_REFLECT(ItemViewedComponentNode, ItemComponentNode, viewed)
};
BRENMOOR_REGISTER(ItemViewedComponentNode)

class ItemNode : public JsonNode {
public:
    // The id of the item's description, by which a load finds what to create.
    int32_t id = 0;
    int32_t uid = 0;
    // Optional, so an absent list stays distinct from an empty one.
    std::optional<std::vector<std::unique_ptr<ItemComponentNode>>> components;
    BRENMOOR_REFLECT(ItemNode, JsonNode, id, uid, components)
};
BRENMOOR_REGISTER(ItemNode)

class LocalUserNode : public JsonNode {
public:
    // When absent, LocalUser falls back to userId on reading; the other absent strings become
    // empty there.
    std::optional<std::string> analyticsId;
    std::optional<std::string> gameCenterId;
    float debugTimeOffset = 0.0f;
    std::optional<std::string> gameVersion;
    std::optional<std::string> googleId;
    std::optional<std::string> facebookId;
    std::optional<std::string> appleSignInId;
    std::optional<std::string> friendCode;
    // When absent, the user is loaded with no items.
    std::optional<std::vector<std::unique_ptr<ItemNode>>> items;
    std::optional<std::string> secret;
    std::optional<std::string> userId;
    BRENMOOR_REFLECT(LocalUserNode, JsonNode, analyticsId, gameCenterId, debugTimeOffset, gameVersion, googleId,
                     facebookId, appleSignInId, friendCode, items, secret, userId)
};
BRENMOOR_REGISTER(LocalUserNode)

// A backend result node that carries an item's data.
class IServerResultItemNode {
public:
    virtual ~IServerResultItemNode() = default;
    virtual int32_t uid() const = 0;
};

// The amount an item node stands for: its stack's count, or 1 without a stack node.
int32_t GetItemNodeCount(const ItemNode& itemNode);

}  // namespace brenmoor
