/*
 * Fills the name field from the profile or from Facebook, and checks what the player typed before
 * it is stored. Awake finds the collaborators, and OnEnable calls Refresh and subscribes so that a
 * changed setting or login calls it again. Refresh shows the stored name at once and may start a
 * lookup whose answer replaces it in OnFacebookUserInfo. OnEndEdit is the one path to ChangeName.
 * The limit in force moves between these steps: a shortened Facebook name raises it to make room
 * for its dots, and Refresh and OnEndEdit set it back.
 */
#include "social/NameInputField.h"

#include <algorithm>
#include <utility>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"
#include "social/facebook/FacebookSocialPlatformManager.h"

namespace brenmoor {

namespace {

// The white space the trim removes: the Unicode separators and the control spaces.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Code points above 0xFFFF take a surrogate pair in UTF-16: U+1F600 counts 2, "é" as one code
// point counts 1.
int32_t UnitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

NameInputFieldServices& NameInputFieldServices::Get() {
    static NameInputFieldServices services;
    return services;
}

std::string NameInputField::Trim(std::string_view value) {
    // Decoded first, because some of the white space, such as U+3000, takes several bytes in
    // UTF-8.
    const std::u32string chars = engine::DecodeUtf8(value);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && IsWhiteSpace(chars[begin])) ++begin;
    while (end > begin && IsWhiteSpace(chars[end - 1])) --end;
    // An untouched text is returned byte for byte, without encoding it again. A text of white
    // space alone ends with begin equal to end and comes out empty.
    if (begin == 0 && end == chars.size()) return std::string(value);
    return engine::EncodeUtf8(std::u32string_view(chars).substr(begin, end - begin));
}

int32_t NameInputField::Utf16Length(std::string_view value) {
    int32_t units = 0;
    for (char32_t c : engine::DecodeUtf8(value)) units += UnitsOf(c);
    return units;
}

std::string NameInputField::CutToUtf16Length(std::string_view value, int32_t maxUnits) {
    const std::u32string chars = engine::DecodeUtf8(value);
    int32_t units = 0;
    std::size_t kept = 0;
    for (; kept < chars.size(); ++kept) {
        // With maxUnits 3, "a", "b", U+1F600 stops at the third character, as 2 + 2 is over 3, and
        // "ab" is kept. A limit of zero or less keeps nothing.
        const int32_t next = units + UnitsOf(chars[kept]);
        if (next > maxUnits) break;  // a pair that does not fit is left out whole
        units = next;
    }
    if (kept == chars.size()) return std::string(value);
    return engine::EncodeUtf8(std::u32string_view(chars).substr(0, kept));
}

std::string NameInputField::text() const { return inputField != nullptr ? inputField->text() : fallbackText_; }

void NameInputField::setText(const std::string& value) {
    if (inputField != nullptr)
        inputField->SetText(value);
    else
        fallbackText_ = value;
}

void NameInputField::SetCharacterLimit(int32_t limit) {
    characterLimit_ = limit;
    // The engine field counts code points: never fewer than the units, so it never cuts a text
    // this field accepts.
    if (inputField != nullptr) inputField->characterLimit = std::max(limit, 0);
}

void NameInputField::Awake() {
    DescriptionDatabase& database = DescriptionDatabase::instance();
    // Here and below, just the pointers still null are looked up, so a collaborator set beforehand
    // stays.
    if (profanityFilter == nullptr) profanityFilter = database.FindDescription<ProfanityFilterDescription>();
    if (const auto* profile = database.FindDescription<PlayerProfileItemDescription>())
        nameMaxCharacterCount = profile->nameMaxCharacterCount;
    if (inputField == nullptr) inputField = gameObject().GetComponent<engine::InputField>();
    // Needs both the count from the description and the input field, so it follows their lookup.
    SetCharacterLimit(nameMaxCharacterCount);
    const NameInputFieldServices& services = NameInputFieldServices::Get();
    if (localUser == nullptr && services.localUser) localUser = services.localUser();
    if (facebookPlatformManager == nullptr && services.facebookPlatformManager)
        facebookPlatformManager = services.facebookPlatformManager();
}

void NameInputField::OnEnable() {
    PlayerProfileItem* profile = localUser != nullptr ? localUser->playerProfileItem() : nullptr;
    Refresh(profile != nullptr && profile->useFacebookName);
    if (profile != nullptr)
        useFacebookInfoSubscription_ = profile->UseFacebookInfoEvent.Subscribe([this](bool use) { Refresh(use); });
    if (facebookPlatformManager != nullptr)
        authenticationSubscription_ =
            facebookPlatformManager->AuthenticationEvent.Subscribe([this](bool, const LoginNodePtr&) {
                // Read anew at each login rather than captured, as the profile may have changed
                // since OnEnable.
                PlayerProfileItem* current = localUser != nullptr ? localUser->playerProfileItem() : nullptr;
                Refresh(current != nullptr && current->useFacebookName);
            });
    if (invalidNamePanel != nullptr) invalidNamePanel->SetActive(false);
}

void NameInputField::OnDisable() {
    useFacebookInfoSubscription_.Unsubscribe();
    authenticationSubscription_.Unsubscribe();
    CancelFacebookRequest();
}

void NameInputField::OnDestroy() { CancelFacebookRequest(); }

// The pending callback holds a bare this, so the request must be cancelled before the component
// goes away; OnDisable and OnDestroy both do so. Without a request it does nothing.
void NameInputField::CancelFacebookRequest() {
    if (facebookRequest) facebookRequest->Cancel();
    facebookRequest.reset();
}

void NameInputField::Refresh(bool useFacebookName) {
    // A lookup still pending from an earlier refresh is void: its late answer would put the
    // Facebook name back over the stored one (and into the profile at the end of the edit).
    CancelFacebookRequest();
    SetCharacterLimit(nameMaxCharacterCount);
    const PlayerProfileItem* profile = localUser != nullptr ? localUser->playerProfileItem() : nullptr;
    // Shown before any lookup, so the stored name remains if the lookup is not started, fails or
    // brings no first name.
    setText(profile != nullptr ? profile->name : std::string());
    if (!useFacebookName || localUser == nullptr || localUser->facebookId.empty() || facebookPlatformManager == nullptr)
        return;
    facebookRequest = facebookPlatformManager->GetUserInfo(
        localUser->facebookId, [this](const FacebookUserInfoPtr& info) { OnFacebookUserInfo(info); });
}

void NameInputField::OnFacebookUserInfo(const FacebookUserInfoPtr& info) {
    // The request has answered, so its handle is dropped and a later refresh has nothing to
    // cancel.
    facebookRequest.reset();
    if (info == nullptr || !info->firstName || info->firstName->empty()) return;
    std::string name = *info->firstName + " " + info->lastName.value_or(std::string());
    // With a limit of 16, "Maximiliana Rosenberg" has 21 units and becomes "Maximiliana Rose...",
    // 19 units.
    if (Utf16Length(name) > nameMaxCharacterCount)
        name = CutToUtf16Length(name, nameMaxCharacterCount) + FACEBOOK_NAME_ELLIPSIS;
    // The 3 is the length of FACEBOOK_NAME_ELLIPSIS; the two must change together.
    SetCharacterLimit(nameMaxCharacterCount + 3);
    setText(name);
}

void NameInputField::OnEndEdit(const std::string& defaultName) {
    const std::string trimmed = Trim(text());
    // Set back before IsNameValid, which tests against the limit in force. A Facebook name left as
    // "Maximiliana Rose..." is then cut to "Maximiliana Rose", so its dots are not stored.
    SetCharacterLimit(nameMaxCharacterCount);
    std::string candidate;
    if (trimmed.empty()) {
        // The default is neither trimmed nor cut, so one that is too long is refused below like
        // any other name.
        candidate = defaultName;
        setText(candidate);
    } else {
        candidate = trimmed;
        if (Utf16Length(candidate) > nameMaxCharacterCount) {
            candidate = CutToUtf16Length(candidate, nameMaxCharacterCount);
            setText(candidate);
        }
    }
    // Tested after the cut, so the filter sees exactly the text that would be stored.
    const bool valid = IsNameValid(candidate);
    if (invalidNamePanel != nullptr) invalidNamePanel->SetActive(!valid);
    // A refused entry stays in the field under the panel, and the profile keeps its old name.
    if (!valid) return;
    if (PlayerProfileItem* profile = localUser != nullptr ? localUser->playerProfileItem() : nullptr)
        profile->ChangeName(candidate);
}

bool NameInputField::IsNameValid(const std::string& name) const {
    const int32_t units = Utf16Length(name);
    if (units < 1 || units > characterLimit_) return false;
    // Without a filter, length alone decides.
    return profanityFilter == nullptr || !profanityFilter->ContainsFilterWords(name);
}

}  // namespace brenmoor
