#pragma once
// The confirmations before something is taken: what a game-currency product costs and every
// reward it gives (one concrete roll of its reward list), and the rewards-only confirmation of
// a claimed guild gift. Both list a skin's free segments and colours after the skin itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "menus/common/ConfirmMenu.h"

namespace brenmoor {

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class ContainerRendererFactory;
class ItemDescription;
class LocalUser;
class MenuBase;
class Reward;
class ShopProductDescription;
class Tooltip;

// One row: the item's icon (sprite, colour sprite or 3D), the skin a part belongs to, its name
// and its amount.
class ShopProductRewardEntry : public engine::Component {
public:
    const ItemDescription* itemDescription = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* colourSpriteIconContainer = nullptr;
    engine::Transform* snakePartIconContainer = nullptr;
    engine::Text* nameLabel = nullptr;  // may be none
    engine::Text* amountLabel = nullptr;
    Tooltip* tooltip = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;

    void Initialize(const ItemDescription* item, int32_t count, ContainerRendererFactory* factory);
};

// The rows of both confirmations.
struct ShopProductRewardRows {
    // Each reward's item and count, each skin followed by its free segments, then its free
    // colours, with a count of 1.
    static std::vector<std::pair<const ItemDescription*, int32_t>> Rows(
        const std::vector<std::shared_ptr<const Reward>>& rewards);
    // Clears the container and makes one row of `entryTemplate` per row, then scrolls to the start.
    static void Fill(const std::vector<std::shared_ptr<const Reward>>& rewards, const std::string& entryTemplate,
                     engine::Transform* container, ContainerRendererFactory* factory, engine::ScrollRect* scrollRect);
};

class BuyShopProductConfirmMenu : public ConfirmMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/Shop/BuyShopProductConfirmMenu";

    std::string rewardEntryTemplate;
    engine::Transform* rewardsContainer = nullptr;
    engine::Text* costText = nullptr;
    engine::Transform* costIconContainer = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    // Over `prevMenu`, without hiding it; none without the template.
    static BuyShopProductConfirmMenu* Create(const ShopProductDescription& shopProduct, MenuBase* prevMenu,
                                             std::function<void()> confirmCallback);
    void Show(const ShopProductDescription& shopProduct, std::function<void()> confirm);
};

class ConfirmRewardsMenu : public ConfirmMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/Shop/ConfirmRewardsMenu";

    std::string rewardEntryTemplate;
    engine::Transform* rewardsContainer = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    static ConfirmRewardsMenu* Create(const std::vector<std::shared_ptr<const Reward>>& rewards, MenuBase* prevMenu,
                                      std::function<void()> confirmCallback);
    void Show(const std::vector<std::shared_ptr<const Reward>>& rewards, std::function<void()> confirm);
};

// The two confirmations and their row (with an engine current).
void RegisterShopConfirmMenuTemplates();

}  // namespace brenmoor
