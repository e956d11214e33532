// The friend records and answers: any text as the stored viewed marks, Facebook cache and start
// time read by a new friends model; any body through the transport's parser as a friend list,
// a Facebook matching answer or a leaderboard, applied the way the client applies them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/requests/WebService.h"
#include "backend/services/IChallengeService.h"
#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/RegionalLeaderboardController.h"
#include "social/friends/Friends.h"

using namespace brenmoor;

namespace {

// Answers every board at once with the node it holds.
class AnsweringChallengeService final : public IChallengeService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    std::shared_ptr<IRequest> GetGlobalLeaderboard(const Description*,
                                                   Callback<SocialLeaderboardResultNode> callback) override {
        // The callback runs before this returns, and the null result means there is no request to
        // hold on to. A null board is passed on as a null node.
        if (callback) callback(board);
        return nullptr;
    }
    std::shared_ptr<IRequest> GetRegionalLeaderboard(const Description*,
                                                     Callback<SocialLeaderboardResultNode> callback) override {
        if (callback) callback(board);
        return nullptr;
    }
    std::string name = "WeeklyChallenge";
    // Not owned: the leaderboard case points it at its own parsed node and sets it to null between
    // calls.
    SocialLeaderboardResultNode* board = nullptr;
};

class Controller final : public IMainController {};

// Wraps the body as a successful 200 response, so the parser judges only the text. Even a
// malformed body must come back as a non-null node of class T; anything else traps.
template <typename T>
std::unique_ptr<T> Parse(const std::string& body) {
    engine::HttpResponse response;
    response.outcome = engine::HttpOutcome::Success;
    response.statusCode = 200;
    response.body = body;
    std::unique_ptr<ServerResultNode> node = WebService::ParseResult(response, engine::ClassOf<T>());
    if (!node || !node->GetClassInfo().IsA(engine::ClassOf<T>())) __builtin_trap();
    // The IsA check above is what makes this downcast valid; release hands ownership to the typed
    // pointer.
    return std::unique_ptr<T>(static_cast<T*>(node.release()));
}

}  // namespace

// The first byte picks the case and the rest is the text, so a first byte of 6 gives 6 % 4 = 2,
// the Facebook matching answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Preferences* store = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        // The process id keeps fuzzers running side by side out of each other's stored
        // preferences.
        auto dir = std::filesystem::temp_directory_path() / ("fuzz_friends_records_" + std::to_string(::getpid()));
        // Made once and not deleted, so the attached store outlasts every input.
        auto* made = new engine::Preferences(dir);
        Prefs::Attach(made);
        return made;
    }();
    (void)store;
    // With no selector byte, size - 1 below would wrap to a huge length.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A fixed time keeps each input's result independent of the clock.
    const DateTime now(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    switch (data[0] % 4) {
        case 0: {
            // Stored before the model is made, so whatever it reads is the input text.
            for (PrefName pref : {PrefName::FriendUserIdsViewed, PrefName::FriendInviteMessageIdsViewed,
                                  PrefName::FacebookAddFriendsCacheIds, PrefName::FacebookAddFriendsStartTime})
                Prefs::SetString(pref, text);
            Friends friends(nullptr);
            friends.localUserId = "me";
            // The list holds the local user's own id too, and its length equals the maximum of 3.
            friends.InitializeFriends(3, {"a", "b", "me"});
            friends.AddNewFriendsViewed({"a"});
            std::vector<std::string> toSend;
            (void)friends.CanAddFacebookFriends({"A", "B"}, now, toSend);
            break;
        }
        case 1: {
            auto result = Parse<FriendsResultNode>(text);
            Friends friends(nullptr);
            friends.localUserId = "me";
            // Longer lists are skipped to bound the work, while friendsMax goes in exactly as the
            // answer gave it.
            if (result->friendIds && result->friendIds->size() <= 256)
                friends.InitializeFriends(result->friendsMax, *result->friendIds);
            (void)friends.HasMaxFriendCount();
            (void)friends.GetNewFriendCount();
            break;
        }
        case 2: {
            auto result = Parse<FacebookFriendsResultNode>(text);
            // Preferences outlive an input, so ids cached by an earlier one are dropped first.
            Prefs::DeletePref(PrefName::FacebookAddFriendsCacheIds);
            Friends friends(nullptr);
            friends.OnAddFriendsWithFacebook(*result, now);
            std::vector<std::string> toSend;
            (void)friends.CanAddFacebookFriends({"A"}, now, toSend);
            break;
        }
        default: {
            // Declared before the service and controllers, which use it by raw pointer, so it is
            // destroyed after them.
            auto board = Parse<SocialLeaderboardResultNode>(text);
            AnsweringChallengeService service;
            service.board = board.get();
            Controller controller;
            BrenmoorLocalUser user;
            user.userId = "me";
            GlobalLeaderboardController global(controller, nullptr, &service);
            RegionalLeaderboardController regional(controller, nullptr, &service);
            // Raised only once both controllers exist, so that they can receive the user.
            controller.UserReadyEvent.Invoke(&user);
            // The first call stores the answer; the second reads it (own entry, flag rule).
            for (BaseLeaderboardController* c : {static_cast<BaseLeaderboardController*>(&global),
                                                 static_cast<BaseLeaderboardController*>(&regional)}) {
                c->GetAllTimeLeaderboard(nullptr);
                // From here the service could only answer null, so a board seen by the second call
                // has to come from the stored answer.
                service.board = nullptr;
                c->GetAllTimeLeaderboard(nullptr);
                // Put back for the regional controller's first call.
                service.board = board.get();
            }
            // Both are shut down while the user, main controller and service they were given are
            // still alive.
            global.Destroy();
            regional.Destroy();
            break;
        }
    }
    return 0;
}
