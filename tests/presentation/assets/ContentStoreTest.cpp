/*
 * These tests run the real ContentStore over files in a temporary folder that an engine is pointed
 * at. An address is resolved by its catalogue entry if it has one and otherwise by a default rule,
 * and asynchronous loads complete when the engine steps. Tests that go through AssetManager first
 * make their store the current one and clear it at the end, since the store dies with the test.
 * The last tests use the shipped assets and the catalogue parser alone.
 */
#include "presentation/assets/ContentStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "presentation/assets/AssetManager.h"
#include "presentation/assets/AssetNotFoundException.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// Owns a folder named after the process id, so test processes running side by side do not share
// files. Two objects in one process would use the same folder, so one must be gone before the next
// is made.
class TempAssets {
public:
    TempAssets() : root_(fs::temp_directory_path() / ("brenmoor-content-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~TempAssets() { fs::remove_all(root_); }
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

engine::EngineSettings SettingsFor(const TempAssets& assets) {
    engine::EngineSettings settings = engine::testing::QuietSettings();
    settings.assetsRoot = assets.root();
    return settings;
}

class ContentStoreTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the engine and the store already
    // exist when the files are written. The tests therefore rely on the catalogue being read later
    // than construction.
    ContentStoreTest() {
        files.Write("AssetCatalogue.json",
                    R"({"entries": [
                         {"address": "Assets/AssetBundles/Texts/Greeting.txt", "file": "Other/hello.txt"},
                         {"address": "Assets/AssetBundles/Prefabs/Alias.prefab", "template": "Prefabs/Real"},
                         {"address": "Shaders/Ground", "shader": "Lit"},
                         {"address": "broken"}
                       ]})");
        files.Write("Other/hello.txt", "hello");
        files.Write("Texts/Plain.txt", "plain");
        files.Write("Shaders/Water.txt", "Unlit\n");
    }
    // Must come before the engine, whose settings read its root. Destruction runs in reverse, so
    // the folder is removed after the engine is gone.
    TempAssets files;
    engine::Engine engine{SettingsFor(files)};
    ContentStore store;
    AssetManager assets;
};

TEST_F(ContentStoreTest, CatalogueEntriesAndTheDefaultRule) {
    IContentStore::SetCurrent(&store);
    // "Texts/Greeting" becomes "Assets/AssetBundles/Texts/Greeting.txt", whose entry points to
    // Other/hello.txt.
    EXPECT_EQ(assets.LoadAsset<TextAsset>("Texts/Greeting")->text, "hello");  // by its entry
    EXPECT_EQ(assets.LoadAsset<TextAsset>("Texts/Plain")->text, "plain");     // the address less folder and ".txt"
    EXPECT_THROW(assets.LoadAsset<TextAsset>("Texts/Nothing"), AssetNotFoundException);
    // Four entries are listed; "broken" names no file, template or shader.
    EXPECT_EQ(store.catalogue().size(), 3u);  // the malformed entry is skipped

    // Registered under the entry's target, not under the alias address. The name set here proves
    // that this builder made the object.
    engine.templates().Register("Prefabs/Real", [](engine::GameObject& root) { root.SetName("made"); });
    engine::GameObject* made = assets.InstantiateGameObject("Prefabs/Alias");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "made");

    AssetOperationHandle shader = store.LoadAssetAsync("Shaders/Ground", AssetType::Shader);
    // Water has no entry, so its kind is read from the text of Shaders/Water.txt, where the
    // trailing newline does no harm.
    AssetOperationHandle file = store.LoadAssetAsync("Shaders/Water", AssetType::Shader);
    engine.Step(0.016f);
    ASSERT_NE(shader.Result<ShaderAsset>(), nullptr);
    EXPECT_EQ(shader.Result<ShaderAsset>()->kind, engine::ShaderKind::Lit);
    ASSERT_NE(file.Result<ShaderAsset>(), nullptr);
    EXPECT_EQ(file.Result<ShaderAsset>()->kind, engine::ShaderKind::Unlit);
    IContentStore::SetCurrent(nullptr);
}

