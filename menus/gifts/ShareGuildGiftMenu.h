#pragma once
// After a purchase that carries a guild gift, offers the buyer to share it with the guild, with
// a personal message no longer than the guild rules allow.
#include <string>

#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace engine {
class InputField;
}
class GuildGiftManager;
class GuildManager;
class PurchasableDescription;
class RewardEntry;

class ShareGuildGiftMenu : public MenuBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Guilds/ShareGuildGiftMenu";
    GuildGiftManager* guildGiftManager = nullptr;
    GuildManager* guildManager = nullptr;
    std::string transactionId;
    RewardEntry* rewardEntry = nullptr;
    engine::InputField* personalizedMessageInput = nullptr;

    // Opens over the top menu, without hiding it, when the player is in a guild and the product
    // carries a gift; false and no menu otherwise.
    static bool TryCreate(const PurchasableDescription* purchasable, const std::string& transactionId,
                          ShareGuildGiftMenu*& menu);
    // The share button: the gift goes to the guild with the message, and the menu closes.
    void Share();

private:
    void Initialize(GuildGiftManager& gifts, GuildManager& guilds, const PurchasableDescription& purchasable,
                    const std::string& transaction);
    bool shared_ = false;
};

}  // namespace brenmoor
