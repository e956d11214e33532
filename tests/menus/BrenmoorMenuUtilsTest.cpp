// The flows back to the main menu: the action waits for the main menu's load, and a failed
// join-friend connection picks its error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/requests/ConnectionRequests.h"
#include "core/app/GameActionQueue.h"
#include "engine/SceneManager.h"
#include "menus/BrenmoorMenuUtils.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Supplies two empty scenes, a real action queue and a main menu loader that only counts its
// calls. The scene changes only when a test calls Load(), so a test can look at the queue between
// the request and the load.
class BrenmoorMenuUtilsTest : public engine::testing::EngineTest {
protected:
    BrenmoorMenuUtilsTest() {
        engine::SceneManager::Get().RegisterScene("MainMenu", [](engine::Scene&) {});
        engine::SceneManager::Get().RegisterScene("Level", [](engine::Scene&) {});
        BrenmoorMenuServices& services = BrenmoorMenuServices::Get();
        services.gameActionQueue = &queue;
        services.loadMainMenu = [this] { ++mainMenuLoads; };
    }
    // The services are shared by the whole process and point at this fixture's queue and counter,
    // so they are emptied before those members are destroyed.
    ~BrenmoorMenuUtilsTest() override { BrenmoorMenuServices::Get() = {}; }
    void Load(const char* scene) {
        engine::SceneManager::Get().LoadScene(scene);
        // One frame is run so that the load and whatever listens for it are done before the test
        // looks at the queue.
        engine.Step(1.0f / 60.0f);
    }
    // The raw pointer is good only while the queue still holds the action, so it must be used
    // before the next Reset().
    const ShowJoinFriendConnectionErrorMenuGameAction* Queued() const {
        return queue.FindQueuedGameAction<ShowJoinFriendConnectionErrorMenuGameAction>().get();
    }
    GameActionQueue queue;
    int mainMenuLoads = 0;
};

TEST_F(BrenmoorMenuUtilsTest, TheActionWaitsForTheMainMenuAndGoesFirst) {
    BrenmoorMenuUtils::ReturnToMainMenu(std::make_shared<ShowConnectionErrorMenuGameAction>("LostConnection", ""));
    EXPECT_EQ(mainMenuLoads, 1);
    Load("Level");
    EXPECT_EQ(queue.QueuedCount(), 0u) << "another scene's load is ignored";
    Load("MainMenu");
    auto shown = queue.FindQueuedGameAction<ShowConnectionErrorMenuGameAction>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message, "LostConnection");
    // Emptying the queue first means that an action found after the second load could only come
    // from a listener that was still waiting.
    queue.Reset();
    Load("MainMenu");
    EXPECT_EQ(queue.QueuedCount(), 0u) << "only once";
}

TEST_F(BrenmoorMenuUtilsTest, AFailedJoinFriendConnectionPicksItsError) {
    const JoinFriendConnectionRequest joinFriend("friend-7");
    const LobbyConnectionRequest lobby("ABCD");
    struct Case {
        const char* what;
        int status;
        const char* error;
        const IMatchmakerConnectionRequest* request;
        bool shown;
        JoinFriendError expected;
    };
    // With status -99 the text decides: a known error name is shown, and "Timeout" is refused.
    // With -1 the text is ignored and the result is ServerFull. Where shown is false, the expected
    // error is a filler that is never compared.
    const Case cases[] = {
        {"token error naming an error", -99, "ServerFull", &joinFriend, true, JoinFriendError::ServerFull},
        {"token error naming another", -99, "PresenceNotOnline", &joinFriend, true, JoinFriendError::PresenceNotOnline},
        {"token error naming none", -99, "Timeout", &joinFriend, false, JoinFriendError::FriendNotFound},
        {"denied connection, whatever the text", -1, "PresenceNotFound", &joinFriend, true, JoinFriendError::ServerFull},
        {"other failure without a name", 3, "ConnectionFailed", &joinFriend, true, JoinFriendError::FriendNotFound},
        {"not a join-friend request", -1, "ServerFull", &lobby, false, JoinFriendError::FriendNotFound},
        {"no request", -1, "ServerFull", nullptr, false, JoinFriendError::FriendNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue.Reset();
        // The counter runs on across the cases, so each case checks its own increase.
        const int loadsBefore = mainMenuLoads;
        EXPECT_EQ(BrenmoorMenuUtils::TryShowFailedToJoinFriend(c.status, c.error, c.request), c.shown);
        EXPECT_EQ(mainMenuLoads - loadsBefore, c.shown ? 1 : 0);
        // The menu is loaded for refused cases too, which proves that they left no action waiting
        // for a later load.
        Load("MainMenu");
        const ShowJoinFriendConnectionErrorMenuGameAction* action = Queued();
        ASSERT_EQ(action != nullptr, c.shown);
        if (action != nullptr) {
            EXPECT_EQ(action->error, c.expected);
            EXPECT_EQ(action->friendUserId, "friend-7");
        }
    }
}

}  // namespace
}  // namespace brenmoor
