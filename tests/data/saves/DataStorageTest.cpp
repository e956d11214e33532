/*
 * Runs the local save storage and the game-save serializer built on it against real files in a
 * temporary folder. Tests reach those files in two ways: through the storage, as the game does, or
 * straight through the fixture's helpers, which plant damaged content and look at the raw bytes on
 * disk. Passing the same storage as both main and backup puts the two copies side by side as
 * json_save and json_save_backup. The serializer tests rest on one order: a write touches the main
 * file, and a later successful read copies it to the backup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/saves/DataStorage.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/JsonGameSerializer.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/Log.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using Serializer = JsonGameSerializer<GameSaveNode>;

// A storage whose writes stop after the temporary file is flushed, before the rename: what a
// crash at that moment leaves behind.
class InterruptedStorage : public LocalDataStorage {
public:
    using LocalDataStorage::LocalDataStorage;
    bool interrupt = false;

protected:
    // Returning false before the base class runs leaves the target path untouched, and the caller
    // sees the same result as for a rename that failed.
    bool ReplaceFile(const std::string& temporaryPath, const std::string& path) override {
        if (interrupt) return false;
        return LocalDataStorage::ReplaceFile(temporaryPath, path);
    }
};

class DataStorageTest : public ::testing::Test {
protected:
    // The test's name keeps the folders of two tests apart, since the seed is the same throughout
    // a run. This member must stay above storage, which is built from it.
    fs::path dir = fs::temp_directory_path() /
                   ("brenmoor_storage_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    InterruptedStorage storage{dir.string()};

    // Clears what an earlier run that died may have left under the same name. The folder is
    // therefore absent when a test body starts, so a first write through the storage has to create
    // it.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Reads around the storage, so an integrity header is part of the result. A file that cannot
    // be opened gives empty Bytes, which means two missing files compare equal.
    Bytes FileBytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Writes around the storage: no header, no temporary file, no rename. The folder has to be
    // made here because SetUp removed it, and the unnamed stream closes at the end of its
    // statement, so the content is on disk before the next call.
    void WriteRaw(const std::string& name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A save the user service can play from: a user record with its items.
    static std::unique_ptr<GameSaveNode> SaveWithFriend(const std::string& id) {
        auto save = std::make_unique<GameSaveNode>();
        save->user->userId = "OfflineUserId";
        // Makes the item list present though empty. A user record with an id but no items counts
        // as unusable, as the list of unusable saves further down shows, so without this line the
        // save would be refused on reading.
        save->user->items.emplace();
        FriendsNodeExtensions::AddFriend(*save->friends, id, false);
        return save;
    }
    static size_t CountLevel(const engine::LogCapture& log, engine::LogLevel level) {
        size_t n = 0;
        for (const engine::LogRecord& record : log.Records()) n += record.level == level ? 1 : 0;
        return n;
    }
    static bool Logged(const engine::LogCapture& log, const std::string& part) {
        for (const std::string& message : log.Messages())
            if (message.find(part) != std::string::npos) return true;
        return false;
    }
    // Sorted because a directory is listed in no particular order, which lets tests compare the
    // whole folder with a fixed list. A missing folder makes the iterator throw.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DataStorageTest, ByteFilesCarryTheIntegrityHeader) {
    ASSERT_TRUE(storage.WriteAllBytes("empty", {}));
    const Bytes file = FileBytes("empty");
    // Two leading bytes and a 20-byte digest make 22 bytes, with nothing after them for an empty
    // payload.
    ASSERT_EQ(file.size(), 22u);
    EXPECT_EQ(file[0], 4);
    EXPECT_EQ(file[1], 20);
    const Bytes emptyDigest = {0xda, 0x39, 0xa3, 0xee, 0x5e, 0x6b, 0x4b, 0x0d, 0x32, 0x55,
                               0xbf, 0xef, 0x95, 0x60, 0x18, 0x90, 0xaf, 0xd8, 0x07, 0x09};
    EXPECT_EQ(Bytes(file.begin() + 2, file.end()), emptyDigest);
    // An empty payload comes back as a present, empty value, which callers can tell from the
    // absent value of a failed read.
    EXPECT_EQ(storage.ReadAllBytes("empty"), Bytes{});

    ASSERT_TRUE(storage.WriteAllBytes("data", {1, 2, 3, 4, 5}));
    ASSERT_TRUE(storage.WriteAllBytes("data", {9}));  // a shorter file leaves nothing behind
    // The 22 header bytes and one payload byte; leftovers of the five-byte version would make it
    // longer.
    EXPECT_EQ(FileBytes("data").size(), 23u);
    EXPECT_EQ(storage.ReadAllBytes("data"), Bytes{9});

    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. That leading zero marks a file without a digest: it is stripped and the other three
    // bytes are the payload.
    WriteRaw("plain", std::string("\0abc", 4));
    EXPECT_EQ(storage.ReadAllBytes("plain"), (Bytes{'a', 'b', 'c'}));
    // A file of no bytes lacks even the leading byte, so it fails, unlike the file "empty" above,
    // which has a header and no payload.
    WriteRaw("nothing", "");
    EXPECT_FALSE(storage.ReadAllBytes("nothing"));
    // Starts like a file with a digest but holds one of its 20 bytes, so the read has to check the
    // length before it compares anything.
    WriteRaw("short", std::string("\x04\x14\x01", 3));
    EXPECT_FALSE(storage.ReadAllBytes("short"));
    EXPECT_FALSE(storage.ReadAllBytes("missing"));
}

TEST_F(DataStorageTest, AFlippedPayloadByteFailsTheRead) {
    ASSERT_TRUE(storage.WriteAllBytes("record", {10, 20, 30}));
    Bytes file = FileBytes("record");
    // Turns the last payload byte from 30 into 31 and leaves the stored digest alone, so the two
    // no longer agree.
    file.back() ^= 0x01;
    WriteRaw("record", std::string(file.begin(), file.end()));
    engine::LogCapture log;
    EXPECT_FALSE(storage.ReadAllBytes("record"));
    const auto records = log.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(records[0].message, "checksum mismatch when loading local data record");
}

TEST_F(DataStorageTest, TextLinesAndNames) {
    ASSERT_TRUE(storage.WriteAllLines("lines", {"one", "two"}));
    EXPECT_EQ(storage.ReadAllText("lines"), "one\ntwo\n");
    // The newline after the last line ends that line and does not start an empty third one.
    EXPECT_EQ(storage.ReadAllLines("lines"), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(storage.ReadAllLines("missing"));
    EXPECT_TRUE(storage.Delete("lines"));
    // Deleting a file that is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(storage.Delete("lines"));
    EXPECT_FALSE(storage.ReadAllText("lines"));
    engine::LogCapture log;
    EXPECT_FALSE(storage.WriteAllText("../escape", "x"));
    // Looks in the folder above, where the name would have landed had its parent step been
    // followed.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape"));
}

TEST_F(DataStorageTest, SaveRoundTripAndBackupRules) {
    Serializer serializer;
    EXPECT_EQ(serializer.ReadGameSave(storage, &storage), nullptr);  // nothing saved yet

    ASSERT_TRUE(serializer.WriteGameSave(storage, *SaveWithFriend("ann")));
    EXPECT_FALSE(fs::exists(dir / "json_save_backup"));  // a write replaces only the main save
    // This read is what creates the backup: before it only json_save exists, after it both files
    // hold the same bytes.
    std::unique_ptr<GameSaveNode> read = serializer.ReadGameSave(storage, &storage);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->friends->friendIds, std::vector<std::string>{"ann"});
    EXPECT_EQ(FileBytes("json_save"), FileBytes("json_save_backup"));

    // A corrupt main save falls back to the backup and changes neither file.
    WriteRaw("json_save", "[1,2,3]\n");
    // The text is well-formed JSON but an array, not a save; the truncated object further down
    // covers text that does not parse at all.
    read = serializer.ReadGameSave(storage, &storage);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->friends->friendIds, std::vector<std::string>{"ann"});
    EXPECT_EQ(storage.ReadAllText("json_save"), "[1,2,3]\n");
    WriteRaw("json_save", "{\"friends\": 5");
    EXPECT_NE(serializer.ReadGameSave(storage, &storage), nullptr);

    // A second storage keeps one more copy.
    LocalDataStorage other((dir / "other").string());
    ASSERT_TRUE(serializer.WriteGameSave(storage, *SaveWithFriend("bob")));
    ASSERT_NE(serializer.ReadGameSave(storage, &other), nullptr);
    EXPECT_EQ(other.ReadAllText("json_save_backup"), storage.ReadAllText("json_save"));
    // Three files have to go: the main save, the backup beside it and the copy in the second
    // storage. A backup left behind would bring the deleted save back on the next read.
    serializer.DeleteGameSave(storage, &other);
    EXPECT_FALSE(fs::exists(dir / "json_save"));
    EXPECT_FALSE(fs::exists(dir / "json_save_backup"));
    EXPECT_FALSE(other.ReadAllText("json_save_backup"));
}

TEST_F(DataStorageTest, AnInterruptedSaveLeavesTheOldOne) {
    Serializer serializer;
    ASSERT_TRUE(serializer.WriteGameSave(storage, *SaveWithFriend("ann")));
    storage.interrupt = true;
    EXPECT_FALSE(serializer.WriteGameSave(storage, *SaveWithFriend("bob")));  // reported, not ignored
    storage.interrupt = false;
    // No read has happened yet, so no backup exists and "ann" can only come from the untouched
    // main file.
    std::unique_ptr<GameSaveNode> read = serializer.ReadGameSave(storage, &storage);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->friends->friendIds, std::vector<std::string>{"ann"});
    // The next write goes through and replaces the leftover temporary file.
    ASSERT_TRUE(serializer.WriteGameSave(storage, *SaveWithFriend("cid")));
    EXPECT_EQ(serializer.ReadGameSave(storage, &storage)->friends->friendIds, std::vector<std::string>{"cid"});
    EXPECT_FALSE(fs::exists(dir / "json_save.tmp"));
}

// A save that keeps failing is reported once, with its reason, until it saves again.
TEST_F(DataStorageTest, AFailedWriteIsReportedOnceUntilItSavesAgain) {
    // The temporary file can still be written, but renaming it onto a folder fails, which gives a
    // real failure without the interrupt flag.
    fs::create_directories(dir / "json_save");  // a folder in the way of the file
    engine::LogCapture log;
    // A new serializer on each pass shows that reporting once does not depend on what one
    // serializer object remembers.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Serializer().WriteGameSave(storage, *SaveWithFriend("ann")));
    EXPECT_EQ(CountLevel(log, engine::LogLevel::Error), 1u);
    EXPECT_TRUE(Logged(log, "rename failed")) << log.Messages().front();
    EXPECT_EQ(Names(), std::vector<std::string>{"json_save"}) << "no temporary file is left";
    fs::remove(dir / "json_save");
    ASSERT_TRUE(Serializer().WriteGameSave(storage, *SaveWithFriend("ann")));
    EXPECT_TRUE(Logged(log, "again"));
    // A new streak of failures is reported again.
    log.Clear();
    ASSERT_TRUE(storage.Delete("json_save"));
    fs::create_directories(dir / "json_save");
    EXPECT_FALSE(Serializer().WriteGameSave(storage, *SaveWithFriend("ann")));
    EXPECT_EQ(CountLevel(log, engine::LogLevel::Error), 1u);
}

// A tree that parses but holds no user record to play from is no save: like text that does not
// parse, it never replaces the backup, which is read and left as it was.
TEST_F(DataStorageTest, AnUnusableMainSaveNeverReplacesTheBackup) {
    Serializer serializer;
    ASSERT_TRUE(serializer.WriteGameSave(storage, *SaveWithFriend("ann")));
    // Needed for its side effect: it makes the backup that the rest of the test relies on.
    ASSERT_NE(serializer.ReadGameSave(storage, &storage), nullptr);
    const Bytes backup = FileBytes("json_save_backup");
    // Eight of the ten texts are well-formed JSON that lacks a user with items; the cut-off object
    // and the empty text do not parse. Both groups must be treated alike.
    const std::vector<std::string> unusable = {
        "{}",          "{}\n",           "[]",   "null", "{\"user\": null}", "{\"user\": {\"userId\": \"OfflineUserId\"}}",
        "{\"friends\": {\"friendIds\": [\"x\"]}}", "{\"user\":", "\n{}", ""};
    for (const std::string& text : unusable) {
        SCOPED_TRACE(text);
        WriteRaw("json_save", text);
        // Made anew for each text, so a message logged for an earlier one cannot satisfy the check
        // below.
        engine::LogCapture log;
        std::unique_ptr<GameSaveNode> read = serializer.ReadGameSave(storage, &storage);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->friends->friendIds, std::vector<std::string>{"ann"});
        EXPECT_EQ(FileBytes("json_save_backup"), backup);
        // The damaged main file is not repaired from the backup either; it stays as it was found.
        EXPECT_EQ(storage.ReadAllText("json_save"), text);
        // Going back a session is never silent, an empty file too.
        EXPECT_TRUE(Logged(log, "json_save could not be read; using its backup")) << text;
    }
    // A folder in the place of the main save, or no main save at all.
    fs::remove(dir / "json_save");
    // The folder case runs first, and the removal at the end of the pass leaves nothing in place
    // for the second case. The two are logged in different words: a folder is unreadable, an
    // absent file is missing.
    for (bool folder : {true, false}) {
        if (folder) fs::create_directories(dir / "json_save");
        engine::LogCapture log;
        ASSERT_NE(serializer.ReadGameSave(storage, &storage), nullptr);
        EXPECT_EQ(FileBytes("json_save_backup"), backup);
        EXPECT_TRUE(Logged(log, folder ? "could not be read; using its backup" : "is missing; using its backup"));
        fs::remove(dir / "json_save");
    }
}

TEST_F(DataStorageTest, WithBothCopiesUnusableTheFilesAreKeptAsideByteForByte) {
    Serializer serializer;
    WriteRaw("json_save", "{\"user\": {\"userId\"");
    WriteRaw("json_save_backup", "{}");
    // Occupies the name the main save would be moved to, so the move has to pick another.
    WriteRaw("json_save.unreadable-t", "an older damaged save");
    engine::LogCapture log;
    EXPECT_EQ(serializer.ReadGameSave(storage, &storage), nullptr);
    EXPECT_FALSE(Logged(log, "using its backup")) << "no backup was used";
    // Each copy is renamed with the given tag. The main save's plain name is taken, so it gets
    // "-2", while the backup's is free. The new names come back with the main save first.
    EXPECT_EQ(Serializer::KeepSavesAside(storage, &storage, "t"),
              (std::vector<std::string>{"json_save.unreadable-t-2", "json_save_backup.unreadable-t"}));
    // Neither json_save nor json_save_backup is listed: the files are moved, not copied, and the
    // older damaged save is not overwritten.
    EXPECT_EQ(Names(), (std::vector<std::string>{"json_save.unreadable-t", "json_save.unreadable-t-2",
                                                 "json_save_backup.unreadable-t"}));
    EXPECT_EQ(storage.ReadAllText("json_save.unreadable-t"), "an older damaged save");
    EXPECT_EQ(storage.ReadAllText("json_save.unreadable-t-2"), "{\"user\": {\"userId\"");
    EXPECT_EQ(storage.ReadAllText("json_save_backup.unreadable-t"), "{}");
    // Nothing is there to keep aside any more.
    EXPECT_TRUE(Serializer::KeepSavesAside(storage, &storage, "t").empty());
}

// A file far larger than any save is refused before it is read whole (the bound is a setting).
TEST_F(DataStorageTest, AFileLargerThanTheBoundIsRefusedBeforeItIsRead) {
    storage.maxFileBytes = 4096;
    WriteRaw("json_save", std::string(4096, ' '));
    // The bound is inclusive: 4096 bytes are read, 4097 are refused.
    EXPECT_EQ(storage.ReadAllText("json_save")->size(), 4096u);
    WriteRaw("json_save", std::string(4097, ' '));
    engine::LogCapture log;
    EXPECT_FALSE(storage.ReadAllLines("json_save"));
    EXPECT_FALSE(storage.ReadAllText("json_save"));
    EXPECT_TRUE(Logged(log, "4097 bytes"));
    // The bound belongs to each storage object, so lowering it above does not reach a new one.
    EXPECT_EQ(LocalDataStorage(dir.string()).maxFileBytes, LocalDataStorage::DEFAULT_MAX_FILE_BYTES);
    EXPECT_GE(LocalDataStorage::DEFAULT_MAX_FILE_BYTES, 1024u * 1024u) << "far above any real save";
}

// Every write has a temporary file of its own: a link placed at the old fixed name, or any
// name, cannot redirect the save.
TEST_F(DataStorageTest, TheTemporaryFileIsTheWritesOwnAndNoLinkIsFollowed) {
    fs::create_directories(dir);
    // Placed beside the test folder, not in it, so it stays out of the listing below. TearDown
    // does not reach it there, which is why the test removes it itself.
    const fs::path victim = dir.string() + "_victim";
    { std::ofstream(victim) << "keep"; }
    fs::create_symlink(victim, dir / "json_save.tmp");
    ASSERT_TRUE(Serializer().WriteGameSave(storage, *SaveWithFriend("ann")));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    // The link planted by the test and the finished save are all there is; the write's own
    // temporary file is gone.
    EXPECT_EQ(Names(), (std::vector<std::string>{"json_save", "json_save.tmp"}));
    EXPECT_TRUE(fs::is_symlink(dir / "json_save.tmp"));
    fs::remove(victim);
}

}  // namespace
}  // namespace brenmoor
