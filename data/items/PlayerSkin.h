#pragma once
// The look of one player in a match: the descriptions the match draws it with. A plain value
// of pointers into the description database, which owns them for the whole run.
#include <vector>

namespace brenmoor {

class DeathPelletSkinDescription;
class KillEmoteBubbleDescription;
class SnakeDeathEffectDescription;
class SnakeSpeedUpEffectDescription;
class SnakeEggSkinDescription;
class FlagDescription;
class AvatarDescription;
class SnakeSkinItemDescription;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;
class SnakeSkinItemNode;
class PredefinedSnakeSkinDescription;

class PlayerSkin {
public:
    const DeathPelletSkinDescription* deathPelletSkinDescription = nullptr;
    const KillEmoteBubbleDescription* killEmoteBubbleDescription = nullptr;
    const SnakeDeathEffectDescription* snakeDeathEffectDescription = nullptr;
    const SnakeSpeedUpEffectDescription* snakeSpeedUpEffectDescription = nullptr;
    const SnakeEggSkinDescription* snakeEggSkinDescription = nullptr;
    const FlagDescription* flagDescription = nullptr;
    const AvatarDescription* avatarDescription = nullptr;
    const SnakeSkinItemDescription* snakeSkinItemDescription = nullptr;
    // One colour per segment, in the same order; entries may be none.
    std::vector<const SnakeSegmentDescription*> segmentDescriptions;
    std::vector<const SnakeSkinColorDescription*> segmentColorDescriptions;
    const SnakeSkinColorDescription* headColorDescription = nullptr;
    const SnakeSkinColorDescription* tailColorDescription = nullptr;

    PlayerSkin() = default;
    // The seven cosmetics, no skin.
    PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
               const SnakeDeathEffectDescription* deathEffect, const SnakeSpeedUpEffectDescription* speedUpEffect,
               const SnakeEggSkinDescription* egg, const FlagDescription* flag, const AvatarDescription* avatar);
    // Every segment of the skin in the one colour, which also colours head and tail.
    PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
               const SnakeDeathEffectDescription* deathEffect, const SnakeSpeedUpEffectDescription* speedUpEffect,
               const SnakeEggSkinDescription* egg, const FlagDescription* flag, const AvatarDescription* avatar,
               const SnakeSkinItemDescription* skin, const SnakeSkinColorDescription* color);
    // A ready-made skin: its segment types with their colours (the default segment without a
    // colour when it lists none), and its head and tail colours when it names them.
    PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
               const SnakeDeathEffectDescription* deathEffect, const SnakeSpeedUpEffectDescription* speedUpEffect,
               const SnakeEggSkinDescription* egg, const FlagDescription* flag, const AvatarDescription* avatar,
               const PredefinedSnakeSkinDescription& predefinedSkin);
    // A player's skin node: each node segment's segment and colour among the skin's (the
    // default segment in the head colour when the node has none), and the node's head and
    // tail colours. Ids the skin does not list give none.
    PlayerSkin(const DeathPelletSkinDescription* deathPellet, const KillEmoteBubbleDescription* killEmote,
               const SnakeDeathEffectDescription* deathEffect, const SnakeSpeedUpEffectDescription* speedUpEffect,
               const SnakeEggSkinDescription* egg, const FlagDescription* flag, const AvatarDescription* avatar,
               const SnakeSkinItemDescription* skin, const SnakeSkinItemNode& skinNode);

    // The skin's first free segment, else its first segment; none without segments.
    static const SnakeSegmentDescription* GetDefaultSegment(const SnakeSkinItemDescription& skin);
};

}  // namespace brenmoor
