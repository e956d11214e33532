#pragma once
// The simulated ad on screen, as the simulating provider drives it (the view is a menu
// template, "Prefabs/FakeAd").
#include "engine/Event.h"

namespace brenmoor {

class IImpressionData;

class IFakeAdView {
public:
    virtual ~IFakeAdView() = default;
    // An ad that may not be skipped loses its skip button.
    virtual void Initialize(bool skippable) = 0;
    // Raised once, with whether the ad was watched to its end; the view then removes itself.
    virtual engine::Event<bool, const IImpressionData*>& Finished() = 0;
    // Removes the view without a result.
    virtual void Close() = 0;
};

}  // namespace brenmoor
