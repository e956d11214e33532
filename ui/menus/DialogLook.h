#pragma once
// The look the small dialogs share: a canvas laid out for the reference screen and scaled to the screen, a
// dimmed backdrop with a card, a title, a message and a row of buttons, every text in the
// shipped font and localised from its key. The widgets stay children of the menu's root (the
// card is their sibling, drawn first), so a dialog's widgets keep the names and places its code
// and tests look for them by.
#include <functional>
#include <initializer_list>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/LayoutGroup.h"
#include "engine/window/Screen.h"

namespace brenmoor::engine {
class Canvas;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor::dialog_look {

inline constexpr glm::vec2 kReferenceResolution{engine::Screen::kReferenceSize};
inline constexpr glm::vec2 kCardSize{760.0f, 420.0f};
inline constexpr glm::vec2 kButtonSize{240.0f, 68.0f};

inline constexpr glm::vec4 kBackdropColor{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kCardColor{0.08f, 0.1f, 0.18f, 0.94f};
inline constexpr glm::vec4 kPanelColor{0.13f, 0.16f, 0.27f, 1.0f};
inline constexpr glm::vec4 kPrimaryColor{0.95f, 0.7f, 0.15f, 1.0f};
inline constexpr glm::vec4 kSecondaryColor{0.35f, 0.37f, 0.45f, 1.0f};
inline constexpr glm::vec4 kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextColor{0.85f, 0.87f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDarkTextColor{0.12f, 0.08f, 0.04f, 1.0f};

// A new child of `parent`, active.
engine::GameObject* Child(engine::GameObject& parent, std::string name);
// A new child of `parent` stretched over it.
engine::GameObject& Stretched(engine::GameObject& parent, const char* name);
// Anchors the object at `anchor` of its parent with this offset and size.
engine::GameObject* Place(engine::GameObject* object, glm::vec2 position, glm::vec2 size,
                          glm::vec2 anchor = {0.5f, 0.5f});
engine::Image* Fill(engine::GameObject& object, glm::vec4 color);
// Size, colour and alignment in the shipped font; a wrapped text stays inside its rectangle.
engine::Text* Style(engine::Text* text, float size, glm::vec4 color = kTextColor,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = false);
// Shows the localised text of `key` now and whenever a language loads; an empty key leaves the
// text to the code.
engine::Text* Localized(engine::Text* text, const std::string& key);
// A text on `object` itself, styled and localised from `key` (an empty key leaves it to the code).
engine::Text* Caption(engine::GameObject& object, const std::string& key, float size, glm::vec4 color = kTextColor,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// The menu's canvas, scaled from the reference resolution.
engine::Canvas* ScaledCanvas(engine::GameObject& root);
// The dimmed backdrop over the whole screen and the card at the centre; answers the card.
engine::GameObject* Card(engine::GameObject& root, glm::vec2 size = kCardSize);
// A text child of `root`: the title near the card's top, a message under it.
engine::Text* Title(engine::GameObject& root, const char* name, const std::string& key, glm::vec2 cardSize = kCardSize);
engine::Text* Message(engine::GameObject& root, const char* name, const std::string& key,
                      glm::vec2 cardSize = kCardSize, float y = 10.0f);
// A text of its own size at a place.
engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& key, glm::vec2 position,
                    glm::vec2 size, float fontSize = 24.0f, glm::vec4 color = kTextColor);
// A button: its fill, its localised label on the same object, and the click.
engine::GameObject* Button(engine::GameObject& parent, const char* name, const std::string& key,
                           std::function<void()> click, bool primary = true, glm::vec2 position = {0.0f, 0.0f},
                           glm::vec2 size = kButtonSize);
// Lines up buttons side by side, centred, on the card's bottom row.
void ButtonRow(std::initializer_list<engine::GameObject*> buttons, glm::vec2 cardSize = kCardSize);

// A list that scrolls up and down inside a masked view of `size` at `position`: its content
// (`contentName`) spans the view's width from the top, lays its rows out under each other at
// their own heights and grows with them. Spacing and how rows are sized are the caller's.
struct ScrollColumn {
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    engine::VerticalLayoutGroup* column = nullptr;
};
ScrollColumn ScrollingColumn(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                             const char* contentName = "Content");

}  // namespace brenmoor::dialog_look
