#pragma once
// A link shown in content (news, buttons): the platform link of another application, with a
// web page to open when no application can take it.
#include <string>

namespace brenmoor {

struct Deeplink {
    std::string androidDeeplink;
    // The other phone platform's link; carried, not used here.
    std::string iosDeeplink;
    std::string fallbackLink;

    const std::string& deeplink() const { return androidDeeplink; }
    bool IsValid() const { return !androidDeeplink.empty() && !fallbackLink.empty(); }
    // When valid, opens the link (or its fallback); answers whether it was valid.
    bool TryOpen() const;
};

}  // namespace brenmoor
