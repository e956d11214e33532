/*
 * Opens a menu for sharing a purchase's gift with the user's guild, and sends it. TryCreate checks
 * that there is something to share and passes the managers and transaction id to Initialize; Share
 * later uses them with the typed message, then closes the menu.
 */
#include "menus/gifts/ShareGuildGiftMenu.h"

#include <memory>

#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/Templates.h"
#include "engine/ui/InputField.h"
#include "menus/gifts/GiftScreenServices.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"
#include "ui/rewards/RewardEntry.h"

namespace brenmoor {

// Returns true only with a menu set; every false leaves it null. Guild, gift and template are
// checked before creation, so a purchase without a guild gift opens nothing.
bool ShareGuildGiftMenu::TryCreate(const PurchasableDescription* purchasable, const std::string& transactionId,
                                   ShareGuildGiftMenu*& menu) {
    menu = nullptr;
    const GiftScreenServices& services = GiftScreenServices::Get();
    GuildManager* guilds = GiftScreenServices::Reach(services.guildManager);
    GuildGiftManager* gifts = GiftScreenServices::Reach(services.guildGiftManager);
    if (guilds == nullptr || gifts == nullptr || purchasable == nullptr || !guilds->LocalUserHasGuild()) return false;
    if (gifts->FindGift(purchasable) == nullptr || !engine::Templates::Get().Contains(PREFAB_PATH)) return false;
    menu = MenuBase::Create<ShareGuildGiftMenu>(PREFAB_PATH, MenuBase::topMenu(), false);
    if (menu == nullptr) return false;
    menu->Initialize(*gifts, *guilds, *purchasable, transactionId);
    return true;
}

void ShareGuildGiftMenu::Initialize(GuildGiftManager& gifts, GuildManager& guilds,
                                    const PurchasableDescription& purchasable, const std::string& transaction) {
    // Stored before the early return below, so Share still has what it needs when no reward can be
    // previewed.
    guildGiftManager = &gifts;
    guildManager = &guilds;
    transactionId = transaction;
    const GuildDescription* rules = guilds.guildDescription();
    if (personalizedMessageInput != nullptr && rules != nullptr)
        personalizedMessageInput->characterLimit = rules->giftMessageMaxLength;
    const GuildGiftDescription* gift = gifts.FindGift(&purchasable);
    BrenmoorLocalUser* user = GiftScreenServices::Reach(GiftScreenServices::Get().localUser);
    if (rewardEntry == nullptr || gift == nullptr || user == nullptr) return;
    const std::vector<std::shared_ptr<const Reward>> rewards = gift->rewards.CreateRewards(*user);
    // Previews the first reward only: of a gift with three, the other two aren't shown here.
    if (!rewards.empty() && rewards.front() != nullptr) rewardEntry->SetReward(rewards.front(), false);
}

void ShareGuildGiftMenu::Share() {
    // Set before anything is sent, so a double click can't share the same transaction twice from
    // this menu.
    if (shared_) return;
    shared_ = true;
    // The guild is read again at this point, as it may have changed since the menu opened. Without
    // one nothing is sent, but the menu still closes.
    const IGuild* guild = guildManager != nullptr ? guildManager->guild() : nullptr;
    if (guildGiftManager != nullptr && guild != nullptr)
        guildGiftManager->ShareGift(*guild, transactionId,
                                    personalizedMessageInput != nullptr ? personalizedMessageInput->text() : std::string());
    OnBackClick();
}

}  // namespace brenmoor
