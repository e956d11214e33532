#pragma once

#include <string_view>

namespace brenmoor {

// Whether an address is plain "http://" to this device (a test server): the one case where a
// host that is not HTTPS is taken, since nothing leaves the machine.
bool IsPlainLoopbackAddress(std::string_view url);

}  // namespace brenmoor
