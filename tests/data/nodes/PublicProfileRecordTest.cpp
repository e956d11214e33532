/*
 * Checks the binary records of a public profile and the Base64 text that carries them. Small
 * writers build the bytes by hand, field by field, so the readers are tested against a layout
 * spelled out here and not against a matching serializer. A profile or skin record that ends early
 * fails but keeps the fields read so far, while the social node that wraps them gives out nothing
 * on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/nodes/SocialNode.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteBuffer.h"

namespace brenmoor {
namespace {

// Writes a 16-bit byte count and then the bytes, with no terminator. The cast keeps just the low
// 16 bits, so s must not be longer than 65535 bytes.
void WriteString(engine::ByteBufferWriter& w, const std::string& s) {
    w.WriteUShort(static_cast<uint16_t>(s.size()));
    w.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// The eight ints all differ, and so do the two flags, so a reader that mixes up two fields is
// caught. The order here must follow the order in which DeserializeBinary reads.
void WriteProfile(engine::ByteBufferWriter& w, const std::string& name) {
    for (int32_t v : {1, 2, 3, 4, 5}) w.WriteInt(v);
    WriteString(w, name);
    for (int32_t v : {6, 7, 8}) w.WriteInt(v);
    w.WriteByte(1);
    w.WriteByte(0);
}

// The layout is head colour, segment count, one colour and segment pair per entry, then tail
// colour. That makes 12 bytes plus 8 for each segment.
void WriteSkin(engine::ByteBufferWriter& w, std::vector<std::pair<int32_t, int32_t>> segments) {
    w.WriteInt(11);
    w.WriteInt(static_cast<int32_t>(segments.size()));
    for (auto [color, segment] : segments) {
        w.WriteInt(color);
        w.WriteInt(segment);
    }
    w.WriteInt(12);
}

TEST(PublicProfileRecord, ProfileRecordFollowsItsFieldList) {
    // The record of a name of n bytes is 36 + n bytes: five ints, the counted name, three
    // ints and two flag bytes.
    for (const std::string name : {"", "Anna", "Zoë"}) {
        engine::ByteBufferWriter w;
        WriteProfile(w, name);
        // The size counts bytes, not characters: in UTF-8 the last name has three letters but four
        // bytes, which gives a record of 40.
        ASSERT_EQ(w.Bytes().size(), 36 + name.size());
        w.WriteByte(0xAB);  // what follows the record stays unread
        engine::ByteBufferReader r(w.Bytes());
        PlayerProfileItemNode node;
        ASSERT_TRUE(node.DeserializeBinary(r));
        EXPECT_EQ(r.Remaining(), 1u);
        EXPECT_EQ(node.avatarId, 1);
        EXPECT_EQ(node.deathEffectId, 2);
        EXPECT_EQ(node.deathPelletId, 3);
        EXPECT_EQ(node.flagId, 4);
        EXPECT_EQ(node.killEmoteId, 5);
        // The fallback "?" tells a name that was read as empty from one that was not set at all.
        EXPECT_EQ(node.name.value_or("?"), name);
        EXPECT_EQ(node.skinId, 6);
        EXPECT_EQ(node.speedupEffectId, 7);
        EXPECT_EQ(node.eggId, 8);
        EXPECT_TRUE(node.useFacebookAvatar);
        EXPECT_FALSE(node.useFacebookName);
    }
}

TEST(PublicProfileRecord, TruncatedProfileKeepsWhatWasReadAndReportsTheReader) {
    engine::ByteBufferWriter w;
    WriteProfile(w, "Anna");
    const std::vector<uint8_t> full = w.Bytes();
    // Tries each proper prefix of the 40-byte record. With a cut at 24 the name count says 4 but
    // two bytes follow, so the name reads as empty and the next int runs past the end.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
        engine::ByteBufferReader r(part);
        PlayerProfileItemNode node;
        EXPECT_FALSE(node.DeserializeBinary(r)) << cut;
        EXPECT_STREQ(r.Error(), "Reading past the end of the buffer") << cut;
        // The second int fills bytes 4 to 7, so from a cut of 8 on it has been read and must be
        // kept despite the failure.
        if (cut >= 8) {
            EXPECT_EQ(node.deathEffectId, 2) << cut;
        }
    }
}

TEST(PublicProfileRecord, NameWhoseBytesAreMissingReadsEmpty) {
    engine::ByteBufferWriter w;
    for (int i = 0; i < 5; ++i) w.WriteInt(i);
    w.WriteUShort(60000);  // far more than follows
    // These 20 bytes stand where the name should be. As the name takes none of them, three ints go
    // to the skin, speed-up effect and egg ids, two bytes of the fourth to the flags, and six
    // bytes stay unread.
    for (int i = 0; i < 5; ++i) w.WriteInt(9);
    engine::ByteBufferReader r(w.Bytes());
    PlayerProfileItemNode node;
    EXPECT_TRUE(node.DeserializeBinary(r));  // the ints after the count are read in its place
    EXPECT_EQ(node.name.value_or("?"), "");
    EXPECT_EQ(node.skinId, 9);
}

TEST(PublicProfileRecord, SkinRecordsGoodTruncatedAndOversized) {
    {
        engine::ByteBufferWriter w;
        WriteSkin(w, {});
        ASSERT_EQ(w.Bytes().size(), 12u);
        engine::ByteBufferReader r(w.Bytes());
        SnakeSkinItemNode node;
        ASSERT_TRUE(node.DeserializeBinary(r));
        EXPECT_EQ(node.headColorId, 11);
        EXPECT_EQ(node.tailColorId, 12);
        // A count of zero must give a list that is present but empty, which differs from an unset
        // one.
        EXPECT_TRUE(node.segments && node.segments->empty());
    }
    {
        engine::ByteBufferWriter w;
        WriteSkin(w, {{21, 31}, {22, 32}});
        ASSERT_EQ(w.Bytes().size(), 12u + 16u);
        engine::ByteBufferReader r(w.Bytes());
        SnakeSkinItemNode node;
        ASSERT_TRUE(node.DeserializeBinary(r));
        ASSERT_EQ(node.segments->size(), 2u);
        EXPECT_EQ((*node.segments)[1]->colorId, 22);
        EXPECT_EQ((*node.segments)[1]->segmentId, 32);
        EXPECT_EQ(node.tailColorId, 12);
    }
    // Counts that the bytes cannot hold, negative counts and a missing tail all fail.
    for (int32_t count : {-1, 2, 1000000, 0x7fffffff}) {
        engine::ByteBufferWriter w;
        w.WriteInt(11);
        w.WriteInt(count);
        w.WriteInt(21);
        w.WriteInt(31);
        engine::ByteBufferReader r(w.Bytes());
        SnakeSkinItemNode node;
        EXPECT_FALSE(node.DeserializeBinary(r)) << count;
        // The head colour comes before the count, so it has been read by the time the record
        // fails.
        EXPECT_EQ(node.headColorId, 11);
    }
}

TEST(PublicProfileRecord, SocialNodeReadsTheWholeProfileOrNothing) {
    engine::ByteBufferWriter w;
    WriteString(w, "analytics-1");
    WriteProfile(w, "Anna");
    WriteSkin(w, {{21, 31}});
    WriteString(w, "user-1");
    // The fifth field is the game version. Left empty, it is read back as "0.0.0".
    WriteString(w, "");
    WriteString(w, "fb-1");
    SocialNode node;
    node.data = engine::Base64::Encode(w.Bytes());
    ASSERT_TRUE(node.DeserializeBinary());
    EXPECT_EQ(node.analyticsId.value_or(""), "analytics-1");
    EXPECT_EQ(node.playerProfile->name.value_or(""), "Anna");
    EXPECT_EQ(node.snakeSkin->segments->size(), 1u);
    EXPECT_EQ(node.userId.value_or(""), "user-1");
    EXPECT_EQ(node.gameVersion.value_or(""), "0.0.0");
    EXPECT_EQ(node.facebookId.value_or(""), "fb-1");

    // The first string takes 2 + 11 = 13 bytes, so 30 bytes end inside the fifth int of the
    // profile. The analytics id is complete by then, yet it must not be set either.
    std::vector<uint8_t> cut(w.Bytes().begin(), w.Bytes().begin() + 30);
    SocialNode bad;
    bad.data = engine::Base64::Encode(cut);
    EXPECT_FALSE(bad.DeserializeBinary());
    EXPECT_EQ(bad.playerProfile, nullptr);
    EXPECT_FALSE(bad.analyticsId.has_value());
    // Spaces and the exclamation mark are outside the Base64 alphabet, so this fails in decoding,
    // before any record is read.
    bad.data = "not base64!";
    EXPECT_FALSE(bad.DeserializeBinary());
}

TEST(Base64Text, RoundTripsAndRefusesMalformedText) {
    // Lengths 0 to 6 cover each remainder modulo 3, and with it endings of no, one and two padding
    // signs.
    for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        std::vector<uint8_t> bytes(s.begin(), s.end());
        const std::string text = engine::Base64::Encode(bytes);
        // Decode returns an optional, and an empty one is unequal to any vector, so a refused text
        // fails here too.
        EXPECT_EQ(engine::Base64::Decode(text), bytes) << s;
    }
    EXPECT_EQ(engine::Base64::Encode(std::vector<uint8_t>{'f', 'o'}), "Zm8=");
    // In turn: padding missing, padding inside a group, text after a padded group, a line break,
    // nothing but padding, and a doubly padded group followed by another.
    for (const char* bad : {"Zm8", "Z=8=", "Zm8=Zm8=", "Zm\n=", "====", "Zm==Zm8="})
        EXPECT_FALSE(engine::Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace brenmoor
