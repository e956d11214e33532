#include "core/utils/ImageExtensions.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/utils/RawImage.h"
#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace brenmoor {

namespace {
// Pictures decoded and still shown somewhere, by address: fifty snakes' badges show the same
// flag, and decoding it again for each costs a frame. An entry serves only while its texture
// lives and only for the same bytes (an address may come to hold a new picture). A picture
// kept ahead of its showing stays decoded for the process: every match keeps the same few
// small flags, and the next one then decodes none of them.
struct DecodedPictures {
    struct Entry {
        std::string bytes;
        std::weak_ptr<engine::Texture> texture;
        std::shared_ptr<engine::Texture> kept;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> byAddress;
};

DecodedPictures& Decoded() {
    static DecodedPictures pictures;
    return pictures;
}

std::shared_ptr<engine::Texture> Decode(const engine::Asset& asset) {
    // A picture its read decoded already needs only its texture made here: its pixels move into
    // the texture, unless a copy of the asset made before still shares them.
    if (std::shared_ptr<engine::Bitmap> decoded = asset.TakePicture()) {
        auto texture = engine::Texture::FromBitmap(decoded.use_count() == 1 ? std::move(*decoded) : *decoded);
        texture->name = asset.address;
        return texture;
    }
    std::string error;
    auto bytes = asset.bytes();
    std::optional<engine::Bitmap> bitmap = engine::Bitmap::DecodeImage(bytes.data(), bytes.size(), &error);
    if (!bitmap) {
        engine::Log::Error("[ImageExtensions.DecodeTexture] \"" + asset.address + "\" is not a picture: " + error);
        return nullptr;
    }
    auto texture = engine::Texture::FromBitmap(std::move(*bitmap));
    texture->name = asset.address;
    return texture;
}

std::shared_ptr<engine::Texture> DecodeShared(const engine::Asset& asset, bool keep) {
    DecodedPictures& decoded = Decoded();
    {
        const std::lock_guard lock(decoded.mutex);
        if (auto found = decoded.byAddress.find(asset.address); found != decoded.byAddress.end()) {
            if (std::shared_ptr<engine::Texture> texture = found->second.texture.lock();
                texture != nullptr && found->second.bytes == asset.data) {
                if (keep) found->second.kept = texture;
                return texture;
            }
        }
    }
    std::shared_ptr<engine::Texture> texture = Decode(asset);
    if (texture != nullptr) {
        const std::lock_guard lock(decoded.mutex);
        // The entries of pictures no longer shown go as new ones come.
        if (decoded.byAddress.size() >= 256)
            std::erase_if(decoded.byAddress, [](const auto& entry) { return entry.second.texture.expired(); });
        decoded.byAddress[asset.address] = {asset.data, texture, keep ? texture : nullptr};
    }
    return texture;
}
}  // namespace

std::shared_ptr<engine::Texture> ImageExtensions::DecodeTexture(const engine::Asset& asset) {
    return DecodeShared(asset, false);
}

ImageExtensions::KeptPicture ImageExtensions::KeepPicture(std::string_view address) {
    KeptPicture kept;
    kept.load = engine::AssetStore::Get().LoadAsync(address);
    kept.load.WaitForCompletion();
    if (const engine::Asset* asset = kept.load.Result()) kept.texture = DecodeShared(*asset, true);
    return kept;
}

ImageExtensions::KeptPicture ImageExtensions::KeepPictureWhenRead(std::string_view address) {
    KeptPicture kept;
    kept.load = engine::AssetStore::Get().LoadAsync(address);
    kept.load.OnCompleted([](engine::AsyncOperation& operation) {
        if (const engine::Asset* asset = static_cast<engine::AssetOperation&>(operation).Result())
            DecodeShared(*asset, true);
    });
    return kept;
}

ImageExtensions::KeptPictures ImageExtensions::KeepPicturesFromNextFrame(std::vector<std::string> addresses) {
    KeptPictures kept;
    if (addresses.empty()) return kept;
    kept.pictures = std::make_shared<std::vector<KeptPicture>>();
    kept.due = engine::AssetStore::Get().Defer("KeptPictures");
    kept.due.OnCompleted([pictures = std::weak_ptr(kept.pictures),
                          addresses = std::move(addresses)](engine::AsyncOperation&) {
        const std::shared_ptr<std::vector<KeptPicture>> list = pictures.lock();
        if (list == nullptr) return;
        list->reserve(addresses.size());
        for (const std::string& address : addresses) list->push_back(KeepPictureWhenRead(address));
    });
    return kept;
}

namespace {
const engine::Asset* LoadedAsset(const AsyncOperationAction* action) {
    return action != nullptr ? action->handle().Asset() : nullptr;
}

// One image-load component of type B per object: the others go at once, releasing their handles.
template <typename B>
void RemoveEarlier(engine::GameObject& object) {
    for (B* earlier : object.GetComponents<B>()) engine::DestroyImmediate(earlier);
}
}  // namespace

AsyncOperationAction& AsyncOperationActionImageBehaviour::Initialize(engine::Image* image,
                                                                     AsyncOperationHandle handle) {
    image_ = engine::WeakRef<engine::Image>(image);
    return AsyncOperationActionBehaviour::Initialize(std::move(handle));
}

void AsyncOperationActionImageBehaviour::OnOperationCompleted() {
    engine::Image* target = image_.Get();
    const engine::Asset* asset = LoadedAsset(action());
    if (target == nullptr || asset == nullptr) return;
    if (auto texture = ImageExtensions::DecodeTexture(*asset))
        target->sprite = engine::Sprite::FromTexture(std::move(texture));
}

AsyncOperationAction& AsyncOperationActionRawImageBehaviour::Initialize(RawImage* image, AsyncOperationHandle handle) {
    image_ = engine::WeakRef<RawImage>(image);
    return AsyncOperationActionBehaviour::Initialize(std::move(handle));
}

void AsyncOperationActionRawImageBehaviour::OnOperationCompleted() {
    RawImage* target = image_.Get();
    const engine::Asset* asset = LoadedAsset(action());
    if (target == nullptr || asset == nullptr) return;
    if (auto texture = ImageExtensions::DecodeTexture(*asset)) target->texture = std::move(texture);
}

void ImageExtensions::LoadSprite(engine::Image* image, AssetReference& reference) {
    engine::AssetHandle handle = AssetReferenceExtensions::GetValidOperationHandle(reference);
    handle.WaitForCompletion();
    AttachAsyncAction(image, AsyncOperationHandle(std::move(handle)));
}

AsyncOperationAction* ImageExtensions::LoadSpriteAsync(engine::Image* image, AssetReference& assetReference) {
    return AttachAsyncAction(image,
                             AsyncOperationHandle(AssetReferenceExtensions::GetValidOperationHandle(assetReference)));
}

AsyncOperationAction* ImageExtensions::AttachAsyncAction(engine::Image* image, AsyncOperationHandle operation) {
    if (image == nullptr || !operation.IsValid()) {
        operation.Release();
        return nullptr;
    }
    RemoveEarlier<AsyncOperationActionImageBehaviour>(image->gameObject());
    auto* behaviour = image->gameObject().AddComponent<AsyncOperationActionImageBehaviour>();
    return &behaviour->Initialize(image, std::move(operation));
}

void ImageExtensions::LoadImage(RawImage* rawImage, AssetReference& assetReference) {
    engine::AssetHandle handle = AssetReferenceExtensions::GetValidOperationHandle(assetReference);
    handle.WaitForCompletion();
    AttachAsyncAction(rawImage, AsyncOperationHandle(std::move(handle)));
}

AsyncOperationAction* ImageExtensions::LoadImageAsync(RawImage* rawImage, AssetReference& assetReference) {
    return AttachAsyncAction(rawImage,
                             AsyncOperationHandle(AssetReferenceExtensions::GetValidOperationHandle(assetReference)));
}

AsyncOperationAction* ImageExtensions::AttachAsyncAction(RawImage* rawImage, AsyncOperationHandle operationHandle) {
    if (rawImage == nullptr || !operationHandle.IsValid()) {
        operationHandle.Release();
        return nullptr;
    }
    RemoveEarlier<AsyncOperationActionRawImageBehaviour>(rawImage->gameObject());
    auto* behaviour = rawImage->gameObject().AddComponent<AsyncOperationActionRawImageBehaviour>();
    return &behaviour->Initialize(rawImage, std::move(operationHandle));
}

}  // namespace brenmoor
