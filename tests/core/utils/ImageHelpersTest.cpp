// Sprites and textures loaded by address into interface images, and raw images fitted into their parents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "core/utils/RawImage.h"
#include "core/utils/RawImageExtensions.h"
#include "core/utils/TransformUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/AssetStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScopedTempDir.h"

namespace brenmoor {
namespace {

using engine::GameObject;

class ImageHelpersTest : public ::testing::Test {
protected:
    engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.createDataPath = false;
        settings.dataPath = "/nonexistent/brenmoor-test-data";
        settings.assetsRoot = assetsDir_.path();
        return settings;
    }
    static const std::filesystem::path& FillAssets(const brenmoor::testing::ScopedTempDir& dir) {
        const std::filesystem::path& root = dir.path();
        std::filesystem::create_directories(root / "Sprites");
        engine::Bitmap red(2, 1, {1.0f, 0.0f, 0.0f, 1.0f});
        red.SavePng(root / "Sprites" / "Red.png");
        engine::Bitmap blue(200, 100, {0.0f, 0.0f, 1.0f, 1.0f});
        blue.SavePng(root / "Sprites" / "Blue.png");
        std::ofstream(root / "Sprites" / "Broken.png") << "not a picture";
        return root;
    }
    brenmoor::testing::ScopedTempDir assetsDir_{"brenmoor-image-helpers-test"};
    std::filesystem::path assetsRoot_ = FillAssets(assetsDir_);
    int References(const char* address) { return engine.assets().ReferenceCount(address); }

    engine::Engine engine{Settings()};
};

TEST_F(ImageHelpersTest, CreateIconLoadsTheSpriteIntoTheParentsImage) {
    GameObject* parent = GameObject::Create("Icon");
    AssetReferenceSprite unset;
    try {
        TransformUtils::CreateIcon(parent->transform(), unset);
        FAIL() << "an unset reference must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Argument [AssetReferenceSprite spriteReference] is not valid because the asset reference is "
                     "unset or missing");
    }
    EXPECT_EQ(parent->GetComponent<engine::Image>(), nullptr);

