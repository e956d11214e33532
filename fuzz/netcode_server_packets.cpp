// Fuzzes every packet the server reads: connection requests, responses, keep-alives,
// payloads and disconnects.
#include "NetcodeFuzzPackets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    netcode_fuzz::Run(data, size, brenmoor::engine::netcode::kServerAcceptedPackets, true);
    return 0;
}
