#pragma once
// The field in which the player edits the display name. It shows the stored name, or the
// Facebook name while the profile uses Facebook information; on end of edit it trims and bounds
// the entry, refuses an empty, over-long or filtered name with its panel, and otherwise stores
// the name in the player profile (which reports it to the backend). Lengths count UTF-16 units,
// as the backend does; a cut never splits a surrogate pair (such a pair is left out whole).
// It sits on an object that also carries a single-line engine::InputField, added before it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "social/facebook/FacebookUserCaches.h"

namespace brenmoor::engine {
class GameObject;
class InputField;
}  // namespace brenmoor::engine

namespace brenmoor {

class BrenmoorLocalUser;
class FacebookSocialPlatformManager;
class ProfanityFilterDescription;

// What the name field reaches of the running application (the root installs it).
struct NameInputFieldServices {
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<FacebookSocialPlatformManager*()> facebookPlatformManager;
    static NameInputFieldServices& Get();
};

class NameInputField : public engine::Component {
public:
    static constexpr const char* FACEBOOK_NAME_ELLIPSIS = "...";

    const ProfanityFilterDescription* profanityFilter = nullptr;
    engine::GameObject* invalidNamePanel = nullptr;
    engine::InputField* inputField = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    FacebookUserCache::RequestHandle facebookRequest;
    int32_t nameMaxCharacterCount = 16;
    FacebookSocialPlatformManager* facebookPlatformManager = nullptr;

    std::string text() const;
    void setText(const std::string& value);
    // The limit the field enforces now, in UTF-16 units.
    int32_t characterLimit() const { return characterLimit_; }

    // Validates and stores the current entry; an empty entry becomes defaultName.
    void OnEndEdit(const std::string& defaultName);
    bool IsNameValid(const std::string& name) const;

    // Text helpers, on UTF-8 text.
    static std::string Trim(std::string_view value);
    static int32_t Utf16Length(std::string_view value);
    // The longest prefix of at most maxUnits UTF-16 units that ends between code points.
    static std::string CutToUtf16Length(std::string_view value, int32_t maxUnits);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh(bool useFacebookName);
    void OnFacebookUserInfo(const FacebookUserInfoPtr& info);
    void SetCharacterLimit(int32_t limit);
    void CancelFacebookRequest();

    int32_t characterLimit_ = 16;
    std::string fallbackText_;  // without an input field
    engine::Subscription useFacebookInfoSubscription_;
    engine::Subscription authenticationSubscription_;
};

}  // namespace brenmoor
