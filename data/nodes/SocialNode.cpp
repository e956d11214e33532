#include "data/nodes/SocialNode.h"

#include "engine/io/Base64.h"
#include "engine/io/ByteBuffer.h"

namespace brenmoor {

bool SocialNode::DeserializeBinary() {
    if (!data) return false;
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(*data);
    if (!bytes) return false;
    engine::ByteBufferReader reader(*bytes);
    std::string analytics = reader.ReadString();
    auto profile = std::make_unique<PlayerProfileItemNode>();
    if (!profile->DeserializeBinary(reader)) return false;
    auto skin = std::make_unique<SnakeSkinItemNode>();
    if (!skin->DeserializeBinary(reader)) return false;
    std::string user = reader.ReadString();
    std::string version = reader.ReadString();
    std::string facebook = reader.ReadString();
    analyticsId = std::move(analytics);
    playerProfile = std::move(profile);
    snakeSkin = std::move(skin);
    userId = std::move(user);
    gameVersion = version.empty() ? std::string(EmptyGameVersion) : std::move(version);
    facebookId = std::move(facebook);
    return true;
}

}  // namespace brenmoor
