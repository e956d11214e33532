// Fuzzes the readers of connect tokens: the public 2048-byte token and the plaintext of
// its private part (as a server sees it after decrypting).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/netcode/ConnectToken.h"

using namespace brenmoor::engine::netcode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ConnectToken token;
    if (ConnectToken::Read(bytes, token)) {
        ConnectTokenBytes again;
        if (!token.Write(again)) __builtin_trap();
    }
    ConnectTokenPrivate privateToken;
    if (ConnectTokenPrivate::Read(bytes, privateToken)) {
        PrivateTokenBytes again;
        if (!privateToken.Write(again)) __builtin_trap();
    }
    return 0;
}
