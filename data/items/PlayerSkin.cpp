/*
 * Builds the set of description pointers a player is drawn with, starting from a skin in one
 * colour, a predefined skin or a player's skin node. The constructors that take a skin first
 * delegate to the one for the seven cosmetics, then add the skin, its segments and its colours.
 * The two segment vectors are filled in step, so index i of one belongs to index i of the other.
 * Code that adds a segment must therefore push to both, with null standing for an entry that could
 * not be resolved.
 */
#include "data/items/PlayerSkin.h"

#include <algorithm>

#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemReferences.h"
#include "data/items/SnakeSkinItem.h"

namespace brenmoor {

PlayerSkin::PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
                       const SnakeDeathEffectDescription* deathEffect,
                       const SnakeSpeedUpEffectDescription* speedUpEffect, const SnakeEggSkinDescription* egg,
                       const FlagDescription* flag, const AvatarDescription* avatar)
    : deathPelletSkinDescription(deathPellet),
      killEmoteBubbleDescription(killEmote),
      snakeDeathEffectDescription(deathEffect),
      snakeSpeedUpEffectDescription(speedUpEffect),
      snakeEggSkinDescription(egg),
      flagDescription(flag),
      avatarDescription(avatar) {}

PlayerSkin::PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
                       const SnakeDeathEffectDescription* deathEffect,
                       const SnakeSpeedUpEffectDescription* speedUpEffect, const SnakeEggSkinDescription* egg,
                       const FlagDescription* flag, const AvatarDescription* avatar,
                       const SnakeSkinItemDescription* skin, const SnakeSkinColorDescription* color)
    : PlayerSkin(deathPellet, killEmote, deathEffect, speedUpEffect, egg, flag, avatar) {
    snakeSkinItemDescription = skin;
    // Set before the null check, so head and tail keep the colour even without a skin. The other
    // two skin constructors leave both null in that case.
    headColorDescription = tailColorDescription = color;
    if (skin == nullptr) return;
    segmentDescriptions.reserve(skin->segmentDescriptions.size());
    segmentColorDescriptions.reserve(skin->segmentDescriptions.size());
    // A skin without segments leaves both vectors empty here; no default segment is added, unlike
    // in the constructors below.
    for (const SnakeSegmentDescription* segment : skin->segmentDescriptions) {
        segmentDescriptions.push_back(segment);
        segmentColorDescriptions.push_back(color);
    }
}

PlayerSkin::PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
                       const SnakeDeathEffectDescription* deathEffect,
                       const SnakeSpeedUpEffectDescription* speedUpEffect, const SnakeEggSkinDescription* egg,
                       const FlagDescription* flag, const AvatarDescription* avatar,
                       const PredefinedSnakeSkinDescription& predefinedSkin)
    : PlayerSkin(deathPellet, killEmote, deathEffect, speedUpEffect, egg, flag, avatar) {
    // The cast gives null for a missing item and for one of another class alike. The look then
    // holds just the seven cosmetics.
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(predefinedSkin.snakeSkinItem);
    snakeSkinItemDescription = skin;
    if (skin == nullptr) return;
    // Room for the default segment when no types are listed: 0 types give 1, 5 types give 5.
    const std::size_t count = std::max<std::size_t>(predefinedSkin.segmentTypes.size(), 1);
    segmentDescriptions.reserve(count);
    segmentColorDescriptions.reserve(count);
    if (predefinedSkin.segmentTypes.empty()) {
        segmentDescriptions.push_back(GetDefaultSegment(*skin));
        segmentColorDescriptions.push_back(nullptr);
    }
    // Runs zero times after the default segment was pushed, so that case needs no early return.
    for (size_t i = 0; i < predefinedSkin.segmentTypes.size(); ++i) {
        const ItemDescription* type = predefinedSkin.segmentTypes[i];
        // The colour list may be shorter than the type list. With 4 types and 2 colours, segments
        // 2 and 3 get no colour.
        const ItemDescription* color =
            i < predefinedSkin.segmentColors.size() ? predefinedSkin.segmentColors[i] : nullptr;
        // An unnamed type still pushes null, so the segments after it keep their position.
        segmentDescriptions.push_back(type != nullptr ? skin->FindSegment(type->id) : nullptr);
        segmentColorDescriptions.push_back(color != nullptr ? skin->FindColor(color->id) : nullptr);
    }
    if (predefinedSkin.headColor != nullptr) headColorDescription = skin->FindColor(predefinedSkin.headColor->id);
    if (predefinedSkin.tailColor != nullptr) tailColorDescription = skin->FindColor(predefinedSkin.tailColor->id);
}

PlayerSkin::PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
                       const SnakeDeathEffectDescription* deathEffect,
                       const SnakeSpeedUpEffectDescription* speedUpEffect, const SnakeEggSkinDescription* egg,
                       const FlagDescription* flag, const AvatarDescription* avatar,
                       const SnakeSkinItemDescription* skin, const SnakeSkinItemNode& skinNode)
    : PlayerSkin(deathPellet, killEmote, deathEffect, speedUpEffect, egg, flag, avatar) {
    snakeSkinItemDescription = skin;
    if (skin == nullptr) return;
    // The head colour has to be resolved before the branch without segments, which reuses it for
    // the default segment.
    headColorDescription = skin->FindColor(skinNode.headColorId);
    tailColorDescription = skin->FindColor(skinNode.tailColorId);
    // An absent segment list and an empty one are treated the same.
    const bool hasSegments = skinNode.segments && !skinNode.segments->empty();
    const std::size_t count = hasSegments ? skinNode.segments->size() : 1;
    segmentDescriptions.reserve(count);
    segmentColorDescriptions.reserve(count);
    if (!hasSegments) {
        segmentDescriptions.push_back(GetDefaultSegment(*skin));
        segmentColorDescriptions.push_back(headColorDescription);
        return;
    }
    for (const auto& segment : *skinNode.segments) {
        // A null node entry becomes a null segment with a null colour rather than being skipped,
        // which would shift the rest of the body.
        segmentDescriptions.push_back(segment ? skin->FindSegment(segment->segmentId) : nullptr);
        segmentColorDescriptions.push_back(segment ? skin->FindColor(segment->colorId) : nullptr);
    }
}

// For segments A (not free), B (free), C (free) the result is B; for A alone it is A. The fallback
// takes the front entry unchecked, so callers must allow for null even when the list is not empty.
const SnakeSegmentDescription* PlayerSkin::GetDefaultSegment(const SnakeSkinItemDescription& skin) {
    for (const SnakeSegmentDescription* segment : skin.segmentDescriptions)
        if (segment != nullptr && segment->IsFree()) return segment;
    return skin.segmentDescriptions.empty() ? nullptr : skin.segmentDescriptions.front();
}

}  // namespace brenmoor
