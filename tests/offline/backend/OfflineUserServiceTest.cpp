// The offline user record: a new save on a device without one, friends, made-up profiles,
// Facebook adds up to the limit, invites answered after their delays, and changes made during
// a match kept until it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OfflineBackendFixture.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Log.h"
#include "net/protocol/MessengerPayloads.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// Drives OfflineUserService through the fixture's storage directory, its clock and its message
// store. A test calls a service method, lets time pass with Run() where the answer or effect is
// delayed, and then reads the live nodes. A further NewUserService() reads the same storage, so it
// stands for a restart and shows what really reached the disk. Checks made before Run() pin down
// what happens at call time, so moving them past it would lose their meaning.
class OfflineUserServiceTest : public OfflineBackendTest {
protected:
    // Returns a copy, so a list held by a test does not follow later changes. The user record must
    // already be loaded, as friendsNode() is dereferenced unchecked.
    std::vector<std::string> Friends() const { return users->friendsNode()->friendIds; }
};

TEST_F(OfflineUserServiceTest, ANewSaveIsWrittenOnADeviceWithoutOne) {
    ASSERT_FALSE(SaveExists());
    users = NewUserService();
    // Constructing the service on an empty directory creates nothing by itself: the tree stays
    // null until GetOrCreateUser is called.
    EXPECT_EQ(users->gameSaveNode(), nullptr);
    std::unique_ptr<LocalUserNode> answered;
    users->GetOrCreateUser("analytics", [&](const UserResultNode& result) {
        ASSERT_NE(result.userNode, nullptr);
        // Copied through JSON, so the checks after the call do not depend on how long the result
        // and its node live.
        answered = JsonNode::Create<LocalUserNode>(result.userNode->ToJSONString());
    });
    ASSERT_NE(answered, nullptr) << "answered before the call returns";
    EXPECT_EQ(answered->userId, "OfflineUserId");
    EXPECT_EQ(answered->analyticsId, "OfflineUserId");
    EXPECT_EQ(answered->friendCode, "123456789");
    EXPECT_EQ(answered->gameVersion, "1.2.3");
    EXPECT_EQ(answered->secret, OfflineUserService::DEFAULT_OFFLINE_USER_SECRET) << "the setting's default";
    const auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(*answered);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->avatarId, 10480) << "the one free avatar";
    EXPECT_EQ(LocalUserNodeExtensions::FindItem(*answered, 10031) != nullptr, true);
    ASSERT_TRUE(SaveExists());
    // A file that cannot be read becomes an empty string, which then fails the search for the user
    // id instead of passing unnoticed.
    const std::string file = storage->ReadAllText("json_save").value_or("");
    EXPECT_NE(file.find("OfflineUserId"), std::string::npos);
    EXPECT_EQ(file.find(OfflineUserService::DEFAULT_OFFLINE_USER_SECRET), std::string::npos)
        << "the credential is not written";

    // The next start reads it back; its item uids are taken.
    auto again = NewUserService();
    ASSERT_NE(again->localUserNode(), nullptr);
    EXPECT_EQ(again->localUserNode()->userId, "OfflineUserId");
    // The secret is absent from the file, yet the reloaded user has it, so loading has to fill it
    // in again.
    EXPECT_EQ(again->localUserNode()->secret, OfflineUserService::DEFAULT_OFFLINE_USER_SECRET);
    // A null callback is accepted here. The call comes before the uid check, which expects each
    // loaded item's uid to be borrowed, so that a later item cannot be given the same one.
    again->GetOrCreateUser("analytics", nullptr);
    for (const auto& item : *again->localUserNode()->items) EXPECT_TRUE(again->uidPool().IsBorrowed(item->uid));
    EXPECT_NE(again->gameSaveNode()->guild, nullptr) << "an empty own guild";
    EXPECT_TRUE(again->gameSaveNode()->sentGuildApplications.empty());
}

TEST_F(OfflineUserServiceTest, FindSocialByFriendCodeFindsEvenWholeNumbersOnly) {
    Start();
    // Only "12" is both a whole number and even. "12a" shows that a numeric start is not enough,
    // and 99999999999 lies above the 32-bit range and still gets an ordinary empty answer.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"12", true}, {"13", false}, {"abc", false}, {"", false}, {"12a", false}, {"99999999999", false}};
    // The starting text keeps a request that was never answered apart from one answered with no
    // user, which becomes an empty string.
    std::vector<std::string> found(cases.size(), "unanswered");
    // All six requests are open at once and a single Run() answers them. The index is captured by
    // value because the callbacks run after this loop has ended.
    for (size_t i = 0; i < cases.size(); ++i)
        users->FindSocialByFriendCode(cases[i].first, [&found, i](SocialsResultNode* result) {
            // The made-up user carries the friend code itself as its id, so "12" is expected back
            // as "12". A user without an id would show as "?".
            found[i] = result->socials->empty() ? std::string() : result->socials->front()->userId.value_or("?");
        });
    EXPECT_EQ(found[0], "unanswered") << "the answer waits";
    Run(3.2f);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(found[i], cases[i].second ? cases[i].first : std::string()) << cases[i].first;
}

