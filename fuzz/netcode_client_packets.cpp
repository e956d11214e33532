// Fuzzes every packet the client reads: denied, challenge, keep-alive, payload and
// disconnect.
#include "NetcodeFuzzPackets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    netcode_fuzz::Run(data, size, brenmoor::engine::netcode::kClientAcceptedPackets, false);
    return 0;
}
