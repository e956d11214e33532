#pragma once
// Base of every requirement rule: a serializable record that asks a context about the player.

namespace brenmoor {

class IRequirementContext;

class Requirement {
public:
    virtual ~Requirement() = default;
    virtual bool IsSatisfied(const IRequirementContext& requirementContext) const = 0;
};

}  // namespace brenmoor
