#pragma once
// A text graphic: UTF-8 text in a font at a size, wrapped to its rectangle's
// width or left to overflow, aligned by a TextAnchor, drawn as SDF glyph
// quads. Reports its preferred size to layouts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace brenmoor::engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// One laid-out glyph in local units, relative to the rectangle's top left (y up, so mostly negative).
struct PlacedGlyph {
    std::size_t index = 0;  // in the decoded text
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float penX = 0.0f;  // the pen on the line before the glyph
    int line = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // all lines
};

/// The colour tags of a text ("<color=#RRGGBB>" or "<color=#RRGGBBAA>" up to "</color>",
/// nested): the text without them, and the colour of each character left (none outside any
/// tag). Anything else that looks like a tag stays text.
struct ColoredText {
    std::u32string text;
    std::vector<std::optional<glm::vec4>> colors;
};
ColoredText ParseColorTags(const std::u32string& text);

/// Lays out text; `wrapWidth` < 0 does not wrap. Alignment is applied within `box`.
TextLayoutResult LayoutText(Font& font, const std::u32string& text, float fontSize, float lineSpacing, float wrapWidth,
                            TextAnchor alignment, glm::vec2 box, bool truncate);

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::shared_ptr<Font> font;  // the default font when none
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Colour tags colour the characters between them and are not drawn.
    bool richText = true;

    Font* ResolvedFont() const;
    /// The layout at the current rectangle (local units).
    TextLayoutResult Layout() const;
    float preferredWidth() const;
    /// Height of the text wrapped at the current width.
    float preferredHeight() const;

    LayoutSizes GetLayoutSizes(int axis) const override;
    void Populate(std::vector<UiQuad>& out) const override;

private:
    // Layouts ask for preferred sizes many times a frame: the last measurement is kept.
    struct Measure {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0.0f, lineSpacing = 0.0f, wrapWidth = 0.0f;
        float width = 0.0f, height = 0.0f;
        bool valid = false;
    };
    const Measure& Measured(float wrapWidth) const;
    mutable Measure unwrapped_, wrapped_;
    // What is drawn is laid out again only when the text, its look or its rectangle changed
    // (a placed glyph keeps its place in the atlas).
    struct Shown {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0.0f, lineSpacing = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false, truncate = false, rich = false;
        glm::vec2 box{0.0f};
        bool valid = false;
        std::uint64_t version = 0;  // counts the layouts made
        TextLayoutResult layout;
        std::vector<std::optional<glm::vec4>> colors;  // by character, with colour tags
    };
    // The characters laid out: the text decoded, without its colour tags when they apply.
    ColoredText Characters() const;
    const TextLayoutResult& ShownLayout(Font& font, glm::vec2 box) const;
    mutable Shown shown_;
    // The quads last drawn and what they were made of: the same layout at the same place, scale
    // and colours (bit for bit) gives the same quads, copied instead of placed glyph by glyph.
    struct Drawn {
        std::uint64_t layoutVersion = 0;
        glm::vec2 topLeft{0.0f};
        glm::vec2 scale{0.0f};
        glm::vec4 color{0.0f};
        glm::vec4 tint{0.0f};
        const Texture* atlas = nullptr;
        bool valid = false;
        std::vector<UiQuad> quads;
    };
    mutable Drawn drawn_;
};

}  // namespace brenmoor::engine
