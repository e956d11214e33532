#pragma once
// Dotted version numbers ("5.10.3"), compared part by part as numbers, and the short form of
// a version text. Versions that agree on their common leading parts compare equal.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The C library's device-number macros would take the part accessors' names.
#ifdef major
#undef major
#endif
#ifdef minor
#undef minor
#endif

namespace brenmoor {

// A version part that is not a decimal integer.
class VersionFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Version {
public:
    // Splits at "." dropping empty parts; throws VersionFormatError on a part that is not a
    // decimal 32-bit integer.
    explicit Version(std::string_view text);
    explicit Version(std::vector<int32_t> components);

    // The running application's version, made on first use.
    static const Version& APPLICATION_VERSION();

    std::vector<int32_t> components;

    // Parts 0, 1 and 2, or 0 when there are fewer; a setter writes an existing part
    // (std::out_of_range when it does not exist).
    int32_t major() const { return Part(0); }
    int32_t minor() const { return Part(1); }
    int32_t patch() const { return Part(2); }
    void major(int32_t value) { components.at(0) = value; }
    void minor(int32_t value) { components.at(1) = value; }
    void patch(int32_t value) { components.at(2) = value; }
    // True with fewer than two parts or an even minor part.
    bool even() const { return components.size() < 2 || minor() % 2 == 0; }

    // -1, 0 or 1 over the first min(both part counts, accuracy) parts; the same instance is 0
    // and a missing y answers -1.
    int Compare(const Version* y, int accuracy) const;
    int Compare(const Version* y) const { return Compare(y, static_cast<int>(components.size())); }
    int Compare(const Version& y) const { return Compare(&y); }
    int Compare(const Version& y, int accuracy) const { return Compare(&y, accuracy); }
    static int Compare(const Version& x, const Version& y) { return x.Compare(&y); }
    bool Equals(const Version* y, int accuracy) const { return Compare(y, accuracy) == 0; }

    std::string ToString() const;

private:
    int32_t Part(size_t i) const { return i < components.size() ? components[i] : 0; }
};

inline bool operator>(const Version& x, const Version& y) { return x.Compare(y) == 1; }
inline bool operator>=(const Version& x, const Version& y) { return x.Compare(y) >= 0; }
inline bool operator<(const Version& x, const Version& y) { return x.Compare(y) == -1; }
inline bool operator<=(const Version& x, const Version& y) { return x.Compare(y) <= 0; }
inline bool operator==(const Version& x, const Version& y) { return x.Compare(y) == 0; }
inline bool operator!=(const Version& x, const Version& y) { return x.Compare(y) != 0; }

class VersionUtils {
public:
    // "5.12.3" gives "5.12"; a text of fewer than three dotted parts is returned unchanged.
    static std::string GetShortVersion(std::string_view version);
};

}  // namespace brenmoor
