/*
 * Runs the asset store against a temporary folder and checks what an address may reach, when a
 * load finishes and how long its data is kept. A synchronous load is done on return, while an
 * asynchronous one finishes on a later engine step or when it is waited for. Handles to the same
 * address share one load and count references, so several tests release a handle before loading
 * the same file again. Refused addresses come back as failed handles from the loads and as
 * exceptions from ReadText.
 */
#include "engine/AssetStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "engine/render/Bitmap.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder of small files, and the engine's asset root is moved there once
// they are written.
class AssetStoreTest : public testing::EngineTest {
protected:
    AssetStoreTest() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        root = fs::temp_directory_path() / ("brenmoor-assets-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "BalanceData");
        Write("BalanceData/DescriptionDatabase.json", "{\"version\":3}");
        // The twins differ only in extension, which makes the address without one ambiguous.
        Write("BalanceData/Twin.json", "a");
        Write("BalanceData/Twin.txt", "b");
        // Despite its name this file lies inside the root, next to BalanceData. An address that
        // goes up from there with ".." would find a real file, so its refusal is about the form of
        // the address.
        Write("outside-sibling.txt", "x");
        engine.assets().SetRoot(root);
    }
    ~AssetStoreTest() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed cleanup cannot end the run
        // from inside a destructor.
        fs::remove_all(root, ignored);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a load can follow.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(AssetStoreTest, SynchronousLoadFindsAddressesWithOrWithoutExtension) {
    AssetHandle handle = engine.assets().Load("BalanceData/DescriptionDatabase");
    ASSERT_TRUE(handle.IsDone());
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->text(), "{\"version\":3}");
    EXPECT_EQ(engine.assets().ReadText("BalanceData/DescriptionDatabase.json"), "{\"version\":3}");
    EXPECT_EQ(AssetStore::Get().ReadBytes("BalanceData/Twin.txt"), (std::vector<std::uint8_t>{'b'}));
}

TEST_F(AssetStoreTest, AsynchronousLoadCompletesOnALaterFrame) {
    AssetHandle handle = engine.assets().LoadAsync("BalanceData/DescriptionDatabase");
    int completions = 0;
    // The counter shows that the callback runs once, and not before the step.
    handle.OnCompleted([&](AsyncOperation& op) {
        ++completions;
        EXPECT_FALSE(op.failed());
    });
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Progress(), 0.0f);
    EXPECT_EQ(handle.Result(), nullptr);
    engine.Step(0.1f);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(handle.Result()->text(), "{\"version\":3}");

    // A load started while another is in flight on the next frame waits for its own next frame.
    AssetHandle second = engine.assets().LoadAsync("BalanceData/Twin.txt");
    AssetHandle third;
    // The handler runs within the step in which the second load finishes. The IsValid check makes
    // it start the third load in that frame only, since it is called again on the next one.
    engine.BeforeUpdateEvent.Add([&] {
        if (!third.IsValid()) third = engine.assets().LoadAsync("outside-sibling.txt");
    });
    engine.Step(0.1f);
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(third.IsDone());
    engine.Step(0.1f);
    EXPECT_TRUE(third.IsDone());
}

// A file is read whole and exactly, whatever its size against the read's slices (256 KiB),
// at once or on a worker.
TEST_F(AssetStoreTest, FilesOfEverySizeAroundTheReadSliceComeBackWhole) {
    constexpr std::size_t kSlice = 256 * 1024;
    // The sizes cover an empty file, a single byte, one byte either side of a full slice, exactly
    // one slice, and two slices with a short rest.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, kSlice - 1, kSlice, kSlice + 1, 2 * kSlice + 3}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide the slice: 262144 % 251 is
        // 100. Bytes one slice apart therefore differ, and a slice read twice or out of order
        // would show. Adding the size gives each file its own start.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + size) % 251);
        const std::string name = "Sized" + std::to_string(size) + ".bin";
        Write(name, bytes);
        AssetHandle now = engine.assets().Load(name);
        ASSERT_NE(now.Result(), nullptr);
        // Comparing inside EXPECT_TRUE keeps a failure from printing half a megabyte of bytes.
        EXPECT_TRUE(now.Result()->data == bytes);
        // Without this release the asynchronous load would share the finished one and read
        // nothing.
        now.Release();
        AssetHandle later = engine.assets().LoadAsync(name);
        engine.Step(0.1f);
        later.WaitForCompletion();  // a read longer than a slice may still be running
        ASSERT_NE(later.Result(), nullptr);
        EXPECT_TRUE(later.Result()->data == bytes);
        EXPECT_EQ(later.Progress(), 1.0f);
    }
}

