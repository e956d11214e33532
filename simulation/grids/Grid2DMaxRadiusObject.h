#pragma once
// An entry of the match grid: kind, id within the kind, and ground position.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace brenmoor {

struct Grid2DMaxRadiusObject {
    std::int32_t typeId = 0;  // 0 marks an empty slot
    std::int32_t id = 0;
    glm::vec2 position{0.0f};

    // By typeId ascending, then id descending; the position is ignored.
    int CompareTo(const Grid2DMaxRadiusObject& other) const {
        if (typeId != other.typeId) return typeId < other.typeId ? -1 : 1;
        if (id != other.id) return other.id < id ? -1 : 1;
        return 0;
    }
    // The same object: same kind and id.
    bool operator==(const Grid2DMaxRadiusObject& other) const { return typeId == other.typeId && id == other.id; }

    std::string ToString() const;
};
static_assert(sizeof(Grid2DMaxRadiusObject) == 16);

class Grid2DMaxRadiusObjectType {
public:
    static constexpr std::int32_t PELLET = 1;
    static constexpr std::int32_t POWER_UP_CRITTER = 2;
    static constexpr std::int32_t KILL_COIN = 3;
    static constexpr std::int32_t FIRE_BALL = 4;
    static constexpr std::int32_t SNAKE_POSITION = 150;

    static constexpr std::int32_t GetTypeId(std::int32_t snakeId) { return snakeId + SNAKE_POSITION; }
    static constexpr std::int32_t GetSnakeId(std::int32_t typeId) { return typeId - SNAKE_POSITION; }
    static constexpr bool IsSnakePosition(std::int32_t typeId) { return typeId > 149; }
};

}  // namespace brenmoor
