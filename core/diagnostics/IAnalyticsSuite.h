#pragma once
// What code outside the analytics services needs of the analytics suite: the id the
// events are sent under. The suite registers itself as the current one.
#include <string>

namespace brenmoor {

class IAnalyticsSuite {
public:
    virtual ~IAnalyticsSuite() = default;
    virtual const std::string& analyticsId() const = 0;
    virtual bool isStarted() const = 0;

    // The registered suite, or none.
    static IAnalyticsSuite* instance();
    static void SetInstance(IAnalyticsSuite* suite);
};

}  // namespace brenmoor
