#pragma once
#include <cstdint>

namespace brenmoor {

// An entry of a weighted random pick; the weight is expected to be 0 or more.
class IWeightable {
public:
    virtual ~IWeightable() = default;
    virtual int32_t weight() const = 0;
};

class IWeightableFloat {
public:
    virtual ~IWeightableFloat() = default;
    virtual float weight() const = 0;
};

}  // namespace brenmoor
