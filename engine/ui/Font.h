#pragma once
// A TrueType font with a signed-distance-field glyph atlas: glyphs are
// rendered on first use at one base size into a shared RGBA texture (the
// distance in alpha, 0.5 on the outline), so text of any size draws from the
// same atlas with the SdfText shader.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Utf8.h"

namespace brenmoor::engine {

struct Glyph {
    float advance = 0.0f;    // at the base size, in pixels
    glm::vec2 offset{0.0f};  // from the pen on the baseline to the quad's bottom left, y up
    glm::vec2 size{0.0f};    // quad size at the base size
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Null (with `error`) when the bytes are not a font.
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                            std::string* error = nullptr);
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, std::string* error = nullptr);
    /// The font the game ships (assets/Fonts/DejaVuSans.ttf); null when it cannot be read.
    static const std::shared_ptr<Font>& Default();

    const std::string& name() const { return name_; }
    static constexpr float kBaseSize = 32.0f;
    /// Ascent, descent (negative) and line gap at the base size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    /// The glyph of a code point (the missing-glyph box for code points the font lacks).
    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const;
    /// The atlas with every glyph asked for so far.
    const std::shared_ptr<Texture>& atlas();

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> texture_;
    bool dirty_ = false;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

}  // namespace brenmoor::engine
