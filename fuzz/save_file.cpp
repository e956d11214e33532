// The save-file reader: a byte file's integrity header, then the payload read as the one-line
// JSON save tree (and the raw input read as a save line too).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/saves/DataStorage.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/JsonGameSerializer.h"
#include "engine/Log.h"

using namespace brenmoor;

namespace {
void ReadSaveLine(const std::string& line) {
    std::unique_ptr<GameSaveNode> node;
    if (JsonGameSerializer<GameSaveNode>::ReadGameSaveJson(line, node)) (void)node->ToJSONString();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const Bytes file(data, data + size);
    if (std::optional<Bytes> payload = LocalDataStorage::DecodeByteFile(file, "fuzz"))
        ReadSaveLine(std::string(payload->begin(), payload->end()));
    ReadSaveLine(std::string(file.begin(), file.end()));
    return 0;
}
