// Arbitrary bytes as a Graph API answer (or its error body) and as ids from outside: every
// record reads without a crash, and an accepted id stays within its character set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "social/facebook/FacebookAccess.h"

namespace {

template <class T>
void Read(const std::string& text) {
    if (!brenmoor::ParseFacebookNode<T>(text)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brenmoor;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Read<FacebookFriendsNode>(text);
    Read<FacebookRequestsNode>(text);
    Read<FacebookUserNode>(text);
    Read<FacebookPermissionsNode>(text);
    Read<FacebookLikesNode>(text);
    Read<FacebookAchievementsNode>(text);
    Read<FacebookLoginNode>(text);
    SocialResult failed;
    failed.Error = "HTTP 400";
    failed.Text = text;
    const FacebookResponseType type = FacebookAccess::GetResponseType(failed);
    if (type != FacebookResponseType::OAUTH_ERROR && type != FacebookResponseType::ERROR) __builtin_trap();
    if (IsFacebookUserId(text))
        for (char c : text)
            if (c < '0' || c > '9') __builtin_trap();
    for (char c : UrlEncode(text))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.' || c == '~' || c == '%'))
            __builtin_trap();
    return 0;
}
