/*
 * These tests pin down how an asset name and its type become a bundle address, and which names are
 * refused. A table drives the form of GetAssetPath that takes the type as an argument, while the
 * template forms check which extension a C++ type stands for. Scene addresses and the name check
 * follow rules of their own and are tested apart. The calls are static, so no engine or content
 * store is set up.
 */
#include "presentation/assets/AssetBundleUtils.h"

#include <gtest/gtest.h>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/render/Texture.h"

namespace brenmoor {
namespace {

struct PathCase {
    const char* name;
    AssetType type;
    const char* address;
};

TEST(AssetBundleUtilsTest, AddressesFollowTheNamingRule) {
    // Only the text after the last dot counts as the extension: "Notes.tar.gz" loses ".gz" and
    // gains ".txt". In "Prefabs.v2/Menu" the dot lies before the last slash, so nothing is cut.
    const PathCase cases[] = {
        {"BalanceData/DescriptionDatabase", AssetType::Configuration,
         "Assets/AssetBundles/BalanceData/DescriptionDatabase.asset"},
        {"Prefabs/LoadingMenu", AssetType::ObjectTemplate, "Assets/AssetBundles/Prefabs/LoadingMenu.prefab"},
        // An extension of the name is replaced, only in the last segment.
        {"Prefabs/Menu.old", AssetType::ObjectTemplate, "Assets/AssetBundles/Prefabs/Menu.prefab"},
        {"Prefabs.v2/Menu", AssetType::ObjectTemplate, "Assets/AssetBundles/Prefabs.v2/Menu.prefab"},
        {"Texts/Notes.md", AssetType::Text, "Assets/AssetBundles/Texts/Notes.txt"},
        {"Texts/Notes", AssetType::Text, "Assets/AssetBundles/Texts/Notes.txt"},
        {"Texts/Notes.tar.gz", AssetType::Text, "Assets/AssetBundles/Texts/Notes.tar.txt"},
        // Types without an extension keep the caller's name as it is.
        {"Sprites/Avatar.png", AssetType::Texture, "Assets/AssetBundles/Sprites/Avatar.png"},
        {"Sounds/Beep.ogg", AssetType::AudioClip, "Assets/AssetBundles/Sounds/Beep.ogg"},
        {"Shaders/Ground", AssetType::Shader, "Assets/AssetBundles/Shaders/Ground"},
        {"Blob.bin", AssetType::Untyped, "Assets/AssetBundles/Blob.bin"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(AssetBundleUtils::GetAssetPath(c.name, c.type), c.address) << c.name;
    }
}

TEST(AssetBundleUtilsTest, ExtensionsByRequestedType) {
    EXPECT_EQ(AssetBundleUtils::GetAssetExtension<TextAsset>(), "txt");
    EXPECT_EQ(AssetBundleUtils::GetAssetExtension<DescriptionDatabase>(), "asset");
    EXPECT_EQ(AssetBundleUtils::GetAssetExtension<PelletDescription>(), "asset");
    EXPECT_EQ(AssetBundleUtils::GetAssetExtension<ObjectTemplate>(), "prefab");
    // An empty extension means the name must bring its own, as "Sprites/Avatar.png" does in the
    // table above.
    EXPECT_EQ(AssetBundleUtils::GetAssetExtension<engine::Texture>(), "");
    EXPECT_EQ(AssetBundleUtils::GetAssetPath<DescriptionDatabase>("BalanceData/DescriptionDatabase"),
              "Assets/AssetBundles/BalanceData/DescriptionDatabase.asset");
}

TEST(AssetBundleUtilsTest, SceneAddressesAreConcatenated) {
    // ".scene" is appended without cutting anything first, unlike the extension of a typed asset.
    EXPECT_EQ(AssetBundleUtils::GetScenePath("MainMenu"), "Assets/AssetBundles/Scenes/MainMenu.scene");
    // A dot in a scene name stays.
    EXPECT_EQ(AssetBundleUtils::GetScenePath("Levels/Quarry.v2"), "Assets/AssetBundles/Scenes/Levels/Quarry.v2.scene");
}

TEST(AssetBundleUtilsTest, NamesThatLeaveTheFolderAreRefused) {
    // "." and ".." are refused as whole segments wherever they stand, including last. A leading
    // slash, a backslash, a drive prefix and the empty name are refused too.
    for (const char* refused :
         {"", "../Secrets", "Prefabs/../../x", "/etc/passwd", "./Prefabs/Menu", "a\\b", "C:/Windows", "Prefabs/.."}) {
        EXPECT_FALSE(AssetBundleUtils::IsSafeName(refused)) << refused;
    }
    // Dots inside a longer segment are harmless to the rule: "a..b" is not the segment "..".
    for (const char* allowed : {"Prefabs/Menu", "Menu.v2", "a..b/c", "Scenes/Quarry.v2"}) {
        EXPECT_TRUE(AssetBundleUtils::IsSafeName(allowed)) << allowed;
    }
}

}  // namespace
}  // namespace brenmoor
