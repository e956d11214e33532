#pragma once
// Sprites and textures loaded by address into interface images, with the load
// handle tied to the image's scene object: it is released when the object is
// destroyed or when a later load replaces it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/AssetReference.h"
#include "core/utils/AsyncOperationAction.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Image;
class Texture;
struct Asset;
}  // namespace engine
class RawImage;

// Sets the image's sprite when its load completes.
class AsyncOperationActionImageBehaviour : public AsyncOperationActionBehaviour {
public:
    AsyncOperationAction& Initialize(engine::Image* image, AsyncOperationHandle handle);
    engine::Image* image() const { return image_.Get(); }

protected:
    void OnOperationCompleted() override;

private:
    engine::WeakRef<engine::Image> image_;
};

// Sets the raw image's texture when its load completes.
class AsyncOperationActionRawImageBehaviour : public AsyncOperationActionBehaviour {
public:
    AsyncOperationAction& Initialize(RawImage* image, AsyncOperationHandle handle);
    RawImage* image() const { return image_.Get(); }

protected:
    void OnOperationCompleted() override;

private:
    engine::WeakRef<RawImage> image_;
};

class ImageExtensions {
public:
    // The reference's load, waited for, then attached to the image.
    static void LoadSprite(engine::Image* image, AssetReference& reference);
    // The same without waiting; the attached action (its handle()), or null when nothing was attached.
    static AsyncOperationAction* LoadSpriteAsync(engine::Image* image, AssetReference& assetReference);
    // When the image exists and the handle is valid: replaces any earlier image
    // load on the object (releasing its handle) with one for this handle.
    static AsyncOperationAction* AttachAsyncAction(engine::Image* image, AsyncOperationHandle operation);

    static void LoadImage(RawImage* rawImage, AssetReference& assetReference);
    static AsyncOperationAction* LoadImageAsync(RawImage* rawImage, AssetReference& assetReference);
    static AsyncOperationAction* AttachAsyncAction(RawImage* rawImage, AsyncOperationHandle operationHandle);

    // The picture in a loaded asset's bytes; null (with an error logged) when they are not one.
    static std::shared_ptr<engine::Texture> DecodeTexture(const engine::Asset& asset);

    // A picture read and decoded ahead of its showing, its load held: while one is kept, showing
    // its address reads and decodes nothing (the load is shared, the decoded texture too). Once
    // kept, a picture stays decoded for the process: keeping or showing the same bytes at its
    // address again decodes nothing.
    struct KeptPicture {
        engine::AssetHandle load;
        std::shared_ptr<engine::Texture> texture;
    };
    // Reads and decodes the picture at an address now; an empty texture when it is not one.
    static KeptPicture KeepPicture(std::string_view address);
    // The same, decoded once its read completes (among a later frame's loads, or when something
    // showing it waits for the load): the texture stays empty here, the decoded pictures keep it.
    static KeptPicture KeepPictureWhenRead(std::string_view address);
    // Pictures kept when read whose loads are asked for only among the next frame's loads, so
    // that the frame asking resolves none of their files; the list fills then. Released before
    // then, it asks for none.
    struct KeptPictures {
        engine::AssetHandle due;
        std::shared_ptr<std::vector<KeptPicture>> pictures;
    };
    static KeptPictures KeepPicturesFromNextFrame(std::vector<std::string> addresses);
};

}  // namespace brenmoor
