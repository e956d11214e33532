/*
 * Works out how many people a detailed guild holds.
 */
#include "data/nodes/GuildNodes.h"

namespace brenmoor {

int32_t DetailGuildNode::usersCount() const {
    const size_t managers = managerUserIds ? managerUserIds->size() : 0;
    const size_t members = memberUserIds ? memberUserIds->size() : 0;
    // The owner is the 1, so two managers and five members give 8.
    return static_cast<int32_t>(1 + managers + members);
}

}  // namespace brenmoor