    AssetReferenceSprite red("Sprites/Red");
    engine::Image* image = TransformUtils::CreateIcon(parent->transform(), red);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(TransformUtils::GetOrCreateImage(parent->transform()), image);
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->texture->width(), 2);
    EXPECT_EQ(image->sprite->texture->bitmap().At(1, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(References("Sprites/Red"), 1);
}

TEST_F(ImageHelpersTest, AnIconByAddressLoadsAsAPlainReferenceWould) {
    GameObject* parent = GameObject::Create("Icon");
    try {
        TransformUtils::CreateIcon(parent->transform(), std::string_view());
        FAIL() << "an empty address must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Argument [AssetReference spriteReference] is not valid because the asset reference is "
                     "unset or missing");
    }
    EXPECT_EQ(parent->GetComponent<engine::Image>(), nullptr);

    engine::Image* image = TransformUtils::CreateIcon(parent->transform(), std::string_view("Sprites/Red"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->preserveAspect);
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->texture->bitmap().At(1, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(References("Sprites/Red"), 1);
    // Another address replaces the load, releasing the first.
    TransformUtils::CreateIcon(parent->transform(), std::string_view("Sprites/Blue"));
    EXPECT_EQ(parent->GetComponents<AsyncOperationActionImageBehaviour>().size(), 1u);
    EXPECT_EQ(References("Sprites/Red"), 0);
    EXPECT_EQ(References("Sprites/Blue"), 1);
    EXPECT_EQ(image->sprite->texture->width(), 200);
}

TEST_F(ImageHelpersTest, ALaterLoadReplacesTheEarlierOneAndReleasesItsHandle) {
    GameObject* object = GameObject::Create("Icon");
    engine::Image* image = object->AddComponent<engine::Image>();
    AssetReferenceSprite red("Sprites/Red");
    AssetReferenceSprite blue("Sprites/Blue");
    ImageExtensions::LoadSprite(image, red);
    ImageExtensions::LoadSprite(image, blue);
    EXPECT_EQ(object->GetComponents<AsyncOperationActionImageBehaviour>().size(), 1u);
    EXPECT_EQ(References("Sprites/Red"), 0);
    EXPECT_EQ(References("Sprites/Blue"), 1);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->width(), 200);

    // The same reference again shares its load: one acquisition stays.
    ImageExtensions::LoadSprite(image, blue);
    EXPECT_EQ(References("Sprites/Blue"), 1);
    EXPECT_EQ(object->GetComponents<AsyncOperationActionImageBehaviour>().size(), 1u);

    // Nothing is attached without an image or with an empty handle.
    EXPECT_EQ(ImageExtensions::AttachAsyncAction(static_cast<engine::Image*>(nullptr),
                                                 AsyncOperationHandle(engine.assets().Load("Sprites/Red"))),
              nullptr);
    EXPECT_EQ(References("Sprites/Red"), 0);
    EXPECT_EQ(ImageExtensions::AttachAsyncAction(image, AsyncOperationHandle()), nullptr);
    EXPECT_EQ(object->GetComponents<AsyncOperationActionImageBehaviour>().size(), 1u);

    engine::Destroy(object);
    engine.Step(0.02f);
    EXPECT_EQ(References("Sprites/Blue"), 0);
}

TEST_F(ImageHelpersTest, AsynchronousLoadsShowThePictureWhenDone) {
    GameObject* object = GameObject::Create("Icon");
    engine::Image* image = object->AddComponent<engine::Image>();
    AssetReferenceSprite red("Sprites/Red");
    AsyncOperationAction* action = ImageExtensions::LoadSpriteAsync(image, red);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->handle().IsDone());
    EXPECT_FALSE(image->sprite);
    engine.Step(0.02f);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->height(), 1);

    // Bytes that are no picture leave the image as it was.
    GameObject* other = GameObject::Create("Broken");
    engine::Image* broken = other->AddComponent<engine::Image>();
    AssetReferenceSprite notAPicture("Sprites/Broken");
    ImageExtensions::LoadSprite(broken, notAPicture);
    EXPECT_FALSE(broken->sprite);
    EXPECT_EQ(References("Sprites/Broken"), 1);
}

TEST_F(ImageHelpersTest, ReleasingTheActionRemovesItsComponentAndShowsNothingMore) {
    GameObject* object = GameObject::Create("Icon");
    engine::Image* image = object->AddComponent<engine::Image>();
    AssetReferenceSprite red("Sprites/Red");
    AsyncOperationAction* action = ImageExtensions::LoadSpriteAsync(image, red);
    ASSERT_NE(action, nullptr);
    int released = 0;
    action->ReleasedCallback = [&released] { ++released; };
    action->Release();
    action->Release();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(References("Sprites/Red"), 0);
    engine.Step(0.02f);
    EXPECT_TRUE(object->GetComponents<AsyncOperationActionImageBehaviour>().empty());
    EXPECT_FALSE(image->sprite);

    // A load already done shows its picture at once, before any frame.
    AssetReferenceSprite blue("Sprites/Blue");
    ImageExtensions::LoadSprite(image, blue);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->width(), 200);
}

TEST_F(ImageHelpersTest, RawImagesLoadTexturesAndFitInsideTheirParent) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->screenSizeOverride = {800, 600};
    GameObject* frame = GameObject::Create("Frame", &canvasObject->transform());
    engine::RectOf(*frame).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
    GameObject* picture = GameObject::Create("Picture", &frame->transform());
    auto* raw = picture->AddComponent<RawImage>();

    RawImageExtensions::SizeToParent(raw);  // no texture yet: nothing changes
    EXPECT_EQ(raw->rectTransform().sizeDelta, glm::vec2(100.0f, 100.0f));
    RawImageExtensions::SizeToParent(nullptr);

    AssetReference blue("Sprites/Blue");
    ImageExtensions::LoadImage(raw, blue);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(picture->GetComponents<AsyncOperationActionRawImageBehaviour>().size(), 1u);
    canvas->Layout();
    RawImageExtensions::SizeToParent(raw);
    EXPECT_EQ(raw->rectTransform().sizeDelta, glm::vec2(300.0f, 150.0f));

    engine::RectOf(*frame).sizeDelta = {100.0f, 300.0f};
    canvas->Layout();
    RawImageExtensions::SizeToParent(raw);
    EXPECT_EQ(raw->rectTransform().sizeDelta, glm::vec2(100.0f, 50.0f));

    // A raw image with no interface parent keeps its size.
    GameObject* loose = GameObject::Create("Loose");
    auto* looseImage = loose->AddComponent<RawImage>();
    ImageExtensions::LoadImageAsync(looseImage, blue);
    engine.Step(0.02f);
    ASSERT_TRUE(looseImage->texture);
    RawImageExtensions::SizeToParent(looseImage);
    EXPECT_EQ(looseImage->rectTransform().sizeDelta, glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(References("Sprites/Blue"), 2);
}

