// The offline user record as the offline services read it from "json_save": the save line is
// loaded by the user service, its user is answered, and the friend list, the own guild and the
// generated boards are worked on the loaded tree. Nothing here may throw: a broken save reads
// as no save.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/DataStorage.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/Log.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"

using namespace brenmoor;

namespace {

// Files in memory.
class MemoryStorage final : public DataStorage {
public:
    bool WriteAllBytes(const std::string& name, const Bytes& bytes) override {
        files[name] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    bool WriteAllLines(const std::string& name, const std::vector<std::string>& lines) override {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        files[name] = text;
        return true;
    }
    bool WriteAllText(const std::string& name, std::string_view text) override {
        files[name] = std::string(text);
        return true;
    }
    std::optional<std::vector<std::string>> ReadAllLines(const std::string& name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        std::vector<std::string> lines;
        std::string line;
        for (char c : found->second) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    std::optional<std::string> ReadAllText(const std::string& name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::optional<Bytes> ReadAllBytes(const std::string& name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return Bytes(found->second.begin(), found->second.end());
    }
    bool Delete(const std::string& name) override { return files.erase(name) != 0; }

    std::map<std::string, std::string> files;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        // Made-up profiles look their parts up; an empty database has none.
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(R"({"version": 1, "links": [], "descriptions": {}})"));
        return true;
    }();
    (void)quiet;
    auto storage = std::make_shared<MemoryStorage>();
    // One line: the save as the serializer writes it.
    std::string line(reinterpret_cast<const char*>(data), size);
    for (char& c : line)
        if (c == '\n') c = ' ';
    storage->files["json_save"] = line + "\n";

    OfflineUserService::Settings settings;
    settings.storage = storage;
    OfflineUserService users(nullptr, std::move(settings));
    users.GetOrCreateUser("fuzz", [](const UserResultNode& result) {
        if (result.userNode) (void)result.userNode->ToJSONString();
    });
    users.RemoveFriend("fuzz-friend");
    if (const FriendsNode* friends = users.friendsNode())
        (void)FriendsNodeExtensions::CanAddFriendWithFacebook(*friends, "fuzz-friend");

    OfflineGuildService guilds(&users, nullptr);
    if (OwnDetailGuildNode* own = users.ownGuildNode()) {
        (void)GuildNodeExtensions::GetRole(*own, "OfflineUserId");
        (void)own->usersCount();
        OwnDetailGuildNode edit;
        edit.name = "fuzz";
        guilds.UpdateGuild(edit);
    }

    OfflineChallengeService challenge(nullptr, &users, OfflineChallengeService::Settings());
    (void)challenge.CreateWeeklyChallengeLeaderboardNode(0, 1)->ToJSONString();
    (void)challenge.CreateFriendsLeaderboard()->ToJSONString();
    users.ForceFlush();
    return 0;
}
