#pragma once
// Shared pieces of the menu layer: the black cover menu, cost display, icons in containers,
// centring a scroll view on an entry, and whether interface rectangles are on screen, inside
// a mask or at the screen centre. Screen points start at the bottom left, in pixels.
#include <string>

namespace brenmoor::engine {
class Camera;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class CostDescription;
class ItemDescription;
class MenuBase;

class MenuUtils {
public:
    static constexpr const char* BLACK_SCREEN_PREFAB = "Prefabs/BlackScreenMenu";

    // Over the top menu, without hiding it; none without the template.
    static MenuBase* CreateBlackScreenMenu();
    // The first cost of the item's cost component; false (nothing shown) without one.
    static bool ShowItemCost(const ItemDescription& itemDescription, engine::Transform& costIconContainer,
                             engine::Text* costText);
    static void ShowCost(const CostDescription& costDescription, engine::Transform& costIconContainer,
                         engine::Text* costText);
    // Empties the container at once; then a clone of the template in its render layer, or none.
    static engine::GameObject* CreateIcon(const engine::GameObject* iconPrefab, engine::Transform& iconContainer);
    // Centres the scroll view on the entry as far as the content allows (1 is the top / 0 the left).
    static void CenterVerticallyOnScrollRect(const engine::RectTransform& entry, engine::ScrollRect& scrollRect);
    static void CenterHorizontallyOnScrollRect(const engine::RectTransform& entry, engine::ScrollRect& scrollRect);
    // The interface is laid out in screen pixels already: the camera is not needed to place it.
    static bool IsVisibleOnScreen(const engine::RectTransform& rectTransform, const engine::Camera* camera = nullptr);
    static bool IsVisibleInMask(const engine::RectTransform& rectTransform, const engine::RectTransform& maskTransform,
                                const engine::Camera* camera = nullptr);
    static bool IsOnScreenCenter(const engine::RectTransform& rectTransform, const engine::Camera* camera = nullptr);
};

}  // namespace brenmoor
