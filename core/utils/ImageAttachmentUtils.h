#pragma once
// A texture written as a PNG file in the temporary cache folder, for sharing as an attachment.
#include <memory>
#include <string>

namespace brenmoor::engine {
class Texture;
}

namespace brenmoor {

class ImageAttachmentUtils {
public:
    // With the texture's own name.
    static std::string CreateTempImage(const engine::Texture& attachment);
    // Writes an opaque copy of the texture to "<temporary cache folder>/<name>.png" and returns
    // the path. A failed write is passed on (std::runtime_error).
    static std::string CreateTempImage(const engine::Texture& attachment, const std::string& name);
    // A new texture of the same size with the attachment's pixels, alpha dropped (opaque).
    static std::shared_ptr<engine::Texture> CreateImage(const engine::Texture& attachment);
    static void DestroyAttachment(std::shared_ptr<engine::Texture>& attachment) { attachment.reset(); }
};

}  // namespace brenmoor
