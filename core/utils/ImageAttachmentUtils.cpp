#include "core/utils/ImageAttachmentUtils.h"

#include <filesystem>
#include <stdexcept>

#include "engine/platform/PlatformRuntime.h"
#include "engine/render/Texture.h"

namespace brenmoor {

std::string ImageAttachmentUtils::CreateTempImage(const engine::Texture& attachment) {
    return CreateTempImage(attachment, attachment.name);
}

std::string ImageAttachmentUtils::CreateTempImage(const engine::Texture& attachment, const std::string& name) {
    // The name is one file name in the cache folder, never a path of its own.
    std::string fileName = name;
    for (char& c : fileName)
        if (c == '/' || c == '\\') c = '_';
    if (fileName.empty() || fileName == "." || fileName == "..") fileName = "attachment";
    const std::filesystem::path path =
        std::filesystem::path(engine::PlatformRuntime::Get().device.temporaryCachePath) / (fileName + ".png");
    std::shared_ptr<engine::Texture> copy = CreateImage(attachment);
    std::string error;
    const bool written = copy->bitmap().SavePng(path, &error);
    DestroyAttachment(copy);
    if (!written) throw std::runtime_error("the image could not be written to " + path.string() + ": " + error);
    return path.string();
}

std::shared_ptr<engine::Texture> ImageAttachmentUtils::CreateImage(const engine::Texture& attachment) {
    engine::Bitmap pixels = attachment.bitmap();
    if (pixels.width() != attachment.width() || pixels.height() != attachment.height())
        pixels = engine::Bitmap(attachment.width(), attachment.height());
    std::vector<std::uint8_t>& bytes = pixels.pixels();
    for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    return engine::Texture::FromBitmap(std::move(pixels));
}

}  // namespace brenmoor
