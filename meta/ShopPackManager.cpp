/*
 * Collects the addresses of the database's shop-pack descriptions once, at construction, and
 * filters that list afresh on each query by the time the caller passes in. The reward lookup runs
 * on the filtered list, so it finds a pack only while that pack is on offer. Hiding bought snakes
 * needs the user from the user-ready event; before it no snake pack is left out as bought.
 */
#include "meta/ShopPackManager.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

ShopPackManager::ShopPackManager(IMainController& mainController, DescriptionDatabase* descriptionDatabase)
    : mainController_(&mainController) {
    if (descriptionDatabase) {
        // These are addresses of the database's own objects, so the database has to outlive the
        // manager.
        for (ShopPackDescription& description : descriptionDatabase->FindDescriptions<ShopPackDescription>())
            descriptions_.push_back(&description);
    }
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

std::vector<const ShopPackDescription*> ShopPackManager::GetPacks(ShopPackType type, DateTime now) const {
    std::vector<const ShopPackDescription*> packs;
    for (const ShopPackDescription* pack : descriptions_) {
        if (!ISeasonalExtesions::IsInSeason(*pack, now)) continue;
        if (!pack->IsActive(now)) continue;
        if (pack->type != type) continue;
        // A snake is bought once; the other packs can be bought again.
        if (type == ShopPackType::Snake && pack->purchasable != nullptr && localUser_ != nullptr &&
            pack->purchasable->IsPurchased(*localUser_, DateTime::MinValue()))
            continue;
        packs.push_back(pack);
    }
    return packs;
}

const ShopPackDescription* ShopPackManager::FindPackForReward(ShopPackType type, const ItemDescription& snakeSkin,
                                                              DateTime now) const {
    // When several packs hold the skin, the first in database order is returned.
    for (const ShopPackDescription* pack : GetPacks(type, now)) {
        if (pack->purchasable == nullptr) continue;
        for (const auto& reward : pack->purchasable->rewards.resourceRewards)
            if (reward.resourceItemDescription != nullptr && reward.resourceItemDescription->id == snakeSkin.id)
                return pack;
    }
    return nullptr;
}

}  // namespace brenmoor
