/*
 * Turns each cheat into a list of named parameters and passes it to Post, which builds the typed
 * request and queues it. Calls that need no special answer use the default result type declared
 * with Post. ResetGame is the exception: it sends nothing and works through the stored session
 * token and the analytics hook.
 */
#include "backend/services/OnlineDebugService.h"

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequests.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/saves/prefs/AccountPrefs.h"

namespace brenmoor {

namespace {
// Keeps the order of the braces and does not look for duplicate keys. Values are copied, since the
// elements of an initializer_list are const.
JsonValue::Object Keys(std::initializer_list<std::pair<const char*, JsonValue>> keys) {
    JsonValue::Object parameters;
    for (const auto& [key, value] : keys) parameters.emplace_back(key, value);
    return parameters;
}
}  // namespace

// The template body lives in this source file, so calls that instantiate it belong here too; a
// private method needs no more.
template <class T>
void OnlineDebugService::Post(const char* function, JsonValue::Object parameters, Callback<T> callback, bool storable) {
    auto request = DebugRequest<T>::Create(name_, function, Now(), std::move(callback));
    // Written every time, so the argument decides and not the request's own default; false unless
    // the caller passes true.
    request->storable = storable;
    for (auto& [key, value] : parameters) request->SetParameter(key, std::move(value));
    Queue(std::move(request));
}

void OnlineDebugService::UnlockItems(bool includeInvalidSeason) {
    Post("UnlockItems", Keys({{"includeInvalidSeason", JsonValue(includeInvalidSeason)}}));
}

void OnlineDebugService::AddChestFromBucket(const Description& gameModeDescription,
                                            Callback<AddChestFromBucketDebugResultNode> callback) {
    Post<AddChestFromBucketDebugResultNode>("AddChestFromBucket", Keys({{"modeId", JsonValue(gameModeDescription.id)}}),
                                            std::move(callback));
}

void OnlineDebugService::AddItem(BaseItem& item, Callback<DebugResultNode> callback) {
    // Without a description the id goes out as 0; the uid is sent either way.
    const int32_t id = item.itemDescription() != nullptr ? item.itemDescription()->id : 0;
    Post<DebugResultNode>("AddItem", Keys({{"uid", JsonValue(item.uid())}, {"id", JsonValue(id)}}),
                          std::move(callback));
}

void OnlineDebugService::AddChallengePoints(int32_t points) {
    Post("AddChallengePoints", Keys({{"count", JsonValue(points)}}));
}

void OnlineDebugService::AddSnakeMasteryExp(int32_t exp) {
    Post("AddSnakeMasteryExp", Keys({{"count", JsonValue(exp)}}));
}

void OnlineDebugService::SetItemCount(const ItemDescription& itemDescription, int32_t count) {
    Post("SetItemCount", Keys({{"count", JsonValue(count)}, {"id", JsonValue(itemDescription.id)}}));
}

void OnlineDebugService::SkipToLevel(int32_t level, Callback<SkipToLevelDebugResultNode> callback) {
    Post<SkipToLevelDebugResultNode>("SkipToLevel", Keys({{"level", JsonValue(level)}}), std::move(callback));
}

void OnlineDebugService::AddGamesPlayed(GameMode gameMode, int32_t count) {
    Post("AddGamesPlayed", Keys({{"count", JsonValue(count)}, {"mode", JsonValue(static_cast<int32_t>(gameMode))}}));
}

void OnlineDebugService::EmptyPredefinedRewardsBucket(const Description& gameModeDescription, int32_t entriesLeft) {
    Post("EmptyPredefinedRewardsBucket",
         Keys({{"modeId", JsonValue(gameModeDescription.id)}, {"entriesLeft", JsonValue(entriesLeft)}}));
}

void OnlineDebugService::AddTaskProgress(int32_t progress, int32_t slotId) {
    Post("AddTaskProgress", Keys({{"progress", JsonValue(progress)}, {"slotId", JsonValue(slotId)}}));
}

void OnlineDebugService::SendGuildGift(const std::string& giftId, const std::string& senderUserId,
                                       const std::string& message) {
    // Built as a local so the optional message can be appended; an empty message is left out.
    JsonValue::Object parameters = Keys({{"giftId", JsonValue(giftId)}, {"senderUserId", JsonValue(senderUserId)}});
    if (!message.empty()) parameters.emplace_back("message", JsonValue(message));
    Post("SendGuildGift", std::move(parameters));
}

// The one call here that asks for a storable request; nullptr fills the callback position before
// that flag.
void OnlineDebugService::DebugGrantTapJoyReward(const std::string& userId, int32_t count) {
    Post<DebugResultNode>("DebugGrantTapJoyReward", Keys({{"userId", JsonValue(userId)}, {"count", JsonValue(count)}}),
                          nullptr, true);
}

void OnlineDebugService::ResetGame(std::function<void()> callback) {
    // The callback comes last, so what it starts runs after the token deletion and the analytics
    // switch. Either function may be unset and is then skipped.
    AccountPrefs::TryDeleteSessionToken();
    if (switchToNewAnalyticsAccount) switchToNewAnalyticsAccount();
    if (callback) callback();
}

}  // namespace brenmoor
