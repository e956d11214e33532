// The result and data nodes: the wire form, the binary public profile, derived values.
#include <gtest/gtest.h>

#include "backend/nodes/GuildResultNodes.h"
#include "backend/nodes/ServerResultNode.h"
#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteBuffer.h"

namespace brenmoor {
namespace {

// Writes a 16-bit byte count, then the raw bytes with no terminator. The count is of bytes, not
// characters: the name "Zo\xC3\xAB" used below shows three characters but gets a prefix of 4. A
// string longer than 65535 bytes would get a wrapped prefix, so keep the test strings short.
void WriteString(engine::ByteBufferWriter& w, const std::string& s) {
    w.WriteUShort(static_cast<uint16_t>(s.size()));
    w.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// A whole profile: analytics id, profile record, skin record with `segments`, then the texts.
std::vector<uint8_t> Profile(int32_t segments, const std::string& gameVersion, size_t cutTo = SIZE_MAX) {
    engine::ByteBufferWriter w;
    // The order of the writes is the wire order that DeserializeBinary reads. Nothing in the bytes
    // names a field, so a write moved or added here shifts everything after it.
    WriteString(w, "an-1");
    for (int32_t v : {1, 2, 3, 4, 5}) w.WriteInt(v);
    WriteString(w, "Zo\xC3\xAB");
    for (int32_t v : {6, 7, 8}) w.WriteInt(v);
    w.WriteByte(1);
    w.WriteByte(0);
    w.WriteInt(11);
    // The count goes out exactly as given, while the loop below writes no more than four segments
    // and none for a negative count. With 400 the buffer therefore promises 400 pairs and holds
    // four, which is what the failing count rows need.
    w.WriteInt(segments);
    for (int32_t i = 0; i < std::max(segments, 0) && i < 4; ++i) {
        w.WriteInt(20 + i);
        w.WriteInt(30 + i);
    }
    w.WriteInt(12);
    WriteString(w, "u-1");
    WriteString(w, gameVersion);
    WriteString(w, "fb-1");
    std::vector<uint8_t> bytes = w.Bytes();
    // Only ever shortens. The default SIZE_MAX leaves the profile whole, and a cut beyond the end
    // does not pad it with zeros.
    if (cutTo < bytes.size()) bytes.resize(cutTo);
    return bytes;
}

// Each row decodes into a fresh node. A failing row must give a reason and leave the node
// untouched, so a decoder that fills fields as it reads and fails halfway would not pass. The
// later blocks check which value lands in which field.
TEST(SocialNode, BinaryProfilesDecodeOrFailWithoutReadingPastTheBuffer) {
    struct Case {
        const char* name;
        std::string data;
        bool decodes;
    };
    const std::vector<uint8_t> good = Profile(2, "2.15.3");
    // With four-byte ints the analytics id and five ints fill 26 bytes and the name's text starts
    // at 28, so a cut at 30 leaves two of its four bytes. The segments start at 54, so a cut at 60
    // ends within the second int of the first pair. The padding row has a character after the '=',
    // and the overlong row uses only valid base64 characters, so its length is what is tested.
    for (const Case& c : {
             Case{"valid", engine::Base64::Encode(good), true},
             Case{"empty game version", engine::Base64::Encode(Profile(0, "")), true},
             Case{"short", engine::Base64::Encode(Profile(2, "2.15.3", 30)), false},
             Case{"cut inside the segments", engine::Base64::Encode(Profile(2, "x", 60)), false},
             Case{"negative count", engine::Base64::Encode(Profile(-1, "x")), false},
             Case{"count past the bytes", engine::Base64::Encode(Profile(400, "x")), false},
             Case{"count past the cap", engine::Base64::Encode(Profile(2000000, "x")), false},
             Case{"bad base64", "@@not base64@@", false},
             Case{"bad padding", "QQ=A", false},
             Case{"too long", std::string(SocialNode::MaxDataLength + 4, 'A'), false},
         }) {
        SocialNode node;
        // A value is set beforehand so that a failed decode can be told apart from one that
        // overwrote or cleared the field.
        node.userId = "json-user";
        node.data = c.data;
        std::string reason;
        EXPECT_EQ(node.DeserializeBinary(&reason), c.decodes) << c.name;
        if (!c.decodes) {
            EXPECT_FALSE(reason.empty()) << c.name;
            EXPECT_EQ(node.userId, "json-user") << c.name;  // left as it was
            EXPECT_EQ(node.playerProfile, nullptr) << c.name;
        }
    }

    // The argument for the reason is left out here, so the call has to work without a place to put
    // the text.
    SocialNode node;
    node.data = engine::Base64::Encode(good);
    ASSERT_TRUE(node.DeserializeBinary());
    EXPECT_EQ(node.analyticsId, "an-1");
    EXPECT_EQ(node.GetName(), "Zo\xC3\xAB");
    // These two come from the single bytes 1 and 0 after the name: the avatar flag is first, the
    // name flag second.
    EXPECT_TRUE(node.GetUseFacebookAvatar());
    EXPECT_FALSE(node.GetUseFacebookName());
    ASSERT_NE(node.snakeSkin, nullptr);
    ASSERT_EQ(node.snakeSkin->segments->size(), 2u);
    // Segment i is written as the pair 20 + i, 30 + i. For index 1 that is 21 and 31, so 31 shows
    // that the id is the second int of the pair.
    EXPECT_EQ((*node.snakeSkin->segments)[1]->segmentId, 31);
    EXPECT_EQ(node.snakeSkin->tailColorId, 12);
    EXPECT_EQ(node.GetUserId(), "u-1");
    EXPECT_EQ(node.gameVersion, "2.15.3");
    EXPECT_EQ(node.GetFacebookId(), "fb-1");

    // An empty game version is accepted and replaced by "0.0.0", so code that reads the version
    // does not meet an empty string after a decode.
    SocialNode empty;
    empty.data = engine::Base64::Encode(Profile(0, ""));
    ASSERT_TRUE(empty.DeserializeBinary());
    EXPECT_EQ(empty.gameVersion, "0.0.0");
}

// Null entries are removed from the list itself, which shrinks from three to one. The user id can
// only come from the binary profile, as the JSON entry holds nothing but data.
TEST(SocialsResultNode, DropsAbsentEntriesAndDecodesTheRest) {
    const std::string data = engine::Base64::Encode(Profile(1, "1.0.0"));
    // The base64 text can be pasted into the JSON as it is, because its alphabet has no character
    // that JSON must escape.
    auto node = JsonNode::Create<SocialsResultNode>(R"({"socials":[null,{"data":")" + data + R"("},null]})");
    ASSERT_TRUE(node->DeserializeBinary());
    ASSERT_EQ(node->socials->size(), 1u);
    EXPECT_EQ((*node->socials)[0]->userId, "u-1");

    // One entry that does not decode fails the whole list, even though the entry before it is
    // good.
    auto bad = JsonNode::Create<SocialsResultNode>(R"({"socials":[{"data":")" + data + R"("},{"data":"x"}]})");
    std::string reason;
    EXPECT_FALSE(bad->DeserializeBinary(&reason));
    EXPECT_FALSE(reason.empty());
}

// The comparison is on the exact text, so it fixes the key order, with the type tag first, as well
// as the values. debugTimeOffset is never set here and is still written, as 0.
TEST(ResultNodes, WriteTheirFieldsInOrderAndReadThemBack) {
    UserResultNode user;
    user.balanceVersion = 412;
    user.isSandbox = true;
    user.serverTime = 1700000000123;
    user.sessionToken = "s";
    user.userNode = std::make_unique<LocalUserNode>();
    user.userNode->userId = "u-1";
    const std::string text = user.ToJSONString();
    EXPECT_EQ(text, R"({"_t":"UserResultNode","balanceVersion":412,"isSandbox":true,"serverTime":1700000000123,)"
                    R"("sessionToken":"s","userNode":{"_t":"LocalUserNode","debugTimeOffset":0,"userId":"u-1"}})");
    auto back = JsonNode::Create<UserResultNode>(text);
    EXPECT_EQ(back->ToJSONString(), text);

    // The type tag in each reward chooses the class that is built, which the casts below confirm.
    // Task progresses and bucket entries carry no tag and are built all the same.
    auto rewards = JsonNode::Create<GrantGameRewardsValidationResultNode>(
        R"({"rewards":[{"_t":"ResourceRewardNode","count":5,"id":10031},{"_t":"SnakeMasteryRewardNode","count":3,"id":7}],)"
        R"("taskProgresses":[{"count":2,"id":9}],"bucketRewardEntries":[{"entryId":4,"queuedChest":{"id":1,"uid":2}}]})");
    ASSERT_EQ(rewards->rewards->size(), 2u);
    EXPECT_NE(dynamic_cast<SnakeMasteryRewardNode*>((*rewards->rewards)[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<ResourceRewardNode*>((*rewards->rewards)[0].get())->id, 10031);
    EXPECT_EQ((*rewards->taskProgresses)[0]->id, 9);
    EXPECT_EQ((*rewards->bucketRewardEntries)[0]->queuedChest->uid, 2);

    // The text in onlineAt is no date, yet the rest of the entry is still read: state 2 becomes
    // InGame and the context is present.
    auto presences = JsonNode::Create<PresencesResultNode>(
        R"({"presences":[{"userId":"u","state":2,"context":{"gameServer":{"id":"x"}},"onlineAt":"now"}]})");
    EXPECT_EQ((*presences->presences)[0]->GetState(), PresenceState::InGame);
    ASSERT_TRUE((*presences->presences)[0]->GetContext());
}

TEST(GuildNodes, DerivedValuesOfGuildsAndTheirAnswers) {
    DetailGuildNode alone;
    // The owner counts as one, and lists that were never set add nothing. With one manager and two
    // members the sum is 1 + 1 + 2 = 4.
    EXPECT_EQ(alone.usersCount(), 1);
    alone.managerUserIds = std::vector<std::string>{"m"};
    alone.memberUserIds = std::vector<std::string>{"a", "b"};
    EXPECT_EQ(alone.usersCount(), 4);

    BaseGuildResultNode result;
    EXPECT_EQ(result.guildError(), GuildError::None);
    result.error = "GuildFull";
    EXPECT_EQ(result.guildError(), GuildError::GuildFull);
    result.error = "OtherUserDisabledInvites";
    EXPECT_EQ(result.guildError(), GuildError::OtherUserDisabledInvites);
    // Pins the numeric value too, so inserting an enumerator before this one would fail here.
    EXPECT_EQ(static_cast<int>(result.guildError()), 34);
    // A text that matches no enumerator gives None, just as no error does. None alone therefore
    // does not prove that the call succeeded; the error string has to be looked at as well.
    result.error = "Cannot connect to destination host";
    EXPECT_EQ(result.guildError(), GuildError::None);

    GuildApplicationNode a, b;
    a.guildId = b.guildId = "g";
    a.userId = b.userId = "u";
    // Only a gets this time, so the equality below shows that the creation time is left out of the
    // comparison while guild and user ids count.
    a.createdAt = DateTime::FromUnixMilliseconds(1);
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    b.userId = "v";
    EXPECT_FALSE(a.Equals(&b));

    FriendTokenResponse token;
    token.clusterName = "eu";
    token.gameClusterName = "eu";
    EXPECT_TRUE(token.isSameCluster());
    token.gameClusterName = "us";
    EXPECT_FALSE(token.isSameCluster());

    // The date is read month first and as UTC, so 03/04 is the 4th of March. Day and month are
    // both below 13, so a swap would parse without an error and show up only in the compared
    // value.
    auto own = JsonNode::Create<OwnGuildSummaryResultNode>(
        R"({"guild":{"id":"g","name":"N","joinPolicy":1,"playStyle":1,"ownerUserId":"o","channel":"c"},)"
        R"("applications":[{"guildId":"g","userId":"u","createdAt":"03/04/2024 05:06:07"}]})");
    ASSERT_NE(own->guild, nullptr);
    EXPECT_EQ(own->guild->GetJoinPolicy(), JoinPolicy::Apply);
    EXPECT_EQ(own->guild->GetChannel(), "c");
    EXPECT_EQ((*own->applications)[0]->createdAt, DateTime(2024, 3, 4, 5, 6, 7, DateTimeKind::Utc));
    // The guild library sees the same through its faces.
    const IOwnGuildSummaryResultNode& face = *own;
    EXPECT_EQ(face.GetGuild()->GetOwnerUserId(), "o");
    ASSERT_EQ(face.GetApplications().size(), 1u);
    EXPECT_EQ(face.GetApplications()[0]->GetUserId(), "u");
    EXPECT_EQ(face.guildError(), GuildError::None);
}

}  // namespace
}  // namespace brenmoor
