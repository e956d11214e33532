// What a screen shows wrongly for a player at a window size: a text under 14 pixels high, or a
// widget outside the window (what a mask clips off is not shown and does not count; name badges
// and emote bubbles follow their snakes off the arena's edge too); and, apart, a text its box
// does not hold.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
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
#include "engine/ui/Utf8.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor::testing {
namespace layout_faults {

constexpr float kSmallestTextPixels = 14.0f;

// The window shapes every screen is checked at: the reference 16:9, a 4:3 tablet and a 21:9 phone.
struct WindowShape {
    const char* name;
    int width;
    int height;
};
inline constexpr std::array<WindowShape, 3> kWindowShapes{
    {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 1680, 720}}};
inline void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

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

// A player's name is the player's own, of any length: its badge cuts it at its box by design.
inline bool IsPlayerName(const engine::Text& text) {
    for (const engine::Transform* t = &text.transform(); t != nullptr; t = t->parent())
        if (auto* badge = t->gameObject().GetComponent<PlayerBadge>(); badge != nullptr && badge->nameLabel == &text)
            return true;
    return false;
}

}  // namespace layout_faults

// Every text of the canvases on the screen now that its box does not hold, each line starting
// with the screen's name: one cut short (its last lines or words not drawn) or one whose line
// is wider than its box. A glyph may stand out of its advance by a little: a fifth of the size.
inline std::vector<std::string> CutTextFaults(const std::string& screen) {
    engine::EventSystem::LayoutCanvases();
    using namespace layout_faults;
    std::vector<std::string> faults;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        for (engine::Text* text : canvas->gameObject().GetComponentsInChildren<engine::Text>(false)) {
            if (!text->isActiveAndEnabled() || text->text.empty() || Invisible(*text) || IsPlayerName(*text)) continue;
            std::size_t characters = 0;
            const std::u32string decoded = engine::DecodeUtf8(text->text);
            for (char32_t c : text->richText ? engine::ParseColorTags(decoded).text : decoded)
                if (c != U' ' && c != U'\n') ++characters;
            const engine::TextLayoutResult layout = text->Layout();
            std::size_t drawn = 0;
            float left = 0.0f, right = 0.0f;
            for (const engine::PlacedGlyph& glyph : layout.glyphs) {
                if (glyph.max.x <= glyph.min.x) continue;
                left = drawn == 0 ? glyph.min.x : std::min(left, glyph.min.x);
                right = drawn == 0 ? glyph.max.x : std::max(right, glyph.max.x);
                ++drawn;
            }
            const float box = text->rectTransform().rect().size.x;
            const std::string where = screen + ": " + PathOf(text->gameObject()) + " \"" + text->text + "\"";
            if (drawn < characters)
                faults.push_back(where + " is cut short: " + std::to_string(drawn) + " of " + std::to_string(characters) +
                                 " characters drawn");
            else if (drawn > 0 && right - left > box + 0.2f * text->fontSize)
                faults.push_back(where + " is " + std::to_string(right - left) + " wide in a box of " + std::to_string(box));
        }
    }
    return faults;
}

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
