#pragma once
// One steering input of the local player, 7 bytes on the wire.
#include <cstdint>

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

struct PlayerMove {
    uint32_t time = 0;       // server time stamp of the input, milliseconds
    uint16_t angle = 0;      // the target heading as a 16-bit angle
    uint8_t useSpeedup = 0;  // 1 while speeding up

    PlayerMove() = default;
    PlayerMove(uint32_t time_, uint16_t angle_, uint8_t useSpeedup_)
        : time(time_), angle(angle_), useSpeedup(useSpeedup_) {}

    static PlayerMove Read(engine::ByteStreamReader& reader);
    void Write(engine::ByteStreamWriter& writer) const;

    friend bool operator==(const PlayerMove&, const PlayerMove&) = default;
};

}  // namespace brenmoor