TEST_F(OfflineUserServiceTest, AnInviteSentTwiceAddsOneFriendAfterItsDelay) {
    Start();
    users->SendFriendInvite("friend-1");
    users->SendFriendInvite("friend-1");
    // The second invite to the same id is dropped while the first is pending, so the count is 1
    // and not 2.
    EXPECT_EQ(users->pendingFriendInviteCount(), 1u);
    Run(4.9f);
    EXPECT_TRUE(Friends().empty()) << "not before 5 s";
    // Together with the first wait this makes 15.4 s, by which time the invite must have been
    // answered.
    Run(10.5f);
    EXPECT_EQ(Friends(), std::vector<std::string>{"friend-1"});
    EXPECT_EQ(users->pendingFriendInviteCount(), 0u);
    // The answer leaves exactly one message, sent in the new friend's name, and its payload type
    // tells the player that a friend was added.
    ASSERT_EQ(messenger.GetMessages().size(), 1u);
    EXPECT_EQ(messenger.GetMessages()[0].senderUserId, "friend-1");
    EXPECT_NE(dynamic_cast<AddFriendMessagePayload*>(messenger.GetMessages()[0].payload.get()), nullptr);
    EXPECT_EQ(NewUserService()->friendsNode()->friendIds, Friends()) << "saved";
}

TEST_F(OfflineUserServiceTest, AcceptingAnInviteAddsItsSenderOnceAndAnUnknownIdChangesNothing) {
    Start();
    const OfflineMessage* invite = messenger.CreateFriendInviteMessage("sender");
    ASSERT_NE(invite, nullptr);
    // The id is copied because accepting removes the message, after which the pointer into the
    // messenger must not be used.
    const std::string id = invite->messageId;
    std::vector<std::string> answers;
    // An absent error is recorded as "ok". The answers are compared without any Run(), so
    // accepting has to answer during the call, in call order.
    auto record = [&](ServerResultNode* result) { answers.push_back(result->error.value_or("ok")); };
    users->AcceptFriendInvite("no-such-message", record);
    EXPECT_TRUE(Friends().empty());
    users->AcceptFriendInvite(id, record);
    users->AcceptFriendInvite(id, record);  // the message is gone now
    EXPECT_EQ(answers, (std::vector<std::string>{"MessageNotFound", "ok", "MessageNotFound"}));
    EXPECT_EQ(Friends(), std::vector<std::string>{"sender"});
    // A friend gained through an invite stays out of the automatically added list, which the
    // Facebook test expects to hold the ids added there.
    EXPECT_TRUE(users->friendsNode()->autoAddedFriendIds.empty());
    EXPECT_EQ(messenger.FindMessage(id), nullptr);

    const OfflineMessage* rejected = messenger.CreateFriendInviteMessage("other");
    users->RejectFriendInvite(rejected->messageId);
    // The accepted invite went earlier, so an empty list here shows that rejecting removes its
    // message too.
    EXPECT_TRUE(messenger.GetMessages().empty());
}

