/*
 * Sorts the colours and segments of skins for display and resolves parts by skin or by id.
 * CompareTo builds on the card component for both lock state and order, while ownership is decided
 * by a part's presence in the skin's own lists. Null list entries are skipped in lookups.
 */
#include "data/items/CosmeticDescriptions.h"

#include <algorithm>

#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/items/SnakeSkinItem.h"

namespace brenmoor {

namespace {
bool IsPartUnlocked(const SnakeCustomizablePartDescription& part, const LocalUser* user) {
    if (user == nullptr) return false;
    const auto* card = part.FindComponentDescription<CardComponentDescription>();
    // A part without a card has nothing to lock it, so it counts as unlocked for any user.
    return card == nullptr || card->IsUnlocked(part, *user);
}

int CardOrder(const SnakeCustomizablePartDescription& part) {
    const auto* card = part.FindComponentDescription<CardComponentDescription>();
    return card != nullptr ? card->order : 0;
}

template <typename T>
const T* FindById(const std::vector<const T*>& list, int32_t id) {
    for (const T* entry : list)
        if (entry != nullptr && entry->id == id) return entry;
    return nullptr;
}
}  // namespace

int SnakeCustomizablePartDescription::CompareTo(const SnakeCustomizablePartDescription& other,
                                                const LocalUser* user) const {
    const bool unlocked = IsPartUnlocked(*this, user);
    const bool otherUnlocked = IsPartUnlocked(other, user);
    // Lock state outranks card order: an unlocked part of order 9 sorts before a locked one of
    // order 1.
    if (unlocked != otherUnlocked) return unlocked ? -1 : 1;
    const int order = CardOrder(*this);
    const int otherOrder = CardOrder(other);
    if (order != otherOrder) return order < otherOrder ? -1 : 1;
    // The id breaks ties, so parts with different ids never compare equal and their order stays
    // stable between runs.
    if (id != other.id) return id < other.id ? -1 : 1;
    return 0;
}

bool SnakeSegmentDescription::IsParentSnake(const SnakeSkinItemDescription& skin) const {
    // Matches by address, not id, and looks only at this list: a segment set only as the generic
    // or tail segment is not found.
    return std::find(skin.segmentDescriptions.begin(), skin.segmentDescriptions.end(), this) !=
           skin.segmentDescriptions.end();
}

bool SnakeSkinColorDescription::IsParentSnake(const SnakeSkinItemDescription& skin) const {
    return std::find(skin.colors.begin(), skin.colors.end(), this) != skin.colors.end();
}

bool SnakeSkinColorDescription::CreateSpriteIcon(engine::Transform& container) const {
    // The engine has no image component yet; the UI layer's image is replaced by the icon.
    return ItemDescription::CreateIcon(container);
}

std::shared_ptr<BaseItem> SnakeSkinItemDescription::CreateItem() const { return std::make_shared<SnakeSkinItem>(this); }

const SnakeSkinColorDescription* SnakeSkinItemDescription::GetDefaultColor() const {
    // List order picks the default, so placing another free colour earlier changes it.
    for (const SnakeSkinColorDescription* color : colors)
        if (color != nullptr && color->IsFree()) return color;
    return nullptr;
}

const SnakeSkinColorDescription* SnakeSkinItemDescription::FindColor(int32_t colorId) const {
    return FindById(colors, colorId);
}

const SnakeSegmentDescription* SnakeSkinItemDescription::FindSegment(int32_t segmentId) const {
    return FindById(segmentDescriptions, segmentId);
}

}  // namespace brenmoor
