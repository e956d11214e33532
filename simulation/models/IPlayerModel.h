#pragma once
// What a snake reads of the match participant it belongs to.

namespace brenmoor {

class IPlayerModel {
public:
    virtual ~IPlayerModel() = default;
    virtual bool isBot() const = 0;
};

}  // namespace brenmoor