TEST_F(OfflineUserServiceTest, FacebookAddsUpToTheLimitAndAFriendRemovedIsNotAddedAgain) {
    Start();
    // The list is filled directly, past the service, to get near the limit quickly: 98 ids from f0
    // to f97 leave two places of the 100.
    auto* friends = const_cast<FriendsNode*>(users->friendsNode());
    for (int i = 0; i < 98; ++i) {
        std::string id = std::to_string(i);
        id.insert(id.begin(), 'f');
        friends->friendIds.push_back(id);
    }
    struct Answer {
        std::vector<std::string> added, processed, retry;
    };
    // Stays empty until the callback runs, which tells a late answer from one with empty lists.
    // The lists are copied out because they are read after the callback has returned.
    std::optional<Answer> answer;
    auto record = [&](FacebookFriendsResultNode* result) {
        answer = Answer{*result->addedFriendIds, *result->processedFacebookIds, *result->retryFacebookIds};
    };
    users->AddFriendsWithFacebook({"a", "b", "c", "d"}, "token", record);
    EXPECT_EQ(friends->friendIds.size(), 100u) << "added at call time";
    Run(3.2f);
    ASSERT_TRUE(answer.has_value());
    // With two places left, a and b are taken in the order asked. c and d are reported for retry
    // and not as processed, so they can be asked for again.
    EXPECT_EQ(answer->added, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(answer->processed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(answer->retry, (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(friends->autoAddedFriendIds, (std::vector<std::string>{"a", "b"}));

    // Removing "a" brings the list down to 99, so the limit is not what keeps it out in the next
    // request.
    users->RemoveFriend("a");
    answer.reset();
    users->AddFriendsWithFacebook({"a"}, "token", record);
    Run(3.2f);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->added.empty());
    // A friend once removed still counts as processed, although nothing was added, so it does not
    // come back as one to retry.
    EXPECT_EQ(answer->processed, std::vector<std::string>{"a"});
    EXPECT_FALSE(FriendsNodeExtensions::IsFriend(*friends, "a"));
}

TEST_F(OfflineUserServiceTest, AChangeMadeDuringAMatchIsFoundAfterAQuitAndRestart) {
    Start();
    matchRunning = true;
    // "x" is not in the empty friend list, so the removal must pass without upsetting what
    // follows.
    users->RemoveFriend("x");
    users->SendFriendInvite("mid-match");
    Run(15.5f);
    EXPECT_TRUE(users->isDirty()) << "the save waits for the match";
    // A second service reads only the disk, which must still hold the state from before the match.
    EXPECT_TRUE(NewUserService()->friendsNode()->friendIds.empty());
    // The application quits during the match.
    users->FlushIfDirty();
    // The flush writes although matchRunning is still true. Holding it back as an ordinary save is
    // held would lose the invite on quitting.
    EXPECT_FALSE(users->isDirty());
    EXPECT_EQ(NewUserService()->friendsNode()->friendIds, std::vector<std::string>{"mid-match"});
}

TEST_F(OfflineUserServiceTest, ProfilesAreMadeUpTheSameForTheSameIdAndCancelledAnswersNeverCome) {
    Start();
    std::vector<std::string> names;
    users->GetSocials({"u1", "u2"}, [&](SocialsResultNode& result) {
        for (const auto& social : *result.socials) names.push_back(social->userId.value_or(""));
    });
    std::unique_ptr<BasicSocialNode> basic;
    users->GetBasicSocials({"u1"}, [&](SocialProfilesResultNode* result) {
        basic = JsonNode::Create<BasicSocialNode>(result->basicSocials->front()->ToJSONString());
    });
    int friendsAnswers = 0;
    std::shared_ptr<IRequest> cancelled = users->GetFriends([&](FriendsResultNode*) { ++friendsAnswers; });
    // Cancel() returns true while the answer is still waiting. The counter is shared with the next
    // request, so the final value of 1 proves that only the second one answered.
    EXPECT_TRUE(cancelled->Cancel());
    users->GetFriends([&](FriendsResultNode* result) {
        ++friendsAnswers;
        EXPECT_EQ(result->friendsMax, 100);
    });
    Run(3.2f);
    EXPECT_EQ(names, (std::vector<std::string>{"u1", "u2"}));
    ASSERT_NE(basic, nullptr);
    // Asked for separately from the delayed answer, yet name and avatar must agree, so they have
    // to follow from the id and not from a fresh draw.
    const auto profile = users->GetSocialUserNode("u1");
    EXPECT_EQ(basic->userId, "u1");
    EXPECT_EQ(basic->name, profile->playerProfile->name);
    EXPECT_EQ(basic->avatarId, profile->playerProfile->avatarId);
    EXPECT_FALSE(basic->disableGuildInvites);
    EXPECT_EQ(friendsAnswers, 1);
}

TEST_F(OfflineUserServiceTest, RewardsAreGrantedToTheRecordAndSaved) {
    Start();
    const auto& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
    RewardsDescription rewards;
    rewards.resourceRewards.emplace_back(&coins, 25);
    users->ApplyRewards(rewards);
    // A new save starts with 500 coins, and 500 + 25 = 525. The line after reads the same sum from
    // disk with no flush in between.
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*users->localUserNode(), coins), 525);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*NewUserService()->localUserNode(), coins), 525);
}