TEST_F(AssetStoreTest, LoadsAreCountedAndReleasedOnce) {
    AssetHandle first = engine.assets().Load("BalanceData/DescriptionDatabase");
    AssetHandle second = engine.assets().LoadAsync("BalanceData/DescriptionDatabase");
    EXPECT_TRUE(second.IsDone());  // shares the finished load
    // Acquire adds a reference of its own, which makes three: Load, LoadAsync and this one.
    AssetHandle third = first.Acquire();
    EXPECT_EQ(engine.assets().ReferenceCount("BalanceData/DescriptionDatabase"), 3);
    EXPECT_TRUE(first.Release());
    EXPECT_FALSE(first.Release());  // once only
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(engine.assets().ReferenceCount("BalanceData/DescriptionDatabase"), 2);
    second.Release();
    { AssetHandle moved = std::move(third); }  // released by its destructor
    EXPECT_EQ(engine.assets().ReferenceCount("BalanceData/DescriptionDatabase"), 0);
    EXPECT_EQ(engine.assets().LoadedCount(), 0u);
}

TEST_F(AssetStoreTest, PendingLoadCanBeAwaitedOrReleased) {
    AssetHandle waited = engine.assets().LoadAsync("BalanceData/Twin.json");
    // Waiting finishes the load without an engine step.
    waited.WaitForCompletion();
    EXPECT_TRUE(waited.IsDone());
    EXPECT_EQ(waited.Result()->text(), "a");

    bool completed = false;
    AssetHandle dropped = engine.assets().LoadAsync("BalanceData/Twin.txt");
    dropped.OnCompleted([&](AsyncOperation&) { completed = true; });
    // Releasing the only handle before the step also drops its callback, which must not run later.
    dropped.Release();
    engine.Step(0.1f);
    EXPECT_FALSE(completed);
}

TEST_F(AssetStoreTest, MissingAmbiguousAndEscapingAddressesFail) {
    // In order: no such file, two files for one name, two ways up with "..", an absolute path, an
    // empty address, a doubled slash and a backslash. "BalanceData//Twin.txt" would open a real
    // file if it were passed to the system as it stands, so it has to be refused by its form.
    const char* bad[] = {"Missing/Thing",
                         "BalanceData/Twin",
                         "../outside",
                         "BalanceData/../outside-sibling.txt",
                         "/etc/passwd",
                         "",
                         "BalanceData//Twin.txt",
                         "BalanceData\\Twin.txt"};
    for (const char* address : bad) {
        SCOPED_TRACE(address);
        AssetHandle handle = engine.assets().Load(address);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_TRUE(handle.Failed());
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_FALSE(handle.Error().empty());
        EXPECT_FALSE(engine.assets().Exists(address));
        EXPECT_THROW(engine.assets().ReadText(address), AssetNotFoundError);
    }
    // An asynchronous failure keeps the timing of a success: it is reported on the next step and
    // not at the call.
    AssetHandle later = engine.assets().LoadAsync("Missing/Thing");
    EXPECT_FALSE(later.IsDone());
    engine.Step(0.1f);
    EXPECT_TRUE(later.Failed());
}

// A link inside the assets folder that points outside it is refused; one that stays inside
// is followed.
TEST_F(AssetStoreTest, LinksLeavingTheAssetsFolderAreRefused) {
    // This file lies beside the root, where the fixture's cleanup does not reach, so the test
    // removes it itself at the end.
    const fs::path outside = root.parent_path() / (root.filename().string() + "-secret.txt");
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, root / "BalanceData" / "Leak.txt");
    // Points at the whole temporary directory. Cleanup stays within bounds because remove_all
    // deletes a link itself and does not follow it.
    fs::create_symlink(root.parent_path(), root / "Up");
    fs::create_symlink(root / "BalanceData" / "Twin.txt", root / "Inside.txt");
    for (const char* address : {"BalanceData/Leak.txt", "BalanceData/Leak", "Up/"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(engine.assets().Exists(address));
        EXPECT_THROW(engine.assets().ReadText(address), AssetNotFoundError);
    }
    // The address has no ".." and its last part is an ordinary file; only resolving the linked
    // folder in the middle shows that it leaves the root.
    const std::string viaUp = "Up/" + root.filename().string() + "-secret.txt";
    EXPECT_THROW(engine.assets().ReadText(viaUp), AssetNotFoundError);
    EXPECT_EQ(engine.assets().ReadText("Inside.txt"), "b");
    // A load started ahead checks the links as it reads: the same answers, on the next frame.
    AssetHandle leak = engine.assets().LoadAsync("BalanceData/Leak.txt");
    AssetHandle up = engine.assets().LoadAsync(viaUp);
    AssetHandle inside = engine.assets().LoadAsync("Inside.txt");
    engine.Step(0.1f);
    for (const AssetHandle* refused : {&leak, &up}) {
        EXPECT_TRUE(refused->Failed());
        EXPECT_EQ(refused->Result(), nullptr);
    }
    EXPECT_NE(leak.Error().find("leaves the assets folder through a link"), std::string::npos) << leak.Error();
    ASSERT_NE(inside.Result(), nullptr);
    EXPECT_EQ(inside.Result()->text(), "b");
    fs::remove(outside);
}

