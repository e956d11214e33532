// What a screen shows wrongly for a player at a window size: a text under 14 pixels high, or a
// widget outside the window (what a mask clips off is not shown and does not count; name badges
// and emote bubbles follow their snakes off the arena's edge too).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/hud/IngameUIPanel.h"

namespace brenmoor::testing {
namespace layout_faults {

constexpr float kSmallestTextPixels = 14.0f;

// The part of the screen a graphic shows on: its rectangle cut by the masks above it.
inline engine::Rect ShownRect(const engine::Graphic& graphic, bool& shown) {
    engine::Rect rect = engine::RectOf(graphic.gameObject()).screenRect();
    for (const engine::Transform* t = graphic.transform().parent(); t != nullptr; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<engine::RectMask2D>();
        if (mask == nullptr || !mask->enabled()) continue;
        const engine::Rect clip = engine::RectOf(t->gameObject()).screenRect();
        const glm::vec2 lo = glm::max(rect.min, clip.min);
        const glm::vec2 hi = glm::max(lo, glm::min(rect.max(), clip.max()));
        rect = {lo, hi - lo};
    }
    shown = rect.size.x > 0.0f && rect.size.y > 0.0f;
    return rect;
}

inline bool Invisible(const engine::Graphic& graphic) {
    if (graphic.color.a <= 0.0f) return true;
    for (const engine::Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
        auto* group = t->gameObject().GetComponent<engine::CanvasGroup>();
        if (group != nullptr && group->enabled() && group->alpha <= 0.0f) return true;
    }
    return false;
}

inline bool FollowsTheArena(const engine::Graphic& graphic) {
    for (const engine::Transform* t = &graphic.transform(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<IngameUIPanel>() != nullptr) return true;
    return false;
}

inline std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace layout_faults

// Every fault of the canvases on the screen now, each line starting with the screen's name.
inline std::vector<std::string> LayoutFaults(const std::string& screen, glm::vec2 size) {
    engine::EventSystem::LayoutCanvases();
    constexpr float kSlack = 1.0f;
    using namespace layout_faults;
    std::vector<std::string> faults;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        for (engine::Graphic* graphic : canvas->gameObject().GetComponentsInChildren<engine::Graphic>(false)) {
            if (!graphic->isActiveAndEnabled() || Invisible(*graphic)) continue;
            bool shown = false;
            const engine::Rect rect = ShownRect(*graphic, shown);
            if (!shown) continue;
            const std::string where = screen + ": " + PathOf(graphic->gameObject());
            // Name badges and emote bubbles follow their snakes in the arena, off its edge too.
            if (!FollowsTheArena(*graphic) && (rect.min.x < -kSlack || rect.min.y < -kSlack || rect.max().x > size.x + kSlack ||
                rect.max().y > size.y + kSlack))
                faults.push_back(where + " runs off the screen");
            auto* text = dynamic_cast<engine::Text*>(graphic);
            if (text == nullptr || text->text.empty()) continue;
            const float pixels = text->fontSize *
                                 std::abs(engine::RectOf(graphic->gameObject()).screenScale().y);
            if (pixels < kSmallestTextPixels)
                faults.push_back(where + " \"" + text->text + "\" is " + std::to_string(pixels) + " pixels high");
        }
    }
    return faults;
}

}  // namespace brenmoor::testing
