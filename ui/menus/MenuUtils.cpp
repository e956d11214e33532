/*
 * Stateless helpers that menus share. The two centring functions lay out the root canvas, measure
 * how far the entry lies from the edge of the content, and turn that distance into a normalized
 * scroll position. Cost display goes from an item's cost component to its first cost, then to an
 * icon and a count. The visibility tests compare screen rectangles and ignore their camera
 * argument.
 */
#include "ui/menus/MenuUtils.h"

#include <algorithm>
#include <string>

#include "core/utils/GameObjectUtils.h"
#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

// Lays out the canvas the content belongs to, so that its rectangles are current.
void RebuildLayout(engine::ScrollRect& scrollRect) {
    engine::Canvas* canvas = scrollRect.gameObject().GetComponentInParent<engine::Canvas>();
    // The nearest canvas may be nested in another one, so the search goes on from its parent until
    // a root canvas is found. With none, no layout runs and the rectangles stay as they were.
    while (canvas != nullptr && !canvas->isRootCanvas()) {
        engine::Transform* parent = canvas->transform().parent();
        canvas = parent != nullptr ? parent->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    }
    if (canvas != nullptr) canvas->Layout();
}

// Without an explicit viewport the scroll view's own rectangle serves as the window. The result
// can still be null, which the callers treat as a view of size 0.
const engine::RectTransform* ViewportOf(const engine::ScrollRect& scrollRect) {
    if (scrollRect.viewport != nullptr) return scrollRect.viewport;
    return scrollRect.gameObject().GetComponent<engine::RectTransform>();
}

}  // namespace

MenuBase* MenuUtils::CreateBlackScreenMenu() {
    // Checked first so that a missing template gives null here; ShowMenuButton shows that
    // MenuBase::Create can throw TemplateNotFoundError.
    if (!engine::Templates::Get().Contains(BLACK_SCREEN_PREFAB)) return nullptr;
    return MenuBase::Create(BLACK_SCREEN_PREFAB, MenuBase::topMenu(), false, nullptr);
}

bool MenuUtils::ShowItemCost(const ItemDescription& itemDescription, engine::Transform& costIconContainer,
                             engine::Text* costText) {
    const auto* component = itemDescription.FindComponentDescription<ItemCostComponentDescription>();
    if (component == nullptr) return false;
    // The cost is owned by this local pointer and dies on return; ShowCost only borrows it.
    const std::unique_ptr<CostDescription> first = component->costs.first();
    if (first == nullptr) return false;
    ShowCost(*first, costIconContainer, costText);
    return true;
}

void MenuUtils::ShowCost(const CostDescription& costDescription, engine::Transform& costIconContainer,
                         engine::Text* costText) {
    costDescription.CreateIcon(costIconContainer);
    if (costText != nullptr) costText->text = std::to_string(costDescription.GetCount());
}

engine::GameObject* MenuUtils::CreateIcon(const engine::GameObject* iconPrefab, engine::Transform& iconContainer) {
    // Runs before the null check, so passing no prefab is a way to clear the container.
    GameObjectUtils::DestroyAllChildrenImmediate(&iconContainer);
    if (iconPrefab == nullptr) return nullptr;
    engine::GameObject* icon = GameObjectUtils::InstantiateGameObject(*iconPrefab, &iconContainer, false);
    // Cameras pick what they draw by layer, so the clone and its children take the container's
    // layer instead of the one stored in the prefab.
    if (icon != nullptr) GameObjectUtils::SetLayerRecursively(*icon, iconContainer.gameObject().layer());
    return icon;
}

