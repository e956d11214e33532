#pragma once
// One ad network as the ad manager sees it. The least form: the description that made it.
namespace brenmoor {

class AdProviderDescription;

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual const AdProviderDescription* description() const = 0;
};

}  // namespace brenmoor
