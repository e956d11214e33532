/*
 * Turns a UTF-8 string into coloured glyph quads and measures it for layouts. To draw, Populate
 * gets a layout from ShownLayout, which decodes the text and strips tags through Characters and
 * places glyphs with LayoutText, then maps the glyphs to the screen. Preferred sizes go through
 * Measured to MeasureText instead, which shares BreakLines with LayoutText so that both break
 * lines at the same characters. The caches are mutable members refilled from const methods, so a
 * returned reference holds its values only until that cache is next refilled.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace brenmoor::engine {

namespace {

// Gives -1 for a character that is not a hex digit, which OpeningTag uses to find the end of the
// digits.
int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// `at` must not be past the end of the text: the subtraction is unsigned and would wrap to a huge
// value.
bool StartsWith(const std::u32string& text, std::size_t at, std::u32string_view prefix) {
    return text.size() - at >= prefix.size() && std::u32string_view(text).substr(at, prefix.size()) == prefix;
}

// The colour of an opening tag at `at` and the tag's length; none when there is no tag there.
std::optional<std::pair<glm::vec4, std::size_t>> OpeningTag(const std::u32string& text, std::size_t at) {
    constexpr std::u32string_view kOpen = U"<color=#";
    if (!StartsWith(text, at, kOpen)) return std::nullopt;
    const std::size_t digits = at + kOpen.size();
    std::size_t count = 0;
    while (digits + count < text.size() && HexDigit(text[digits + count]) >= 0) ++count;
    // Exactly six or eight digits followed at once by '>' make a tag, so "<color=#FFF>" stays
    // visible text.
    if ((count != 6 && count != 8) || digits + count >= text.size() || text[digits + count] != U'>') return std::nullopt;
    // Alpha starts at 1 and is overwritten only by a fourth digit pair: FF8000 gives about (1,
    // 0.502, 0, 1).
    glm::vec4 color{1.0f};
    for (std::size_t channel = 0; channel < count / 2; ++channel)
        color[static_cast<int>(channel)] =
            static_cast<float>(HexDigit(text[digits + 2 * channel]) * 16 + HexDigit(text[digits + 2 * channel + 1])) /
            255.0f;
    // The length covers the whole tag, 8 + 6 + 1 = 15 characters for a six digit colour, so the
    // caller can skip it.
    return std::pair{color, kOpen.size() + count + 1};
}

}  // namespace

ColoredText ParseColorTags(const std::u32string& text) {
    constexpr std::u32string_view kClose = U"</color>";
    ColoredText result;
    // A stack of the tags still open: the last one colours the text, and closing it brings back
    // the one around it. A tag that is never closed colours everything to the end.
    std::vector<glm::vec4> open;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == U'<') {
            if (auto tag = OpeningTag(text, i)) {
                open.push_back(tag->first);
                i += tag->second;
                continue;
            }
            // A closing tag with nothing open falls through and is kept as text.
            if (!open.empty() && StartsWith(text, i, kClose)) {
                open.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // Both lists grow together, so one index serves both: "a<color=#FF0000>b</color>" gives
        // the text "ab" with the colours none and red.
        result.text.push_back(text[i]);
        result.colors.push_back(open.empty() ? std::nullopt : std::optional<glm::vec4>(open.back()));
        ++i;
    }
    return result;
}

namespace {
// Half open: `end` is not part of the line. The newline or space at which a line was broken
// belongs to no span.
struct LineSpan {
    std::size_t begin, end;
};

// Breaks the text into lines: at each newline and, when wrapping (wrapWidth >= 0), before the
// character that would pass the width, at the line's last space when it has one. advanceOf(i)
// is character i's advance and kerningOf(i) its kerning after character i - 1; each index's
// advance is first asked for in text order (the font makes glyphs as they are first asked for).
template <typename Advance, typename Kerning>
void BreakLines(const std::u32string& text, float wrapWidth, Advance&& advanceOf, Kerning&& kerningOf,
                std::vector<LineSpan>& lines) {
    std::size_t lineStart = 0;
    float pen = 0.0f;
    std::size_t lastSpace = std::u32string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            pen = 0.0f;
            lastSpace = std::u32string::npos;
            continue;
        }
        const float advance = advanceOf(i) + (i > lineStart ? kerningOf(i) : 0.0f);
        // Requiring i > lineStart leaves at least one character on each wrapped line, so a width
        // narrower than a glyph cannot loop forever. A space never causes a break; it hangs past
        // the edge and is trimmed from the line's width later.
        if (wrapWidth >= 0.0f && pen + advance > wrapWidth && i > lineStart && c != U' ') {
            // A space that starts the line is no break point, as breaking there would make an
            // empty line. With a width of 5, advances of 1 and no kerning, "ab cdef" overflows at
            // 'e': the line [0, 2) is stored, the next starts at 'c', and the pen becomes 2 for
            // the "cd" carried over.
            const std::size_t breakAt = lastSpace != std::u32string::npos && lastSpace > lineStart ? lastSpace : i;
            lines.push_back({lineStart, breakAt});
            lineStart = breakAt == i ? i : breakAt + 1;
            lastSpace = std::u32string::npos;
            pen = 0.0f;
            for (std::size_t j = lineStart; j < i; ++j) pen += advanceOf(j);
            // The loop's ++i undoes this step. It cannot wrap below zero, because i > lineStart
            // held above.
            i = i - 1;  // place this character again on the new line
            if (lineStart == i + 1) pen = 0.0f;
            continue;
        }
        if (c == U' ') lastSpace = i;
        pen += advance;
    }
    // The last line is added even when empty, so there is at least one line: empty text gives [0,
    // 0), and "a\n" gives [0, 1) and [2, 2).
    lines.push_back({lineStart, text.size()});
}
}  // namespace

TextLayoutResult LayoutText(Font& font, const std::u32string& text, float fontSize, float lineSpacing, float wrapWidth,
                            TextAnchor alignment, glm::vec2 box, bool truncate) {
    TextLayoutResult result;
    // Scales the font's metrics, which are for kBaseSize, to the wanted size.
    const float k = fontSize / Font::kBaseSize;
    const float lineStep = font.lineHeight() * k * lineSpacing;
    // First pass: break into lines (at spaces when possible), then place glyphs per line.
    std::vector<LineSpan> lines;
    BreakLines(
        text, wrapWidth, [&](std::size_t i) { return font.GetGlyph(text[i]).advance * k; },
        [&](std::size_t i) { return font.Kerning(text[i - 1], text[i]) * k; }, lines);

    const float ascent = font.ascent() * k;
    const float descent = font.descent() * k;
    std::size_t lineCount = lines.size();
    if (truncate && box.y > 0.0f) {
        // The first line needs ascent - descent and each further one a lineStep. With 12 and 15 in
        // a box 40 high, floor(28 / 15) + 1 = 2 lines fit (27 high), where three would need 42. A
        // box too low for one line can give a negative number, so it is raised to 0 before the
        // cast to an unsigned type.
        const float fit = std::floor((box.y - (ascent - descent)) / lineStep) + 1.0f;
        lineCount = std::min(lineCount, static_cast<std::size_t>(std::max(0.0f, fit)));
    }
    // The reported height counts all lines, truncated ones too, while shownHeight covers just the
    // lines drawn and is what vertical alignment uses.
    result.height = lines.empty() ? 0.0f : (ascent - descent) + lineStep * static_cast<float>(lines.size() - 1);
    const float shownHeight = lineCount == 0 ? 0.0f : (ascent - descent) + lineStep * static_cast<float>(lineCount - 1);
    // The anchor's number is read as row * 3 + column, so the enum's order matters: 5 gives column
    // 2 (alignX 1) and row 1 (alignY 0.5).
    const int a = static_cast<int>(alignment);
    const float alignX = static_cast<float>(a % 3) * 0.5f;
    const float alignY = static_cast<float>(a / 3) * 0.5f;
    // Negative because y points up: 27 of text centred in a box of 40 starts at -6.5.
    const float top = -(box.y - shownHeight) * alignY;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float width = 0.0f;
        // Glyphs are first placed as if the line began at x = 0 on a baseline of y = 0, since the
        // shift for alignment needs the full line width.
        std::vector<PlacedGlyph> placed;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const Glyph g = font.GetGlyph(text[i]);
            if (i > lines[l].begin) width += font.Kerning(text[i - 1], text[i]) * k;
            PlacedGlyph p;
            p.index = i;
            p.penX = width;
            p.line = static_cast<int>(l);
            p.min = {width + g.offset.x * k, g.offset.y * k};
            p.max = p.min + g.size * k;
            p.uvMin = g.uvMin;
            p.uvMax = g.uvMax;
            // Glyphs without width, as a space may be, move the pen but give no quad.
            if (g.size.x > 0.0f) placed.push_back(p);
            width += g.advance * k;
        }
        // Trailing spaces do not count for alignment.
        float visible = width;
        for (std::size_t i = lines[l].end; i > lines[l].begin && text[i - 1] == U' '; --i)
            visible -= font.GetGlyph(U' ').advance * k;
        result.lineWidths.push_back(visible);
        result.width = std::max(result.width, visible);
        // Truncated lines have already counted in lineWidths and width; just their glyphs are left
        // out.
        if (l >= lineCount) continue;
        const float x = (box.x - visible) * alignX;
        const float baseline = top - ascent - lineStep * static_cast<float>(l);
        for (PlacedGlyph& p : placed) {
            p.min += glm::vec2(x, baseline);
            p.max += glm::vec2(x, baseline);
            p.penX += x;
            result.glyphs.push_back(p);
        }
    }
    return result;
}

namespace {
struct MeasuredSize {
    float width = 0.0f;
    float height = 0.0f;
};

// LayoutText's width and height (left aligned, in no box, untruncated) without placing the
// glyphs: the lines are broken as it breaks them, asking for the glyphs in the same order, and
// each line's width is summed in the same order from the advances and kernings the breaking
// read, so the sizes are the same to the bit.
MeasuredSize MeasureText(Font& font, const std::u32string& text, float fontSize, float lineSpacing, float wrapWidth) {
    MeasuredSize result;
    const float k = fontSize / Font::kBaseSize;
    const float lineStep = font.lineHeight() * k * lineSpacing;
    // Each character's advance, and its kerning after the one before once read (main thread only).
    static std::vector<float> advances;
    static std::vector<float> kernings;
    static std::vector<std::uint8_t> kerned;
    // Assigning refills the buffers for this text but keeps their capacity between calls. The
    // marks in `kerned` must be reset, or kernings of the previous text would pass for this one's.
    advances.assign(text.size(), 0.0f);
    kernings.assign(text.size(), 0.0f);
    kerned.assign(text.size(), 0);
    // `i` must be above 0, as the character before it is read; callers ask only past a line's
    // start. A character that starts a break is visited twice by BreakLines, and the mark saves
    // looking its kerning up again.
    const auto kerning = [&](std::size_t i) {
        if (kerned[i] == 0) {
            kernings[i] = font.Kerning(text[i - 1], text[i]) * k;
            kerned[i] = 1;
        }
        return kernings[i];
    };
    static std::vector<LineSpan> lines;
    lines.clear();
    BreakLines(
        text, wrapWidth,
        [&](std::size_t i) {
            advances[i] = font.GetGlyph(text[i]).advance * k;  // kept for the widths below
            return advances[i];
        },
        kerning, lines);

    const float ascent = font.ascent() * k;
    const float descent = font.descent() * k;
    // BreakLines gives at least one line, so size() - 1 cannot wrap, and empty text measures one
    // line high.
    result.height = (ascent - descent) + lineStep * static_cast<float>(lines.size() - 1);
    for (const LineSpan& line : lines) {
        float width = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) width += kerning(i);
            width += advances[i];
        }
        // Trailing spaces do not count.
        float visible = width;
        for (std::size_t i = line.end; i > line.begin && text[i - 1] == U' '; --i) visible -= advances[i - 1];
        result.width = std::max(result.width, visible);
    }
    return result;
}
}  // namespace

// The pointer is not owned by the caller and can be null when there is no default font either, so
// callers test it.
Font* Text::ResolvedFont() const {
    if (font) return font.get();
    return Font::Default().get();
}

// Lays out afresh on each call, leaving the cache that Populate draws from untouched.
TextLayoutResult Text::Layout() const {
    Font* f = ResolvedFont();
    if (f == nullptr) return {};
    const glm::vec2 box = rectTransform().rect().size;
    return LayoutText(*f, Characters().text, fontSize, lineSpacing,
                      horizontalOverflow == HorizontalWrapMode::Wrap ? box.x : -1.0f, alignment, box,
                      verticalOverflow == VerticalWrapMode::Truncate);
}

const Text::Measure& Text::Measured(float wrapWidth) const {
    // Two slots, because a layout asks for both the unwrapped width and the wrapped height; with
    // one slot the two questions would keep evicting each other.
    Measure& m = wrapWidth < 0.0f ? unwrapped_ : wrapped_;
    Font* f = ResolvedFont();
    // The string is compared last, so a difference in a cheaper value settles the test first.
    if (m.valid && m.font == f && m.fontSize == fontSize && m.lineSpacing == lineSpacing && m.wrapWidth == wrapWidth &&
        m.text == text) {
        return m;
    }
    m.text = text;
    m.font = f;
    m.fontSize = fontSize;
    m.lineSpacing = lineSpacing;
    m.wrapWidth = wrapWidth;
    m.valid = true;
    m.width = m.height = 0.0f;
    // Without a font the size is stored as zero under a null font, so a font that turns up later
    // no longer matches and the text is measured.
    if (f != nullptr) {
        const MeasuredSize size = MeasureText(*f, Characters().text, fontSize, lineSpacing, wrapWidth);
        m.width = size.width;
        m.height = size.height;
    }
    return m;
}

float Text::preferredWidth() const { return Measured(-1.0f).width; }

float Text::preferredHeight() const {
    // A negative width would mean "do not wrap", so a rectangle of negative width is measured at
    // 0, where characters with an advance wrap one to a line.
    return Measured(horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(0.0f, rectTransform().rect().size.x)
                                                                   : -1.0f)
        .height;
}

// When wrapping, the height depends on the rectangle's current width, so the width has to be set
// before axis 1 is asked for.
LayoutSizes Text::GetLayoutSizes(int axis) const {
    return {0.0f, axis == 0 ? preferredWidth() : preferredHeight(), -1.0f};
}

const TextLayoutResult& Text::ShownLayout(Font& f, glm::vec2 box) const {
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    Shown& s = shown_;
    if (s.valid && s.font == &f && s.fontSize == fontSize && s.lineSpacing == lineSpacing &&
        s.alignment == alignment && s.wrap == wrap && s.truncate == truncate && s.rich == richText && s.box == box &&
        s.text == text)
        return s.layout;
    s.text = text;
    s.font = &f;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = truncate;
    s.rich = richText;
    s.box = box;
    ColoredText characters = Characters();
    s.layout = LayoutText(f, characters.text, fontSize, lineSpacing, wrap ? box.x : -1.0f, alignment, box, truncate);
    // Kept by character index, newlines included, to match PlacedGlyph::index.
    s.colors = std::move(characters.colors);
    s.valid = true;
    // The layout is overwritten in place, so its address tells nothing; Populate sees a new one by
    // this number.
    ++s.version;
    return s.layout;
}

namespace {
// Stricter than ==: 0.0 and -0.0 differ, which merely rebuilds the quads, while a NaN matches
// itself. T must have no padding, whose bytes would be compared too.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Text::Populate(std::vector<UiQuad>& out) const {
    Font* f = ResolvedFont();
    if (f == nullptr || text.empty()) return;
    const RectTransform& r = rectTransform();
    // Has to come before shown_.version and shown_.colors are read below, since it brings them up
    // to date.
    const TextLayoutResult& layout = ShownLayout(*f, r.rect().size);
    const glm::vec2 scale = r.screenScale();
    // The local rectangle's top left on the screen.
    const glm::vec2 topLeft{r.screenRect().min.x, r.screenRect().max().y};
    const Texture* atlas = f->atlas().get();
    Drawn& d = drawn_;
    if (d.valid && d.layoutVersion == shown_.version && d.atlas == atlas && SameBits(d.topLeft, topLeft) &&
        SameBits(d.scale, scale) && SameBits(d.color, color) && SameBits(d.tint, tint)) {
        out.insert(out.end(), d.quads.begin(), d.quads.end());
        return;
    }
    d.quads.clear();
    const glm::vec4 base = drawColor();
    for (const PlacedGlyph& g : layout.glyphs) {
        // The colour list is empty when tags do not apply, hence the size test before indexing.
        // With a white tint, a tag of alpha 0.5 in a text of alpha 0.5 draws at 0.25.
        glm::vec4 shade = base;
        // A tag's colour takes the text's place, under the text's own transparency and tint.
        if (g.index < shown_.colors.size() && shown_.colors[g.index])
            shade = *shown_.colors[g.index] * tint * glm::vec4(1.0f, 1.0f, 1.0f, this->color.a);
        // With topLeft (100, 500) and scale 2, a corner at (10, -20) lands on (120, 460).
        d.quads.push_back({topLeft + g.min * scale, topLeft + g.max * scale, g.uvMin, g.uvMax, shade, atlas,
                           ShaderKind::SdfText});
    }
    d.layoutVersion = shown_.version;
    d.atlas = atlas;
    d.topLeft = topLeft;
    d.scale = scale;
    d.color = color;
    d.tint = tint;
    d.valid = true;
    out.insert(out.end(), d.quads.begin(), d.quads.end());
}

ColoredText Text::Characters() const {
    std::u32string decoded = DecodeUtf8(text);
    // Searching the raw bytes works because the tag is ASCII, which UTF-8 leaves unchanged. It
    // spares plain text the parser, and the empty colour list means no character has its own
    // colour.
    if (!richText || text.find("<color=#") == std::string::npos) return {std::move(decoded), {}};
    return ParseColorTags(decoded);
}

}  // namespace brenmoor::engine
