#pragma once
// The snake preview of a shop pack entry: once the entry is set up, its panel shows the
// skin that the pack grants.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

class ShopPack;
class ShopPackDescription;
class SnakeRender;
class SnakeSkinItemDescription;

class SnakePackRender : public engine::Component {
public:
    engine::WeakRef<SnakeRender> container;
    engine::WeakRef<ShopPack> shopPack;

    // The one resource reward of the pack's purchasable that is a snake skin; none without one.
    static const SnakeSkinItemDescription* FindSnakeSkin(const ShopPackDescription* description);

    // Follows the entry from the moment both are set (on wake, or at start when the entry
    // was given later); an entry already set up is shown at once.
    void Awake() override { TrySubscribe(); }
    void Start() override { TrySubscribe(); }
    void OnDestroy() override { initialized_.Unsubscribe(); }

private:
    void TrySubscribe();
    void OnShopPackInitialized(const ShopPackDescription* description);
    engine::Subscription initialized_;
};

}  // namespace brenmoor
