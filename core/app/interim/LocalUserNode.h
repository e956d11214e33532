#pragma once
// Stand-in for the user record as the backend sends it (LocalUserNode of the data layer).
#include <cstdint>
#include <string>
#include <vector>

namespace brenmoor {
namespace interim {

struct ItemNode {
    int32_t id = 0;
    int32_t uid = 0;
};

struct LocalUserNode {
    std::string userId;
    float timeOffset = 0.0f;
    std::vector<ItemNode> items;
};

}  // namespace interim

using interim::ItemNode;
using interim::LocalUserNode;

}  // namespace brenmoor
