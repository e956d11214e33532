// Sound files come from the assets and from downloads: decoding must not
// crash or hang on any bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = brenmoor::engine::AudioClip::Decode(std::span<const std::uint8_t>(data, size), "fuzz", &error);
    if (clip && clip->channels() <= 0) __builtin_trap();
    return 0;
}
