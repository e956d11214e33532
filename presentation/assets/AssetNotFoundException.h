#pragma once
// The failures of synchronous loads by name.
#include <stdexcept>
#include <string>

namespace brenmoor {

// A synchronous load or instantiation found nothing. The message is the name as the
// caller gave it; `innerError` is the platform's failure text, when there is one.
class AssetNotFoundException : public std::runtime_error {
public:
    explicit AssetNotFoundException(const std::string& name, std::string innerError = {})
        : std::runtime_error(name), innerError_(std::move(innerError)) {}
    const std::string& innerError() const { return innerError_; }

private:
    std::string innerError_;
};

// Declared for callers; the asset manager does not raise it.
class AssetLoadFailedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brenmoor
