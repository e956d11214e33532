#pragma once
// Application version, build id and balance-data versions. A minimal provider until the
// build-information bookkeeping lands: it reports the engine's version and no update.
#include <cstdint>
#include <string>

namespace brenmoor {

class IBuildInfoProvider {
public:
    virtual ~IBuildInfoProvider() = default;
    virtual std::string applicationVersion() const = 0;
    virtual std::string buildId() const = 0;
    virtual int32_t balanceDataVersion() const = 0;
};

class DefaultBuildInfoProvider final : public IBuildInfoProvider {
public:
    std::string applicationVersion() const override { return "0.1.0"; }
    std::string buildId() const override { return "Unknown"; }
    int32_t balanceDataVersion() const override { return -1; }
};

}  // namespace brenmoor
