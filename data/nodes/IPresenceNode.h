#pragma once
// A presence entry: the user's state and its context (text keys, JSON values as read; none
// when the entry carried no context).
#include <map>
#include <optional>
#include <string>

#include "data/nodes/PresenceState.h"
#include "data/saves/JsonValue.h"

namespace brenmoor {

class IPresenceNode {
public:
    virtual ~IPresenceNode() = default;
    virtual PresenceState GetState() const = 0;
    virtual const std::optional<std::map<std::string, JsonValue>>& GetContext() const = 0;
};

}  // namespace brenmoor
