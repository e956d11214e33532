#pragma once
// What the shop menu and its own entries reach of the running game; the composition root fills
// it. An unset hook is skipped, and an entry without what it needs shows nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brenmoor {

class AdManager;
class BaseItem;
class BrenmoorLocalUser;
class ChestManager;
class FrameTimer;
class GiftVideoAdItemDescription;
class IGameDateTime;
class MenuBase;
class PurchaseManager;
class Reward;

struct ShopMenuServices {
    // Whether a gift video was watched to its end, and the rewards it brought.
    using GiftVideoCallback = std::function<void(bool completed, const std::vector<std::shared_ptr<const Reward>>&)>;

    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IGameDateTime*()> gameDateTime;
    std::function<ChestManager*()> chestManager;
    std::function<PurchaseManager*()> purchaseManager;
    std::function<AdManager*()> adManager;
    // The stopwatch of the running frame (long builds share frames by it).
    std::function<const FrameTimer*()> frameTimer;
    // Shows the gift video of that description and reports the view.
    std::function<void(const GiftVideoAdItemDescription&, GiftVideoCallback)> showGiftVideo;
    // The gift rewards menu over `prevMenu`, destroyed on its callback.
    std::function<void(const std::vector<std::shared_ptr<const Reward>>&, MenuBase* prevMenu, std::function<void()>)>
        openGiftRewardsMenu;

    static ShopMenuServices& Get() {
        static ShopMenuServices services;
        return services;
    }
};

}  // namespace brenmoor
