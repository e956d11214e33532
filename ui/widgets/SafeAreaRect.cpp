/*
 * Turns the screen's safe area, read in pixels, into fractional anchors on a target rectangle.
 * Awake settles the target and takes the first reading; Update compares a new reading with the
 * stored one and refreshes on a difference. Refresh works from lastSafeArea_, so that field must
 * be assigned before it is called.
 */
#include "ui/widgets/SafeAreaRect.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"

namespace brenmoor {

glm::vec4 SafeAreaRect::GetSafeArea() { return engine::Screen::safeArea(); }

bool SafeAreaRect::HasSafeArea() const {
    const glm::vec4& a = lastSafeArea_;
    // On a 1000 × 2000 screen, (0, 100, 1000, 1900) gives true because y is above zero; (0, 0,
    // 1000, 2000) gives false.
    return a.x > 0.0f || a.y > 0.0f || a.x + a.z < static_cast<float>(engine::Screen::width()) ||
           a.y + a.w < static_cast<float>(engine::Screen::height());
}

void SafeAreaRect::Awake() {
    if (target == nullptr) target = gameObject().GetComponent<engine::RectTransform>();
    if (target == nullptr) {
        SetEnabled(false);
        return;
    }
    lastSafeArea_ = GetSafeArea();
    Refresh();
}

void SafeAreaRect::Update() {
    const glm::vec4 area = GetSafeArea();
    if (area == lastSafeArea_) return;
    lastSafeArea_ = area;
    Refresh();
}

void SafeAreaRect::Refresh() {
    if (target == nullptr || !HasSafeArea()) return;
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // The canvas covers the screen; its pixel size is the screen it lays out for.
    const glm::vec2 size = canvas != nullptr ? glm::vec2(canvas->screenSize()) : glm::vec2(engine::Screen::size());
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const glm::vec4& a = lastSafeArea_;
    // With a.x = 50, a.z = 900 and a width of 1000, the horizontal anchors become 0.05 and 0.95.
    if (left) target->anchorMin.x = a.x / size.x;
    if (right) target->anchorMax.x = (a.x + a.z) / size.x;
    if (bottom) target->anchorMin.y = a.y / size.y;
    if (top) target->anchorMax.y = (a.y + a.w) / size.y;
}

}  // namespace brenmoor
