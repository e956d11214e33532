#pragma once
// Ready-made looks (for bots and placeholders) and the skin database that turns a player's
// public profile into the descriptions the match draws.
#include <cstdint>

#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemReferences.h"
#include "data/items/PlayerSkin.h"
#include "data/items/SnakeSkinItem.h"

namespace brenmoor {

class PlayerProfileItemNode;

class PlayerSkinDescription : public Description {
public:
    const PredefinedSnakeSkinDescription* predefinedSnakeSkin = nullptr;
    const PredefinedPlayerProfileDescription* predefinedPlayerProfile = nullptr;

    // The profile's cosmetics with the ready-made snake skin.
    PlayerSkin CreatePlayerSkin() const;

    BRENMOOR_REFLECT(PlayerSkinDescription, Description, predefinedSnakeSkin, predefinedPlayerProfile)
};
BRENMOOR_REGISTER(PlayerSkinDescription)

class PlayerSkinDatabase {
public:
    static constexpr int32_t NOT_AVAILABLE_PLAYER_SKIN_ID = 10012;

    static const PlayerSkinDescription* GetNotAvailablePlayerSkinDescription();
    // The placeholder look's profile; taken once per database and kept.
    static const PredefinedPlayerProfileDescription* notAvailablePlayerProfileDescription();

    // The description of class T with that id, or the default (also for an id of another class).
    template <typename T>
    static const T* FindDescription(int32_t id, const T* defaultDescription) {
        Description* found = DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<T>());
        const T* typed = dynamic_cast<const T*>(found);
        return typed != nullptr ? typed : defaultDescription;
    }
    template <typename T>
    static const T* PickRandomDescription() {
        return DescriptionDatabase::instance().GetRandomDescription<T>();
    }

    // The look of a player's profile and skin node; kinds the profile names no description
    // of come from the placeholder profile.
    static PlayerSkin CreateSkin(const PlayerProfileItemNode& profile, const SnakeSkinItemNode& skin);
    // Random cosmetics, a random skin in one random colour of its own.
    static PlayerSkin GetRandomSkin();
};

}  // namespace brenmoor
