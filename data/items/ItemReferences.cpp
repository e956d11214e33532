/*
 * Turns configured item references into save nodes. NodeOf creates a temporary live item from the
 * description and lets it write its own node, so a field the reference doesn't mention keeps the
 * item's own starting value. The CreateItemNode overrides then overwrite the fields they
 * configure. Configuration that doesn't fit the item, such as a count for an item without a stack,
 * ends in a SaveDataError. InitialItemsDescription joins the results of all references into one
 * list.
 */
#include "data/items/ItemReferences.h"

#include <algorithm>

#include "core/utils/RandomUtils.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"
#include "data/saves/ItemNodeExtensions.h"

namespace brenmoor {

namespace {

// The live item exists only for this call; the returned node is what remains of it. A null
// description throws before a uid is borrowed.
std::unique_ptr<ItemNode> NodeOf(const ItemDescription* description, IdPoolInt32& uidPool, bool stackOfOne = false) {
    if (description == nullptr) throw SaveDataError("An item reference names no item description");
    std::shared_ptr<BaseItem> item = description->CreateItem();
    // Set on the item before it is written, so the node already carries the 1. Items without a
    // stack are left as they are.
    if (stackOfOne)
        if (StackableComponent* stack = item->stackableComponent()) stack->count(1);
    return ItemNodeExtensions::WriteNewItemNode(*item, uidPool.BorrowId());
}

// The result points into the node and is usable only while the node lives.
StackableComponentNode& StackNodeOf(ItemNode& node) {
    auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(node);
    if (stack == nullptr) throw SaveDataError("Item " + std::to_string(node.id) + " has no stack");
    return *stack;
}

// The item decides which node class it writes, so a reference whose description belongs to another
// kind of item is caught by this cast.
template <class N>
N& NodeAs(ItemNode& node) {
    auto* typed = dynamic_cast<N*>(&node);
    if (typed == nullptr) throw SaveDataError("Item " + std::to_string(node.id) + " writes another node class");
    return *typed;
}

// 0 stands for no description.
int32_t IdOf(const Description* d) { return d != nullptr ? d->id : 0; }

}  // namespace

std::unique_ptr<ItemNode> ItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    return NodeOf(itemDescription, uidPool);
}

std::unique_ptr<ItemNode> ResourceItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    // The qualified name bypasses virtual dispatch; a plain CreateItemNode call would re-enter
    // this override without end.
    std::unique_ptr<ItemNode> node = ItemReferenceDescription::CreateItemNode(uidPool);
    StackNodeOf(*node).count = count;
    return node;
}

std::unique_ptr<ItemNode> PlayerLevelItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    std::unique_ptr<ItemNode> node = ItemReferenceDescription::CreateItemNode(uidPool);
    NodeAs<PlayerLevelItemNode>(*node).level = level;
    StackNodeOf(*node).count = exp;
    return node;
}

std::unique_ptr<ItemNode> PlayerProfileItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    std::unique_ptr<ItemNode> node = ItemReferenceDescription::CreateItemNode(uidPool);
    auto& profile = NodeAs<PlayerProfileItemNode>(*node);
    // Without a predefined profile the node keeps what the item wrote. With one, every field below
    // is overwritten, and a null part becomes id 0.
    if (const PredefinedPlayerProfileDescription* p = predefinedPlayerProfile) {
        profile.name = p->playerName;
        profile.skinId = IdOf(p->skin);
        profile.avatarId = IdOf(p->avatar);
        profile.flagId = IdOf(p->flag);
        profile.deathPelletId = IdOf(p->deathPellet);
        profile.deathEffectId = IdOf(p->snakeDeathEffect);
        profile.killEmoteId = IdOf(p->killEmote);
        profile.speedupEffectId = IdOf(p->snakeSpeedUpEffect);
        profile.eggId = IdOf(p->snakeEggSkin);
    }
    return node;
}

std::unique_ptr<ItemNode> SnakeSkinItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    if (predefinedSnakeSkin == nullptr) throw SaveDataError("A snake skin reference names no predefined skin");
    std::unique_ptr<ItemNode> node = NodeOf(predefinedSnakeSkin->snakeSkinItem, uidPool);
    auto& skin = NodeAs<SnakeSkinItemNode>(*node);
    // Unlike the profile's parts, a null head or tail colour leaves the value the item wrote.
    if (predefinedSnakeSkin->headColor != nullptr) skin.headColorId = predefinedSnakeSkin->headColor->id;
    if (predefinedSnakeSkin->tailColor != nullptr) skin.tailColorId = predefinedSnakeSkin->tailColor->id;
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> segments;
    const auto& colors = predefinedSnakeSkin->segmentColors;
    for (size_t i = 0; i < predefinedSnakeSkin->segmentTypes.size(); ++i) {
        auto segment = std::make_unique<SnakeSkinSegmentNode>();
        segment->segmentId = IdOf(predefinedSnakeSkin->segmentTypes[i]);
        // Segment types set the length: types with ids 11, 12, 13 and colours 5, 6 give the pairs
        // 11/5, 12/6 and 13/0. Surplus colours are ignored.
        segment->colorId = i < colors.size() ? IdOf(colors[i]) : 0;
        segments.push_back(std::move(segment));
    }
    // Replaces the item's own segment list, also when the predefined skin has no segments.
    skin.segments = std::move(segments);
    return node;
}

std::vector<std::unique_ptr<ItemNode>> RandomItemsReferenceDescription::CreateItemNodes(IdPoolInt32& uidPool) const {
    std::vector<std::unique_ptr<ItemNode>> out;
    // Draws are taken out of a copy, since the description is shared configuration and must stay
    // whole for the next call.
    std::vector<const ItemDescription*> remaining = itemDescriptions;
    // Stops at whichever runs out first: a count of 5 over 3 entries gives 3 nodes, and a count of
    // 0 gives none.
    for (int32_t drawn = 0; drawn < count && !remaining.empty(); ++drawn) {
        const ItemDescription* picked = RandomUtils::PickRandom(remaining);
        // Removes one occurrence only, so a description listed twice can be drawn twice.
        remaining.erase(std::find(remaining.begin(), remaining.end(), picked));
        out.push_back(NodeOf(picked, uidPool, true));
    }
    return out;
}

std::vector<std::unique_ptr<ItemNode>> InitialItemsDescription::CreateItemNodes(IdPoolInt32& uidPool) const {
    std::vector<std::unique_ptr<ItemNode>> out;
    // Null entries in the reference lists are skipped, as are an absent level or profile reference
    // below.
    for (const auto& r : itemReferences)
        if (r) out.push_back(r->CreateItemNode(uidPool));
    for (const auto& r : resourceItemReferences)
        if (r) out.push_back(r->CreateItemNode(uidPool));
    for (const auto& r : snakeSkinItemReferences)
        if (r) out.push_back(r->CreateItemNode(uidPool));
    if (playerLevelItemReference) out.push_back(playerLevelItemReference->CreateItemNode(uidPool));
    if (playerProfileItemReference) out.push_back(playerProfileItemReference->CreateItemNode(uidPool));
    for (const auto& random : randomItemsReferences)
        for (auto& node : random.CreateItemNodes(uidPool)) out.push_back(std::move(node));
    return out;
}

}  // namespace brenmoor
