#pragma once
// What the description links ask of the card-season manager.
#include "data/descriptions/Description.h"

namespace brenmoor {

class ICardSeasonManager {
public:
    virtual ~ICardSeasonManager() = default;
    virtual bool IsInSeason(const ISeasonal& seasonal) const = 0;
    virtual bool IsCurrentOrPastSeason(const ISeasonal& seasonal) const = 0;
};

}  // namespace brenmoor
