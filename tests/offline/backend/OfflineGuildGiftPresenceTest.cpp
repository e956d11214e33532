// The guild gift and guild presence services of a run without a backend: a claim rewards the
// save only for a gift message the device's messenger server holds, and both answer after their
// waits unless cancelled.
#include <gtest/gtest.h>

#include <string>

#include "OfflineBackendFixture.h"
#include "data/items/ItemDescription.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/backend/OfflineGuildGiftService.h"
#include "offline/backend/OfflineGuildPresenceService.h"

namespace brenmoor::test {
namespace {

// The fixture's database with one guild gift of 25 coins.
std::string DatabaseWithGift() {
    // The gift is inserted right behind the opening brackets of the links and descriptions, 10 and
    // 17 characters after the start of each marker. This needs the fixture's text to spell the
    // markers exactly so. Each inserted entry ends with a comma, so an entry must follow it.
    std::string json = OfflineBackendDatabaseJson();
    json.replace(json.find("\"links\": [") + 10, 0,
                 R"({"id": 10600, "path": "Guild/Gift", "typeName": "GuildGiftDescription"},)");
    json.replace(json.find("\"descriptions\": {") + 17, 0,
                 R"("Guild/Gift": {"id": 10600, "expirationTime": 60000,
                    "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 25}]}},)");
    return json;
}

// The database is replaced before a test calls Start, so the user service is created with the gift
// already known.
class OfflineGuildGiftPresenceTest : public OfflineBackendTest {
protected:
    OfflineGuildGiftPresenceTest() { DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(DatabaseWithGift())); }
    int Coins() {
        const auto& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
        return LocalUserNodeExtensions::GetItemCount(*users->localUserNode(), coins);
    }
};

TEST_F(OfflineGuildGiftPresenceTest, AClaimRewardsOnlyAHeldGiftMessageAndAlwaysAnswersAfterItsWait) {
    OfflineUserService& service = Start();
    OfflineGuildGiftService gifts(&messenger, &service);
    GuildGiftMessagePayload giftPayload;
    giftPayload.giftId = 10600;
    giftPayload.guildId = "G1";
    // The messenger assigns the message id, and that id rather than the gift's description id is
    // what a claim names.
    const std::string giftId = messenger.CreateMessage(giftPayload, std::string("friend"))->messageId;
    ChatMessagePayload chatPayload;
    chatPayload.text = "no gift";
    const std::string chatId = messenger.CreateMessage(chatPayload, std::string("friend"))->messageId;
    GuildGiftMessagePayload unknownGift;
    // The messenger holds this message, but no description has the id 10601, so the claim finds no
    // rewards to give.
    unknownGift.giftId = 10601;
    const std::string unknownId = messenger.CreateMessage(unknownGift, std::string("friend"))->messageId;

    struct Case {
        const char* name;
        std::string messageId;
        int coinsGained;
    };
    const Case cases[] = {
        {"a held gift message", giftId, 25},
        {"a message that is no gift", chatId, 0},
        {"a gift of no known description", unknownId, 0},
        {"an id the messenger does not hold", "65000000FFFF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the 25 coins of the first case stay in the record.
        const int before = Coins();
        int answers = 0;
        std::shared_ptr<IRequest> request = gifts.ClaimGuildGift(c.messageId, [&](ServerResultNode* result) {
            ASSERT_NE(result, nullptr);
            // A claim that grants nothing still answers without an error, so the answer alone does
            // not tell whether coins were added.
            EXPECT_FALSE(result->HasError());
            ++answers;
        });
        ASSERT_NE(request, nullptr);
        // Checked before any time runs: the coins are granted in the call, and only the answer
        // waits.
        EXPECT_EQ(Coins() - before, c.coinsGained) << "applied at once";
        Run(0.2f);
        EXPECT_EQ(answers, 0) << "not before a quarter second";
        // Together with the 0.2 seconds above this makes 0.6, by which time exactly one answer
        // must have come.
        Run(0.4f);
        EXPECT_EQ(answers, 1);
    }
    // Sharing has nowhere to go offline; a cancelled claim never answers.
    gifts.CreateGuildIapGift("t-1", "hi");
    int answers = 0;
    gifts.ClaimGuildGift(chatId, [&](ServerResultNode*) { ++answers; })->Cancel();
    Run(1.0f);
    EXPECT_EQ(answers, 0);
}

TEST_F(OfflineGuildGiftPresenceTest, PresencesAreAnEmptyListAfterOneToTwoSeconds) {
    OfflineGuildPresenceService presences;
    int answers = 0;
    bool empty = false;
    std::shared_ptr<IRequest> request = presences.GetGuildPresences([&](PresencesResultNode* result) {
        ++answers;
        // All conditions go into one flag, so a null result, an error or a missing list leaves it
        // false instead of being dereferenced.
        empty = result != nullptr && !result->HasError() && result->presences && result->presences->empty();
    });
    ASSERT_NE(request, nullptr);
    // Just short of the earliest answer at 1 second. The next 1.1 seconds bring the total to 2.05,
    // just past the latest one at 2.
    Run(0.95f);
    EXPECT_EQ(answers, 0);
    Run(1.1f);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(empty);
    presences.GetGuildPresences([&](PresencesResultNode*) { ++answers; })->Cancel();
    // Longer than the longest wait, so an answer from the cancelled request would have shown up in
    // the count.
    Run(2.5f);
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace brenmoor::test
