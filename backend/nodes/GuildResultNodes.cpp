/*
 * Reads the guild error from the answer's text, giving None without a match.
 */
#include "backend/nodes/GuildResultNodes.h"

#include "core/collections/EnumUtils.h"

namespace brenmoor {

GuildError BaseGuildResultNode::guildError() const {
    return EnumUtils::Parse<GuildError>(error.value_or(std::string()), GuildError::None);
}

}  // namespace brenmoor
