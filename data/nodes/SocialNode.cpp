/*
 * Decodes the base64 profile text into the node's fields and answers the display getters from the
 * decoded profile. Until a profile is present, avatar and flag are null and the name is empty.
 */
#include "data/nodes/SocialNode.h"

#include "engine/io/Base64.h"
#include "engine/io/ByteBuffer.h"

namespace brenmoor {

namespace {
bool Fail(std::string* error, const char* reason) {
    if (error != nullptr) *error = reason;
    return false;
}
}  // namespace

bool SocialNode::DeserializeBinary(std::string* error) {
    if (!data) return Fail(error, "The profile has no data");
    // Checked before decoding, so the length of the text bounds the memory the decoder can use.
    if (data->size() > MaxDataLength) return Fail(error, "The profile data is too long");
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(*data);
    if (!bytes) return Fail(error, "The profile data is not base64");
    engine::ByteBufferReader reader(*bytes);
    std::string analytics = reader.ReadString();
    // The reader only moves forward, so these reads must keep the order in which the records were
    // written.
    auto profile = std::make_unique<PlayerProfileItemNode>();
    if (!profile->DeserializeBinary(reader)) return Fail(error, "The profile record is cut short");
    auto skin = std::make_unique<SnakeSkinItemNode>();
    if (!skin->DeserializeBinary(reader)) return Fail(error, "The skin record is cut short or holds a bad count");
    std::string user = reader.ReadString();
    std::string version = reader.ReadString();
    std::string facebook = reader.ReadString();
    // Everything was read into locals first; the node changes only from here on, when no failure
    // return is left.
    analyticsId = std::move(analytics);
    playerProfile = std::move(profile);
    snakeSkin = std::move(skin);
    userId = std::move(user);
    gameVersion = version.empty() ? std::string(EmptyGameVersion) : std::move(version);
    facebookId = std::move(facebook);
    return true;
}

const AvatarDescription* SocialNode::avatar() const { return playerProfile ? playerProfile->avatar() : nullptr; }
const FlagDescription* SocialNode::flag() const { return playerProfile ? playerProfile->flag() : nullptr; }
std::string SocialNode::GetName() const {
    return playerProfile && playerProfile->name ? *playerProfile->name : std::string();
}

}  // namespace brenmoor
