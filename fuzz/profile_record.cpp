// The public profile readers: the raw input as the byte records of a profile (analytics id,
// profile record, skin record, the trailing strings), and as the base64 text of a social node.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/nodes/SocialNode.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteBuffer.h"

using namespace brenmoor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ByteBufferReader reader(std::span<const uint8_t>(data, size));
    (void)reader.ReadString();
    PlayerProfileItemNode profile;
    if (profile.DeserializeBinary(reader)) {
        SnakeSkinItemNode skin;
        if (skin.DeserializeBinary(reader)) {
            (void)reader.ReadString();
            (void)reader.ReadString();
            (void)reader.ReadString();
        }
    }
    SocialNode node;
    node.data = engine::Base64::Encode(std::span<const uint8_t>(data, size));
    if (node.DeserializeBinary()) (void)node.ToJSONString();
    node.data = std::string(reinterpret_cast<const char*>(data), size);
    (void)node.DeserializeBinary();
    return 0;
}
