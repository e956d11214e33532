/*
 * Keeps a picture as tightly packed rows of pixels, four bytes each in the order red, green, blue,
 * alpha, and moves it to and from image files. Incoming bytes meet in DecodeImage, which walks the
 * PNG chunks before any decoder sees them, then picks the JPEG or the PNG decoder; both results
 * enter a Bitmap through Adopt. Outgoing pictures are encoded into memory first, then written to
 * disk or handed back. Failures come back as an empty optional, false or an empty vector; where an
 * error pointer is taken, it may be null.
 */
#include "engine/render/Bitmap.h"

#include "engine/render/JpegDecoder.h"
#include "engine/render/PngEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

// The decoder and encoder are third-party code: their own warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
// Pictures are PNG (assets, screenshots) or JPEG (downloaded profile pictures): this
// decoder reads only the PNGs, JPEGs go to libjpeg-turbo.
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace brenmoor::engine {

namespace {
// Clamping comes before the scaling, so the cast only sees 0 to 255. Rounding is to the nearest
// step: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

enum class PngChunks { Fit, FitWithEmptyData, RunPastTheEnd };

// Big-endian: the bytes 0, 0, 1, 2 give 258. Each byte is widened before its shift so that a high
// first byte cannot land in the sign bit of an int.
std::uint32_t ChunkLength(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}
// The type follows the four length bytes, so the caller must have at least eight readable bytes at
// this position.
bool IsChunk(const std::uint8_t* at, const char* type) {
    return std::equal(at + 4, at + 8, reinterpret_cast<const std::uint8_t*>(type));
}
bool IsPng(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::equal(signature, signature + 8, data);
}

// The decoder trusts a PNG chunk's declared length when it reserves memory for it: every
// chunk must fit inside the bytes given, up to the end chunk. It also copies an image-data
// chunk of no bytes into a buffer it has not made yet (a null pointer), so those are told.
PngChunks CheckPngChunks(const std::uint8_t* data, std::size_t size) {
    // Data without the PNG signature passes as Fit, which lets a JPEG go on to its own decoder.
    if (!IsPng(data, size)) return PngChunks::Fit;
    bool emptyData = false;
    std::size_t offset = 8;
    // Twelve bytes is the smallest chunk: length, type and checksum, four each. The offset never
    // passes size, so the unsigned subtraction cannot wrap.
    while (size - offset >= 12) {
        const std::size_t length = ChunkLength(data + offset);
        // With 40 bytes in all and the offset at 8, 32 remain, so the largest length accepted is
        // 20.
        if (length > size - offset - 12) return PngChunks::RunPastTheEnd;
        if (IsChunk(data + offset, "IEND")) return emptyData ? PngChunks::FitWithEmptyData : PngChunks::Fit;
        if (length == 0 && IsChunk(data + offset, "IDAT")) emptyData = true;
        offset += 12 + length;
    }
    // Also the answer for a file cut off between chunks: the bytes ran out before an end chunk was
    // met.
    return PngChunks::RunPastTheEnd;
}

// The same PNG without its empty image-data chunks: the image data is the chunks' bytes in
// order, so leaving out those with none changes nothing of the picture.
std::vector<std::uint8_t> WithoutEmptyDataChunks(const std::uint8_t* data, std::size_t size) {
    // Only for data that CheckPngChunks has found to fit: the signature and the lengths are used
    // here without another check.
    std::vector<std::uint8_t> kept(data, data + 8);
    kept.reserve(size);
    std::size_t offset = 8;
    while (size - offset >= 12) {
        const std::size_t chunk = 12 + ChunkLength(data + offset);
        if (!(chunk == 12 && IsChunk(data + offset, "IDAT")))
            kept.insert(kept.end(), data + offset, data + offset + chunk);
        // The end chunk has been copied by now; bytes behind it are dropped.
        if (IsChunk(data + offset, "IEND")) break;
        offset += chunk;
    }
    return kept;
}

// 16,777,216 pixels, for example 4096 by 4096, which is 64 MiB at four bytes each. A picture of
// exactly this size is still accepted.
constexpr long long kMaxPixels = 1LL << 24;
}  // namespace

glm::u8vec4 Bitmap::ToBytes(glm::vec4 c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Negative sizes become zero. The buffer is sized from the clamped members, so the class must
// declare width_ and height_ before pixels_.
Bitmap::Bitmap(int width, int height, glm::vec4 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u) {
    // The pixels start transparent black: only another colour is written over them.
    if (ToBytes(fill) != glm::u8vec4(0)) Fill(fill);
}

// Takes over the buffer without checking it: the caller must supply width * height * 4 bytes,
// because At, Set and Compare index by the dimensions alone.
Bitmap Bitmap::Adopt(int width, int height, std::vector<std::uint8_t> pixels) {
    Bitmap bitmap;
    bitmap.width_ = width;
    bitmap.height_ = height;
    bitmap.pixels_ = std::move(pixels);
    return bitmap;
}

glm::u8vec4 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, pixel (3, 2) is number 23 and starts at byte 92.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

// Writes outside the picture are ignored, so a shape may hang over an edge without being clipped
// first.
void Bitmap::Set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Bitmap::Fill(glm::vec4 color) {
    const glm::u8vec4 c = ToBytes(color);
    const std::uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    // Whole pixels only, as ever; the pattern is doubled with each copy rather than written a
    // byte at a time (an atlas is a million pixels).
    const std::size_t total = pixels_.size() / 4u * 4u;
    // The copy of the first pixel below needs room for at least one.
    if (total == 0) return;
    std::uint8_t* bytes = pixels_.data();
    if (c.r == c.g && c.g == c.b && c.b == c.a) {
        std::memset(bytes, c.r, total);
        return;
    }
    std::memcpy(bytes, pixel, 4);
    // For five pixels the filled length goes 4, 8, 16, 20: the last step is cut to the 4 bytes
    // left. A step is never longer than what is already filled, so source and target do not
    // overlap.
    for (std::size_t filled = 4; filled < total;) {
        const std::size_t step = std::min(filled, total - filled);
        std::memcpy(bytes + filled, bytes, step);
        filled += step;
    }
}

// Swaps rows in pairs from the outside in. With five rows, 0 trades with 4 and 1 with 3, while the
// middle row stays.
void Bitmap::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
}

bool Bitmap::SavePng(const std::filesystem::path& path, std::string* error) const {
    if (empty()) {
        SetError(error, "empty picture");
        return false;
    }
    // Encoding finishes before the file is opened, since opening truncates it: a failed encoding
    // leaves an existing file as it was.
    std::vector<std::uint8_t> encoded;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // vector through context. It appends, as output may arrive in several pieces.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(sink, &encoded, width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        SetError(error, "PNG encoding failed");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        SetError(error, "cannot open " + path.string() + " for writing");
        return false;
    }
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    if (!file) {
        SetError(error, "cannot write " + path.string());
        return false;
    }
    return true;
}

