#pragma once
// A 2D texture: RGBA8 pixels kept on the CPU, uploaded by each backend when
// first used and again after the version changes. Shared by materials and
// sprites through std::shared_ptr.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTypes.h"

namespace brenmoor::engine {

class Texture {
public:
    Texture() = default;
    explicit Texture(Bitmap pixels, TextureFilter filter = TextureFilter::Linear);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter filter);
    std::string name;

    /// The CPU copy (for a render texture: what the last pass drew, after a read-back).
    const Bitmap& bitmap() const { return bitmap_; }
    /// Replaces the pixels; backends upload them again.
    void SetPixels(Bitmap pixels);
    /// Increases whenever the pixels or the filter change.
    std::uint64_t version() const { return version_; }
    /// Unique per texture over the process; backends key their caches on it.
    std::uint64_t id() const { return id_; }
    virtual bool isRenderTexture() const { return false; }

    static std::shared_ptr<Texture> FromBitmap(Bitmap pixels, TextureFilter filter = TextureFilter::Linear);
    /// One opaque white pixel, used where a material has no texture.
    static const std::shared_ptr<Texture>& White();

protected:
    void ResizeEmpty(int width, int height);
    Bitmap bitmap_;

private:
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    std::uint64_t version_ = 1;
    std::uint64_t id_ = NextId();
    static std::uint64_t NextId();
};

/// A texture that cameras draw into; it can then be sampled like any texture.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool depth = true);
    bool hasDepth() const { return hasDepth_; }
    bool isRenderTexture() const override { return true; }
    /// Backends store the drawn pixels here after drawing (headless always,
    /// OpenGL on ReadPixels).
    void StoreDrawn(Bitmap pixels) { bitmap_ = std::move(pixels); }

private:
    bool hasDepth_;
};

}  // namespace brenmoor::engine
