#pragma once
// The menu of the snake pack that sells a locked snake: the pack's card sells it, and one
// button per colour of the snake previews it in that colour.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}
class ItemDescription;
class MenuBase;
class ShopPack;
class ShopPackDescription;
class SnakeRender;
class SnakeSkinItemDescription;
enum class TransactionUISource : int32_t;

// The shop section of one pack type: "Prefabs/Shop/ShopPackSection/" and the type's name
// (the shop menu sets its source and limit).
inline constexpr const char* SHOP_PACK_SECTION_PREFAB = "Prefabs/Shop/ShopPackSection/";

class SnakePackMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Purchase/SnakePackMenu";

    const ItemDescription* itemDescription = nullptr;
    ShopPack* shopPack = nullptr;
    SnakeRender* snakeRender = nullptr;  // may be none
    std::string colorSelectionButtonTemplate;
    engine::Transform* colorButtons = nullptr;

    // The menu of the snake pack valid now that holds the skin; false for any other item or
    // when no such pack is on sale.
    static bool TryCreate(const ItemDescription& itemDescription, TransactionUISource uiSource, MenuBase* prevMenu);
    // Over `prevMenu`, without hiding it; none without the template.
    static SnakePackMenu* Create(const SnakeSkinItemDescription& snakeSkin, const ShopPackDescription& pack,
                                 TransactionUISource uiSource, MenuBase* prevMenu,
                                 std::function<void()> onConfirmPurchase);
    void Show(const SnakeSkinItemDescription& snakeSkin, const ShopPackDescription& pack,
              TransactionUISource uiSource, std::function<void()> onConfirmPurchase);
};

// The main menu's snake pack button, top right.
void AddShopPackButton(engine::GameObject& root);
// The pack menu, the card of a pack and the pack sections (with an engine current).
void RegisterSnakePackMenuTemplates();

}  // namespace brenmoor
