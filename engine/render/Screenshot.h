#pragma once
// Writes what a renderer last drew to a PNG file.

#include <filesystem>
#include <string>

namespace brenmoor::engine {

class IRenderer;

class Screenshot {
public:
    /// False with `error` set when the picture cannot be read or written.
    static bool Capture(IRenderer& renderer, const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace brenmoor::engine
