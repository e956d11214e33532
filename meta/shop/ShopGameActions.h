#pragma once
// The confirmation screens after a purchase, each a game action that ends when its menu is
// destroyed: the purchase-complete menu of a purchasable, and the two menus that tell the
// player an ad kind is gone for good.
#include <functional>

#include "ui/menus/MenuGameActions.h"

namespace brenmoor {

class IGameActionQueue;
class PurchasableDescription;

class ShowPurchaseCompleteGameAction final : public MenuGameAction {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Shop/PurchaseCompleteMenu";
    // Opens the menu for the purchasable over the top menu; none when it cannot be shown.
    using MenuOpener = std::function<MenuBase*(const PurchasableDescription*)>;
    static void SetMenuOpener(MenuOpener opener);
    // The queue TryEnqueue without a queue uses: the main controller's.
    static void SetQueueSource(std::function<IGameActionQueue*()> source);

    explicit ShowPurchaseCompleteGameAction(const PurchasableDescription* purchasable) : purchasable(purchasable) {}
    const PurchasableDescription* purchasable;
    void Start() override;

    // A new action before every queued one.
    static void TryEnqueue(const PurchasableDescription* purchasable);
    static void TryEnqueue(IGameActionQueue& queue, const PurchasableDescription* purchasable);
};

// Over the top menu, without hiding it.
class RemoveInterstitialAdsGameAction final : public MenuGameAction {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Shop/RemoveInterstitalAdCompleteMenu";
    void Start() override;
};

class RemoveRewardedAdsGameAction final : public MenuGameAction {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Shop/RemoveRewardedAdCompleteMenu";
    void Start() override;
};

}  // namespace brenmoor
