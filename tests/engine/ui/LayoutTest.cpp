/*
 * Checks where elements end up on screen and what texts report and draw. Tests set up anchors,
 * layout groups, layout elements or texts on an 800 × 600 canvas with its origin at the bottom
 * left, call Layout(), and compare screen rectangles with values worked out by hand. Layout groups
 * ask their children for sizes and then place them, and a text offers such sizes from its own
 * glyph layout. The last tests change things between layouts to show that kept glyphs and the
 * canvas's kept list of its subtree follow every change made there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/TransformGlm.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace brenmoor::engine {
namespace {

using UiLayoutTest = testing::UiTest;

// Compares within a thousandth of a pixel, component by component, and names the case in each
// failure message.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

TEST_F(UiLayoutTest, AnchorsPivotsScaleAndCanvasScaling) {
    // Without scaling, the pivot lies at the anchor point plus the position, and the size is the
    // anchor span plus sizeDelta. For \"centre\": (400, 300) + (10, 20) = (410, 320), less half of
    // 100 × 50, gives (360, 295). For \"stretch inset\" the span is the whole canvas, so a delta
    // of -20 leaves 780 × 580.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 screenMin, screenSize;
    };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {360, 295}, {100, 50}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {780, 580}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40}, {5, 555}, {100, 40}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {0, 8}, {800, 30}},
        {"right half", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {400, 0}, {400, 600}},
    };
    std::vector<RectTransform*> rects;
    for (const Case& c : cases) {
        RectTransform& r = RectOf(*GameObject::Create(c.name, &canvas->transform()));
        r.anchorMin = c.anchorMin, r.anchorMax = c.anchorMax, r.pivot = c.pivot;
        r.anchoredPosition = c.position, r.sizeDelta = c.sizeDelta;
        rects.push_back(&r);
    }
    Layout();
    for (std::size_t i = 0; i < rects.size(); ++i)
        ExpectRect(rects[i]->screenRect(), cases[i].screenMin, cases[i].screenSize, cases[i].name);

    // A scaled parent scales its children about its pivot.
    GameObject* parent = Element("scaled", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Doubled about its centre, the parent covers (200, 100) to (600, 500). The child hangs by its
    // own top right corner from the parent's, and its 50 units become 100 pixels, so it starts at
    // (500, 400).
    glmx::SetLocalScale(parent->transform(), {2, 2, 1});
    GameObject* child = Element("corner", &parent->transform(), {1, 1}, {0, 0}, {50, 50}, {1, 1});
    Layout();
    ExpectRect(RectOf(*parent).screenRect(), {200, 100}, {400, 400}, "scaled parent");
    ExpectRect(RectOf(*child).screenRect(), {500, 400}, {100, 100}, "child of scaled");

    // Scaling with the screen: a 400 × 300 reference on 800 × 600 doubles everything.
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {400, 300};
    EXPECT_FLOAT_EQ(canvas->ComputedScaleFactor(), 2.0f);
    Layout();
    // The offset is scaled as well as the size: 400 + 2 × 10 - 100 = 320 and 300 + 2 × 20 - 50 =
    // 290.
    ExpectRect(rects[0]->screenRect(), {320, 290}, {200, 100}, "centre at scale 2");
    canvas->referenceResolution = {800, 300};
    // Expanded, the whole reference area fits: the smaller of 1 by width and 2 by height.
    EXPECT_FLOAT_EQ(canvas->ComputedScaleFactor(), 1.0f);
    canvas->screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0.5f;  // 1 by width, 2 by height: sqrt 2 between them
    // The match value blends the logarithms of the two scales, so halfway between 1 and 2 is 2^0.5
    // and not 1.5.
    EXPECT_NEAR(canvas->ComputedScaleFactor(), std::sqrt(2.0f), 1e-5f);
}

TEST_F(UiLayoutTest, HorizontalVerticalGridAndContentSizeFitter) {
    // Horizontal: preferred widths plus an equal share of the spare space; heights at their preferred size.
    GameObject* row = Element("row", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    // The padding and the two gaps use up 40 of the 300 width, leaving 260 for the three cells.
    h->padding = {10, 10, 10, 10};
    h->spacing = 10;
    h->childForceExpandHeight = false;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Element("cell", &row->transform(), {0.5f, 0.5f}, {0, 0}, {1, 1});
        auto* e = cell->AddComponent<LayoutElement>();
        e->preferredWidth = 50;
        e->preferredHeight = 30;
        cells.push_back(&RectOf(*cell));
    }
    GameObject* skipped = Element("ignored", &row->transform(), {0.5f, 0.5f}, {0, 0}, {5, 5});
    // An ignored child takes no slot and no spacing, and keeps the place its own anchors give it:
    // centred in the row.
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    Layout();
    // The cells prefer 150 of the 260 available; the spare 110 is split evenly among the three.
    const float w = 50.0f + 110.0f / 3.0f;
    for (int i = 0; i < 3; ++i) {
        // The row spans x 250 to 550 and y 250 to 350. The first cell starts after the padding at
        // 260, and its top is at 340, so a height of 30 puts the lower edge at 310.
        ExpectRect(cells[static_cast<std::size_t>(i)]->screenRect(),
                   {260.0f + static_cast<float>(i) * (w + 10.0f), 310}, {w, 30}, "row cell");
    }
    ExpectRect(RectOf(*skipped).screenRect(), {397.5f, 297.5f}, {5, 5}, "ignored child");

    // Vertical without size control: children keep their size, centred across, stacked from the top.
    GameObject* column = Element("column", nullptr, {0, 1}, {0, 0}, {200, 300}, {0, 1});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5;
    // With neither control nor expansion the group only positions its children, so the items keep
    // their 100 × 20.
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(&RectOf(*Element("item", &column->transform(), {0.5f, 0.5f}, {0, 0}, {100, 20})));
    Layout();
    for (int i = 0; i < 3; ++i) {
        // Centred in a width of 200, an item of 100 starts at x = 50. The first has its lower edge
        // at 600 - 20 = 580 and each next one is 20 + 5 lower.
        ExpectRect(items[static_cast<std::size_t>(i)]->screenRect(),
                   {50, 600.0f - 20.0f - static_cast<float>(i) * 25.0f}, {100, 20}, "column item");
    }

    // A grid of three columns, filled row by row from the top left; a fitter sizes it to its rows.
    GameObject* grid = Element("grid", nullptr, {0, 0}, {0, 0}, {400, 10}, {0, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 50};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 7; ++i)
        tiles.push_back(&RectOf(*Element("tile", &grid->transform(), {0.5f, 0.5f}, {0, 0}, {1, 1})));
    Layout();
    // Seven tiles in three columns need three rows: 3 × 50 + 2 × 10 = 170. The fitter is set for
    // height only, so the width stays at 400.
    ExpectRect(RectOf(*grid).screenRect(), {0, 0}, {400, 170}, "fitted grid");
    struct Tile {
        int index;
        glm::vec2 min;
    };
    // Tiles lie 60 apart. Index 3 starts the second row and index 6 stands alone in the third, at
    // the grid's lower edge, so y falls from 120 to 60 to 0.
    for (const Tile& t : {Tile{0, {0, 120}}, Tile{2, {120, 120}}, Tile{3, {0, 60}}, Tile{6, {0, 0}}}) {
        ExpectRect(tiles[static_cast<std::size_t>(t.index)]->screenRect(), t.min, {50, 50}, "tile");
    }
    // Axis 0 is the width: three columns of 50 with two gaps of 10, the same number as for the
    // three rows.
    EXPECT_FLOAT_EQ(GetLayoutSizes(RectOf(*grid), 0).preferred, 170.0f);
}

TEST_F(UiLayoutTest, LayoutElementsOfACellDecideItsSizeAndWhetherItTakesPart) {
    // Each cell of a horizontal row with width control: its layout elements, first to last.
    struct Part {
        float preferredWidth;
        int priority;
        bool enabled;
        bool ignoreLayout;
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
        bool takesPart;
        float preferredWidth;
    };
    // Priority is compared before size: 40 at priority 2 beats 90 at priority 0, and only a tie
    // goes to the larger. Whether the cell takes part is decided by its first element, provided
    // that it is enabled; a later element asking to be ignored has no effect. With no enabled
    // element the cell takes part with a preferred width of 0.
    const Case cases[] = {
        {"one element", {{40, 1, true, false}}, true, 40},
        {"higher priority wins over larger", {{90, 0, true, false}, {40, 2, true, false}}, true, 40},
        {"equal priority: the larger", {{40, 1, true, false}, {90, 1, true, false}}, true, 90},
        {"a disabled element gives nothing", {{90, 5, false, false}, {40, 1, true, false}}, true, 40},
        {"ignored by its first element", {{40, 1, true, true}, {90, 1, true, false}}, false, 0},
        {"only the first element decides", {{40, 1, true, false}, {90, 1, true, true}}, true, 90},
        {"a disabled ignoring element", {{40, 1, false, true}}, true, 0},
    };
    for (const Case& c : cases) {
        GameObject* row = Element(c.name, nullptr, {0, 0}, {0, 0}, {400, 50}, {0, 0});
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        // Without expansion the cell gets exactly its preferred width, so the rectangle shows
        // which element won.
        group->childForceExpandWidth = false;
        group->childAlignment = TextAnchor::UpperLeft;
        GameObject* first = Element("first", &row->transform(), {0, 0}, {0, 0}, {10, 10});
        GameObject* cell = Element("cell", &row->transform(), {0, 0}, {0, 0}, {10, 10});
        // A neighbour of fixed width 30 puts the cell at x = 30 when it takes part.
        first->AddComponent<LayoutElement>()->preferredWidth = 30;
        // Components are added in the order of the parts, which matters because the first one
        // decides about taking part.
        for (const Part& e : c.parts) {
            auto* element = cell->AddComponent<LayoutElement>();
            element->preferredWidth = e.preferredWidth;
            element->priority = e.priority;
            element->ignoreLayout = e.ignoreLayout;
            element->SetEnabled(e.enabled);
        }
        EXPECT_EQ(TakesPartInLayout(RectOf(*cell)), c.takesPart) << c.name;
        if (c.takesPart) {
            EXPECT_FLOAT_EQ(GetLayoutSizes(RectOf(*cell), 0).preferred, c.preferredWidth) << c.name;
            Layout();
            ExpectRect(RectOf(*cell).screenRect(), {30, 0}, {c.preferredWidth, 50}, c.name);
        }
        // Removed at once, so the next case does not share the canvas with this row.
        DestroyImmediate(row);
    }
}

TEST_F(UiLayoutTest, TextMeasuresWrapsAndDrawsSdfGlyphs) {
    // Without a default font there is nothing to measure, so the test stops here.
    ASSERT_NE(Font::Default(), nullptr);
    GameObject* label = Element("label", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "Hello world";
    text->fontSize = 32;
    Layout();
    const float oneLine = text->preferredWidth();
    // Loose bounds, so that the check does not depend on the exact metrics of the font.
    EXPECT_GT(oneLine, 100.0f);
    EXPECT_LT(oneLine, 250.0f);
    const float lineHeight = text->preferredHeight();
    // 0.7 of the line holds \"Hello\" but not both words, so the break falls at the space.
    RectOf(*label).sizeDelta.x = oneLine * 0.7f;  // "world" moves to a second line
    Layout();
    EXPECT_GT(text->preferredHeight(), lineHeight * 1.8f);
    const TextLayoutResult layout = text->Layout();
    ASSERT_EQ(layout.glyphs.size(), 10u);  // no quad for the space
    EXPECT_EQ(layout.lineWidths.size(), 2u);
    std::vector<UiQuad> quads;
    text->Populate(quads);
    ASSERT_EQ(quads.size(), 10u);
    // Glyph quads ask for the distance-field shader and point at the font's own atlas texture.
    EXPECT_EQ(quads[0].shader, ShaderKind::SdfText);
    EXPECT_EQ(quads[0].texture, text->ResolvedFont()->atlas().get());
    // A new glyph is written in the atlas's own pixels and the atlas counts as changed; one
    // already there changes nothing.
    Font& font = *text->ResolvedFont();
    const std::uint64_t before = font.atlas()->version();
    // The letter must be new to the atlas for the version to rise; \"Hello world\" does not
    // contain it.
    const Glyph& glyph = font.GetGlyph(U'I');
    EXPECT_GT(font.atlas()->version(), before);
    const Bitmap& atlas = font.atlas()->bitmap();
    const int centreX = static_cast<int>((glyph.uvMin.x + glyph.uvMax.x) * 0.5f * static_cast<float>(atlas.width()));
    const int centreY = static_cast<int>((1.0f - (glyph.uvMin.y + glyph.uvMax.y) * 0.5f) * static_cast<float>(atlas.height()));
    EXPECT_GT(atlas.At(centreX, centreY).a, 0);
    const std::uint64_t after = font.atlas()->version();
    font.GetGlyph(U'I');
    EXPECT_EQ(font.atlas()->version(), after);
    // Quads 0 to 4 are \"Hello\", so index 5 is the w that begins the second line. The slack
    // allows for the different shapes of H and w.
    EXPECT_NEAR(quads[5].min.x, quads[0].min.x, 4.0f);  // both lines start at the left
    EXPECT_LT(quads[5].max.y, quads[0].min.y + 1.0f);   // second line below the first
    // Multi-byte text decodes and invalid bytes do not break the layout.
    text->text = "Caf\xC3\xA9 \xFF!";
    // The two bytes of é become one character, and the lone 0xFF, which is never valid in UTF-8,
    // becomes the replacement character.
    EXPECT_EQ(DecodeUtf8(text->text), std::u32string(U"Caf\u00E9 \uFFFD!"));
    EXPECT_GT(text->preferredWidth(), 0.0f);
}

// The sizes a text reports to layouts are those of its full layout, to the bit: one line and
// many, wrapped at a space or inside a word, trailing spaces, kerned pairs, a colour tag.
TEST_F(UiLayoutTest, ATextMeasuresAsItsLayoutIsLaidOut) {
    ASSERT_NE(Font::Default(), nullptr);
    GameObject* label = Element("label", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto* text = label->AddComponent<Text>();
    struct Case {
        const char* text;
        float fontSize;
        float lineSpacing;
        float width;  // the rectangle's, when wrapping
        HorizontalWrapMode wrap;
    };
    const Case cases[] = {
        {"Ann", 14.0f, 1.0f, 1000.0f, HorizontalWrapMode::Overflow},
        {"AVAWAT To Ye", 23.0f, 1.0f, 1000.0f, HorizontalWrapMode::Overflow},
        {"two\nlines  ", 14.0f, 1.3f, 1000.0f, HorizontalWrapMode::Overflow},
        {"", 14.0f, 1.0f, 1000.0f, HorizontalWrapMode::Overflow},
        {"wrapped at the spaces here", 20.0f, 1.0f, 90.0f, HorizontalWrapMode::Wrap},
        {"Unbreakablewordwiderthanitsbox  and more", 18.0f, 0.9f, 60.0f, HorizontalWrapMode::Wrap},
        {"\n\nCaf\xC3\xA9 <color=#FF0000>red</color> end ", 16.0f, 1.0f, 70.0f, HorizontalWrapMode::Wrap},
    };
    for (const Case& c : cases) {
        text->text = c.text;
        text->fontSize = c.fontSize;
        text->lineSpacing = c.lineSpacing;
        text->horizontalOverflow = c.wrap;
        RectOf(*label).sizeDelta.x = c.width;
        // Wrapping uses the width of the laid-out rectangle, so the layout has to run before the
        // sizes are read.
        Layout();
        Font& font = *text->ResolvedFont();
        // The direct layout calls take characters that are already decoded and freed of tags, as
        // the text component measures them.
        const std::u32string characters = ParseColorTags(DecodeUtf8(c.text)).text;
        // A width of -1 means no wrapping. The preferred width is that of the unwrapped text even
        // when the text wraps, while the height below depends on the lines actually shown.
        const TextLayoutResult unwrapped =
            LayoutText(font, characters, c.fontSize, c.lineSpacing, -1.0f, TextAnchor::UpperLeft, {0, 0}, false);
        EXPECT_EQ(text->preferredWidth(), unwrapped.width) << c.text;
        const float wrapWidth = c.wrap == HorizontalWrapMode::Wrap ? c.width : -1.0f;
        const TextLayoutResult shown =
            LayoutText(font, characters, c.fontSize, c.lineSpacing, wrapWidth, TextAnchor::UpperLeft, {0, 0}, false);
        EXPECT_EQ(text->preferredHeight(), shown.height) << c.text;
        // Axis 1 is the height; layout groups ask through this call, which must agree with
        // preferredHeight().
        EXPECT_EQ(text->GetLayoutSizes(1).preferred, shown.height) << c.text;
    }
}

// A colour tag colours the characters between it and its end and is not drawn; a tag that is
// not one of ours, or an end without a start, stays text.
TEST_F(UiLayoutTest, ColourTagsColourTheirCharactersAndAreNotDrawn) {
    ASSERT_NE(Font::Default(), nullptr);
    GameObject* label = Element("label", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 32;
    // Half transparent, so the tests below show what becomes of the text's own alpha inside a tag.
    text->color = {1.0f, 1.0f, 1.0f, 0.5f};
    // Sets the text, lays it out and returns its quads, one per drawn character.
    const auto drawn = [&](const std::string& shown) {
        text->text = shown;
        Layout();
        std::vector<UiQuad> quads;
        text->Populate(quads);
        return quads;
    };
    const std::vector<UiQuad> tagged = drawn("a<color=#FF0000>bc</color>d");
    ASSERT_EQ(tagged.size(), 4u);
    EXPECT_EQ(tagged[0].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    // The tag replaces the colour, but its alpha is multiplied by the text's: 1 × 0.5. After the
    // closing tag the text's own colour returns.
    EXPECT_EQ(tagged[1].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(tagged[2].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(tagged[3].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    // Read before the text is replaced, since the measurement belongs to the current text.
    const float taggedWidth = text->preferredWidth();
    text->text = "abcd";
    EXPECT_FLOAT_EQ(taggedWidth, text->preferredWidth()) << "the tags take no room";
    const glm::vec4 translucent = drawn("<color=#00FF0080>x</color>").front().color;
    EXPECT_EQ(glm::vec3(translucent), glm::vec3(0.0f, 1.0f, 0.0f));
    // Two more hex digits give the tag an alpha: 0x80 is 128 of 255, times the text's 0.5.
    EXPECT_FLOAT_EQ(translucent.a, 128.0f / 255.0f * 0.5f);
    // The counts are the full lengths of the strings, so every character is drawn. A colour of
    // four hex digits or a colour name does not make a tag: \"<color=#FF00>x\" is 13 + 1 = 14
    // glyphs.
    const struct {
        const char* shown;
        size_t glyphs;
    } literal[] = {{"<b>x</b>", 8}, {"x</color>", 9}, {"<color=#FF00>x", 14}, {"<color=red>x", 12}};
    for (const auto& c : literal) EXPECT_EQ(drawn(c.shown).size(), c.glyphs) << c.shown;
    text->richText = false;
    // 1 + 15 + 1 + 8 characters, both tags included.
    EXPECT_EQ(drawn("a<color=#FF0000>b</color>").size(), 25u) << "without rich text the tags are text";
}

// The drawn glyphs are kept between frames: each change of the text, its look or its rectangle
// must show as a text made afresh with the same settings shows it.
TEST_F(UiLayoutTest, DrawnTextFollowsEveryChangeOfItsTextLookAndRectangle) {
    ASSERT_NE(Font::Default(), nullptr);
    GameObject* label = Element("label", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "Hello world";
    text->fontSize = 32;
    // Flattens each quad into two vectors, its corners and its colour, so that whole drawings can
    // be compared with ==.
    const auto quadsOf = [](const Text& t) {
        std::vector<UiQuad> quads;
        t.Populate(quads);
        std::vector<glm::vec4> corners;
        for (const UiQuad& q : quads) {
            corners.emplace_back(q.min.x, q.min.y, q.max.x, q.max.y);
            corners.push_back(q.color);
        }
        return corners;
    };
    // Builds a second text with the same settings at the same place, reads its quads and removes
    // it at once. It has no earlier drawing to reuse, so it serves as the reference. A setting
    // changed in the list below has to be copied here too, or the comparison fails.
    const auto afresh = [&] {
        GameObject* copy =
            Element("copy", nullptr, {0.5f, 0.5f}, RectOf(*label).anchoredPosition, RectOf(*label).sizeDelta);
        copy->transform().SetLocalScale(label->transform().localScale());
        auto* other = copy->AddComponent<Text>();
        other->color = text->color;
        other->tint = text->tint;
        other->text = text->text;
        other->fontSize = text->fontSize;
        other->lineSpacing = text->lineSpacing;
        other->alignment = text->alignment;
        other->horizontalOverflow = text->horizontalOverflow;
        other->verticalOverflow = text->verticalOverflow;
        Layout();
        const auto corners = quadsOf(*other);
        DestroyImmediate(copy);
        return corners;
    };
    Layout();
    std::vector<glm::vec4> shown = quadsOf(*text);
    // The changes add up, and their order matters: each must show against the state left by those
    // before it. The narrow rectangle comes before line spacing and truncation, which need several
    // lines to have an effect.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { text->text = "Hello there world"; }},
        {"font size", [&] { text->fontSize = 24; }},
        {"rectangle", [&] { RectOf(*label).sizeDelta.x = 90; }},  // wraps
        {"line spacing", [&] { text->lineSpacing = 2.0f; }},
        {"alignment", [&] { text->alignment = TextAnchor::LowerRight; }},
        {"no truncation", [&] { text->verticalOverflow = VerticalWrapMode::Overflow; }},  // three lines
        {"no wrapping", [&] { text->horizontalOverflow = HorizontalWrapMode::Overflow; }},
        // The same glyphs elsewhere or in another colour.
        {"place", [&] { RectOf(*label).anchoredPosition += glm::vec2(12.0f, -7.0f); }},
        {"scale", [&] { label->transform().SetLocalScale({2.0f, 1.5f, 1.0f}); }},
        {"colour", [&] { text->color = {1.0f, 0.5f, 0.25f, 1.0f}; }},
        {"transparency", [&] { text->color.a = 0.5f; }},
        {"tint", [&] { text->tint = {0.5f, 1.0f, 1.0f, 1.0f}; }},
    };
    for (const auto& [name, change] : changes) {
        change();
        Layout();
        const std::vector<glm::vec4> now = quadsOf(*text);
        // The first check makes sure that the change is visible at all, as otherwise the second
        // would pass without proving anything; the second catches glyphs kept from before the
        // change.
        EXPECT_NE(now, shown) << name;
        EXPECT_EQ(now, afresh()) << name;
        shown = now;
    }
}

// The canvas keeps its subtree as a flat list between walks: every change of the hierarchy's
// shape must reach the next walk as if it walked the objects afresh.
TEST_F(UiLayoutTest, TheWalkFollowsReparentingActivationOrderAndDestroying) {
    Image* left = Panel("left", nullptr, {0.25f, 0.5f}, {0, 0}, {200, 200});
    Image* right = Panel("right", nullptr, {0.75f, 0.5f}, {0, 0}, {200, 200});
    Image* badge = Panel("badge", &left->transform(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    right->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The foremost graphic at a point, or null when nothing is hit.
    const auto topmost = [&](glm::vec2 point) -> Graphic* {
        std::vector<RaycastResult> hits;
        canvas->Raycast(point, hits);
        return hits.empty() ? nullptr : hits.front().graphic;
    };
    // Takes the alpha of the last vertex found inside the graphic's rectangle. Batches come in
    // drawing order, so where graphics overlap the one in front decides; -1 means that nothing was
    // drawn there.
    const auto alphaOf = [&](Graphic* graphic) {
        std::vector<QuadBatch> batches;
        canvas->BuildBatches(batches);
        float alpha = -1.0f;
        for (const QuadBatch& batch : batches)
            for (const QuadVertex& v : batch.vertices)
                if (RectOf(graphic->gameObject()).screenRect().Contains(v.position)) alpha = v.color.a;
        return alpha;
    };
    Layout();
    ExpectRect(RectOf(badge->gameObject()).screenRect(), {175, 275}, {50, 50}, "badge in the left panel");
    EXPECT_EQ(topmost({200, 300}), badge);

    // With false the local placement is kept, so the badge moves along to the centre of its new
    // parent: 600 - 25 = 575.
    badge->transform().SetParent(&right->transform(), false);
    Layout();
    ExpectRect(RectOf(badge->gameObject()).screenRect(), {575, 275}, {50, 50}, "badge moved to the right panel");
    EXPECT_EQ(topmost({200, 300}), left);
    EXPECT_EQ(topmost({600, 300}), badge);
    // The badge has no group of its own; the 0.5 comes from the parent it was moved to.
    EXPECT_FLOAT_EQ(alphaOf(badge), 0.5f) << "under the right panel's group";

    right->gameObject().SetActive(false);
    Layout();
    // Deactivating the right panel takes the badge below it out as well, which leaves the left
    // panel.
    EXPECT_EQ(canvas->graphicCount(), 1u);
    right->gameObject().SetActive(true);
    Layout();
    EXPECT_EQ(canvas->graphicCount(), 3u);

    // Overlapping siblings: the later one is on top, until the order changes.
    Image* cover = Panel("cover", nullptr, {0.25f, 0.5f}, {0, 0}, {100, 100});
    Layout();
    EXPECT_EQ(topmost({200, 300}), cover);
    // The first sibling is drawn first and so lies beneath the left panel.
    cover->transform().SetAsFirstSibling();
    Layout();
    EXPECT_EQ(topmost({200, 300}), left);

    // A component added to a node and one destroyed on it.
    auto* group = left->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.25f;
    Layout();
    // The cover still overlaps the left panel but is drawn before it, so the alpha found is the
    // panel's.
    EXPECT_FLOAT_EQ(alphaOf(left), 0.25f);
    // Destroys only the component; the panel stays and must lose the group's alpha.
    DestroyImmediate(group);
    Layout();
    EXPECT_FLOAT_EQ(alphaOf(left), 1.0f);
    DestroyImmediate(cover);
    Layout();
    // The left panel, the right panel and the badge.
    EXPECT_EQ(canvas->graphicCount(), 3u);

    // A subtree destroyed at the end of a frame leaves the walk with it.
    Destroy(&right->gameObject());
    // Destroy() takes effect at the end of a frame, so a step has to run before the walk can be
    // expected to change.
    engine.Step(1.0f / 60.0f);
    Layout();
    EXPECT_EQ(canvas->graphicCount(), 1u);
    EXPECT_EQ(topmost({600, 300}), nullptr);

    // Moved under another root, the canvas follows the changes below its new root.
    GameObject* holder = GameObject::Create("holder");
    canvas->transform().SetParent(&holder->transform(), false);
    // Created after the move, to show that additions still reach the canvas when it is no longer a
    // root itself. With the left panel that makes two graphics.
    Image* late = Panel("late", nullptr, {0.75f, 0.5f}, {0, 0}, {100, 100});
    Layout();
    EXPECT_EQ(canvas->graphicCount(), 2u);
    EXPECT_EQ(topmost({600, 300}), late);
}

}  // namespace
}  // namespace brenmoor::engine
