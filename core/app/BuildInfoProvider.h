#pragma once
// Application version, build id and balance-data versions, with the bookkeeping that notices
// an application update and remembers a newer balance version the backend announced.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor::engine {
class Preferences;
}

namespace brenmoor {

// What crash reports carry about the build.
class ICrashReportMetadataProvider {
public:
    using Setter = std::function<void(const std::string& key, const std::string& value)>;
    virtual ~ICrashReportMetadataProvider() = default;
    virtual void SetCrashReportMetadata(const Setter& setter) = 0;
};

class IBuildInfoProvider : public ICrashReportMetadataProvider {
public:
    virtual std::string applicationVersion() const = 0;
    virtual std::string shortApplicationVersion() const = 0;
    virtual bool isNewApplicationVersion() const = 0;
    virtual std::string buildId() const = 0;
    virtual int32_t balanceDataVersion() const = 0;
    virtual void balanceDataVersion(int32_t value) = 0;
    virtual int32_t latestBalanceVersion() const = 0;
    virtual void latestBalanceVersion(int32_t value) = 0;
    virtual int32_t buildBalanceDataVersion() const = 0;
};

class BaseBuildInfoProvider : public IBuildInfoProvider {
public:
    static constexpr const char* APPLICATION_VERSION_KEY = "ApplicationVersion";
    static constexpr const char* PENDING_BALANCE_VERSION_KEY = "PendingBalanceVersion";
    static constexpr const char* UNKNOWN_BUILD_ID = "Unknown";

    std::string applicationVersion() const override;
    std::string shortApplicationVersion() const override { return shortApplicationVersion_; }
    bool isNewApplicationVersion() const override { return applicationVersion() != previousApplicationVersion_; }
    std::string buildId() const override { return buildId_; }
    int32_t balanceDataVersion() const override { return balanceDataVersion_; }
    void balanceDataVersion(int32_t value) override;
    int32_t latestBalanceVersion() const override { return _latestBalanceVersion; }
    // A new value is stored under "PendingBalanceVersion".
    void latestBalanceVersion(int32_t value) override;
    int32_t buildBalanceDataVersion() const override { return buildBalanceDataVersion_; }
    const std::string& previousApplicationVersion() const { return previousApplicationVersion_; }
    const std::string& balanceDataVersionAsString() const { return balanceDataVersionAsString_; }

    // ("buildId", build id) then ("balanceVersion", balance version).
    void SetCrashReportMetadata(const Setter& setter) override;

    // The shipped balance version from the text of the "BalanceVersion" asset
    // ("balanceVersion = 57" or {"balanceVersion": 57}); none when it holds none.
    static std::optional<int32_t> ParseBalanceVersion(std::string_view assetText);

protected:
    // Reads and rewrites the stored application version, so call it from the final
    // constructor (ParseRawBuildId is virtual).
    void Initialize(engine::Preferences* preferences);
    virtual std::string ParseRawBuildId(const std::string& raw) const = 0;

private:
    engine::Preferences* preferences_ = nullptr;
    std::string previousApplicationVersion_;
    std::string shortApplicationVersion_;
    std::string buildId_ = UNKNOWN_BUILD_ID;
    int32_t balanceDataVersion_ = -1;
    int32_t buildBalanceDataVersion_ = -1;
    int32_t _latestBalanceVersion = -1;
    std::string balanceDataVersionAsString_ = "-1";
};

// This platform's provider: the raw build number less its first three characters.
class DefaultBuildInfoProvider final : public BaseBuildInfoProvider {
public:
    // The store may be null (nothing is read or kept).
    explicit DefaultBuildInfoProvider(engine::Preferences* preferences) { Initialize(preferences); }

protected:
    std::string ParseRawBuildId(const std::string& raw) const override;
};

// The other phone platform's provider: the part after the last ".".
class IosBuildInfoProvider final : public BaseBuildInfoProvider {
public:
    explicit IosBuildInfoProvider(engine::Preferences* preferences) { Initialize(preferences); }

protected:
    std::string ParseRawBuildId(const std::string& raw) const override;
};

}  // namespace brenmoor
