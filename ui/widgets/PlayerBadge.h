#pragma once
// The widget that names a player wherever one is shown: the game name the player chose and
// the game avatar. Pools clear it before reusing it for another player.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Image;
class Text;
}  // namespace engine
class ISocialEntry;

class PlayerBadge : public engine::Component {
public:
    // Raised after a name was written.
    engine::Event<> NameChangedEvent;
    // Template: where the avatar and the name are shown (each optional).
    engine::Image* avatarImage = nullptr;
    engine::Text* nameLabel = nullptr;

    void Initialize(engine::Text* label, const ISocialEntry* entry, bool bot);
    void Initialize(const ISocialEntry* entry, bool bot);
    // Shows the current entry's avatar and name again; nothing without an entry.
    void Refresh();
    // Forgets the entry.
    void Clear();

    bool isInitialized() const { return socialEntry_ != nullptr; }
    const ISocialEntry* socialEntry() const { return socialEntry_; }
    void socialEntry(const ISocialEntry* entry) { socialEntry_ = entry; }
    bool isBot() const { return isBot_; }
    // The avatar sprite last asked for (empty: none).
    const std::string& avatarSprite() const { return avatarSprite_; }

    // Where the badge learns the local user's id (none installed: every entry is another player).
    static void SetLocalUserIdSource(std::function<std::string()> source);
    // Whether the entry names someone other than the local user.
    static bool IsOtherPlayer(const ISocialEntry& entry);

private:
    void SetGameName();

    const ISocialEntry* socialEntry_ = nullptr;
    bool isBot_ = false;
    std::string avatarSprite_;
};

}  // namespace brenmoor