// Both copies damaged (or the main one missing and the backup cut): a new save is started as on
// a new device, but only after the damaged files are kept aside, and the log says so plainly.
TEST_F(OfflineUserServiceTest, WithBothCopiesDamagedTheFilesAreKeptAsideAndANewSaveIsStarted) {
    // Real save text is taken first, so that the cut copies are true beginnings of a valid save.
    // The service is then dropped before its files are replaced.
    const std::string good = Start().gameSaveNode()->ToJSONString();
    users.reset();
    struct Case {
        const char* name;
        // No value means that the file is missing, and "/" as the main copy stands for a folder in
        // its place. The backup has a value in every row, so it is dereferenced unchecked.
        std::optional<std::string> main, backup;
    };
    const std::vector<Case> cases = {
        {"both cut", good.substr(0, good.size() / 2), good.substr(0, good.size() / 3)},
        {"main missing, backup cut", std::nullopt, good.substr(0, 40)},
        {"both parse without a user", "{}", "{\"friends\": {}}"},
        {"main a folder, backup empty", "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory. remove_all is needed because a case can leave
        // a folder behind, which also keeps earlier set-aside files out of the count.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        if (c.main && *c.main == "/")
            std::filesystem::create_directories(dir / "json_save");
        else if (c.main)
            storage->WriteAllText("json_save", *c.main);
        storage->WriteAllText("json_save_backup", *c.backup);
        // Capturing starts before Start(), since the messages looked for are logged while the save
        // is loaded.
        engine::LogCapture log;
        Start();
        ASSERT_NE(users->localUserNode(), nullptr);
        EXPECT_EQ(users->localUserNode()->userId, "OfflineUserId");
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                aside.push_back(entry.path().filename().string());
        // A main copy in any form, even a folder, is set aside beside the backup, which makes two.
        // With the main copy missing only the backup is left to keep.
        ASSERT_EQ(aside.size(), c.main ? 2u : 1u);
        for (const std::string& name : aside) {
            // rfind with position 0 tests for a prefix. The dot after the backup's name separates
            // its kept copy from the main one's, whose name starts with "json_save." instead.
            if (name.rfind("json_save_backup.", 0) == 0) {
                EXPECT_EQ(storage->ReadAllText(name), *c.backup);
            } else if (*c.main != "/") {
                EXPECT_EQ(storage->ReadAllText(name), *c.main);
            }
        }
        bool told = false;
        for (const engine::LogRecord& record : log.Records()) {
            EXPECT_EQ(record.message.find("using its backup"), std::string::npos) << "no backup was used";
            // The error has to name the kept file, so that a player's damaged save can be found
            // again. Directory order is unspecified, so either name may be the one looked for.
            if (record.level == engine::LogLevel::Error &&
                record.message.find("The offline save could not be read; a new save is started") == 0)
                told = record.message.find(aside.front()) != std::string::npos;
        }
        EXPECT_TRUE(told);
        // The next start reads the new save and backs it up; the damaged files stay as they are.
        users.reset();
        auto next = NewUserService();
        ASSERT_NE(next->localUserNode(), nullptr);
        EXPECT_EQ(storage->ReadAllText("json_save_backup"), storage->ReadAllText("json_save"));
        for (const std::string& name : aside) EXPECT_TRUE(storage->Exists(name)) << name;
    }
}

// A save that keeps failing (here a folder in the place of the file) is told once, kept in
// memory and tried again at every save; a save that goes through again says so.
TEST_F(OfflineUserServiceTest, ASaveThatKeepsFailingIsToldOnceAndTriedAgain) {
    Start();
    EXPECT_FALSE(users->lastSaveFailed());
    std::filesystem::remove(dir / "json_save");
    // A directory under the save's name makes every write to that path fail, without touching
    // permissions.
    std::filesystem::create_directories(dir / "json_save");
    engine::LogCapture log;
    for (const char* id : {"a", "b", "c"}) {
        users->AddFriendsWithFacebook({id}, "token", nullptr);
        EXPECT_TRUE(users->lastSaveFailed());
        EXPECT_TRUE(users->isDirty()) << "kept for the next try";
    }
    size_t told = 0;
    for (const engine::LogRecord& record : log.Records())
        told += record.message.find("The offline save could not be written") == 0 ? 1 : 0;
    EXPECT_EQ(told, 1u);
    // remove() deletes a directory only when it is empty, so this also relies on the failed saves
    // having left nothing inside.
    std::filesystem::remove(dir / "json_save");
    // No new change is made here: the dirty flag kept from the failures is enough for the flush to
    // write all three friends.
    users->FlushIfDirty();
    EXPECT_FALSE(users->lastSaveFailed());
    EXPECT_FALSE(users->isDirty());
    EXPECT_EQ(NewUserService()->friendsNode()->friendIds, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace brenmoor
