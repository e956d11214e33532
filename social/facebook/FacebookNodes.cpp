/*
 * Holds stateless helpers for the Facebook records: checks on ids, percent-encoding of text, and
 * null-tolerant access to a nested picture address.
 */
#include "social/facebook/FacebookNodes.h"

namespace brenmoor {

namespace {

// Graph ids are 64-bit numbers; request ids join two of them with "_".
constexpr std::size_t kMaxIdLength = 48;

}  // namespace

std::string_view PermissionName(FacebookPermissionType permission) { return engine::EnumName(permission); }

std::optional<std::string> FacebookUserNode::PictureUrl() const {
    if (!picture || !picture->data) return std::nullopt;
    return picture->data->url;
}

bool IsFacebookUserId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

// At least one digit is required, so "12_34" passes while "___" does not; the number and place of
// underscores are not checked.
bool IsFacebookRequestId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    bool digit = false;
    for (char c : id) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '_')
            return false;
    }
    return digit;
}

std::string UrlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed; without the cast a byte of 0x80 or above could give a negative
        // index into hex.
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: a space (0x20) becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace brenmoor