// A picture still shown is shared by the next decode of the same bytes at its address (fifty
// badges showing one flag decode it once); other bytes at that address make a picture of their own.
TEST_F(ImageHelpersTest, DecodingTheSameBytesAgainSharesTheShownPicture) {
    const auto read = [this](const char* file) {
        std::ifstream in(assetsRoot_ / "Sprites" / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    engine::Asset red{"Sprites/Shared", {}, read("Red.png"), nullptr};
    std::shared_ptr<engine::Texture> first = ImageExtensions::DecodeTexture(red);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ImageExtensions::DecodeTexture(red), first);

    engine::Asset blue{"Sprites/Shared", {}, read("Blue.png"), nullptr};
    std::shared_ptr<engine::Texture> other = ImageExtensions::DecodeTexture(blue);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->width(), 200);
    EXPECT_EQ(first->width(), 2);
    EXPECT_EQ(ImageExtensions::DecodeTexture(blue), other);
}

// A picture its read decoded becomes its texture as it is, and is handed over once.
TEST_F(ImageHelpersTest, APictureDecodedByItsReadIsMadeIntoItsTexture) {
    std::ifstream in(assetsRoot_ / "Sprites" / "Red.png", std::ios::binary);
    engine::Asset red{"Sprites/Decoded", {},
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), nullptr};
    engine::Bitmap marked(4, 3, {0.0f, 1.0f, 0.0f, 1.0f});  // not the file's pixels: told apart
    red.picture = std::make_shared<engine::Bitmap>(marked);
    std::shared_ptr<engine::Texture> texture = ImageExtensions::DecodeTexture(red);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->bitmap().pixels(), marked.pixels());
    EXPECT_EQ(texture->name, "Sprites/Decoded");
    EXPECT_EQ(red.picture, nullptr);
}

// A kept picture holds its load: images showing its address later share the load and the
// decoded texture (nothing is read again); the load goes with the last holder. Not a picture:
// the load is held, the texture empty.
TEST_F(ImageHelpersTest, AKeptPictureIsSharedByTheImagesShowingItsAddress) {
    std::optional<ImageExtensions::KeptPicture> kept = ImageExtensions::KeepPicture("Sprites/Red");
    ASSERT_NE(kept->texture, nullptr);
    EXPECT_EQ(kept->texture->width(), 2);
    EXPECT_EQ(References("Sprites/Red"), 1);

    GameObject* object = GameObject::Create("Icon");
    engine::Image* image = object->AddComponent<engine::Image>();
    AssetReferenceSprite red("Sprites/Red");
    ImageExtensions::LoadSprite(image, red);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture, kept->texture);
    EXPECT_EQ(References("Sprites/Red"), 2);

    kept.reset();
    EXPECT_EQ(References("Sprites/Red"), 1);
    engine::Destroy(object);
    engine.Step(0.02f);
    EXPECT_EQ(References("Sprites/Red"), 0);

    ImageExtensions::KeptPicture broken = ImageExtensions::KeepPicture("Sprites/Broken");
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_EQ(ImageExtensions::KeepPicture("Sprites/Missing").texture, nullptr);
}

