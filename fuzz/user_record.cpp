// The stored user record: text read as a LocalUserNode with its item and component nodes, as
// the start-up reads the record on disk; damaged text is an error, never a crash, and whatever
// reads is written and read again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/items/ItemNodes.h"
#include "data/saves/JsonNode.h"
#include "engine/Log.h"

using namespace brenmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<LocalUserNode> node;
    try {
        node = JsonNode::CreateStored<LocalUserNode>(text);
    } catch (const JsonConversionError&) {
        return 0;
    }
    const std::string written = node->ToJSONString();
    (void)JsonNode::CreateStored<LocalUserNode>(written)->ToJSONString();
    return 0;
}
