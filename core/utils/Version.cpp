#include "core/utils/Version.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {

Version::Version(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            int32_t value = 0;
            const char* first = part.data();
            const char* last = part.data() + part.size();
            if (*first == '+') ++first;  // a sign is part of a decimal integer's text
            auto [ptr, ec] = std::from_chars(first, last, value);
            if (first == last || ec != std::errc() || ptr != last)
                throw VersionFormatError("the version part '" + std::string(part) + "' is not a number");
            components.push_back(value);
        }
        start = end + 1;
    }
}

Version::Version(std::vector<int32_t> parts) : components(std::move(parts)) {}

const Version& Version::APPLICATION_VERSION() {
    static const Version version(engine::PlatformRuntime::Get().device.applicationVersion);
    return version;
}

int Version::Compare(const Version* y, int accuracy) const {
    if (y == this) return 0;
    if (y == nullptr) return -1;
    int n = static_cast<int>(std::min(components.size(), y->components.size()));
    if (accuracy < n) n = accuracy;
    for (int i = 0; i < n; ++i) {
        const int32_t a = components[static_cast<size_t>(i)];
        const int32_t b = y->components[static_cast<size_t>(i)];
        if (a < b) return -1;
        if (a > b) return 1;
    }
    return 0;
}

std::string Version::ToString() const {
    std::string text;
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) text += '.';
        text += std::to_string(components[i]);
    }
    return text;
}

std::string VersionUtils::GetShortVersion(std::string_view version) {
    size_t first = version.find('.');
    if (first == std::string_view::npos) return std::string(version);
    size_t second = version.find('.', first + 1);
    if (second == std::string_view::npos) return std::string(version);
    return std::string(version.substr(0, second));
}

}  // namespace brenmoor
