/*
 * Builds the subject and footer of a support mail as plain strings and hands them, with the
 * support address, to EmailUtils. The pieces are read at call time from the platform runtime, the
 * localization, the account prefs and the given context, so no state is kept between calls. The
 * user and VIP pointers may be null and the guild absent: each missing source empties, replaces or
 * drops its own piece, and the mail is still composed.
 */
#include "social/BrenmoorEmailUtils.h"

#include "core/localization/ILocalization.h"
#include "core/utils/ConnectionUtils.h"
#include "core/utils/ShareUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Log.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/reflection/EnumInfo.h"
#include "meta/VipManager.h"

namespace brenmoor {

void BrenmoorEmailUtils::OpenEmailComposerForSupport(std::string_view subject, std::string_view body,
                                                     const SupportMailContext& context) {
    EmailUtils::OpenEmailComposer(context.supportEmailAddress,
                                  CreateEmailSupportSubjectText(subject, context.vipManager),
                                  CreateEmailSupportFooterText(body, context.localUser, context.guild));
}

std::string BrenmoorEmailUtils::CreateEmailSupportSubjectText(std::string_view baseSubject,
                                                              const VipManager* vipManager) {
    // The stored Secret is the player's credential: a mail is no place for it, so the
    // subject carries no reference.
    std::string subject = engine::PlatformRuntime::Get().device.productName + " - " + std::string(baseSubject) + " ";
    if (vipManager != nullptr && vipManager->isVipStatusConfirmed()) subject += "(VIP) ";
    ILocalization* localization = ILocalization::instance();
    // The parentheses are written even without a localization, which leaves "()" at the end.
    subject += '(';
    if (localization) subject += localization->languageCode();
    subject += ')';
    return subject;
}

std::string BrenmoorEmailUtils::CreateEmailSupportFooterText(std::string_view baseFooter,
                                                             const BrenmoorLocalUser* localUser,
                                                             const std::optional<SupportGuild>& guild) {
    const engine::DesktopDevice& device = engine::PlatformRuntime::Get().device;
    std::string footer = std::string(baseFooter) + "\n\n====================\nSupporting information:\n";
    // Without a loaded user there is no name or level to show, so the last user id kept in the
    // account prefs stands in for them.
    if (localUser != nullptr) {
        // A user can be present without a profile; the "Name: " line then stays, with nothing
        // after it.
        const PlayerProfileItem* profile = localUser->playerProfileItem();
        footer += "Name: " + (profile ? profile->name : std::string()) + "\n";
        footer += engine::Log::Format("Level: {0}", localUser->GetLevel()) + "\n";
    } else {
        footer += "UserID: " + AccountPrefs::GetLastUserId().value_or("") + "\n";
    }
    // A guild with an empty id counts as no guild, so both lines are left out together.
    if (guild && !guild->id.empty()) {
        footer += "Guild Id: " + guild->id + "\n";
        footer += "Guild Name: " + guild->name + "\n";
    }
    footer += "Device: " + device.deviceModel + "\n";
    footer += "OS Software: " + device.operatingSystem + "\n";
    footer += "Game Version: " + device.applicationVersion + "\n";
    // This is the device's language, while the subject shows the one the game's localization
    // reports.
    footer += engine::Log::Format("Language: {0}", device.systemLanguage) + "\n";
    footer += engine::Log::Format("Connection Type: {0}",
                                  std::string(engine::EnumName(ConnectionUtils::GetConnectionType())));
    return footer;
}

}  // namespace brenmoor