// Enough loads in one frame that most go to the pool, a refused link among them: each completes
// on the next frame with its own bytes or its own error.
TEST_F(AssetStoreTest, ABurstOfLoadsInOneFrameCompletesOnTheNext) {
    fs::create_directories(root / "Burst");
    const fs::path outside = root.parent_path() / (root.filename().string() + "-burst-secret.txt");
    std::ofstream(outside) << "secret";
    constexpr int kFiles = 40;
    // File i holds i + 1 copies of one letter: file 0 is "a" and file 26 is 27 times "a". The
    // lengths all differ, so a result handed to the wrong handle is noticed even where the letters
    // repeat.
    for (int i = 0; i < kFiles; ++i) Write("Burst/F" + std::to_string(i) + ".txt", std::string(i + 1, 'a' + i % 26));
    fs::create_symlink(outside, root / "Burst" / "Leak.txt");
    std::vector<AssetHandle> handles;
    for (int i = 0; i < kFiles; ++i) handles.push_back(engine.assets().LoadAsync("Burst/F" + std::to_string(i)));
    AssetHandle leak = engine.assets().LoadAsync("Burst/Leak.txt");
    // A single step has to finish all 41 loads, with the refused link failing on its own and not
    // disturbing the rest.
    engine.Step(0.1f);
    for (int i = 0; i < kFiles; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(handles[i].Result(), nullptr);
        EXPECT_EQ(handles[i].Result()->text(), std::string(i + 1, 'a' + i % 26));
    }
    EXPECT_TRUE(leak.Failed());
    EXPECT_NE(leak.Error().find("leaves the assets folder through a link"), std::string::npos) << leak.Error();
    fs::remove(outside);
}

// A picture loaded asynchronously comes decoded by its read (handed over once); a damaged one,
// another file and a load made at once come without pixels, to be decoded by whoever shows them.
TEST_F(AssetStoreTest, APictureLoadedAsynchronouslyComesDecodedOnce) {
    fs::create_directories(root / "Pictures");
    Bitmap drawn(3, 2, {0.0f, 0.0f, 0.0f, 1.0f});
    // The byte offset of the pixel in row 1, column 1 of a picture 3 wide with 4 bytes a pixel: (3
    // + 1) * 4 = 16.
    const std::size_t at = (1 * 3 + 1) * 4;
    drawn.pixels()[at] = 255;
    drawn.pixels()[at + 1] = 128;
    ASSERT_TRUE(drawn.SavePng(root / "Pictures" / "Dot.png"));
    Write("Pictures/Broken.png", "not a picture");
    AssetHandle dot = engine.assets().LoadAsync("Pictures/Dot");
    AssetHandle broken = engine.assets().LoadAsync("Pictures/Broken");
    AssetHandle text = engine.assets().LoadAsync("BalanceData/Twin.txt");
    engine.Step(0.1f);
    ASSERT_NE(dot.Result(), nullptr);
    const std::span<const std::uint8_t> bytes = dot.Result()->bytes();
    // The asset still holds the encoded file, so decoding it here gives the pixels that the load's
    // own decoding must match.
    const std::optional<Bitmap> expected = Bitmap::DecodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(expected.has_value());
    std::shared_ptr<const Bitmap> picture = dot.Result()->TakePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->pixels(), expected->pixels());
    EXPECT_EQ(picture->pixels()[at + 1], 128);
    // The first call handed the pixels over, so a second one gets null and its caller has to
    // decode the bytes.
    EXPECT_EQ(dot.Result()->TakePicture(), nullptr);
    // The read itself succeeded, so the damaged picture is a valid result that merely lacks
    // pixels, not a failed load.
    ASSERT_NE(broken.Result(), nullptr);
    EXPECT_EQ(broken.Result()->picture, nullptr);
    ASSERT_NE(text.Result(), nullptr);
    EXPECT_EQ(text.Result()->picture, nullptr);
    // The reference has to go first, so that the load below is a fresh one and not a share in the
    // asynchronous result.
    dot.Release();
    AssetHandle atOnce = engine.assets().Load("Pictures/Dot.png");
    ASSERT_NE(atOnce.Result(), nullptr);
    EXPECT_EQ(atOnce.Result()->picture, nullptr);
}

// Uses no fixture, because the fixture would replace the very root that is checked here.
TEST(AssetStoreDefaults, RootIsTheRepositoryAssetsFolder) {
    Engine engine(testing::QuietSettings());
    EXPECT_EQ(engine.assets().root(), brenmoor::testing::SourceDir() / "assets");
}

}  // namespace
}  // namespace brenmoor::engine
