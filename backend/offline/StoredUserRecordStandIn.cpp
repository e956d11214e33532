#include "backend/offline/StoredUserRecordStandIn.h"

#include "data/items/ItemNodes.h"
#include "engine/AssetStore.h"
#include "engine/Log.h"

namespace brenmoor {

StoredUserRecordStandIn::StoredUserRecordStandIn(std::string recordText) : recordText_(std::move(recordText)) {}

std::unique_ptr<StoredUserRecordStandIn> StoredUserRecordStandIn::FromAsset(std::string_view address) {
    std::string text;
    try {
        text = engine::AssetStore::Get().ReadText(address);
    } catch (const std::exception& e) {
        engine::Log::Warning(
            engine::Log::Format("[StoredUserRecordStandIn.FromAsset] {0}; an empty user is used", e.what()));
    }
    return std::make_unique<StoredUserRecordStandIn>(std::move(text));
}

UserResultNode StoredUserRecordStandIn::GetOrCreateUser(const std::string& analyticsId) {
    UserResultNode result;
    result.serverTime = DateTime::UtcNow().ToUnixMilliseconds();
    try {
        // No record at all is a new user; a record that does not read (cut short, damaged) is
        // a failed profile load, never an empty account.
        result.userNode = recordText_.empty() ? std::make_unique<LocalUserNode>()
                                              : JsonNode::CreateStored<LocalUserNode>(recordText_);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Log::Format("[StoredUserRecordStandIn.GetOrCreateUser] {0}", e.what()));
        result.error = "Error while loading the user profile.";
        return result;
    }
    if (!result.userNode->userId || result.userNode->userId->empty())
        result.userNode->userId = "local-" + analyticsId.substr(0, 8);
    if (!result.userNode->items) result.userNode->items.emplace();
    return result;
}

}  // namespace brenmoor
