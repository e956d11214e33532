// The offline user record as the offline services read it from "json_save": the save line is
// loaded by the user service, its user is answered, and the friend list, the own guild and the
// generated boards are worked on the loaded tree. Nothing here may throw: a broken save reads
// as no save.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/Log.h"
#include "MemoryStorage.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"

using namespace brenmoor;

namespace {

using fuzzing::MemoryStorage;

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
