#pragma once
// The stored records of the sign-in platforms: the Facebook user record of each Facebook id.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/saves/Prefs.h"

namespace brenmoor {

class SocialPrefs {
public:
    // The Facebook user record under "FacebookLocalUserNode" + id; none when missing or empty.
    template <class T>
    static std::optional<T> GetFacebookLocalUserNode(std::string_view facebookId) {
        std::string text =
            Prefs::RawGetString(Prefs::KeyOf(PrefName::FacebookLocalUserNode) + std::string(facebookId), "");
        if (text.empty()) return std::nullopt;
        return Prefs::ReadRecord<T>(text);
    }
    template <class T>
    static void SetFacebookLocalUserNode(const T& facebookUserNode) {
        Prefs::RawSetString(Prefs::KeyOf(PrefName::FacebookLocalUserNode) + ToText(facebookUserNode.id),
                            Json::Serialize(JsonMapping::SerializeFields(&facebookUserNode, engine::ClassOf<T>())));
    }

private:
    template <class V>
    static std::string ToText(const V& v) {
        if constexpr (std::is_arithmetic_v<V>)
            return std::to_string(v);
        else if constexpr (requires { v.has_value(); })
            return v ? std::string(*v) : std::string();
        else
            return std::string(v);
    }
};

}  // namespace brenmoor