std::optional<Bitmap> Bitmap::DecodeImage(const std::uint8_t* data, std::size_t size, std::string* error) {
    // The upper limit is the largest int, because the PNG decoder takes its length as an int.
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(0x7fffffff)) {
        SetError(error, "no image data");
        return std::nullopt;
    }
    switch (CheckPngChunks(data, size)) {
        case PngChunks::Fit: break;
        case PngChunks::FitWithEmptyData: {
            const std::vector<std::uint8_t> kept = WithoutEmptyDataChunks(data, size);
            // Goes one level deep only: the copy has no empty image-data chunk left, so its check
            // returns Fit.
            return DecodeImage(kept.data(), kept.size(), error);
        }
        case PngChunks::RunPastTheEnd:
            SetError(error, "damaged PNG: a chunk runs past the end of the data");
            return std::nullopt;
    }
    if (detail::LooksLikeJpeg(data, size)) {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string why;
        if (!detail::DecodeJpeg(data, size, kMaxPixels, rgba, width, height, why)) {
            SetError(error, std::move(why));
            return std::nullopt;
        }
        return Adopt(width, height, std::move(rgba));
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // Refuse pictures whose pixel buffer would not fit comfortably in memory.
    if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) == 0) {
        SetError(error, stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unknown image format");
        return std::nullopt;
    }
    // Multiplied in 64 bits: 70000 by 70000 would overflow an int and could slip under the limit.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) {
        SetError(error, "image too large");
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used further.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        SetError(error, stbi_failure_reason() != nullptr ? stbi_failure_reason() : "cannot decode image");
        return std::nullopt;
    }
    // Taken as decoded: no cleared buffer to copy over.
    Bitmap bitmap = Adopt(w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4u));
    stbi_image_free(pixels);
    return bitmap;
}

// The content decides the format, not the name, so a JPEG file loads too. An empty file ends as
// "no image data".
std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetError(error, "cannot open " + path.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes.data(), bytes.size(), error);
}

Bitmap::Difference Bitmap::Compare(const Bitmap& a, const Bitmap& b, int tolerance) {
    Difference d;
    d.sameSize = a.width_ == b.width_ && a.height_ == b.height_;
    // For different sizes the remaining fields keep their initial values, so callers should look
    // at sameSize first.
    if (!d.sameSize) return d;
    d.pixelCount = static_cast<std::size_t>(a.width_) * a.height_;
    for (std::size_t i = 0; i < d.pixelCount; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(int(a.pixels_[i * 4 + c]) - int(b.pixels_[i * 4 + c])));
        }
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        // A pixel counts once, by its worst channel, and only above the tolerance. With a
        // tolerance of 2, channel differences of 0, 3, 1, 0 count as one pixel; a worst difference
        // of 2 does not count.
        if (worst > tolerance) ++d.pixelsOver;
    }
    return d;
}

// An empty result means either an empty picture or a failed encoding.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap, bool alpha) {
    std::vector<std::uint8_t> encoded;
    if (bitmap.empty()) return encoded;
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    const std::vector<std::uint8_t>& pixels = bitmap.pixels();
    const std::uint8_t* source = pixels.data();
    // Declared outside the branch because source may point into it until the encoder has finished.
    std::vector<std::uint8_t> rgb;
    if (!alpha) {
        rgb.reserve(pixels.size() / 4 * 3);
        // Alpha is dropped, not blended: a fully transparent pixel keeps its stored colour and
        // becomes opaque.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) rgb.insert(rgb.end(), &pixels[i], &pixels[i] + 3);
        source = rgb.data();
    }
    const int channels = alpha ? 4 : 3;
    if (stbi_write_png_to_func(sink, &encoded, bitmap.width(), bitmap.height(), channels, source,
                               bitmap.width() * channels) == 0)
        encoded.clear();
    return encoded;
}

}  // namespace brenmoor::engine
