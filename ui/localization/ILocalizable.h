#pragma once
// A component whose texts are re-read after a language change.
namespace brenmoor {

class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual void Localize() = 0;
};

}  // namespace brenmoor
