/*
 * Feeds a snake preview from a shop pack card: whenever the card reports a pack, the first snake
 * skin among its rewards goes to the render panel. Awake and Start both try to subscribe, and the
 * active subscription turns the second try into a no-op.
 */
#include "menus/shop/SnakePackRender.h"

#include "data/items/CosmeticDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "menus/shop/ShopPack.h"
#include "meta/ShopPackDescription.h"
#include "presentation/preview/SnakeRender.h"

namespace brenmoor {

const SnakeSkinItemDescription* SnakePackRender::FindSnakeSkin(const ShopPackDescription* description) {
    if (description == nullptr || description->purchasable == nullptr) return nullptr;
    // The order of the rewards decides, as the first skin found wins. A null item fails the cast
    // and is passed over.
    for (const ResourceRewardDescription& reward : description->purchasable->rewards.resourceRewards) {
        if (const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(reward.resourceItemDescription))
            return skin;
    }
    return nullptr;
}

void SnakePackRender::TrySubscribe() {
    ShopPack* pack = shopPack.Get();
    if (pack == nullptr || initialized_.IsActive()) return;
    initialized_ = pack->InitializedEvent.Subscribe(
        [this](const ShopPackDescription* description) { OnShopPackInitialized(description); });
    // Catches up with a card that was initialized before this subscription existed.
    if (pack->shopPackDescription() != nullptr) OnShopPackInitialized(pack->shopPackDescription());
}

void SnakePackRender::OnShopPackInitialized(const ShopPackDescription* description) {
    const SnakeSkinItemDescription* skin = FindSnakeSkin(description);
    SnakeRender* render = container.Get();
    // A pack without a skin leaves the preview as it was.
    if (skin != nullptr && render != nullptr) render->Initialize(skin);
}

}  // namespace brenmoor