// With content 1000 high, a view of 200 and an entry centred 300 below the top, y is -300, p is
// -(100 - 300) / 800 = 0.25, and the scroll position becomes 0.75, because 1 means the top.
void MenuUtils::CenterVerticallyOnScrollRect(const engine::RectTransform& entry, engine::ScrollRect& scrollRect) {
    if (scrollRect.content == nullptr) return;
    // Must come before any rectangle is read, since the sizes and screen positions below depend on
    // the layout.
    RebuildLayout(scrollRect);
    const engine::RectTransform& content = *scrollRect.content;
    const engine::RectTransform* viewport = ViewportOf(scrollRect);
    const float scale = content.transform().localScale().y;
    const float contentHeight = content.rect().size.y;
    // Converts the view's height into content units: a view of 200 over content scaled by 0.5
    // covers 400 of them. A scale of 0 counts as 1 to avoid dividing by zero.
    const float viewHeight = (viewport != nullptr ? viewport->rect().size.y : 0.0f) / (scale != 0.0f ? scale : 1.0f);
    // The entry's centre below the content's top, in the content's own units (negative downwards).
    const float pixels = content.screenScale().y != 0.0f ? content.screenScale().y : 1.0f;
    const float y = (entry.screenRect().center().y - content.screenRect().max().y) / pixels;
    const float p = -(viewHeight / 2.0f + y) / (contentHeight - viewHeight);
    glm::vec2 position = scrollRect.normalizedPosition();
    // p is NaN when content and view are equally high and the entry sits exactly in the middle (0
    // / 0). NaN differs from itself, so p == p detects it, and the view then goes to the top.
    position.y = p < 0.0f || !(p == p) ? 1.0f : 1.0f - std::min(p, 1.0f);
    scrollRect.SetNormalizedPosition(position);
}

void MenuUtils::CenterHorizontallyOnScrollRect(const engine::RectTransform& entry, engine::ScrollRect& scrollRect) {
    if (scrollRect.content == nullptr) return;
    RebuildLayout(scrollRect);
    const engine::RectTransform& content = *scrollRect.content;
    const engine::RectTransform* viewport = ViewportOf(scrollRect);
    const float scale = content.transform().localScale().x;
    const float contentWidth = content.rect().size.x;
    const float viewWidth = (viewport != nullptr ? viewport->rect().size.x : 0.0f) / (scale != 0.0f ? scale : 1.0f);
    const float pixels = content.screenScale().x != 0.0f ? content.screenScale().x : 1.0f;
    const float x = (entry.screenRect().center().x - content.screenRect().min.x) / pixels;
    // Same idea as the vertical case but without the flip, as 0 is the left edge: an entry centred
    // 300 from the left of 1000 wide content in a 200 wide view gives (300 - 100) / 800 = 0.25.
    const float p = (x - viewWidth / 2.0f) / (contentWidth - viewWidth);
    glm::vec2 position = scrollRect.normalizedPosition();
    // NaN has to be caught before the clamp, because std::clamp would pass it through.
    position.x = !(p == p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
    scrollRect.SetNormalizedPosition(position);
}

bool MenuUtils::IsVisibleOnScreen(const engine::RectTransform& rectTransform, const engine::Camera*) {
    const engine::Rect& r = rectTransform.screenRect();
    const glm::vec2 topRight = r.max();
    // Partial overlap is enough. The edges are not treated alike: a rectangle ending at exactly 0
    // counts as visible, one starting at exactly the screen's width or height does not.
    return topRight.x >= 0.0f && topRight.y >= 0.0f && r.min.x < static_cast<float>(engine::Screen::width()) &&
           r.min.y < static_cast<float>(engine::Screen::height());
}

bool MenuUtils::IsVisibleInMask(const engine::RectTransform& rectTransform, const engine::RectTransform& maskTransform,
                                const engine::Camera*) {
    const engine::Rect& r = rectTransform.screenRect();
    const engine::Rect& m = maskTransform.screenRect();
    return r.min.x <= m.max().x && r.max().x > m.min.x && r.max().y > m.min.y && r.min.y <= m.max().y;
}

bool MenuUtils::IsOnScreenCenter(const engine::RectTransform& rectTransform, const engine::Camera*) {
    const glm::vec2 centre(static_cast<float>(engine::Screen::width()) / 2.0f,
                           static_cast<float>(engine::Screen::height()) / 2.0f);
    return rectTransform.screenRect().Contains(centre);
}

}  // namespace brenmoor
