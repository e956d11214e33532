#include "root/HostAddresses.h"

#include <cstddef>

namespace brenmoor {

namespace {

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// The host of an "http://" address, without a port or user.
std::string_view HttpHost(std::string_view url) {
    std::string_view rest = url.substr(7);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host contains colons itself, so [::1]:80 is cut after the bracket and gives
    // [::1]; cutting at the first colon would leave only the bracket.
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

bool IsPlainLoopbackAddress(std::string_view url) {
    return url.rfind("http://", 0) == 0 && IsLoopbackHost(HttpHost(url));
}

}  // namespace brenmoor