TEST_F(ContentStoreTest, LoadsCompleteOnALaterFrameAndAreSharedUntilTheLastRelease) {
    engine.templates().Register("Prefabs/Pellet", [](engine::GameObject&) {});
    AssetOperationHandle first = store.LoadAssetAsync("Prefabs/Pellet", AssetType::ObjectTemplate);
    AssetOperationHandle second = store.LoadAssetAsync("Prefabs/Pellet", AssetType::ObjectTemplate);
    // No such template is registered: this load completes as failed rather than staying pending.
    AssetOperationHandle missing = store.LoadAssetAsync("Prefabs/Unknown", AssetType::ObjectTemplate);
    AssetOperationHandle text = store.LoadAssetAsync("Texts/Plain", AssetType::Text);
    EXPECT_EQ(first.Operation(), second.Operation());
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(text.IsDone());
    engine.Step(0.016f);
    ASSERT_TRUE(first.IsDone());
    ASSERT_NE(first.Result<ObjectTemplate>(), nullptr);
    EXPECT_EQ(first.Result<ObjectTemplate>()->address(), "Prefabs/Pellet");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_TRUE(missing.Failed());
    EXPECT_EQ(text.Result<TextAsset>()->text, "plain");
    // Three loads for four handles: the pellet is shared, and the failed load counts until it is
    // released.
    EXPECT_EQ(store.LoadedCount(), 3u);
    first.Release();
    EXPECT_TRUE(second.IsValid());
    second.Release();
    missing.Release();
    text.Release();
    EXPECT_EQ(store.LoadedCount(), 0u);
    // A load asked for again after the last release starts anew.
    AssetOperationHandle again = store.LoadAssetAsync("Prefabs/Pellet", AssetType::ObjectTemplate);
    // A result kept after the last release would make the new handle done at once.
    EXPECT_FALSE(again.IsDone());
    again.Release();
}

TEST_F(ContentStoreTest, AReleaseBeforeCompletionDropsThePendingLoad) {
    AssetOperationHandle text = store.LoadAssetAsync("Texts/Plain", AssetType::Text);
    // Taken before the release so that the operation can still be examined once the handle has let
    // go.
    std::shared_ptr<AssetOperation> operation = text.Operation();
    text.Release();
    engine.Step(0.016f);
    EXPECT_FALSE(operation->isDone());  // forgotten: never completes, nothing waits on it
    EXPECT_EQ(store.LoadedCount(), 0u);
}

TEST(ContentStoreAcrossEnginesTest, ALoadLeftPendingByAnEngineThatWentStartsAgainInTheNext) {
    TempAssets files;
    files.Write("Texts/Plain.txt", "plain");
    // Lives outside both engines, so its pending loads survive the change from one to the other.
    ContentStore store;
    auto first = std::make_unique<engine::Engine>(SettingsFor(files));
    // Held on, as a loader that is gone holds its load until it completes.
    AssetOperationHandle held = store.LoadAssetAsync("Texts/Plain", AssetType::Text);
    first.reset();
    engine::Engine second{SettingsFor(files)};
    AssetOperationHandle text = store.LoadAssetAsync("Texts/Plain", AssetType::Text);
    EXPECT_EQ(text.Operation(), held.Operation());  // still the one shared load
    // The load was asked for under the first engine, yet stepping the second must finish it for
    // both handles.
    second.Step(0.016f);
    ASSERT_TRUE(text.IsDone());
    ASSERT_NE(text.Result<TextAsset>(), nullptr);
    EXPECT_EQ(text.Result<TextAsset>()->text, "plain");
    EXPECT_TRUE(held.IsDone());
    held.Release();
    text.Release();
    EXPECT_EQ(store.LoadedCount(), 0u);
}

TEST(ShippedContentTest, TheDescriptionDatabaseLoadsByItsConfigurationAddress) {
    // The root is left as the quiet settings give it, so this reads the shipped files and not a
    // temporary folder.
    engine::Engine engine(engine::testing::QuietSettings());
    ContentStore store;
    IContentStore::SetCurrent(&store);
    AssetManager assets;
    DescriptionDatabase* database = assets.LoadAsset<DescriptionDatabase>("BalanceData/DescriptionDatabase");
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->HasDescription(10012));
    IContentStore::SetCurrent(nullptr);
}

TEST(AssetCatalogueTest, MalformedTextGivesAnEmptyCatalogueAndAnError) {
    // In turn: empty text, a root that is not an object, entries that are not a list, an entry
    // without an address, and cut-off text. The fourth is valid JSON and still has to report an
    // error.
    for (const char* text : {"", "[]", "{\"entries\": 3}", "{\"entries\": [{\"file\": \"x\"}]}", "{"}) {
        std::string error;
        AssetCatalogue catalogue = AssetCatalogue::FromJson(text, &error);
        EXPECT_EQ(catalogue.size(), 0u) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    AssetCatalogue empty;
    // The type says nothing here, so the scene kind must come from the address. The folder and
    // ".scene" are dropped while the inner dot stays, leaving "Quarry.v2".
    CatalogueTarget scene = empty.Resolve("Assets/AssetBundles/Scenes/Quarry.v2.scene", AssetType::Untyped);
    EXPECT_EQ(scene.kind, CatalogueTarget::Kind::Scene);
    EXPECT_EQ(scene.target, "Quarry.v2");
}

}  // namespace
}  // namespace brenmoor
