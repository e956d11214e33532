/*
 * Produces complete player looks along three routes: from a ready-made description, from a
 * player's profile and skin nodes, and from random draws. The first two narrow general description
 * pointers to the class each cosmetic needs, and a mismatch counts as missing. Only the profile
 * route fills gaps, taking them from the placeholder profile. Segments and colours are left to the
 * PlayerSkin constructors.
 */
#include "data/items/PlayerSkinDatabase.h"

#include "core/utils/RandomUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"

namespace brenmoor {

namespace {
// Narrows the general item pointers held by a predefined profile. Null or an item of another class
// gives null, so that one cosmetic is left out and the others are unaffected.
template <typename T>
const T* As(const ItemDescription* description) {
    return dynamic_cast<const T*>(description);
}
}  // namespace

PlayerSkin PlayerSkinDescription::CreatePlayerSkin() const {
    const PredefinedPlayerProfileDescription* p = predefinedPlayerProfile;
    // Without a profile the look is entirely empty, even when a snake skin is set.
    if (p == nullptr) return PlayerSkin();
    auto* deathPellet = As<DeathPelletSkinDescription>(p->deathPellet);
    auto* killEmote = As<KillEmoteBubbleDescription>(p->killEmote);
    auto* deathEffect = As<SnakeDeathEffectDescription>(p->snakeDeathEffect);
    auto* speedUp = As<SnakeSpeedUpEffectDescription>(p->snakeSpeedUpEffect);
    auto* egg = As<SnakeEggSkinDescription>(p->snakeEggSkin);
    auto* flag = As<FlagDescription>(p->flag);
    auto* avatar = As<AvatarDescription>(p->avatar);
    // The constructor with a skin takes it by reference, so a null one must be sorted out before
    // it is dereferenced.
    if (predefinedSnakeSkin == nullptr)
        return PlayerSkin(deathPellet, killEmote, deathEffect, speedUp, egg, flag, avatar);
    return PlayerSkin(deathPellet, killEmote, deathEffect, speedUp, egg, flag, avatar, *predefinedSnakeSkin);
}

const PlayerSkinDescription* PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription() {
    return dynamic_cast<const PlayerSkinDescription*>(DescriptionDatabase::instance().FindDescription(
        NOT_AVAILABLE_PLAYER_SKIN_ID, engine::ClassOf<PlayerSkinDescription>()));
}

const PredefinedPlayerProfileDescription* PlayerSkinDatabase::notAvailablePlayerProfileDescription() {
    // Looked up every time: a cache keyed by the database's address would hand out a freed
    // record once a replaced database is allocated at the same address.
    const PlayerSkinDescription* placeholder = GetNotAvailablePlayerSkinDescription();
    // Null when there is no placeholder or when it names no profile; CreateSkin then has nothing
    // to fall back on.
    return placeholder != nullptr ? placeholder->predefinedPlayerProfile : nullptr;
}

PlayerSkin PlayerSkinDatabase::CreateSkin(const PlayerProfileItemNode& profile, const SnakeSkinItemNode& skin) {
    // The placeholder profile is looked up only when the profile names something missing.
    const PredefinedPlayerProfileDescription* fallback = nullptr;
    // Kept apart from the pointer because the lookup may itself yield null. Testing the pointer
    // alone would repeat the lookup for each missing kind; with this flag, three missing kinds
    // cost one lookup.
    bool fallbackTaken = false;
    // Finds one kind of cosmetic by id, or takes the given field of the placeholder profile. T
    // appears in no parameter and cannot be deduced, which is why the calls spell out operator()
    // with its type.
    auto pick = [&]<typename T>(int32_t id, const ItemDescription* PredefinedPlayerProfileDescription::*field) {
        Description* found = DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<T>());
        // Covers both an unknown id and an id that belongs to another class.
        if (const T* typed = dynamic_cast<const T*>(found)) return typed;
        if (!fallbackTaken) {
            fallback = notAvailablePlayerProfileDescription();
            fallbackTaken = true;
        }
        // The placeholder's entry goes through the same class check, and there is no further
        // fallback, so the result can still be null.
        return fallback != nullptr ? As<T>(fallback->*field) : static_cast<const T*>(nullptr);
    };
    using P = PredefinedPlayerProfileDescription;
    auto* deathPellet = pick.template operator()<DeathPelletSkinDescription>(profile.deathPelletId, &P::deathPellet);
    auto* killEmote = pick.template operator()<KillEmoteBubbleDescription>(profile.killEmoteId, &P::killEmote);
    // When this falls back, the player's own skin node is still applied to the placeholder skin.
    // Segment and colour ids are then looked up in that skin, and those it does not list give
    // null.
    auto* snakeSkin = pick.template operator()<SnakeSkinItemDescription>(profile.skinId, &P::skin);
    auto* deathEffect =
        pick.template operator()<SnakeDeathEffectDescription>(profile.deathEffectId, &P::snakeDeathEffect);
    auto* speedUp =
        pick.template operator()<SnakeSpeedUpEffectDescription>(profile.speedupEffectId, &P::snakeSpeedUpEffect);
    auto* egg = pick.template operator()<SnakeEggSkinDescription>(profile.eggId, &P::snakeEggSkin);
    auto* flag = pick.template operator()<FlagDescription>(profile.flagId, &P::flag);
    auto* avatar = pick.template operator()<AvatarDescription>(profile.avatarId, &P::avatar);
    return PlayerSkin(deathPellet, killEmote, deathEffect, speedUp, egg, flag, avatar, snakeSkin, skin);
}

PlayerSkin PlayerSkinDatabase::GetRandomSkin() {
    auto* deathPellet = PickRandomDescription<DeathPelletSkinDescription>();
    auto* killEmote = PickRandomDescription<KillEmoteBubbleDescription>();
    auto* snakeSkin = PickRandomDescription<SnakeSkinItemDescription>();
    auto* deathEffect = PickRandomDescription<SnakeDeathEffectDescription>();
    auto* speedUp = PickRandomDescription<SnakeSpeedUpEffectDescription>();
    auto* egg = PickRandomDescription<SnakeEggSkinDescription>();
    const SnakeSkinColorDescription* color = nullptr;
    // The skin must be drawn first, since the colour comes from that skin's own list. No skin, or
    // one without colours, leaves the colour null.
    if (snakeSkin != nullptr && !snakeSkin->colors.empty()) color = RandomUtils::PickRandom(snakeSkin->colors);
    auto* flag = PickRandomDescription<FlagDescription>();
    auto* avatar = PickRandomDescription<AvatarDescription>();
    return PlayerSkin(deathPellet, killEmote, deathEffect, speedUp, egg, flag, avatar, snakeSkin, color);
}

}  // namespace brenmoor
