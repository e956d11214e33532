#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include <stb_truetype.h>

#include "engine/Engine.h"

namespace brenmoor::engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 4;
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;

// The atlas's texture, whose own pixels the glyphs are written in: a copy of the whole atlas
// (4 MB) for each batch of new glyphs would cost more than the glyphs.
class AtlasTexture final : public Texture {
public:
    using Texture::Texture;
    Bitmap& pixels() { return bitmap_; }
    // Moved out and back (no copy), so that the backends upload the new pixels.
    void PixelsChanged() { SetPixels(std::move(bitmap_)); }
};

AtlasTexture& Atlas(const std::shared_ptr<Texture>& texture) { return static_cast<AtlasTexture&>(*texture); }
}  // namespace

struct Font::Impl {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;
    // Pairs already asked for: the font's tables are searched for each pair, and texts are
    // laid out again every frame they change. Main thread only, as the atlas is.
    std::unordered_map<std::uint64_t, float> kerning;
};

Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> bytes, std::string name, std::string* error) {
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    font->impl_->bytes = std::move(bytes);
    Impl& impl = *font->impl_;
    const int offset = impl.bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl.bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.bytes.data(), offset)) {
        if (error != nullptr) *error = "not a TrueType font";
        return nullptr;
    }
    impl.scale = stbtt_ScaleForPixelHeight(&impl.info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * impl.scale;
    font->descent_ = static_cast<float>(descent) * impl.scale;
    font->lineGap_ = static_cast<float>(gap) * impl.scale;
    font->name_ = std::move(name);
    // The pixels live in the texture alone.
    font->texture_ = std::make_shared<AtlasTexture>(Bitmap(kAtlasSize, kAtlasSize, {1.0f, 1.0f, 1.0f, 0.0f}),
                                                    TextureFilter::Linear);
    font->texture_->name = font->name_ + " atlas";
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot open the font file";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(bytes), path.stem().string(), error);
}

const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> font = Load(DefaultAssetsRoot() / "Fonts" / "DejaVuSans.ttf");
    return font;
}

const Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Impl& impl = *impl_;
    const int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(codepoint));
    Glyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * impl.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl.info, impl.scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf != nullptr && w > 0 && h > 0 && w < kAtlasSize && h < kAtlasSize) {
        Bitmap& pixels = Atlas(texture_).pixels();
        if (penX_ + w + 1 > kAtlasSize) {
            penX_ = 0;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 > kAtlasSize) {
            // The atlas is full: start again; glyphs already placed keep their pixels until overwritten.
            glyphs_.clear();
            penX_ = penY_ = rowHeight_ = 0;
            pixels.Fill({1.0f, 1.0f, 1.0f, 0.0f});
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels.Set(penX_ + x, penY_ + y, {255, 255, 255, sdf[y * w + x]});
        }
        // Atlas rows run from the top; v = 0 is the bottom row.
        glyph.uvMin = {static_cast<float>(penX_) / kAtlasSize, 1.0f - static_cast<float>(penY_ + h) / kAtlasSize};
        glyph.uvMax = {static_cast<float>(penX_ + w) / kAtlasSize, 1.0f - static_cast<float>(penY_) / kAtlasSize};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + h)};
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
        dirty_ = true;
    }
    if (sdf != nullptr) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const std::uint64_t pair = (static_cast<std::uint64_t>(left) << 32) | static_cast<std::uint64_t>(right);
    auto [it, added] = impl_->kerning.try_emplace(pair, 0.0f);
    if (added) {
        it->second = static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                                      static_cast<int>(right))) *
                     impl_->scale;
    }
    return it->second;
}

const std::shared_ptr<Texture>& Font::atlas() {
    if (dirty_) {
        Atlas(texture_).PixelsChanged();
        dirty_ = false;
    }
    return texture_;
}

}  // namespace brenmoor::engine
