#pragma once
// The templates of the card widgets and menus, made from the engine's primitives: the card
// entry of each cosmetic kind, the buy, unlocked, equip and unlock-conditions menus, the filter
// chooser, and the new-cards badge placed on other screens.
#include <glm/vec2.hpp>

namespace brenmoor {

namespace engine {
class GameObject;
}
class CardEntry;

namespace card_templates {

inline constexpr const char* DEATH_EFFECT_ENTRY = "Prefabs/Customization/DeathEffectEntry";
inline constexpr const char* EGG_SKIN_ENTRY = "Prefabs/Customization/EggSkinEntry";
inline constexpr const char* KILL_EMOTE_ENTRY = "Prefabs/Customization/KillEmoteEntry";
inline constexpr const char* PELLET_SKIN_ENTRY = "Prefabs/Customization/PelletSkinEntry";
inline constexpr const char* SPEED_UP_EFFECT_ENTRY = "Prefabs/Customization/SpeedUpEffectEntry";
inline constexpr const char* CHARACTER_ENTRY = "Prefabs/Customization/CharacterEntry";
inline constexpr const char* SELECT_AVATAR_ENTRY = "Prefabs/Profile/SelectAvatarEntry";
inline constexpr const char* SELECT_FLAG_ENTRY = "Prefabs/Profile/SelectFlagEntry";

// Gives an entry object its card look: rarity frames, icon, lock, buy and view marks, the
// leaving-season and battle-pass marks; the entry's fields point at them.
CardEntry* AddCardEntry(engine::GameObject& root, glm::vec2 size);

// A count of the player's new cosmetics (every card kind), shown only above 0, at `position`
// from the parent's top-left corner.
engine::GameObject* AddNewCardsCountPanel(engine::GameObject& parent, glm::vec2 position);

void Register();

}  // namespace card_templates
}  // namespace brenmoor
