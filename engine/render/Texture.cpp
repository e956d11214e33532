/*
 * Holds texture pixels on the CPU and raises the version when the pixels, size or filter are
 * changed here, which tells a backend its upload is stale.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace brenmoor::engine {

std::uint64_t Texture::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// bitmap_ is declared before width_ and height_, so it is filled first and the sizes come from it,
// not from the moved-from argument.
Texture::Texture(Bitmap pixels, TextureFilter filter)
    : bitmap_(std::move(pixels)), width_(bitmap_.width()), height_(bitmap_.height()), filter_(filter) {}

void Texture::SetFilter(TextureFilter filter) {
    // Setting the same filter again keeps the version, sparing a needless upload.
    if (filter == filter_) return;
    filter_ = filter;
    ++version_;
}

void Texture::SetPixels(Bitmap pixels) {
    bitmap_ = std::move(pixels);
    width_ = bitmap_.width();
    height_ = bitmap_.height();
    ++version_;
}

void Texture::ResizeEmpty(int width, int height) {
    width_ = width;
    height_ = height;
    bitmap_ = Bitmap(width, height);
    ++version_;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap pixels, TextureFilter filter) {
    return std::make_shared<Texture>(std::move(pixels), filter);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto texture = FromBitmap(Bitmap(1, 1, glm::vec4(1.0f)), TextureFilter::Nearest);
        texture->name = "white";
        return texture;
    }();
    return white;
}

// Sizes below 1 become 1, so 0 by -5 gives a 1 by 1 texture.
RenderTexture::RenderTexture(int width, int height, bool depth) : hasDepth_(depth) {
    ResizeEmpty(width > 0 ? width : 1, height > 0 ? height : 1);
    SetFilter(TextureFilter::Linear);
}

}  // namespace brenmoor::engine