// A picture kept once stays decoded after its holders and its load have gone: keeping or
// showing the same bytes at its address again decodes nothing (the same texture); other bytes
// there make a picture of their own. Kept when read: nothing is decoded until its load
// completes, among the next frame's loads or when an image showing it waits for it.
TEST_F(ImageHelpersTest, KeptPicturesStayDecodedAndMayBeDecodedWhenTheirReadCompletes) {
    const std::filesystem::path green = assetsRoot_ / "Sprites" / "KeptGreen.png";
    ASSERT_TRUE(engine::Bitmap(3, 2, {0.0f, 1.0f, 0.0f, 1.0f}).SavePng(green));
    std::optional<ImageExtensions::KeptPicture> first = ImageExtensions::KeepPicture("Sprites/KeptGreen");
    ASSERT_NE(first->texture, nullptr);
    const engine::Texture* decoded = first->texture.get();
    first.reset();
    EXPECT_EQ(References("Sprites/KeptGreen"), 0);
    EXPECT_EQ(ImageExtensions::KeepPicture("Sprites/KeptGreen").texture.get(), decoded);

    ImageExtensions::KeptPicture later = ImageExtensions::KeepPictureWhenRead("Sprites/KeptGreen");
    EXPECT_EQ(later.texture, nullptr);
    EXPECT_FALSE(later.load.IsDone());
    engine.Step(0.02f);
    EXPECT_TRUE(later.load.IsDone());
    GameObject* object = GameObject::Create("Icon");
    engine::Image* image = object->AddComponent<engine::Image>();
    AssetReferenceSprite reference("Sprites/KeptGreen");
    ImageExtensions::LoadSprite(image, reference);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture.get(), decoded);
    engine::Destroy(object);
    later.load.Release();
    engine.Step(0.02f);

    // New bytes at the address: decoded when the read completes, here when an image waits for it.
    ASSERT_TRUE(engine::Bitmap(5, 4, {0.0f, 0.0f, 1.0f, 1.0f}).SavePng(green));
    ImageExtensions::KeptPicture changed = ImageExtensions::KeepPictureWhenRead("Sprites/KeptGreen");
    GameObject* other = GameObject::Create("Other");
    engine::Image* otherImage = other->AddComponent<engine::Image>();
    ImageExtensions::LoadSprite(otherImage, reference);
    ASSERT_TRUE(otherImage->sprite);
    EXPECT_NE(otherImage->sprite->texture.get(), decoded);
    EXPECT_EQ(otherImage->sprite->texture->width(), 5);
    EXPECT_EQ(otherImage->sprite->texture->bitmap().At(4, 3), glm::u8vec4(0, 0, 255, 255));
    const engine::Texture* replaced = otherImage->sprite->texture.get();
    engine::Destroy(other);
    changed.load.Release();
    engine.Step(0.02f);
    EXPECT_EQ(ImageExtensions::KeepPicture("Sprites/KeptGreen").texture.get(), replaced);
}

// Kept from the next frame: the frame asking reads and resolves nothing; the next frame's loads
// ask for the pictures' loads, which complete (and decode) among the loads of the frame after.
// Released before then, nothing is ever asked for.
TEST_F(ImageHelpersTest, PicturesKeptFromTheNextFrameAreAskedForThen) {
    ImageExtensions::KeptPictures kept = ImageExtensions::KeepPicturesFromNextFrame({"Sprites/Red", "Sprites/Blue"});
    EXPECT_EQ(References("Sprites/Red"), 0);
    EXPECT_TRUE(kept.pictures->empty());
    engine.Step(0.02f);
    ASSERT_EQ(kept.pictures->size(), 2u);
    EXPECT_EQ(References("Sprites/Red"), 1);
    EXPECT_EQ(References("Sprites/Blue"), 1);
    EXPECT_FALSE((*kept.pictures)[0].load.IsDone());
    engine.Step(0.02f);
    EXPECT_TRUE((*kept.pictures)[0].load.IsDone());
    EXPECT_TRUE((*kept.pictures)[1].load.IsDone());
    kept = {};
    EXPECT_EQ(References("Sprites/Red"), 0);

    ImageExtensions::KeptPictures dropped = ImageExtensions::KeepPicturesFromNextFrame({"Sprites/Red"});
    dropped = {};
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(References("Sprites/Red"), 0);
    EXPECT_FALSE(ImageExtensions::KeepPicturesFromNextFrame({}).due.IsValid());
}

}  // namespace
}  // namespace brenmoor
