#pragma once
// An RGBA8 picture in memory, rows from the top. Reads and writes PNG files;
// compares two pictures with a per-channel tolerance.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace brenmoor::engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, glm::vec4 fill = {0.0f, 0.0f, 0.0f, 0.0f});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// width × height × 4 bytes, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    /// Pixel (x, y) with y = 0 the top row; out of range reads transparent black.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);
    void Fill(glm::vec4 color);
    /// Rows reversed (for backends that read bottom-up).
    void FlipVertically();

    /// Writes a PNG; false with `error` set on failure.
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;
    /// Reads any PNG (converted to RGBA8); nothing when it cannot be read.
    static std::optional<Bitmap> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
    /// Decodes an in-memory PNG (or another format the decoder knows).
    static std::optional<Bitmap> DecodeImage(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);

    struct Difference {
        bool sameSize = false;
        int maxChannelDelta = 0;     // largest |a − b| over every channel
        std::size_t pixelsOver = 0;  // pixels with some channel above the tolerance
        std::size_t pixelCount = 0;
    };
    static Difference Compare(const Bitmap& a, const Bitmap& b, int tolerance);

    static glm::u8vec4 ToBytes(glm::vec4 color);

private:
    // A picture of pixels already written (width × height × 4 bytes), taken as they are.
    static Bitmap Adopt(int width, int height, std::vector<std::uint8_t> pixels);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace brenmoor::engine
